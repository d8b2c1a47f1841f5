/*
 * Runs a checked platform call through real JNI. setJniJavaVM installs the caller, and callStatic
 * then gets the thread's environment, looks up the class and the static method, converts the
 * arguments to jvalues, makes the call and drops its local references. Lookups are repeated on
 * each call, so no class or method reference is kept between calls. Each failed step clears the
 * Java exception it may have left before returning.
 */
#if defined(BUBBLE_WITH_JNI)

#include "platform/JniAccessJava.h"

#include "core/Log.h"

namespace engine {

namespace {

/// Java exceptions are not part of the platform calls' contract, but one left
/// pending makes the next JNI call undefined: report it and clear it.
bool clearPendingException(JNIEnv* env, const JniMethod& method, const char* step) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    log("jni: %s threw during %s", method.describe().c_str(), step);
    // Has to come before the clearing: it prints the pending exception, and afterwards there would
    // be none to print.
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

} // namespace

void setJniJavaVM(JavaVM* vm) {
    if (vm) {
        JniAccess::setJavaMethodCaller(std::make_unique<JavaVmMethodCaller>(vm));
    } else {
        JniAccess::setJavaMethodCaller(nullptr);
    }
}

JNIEnv* JavaVmMethodCaller::environment() const {
    JNIEnv* env = nullptr;
    jint status = m_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    // Only a detached thread is worth attaching. Another failure, such as an unsupported JNI
    // version, keeps its status and ends as null.
    if (status == JNI_EDETACHED) {
#if defined(__ANDROID__)
        status = m_vm->AttachCurrentThread(&env, nullptr);
#else
        status = m_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    }
    return status == JNI_OK ? env : nullptr;
}

bool JavaVmMethodCaller::callStatic(const JniMethod& method,
                                    const std::vector<JniArgument>& arguments, JniValue& result) {
    JNIEnv* env = environment();
    if (!env) {
        log("jni: no Java environment for %s", method.describe().c_str());
        return false;
    }
    jclass javaClass = env->FindClass(method.className.c_str());
    if (!javaClass) {
        // A failed lookup leaves a Java error pending, which must be gone before further JNI use.
        // It is cleared without a log line, since a missing class counts as an ordinary skip.
        env->ExceptionClear();
        return false;
    }
    jmethodID id =
        env->GetStaticMethodID(javaClass, method.methodName.c_str(), method.signature.c_str());
    if (!id) {
        env->ExceptionClear();
        env->DeleteLocalRef(javaClass);
        return false;
    }

    std::vector<jvalue> values(arguments.size());
    std::vector<jstring> strings;
    // Local references otherwise last until native code returns to Java, so a long-running native
    // loop would pile them up. The list is captured by reference, which lets an early exit free
    // just the strings made so far.
    auto releaseReferences = [&] {
        for (jstring text : strings) {
            env->DeleteLocalRef(text);
        }
        env->DeleteLocalRef(javaClass);
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        switch (arguments[i].typeLetter()) {
        case 'I':
            values[i].i = arguments[i].intValue();
            break;
        case 'Z':
            values[i].z = arguments[i].boolValue() ? JNI_TRUE : JNI_FALSE;
            break;
        default: {
            jstring text = env->NewStringUTF(arguments[i].stringValue().c_str());
            // Null means the string could not be created, with a Java error usually pending.
            if (!text) {
                clearPendingException(env, method, "making a string argument");
                releaseReferences();
                return false;
            }
            strings.push_back(text);
            values[i].l = text;
        }
        }
    }

    // The signature was checked against the arguments, so its last letter is
    // one of the three results we support.
    const jvalue* data = values.empty() ? nullptr : values.data();
    switch (method.signature.back()) {
    case 'Z':
        // The comparison yields a C++ bool, the alternative JniAccess expects for 'Z'; a jboolean
        // itself is an unsigned 8-bit number.
        result = env->CallStaticBooleanMethodA(javaClass, id, data) == JNI_TRUE;
        break;
    case 'I':
        result = static_cast<int>(env->CallStaticIntMethodA(javaClass, id, data));
        break;
    default:
        env->CallStaticVoidMethodA(javaClass, id, data);
        result = std::monostate();
    }
    clearPendingException(env, method, "the call");
    releaseReferences();
    return true;
}

} // namespace engine

#endif
