// The JNI bridge against a real JVM, with stand-ins of the Android classes from java/. The JVM is loaded
// with dlopen, so nothing else links it; without a JDK the tests are skipped.
#include "platform/java_bridge_desktop.h"
#include "platform/java_bridge_jni.h"
#include "platform/settings.h"
#include "services/share_request.h"
#include "test_support.h"

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <sstream>

namespace cw {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// An empty JAVA_HOME is treated like one that is not set.
fs::path jdkHome() {
    if (const char* home = std::getenv("JAVA_HOME"); home && *home) return home;
    return "/usr/lib/jvm/default-java";
}

// The stand-in classes, compiled once; the reason to skip when there is no JDK.
struct StandIns {
    std::string skipReason;
    std::string error;
    test::TempFolder classes;

    // Ends in one of three states: skipReason set when the tools are missing, error set when javac
    // fails, or both empty with the compiled classes in the folder. SetUp turns the first into a
    // skip and the second into a failure.
    StandIns() {
        const fs::path javac = jdkHome() / "bin" / "javac";
        if (!fs::exists(javac) || !fs::exists(libjvmPath())) {
            skipReason = "no JDK at " + jdkHome().string() + " (set JAVA_HOME): need bin/javac and lib/server/libjvm.so";
            return;
        }
        std::string command = "'" + javac.string() + "' -nowarn -d '" + classes.path().string() + "'";
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(CORALWICK_TEST_DIR) / "java")) {
            if (entry.path().extension() == ".java") command += " '" + entry.path().string() + "'";
        }
        if (std::system(command.c_str()) != 0) error = "javac failed: " + command;
    }
    static fs::path libjvmPath() { return jdkHome() / "lib" / "server" / "libjvm.so"; }
};

// Gives null when the library can't be loaded, lacks the symbol or fails to start a JVM. The
// library handle is never closed, as the JVM's code must stay loaded while it runs.
JavaVM* createJvm(const fs::path& classes) {
    void* library = dlopen(StandIns::libjvmPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    using CreateVm = jint (*)(JavaVM**, void**, void*);
    auto create = reinterpret_cast<CreateVm>(dlsym(library, "JNI_CreateJavaVM"));
    // The options hold a bare pointer into this string, so it has to live until the create call
    // below has returned.
    std::string classPath = "-Djava.class.path=" + classes.string();
    // -Xcheck:jni makes the JVM check how JNI functions are used, and -Xrs reduces its use of
    // operating system signals.
    JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xcheck:jni"), nullptr},
                              {const_cast<char*>("-Xrs"), nullptr}, {const_cast<char*>("-Xmx64m"), nullptr},
                              {const_cast<char*>("-XX:+UseSerialGC"), nullptr}};
    // JNI_FALSE means an option the JVM does not recognise makes the creation fail instead of
    // being ignored.
    JavaVMInitArgs args{JNI_VERSION_1_8, int(std::size(options)), options, JNI_FALSE};
    JavaVM* vm = nullptr;
    void* env = nullptr;
    return create && create(&vm, &env, &args) == JNI_OK ? vm : nullptr;
}

class JniBridge : public ::testing::Test {
protected:
    static void SetUpTestSuite() { standIns = new StandIns; }
    static void TearDownTestSuite() {
        delete standIns;
        standIns = nullptr;
    }
    void SetUp() override {
        if (!standIns->skipReason.empty()) GTEST_SKIP() << standIns->skipReason;
        ASSERT_TRUE(standIns->error.empty()) << standIns->error;
        // Made canonical because the tests compare it with the file named in the started request.
        picture = fs::canonical(data.write("coralwick.jpg", "jpeg bytes"));
    }

    // Runs `body` in a child process with its own JVM: a JVM cannot be unloaded, and its threads break
    // LeakSanitizer's check at exit, which the child skips by leaving with _Exit.
    void inJvm(const std::function<void()>& body) {
        // The child's memory is its own, so a failed expectation in body reaches the parent only
        // through the exit code: 1 when anything failed, which the expected code 0 then reports.
        EXPECT_EXIT(
            {
                JavaVM* vm = createJvm(standIns->classes.path());
                if (!vm) ADD_FAILURE() << "JNI_CreateJavaVM failed";
                else {
                    bridge = std::make_unique<JniJavaBridge>(vm);
                    body();
                    // Released by hand while the JVM still runs, since _Exit calls no destructors.
                    bridge.reset();
                }
                std::fflush(nullptr);
                std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
            },
            ::testing::ExitedWithCode(0), "");
    }

    // The request the stand-in activity last started, in the desktop bridge's terms.
    StartedRequest lastStarted() {
        const std::string text = bridge->staticStringField(bridge->findClass("android.app.Activity"), "lastRequest");
        StartedRequest request;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            // The number passed is the length of the prefix: "type=image/jpeg" with 5 gives
            // "image/jpeg".
            const auto value = [&](std::size_t from) { return line.substr(from); };
            if (line.rfind("action=", 0) == 0) request.action = value(7);
            else if (line.rfind("type=", 0) == 0) request.type = value(5);
            else if (line.rfind("flags=", 0) == 0) request.flags = std::stoi(value(6));
            else if (line.rfind("file=", 0) == 0) request.file = value(5);
            else if (line.rfind("extra ", 0) == 0) {
                // The first equals sign ends the name, so a value may contain more of them, as the
                // store link with "?name=" does. In "extra a.b=c=d" it is at 9, which gives the
                // name "a.b" (3 characters from 6) and the value "c=d".
                const auto equals = line.find('=');
                request.extras[line.substr(6, equals - 6)] = line.substr(equals + 1);
            }
        }
        return request;
    }

    static StandIns* standIns;
    test::TempFolder data;
    std::string authority = Settings{}.fileProviderAuthority;
    std::unique_ptr<JniJavaBridge> bridge;
    fs::path picture;
};

