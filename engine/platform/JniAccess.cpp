/*
 * Carries a platform call from a typed front method to whoever answers it and brings the result
 * back checked. The callStatic...Method functions pass their result letter to call, which tests
 * the signature, asks the installed Java caller or else the registered native answer, and tests
 * the type of what came back. An empty optional stands for every kind of skip along that path. The
 * registry and the Java caller are process-wide, so what one part of the program installs serves
 * all later calls.
 */
#include "platform/JniAccess.h"

#include "core/Log.h"

#include <map>
#include <tuple>
#include <utility>

namespace engine {

namespace {

// Built on first use, so an answer can be registered even from another file's static initialiser,
// whatever order those run in.
std::map<JniMethod, JniAccess::NativeAnswer>& nativeAnswers() {
    static std::map<JniMethod, JniAccess::NativeAnswer> answers;
    return answers;
}

std::unique_ptr<JavaMethodCaller>& javaCaller() {
    static std::unique_ptr<JavaMethodCaller> caller;
    return caller;
}

bool valueHasType(const JniValue& value, char resultType) {
    switch (resultType) {
    case 'V':
        return std::holds_alternative<std::monostate>(value);
    case 'Z':
        return std::holds_alternative<bool>(value);
    case 'I':
        return std::holds_alternative<int>(value);
    default:
        return false;
    }
}

// A call's result as the type its signature was checked for; empty when skipped.
template <typename Result> std::optional<Result> valueAs(const std::optional<JniValue>& value) {
    // The std::get below cannot throw: call has already compared the value's type with the letter
    // that belongs to Result.
    if (!value) {
        return std::nullopt;
    }
    return std::get<Result>(*value);
}

} // namespace

bool JniMethod::operator<(const JniMethod& other) const {
    // Compares class, then method, then signature. Two overloads that differ only in signature are
    // therefore separate keys in the registry.
    return std::tie(className, methodName, signature) <
           std::tie(other.className, other.methodName, other.signature);
}

bool JniMethod::operator==(const JniMethod& other) const {
    return className == other.className && methodName == other.methodName &&
           signature == other.signature;
}

std::string JniMethod::describe() const {
    return className + "." + methodName + " " + signature;
}

void JniAccess::registerNativeAnswer(const JniMethod& method, NativeAnswer answer) {
    // An empty std::function throws when called, so it is never stored; call can then run whatever
    // it finds without testing it.
    if (!answer) {
        nativeAnswers().erase(method);
        return;
    }
    nativeAnswers()[method] = std::move(answer);
}

void JniAccess::removeNativeAnswer(const JniMethod& method) {
    nativeAnswers().erase(method);
}

void JniAccess::removeAllNativeAnswers() {
    nativeAnswers().clear();
}

bool JniAccess::hasNativeAnswer(const JniMethod& method) {
    return nativeAnswers().count(method) != 0;
}

// The caller installed before is destroyed by this assignment. Native answers stay registered
// meanwhile and serve again once null is set.
void JniAccess::setJavaMethodCaller(std::unique_ptr<JavaMethodCaller> caller) {
    javaCaller() = std::move(caller);
}

bool JniAccess::hasJavaMethodCaller() {
    return javaCaller() != nullptr;
}

// Walks the signature and the arguments side by side. For "(Ljava/lang/String;I)V" with a string
// and an int, position goes from 1 to 19 past the 18-character string type, then to 20, where ')'
// stands; 20 + 2 equals the size of 22 and the last letter is V. A cut-off text such as "(I" stops
// at position 2 and fails the size test, before the result letter is looked up.
bool JniAccess::signatureMatches(const std::string& signature,
                                 const std::vector<JniArgument>& arguments, char resultType) {
    static const std::string kStringType = "Ljava/lang/String;";
    if (signature.empty() || signature[0] != '(') {
        return false;
    }
    size_t position = 1;
    size_t index = 0;
    while (position < signature.size() && signature[position] != ')') {
        if (index >= arguments.size()) {
            return false;
        }
        char expected = arguments[index].typeLetter();
        if (expected == 'L') {
            if (signature.compare(position, kStringType.size(), kStringType) != 0) {
                return false;
            }
            position += kStringType.size();
        } else {
            if (signature[position] != expected) {
                return false;
            }
            ++position;
        }
        ++index;
    }
    // After the arguments: ')', the result letter, and nothing more.
    return index == arguments.size() && position + 2 == signature.size() &&
           signature[position + 1] == resultType;
}

std::optional<JniValue> JniAccess::call(const JniMethod& method,
                                        const std::vector<JniArgument>& arguments,
                                        char resultType) {
    if (!signatureMatches(method.signature, arguments, resultType)) {
        log("jni: %s does not fit a call with %zu argument(s) and result '%c'; skipped",
            method.describe().c_str(), arguments.size(), resultType);
        return std::nullopt;
    }
    JniValue result;
    // The choice is made by whether a caller is installed, not by whether it succeeds: a method it
    // cannot find does not fall back to a native answer.
    if (auto& caller = javaCaller()) {
        if (!caller->callStatic(method, arguments, result)) {
            return std::nullopt; // not found: skipped silently, as on a device
        }
    } else {
        auto found = nativeAnswers().find(method);
        if (found == nativeAnswers().end()) {
            return std::nullopt;
        }
        // Copy: the answer may replace or remove itself while it runs.
        NativeAnswer answer = found->second;
        result = answer(arguments);
    }
    // Native answers are free to return any alternative, such as an int for a "Z" method. The
    // answer has already run by now, so only its value is dropped, not its effects.
    if (!valueHasType(result, resultType)) {
        log("jni: %s answered a value of the wrong type; skipped", method.describe().c_str());
        return std::nullopt;
    }
    return result;
}

bool JniAccess::callStaticVoidMethod(const JniMethod& method,
                                     const std::vector<JniArgument>& arguments) {
    return call(method, arguments, 'V').has_value();
}

std::optional<bool> JniAccess::callStaticBooleanMethod(const JniMethod& method,
                                                       const std::vector<JniArgument>& arguments) {
    return valueAs<bool>(call(method, arguments, 'Z'));
}

std::optional<int> JniAccess::callStaticIntMethod(const JniMethod& method,
                                                  const std::vector<JniArgument>& arguments) {
    return valueAs<int>(call(method, arguments, 'I'));
}

} // namespace engine
