// The native side of the Java host: the library-load entry and the native
// methods of com.tandelbridge.GameRenderer (see docs/jni.md). Every method is
// static on the Java side and is called on the renderer's thread.

#include "JavaArrays.h"
#include "JavaHost.h"
#include "JavaText.h"

#include "platform/JniAccessJava.h"

#include <jni.h>

namespace {

using jnihost::JavaHost;

// Copies the Java arrays into vectors before the host sees them. A null array becomes an empty
// vector, and JavaHost::touches goes by the shortest list, so that call queues nothing.
void touches(JNIEnv* env, engine::TouchPhase phase, jintArray ids, jfloatArray xs, jfloatArray ys) {
    JavaHost::instance().touches(phase, jnihost::copyIntArray(env, ids),
                                 jnihost::copyFloatArray(env, xs),
                                 jnihost::copyFloatArray(env, ys));
}

// Wraps a single finger in one-element lists, so begins and ends take the same path as the batched
// moves and cancels.
void touch(engine::TouchPhase phase, jint id, jfloat x, jfloat y) {
    JavaHost::instance().touches(phase, {id}, {x}, {y});
}

} // namespace

extern "C" {

// The VM calls this once while it loads the library. The VM pointer is stored here for the
// engine's own calls into Java, and the returned value names the JNI version the library needs.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::setJniJavaVM(vm);
    return JNI_VERSION_1_4;
}

// Each JavaText temporary lives until the end of the whole statement, so the characters are still
// held when str() copies them. A null string arrives as "".
JNIEXPORT void JNICALL Java_com_tandelbridge_GameRenderer_nativeSetFolders(JNIEnv* env, jclass,
                                                                           jstring assetRoot,
                                                                           jstring dataFolder) {
    JavaHost::instance().setFolders(jnihost::JavaText(env, assetRoot).str(),
                                    jnihost::JavaText(env, dataFolder).str());
}

// Serves both the first surface and one made after a lost GL context; surfaceStarted tells them
// apart by whether the session runs, and uses the width and height only when it does not.
JNIEXPORT void JNICALL Java_com_tandelbridge_GameRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                     jint height) {
    JavaHost::instance().surfaceStarted(width, height);
}

// Does nothing before the application has started or after it was shut down.
JNIEXPORT void JNICALL Java_com_tandelbridge_GameRenderer_nativeRender(JNIEnv*, jclass) {
    JavaHost::instance().drawFrame();
}

JNIEXPORT void JNICALL Java_com_tandelbridge_GameRenderer_nativeTouchesBegin(JNIEnv*, jclass,
                                                                             jint id, jfloat x,
                                                                             jfloat y) {
    touch(engine::TouchPhase::Began, id, x, y);
}

JNIEXPORT void JNICALL Java_com_tandelbridge_GameRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id,
                                                                           jfloat x, jfloat y) {
    touch(engine::TouchPhase::Ended, id, x, y);
}

// The three arrays run in parallel: index i of each describes one finger. With three ids but two y
// values, only the first two fingers are queued.
JNIEXPORT void JNICALL Java_com_tandelbridge_GameRenderer_nativeTouchesMove(JNIEnv* env, jclass,
                                                                            jintArray ids,
                                                                            jfloatArray xs,
                                                                            jfloatArray ys) {
    touches(env, engine::TouchPhase::Moved, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_com_tandelbridge_GameRenderer_nativeTouchesCancel(JNIEnv* env, jclass,
                                                                              jintArray ids,
                                                                              jfloatArray xs,
                                                                              jfloatArray ys) {
    touches(env, engine::TouchPhase::Cancelled, ids, xs, ys);
}

// Answers JNI_TRUE only for back or menu while the application runs.
JNIEXPORT jboolean JNICALL Java_com_tandelbridge_GameRenderer_nativeKeyDown(JNIEnv*, jclass,
                                                                            jint keyCode) {
    return JavaHost::instance().keyDown(keyCode) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_tandelbridge_GameRenderer_nativeOnPause(JNIEnv*, jclass) {
    JavaHost::instance().pause();
}

// Has an effect only when the session is in the background, so a resume without an earlier pause
// changes nothing.
JNIEXPORT void JNICALL Java_com_tandelbridge_GameRenderer_nativeOnResume(JNIEnv*, jclass) {
    JavaHost::instance().resume();
}

// Frames, touches and keys are ignored from here until another nativeInit launches a new session.
JNIEXPORT void JNICALL Java_com_tandelbridge_GameRenderer_nativeShutdown(JNIEnv*, jclass) {
    JavaHost::instance().shutdown();
}

} // extern "C"
