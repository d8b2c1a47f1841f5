// The JNI seam without a Java VM: native answers by (class, method,
// signature), calls nobody answers, and calls that do not fit their signature.

#include "platform/JniAccess.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

namespace {

using engine::JniAccess;
using engine::JniArgument;
using engine::JniMethod;
using engine::JniValue;

// Checks how a static JNI call is resolved. A signature has to fit both the arguments and the
// wanted result, a native answer is looked up under the complete method key, and an installed Java
// caller takes precedence over such answers. A call that is unanswered or does not fit comes back
// as nullopt, or as false for a void method. Answers and caller are static state shared by the
// tests, so the fixture clears both after each one.
const JniMethod kVideoReady{"com/tandelbridge/OpMain", "callIsVideoReady", "()Z"};
const JniMethod kOnEvent{"com/common/utils/UmengEvent", "onEvent",
                         "(Ljava/lang/String;Ljava/lang/String;I)I"};
const JniMethod kShowAd{"com/tandelbridge/OpMain", "showLaunchAd", "()V"};

class JniAccessTest : public ::testing::Test {
protected:
    // A test that stops half-way must not leave its Java side to the next one.
    void TearDown() override {
        // Null uninstalls the caller, after which calls go to the native answers again.
        JniAccess::setJavaMethodCaller(nullptr);
        // Some answers capture locals of a test body by reference, so none may stay registered
        // once that test has returned.
        JniAccess::removeAllNativeAnswers();
    }
};

TEST_F(JniAccessTest, SignatureMustFitTheArgumentsAndResult) {
    struct Case {
        const char* signature;
        std::vector<JniArgument> arguments;
        char result;
        bool fits;
    };
    // An object type runs from L to its semicolon, so "(Ljava/lang/String;Ljava/lang/String;I)I"
    // takes three arguments: two strings and an int. The letter after the closing parenthesis must
    // equal the result letter.
    const Case cases[] = {
        {"()V", {}, 'V', true},
        {"()Z", {}, 'Z', true},
        {"(I)V", {7}, 'V', true},
        {"(Z)V", {true}, 'V', true},
        {"(Ljava/lang/String;)V", {"id"}, 'V', true},
        {"(Ljava/lang/String;Ljava/lang/String;I)I", {"a", "b", 1}, 'I', true},
        {"()V", {}, 'Z', false},                      // result differs
        {"(I)V", {}, 'V', false},                     // argument missing
        {"()V", {1}, 'V', false},                     // argument too many
        {"(I)V", {"1"}, 'V', false},                  // string for an int
        {"(Ljava/lang/String;)V", {1}, 'V', false},   // int for a string
        {"(Ljava/lang/Object;)V", {"x"}, 'V', false}, // only strings are objects here
        {"(I", {1}, 'V', false},                      // cut short
        {"I)V", {1}, 'V', false},                     // no opening parenthesis
        {"(I)VV", {1}, 'V', false},                   // trailing letters
        {"", {}, 'V', false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JniAccess::signatureMatches(c.signature, c.arguments, c.result), c.fits)
            << c.signature;
    }
}

TEST_F(JniAccessTest, NativeAnswersServeTheirKeyOnly) {
    std::vector<std::vector<JniArgument>> events;
    JniAccess::registerNativeAnswer(kVideoReady, [](const auto&) { return JniValue(true); });
    // The arguments are copied into events, so they can still be checked after the call has
    // returned.
    JniAccess::registerNativeAnswer(kOnEvent, [&](const std::vector<JniArgument>& arguments) {
        events.push_back(arguments);
        return JniValue(0);
    });

    EXPECT_EQ(JniAccess::callStaticBooleanMethod(kVideoReady), std::optional<bool>(true));
    EXPECT_EQ(JniAccess::callStaticIntMethod(kOnEvent, {"into_level", "level_id", 12}),
              std::optional<int>(0));
    // Stops the test here if nothing was recorded, because the lines below index events[0].
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0][0].stringValue(), "into_level");
    EXPECT_EQ(events[0][1].stringValue(), "level_id");
    EXPECT_EQ(events[0][2].intValue(), 12);

    // Same class and name, other signature: a different method, unanswered.
    JniMethod otherSignature = kVideoReady;
    // "()I" fits an int call without arguments, so the nullopt below comes from the missing answer
    // and not from a signature mismatch.
    otherSignature.signature = "()I";
    EXPECT_EQ(JniAccess::callStaticIntMethod(otherSignature), std::nullopt);
    EXPECT_FALSE(JniAccess::callStaticVoidMethod(kShowAd)) << "nobody answers: skipped";

    JniAccess::removeNativeAnswer(kVideoReady);
    EXPECT_EQ(JniAccess::callStaticBooleanMethod(kVideoReady), std::nullopt);
}

