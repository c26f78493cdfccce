#pragma once
// The crash line: when the process dies of SIGSEGV, SIGBUS, SIGFPE, SIGILL or SIGABRT, or of an
// exception nobody caught, one line naming the cause and the call stack goes to standard error and to
// the run's log file before the process ends as it would have (the same signal, so a core dump and
// the exit status stay as they were). The stack lists each frame as module+offset (with the symbol
// where the module exports one); `addr2line -e <module> <offset>` turns an offset into a source line.
//
//   CRASH: SIGSEGV (segmentation fault); backtrace: coralwick+0x4f1a2 coralwick+0x3e0c1 ...
//
// A termination request (SIGTERM, SIGINT, SIGHUP) is not a crash and is left to its own handling.
namespace cw {

// Installs the handlers for the whole process; call once, early in main, on the main thread.
void installCrashReport();

// The open log file the crash line is also written to; -1 for none. Safe from any thread.
void setCrashLogFile(int fd);

}  // namespace cw
