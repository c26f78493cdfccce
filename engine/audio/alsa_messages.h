#pragma once
// ALSA's library prints its own complaints ("ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM
// default", eight of them on a machine with no sound card) straight to standard error while SDL
// looks for a device. This hands them to the log's observers instead (the log file), off the
// terminal. Call before SDL's audio starts; it does nothing where ALSA is not there.
namespace cw {

void sendAlsaMessagesToTheLog();

}  // namespace cw
