// The platform stand-in seen through the JNI seam, as the game will call it.

#include "DesktopPlatform.h"
#include "LogCapture.h"

#include "core/Log.h"
#include "platform/JniAccess.h"

#include <gtest/gtest.h>

namespace {

using engine::JniAccess;
using engine::JniMethod;

// Shortens the calls to the main platform class. The signature has to fit the call made with it:
// "()V" for the void calls, "()Z" for the boolean ones.
JniMethod main(const char* name, const char* signature) {
    return {"com/tandelbridge/OpMain", name, signature};
}

// Each test gets a fresh platform, so answers, handlers and kept calls never carry over from one
// test to the next. The log setting lies outside the fixture and has to be put back in TearDown.
class DesktopPlatformTest : public ::testing::Test {
protected:
    void SetUp() override { engine::setLogQuiet(true); }
    void TearDown() override { engine::setLogQuiet(false); }
    desktop::DesktopPlatform platform;
};

TEST_F(DesktopPlatformTest, AnswersEveryPlatformCallAndKeepsThem) {
    // These eleven calls take places 0 to 10 in the kept list. Three boolean calls and one int
    // call follow, which makes 15 and puts callIsVideoReady at 11 and onEvent at 14.
    for (const char* name :
         {"showLaunchAd", "callViewInMarket", "callShare", "hideBanner", "callVideoPlay",
          "concealNativeAd", "callOferrwallPlay", "callOnRewardAwaken", "callStartRewardAwaken",
          "getGiftAd", "InterstitialForNecessary"}) {
        EXPECT_TRUE(JniAccess::callStaticVoidMethod(main(name, "()V"))) << name;
    }
    EXPECT_EQ(JniAccess::callStaticBooleanMethod(main("callIsVideoReady", "()Z")), true);
    EXPECT_EQ(JniAccess::callStaticBooleanMethod(main("hasOffer", "()Z")), false);
    EXPECT_EQ(JniAccess::callStaticBooleanMethod(main("usableNativeAds", "()Z")), false);
    // This call goes to another class than the rest and carries arguments. They are kept as text,
    // so the int 3 is expected back as "3".
    EXPECT_EQ(JniAccess::callStaticIntMethod({"com/common/utils/UmengEvent", "onEvent",
                                              "(Ljava/lang/String;Ljava/lang/String;I)I"},
                                             {"into_level", "level_id", 3}),
              0);

    std::vector<desktop::DesktopPlatform::Call> calls = platform.takeCalls();
    ASSERT_EQ(calls.size(), 15u);
    EXPECT_EQ(calls[0].method, "showLaunchAd");
    EXPECT_EQ(calls[11].method, "callIsVideoReady");
    EXPECT_EQ(calls[11].result, "true");
    EXPECT_EQ(calls[14].method, "onEvent");
    EXPECT_EQ(calls[14].arguments, (std::vector<std::string>{"into_level", "level_id", "3"}));
    // Taking the calls also empties the list, so a second take shows only what came in between.
    EXPECT_TRUE(platform.takeCalls().empty());
}

TEST_F(DesktopPlatformTest, AnswersCanBeSetByName) {
    // "1" is accepted for a yes-or-no answer as well as "true" and "false".
    EXPECT_TRUE(platform.setAnswer("video-ready", "false"));
    EXPECT_TRUE(platform.setAnswer("offers", "1"));
    EXPECT_TRUE(platform.setAnswer("native-ads", "true"));
    EXPECT_EQ(JniAccess::callStaticBooleanMethod(main("callIsVideoReady", "()Z")), false);
    EXPECT_EQ(JniAccess::callStaticBooleanMethod(main("hasOffer", "()Z")), true);
    EXPECT_EQ(JniAccess::callStaticBooleanMethod(main("usableNativeAds", "()Z")), true);

    // One refusal for each kind of bad value: a word that is no boolean, a number with text behind
    // it, a negative time, a number past the float range (about 3.4e38), and a name that does not
    // exist.
    EXPECT_FALSE(platform.setAnswer("video-ready", "maybe"));
    EXPECT_FALSE(platform.setAnswer("video-coins", "12abc"));
    EXPECT_FALSE(platform.setAnswer("video-seconds", "-1"));
    EXPECT_FALSE(platform.setAnswer("video-seconds", "1e39")); // no float holds it
    EXPECT_FALSE(platform.setAnswer("jackpot", "1"));
    EXPECT_EQ(JniAccess::callStaticBooleanMethod(main("callIsVideoReady", "()Z")), false)
        << "a refused value changes nothing";
}

TEST_F(DesktopPlatformTest, CallsAreLoggedOnlyWhenVerboseAndRefusalsAlways) {
    for (const bool verbose : {false, true}) {
        // A new capture for each pass keeps the lines of the quiet pass out of the verbose one.
        testing_support::LogCapture log;
        engine::setLogVerbose(verbose);
        JniAccess::callStaticVoidMethod(main("hideBanner", "()V"));
        platform.setAnswer("jackpot", "1");
        // The verbose switch is shared by everything that logs, so it goes back off before the
        // checks and before the next test.
        engine::setLogVerbose(false);
        EXPECT_EQ(log.contains("platform: hideBanner()"), verbose);
        EXPECT_TRUE(log.contains("platform: no answer named \"jackpot\"")) << verbose;
        // Only hideBanner counts as a call. The refused answer is logged but not kept, and taking
        // the list here empties it for the second pass.
        EXPECT_EQ(platform.takeCalls().size(), 1u) << "kept either way";
    }
}

TEST_F(DesktopPlatformTest, ARewardedVideoGrantsItsCoinsWhenItEnds) {
    std::vector<int> rewards;
    platform.setRewardHandler([&](int coins) { rewards.push_back(coins); });
    ASSERT_TRUE(platform.setAnswer("video-coins", "30"));
    ASSERT_TRUE(platform.setAnswer("video-seconds", "1"));
    JniAccess::callStaticVoidMethod(main("callVideoPlay", "()V"));
    // 59 frames of 1/60 s make about 0.983 s, just short of the one-second video. The next step of
    // 1/50 s brings it to about 1.003 s, so the end is passed clearly and does not hang on how
    // sixty float steps add up.
    for (int frame = 0; frame < 59; ++frame) {
        platform.update(1.0f / 60.0f);
    }
    EXPECT_TRUE(rewards.empty()) << "still playing";
    platform.update(1.0f / 50.0f);
    EXPECT_EQ(rewards, std::vector<int>{30});
    platform.update(5.0f);
    EXPECT_EQ(rewards, std::vector<int>{30}) << "once per video";
}

TEST_F(DesktopPlatformTest, PayAndRewardReachTheirHandlers) {
    std::vector<std::string> products;
    std::vector<int> rewards;
    platform.pay("fizzarc.volley.burst.coins1"); // no handler yet: only logged and kept
    platform.setPurchaseHandler([&](const std::string& id) { products.push_back(id); });
    platform.setRewardHandler([&](int coins) { rewards.push_back(coins); });
    platform.pay("fizzarc.volley.burst.coins2");
    // The amount reaches the handler as given, even a negative one; the platform does not judge
    // it.
    platform.reward(-4);
    EXPECT_EQ(products, std::vector<std::string>{"fizzarc.volley.burst.coins2"});
    EXPECT_EQ(rewards, std::vector<int>{-4});
    // Both payments and the reward are kept, the first payment too, although no handler was set
    // when it came.
    EXPECT_EQ(platform.takeCalls().size(), 3u);
}

TEST_F(DesktopPlatformTest, BackAtTheTopAsksToQuitWhenHandled) {
    int quits = 0;
    // The handler runs only while the back key is answered as handled. The second press is
    // answered false and leaves the count at 1.
    platform.setQuitHandler([&] { ++quits; });
    EXPECT_EQ(JniAccess::callStaticBooleanMethod(main("callOnBackPressed", "()Z")), true);
    ASSERT_TRUE(platform.setAnswer("back-handled", "false"));
    EXPECT_EQ(JniAccess::callStaticBooleanMethod(main("callOnBackPressed", "()Z")), false);
    EXPECT_EQ(quits, 1);
}

// The platform has to end in the middle of this test, so it lives in an inner block instead of the
// fixture, and the log is quieted by hand.
TEST(DesktopPlatformLifetimeTest, AnswersGoWithThePlatform) {
    engine::setLogQuiet(true);
    {
        desktop::DesktopPlatform platform;
        platform.setKeepCalls(false);
        EXPECT_TRUE(JniAccess::callStaticVoidMethod(main("hideBanner", "()V")));
        EXPECT_TRUE(platform.takeCalls().empty()) << "a window only logs";
    }
    EXPECT_FALSE(JniAccess::callStaticVoidMethod(main("hideBanner", "()V")));
    // With no platform behind the seam the answer is nullopt, which a caller can tell from a real
    // "false".
    EXPECT_EQ(JniAccess::callStaticBooleanMethod(main("callIsVideoReady", "()Z")), std::nullopt);
    engine::setLogQuiet(false);
}

} // namespace
