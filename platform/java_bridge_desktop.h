#pragma once
// The Java bridge of the desktop build. It models the few Android classes the game asks for, with
// their real names, constants and JNI signatures, so a request that works here is spelled as a phone
// needs it:
//   android.content.Intent   no-argument constructor, setAction, setType, addFlags, putExtra (text and
//                            Parcelable), the ACTION_SEND / EXTRA_* strings, FLAG_GRANT_READ_URI_PERMISSION
//   java.io.File             constructor from a path
//   androidx.core.content.FileProvider
//                            getUriForFile(context, authority, file): "content://<authority>/files/<path
//                            inside the shared folder>"; an unknown authority or a file outside the shared
//                            folder raises, as on a phone
//   androidPlayerClass       static currentActivity; the activity's startActivity(intent)
// startActivity records the request (for the console's `opened` command and tests) and hands the file
// behind EXTRA_STREAM to the desktop through the Browser, which a headless run records instead.
#include "platform/browser.h"
#include "platform/java_bridge.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace cw {

// One request given to startActivity.
struct StartedRequest {
    std::string action;
    std::string type;
    int flags = 0;
    std::map<std::string, std::string> extras;  // key -> text, or a content address for a file
    std::filesystem::path file;                 // the file behind EXTRA_STREAM; empty if none

    bool operator==(const StartedRequest&) const = default;
};

class DesktopJavaBridge final : public JavaBridge {
public:
    // `browser` must outlive the bridge. Only files inside `sharedFolder` (the data folder) can be
    // given out through the file provider `authority`.
    DesktopJavaBridge(Browser& browser, std::filesystem::path sharedFolder, std::string authority);

    JavaRef findClass(const std::string& className) override;
    std::string staticStringField(const JavaRef& javaClass, const std::string& field) override;
    int staticIntField(const JavaRef& javaClass, const std::string& field) override;
    JavaRef staticObjectField(const JavaRef& javaClass, const std::string& field,
                              const std::string& typeSignature) override;
    JavaRef newObject(const JavaRef& javaClass, const std::string& signature, const JavaArgs& args) override;
    JavaRef callStaticObject(const JavaRef& javaClass, const std::string& method, const std::string& signature,
                             const JavaArgs& args) override;
    JavaRef callObject(const JavaRef& object, const std::string& method, const std::string& signature,
                       const JavaArgs& args) override;
    void callVoid(const JavaRef& object, const std::string& method, const std::string& signature,
                  const JavaArgs& args) override;

    // Every request started so far, oldest first.
    const std::vector<StartedRequest>& started() const { return started_; }

private:
    Browser& browser_;
    std::filesystem::path sharedFolder_;
    std::string authority_;
    std::vector<StartedRequest> started_;
};

}  // namespace cw
