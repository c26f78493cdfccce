/*
 * Models the Android side of a share with small in-memory objects, so a request is checked and
 * built without a Java machine. A caller finds classes by name, fills an intent through
 * callObject, turns a file into a content address through the file provider and starts the intent
 * on the activity. Names and signatures are compared as exact text and handles by the kind of
 * object they hold; a mismatch raises JavaBridgeError. Starting an intent copies its request into
 * the bridge's list and passes an attached file to the browser.
 */
#include "platform/java_bridge_desktop.h"

#include <variant>

namespace cw {
namespace {

namespace fs = std::filesystem;

constexpr const char* intentClass = "android.content.Intent";
constexpr const char* fileClass = "java.io.File";
constexpr const char* fileProviderClass = "androidx.core.content.FileProvider";

constexpr const char* intentResult = "Landroid/content/Intent;";
constexpr const char* textToIntent = "(Ljava/lang/String;)Landroid/content/Intent;";

// A class handle carries just its name, which the field, constructor and static calls compare to
// decide what they offer.
struct ModelClass {
    std::string name;
};
struct ModelIntent {
    StartedRequest request;
};
struct ModelFile {
    fs::path path;
};
// The address is the text put into the extras; the local path travels with it so that
// startActivity can open the file without decoding the address.
struct ModelUri {
    std::string address;
    fs::path file;
};
// Has no state: the activity matters only by its kind, both as the context for getUriForFile and
// as the target of startActivity.
struct ModelActivity {};

// One wrapper for every kind of modelled object. The variant's current alternative is the object's
// kind, which `as` checks before handing out a reference into it.
class ModelObject final : public JavaObject {
public:
    using Value = std::variant<ModelClass, ModelIntent, ModelFile, ModelUri, ModelActivity>;
    explicit ModelObject(Value v) : value(std::move(v)) {}
    Value value;
};

[[noreturn]] void raise(const std::string& text) { throw JavaBridgeError(text); }

template <typename T>
T& as(const JavaRef& ref, const char* what) {
    // The cast gives null for a null handle and for one made by another bridge type; the message
    // then tells the two apart.
    auto* object = dynamic_cast<ModelObject*>(ref.get());
    if (!object) raise(std::string(ref ? "not an object of this bridge" : "NullPointerException") + " (" + what + ")");
    T* value = std::get_if<T>(&object->value);
    if (!value) raise(std::string("wrong kind of object for ") + what);
    return *value;
}

const std::string& className(const JavaRef& ref) { return as<ModelClass>(ref, "a class").name; }

// The argument list must match the signature's parameters, as JNI requires.
void expectArgCount(const JavaArgs& args, std::size_t count, const std::string& method) {
    if (args.size() != count) raise("wrong number of arguments for " + method);
}

const std::string& textArg(const JavaArgs& args, std::size_t index, const std::string& method) {
    // The index is not checked here, so callers run expectArgCount first.
    const auto* text = std::get_if<std::string>(&args[index]);
    if (!text) raise("argument " + std::to_string(index + 1) + " of " + method + " must be a text");
    return *text;
}

const JavaRef& objectArg(const JavaArgs& args, std::size_t index, const std::string& method) {
    const auto* object = std::get_if<JavaRef>(&args[index]);
    if (!object) raise("argument " + std::to_string(index + 1) + " of " + method + " must be an object");
    return *object;
}

[[noreturn]] void noSuchMethod(const std::string& owner, const std::string& method, const std::string& signature) {
    raise("NoSuchMethodError: " + owner + "." + method + signature);
}

// Resolves links and dots so a path cannot leave the shared folder through them; never throws.
fs::path resolvedPath(const fs::path& path) {
    std::error_code ec;
    // weakly_canonical resolves the part of the path that exists and tidies the rest, so a file
    // not yet written can be resolved too. If that fails, dots are removed by text alone.
    fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? path.lexically_normal() : resolved;
}

JavaRef make(ModelObject::Value value) { return std::make_shared<ModelObject>(std::move(value)); }

}  // namespace

// The shared folder is resolved in the same way as the files later compared with it; otherwise a
// link in its own path would make files inside it look foreign.
DesktopJavaBridge::DesktopJavaBridge(Browser& browser, fs::path sharedFolder, std::string authority)
    : browser_(browser), sharedFolder_(resolvedPath(sharedFolder)), authority_(std::move(authority)) {}

JavaRef DesktopJavaBridge::findClass(const std::string& name) {
    if (name != intentClass && name != fileClass && name != fileProviderClass && name != androidPlayerClass) {
        raise("ClassNotFoundException: " + name);
    }
    return make(ModelClass{name});
}

std::string DesktopJavaBridge::staticStringField(const JavaRef& javaClass, const std::string& field) {
    static const std::map<std::string, std::string> intentStrings = {
        {"ACTION_SEND", "android.intent.action.SEND"},
        {"EXTRA_STREAM", "android.intent.extra.STREAM"},
        {"EXTRA_TITLE", "android.intent.extra.TITLE"},
        {"EXTRA_SUBJECT", "android.intent.extra.SUBJECT"},
        {"EXTRA_TEXT", "android.intent.extra.TEXT"},
    };
    const std::string& owner = className(javaClass);
    const auto found = intentStrings.find(field);
    if (owner != intentClass || found == intentStrings.end()) raise("NoSuchFieldError: " + owner + "." + field);
    return found->second;
}

int DesktopJavaBridge::staticIntField(const JavaRef& javaClass, const std::string& field) {
    const std::string& owner = className(javaClass);
    if (owner != intentClass || field != "FLAG_GRANT_READ_URI_PERMISSION") {
        raise("NoSuchFieldError: " + owner + "." + field);
    }
    // Android's own value for this flag, so recorded flags match those on a phone.
    return 1;
}

JavaRef DesktopJavaBridge::staticObjectField(const JavaRef& javaClass, const std::string& field,
                                             const std::string& typeSignature) {
    const std::string& owner = className(javaClass);
    if (owner != androidPlayerClass || field != "currentActivity" || typeSignature != "Landroid/app/Activity;") {
        raise("NoSuchFieldError: " + owner + "." + field + " " + typeSignature);
    }
    return make(ModelActivity{});
}

JavaRef DesktopJavaBridge::newObject(const JavaRef& javaClass, const std::string& signature, const JavaArgs& args) {
    const std::string& owner = className(javaClass);
    if (owner == intentClass && signature == "()V") {
        expectArgCount(args, 0, owner);
        return make(ModelIntent{});
    }
    if (owner == fileClass && signature == "(Ljava/lang/String;)V") {
        expectArgCount(args, 1, owner);
        return make(ModelFile{textArg(args, 0, owner)});
    }
    // Reached for a known class with another signature as well as for classes that cannot be
    // constructed here. It never returns, so no value is needed after it.
    noSuchMethod(owner, "<init>", signature);
}

JavaRef DesktopJavaBridge::callStaticObject(const JavaRef& javaClass, const std::string& method,
                                            const std::string& signature, const JavaArgs& args) {
    const std::string& owner = className(javaClass);
    if (owner != fileProviderClass || method != "getUriForFile" ||
        signature != "(Landroid/content/Context;Ljava/lang/String;Ljava/io/File;)Landroid/net/Uri;") {
        noSuchMethod(owner, method, signature);
    }
    expectArgCount(args, 3, method);
    // Called only for its check: a null or a handle of another kind raises here.
    as<ModelActivity>(objectArg(args, 0, method), "the context");
    const std::string& authority = textArg(args, 1, method);
    if (authority != authority_) raise("IllegalArgumentException: no file provider with authority " + authority);
    const fs::path file = resolvedPath(as<ModelFile>(objectArg(args, 2, method), "the file").path);
    // With the shared folder /data/game, /data/game/share/a.png gives "share/a.png" and an address
    // ending in "/files/share/a.png", while /data/other/a.png gives "../other/a.png" and is
    // refused. An empty result means that no relative path exists.
    const fs::path inside = file.lexically_relative(sharedFolder_);
    if (inside.empty() || *inside.begin() == "..") {
        raise("IllegalArgumentException: Failed to find configured root that contains " + file.string());
    }
    return make(ModelUri{"content://" + authority + "/files/" + inside.generic_string(), file});
}

JavaRef DesktopJavaBridge::callObject(const JavaRef& object, const std::string& method, const std::string& signature,
                                      const JavaArgs& args) {
    // A reference into the intent behind the handle, so the changes below are seen by every holder
    // of that handle. A null or non-intent object raises before the method name is looked at.
    StartedRequest& request = as<ModelIntent>(object, method.c_str()).request;
    if ((method == "setAction" || method == "setType") && signature == textToIntent) {
        expectArgCount(args, 1, method);
        (method == "setAction" ? request.action : request.type) = textArg(args, 0, method);
    } else if (method == "addFlags" && signature == std::string("(I)") + intentResult) {
        expectArgCount(args, 1, method);
        const auto* flags = std::get_if<int>(&args[0]);
        if (!flags) raise("argument 1 of addFlags must be an int");
        // Flags accumulate over calls, and adding the same one twice changes nothing.
        request.flags |= *flags;
    } else if (method == "putExtra" && signature == "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;") {
        expectArgCount(args, 2, method);
        // A repeated key replaces the earlier value.
        request.extras[textArg(args, 0, method)] = textArg(args, 1, method);
    } else if (method == "putExtra" &&
               signature == "(Ljava/lang/String;Landroid/os/Parcelable;)Landroid/content/Intent;") {
        expectArgCount(args, 2, method);
        const std::string& key = textArg(args, 0, method);
        const ModelUri& uri = as<ModelUri>(objectArg(args, 1, method), "a Parcelable");
        request.extras[key] = uri.address;
        // Only the stream extra attaches a file to open; under another key the address is merely
        // recorded.
        if (key == "android.intent.extra.STREAM") request.file = uri.file;
    } else {
        noSuchMethod(intentClass, method, signature);
    }
    // The same handle comes back, as Android's setters return their own intent, so calls may be
    // chained or the result ignored.
    return object;
}

void DesktopJavaBridge::callVoid(const JavaRef& object, const std::string& method, const std::string& signature,
                                 const JavaArgs& args) {
    as<ModelActivity>(object, method.c_str());
    if (method != "startActivity" || signature != "(Landroid/content/Intent;)V") {
        noSuchMethod("android.app.Activity", method, signature);
    }
    expectArgCount(args, 1, method);
    const StartedRequest& request = as<ModelIntent>(objectArg(args, 0, method), "the intent").request;
    // Stored as a copy, so later changes to the intent leave the record alone. It is added before
    // the browser is called and therefore stays even if opening raises.
    started_.push_back(request);
    // A request with text alone has no file and is only recorded.
    if (!request.file.empty()) browser_.openFile(request.file);
}

}  // namespace cw
