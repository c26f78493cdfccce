/*
 * Runs the share request without Java, on the desktop bridge and on a bridge that fails. The
 * desktop bridge records each started request in the form the phone would get, and hands the
 * picture's real file to a browser that only records what it was asked to open. Wrong calls must
 * raise JavaBridgeError and leave no request recorded, so mistakes show up without a phone.
 */
#include "platform/java_bridge_desktop.h"
#include "platform/java_bridge_failing.h"
#include "platform/settings.h"
#include "services/share_request.h"
#include "test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace cw {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The order of the members matters: the bridge is built from the browser, the folder and the
// authority, so these are declared, and so constructed, before it.
struct DesktopShare : ::testing::Test {
    test::TempFolder data;
    RecordingBrowser browser;
    std::string authority = Settings{}.fileProviderAuthority;
    DesktopJavaBridge bridge{browser, data.path(), authority};
    fs::path picture = data.write("coralwick.jpg", "jpeg bytes");
};

TEST_F(DesktopShare, RecordsTheSendRequestAndHandsThePictureToTheDesktop) {
    startShareRequest(bridge, picture, "https://store.test/app", authority);
    StartedRequest expected;
    expected.action = "android.intent.action.SEND";
    expected.type = "image/jpeg";
    expected.flags = 1;  // FLAG_GRANT_READ_URI_PERMISSION
    // The receiving app gets a content address made of the authority, "/files/" and the file's
    // name, not the path on disk.
    expected.extras = {{"android.intent.extra.STREAM", "content://" + authority + "/files/coralwick.jpg"},
                       {"android.intent.extra.TITLE", "Coralwick"},
                       {"android.intent.extra.SUBJECT", "Zorevadodu"},
                       {"android.intent.extra.TEXT", "https://store.test/app"}};
    expected.file = fs::canonical(picture);
    EXPECT_THAT(bridge.started(), ElementsAre(expected));
    // The desktop has no content provider to ask, so it is given the real file.
    EXPECT_THAT(browser.opened(), ElementsAre("file://" + fs::canonical(picture).string()));
}

TEST_F(DesktopShare, RefusesWhatAPhoneRefuses) {
    const JavaRef intentClass = bridge.findClass("android.content.Intent");
    const JavaRef intent = bridge.newObject(intentClass, "()V", {});
    const JavaRef activity = bridge.staticObjectField(bridge.findClass(androidPlayerClass), "currentActivity",
                                                      "Landroid/app/Activity;");
    const JavaRef provider = bridge.findClass("androidx.core.content.FileProvider");
    const JavaRef fileClass = bridge.findClass("java.io.File");
    // Builds the File object first and then asks the provider for its address, so a refusal can
    // depend on the path, on the authority or on both.
    const auto uriFor = [&](const std::string& path, const std::string& withAuthority) {
        return bridge.callStaticObject(provider, "getUriForFile",
                                       "(Landroid/content/Context;Ljava/lang/String;Ljava/io/File;)Landroid/net/Uri;",
                                       {activity, withAuthority, bridge.newObject(fileClass, "(Ljava/lang/String;)V",
                                                                                  {path})});
    };
    test::TempFolder outside;
    // One refusal below names this file directly, another through the data folder and "..". The
    // second path begins with the allowed root, so comparing the start of the text alone would let
    // it through; it reaches the file only if both temporary folders share a parent.
    const auto stranger = outside.write("secret.txt", "x");
    const std::pair<const char*, std::function<void()>> refusals[] = {
        {"ClassNotFoundException", [&] { bridge.findClass("android.net.Wifi"); }},
        {"NoSuchFieldError", [&] { bridge.staticStringField(intentClass, "EXTRA_NOPE"); }},
        {"NoSuchMethodError", [&] { bridge.callObject(intent, "setAction", "(Ljava/lang/String;)V", {"x"}); }},
        {"must be a text", [&] {
             // The signature asks for a String, so an int must be refused, as JNI itself would not
             // convert it.
             bridge.callObject(intent, "setType", "(Ljava/lang/String;)Landroid/content/Intent;", {7});
         }},
        {"NullPointerException", [&] { bridge.callVoid(activity, "startActivity", "(Landroid/content/Intent;)V", {JavaRef{}}); }},
        {"authority", [&] { uriFor(picture.string(), "other.provider"); }},
        {"configured root", [&] { uriFor(stranger.string(), authority); }},
        {"configured root", [&] { uriFor((data.path() / ".." / outside.path().filename() / "secret.txt").string(), authority); }},
    };
    for (const auto& [message, call] : refusals) {
        try {
            call();
            ADD_FAILURE() << "no error, expected " << message;
        } catch (const JavaBridgeError& error) {
            EXPECT_THAT(error.what(), HasSubstr(message));
        }
    }
    // The calls include a startActivity with a null intent, which must not be recorded either.
    EXPECT_TRUE(bridge.started().empty());
}

TEST(FailingBridge, TheShareRequestRaises) {
    FailingJavaBridge bridge;
    EXPECT_THROW(startShareRequest(bridge, "/tmp/coralwick.jpg", "https://store.test/", "a.provider"),
                 JavaBridgeError);
    // A null object still gives JavaBridgeError, so callers need to catch only that type.
    EXPECT_THROW(bridge.callVoid(nullptr, "startActivity", "(Landroid/content/Intent;)V", {}), JavaBridgeError);
}

}  // namespace
}  // namespace cw
