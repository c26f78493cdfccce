#pragma once
// Android's send request for the daily share's picture, built and started through the Java bridge.
#include "platform/java_bridge.h"

#include <filesystem>
#include <string>

namespace cw {

constexpr const char* shareTitle = "Coralwick";
constexpr const char* shareSubject = "Zorevadodu";
constexpr const char* shareMimeType = "image/jpeg";

// Sends the JPEG at `picture` (a file in the app's private data folder) with ACTION_SEND, started
// directly on the running activity (no chooser). The picture travels as a content address from the app's
// file provider `fileProviderAuthority`, with read permission granted to the receiver, since a file://
// address is refused by Android 7 and later. The extras are EXTRA_STREAM (the address), EXTRA_TITLE
// shareTitle, EXTRA_SUBJECT shareSubject and EXTRA_TEXT `storeLink`; the type is shareMimeType.
// Raises JavaBridgeError when any step fails; returning means Android accepted the request.
void startShareRequest(JavaBridge& bridge, const std::filesystem::path& picture, const std::string& storeLink,
                       const std::string& fileProviderAuthority);

}  // namespace cw
