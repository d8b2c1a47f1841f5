/*
 * Creates dialogs, hangs them on the play layer and finds them again. Pause and shop are tracked
 * by pointer, the others by the tag they were added under, so a dialog that closes itself needs no
 * notice to be seen as gone. When a create call returns null, nothing is added and the game goes
 * on without that dialog.
 */
#include "play/PlayDialogs.h"

#include "menus/BubbleGuidence.h"
#include "menus/BubblePraise.h"
#include "menus/BubbleStopGame.h"
#include "menus/BubbleVictory.h"
#include "menus/DialogLayer.h"
#include "menus/GameDialogHost.h"
#include "menus/PapawRebirth.h"
#include "menus/PropertyLayer.h"

#include "data/UiConfig.h"
#include "progress/GlobalData.h"
#include "progress/UserData.h"

#include "core/Director.h"
#include "core/Scene.h"

// The revive and the rate dialog take each other's place.
static_assert(PapawRebirth::kDialogTag == BubblePraise::kDialogTag);

PlayDialogs::PlayDialogs(engine::Node& parent, GameDialogHost& dialogHost, int levelNumber)
    : layer(parent), host(dialogHost), level(levelNumber) {}

void PlayDialogs::openTutorial() {
    if (!UiConfig::getInstance()->getHaveGuid(level)) {
        return;
    }
    if (BubbleGuidence* tutorial = BubbleGuidence::create()) {
        layer.addChild(tutorial, BubbleGuidence::kZOrder, BubbleGuidence::kDialogTag);
    }
}

// Both parts are needed: a level without a tutorial never blocks, even for a player who has not
// finished one.
bool PlayDialogs::tutorialBlocks() const {
    return UiConfig::getInstance()->getHaveGuid(level) &&
           !UserData::sharedUserData()->getIsYingdaoEnd();
}

void PlayDialogs::openPause() {
    BubbleStopGame* dialog = BubbleStopGame::create();
    if (!dialog) {
        return;
    }
    // The host is set before the dialog joins the layer, so it is in place once the dialog can be
    // touched.
    dialog->setGameLayer(&host);
    pauseDialog = dialog;
    layer.addChild(dialog, BubbleStopGame::kZOrder);
}

bool PlayDialogs::isPauseOpen() const {
    // The parent check covers a dialog taken off the layer while still alive. It reads through the
    // pointer, so pauseClosed must be called before the dialog is freed.
    return pauseDialog && pauseDialog->getParent() == &layer;
}

void PlayDialogs::openShop(int itemIndex) {
    if (shopDialog && shopDialog->getParent() == &layer) {
        return; // one shop at a time
    }
    // The create call takes no item, so the choice is left in GlobalData beforehand.
    GlobalData::sharedGlobalData()->setBuySkillType(itemIndex);
    PropertyLayer* shop = PropertyLayer::create();
    if (!shop) {
        return;
    }
    shopDialog = shop;
    layer.addChild(shop, PropertyLayer::kZOrder);
}

void PlayDialogs::openResult() {
    if (isResultShown()) {
        return;
    }
    if (BubbleVictory* result = BubbleVictory::create()) {
        layer.addChild(result, BubbleVictory::kZOrder, BubbleVictory::kDialogTag);
    }
}

bool PlayDialogs::isResultShown() const {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // The running scene is searched too, because a result can be placed there instead of on the
    // layer.
    return layer.getChildByTag(BubbleVictory::kDialogTag) ||
           (running && running->getChildByTag(BubbleVictory::kDialogTag));
}

void PlayDialogs::openRevive() {
    if (PapawRebirth* revive = PapawRebirth::create(&host)) {
        layer.addChild(revive, PapawRebirth::kZOrder, PapawRebirth::kDialogTag);
    }
}

void PlayDialogs::openRate() {
    if (BubblePraise* rate = BubblePraise::create(&host)) {
        layer.addChild(rate, BubblePraise::kZOrder, BubblePraise::kDialogTag);
    }
}

bool PlayDialogs::isReviveOpen() const {
    // The rate dialog carries the same tag, so this finds either one, and closeRevive removes
    // either one.
    return layer.getChildByTag(PapawRebirth::kDialogTag) != nullptr;
}

void PlayDialogs::closeRevive() {
    layer.removeChildByTag(PapawRebirth::kDialogTag);
}

void PlayDialogs::refreshRevive() {
    // The cast tells the two dialogs apart: under the shared tag a rate dialog may be found, and
    // it is left alone.
    if (auto* revive = dynamic_cast<PapawRebirth*>(layer.getChildByTag(PapawRebirth::kDialogTag))) {
        revive->shuaxin();
    }
}

std::vector<std::string> PlayDialogs::openNames() const {
    // Dialogs on the running scene (a result opened by the revive dialog, the
    // coins reward) lie over the whole game layer.
    std::vector<std::string> names;
    auto collect = [&names](const engine::Node* parent) {
        const auto& children = parent->getChildren();
        // Walks from the last child to the first, which puts later siblings ahead in the list.
        // Children that are not a DialogLayer are skipped.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (dynamic_cast<const DialogLayer*>(*it)) {
                names.emplace_back((*it)->getClassName());
            }
        }
    };
    if (engine::Scene* running = engine::Director::getInstance()->getRunningScene()) {
        collect(running);
    }
    collect(&layer);
    return names;
}
