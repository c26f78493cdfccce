#pragma once
// A bridge to Android's Java classes and the running activity, the way the daily share reaches them.
// Classes are named in Java's dotted form ("android.content.Intent"); methods, constructors and fields
// carry their JNI type signatures ("(Ljava/lang/String;)Landroid/content/Intent;"), which select the
// overload exactly as on a phone. Every operation raises JavaBridgeError when the class, member or call
// fails (including a Java exception thrown by the call); callers run them in a guarded block.
// A bridge is used from one thread at a time.
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace cw {

// The engine's Android player class; its static field "currentActivity" (an android.app.Activity) is the
// running activity.
constexpr const char* androidPlayerClass = "com.coralwick.engine.AndroidPlayer";

class JavaBridgeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A handle to a Java object or class, owned jointly by whoever holds it; the Java side is released when
// the last holder lets go. A handle is only valid with the bridge that made it. Null stands for Java null.
class JavaObject {
public:
    virtual ~JavaObject() = default;
};
using JavaRef = std::shared_ptr<JavaObject>;

// One argument of a call: a Java string, an object (or null), or an int.
using JavaArg = std::variant<std::string, JavaRef, int>;
using JavaArgs = std::vector<JavaArg>;

class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    virtual JavaRef findClass(const std::string& className) = 0;
    virtual std::string staticStringField(const JavaRef& javaClass, const std::string& field) = 0;
    virtual int staticIntField(const JavaRef& javaClass, const std::string& field) = 0;
    // `typeSignature` is the field's type, e.g. "Landroid/app/Activity;".
    virtual JavaRef staticObjectField(const JavaRef& javaClass, const std::string& field,
                                      const std::string& typeSignature) = 0;
    // `signature` is the constructor's, e.g. "()V" or "(Ljava/lang/String;)V".
    virtual JavaRef newObject(const JavaRef& javaClass, const std::string& signature,
                              const JavaArgs& args = {}) = 0;
    virtual JavaRef callStaticObject(const JavaRef& javaClass, const std::string& method,
                                     const std::string& signature, const JavaArgs& args = {}) = 0;
    virtual JavaRef callObject(const JavaRef& object, const std::string& method, const std::string& signature,
                               const JavaArgs& args = {}) = 0;
    virtual void callVoid(const JavaRef& object, const std::string& method, const std::string& signature,
                          const JavaArgs& args = {}) = 0;
};

}  // namespace cw
