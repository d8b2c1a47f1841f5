// The platform side's two callbacks into the game: the static native methods
// paySucc and coinsReward of com.tandelbridge.OpMain. Called on the engine's
// thread; the work is OpJni's.

#include "JavaText.h"

#include "OpJni.h"

#include <jni.h>

extern "C" {

JNIEXPORT void JNICALL Java_com_tandelbridge_OpMain_paySucc(JNIEnv* env, jclass,
                                                            jstring productId) {
    OpJni::paySucc(jnihost::JavaText(env, productId).str());
}

JNIEXPORT void JNICALL Java_com_tandelbridge_OpMain_coinsReward(JNIEnv*, jclass, jint coins) {
    OpJni::coinsReward(coins);
}

} // extern "C"
