#pragma once
// The Java bridge of the phone build, on JNI. On desktop it runs against any JVM (its test starts one).
// Handles are global references, released when the last JavaRef goes; texts cross as UTF-16, so any
// valid UTF-8 text is passed exactly (invalid UTF-8 raises instead of reaching the JVM).
// Classes are found with JNIEnv::FindClass, that is with the class loader of the calling thread: on a
// phone, call from the activity's (main) thread.
#include "platform/java_bridge.h"

struct JavaVM_;  // jni.h's JavaVM in C++

namespace cw {

class JniJavaBridge final : public JavaBridge {
public:
    // `vm` must outlive the bridge and every handle it made. A thread not yet attached to the VM is
    // attached on its first call.
    explicit JniJavaBridge(JavaVM_* vm);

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

private:
    JavaVM_* vm_;
};

}  // namespace cw
