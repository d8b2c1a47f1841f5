#pragma once
// The desktop stand-in for the platform side the game reaches through JNI
// (ads, rewarded videos, offer wall, store page, sharing, analytics events).
// It registers a native answer for every platform call, logs each call and
// keeps it for the next dump. Answers are settable (the script's `platform
// NAME VALUE`):
//   video-ready   bool  (true)   callIsVideoReady
//   offers        bool  (false)  hasOffer
//   native-ads    bool  (false)  usableNativeAds
//   back-handled  bool  (true)   callOnBackPressed; true also asks the host to quit
//   video-coins   int   (50)     coins a finished rewarded video grants
//   video-seconds float (1)      how long a rewarded video plays
// A rewarded video (callVideoPlay) completes after video-seconds of frames and
// grants its coins through the reward handler. Purchases happen only through
// pay(). The host installs the game's platform bridge as the purchase and
// reward handlers; without handlers (the demo) those only log.
//
// The host creates one and keeps it for the run; the destructor removes its
// native answers. Main thread only.

#include "platform/JniAccess.h"

#include <functional>
#include <string>
#include <vector>

namespace desktop {

class DesktopPlatform {
public:
    struct Call {
        std::string method;
        std::vector<std::string> arguments; ///< as text
        std::string result;                 ///< "" for void methods
    };
    using RewardHandler = std::function<void(int coins)>;
    using PurchaseHandler = std::function<void(const std::string& productId)>;
    using QuitHandler = std::function<void()>;

    DesktopPlatform();
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    /// Sets an answer by name (see above); false with a log line for an
    /// unknown name or a value of the wrong kind.
    bool setAnswer(const std::string& name, const std::string& value);

    /// A purchase of the product completed (the platform's purchase callback).
    void pay(const std::string& productId);
    /// Coins were earned (the platform's coins callback).
    void reward(int coins);
    /// Advances a playing rewarded video; the host calls it once a frame.
    void update(float dt);

    void setRewardHandler(RewardHandler handler) { m_rewardHandler = std::move(handler); }
    void setPurchaseHandler(PurchaseHandler handler) { m_purchaseHandler = std::move(handler); }
    void setQuitHandler(QuitHandler handler) { m_quitHandler = std::move(handler); }

    /// The calls since the last take, oldest first. Kept only while
    /// keepCalls is on (headless dumps); a window only logs them.
    std::vector<Call> takeCalls();
    void setKeepCalls(bool keep) { m_keepCalls = keep; }

private:
    void registerAnswers();
    /// Registers the answer and remembers the method for the destructor.
    void answer(engine::JniMethod method, engine::JniAccess::NativeAnswer reply);
    void record(const std::string& method, std::vector<std::string> arguments,
                const std::string& result);

    bool m_videoReady = true;
    bool m_offers = false;
    bool m_nativeAds = false;
    bool m_backHandled = true;
    int m_videoCoins = 50;
    float m_videoSeconds = 1.0f;
    bool m_videoPlaying = false;
    float m_videoLeft = 0.0f;

    bool m_keepCalls = true;
    std::vector<Call> m_calls;
    std::vector<engine::JniMethod> m_answered; ///< every method registered, removed at the end
    RewardHandler m_rewardHandler;
    PurchaseHandler m_purchaseHandler;
    QuitHandler m_quitHandler;
};

} // namespace desktop
