// The play layer's goal counting, scoring, combo praise and skill buttons.
#include "play/BubPrepareLayer.h"

#include "board/BubMapLayer.h"
#include "board/Bubbles.h"
#include "board/NewBubbleDown.h"
#include "board/NumberedName.h"
#include "play/EndOfGameFlow.h"
#include "play/FloatingScore.h"
#include "play/PlayDialogs.h"
#include "play/PlayLayerSupport.h"

#include "data/LevelCSVData.h"
#include "data/UiConfig.h"
#include "progress/GlobalData.h"

#include "actions/EaseActions.h"
#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "anim/Armature.h"
#include "anim/ArmatureDataManager.h"
#include "anim/Bone.h"
#include "render/LabelAtlas.h"
#include "ui/Widget.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;
using playlayer::playEffect;
using playlayer::visibleSize;

namespace {

constexpr int kComboPopZ = 50000;
constexpr const char* kComboPopArmature = "zb_comboFX_pop";
/// Labels of one place stack at most this many high, then start at the place again.
constexpr float kMaxBigScoreStack = 4.0f;

} // namespace

// Goal counting ---------------------------------------------------------------------

void BubPrepareLayer::sureRemoveBubble(Bubbles* bubble) {
    if (!bubble || !bubble->isInGrid()) {
        return;
    }
    bool counts = false;
    switch (state.levelType) {
    case 0:
        counts = board->getDownBubble(bubble->getRowIndex(), bubble->getColumnIndex()) != nullptr;
        break;
    case 1:
        counts = !goalArmName.empty() && bubble->getType().animName == goalArmName;
        break;
    case 2:
        counts = bubble->getType().category == 6 && bubble->getType().I == 0;
        break;
    default:
        break;
    }
    if (counts) {
        state.goal.registerEvent();
    }
}

void BubPrepareLayer::addGainGoalNumber(int delta) {
    ending->follow(state.goal.addGainGoalNumber(delta));
}

int BubPrepareLayer::uncoveredTileCount() const {
    int uncovered = 0;
    for (const DOWNDATA& tile : LevelCSVData::getInstance()->tiles) {
        if (!board->getBubble(tile.x, tile.y)) {
            ++uncovered;
        }
    }
    return uncovered;
}

void BubPrepareLayer::checkGameCollect() {
    if (state.levelType != 0) {
        return;
    }
    // The full count is handed over, not a difference, so running this after a shot and again
    // after a fly-in passes the same number while the board is unchanged.
    ending->follow(state.goal.recountTiles(uncoveredTileCount()));
}

void BubPrepareLayer::popStarNumber() {
    ending->follow(state.goal.popStarNumber());
}

// Scoring and combos ------------------------------------------------------------------

void BubPrepareLayer::addScore(int points, const Vec2& position, Bubbles*) {
    // The multiplier is the combo count last given to gameComb(). At 3, 10 points become 30; at 0,
    // after a miss, they stay 10 instead of being wiped out.
    const int award = state.scoreMultiplier > 0 ? points * state.scoreMultiplier : points;
    state.score += award;
    makeScoreLabel(award, position, false);
}

void BubPrepareLayer::addBigScore(int points, const Vec2& position) {
    state.score += points;
    makeScoreLabel(points, position, true);
}

