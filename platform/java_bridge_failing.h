/*
 * Takes the place of a working bridge with no Java VM behind it and no state of its own, so its
 * methods can be called in any order and with any handle, null included. No call returns normally:
 * a caller never obtains a JavaRef from it, and a sequence of bridge calls ends at the first one
 * unless the caller catches the error.
 */
#pragma once
// A bridge on which every operation raises JavaBridgeError, for the failure paths of its callers.
#include "platform/java_bridge.h"

namespace cw {

class FailingJavaBridge final : public JavaBridge {
public:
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
};

}  // namespace cw
