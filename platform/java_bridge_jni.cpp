/*
 * Carries bridge calls into a Java VM through JNI. A public method gets the calling thread's
 * JNIEnv, resolves the class or target object, looks up a field or method ID and makes the access,
 * with check() turning a pending Java exception into JavaBridgeError between steps. Method calls
 * go through prepare(), which matches the arguments to the parsed signature before the method is
 * invoked. Object results leave through wrap() as global references, while LocalRefs frees
 * temporary ones, also when an error is thrown.
 */
#include "platform/java_bridge_jni.h"

#include <jni.h>

#include <algorithm>
#include <variant>

namespace cw {
namespace {

[[noreturn]] void raise(const std::string& text) { throw JavaBridgeError(text); }

// A JNIEnv belongs to one thread, so it is asked for on each call and not stored. Returns nullptr
// when attaching fails or the VM does not support JNI 1.6.
JNIEnv* attachedEnv(JavaVM* vm) {
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    } else if (state != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

// Owns one global reference. It stores the VM and not a JNIEnv because the last JavaRef may be
// dropped on another thread than the one that made it.
class JniObject final : public JavaObject {
public:
    JniObject(JavaVM* vm, jobject global) : vm_(vm), global_(global) {}
    ~JniObject() override {
        // Uses attachedEnv, which returns nullptr where envOrRaise would throw: an exception
        // leaving a destructor ends the program.
        if (JNIEnv* env = attachedEnv(vm_)) env->DeleteGlobalRef(global_);
    }
    jobject get() const { return global_; }

private:
    JavaVM* vm_;
    jobject global_;
};

// Deletes the local references of one bridge call when it returns.
class LocalRefs {
public:
    explicit LocalRefs(JNIEnv* env) : env_(env) {}
    ~LocalRefs() {
        for (jobject ref : refs_) env_->DeleteLocalRef(ref);
    }
    // Null is passed through unrecorded, so the result of a failed JNI call can go through here
    // before check() looks at the exception.
    template <typename T>
    T keep(T ref) {
        if (ref) refs_.push_back(ref);
        return ref;
    }

private:
    JNIEnv* env_;
    std::vector<jobject> refs_;
};

// Decodes standard UTF-8 itself because JNI's NewStringUTF expects modified UTF-8, which writes
// U+0000 and characters above U+FFFF differently.
std::u16string toUtf16(const std::string& text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow: 0x41 none, 0xC3 one, 0xE2 two,
        // 0xF0 three. A stray continuation byte such as 0x80 fits no pattern and gives -1.
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + extra >= text.size()) raise("a text for Java is not valid UTF-8");
        // Keeps the lead byte's payload bits, with mask 0x1F, 0x0F or 0x07 for one, two or three
        // continuation bytes. C3 A9 starts as 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) raise("a text for Java is not valid UTF-8");
            code = (code << 6) | (next & 0x3F);
        }
        // The lowest code point each length may carry, which rules out overlong forms: C0 80
        // decodes to 0, but two bytes start at 0x80.
        static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            raise("a text for Java is not valid UTF-8");
        }
        // Code points above U+FFFF need a surrogate pair. U+1F600 less 0x10000 is 0xF600; its
        // upper ten bits, 0x3D, give D83D and its lower ten, 0x200, give DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out += char16_t(0xD800 + (code >> 10));
            out += char16_t(0xDC00 + (code & 0x3FF));
        } else {
            out += char16_t(code);
        }
        i += extra + 1;
    }
    return out;
}

// Unlike toUtf16 this never raises, since a Java string may legally hold unpaired surrogates.
std::string toUtf8(const char16_t* units, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        char32_t code = units[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // Joins a pair and steps over its low half: D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;  // a lone surrogate has no UTF-8 form
        }
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }
    return out;
}

// Copies UTF-16 units and converts them here, as GetStringUTFChars would give modified UTF-8.
// `text` must not be null; callers test that first.
std::string readString(JNIEnv* env, jstring text) {
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return toUtf8(units.data(), units.size());
}

