/*
 * Calls static void Java methods that take only strings. The signature is checked against the
 * arguments before Java is touched; then come the thread's environment, the class, the method, one
 * Java string for each argument and the call itself. Exceptions are cleared after each step that
 * can raise one, and a failure before the call is logged and returns false.
 */
#include "engine/platform/android/JniJavaBridge.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/android/JniLocalRef.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

constexpr std::string_view kStringParameter = "Ljava/lang/String;";

// A pending Java exception makes every later JNI call undefined, so none may outlive the call
// that raised it.
bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

JniJavaBridge::JniJavaBridge(JavaVM* vm) : vm_(vm) {}

// Strips "(" and then one string parameter at a time; what remains must be exactly ")V". "()V"
// gives 0, while "(I)V" stops at "I)V" and gives nothing.
std::optional<std::size_t> JniJavaBridge::countStringParameters(const std::string& signature) {
    std::string_view rest = signature;
    if (rest.empty() || rest.front() != '(') return std::nullopt;
    rest.remove_prefix(1);
    std::size_t count = 0;
    while (rest.starts_with(kStringParameter)) {
        rest.remove_prefix(kStringParameter.size());
        ++count;
    }
    if (rest != ")V") return std::nullopt;
    return count;
}

std::u16string JniJavaBridge::toUtf16(const std::string& utf8) {
    std::u16string text;
    text.reserve(utf8.size());
    for (const char32_t codePoint : utf8ToUtf32(utf8)) {
        if (codePoint < 0x10000) {
            text.push_back(static_cast<char16_t>(codePoint));
        } else {
            // Code points above 0xFFFF need a surrogate pair: U+1F600 has offset 0xF600, which
            // gives 0xD83D and 0xDE00.
            const char32_t offset = codePoint - 0x10000;
            text.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        }
    }
    return text;
}

JNIEnv* JniJavaBridge::currentEnvironment() const {
    if (vm_ == nullptr) return nullptr;
    void* env = nullptr;
    // GetEnv does not attach the thread, so a thread unknown to the Java machine gets null here.
    if (vm_->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

bool JniJavaBridge::callStaticVoidMethod(const std::string& classPath, const std::string& method,
                                         const std::string& signature, const std::vector<std::string>& args) {
    const std::optional<std::size_t> parameters = countStringParameters(signature);
    // The call below reads as many values as the signature names without knowing the array's
    // length, so a mismatch must stop here.
    if (!parameters || *parameters != args.size()) {
        logMessage(LogLevel::Error,
                   "JavaBridge: cannot call %s.%s%s with %zu string arguments: only static void methods with "
                   "string parameters can be called, one argument for each",
                   classPath.c_str(), method.c_str(), signature.c_str(), args.size());
        return false;
    }
    JNIEnv* env = currentEnvironment();
    if (env == nullptr) {
        logMessage(LogLevel::Error, "JavaBridge: this thread has no Java environment; %s.%s not called",
                   classPath.c_str(), method.c_str());
        return false;
    }

    // JNI expects slashes in the class name, as in "java/lang/String".
    const JniLocalRef<jclass> javaClass(env, env->FindClass(classPath.c_str()));
    if (clearPendingException(env) || !javaClass) {
        log("JavaBridge: no class %s", classPath.c_str());
        return false;
    }
    const jmethodID methodId = env->GetStaticMethodID(javaClass.get(), method.c_str(), signature.c_str());
    if (clearPendingException(env) || methodId == nullptr) {
        log("JavaBridge: no static method %s.%s%s", classPath.c_str(), method.c_str(), signature.c_str());
        return false;
    }

    // Owns the references until the call is over; values holds only the raw handles.
    std::vector<JniLocalRef<jstring>> strings;
    strings.reserve(args.size());
    std::vector<jvalue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::u16string text = toUtf16(args[i]);
        strings.emplace_back(
            env, env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size())));
        if (clearPendingException(env) || !strings.back()) {
            logMessage(LogLevel::Error, "JavaBridge: out of Java memory for an argument of %s.%s", classPath.c_str(),
                       method.c_str());
            return false;
        }
        values[i].l = strings.back().get();
    }

    env->CallStaticVoidMethodA(javaClass.get(), methodId, values.data());
    if (clearPendingException(env)) {
        logMessage(LogLevel::Error, "JavaBridge: %s.%s threw an exception, which was dropped", classPath.c_str(),
                   method.c_str());
    }
    // The method was found and entered, so this is true even when it threw.
    return true;
}

}  // namespace engine
