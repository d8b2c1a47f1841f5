/*
 * Turns a button press into one of four outcomes chosen by the button's tag: a video, the lose
 * panel, a paid continue or a coins source. A press goes through the busy check and the press
 * animation before normalCallback() acts on it. Leaving for coins hides the dialog instead of
 * removing it, and a notification brings it back through add3LayerHade(), which reads the balance
 * again. The host pointer is the only way to the game, so it is tested before use.
 */
#include "menus/PapawRebirth.h"

#include "data/HearControl.h"
#include "menus/BubbleVictory.h"
#include "menus/GameDialogHost.h"
#include "menus/ViewAndWall.h"
#include "progress/GlobalData.h"
#include "progress/OpJni.h"

#include "core/Director.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "ui/AtlasLabel.h"
#include "ui/Button.h"

#include <algorithm>
#include <string>

namespace {

// The free button rests below full size, so it needs its own pair of scales.
constexpr float kFreeRestingScale = 0.75f;
constexpr float kFreePressedScale = 0.55f;
const char* const kCoinsNotifications[] = {"shop_close_msg", "shop_999_msg", "shop_499_msg",
                                           "shop_1999_msg",  "shop_099_msg", "shop_4999_msg"};

} // namespace

PapawRebirth* PapawRebirth::create(GameDialogHost* host) {
    auto* created = new PapawRebirth();
    created->m_host = host;
    return engine::autoreleaseCreated(created, created->init());
}

bool PapawRebirth::init() {
    if (!DialogLayer::init()) {
        return false;
    }
    addBackdrop(kBackdropOpacity);
    if (!loadLayout(kLayoutPath, 38)) {
        return false;
    }
    auto handler = [this](engine::Widget* sender, engine::TouchPhase phase) {
        FreeGetBtnCallback(sender, phase);
    };
    m_freeButton = bindButton(kFreeButton.name, kFreeTag, handler);
    setPressScales(m_freeButton, kFreeRestingScale, kFreePressedScale);
    if (m_freeButton && OpJni::callIsVideoReady()) {
        m_freeButton->setVisible(true);
        setButtonEnabled(m_freeButton, true);
    }
    bindButton(kCloseButton.name, kCloseTag, handler);
    m_buyButton = bindButton(kBuyButton.name, kBuyTag, handler);
    m_coinsButton = bindButton(kCoinsButton.name, kCoinsTag, handler);
    m_addSign = widget<engine::Widget>(kAddSign.name);
    m_coinsLabel = widget<engine::AtlasLabel>(kCoinsLabel.name);
    // Comes after the widgets are looked up, because it works on the stored pointers and skips a
    // label or sign that is null.
    shuaxin();
    return true;
}

void PapawRebirth::shuaxin() {
    const int coins = GlobalData::sharedGlobalData()->GetUserGold();
    if (m_coinsLabel) {
        // A negative balance is shown as 0.
        m_coinsLabel->setStringValue(std::to_string(std::max(coins, 0)));
    }
    // 10 coins enable the button, 9 do not.
    setButtonEnabled(m_buyButton, coins >= kPrice);
    const bool videoReady = OpJni::callIsVideoReady();
    setButtonEnabled(m_freeButton, videoReady);
    // Either source is enough: a video that is ready or an offer on hand.
    const bool coinsToEarn = videoReady || OpJni::hasOffer();
    setButtonEnabled(m_coinsButton, coinsToEarn);
    if (m_addSign) {
        m_addSign->setVisible(coinsToEarn);
    }
}

void PapawRebirth::FreeGetBtnCallback(engine::Widget* sender, engine::TouchPhase phase) {
    if (isBusy()) {
        return;
    }
    scaleAction(phase, sender);
}

void PapawRebirth::scaleAction(engine::TouchPhase phase, engine::Widget* widget) {
    pressThenDispatch(widget, phase, kSlowScaleTime, HearControl::kButtonSound,
                      [this](engine::Widget* pressed) { normalCallback(pressed); });
}

void PapawRebirth::normalCallback(engine::Widget* widget) {
    // Without a host there is no parent node, and the coins source then counts as closed.
    engine::Node* gameLayerNode = m_host ? m_host->dialogParent() : nullptr;
    const bool coinsSourceOpen = gameLayerNode && gameLayerNode->getChildByTag(kCoinsOfferTag);
    switch (widget->getTag()) {
    case kFreeTag:
        // The coins reward entry sees the flag when the video has been watched
        // and has the game layer revive, which removes this dialog.
        GlobalData::sharedGlobalData()->setfreeFuhuo(true);
        OpJni::callVideoPlay();
        break;
    case kCloseTag: {
        if (isBusy()) {
            return;
        }
        // Blocks further presses while the lose panel takes over.
        setBusy(true);
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        BubbleVictory* result = BubbleVictory::create();
        if (scene && result) {
            // The panel hangs on the scene, not on this dialog, so it outlives removeSelf().
            scene->addChild(result, BubbleVictory::kZOrder, BubbleVictory::kDialogTag);
        }
        removeSelf();
        break;
    }
    case kBuyTag:
        // Checked again here, since the balance can differ from the one shuaxin() last saw when it
        // enabled the button.
        if (GlobalData::sharedGlobalData()->GetUserGold() >= kPrice) {
            GameDialogHost* game = m_host;
            if (!game) {
                engine::log("PapawRebirth: no game layer to continue");
                return;
            }
            // The game is told first and the dialog removed last, as the removal can release this
            // object.
            game->add3Bubble(false);
            playEffect(HearControl::kBuySound);
            removeSelf();
        } else if (!coinsSourceOpen) {
            playEffect(HearControl::kButtonSound);
            hideForCoins();
        }
        break;
    case kCoinsTag:
        // The tag test keeps a second offer from being stacked on one that is already open.
        if (!coinsSourceOpen && gameLayerNode) {
            playEffect(HearControl::kButtonSound);
            hideForCoins();
            if (ViewAndWall* offer = ViewAndWall::create()) {
                gameLayerNode->addChild(offer, kCoinsOfferZOrder, kCoinsOfferTag);
            }
        }
        break;
    default:
        break;
    }
}

void PapawRebirth::hideForCoins() {
    setVisible(false);
    // Listens for the closing of a coins source as well as for the purchases, because the player
    // may come back without buying.
    for (const char* name : kCoinsNotifications) {
        observe(name, [this](engine::Ref* sender) { add3LayerHade(sender); });
    }
}

void PapawRebirth::add3LayerHade(engine::Ref*) {
    setVisible(true);
    // Undoes what hideForCoins() registered, so a later coin purchase does not call this again and
    // the next hiding starts afresh.
    for (const char* name : kCoinsNotifications) {
        stopObserving(name);
    }
    shuaxin();
}
