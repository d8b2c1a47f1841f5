#pragma once
// Copies of Java int and float arrays; a null array copies as empty.

#include <jni.h>

#include <vector>

namespace jnihost {

std::vector<int> copyIntArray(JNIEnv* env, jintArray array);
std::vector<float> copyFloatArray(JNIEnv* env, jfloatArray array);

} // namespace jnihost