StandIns* JniBridge::standIns = nullptr;

TEST_F(JniBridge, PerformsTheSameShareRequestAsTheDesktopBridge) {
    inJvm([&] {
    // Non-ASCII text, beyond the 16-bit range too, must cross to Java and back unchanged.
    const std::string storeLink = "https://store.test/app?name=Zo\xC3\xA9-\xF0\x9F\x90\xA0";
    startShareRequest(*bridge, picture, storeLink, authority);
    const StartedRequest onJvm = lastStarted();

    // The same call now goes to the desktop bridge, and the two recorded requests must be equal
    // field by field, so the desktop tests speak for the Java side too.
    RecordingBrowser browser;
    DesktopJavaBridge desktop(browser, data.path(), authority);
    startShareRequest(desktop, picture, storeLink, authority);
    ASSERT_EQ(desktop.started().size(), 1u);
    EXPECT_EQ(onJvm, desktop.started()[0]);
    // The link's last four bytes are one character that Java holds as a surrogate pair, and JNI's
    // modified UTF-8 spells such a pair in six bytes, so copying the bytes across unconverted
    // would not bring it back the same.
    EXPECT_EQ(onJvm.extras.at("android.intent.extra.TEXT"), storeLink);
    EXPECT_EQ(onJvm.file, picture);
    });
}

TEST_F(JniBridge, FailuresRaiseBridgeErrorsAndLeaveTheBridgeUsable) {
    inJvm([&] {
    const JavaRef intentClass = bridge->findClass("android.content.Intent");
    const JavaRef intent = bridge->newObject(intentClass, "()V", {});
    const JavaRef activity = bridge->staticObjectField(bridge->findClass(androidPlayerClass), "currentActivity",
                                                       "Landroid/app/Activity;");
    // Each entry pairs a call with a text its error must contain. The calls share the references
    // made above, so those have to survive every failure before them.
    const std::pair<const char*, std::function<void()>> failures[] = {
        {"NoClassDefFoundError", [&] { bridge->findClass("android.net.Wifi"); }},
        {"NoSuchFieldError", [&] { bridge->staticStringField(intentClass, "EXTRA_NOPE"); }},
        {"NoSuchMethodError", [&] { bridge->callObject(intent, "setAction", "(Ljava/lang/String;)Landroid/net/Uri;", {"x"}); }},
        {"NullPointerException", [&] { bridge->callVoid(activity, "startActivity", "(Landroid/content/Intent;)V", {JavaRef{}}); }},
        {"IllegalArgumentException", [&] {
             // The File is a proper one for the picture, which leaves the unknown authority as the
             // thing to refuse.
             bridge->callStaticObject(bridge->findClass("androidx.core.content.FileProvider"), "getUriForFile",
                                      "(Landroid/content/Context;Ljava/lang/String;Ljava/io/File;)Landroid/net/Uri;",
                                      {activity, std::string("other.provider"),
                                       bridge->newObject(bridge->findClass("java.io.File"), "(Ljava/lang/String;)V",
                                                         {picture.string()})});
         }},
        {"is an int", [&] { bridge->callObject(intent, "setType", "(Ljava/lang/String;)Landroid/content/Intent;", {7}); }},
        {"wrong number", [&] { bridge->callObject(intent, "setType", "(Ljava/lang/String;)Landroid/content/Intent;", {}); }},
        {"not valid UTF-8", [&] {
             // The byte C3 opens a two-byte sequence, and "(" can't be its second byte.
             bridge->callObject(intent, "setType", "(Ljava/lang/String;)Landroid/content/Intent;", {"\xC3("});
         }},
        {"bad method signature", [&] { bridge->callObject(intent, "setType", "(Ljava/lang/String", {"x"}); }},
        {"not a class", [&] { bridge->staticStringField(intent, "ACTION_SEND"); }},
    };
    // While a Java exception is pending, few JNI functions may be called. Running all entries on
    // one bridge therefore also shows that each failure leaves no exception behind for the next.
    for (const auto& [message, call] : failures) {
        try {
            call();
            ADD_FAILURE() << "no error, expected " << message;
        } catch (const JavaBridgeError& error) {
            EXPECT_THAT(error.what(), HasSubstr(message));
        }
    }
    // Ordinary reads after the failures show that the bridge still works.
    EXPECT_EQ(bridge->staticStringField(intentClass, "ACTION_SEND"), "android.intent.action.SEND");
    EXPECT_EQ(bridge->staticIntField(intentClass, "FLAG_GRANT_READ_URI_PERMISSION"), 1);
    });
}

}  // namespace
}  // namespace cw
