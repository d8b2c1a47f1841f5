// Test-only native methods of com.tandelbridge.test.Probe: they reach into the
// game library (linked, not copied, so they see its single instances) to start
// calls and read results that the Java side cannot see otherwise.

#include "JavaText.h"
#include "progress/GlobalData.h"
#include "progress/OpJni.h"

#include "core/Director.h"
#include "events/NotificationCenter.h"

#include <jni.h>

#include <algorithm>
#include <string>

// Gives Java tests a way into the native side: some functions start calls through OpJni or
// JNI_OnLoad, others read state from GlobalData, the NotificationCenter and the Director. Each
// Java_ function is found by its exported name, which ties it to one Java class. JNI_OnLoad is
// declared here so that a test can call it like a plain function.
extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

// Kept apart from the exported function because two routes lead here: the Java_ export below and
// the explicit registration in bindIsolated.
jboolean callIsVideoReady(JNIEnv*, jclass) {
    return OpJni::callIsVideoReady() ? JNI_TRUE : JNI_FALSE;
}

} // namespace

extern "C" {

// A native method receives only a JNIEnv, so the VM that JNI_OnLoad expects is fetched from it
// first. The returned number is the JNI version the library asks for.
JNIEXPORT jint JNICALL Java_com_tandelbridge_test_Probe_libraryLoadVersion(JNIEnv* env, jclass) {
    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    return JNI_OnLoad(vm, nullptr);
}

JNIEXPORT jboolean JNICALL Java_com_tandelbridge_test_Probe_callIsVideoReady(JNIEnv* env,
                                                                             jclass type) {
    return callIsVideoReady(env, type);
}

JNIEXPORT jint JNICALL Java_com_tandelbridge_test_Probe_sendEvent(JNIEnv* env, jclass,
                                                                  jstring eventId, jstring label,
                                                                  jint value) {
    // Both JavaText temporaries live until the end of this full expression, so the character
    // pointers stay valid for the whole onEvent call.
    return OpJni::onEvent(jnihost::JavaText(env, eventId).str().c_str(),
                          jnihost::JavaText(env, label).str().c_str(), value);
}

JNIEXPORT jint JNICALL Java_com_tandelbridge_test_Probe_userGold(JNIEnv*, jclass) {
    return GlobalData::sharedGlobalData()->GetUserGold();
}

JNIEXPORT jint JNICALL Java_com_tandelbridge_test_Probe_countNotifications(JNIEnv* env, jclass,
                                                                           jstring name) {
    const std::vector<std::string> posted =
        engine::NotificationCenter::getInstance()->takePostedNames();
    // Counts exact matches, repeats included: posted names a, b, a give 2 for a.
    return static_cast<jint>(
        std::count(posted.begin(), posted.end(), jnihost::JavaText(env, name).str()));
}

JNIEXPORT jlong JNICALL Java_com_tandelbridge_test_Probe_totalFrames(JNIEnv*, jclass) {
    // Without a Director the answer is -1, which a test can tell from a Director that has drawn 0
    // frames.
    return engine::Director::hasInstance()
               ? static_cast<jlong>(engine::Director::getInstance()->getTotalFrames())
               : -1;
}

JNIEXPORT jboolean JNICALL Java_com_tandelbridge_test_Probe_hasRunningScene(JNIEnv*, jclass) {
    return engine::Director::hasInstance() && engine::Director::getInstance()->getRunningScene()
               ? JNI_TRUE
               : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_tandelbridge_test_Probe_isAnimating(JNIEnv*, jclass) {
    return engine::Director::hasInstance() && engine::Director::getInstance()->isAnimating()
               ? JNI_TRUE
               : JNI_FALSE;
}

// Binds the native method to the class passed in, whose name need not match the exported symbol.
// That class must declare a static native callIsVideoReady with no arguments and a boolean result,
// or registration fails.
JNIEXPORT void JNICALL Java_com_tandelbridge_test_Probe_bindIsolated(JNIEnv* env, jclass,
                                                                     jclass isolated) {
    JNINativeMethod method{const_cast<char*>("callIsVideoReady"), const_cast<char*>("()Z"),
                           reinterpret_cast<void*>(&callIsVideoReady)};
    env->RegisterNatives(isolated, &method, 1);
}

} // extern "C"
