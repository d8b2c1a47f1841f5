/*
 * Copies Java arrays with the region calls, which write straight into the vector, so no array
 * elements have to be released afterwards.
 */
#include "JavaArrays.h"

namespace jnihost {

std::vector<int> copyIntArray(JNIEnv* env, jintArray array) {
    std::vector<int> values;
    if (array) {
        // The size must be set first: the region call fills existing elements.
        values.resize(static_cast<size_t>(env->GetArrayLength(array)));
        env->GetIntArrayRegion(array, 0, static_cast<jsize>(values.size()),
                               reinterpret_cast<jint*>(values.data()));
    }
    return values;
}

std::vector<float> copyFloatArray(JNIEnv* env, jfloatArray array) {
    std::vector<float> values;
    if (array) {
        values.resize(static_cast<size_t>(env->GetArrayLength(array)));
        env->GetFloatArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
    }
    return values;
}

} // namespace jnihost