// Turns a pending Java exception into JavaBridgeError, naming the call and the exception.
void check(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck()) return;
    jthrowable thrown = env->ExceptionOccurred();
    // JNI forbids all but a few calls while an exception is pending, so it is cleared before
    // toString is looked up. The local reference `thrown` keeps the exception object reachable.
    env->ExceptionClear();
    std::string description = "a Java exception";
    if (jclass throwable = env->FindClass("java/lang/Throwable")) {
        jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
        auto text = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
        // toString is Java code and may throw as well; the general description then stays.
        if (env->ExceptionCheck()) env->ExceptionClear();
        else if (text) description = readString(env, text);
        if (text) env->DeleteLocalRef(text);
        env->DeleteLocalRef(throwable);
    }
    // Needed when FindClass itself failed, since the branch that clears exceptions was then
    // skipped.
    env->ExceptionClear();
    env->DeleteLocalRef(thrown);
    raise(what + ": " + description);
}

// The parameter types and the result type of a JNI method signature.
struct Signature {
    std::vector<std::string> parameters;
    std::string result;
};

// Splits a signature from left to right: `(I[BLjava/lang/String;)V` gives the parameters `I`, `[B`
// and `Ljava/lang/String;` and the result `V`. Text left over after the result raises.
Signature parseSignature(const std::string& signature) {
    Signature parsed;
    if (signature.empty() || signature[0] != '(') raise("bad method signature " + signature);
    std::size_t i = 1;
    // Reads one type at `i` and leaves `i` just behind it. Leading brackets belong to the type,
    // and an L type runs to its semicolon, with at least one character between.
    const auto readType = [&]() -> std::string {
        const std::size_t start = i;
        while (i < signature.size() && signature[i] == '[') ++i;
        if (i >= signature.size()) raise("bad method signature " + signature);
        if (signature[i] == 'L') {
            const std::size_t end = signature.find(';', i);
            if (end == std::string::npos || end == i + 1) raise("bad method signature " + signature);
            i = end;
        } else if (std::string_view("ZBCSIJFDV").find(signature[i]) == std::string_view::npos) {
            raise("bad method signature " + signature);
        }
        ++i;
        return signature.substr(start, i - start);
    };
    while (i < signature.size() && signature[i] != ')') parsed.parameters.push_back(readType());
    if (i >= signature.size()) raise("bad method signature " + signature);
    ++i;
    parsed.result = readType();
    if (i != signature.size()) raise("bad method signature " + signature);
    return parsed;
}

// The first character decides, so an array of primitives such as `[I` counts as a reference, as it
// does in Java.
bool isReference(const std::string& type) { return type[0] == 'L' || type[0] == '['; }

// The result is borrowed from the handle and valid only while the handle lives. The cast keeps a
// handle of some other JavaBridge from being read as a JNI reference.
jobject unwrap(const JavaRef& ref) {
    if (!ref) return nullptr;
    auto* object = dynamic_cast<JniObject*>(ref.get());
    if (!object) raise("a handle of another bridge was given to the JNI bridge");
    return object->get();
}

// Builds the jvalue list after checking every argument against its parameter type.
std::vector<jvalue> toJni(JNIEnv* env, LocalRefs& locals, const Signature& signature, const JavaArgs& args,
                          const std::string& what) {
    // The JNI call reads one jvalue per parameter without knowing the list's length, so a short
    // list would be read past its end.
    if (args.size() != signature.parameters.size()) raise("wrong number of arguments for " + what);
    std::vector<jvalue> values(args.size());
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& type = signature.parameters[k];
        const std::string position = "argument " + std::to_string(k + 1) + " of " + what;
        if (const auto* number = std::get_if<int>(&args[k])) {
            if (type != "I") raise(position + " is an int, the method takes " + type);
            values[k].i = *number;
        } else if (const auto* text = std::get_if<std::string>(&args[k])) {
            // Compares type names exactly: Comparable raises, though String implements it too.
            if (type != "Ljava/lang/String;" && type != "Ljava/lang/CharSequence;" && type != "Ljava/lang/Object;") {
                raise(position + " is a text, the method takes " + type);
            }
            const std::u16string units = toUtf16(*text);
            // NewString takes a length in UTF-16 units, so a text with a zero character inside
            // arrives whole.
            values[k].l = locals.keep(env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                                     static_cast<jsize>(units.size())));
            check(env, position);
        } else {
            // A null handle passes for any reference type and reaches Java as null.
            if (!isReference(type)) raise(position + " is an object, the method takes " + type);
            values[k].l = unwrap(std::get<JavaRef>(args[k]));
        }
    }
    return values;
}

