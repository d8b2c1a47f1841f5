#pragma once
// The real JNI side of JniAccess, for builds that run inside a Java VM. Only
// compiled where BUBBLE_WITH_JNI is defined (the device library adds this file
// to its own sources with the JDK's or the NDK's <jni.h>); the desktop build
// never needs a Java VM.

#if defined(BUBBLE_WITH_JNI)

#include "platform/JniAccess.h"

#include <jni.h>

namespace engine {

/// Calls static Java methods through a Java VM. The VM is not owned.
class JavaVmMethodCaller : public JavaMethodCaller {
public:
    explicit JavaVmMethodCaller(JavaVM* vm) : m_vm(vm) {}
    bool callStatic(const JniMethod& method, const std::vector<JniArgument>& arguments,
                    JniValue& result) override;

private:
    /// The calling thread's environment, attaching the thread when needed; null on failure.
    JNIEnv* environment() const;

    JavaVM* m_vm;
};

/// Hands the Java VM to JniAccess (library load); null goes back to native answers.
void setJniJavaVM(JavaVM* vm);

} // namespace engine

#endif
