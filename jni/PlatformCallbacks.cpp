// The platform side's two callbacks into the game: the static native methods
// paySucc and coinsReward of com.tandelbridge.OpMain. Called on the engine's
// thread; the work is OpJni's, once the game runs (see JavaHost::deliver).

#include "JavaHost.h"
#include "JavaText.h"

#include "progress/OpJni.h"

#include <jni.h>

#include <string>

extern "C" {

JNIEXPORT void JNICALL Java_com_tandelbridge_OpMain_paySucc(JNIEnv* env, jclass,
                                                            jstring productId) {
    std::string product = jnihost::JavaText(env, productId).str();
    jnihost::JavaHost::instance().deliver([product] { OpJni::paySucc(product); });
}

JNIEXPORT void JNICALL Java_com_tandelbridge_OpMain_coinsReward(JNIEnv*, jclass, jint coins) {
    jnihost::JavaHost::instance().deliver([coins] { OpJni::coinsReward(coins); });
}

} // extern "C"