// FindClass wants `java/lang/String`; names already written with slashes pass unchanged.
std::string slashed(std::string name) {
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

}  // namespace

JniJavaBridge::JniJavaBridge(JavaVM_* vm) : vm_(vm) {}

namespace {

JNIEnv* envOrRaise(JavaVM* vm) {
    JNIEnv* env = attachedEnv(vm);
    if (!env) raise("this thread cannot reach the Java VM");
    return env;
}

// Takes over `local` and deletes it whether or not the global reference could be made, so a caller
// must not also give it to LocalRefs. A null result from Java becomes a null JavaRef and not an
// error.
JavaRef wrap(JavaVM* vm, JNIEnv* env, jobject local) {
    if (!local) return nullptr;
    jobject global = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    if (!global) raise("out of Java references");
    return std::make_shared<JniObject>(vm, global);
}

jclass classOf(JNIEnv* env, LocalRefs& locals, const JavaRef& ref, const std::string& what) {
    jobject object = unwrap(ref);
    jclass classClass = locals.keep(env->FindClass("java/lang/Class"));
    check(env, what);
    // IsInstanceOf answers true for null, so null needs its own test. Without the class test,
    // another object would be used as a jclass, which JNI leaves undefined.
    if (!object || !env->IsInstanceOf(object, classClass)) raise(what + ": not a class handle");
    return static_cast<jclass>(object);
}

jobject instanceOf(const JavaRef& ref, const std::string& what) {
    jobject object = unwrap(ref);
    // JNI does not test the receiver of a call for null, so the error Java code would get is
    // raised here.
    if (!object) raise(what + ": java.lang.NullPointerException");
    return object;
}

}  // namespace

JavaRef JniJavaBridge::findClass(const std::string& className) {
    JNIEnv* env = envOrRaise(vm_);
    jclass found = env->FindClass(slashed(className).c_str());
    check(env, "class " + className);
    return wrap(vm_, env, found);
}

std::string JniJavaBridge::staticStringField(const JavaRef& javaClass, const std::string& field) {
    JNIEnv* env = envOrRaise(vm_);
    LocalRefs locals(env);
    jclass owner = classOf(env, locals, javaClass, field);
    jfieldID id = env->GetStaticFieldID(owner, field.c_str(), "Ljava/lang/String;");
    // The lookup can run the class's static initialiser, so this catches its exceptions as well as
    // a missing field. It also keeps a null `id` from being used below.
    check(env, "field " + field);
    auto value = locals.keep(static_cast<jstring>(env->GetStaticObjectField(owner, id)));
    check(env, "field " + field);
    // A std::string has no null, so a null field raises here, whereas staticObjectField returns a
    // null handle.
    if (!value) raise("field " + field + " is null");
    return readString(env, value);
}

int JniJavaBridge::staticIntField(const JavaRef& javaClass, const std::string& field) {
    JNIEnv* env = envOrRaise(vm_);
    LocalRefs locals(env);
    jclass owner = classOf(env, locals, javaClass, field);
    jfieldID id = env->GetStaticFieldID(owner, field.c_str(), "I");
    check(env, "field " + field);
    return env->GetStaticIntField(owner, id);
}

