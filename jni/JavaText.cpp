/*
 * Borrows a Java string's characters on construction and gives them back, if any, on destruction.
 */
#include "JavaText.h"

namespace jnihost {

JavaText::JavaText(JNIEnv* env, jstring text) : m_env(env), m_text(text) {
    if (m_text) {
        m_chars = m_env->GetStringUTFChars(m_text, nullptr);
    }
}

JavaText::~JavaText() {
    if (m_chars) {
        m_env->ReleaseStringUTFChars(m_text, m_chars);
    }
}

} // namespace jnihost