TEST_F(JniAccessTest, MismatchedCallsAreSkippedWithALogLine) {
    int calls = 0;
    JniAccess::registerNativeAnswer(kOnEvent, [&](const auto&) {
        ++calls;
        return JniValue(0);
    });
    JniAccess::registerNativeAnswer(kShowAd, [&](const auto&) {
        ++calls;
        return JniValue(true); // a "V" method answering a value
    });
    testing_support::LogCapture capture;
    // One argument for three parameters.
    EXPECT_EQ(JniAccess::callStaticIntMethod(kOnEvent, {"only one"}), std::nullopt);
    // Here the arguments do fit; only the wanted boolean differs from the declared "I".
    EXPECT_EQ(JniAccess::callStaticBooleanMethod(kOnEvent, {"a", "b", 1}), std::nullopt);
    EXPECT_EQ(calls, 0) << "the answer is never asked with arguments that do not fit";
    EXPECT_TRUE(capture.contains("onEvent"));

    // Unlike the calls above, this one fits "()V", so the answer does run and calls becomes 1. Its
    // value is rejected only afterwards.
    EXPECT_FALSE(JniAccess::callStaticVoidMethod(kShowAd));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(capture.contains("wrong type"));
}

// The outer answer overwrites its own entry while it is still executing. The running call must
// finish with the old answer's true, and the next call must see the new answer's false.
TEST_F(JniAccessTest, AnAnswerMayReplaceItselfWhileItRuns) {
    JniAccess::registerNativeAnswer(kVideoReady, [](const auto&) {
        JniAccess::registerNativeAnswer(kVideoReady, [](const auto&) { return JniValue(false); });
        return JniValue(true);
    });
    EXPECT_EQ(JniAccess::callStaticBooleanMethod(kVideoReady), std::optional<bool>(true));
    EXPECT_EQ(JniAccess::callStaticBooleanMethod(kVideoReady), std::optional<bool>(false));
}

TEST_F(JniAccessTest, AJavaCallerTakesOverFromNativeAnswers) {
    struct FakeJava : engine::JavaMethodCaller {
        std::vector<std::string> called;
        bool callStatic(const JniMethod& method, const std::vector<JniArgument>&,
                        JniValue& result) override {
            // Recorded before the method is judged, so declined calls show up in the list too.
            called.push_back(method.methodName);
            if (method.methodName != "callIsVideoReady") {
                return false; // not in this Java class
            }
            result = false;
            return true;
        }
    };
    // Native says true and Java says false, so the value alone tells which side answered.
    JniAccess::registerNativeAnswer(kVideoReady, [](const auto&) { return JniValue(true); });
    auto java = std::make_unique<FakeJava>();
    // Ownership moves into JniAccess on the next line; this plain pointer is for reading the
    // record while the caller is still installed.
    FakeJava* fake = java.get();
    JniAccess::setJavaMethodCaller(std::move(java));
    EXPECT_EQ(JniAccess::callStaticBooleanMethod(kVideoReady), std::optional<bool>(false));
    // No native answer exists for this method either, so the test shows a declined call being
    // reported as skipped, not whether a fallback is tried.
    EXPECT_FALSE(JniAccess::callStaticVoidMethod(kShowAd));
    EXPECT_EQ(fake->called, (std::vector<std::string>{"callIsVideoReady", "showLaunchAd"}));
    JniAccess::setJavaMethodCaller(nullptr);
    // The native answer stayed registered while Java was in charge.
    EXPECT_EQ(JniAccess::callStaticBooleanMethod(kVideoReady), std::optional<bool>(true));
}

} // namespace