JavaRef JniJavaBridge::staticObjectField(const JavaRef& javaClass, const std::string& field,
                                         const std::string& typeSignature) {
    JNIEnv* env = envOrRaise(vm_);
    LocalRefs locals(env);
    // Reading a primitive field with GetStaticObjectField would take its value for a reference.
    if (typeSignature.empty() || !isReference(typeSignature)) raise("field " + field + " needs an object type");
    jclass owner = classOf(env, locals, javaClass, field);
    jfieldID id = env->GetStaticFieldID(owner, field.c_str(), typeSignature.c_str());
    check(env, "field " + field);
    jobject value = env->GetStaticObjectField(owner, id);
    check(env, "field " + field);
    return wrap(vm_, env, value);
}

namespace {

enum class Result { none, object };

// A resolved method and its checked arguments, ready to call.
struct PreparedCall {
    jmethodID id = nullptr;
    std::vector<jvalue> values;
};

PreparedCall prepare(JNIEnv* env, LocalRefs& locals, jclass owner, bool isStatic, const std::string& method,
                     const std::string& signature, const JavaArgs& args, Result result) {
    const std::string what = method + signature;
    const Signature parsed = parseSignature(signature);
    // The caller has already settled which JNI call function it will use, so the declared result
    // must fit it. Constructors count as void: their signatures end in V.
    if (result == Result::none && parsed.result != "V") raise(what + " must return void");
    if (result == Result::object && !isReference(parsed.result)) raise(what + " does not return an object");
    PreparedCall call;
    call.id = isStatic ? env->GetStaticMethodID(owner, method.c_str(), signature.c_str())
                       : env->GetMethodID(owner, method.c_str(), signature.c_str());
    check(env, what);
    call.values = toJni(env, locals, parsed, args, what);
    return call;
}

}  // namespace

JavaRef JniJavaBridge::newObject(const JavaRef& javaClass, const std::string& signature, const JavaArgs& args) {
    JNIEnv* env = envOrRaise(vm_);
    LocalRefs locals(env);
    jclass owner = classOf(env, locals, javaClass, "constructor " + signature);
    // JNI treats a constructor as an instance method named `<init>`, hence false for isStatic
    // although the handle is a class.
    const PreparedCall call = prepare(env, locals, owner, false, "<init>", signature, args, Result::none);
    jobject made = env->NewObjectA(owner, call.id, call.values.data());
    check(env, "constructor " + signature);
    return wrap(vm_, env, made);
}

JavaRef JniJavaBridge::callStaticObject(const JavaRef& javaClass, const std::string& method,
                                        const std::string& signature, const JavaArgs& args) {
    JNIEnv* env = envOrRaise(vm_);
    LocalRefs locals(env);
    jclass owner = classOf(env, locals, javaClass, method);
    const PreparedCall call = prepare(env, locals, owner, true, method, signature, args, Result::object);
    jobject result = env->CallStaticObjectMethodA(owner, call.id, call.values.data());
    check(env, method + signature);
    return wrap(vm_, env, result);
}

JavaRef JniJavaBridge::callObject(const JavaRef& object, const std::string& method, const std::string& signature,
                                  const JavaArgs& args) {
    JNIEnv* env = envOrRaise(vm_);
    LocalRefs locals(env);
    jobject target = instanceOf(object, method);
    // The lookup starts at the object's runtime class, so methods its declared type does not have
    // can be called too.
    jclass owner = locals.keep(env->GetObjectClass(target));
    const PreparedCall call = prepare(env, locals, owner, false, method, signature, args, Result::object);
    jobject result = env->CallObjectMethodA(target, call.id, call.values.data());
    check(env, method + signature);
    return wrap(vm_, env, result);
}

void JniJavaBridge::callVoid(const JavaRef& object, const std::string& method, const std::string& signature,
                             const JavaArgs& args) {
    JNIEnv* env = envOrRaise(vm_);
    LocalRefs locals(env);
    jobject target = instanceOf(object, method);
    jclass owner = locals.keep(env->GetObjectClass(target));
    const PreparedCall call = prepare(env, locals, owner, false, method, signature, args, Result::none);
    env->CallVoidMethodA(target, call.id, call.values.data());
    check(env, method + signature);
}

}  // namespace cw
