/*
 * Plays the platform side of the game's JNI calls on the desktop. The constructor registers an
 * answer for each method, and each answer records its call and replies from member values that
 * setAnswer() can change during the run. Events going the other way, purchases and rewards, pass
 * through pay() and reward() to handlers if these are set. A video is a countdown: callVideoPlay
 * starts it, update() runs it down and then pays the reward.
 */
#include "DesktopPlatform.h"

#include "TextValues.h"

#include "progress/OpJni.h"

#include "core/Log.h"

#include <cstdint>
#include <limits>

namespace desktop {

namespace {

/// The void calls of the platform side: the stand-in only logs them.
const char* const kLoggedCalls[] = {
    "showLaunchAd",    "callViewInMarket",         "callShare",          "hideBanner",
    "concealNativeAd", "callOferrwallPlay",        "callOnRewardAwaken", "callStartRewardAwaken",
    "getGiftAd",       "InterstitialForNecessary",
};

std::string boolText(bool value) {
    return value ? "true" : "false";
}

} // namespace

DesktopPlatform::DesktopPlatform() {
    registerAnswers();
}

// The registered answers capture this object, so they must be gone before it is.
DesktopPlatform::~DesktopPlatform() {
    for (const engine::JniMethod& method : m_answered) {
        engine::JniAccess::removeNativeAnswer(method);
    }
}

void DesktopPlatform::answer(engine::JniMethod method, engine::JniAccess::NativeAnswer reply) {
    // The method is copied into the registry first and moved into m_answered afterwards; the other
    // order would register an emptied method.
    engine::JniAccess::registerNativeAnswer(method, std::move(reply));
    m_answered.push_back(std::move(method));
}

void DesktopPlatform::record(const std::string& method, std::vector<std::string> arguments,
                             const std::string& result) {
    // Joined for the log line before the arguments are moved into the kept call: "a" and "b" show
    // as "a, b".
    std::string shown;
    for (const std::string& argument : arguments) {
        shown += (shown.empty() ? "" : ", ") + argument;
    }
    engine::logVerbose("platform: %s(%s)%s%s", method.c_str(), shown.c_str(),
                       result.empty() ? "" : " -> ", result.c_str());
    // Calls are kept on request only; otherwise the list would grow through the whole run with
    // nobody taking from it.
    if (m_keepCalls) {
        m_calls.push_back({method, std::move(arguments), result});
    }
}

void DesktopPlatform::registerAnswers() {
    using engine::JniArgument;
    using engine::JniValue;
    for (const char* name : kLoggedCalls) {
        std::string method = name;
        answer({OpJni::kMainClass, name, "()V"}, [this, method](const auto&) {
            record(method, {}, "");
            return JniValue();
        });
    }
    // Takes the address of a member, not its value, so a later setAnswer() shows in the very next
    // call without registering again.
    auto answerBool = [this](const char* name, const bool* value) {
        std::string method = name;
        answer({OpJni::kMainClass, name, "()Z"}, [this, method, value](const auto&) {
            record(method, {}, boolText(*value));
            return JniValue(*value);
        });
    };
    answerBool("callIsVideoReady", &m_videoReady);
    answerBool("hasOffer", &m_offers);
    answerBool("usableNativeAds", &m_nativeAds);
    answer({OpJni::kMainClass, "callOnBackPressed", "()Z"}, [this](const auto&) {
        // Recorded before the quit handler runs, so the call is on record whatever leaving the
        // game does.
        record("callOnBackPressed", {}, boolText(m_backHandled));
        if (m_backHandled && m_quitHandler) {
            m_quitHandler(); // the platform side leaves the game
        }
        return JniValue(m_backHandled);
    });
    answer({OpJni::kMainClass, "callVideoPlay", "()V"}, [this](const auto&) {
        record("callVideoPlay", {}, "");
        // A second call while a video plays is recorded but neither restarts the countdown nor
        // earns a second reward.
        if (!m_videoPlaying) {
            m_videoPlaying = true;
            m_videoLeft = m_videoSeconds;
        }
        return JniValue();
    });
    answer({OpJni::kEventClass, "onEvent", OpJni::kEventSignature},
           [this](const std::vector<JniArgument>& arguments) {
               // The recorded "0" repeats the value returned below; change both together.
               record("onEvent",
                      {arguments[0].stringValue(), arguments[1].stringValue(),
                       std::to_string(arguments[2].intValue())},
                      "0");
               return JniValue(0);
           });
}

// False for an unknown name as well as for an unfit value, each with its own log line. Coins may
// be any int, negative ones included; seconds start at 0.
bool DesktopPlatform::setAnswer(const std::string& name, const std::string& value) {
    bool parsed = false;
    if (name == "video-ready") {
        parsed = readFlag(value, m_videoReady);
    } else if (name == "offers") {
        parsed = readFlag(value, m_offers);
    } else if (name == "native-ads") {
        parsed = readFlag(value, m_nativeAds);
    } else if (name == "back-handled") {
        parsed = readFlag(value, m_backHandled);
    } else if (name == "video-coins") {
        parsed = readWholeInt(value, INT32_MIN, INT32_MAX, m_videoCoins);
    } else if (name == "video-seconds") {
        parsed = readNumberWithin(value, 0.0, std::numeric_limits<float>::max(), m_videoSeconds);
    } else {
        engine::log("platform: no answer named \"%s\"", name.c_str());
        return false;
    }
    if (!parsed) {
        engine::log("platform: \"%s\" is not a value for %s", value.c_str(), name.c_str());
    }
    return parsed;
}

void DesktopPlatform::pay(const std::string& productId) {
    record("paySucc", {productId}, "");
    if (m_purchaseHandler) {
        m_purchaseHandler(productId);
    } else {
        engine::log("platform: purchase of %s done; nothing in the game receives it",
                    productId.c_str());
    }
}

void DesktopPlatform::reward(int coins) {
    record("coinsReward", {std::to_string(coins)}, "");
    if (m_rewardHandler) {
        m_rewardHandler(coins);
    } else {
        engine::log("platform: reward of %d coins; nothing in the game receives it", coins);
    }
}

// Expects dt in the same unit as the video's length, seconds. A length of 0 still pays in the next
// update, not inside the call that started the video.
void DesktopPlatform::update(float dt) {
    if (!m_videoPlaying) {
        return;
    }
    m_videoLeft -= dt;
    if (m_videoLeft <= 0.0f) {
        // Cleared before the reward, so a handler that starts another video at once is not undone
        // here.
        m_videoPlaying = false;
        reward(m_videoCoins);
    }
}

// Swapping empties the kept list, so each call is handed out once.
std::vector<DesktopPlatform::Call> DesktopPlatform::takeCalls() {
    std::vector<Call> taken;
    taken.swap(m_calls);
    return taken;
}

} // namespace desktop
