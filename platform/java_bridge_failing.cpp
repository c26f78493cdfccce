/*
 * Answers bridge calls by throwing: the methods hand the name of the class, field or method asked
 * for to fail(), which builds it into a JavaBridgeError. Handles, signatures and arguments are not
 * looked at, so a null handle gives the same error as a real one.
 */
#include "platform/java_bridge_failing.h"

namespace cw {
namespace {

// [[noreturn]] lets the methods below that have a result type end in this call without a return
// statement.
[[noreturn]] void fail(const std::string& what) {
    throw JavaBridgeError("no Java bridge on this device (" + what + ")");
}

}  // namespace

JavaRef FailingJavaBridge::findClass(const std::string& className) { fail("class " + className); }
std::string FailingJavaBridge::staticStringField(const JavaRef&, const std::string& field) { fail(field); }
int FailingJavaBridge::staticIntField(const JavaRef&, const std::string& field) { fail(field); }
JavaRef FailingJavaBridge::staticObjectField(const JavaRef&, const std::string& field, const std::string&) {
    fail(field);
}
JavaRef FailingJavaBridge::newObject(const JavaRef&, const std::string&, const JavaArgs&) { fail("new"); }
JavaRef FailingJavaBridge::callStaticObject(const JavaRef&, const std::string& method, const std::string&,
                                            const JavaArgs&) {
    fail(method);
}
JavaRef FailingJavaBridge::callObject(const JavaRef&, const std::string& method, const std::string&,
                                      const JavaArgs&) {
    fail(method);
}
void FailingJavaBridge::callVoid(const JavaRef&, const std::string& method, const std::string&, const JavaArgs&) {
    fail(method);
}

}  // namespace cw
