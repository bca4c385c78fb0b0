/*
 * Starts the Java VM for the whole test run, hands out its JNI environment and reads back what the
 * Java test classes recorded. SetUp fills the one VM pointer that vm, env and takeCallLog work
 * from, and TearDown clears it, so outside that span env returns null. takeCallLog reports its own
 * failures as text in angle brackets, which then shows up in the comparison of the calling test.
 */
#include "JavaVm.h"

#include <string>

#include "engine/platform/android/JniLocalRef.h"

namespace androidtest {
namespace {

JavaVM* theVm = nullptr;

}  // namespace

void JavaVm::SetUp() {
    std::string classPath = std::string("-Djava.class.path=") + GRUBBIT_JAVA_TEST_CLASSES;
    // -Xrs: the VM leaves SIGINT, SIGTERM and SIGQUIT to the test program.
    std::string reduceSignals = "-Xrs";
    std::string checkJni = "-Xcheck:jni";
    // The options point into the three strings, which must therefore live until the VM is created.
    JavaVMOption options[] = {{classPath.data(), nullptr}, {reduceSignals.data(), nullptr}, {checkJni.data(), nullptr}};
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = static_cast<jint>(std::size(options));
    arguments.options = options;
    arguments.ignoreUnrecognized = JNI_FALSE;
    void* env = nullptr;
    const jint result = JNI_CreateJavaVM(&theVm, &env, &arguments);
    ASSERT_EQ(result, JNI_OK) << "cannot start a Java VM";
}

void JavaVm::TearDown() {
    if (theVm != nullptr) theVm->DestroyJavaVM();
    theVm = nullptr;
}

JavaVM* JavaVm::vm() { return theVm; }

JNIEnv* JavaVm::env() {
    void* env = nullptr;
    // A thread that is not attached to the VM gets null as well.
    if (theVm == nullptr || theVm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

std::u16string JavaVm::takeCallLog() {
    JNIEnv* jni = env();
    if (jni == nullptr) return u"<no Java VM>";
    const engine::JniLocalRef<jclass> logClass(jni, jni->FindClass("com/vantrel/test/CallLog"));
    if (!logClass) {
        // Most JNI calls are not allowed while a Java exception is pending, so it is cleared
        // before returning.
        jni->ExceptionClear();
        return u"<no class com/vantrel/test/CallLog>";
    }
    const jmethodID take = jni->GetStaticMethodID(logClass.get(), "take", "()Ljava/lang/String;");
    if (take == nullptr) {
        jni->ExceptionClear();
        return u"<no method CallLog.take>";
    }
    const engine::JniLocalRef<jstring> text(jni,
                                            static_cast<jstring>(jni->CallStaticObjectMethod(logClass.get(), take)));
    if (jni->ExceptionCheck()) {
        jni->ExceptionClear();
        return u"<CallLog.take threw>";
    }
    if (!text) return u"<no call log>";
    // GetStringLength counts UTF-16 units, so a surrogate pair takes two.
    std::u16string lines(static_cast<std::size_t>(jni->GetStringLength(text.get())), u'\0');
    jni->GetStringRegion(text.get(), 0, static_cast<jsize>(lines.size()), reinterpret_cast<jchar*>(lines.data()));
    return lines;
}

}  // namespace androidtest