void BubPrepareLayer::makeScoreLabel(int points, const Vec2& position, bool big) {
    UiConfig* config = UiConfig::getInstance();
    const SCOREPARAM* style =
        FloatingScore::styleFor(big ? config->bigscoreparam : config->scoreparam, points);
    // Without a style for these points there is no label, but the callers have already added them
    // to the score.
    if (!style) {
        return;
    }
    Vec2 at = fromBoard(position);
    engine::Node* label = FloatingScore::create(points, at, *style);
    if (big) {
        // Pots take bubbles in quick runs (a won level's sweep): a label that
        // started on the last one of its place would make one unreadable stack.
        // Labels that have finished are let go first.
        risingBigScores.erase(std::remove_if(risingBigScores.begin(), risingBigScores.end(),
                                             [](const RisingLabel& entry) {
                                                 if (entry.label->getParent()) {
                                                     return false;
                                                 }
                                                 entry.label->release();
                                                 return true;
                                             }),
                              risingBigScores.end());
        // Places match when both coordinates differ by less than 1. The entry's original place is
        // compared, not the height its label has reached, so a whole stack stays one entry.
        auto rising = std::find_if(risingBigScores.begin(), risingBigScores.end(),
                                   [&at](const RisingLabel& entry) {
                                       return std::fabs(entry.place.x - at.x) < 1.0f &&
                                              std::fabs(entry.place.y - at.y) < 1.0f;
                                   });
        if (rising == risingBigScores.end()) {
            risingBigScores.push_back({at, nullptr});
            rising = risingBigScores.end() - 1;
        } else {
            // The new label starts one step above where the last one is now. With a step of 30 and
            // the place at y 200, a last label at 240 gives 270, which is used; one at 295 gives
            // 325, past the limit of 320, so the new label starts at the place itself.
            const float step = FloatingScore::stackStep(*style);
            const float above = rising->label->getPositionY() + step;
            if (above > at.y && above < at.y + kMaxBigScoreStack * step) {
                label->setPositionY(above);
            }
            // The replaced label's reference is given up only after its position was read; it goes
            // on as a child of the layer.
            rising->label->release();
        }
        label->retain();
        rising->label = label;
    }
    addChild(label, kFloatingZ);
}

void BubPrepareLayer::replaceComboBoneWithLabel() {
    using namespace engine;
    combo.texts.clear();
    combo.effects.clear();
    UiConfig* config = UiConfig::getInstance();
    // The animation data is registered before Armature::create() below asks for armatures by name.
    for (const COMBOARM& file : config->ComboArm) {
        ArmatureDataManager::getInstance()->addArmatureFileInfo(file.armpath);
    }
    const Size size = visibleSize();
    // The lists keep the order of the records. ComboPraise takes the first entry as the lowest
    // threshold and stops at the first fitting one, so the records have to be in ascending order
    // of num.
    for (const COMBOFONTPARAM& record : config->ComboFontParam) {
        Armature* arm = Armature::create(record.armname);
        COMBOFONTWITHHIT text;
        text.threshold = record.num;
        text.movement = record.displayname;
        text.suffix = record.addstr;
        text.animation = arm;
        // Only the first font with the record's th is used. With no such font, or no bone of the
        // given name, text.label stays null and ComboPraise plays the animation without writing a
        // count into it.
        for (const COMBOFONT& font : config->ComboFont) {
            if (font.th != record.th) {
                continue;
            }
            LabelAtlas* label = LabelAtlas::create(ComboPraise::textOf(record.num, record.addstr),
                                                   font.picpath, font.width, font.heigh, '0');
            label->setScaleX(record.scalx);
            label->setScaleY(record.scaly);
            label->setAnchorPoint(Vec2(0.5f, 0.5f));
            label->setRotation(90.0f);
            if (Bone* bone = arm->getBone(record.exchangebone)) {
                const Size boneSize = bone->getContentSize();
                label->setPosition(boneSize.width * 0.5f, boneSize.height * 0.5f);
                bone->addDisplay(label, 0);
                text.label = label;
            }
            break;
        }
        arm->setPosition(record.persetx * size.width, record.persety * size.height);
        addChild(arm);
        combo.texts.push_back(text);
    }
    for (const COMBOARMPARAM& record : config->ComboArmParam) {
        Armature* arm = Armature::create(record.armname);
        arm->setPosition(record.persetx * size.width, record.persety * size.height);
        // The pop plays over everything, the banded effects under the display.
        addChild(arm, record.current || record.armname == kComboPopArmature ? kComboPopZ : 0);
        // Effects start in their add movement with shown true and active false, the same state
        // that ComboPraise::backToAdd() returns them to.
        arm->getAnimation()->play(ComboPraise::addMovementOf(arm));
        COMBOEFFECT effect;
        effect.threshold = record.num;
        effect.current = record.current;
        effect.animation = arm;
        effect.movement = record.displayname;
        effect.shown = true;
        combo.effects.push_back(effect);
    }
}

void BubPrepareLayer::gameComb(int count) {
    state.scoreMultiplier = count;
    if (count == 5) {
        cues.musicFiveCombo();
    }
    combo.show(count);
}

