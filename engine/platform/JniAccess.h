#pragma once
// The one way the game reaches the platform side: static Java methods found by
// class path, method name and JNI signature ("com/example/Main", "isReady",
// "()Z") and called with int, bool and string arguments.
//
// Who answers:
// - with a Java VM (a device build hands it over at library load through
//   JniAccessJava's setJniJavaVM), a JavaMethodCaller that uses real JNI;
// - without one (desktop, tests), native answers that the host registers under
//   the same (class, method, signature) key.
// A call nobody answers is skipped: the void call reports false, the others an
// empty optional, and the caller picks its fallback (usually false or 0).
//
// Every call is checked against its signature first (argument count and types,
// return type), because a mismatched JNI call is undefined behaviour on a
// device; a mismatch is logged and the call skipped. Supported types: I, Z,
// Ljava/lang/String; as arguments, V, Z, I as results.
//
// All state is static; main thread only. The registry keeps copies of the
// answers; an installed JavaMethodCaller is owned by JniAccess.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// One argument of a platform call: an int, a bool or a string. Its own type
/// (not a bare variant) so a string literal never turns into a bool.
class JniArgument {
public:
    JniArgument(int value) : m_value(value) {}
    JniArgument(bool value) : m_value(value) {}
    JniArgument(std::string value) : m_value(std::move(value)) {}
    JniArgument(const char* value) : m_value(std::string(value ? value : "")) {}

    /// The JNI type letter: 'I', 'Z' or 'L' (a string).
    char typeLetter() const { return "IZL"[m_value.index()]; }
    int intValue() const { return std::get<int>(m_value); }
    bool boolValue() const { return std::get<bool>(m_value); }
    const std::string& stringValue() const { return std::get<std::string>(m_value); }
    bool operator==(const JniArgument& other) const { return m_value == other.m_value; }

private:
    std::variant<int, bool, std::string> m_value;
};
/// What a call gives back: nothing (a "V" method), a bool or an int.
using JniValue = std::variant<std::monostate, bool, int>;

struct JniMethod {
    std::string className; ///< slash-separated class path
    std::string methodName;
    std::string signature; ///< JNI signature, e.g. "(Ljava/lang/String;I)V"

    bool operator<(const JniMethod& other) const;
    bool operator==(const JniMethod& other) const;
    /// "class.method signature", for log lines.
    std::string describe() const;
};

/// The real JNI side; implemented where a Java VM exists.
class JavaMethodCaller {
public:
    virtual ~JavaMethodCaller() = default;
    /// Calls a static method whose signature already matched the arguments.
    /// Answers false when the class or the method cannot be found.
    virtual bool callStatic(const JniMethod& method, const std::vector<JniArgument>& arguments,
                            JniValue& result) = 0;
};

class JniAccess {
public:
    /// A native stand-in: gets the call's arguments, answers its result
    /// (monostate for "V" methods, a bool for "Z", an int for "I").
    using NativeAnswer = std::function<JniValue(const std::vector<JniArgument>& arguments)>;

    /// Answers calls of this method from now on (replaces an earlier answer;
    /// an empty answer removes it).
    static void registerNativeAnswer(const JniMethod& method, NativeAnswer answer);
    static void removeNativeAnswer(const JniMethod& method);
    static void removeAllNativeAnswers();
    static bool hasNativeAnswer(const JniMethod& method);

    /// Installs the real JNI side (owned); null removes it. While one is set it
    /// serves every call and the native answers are not asked.
    static void setJavaMethodCaller(std::unique_ptr<JavaMethodCaller> caller);
    static bool hasJavaMethodCaller();

    /// Calls a "V" method. False when skipped (no answer, mismatch).
    static bool callStaticVoidMethod(const JniMethod& method,
                                     const std::vector<JniArgument>& arguments = {});
    /// Calls a "Z" method; empty when skipped.
    static std::optional<bool>
    callStaticBooleanMethod(const JniMethod& method,
                            const std::vector<JniArgument>& arguments = {});
    /// Calls an "I" method; empty when skipped.
    static std::optional<int> callStaticIntMethod(const JniMethod& method,
                                                  const std::vector<JniArgument>& arguments = {});

    /// True when the signature is well formed, its argument types match the
    /// arguments and its result type is the one given ('V', 'Z' or 'I').
    static bool signatureMatches(const std::string& signature,
                                 const std::vector<JniArgument>& arguments, char resultType);

private:
    static std::optional<JniValue> call(const JniMethod& method,
                                        const std::vector<JniArgument>& arguments, char resultType);
};

} // namespace engine
