#pragma once
// A Java string's characters (modified UTF-8) for as long as this object
// lives; released when it dies. A null string reads as "".

#include <jni.h>

#include <string>

namespace jnihost {

class JavaText {
public:
    JavaText(JNIEnv* env, jstring text);
    ~JavaText();
    JavaText(const JavaText&) = delete;
    JavaText& operator=(const JavaText&) = delete;

    std::string str() const { return m_chars ? std::string(m_chars) : std::string(); }

private:
    JNIEnv* m_env;
    jstring m_text;
    const char* m_chars = nullptr;
};

} // namespace jnihost