void BubPrepareLayer::showRemoveBubble(Bubbles* bubble) {
    using namespace engine;
    if (goalArmName.empty() || !bubble || !bubble->isInGrid() || board->getIsPlayOver()) {
        return;
    }
    const int row = bubble->getRowIndex();
    const int col = bubble->getColumnIndex();
    Vec2 start;
    const int levelType = state.levelType;
    if (levelType == 1 && bubble->getType().animName == goalArmName) {
        start = fromBoard(board->getPosByRowAndCol(row, col));
    } else if (levelType == 2 && bubble->getType().category == 6) {
        start = fromBoard(board->getPosByRowAndCol(row, col));
        cues.musicCatSave();
    } else if (levelType == 0 && board->getDownBubble(row, col)) {
        Node* tile = board->getDownBubble(row, col);
        // The tile has its own parent node, so its anchor point goes through world coordinates
        // into this layer's, where the flyer is placed.
        start = convertToNodeSpace(tile->convertToWorldSpace(tile->getAnchorPointInPoints()));
    } else {
        return;
    }
    // Reached only by a bubble that sends a flyer, as the other cases have returned above; a
    // fly-in started without one would have no arrival in moveCallback().
    state.goal.flyInStarted();
    // A gem's animation name is a pattern filled with its colour.
    Armature* flyer = Armature::create(
        levelType == 2 ? FormatNumberedName(goalArmName, {bubble->getType().C}) : goalArmName);
    flyer->setPosition(start);
    addChild(flyer, kFloatingZ);

    const Vec2 target = convertToNodeSpace(display.targetPosition());
    const float height = visibleSize().height;
    BezierConfig path;
    path.endPosition = target;
    path.controlPoint1 = Vec2(start.x, start.y - 100.0f);
    // The second control point lies nearer the right-hand end either way: from x 100 to 500 it is
    // 100 + 0.75 * 400 = 400, and from 500 to 100 it is 500 - 0.25 * 400 = 400.
    const float share = start.x < target.x ? 0.75f : 0.25f;
    path.controlPoint2 = Vec2(start.x + share * (target.x - start.x), start.y - 400.0f);
    // Going right, 480 units on a height of 960 take 0.5 + 0.6 = 1.1 seconds. Otherwise the
    // distance is measured from 400 below the start: 800 units at 960 / 1.2 = 800 a second take 1
    // second.
    const float duration = start.x < target.x
                               ? start.distance(target) / height + 0.6f
                               : Vec2(start.x, start.y - 400.0f).distance(target) / (height / 1.2f);
    // Growing takes a third of the flight and shrinking two thirds, so the scale is back at
    // goalFlyScale when the curve ends. moveCallback() runs after both.
    flyer->runAction(Sequence::create({
        Spawn::create({EaseSineOut::create(BezierTo::create(duration, path)),
                       Sequence::create({ScaleTo::create(duration / 3.0f, 3.0f * goalFlyScale),
                                         ScaleTo::create(duration / 1.5f, goalFlyScale)})}),
        CallFuncN::create([this](Node* node) { moveCallback(node); }),
    }));
    flyer->getAnimation()->play(goalFlyMovement);
}

void BubPrepareLayer::moveCallback(engine::Node* node) {
    cues.musicGoalCollected();
    // Tile levels are not counted by arrivals: the recount scheduled below, 0.1 seconds later,
    // takes their number from the board. For the other level types that recount returns at once.
    if (state.levelType != 0) {
        addGainGoalNumber(1);
    }
    scheduleOnce(
        "checkGameCollect", [this](float) { checkGameCollect(); }, 0.1f);
    auto* flyer = static_cast<engine::Armature*>(node);
    // The callbacks are set only now, after the flight, so events of goalFlyMovement cannot make
    // them remove the picture on its way.
    flyer->getAnimation()->setFrameEventCallFunc(
        [](engine::Armature* armature, const std::string& event, int) {
            if (event == "end") {
                armature->stopAllActions();
                armature->removeFromParent();
            }
        });
    // Without the collect movement (or its end event) the picture would stay on the panel.
    flyer->getAnimation()->setMovementEventCallFunc(
        [](engine::Armature* armature, engine::MovementEventType, const std::string&) {
            armature->stopAllActions();
            armature->removeFromParent();
        });
    flyer->getAnimation()->play(goalCollectMovement);
    // A movement that did not start raises no event to remove the picture, so it is removed here
    // instead.
    if (!flyer->getAnimation()->isPlaying()) {
        flyer->removeFromParent();
    }
}

// Skills and buttons ---------------------------------------------------------------------

void BubPrepareLayer::scaleAction(engine::TouchPhase phase, engine::Widget* widget) {
    using engine::TouchPhase;
    if (!widget) {
        return;
    }
    if (phase == TouchPhase::Began) {
        // buttonScale is one field shared by the buttons. It keeps the scale found at the press so
        // that the release can return to it; a scale of 1 shrinks to 0.8 in between.
        buttonScale = widget->getScale();
        widget->runAction(engine::ScaleTo::create(0.03f, 0.8f * buttonScale));
    } else if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        widget->runAction(engine::ScaleTo::create(0.03f, buttonScale));
    }
}

void BubPrepareLayer::onSkillButton(engine::Widget* widget, engine::TouchPhase phase) {
    const GoalCounter& goal = state.goal;
    if (!widget || !board->getShooterBubble() || !board->getIsBoardReady() ||
        board->getIsShooterBusy() || state.shotsLeft <= 0 || goal.gain_goalnum >= goal.target) {
        return;
    }
    scaleAction(phase, widget);
    if (phase != engine::TouchPhase::Ended) {
        return;
    }
    const int slot = widget->getTag() - PlayDisplay::kSkill1Tag;
    if (slot < 0 || slot >= SkillChoice::kSlots) {
        return;
    }
    // Checked before the stock, so tapping the chosen skill again neither spends another one nor
    // opens the shop.
    if (state.skills.isInUse(slot)) {
        cues.musicSkillSelected();
        return;
    }
    if (state.skills.counts[slot] <= 0) {
        openShop(skillItemIndices[slot]);
        return;
    }
    cues.musicSkillSelected();
    chooseSkill(slot);
    Bubbles* shot = board->getShooterBubble();
    if (slot == 0) {
        shot->changeToZhaDan();
    } else if (slot == 1) {
        shot->changeToHuoQiu();
    } else {
        shot->changeToCaiQiu();
    }
}

// For a valid slot exactly one flag is true. The count of every slot is written back, so
// GlobalData matches state.skills whatever change() did to the counts.
void BubPrepareLayer::chooseSkill(int slot) {
    state.skills.change(slot == 0, slot == 1, slot == 2);
    GlobalData* globals = GlobalData::sharedGlobalData();
    for (int i = 0; i < SkillChoice::kSlots; ++i) {
        globals->SetXXSkillNum(skillItemIndices[i], state.skills.counts[i]);
    }
}

void BubPrepareLayer::giveBackChosenSkill() {
    const int slot = state.skills.chosen();
    if (slot == SkillChoice::kNone) {
        return;
    }
    GlobalData* globals = GlobalData::sharedGlobalData();
    const int item = skillItemIndices[slot];
    // A negative stored count is treated as 0: -1 becomes 1, while 2 becomes 3.
    globals->SetXXSkillNum(item, std::max(0, globals->GetXXSkillNum(item)) + 1);
    state.skills.clean();
}

void BubPrepareLayer::onButton(engine::Widget* widget, engine::TouchPhase phase) {
    const GoalCounter& goal = state.goal;
    if (!widget || state.shotsLeft < 1 || goal.gain_goalnum >= goal.target) {
        return;
    }
    scaleAction(phase, widget);
    if (phase != engine::TouchPhase::Ended) {
        return;
    }
    const int tag = widget->getTag();
    if (tag == PlayDisplay::kPauseButtonTag) {
        if (dialogs->tutorialBlocks() || ending->isEnding() || dialogs->isPauseOpen()) {
            return;
        }
        playEffect(HearControl::kButtonSound);
        cues.musciStopfeiteng();
        dialogs->openPause();
        return;
    }
    const int slot = tag - PlayDisplay::kBuySkill1Tag;
    if (slot >= 0 && slot < SkillChoice::kSlots) {
        playEffect(HearControl::kButtonSound);
        openShop(skillItemIndices[slot]);
    }
}
