/*
 * Builds one bar of the level map from the player record. create() runs init(), which picks the
 * lock or open picture, wraps it in a menu item inside a MenuEx, and fills the bar in one of three
 * ways: locked, unplayable, or open with stars and numbers. The record is read only while
 * building, so a changed score or unlock needs a new bar.
 */
#include "menus/TollgateSprite.h"

#include "data/LevelCSVData.h"
#include "menus/MenuEx.h"
#include "menus/UIUtil.h"
#include "progress/UserData.h"

#include "core/Director.h"
#include "core/Sprite.h"
#include "render/FontCache.h"
#include "render/LabelAtlas.h"
#include "render/LabelTTF.h"
#include "ui/MenuItemSprite.h"

#include <string>

namespace {
constexpr float kItemScale = 0.9f;
constexpr float kStarX = 0.62f;
constexpr float kStarSpacing = 78.0f;
constexpr float kStarRaise = 10.0f;
constexpr int kStarCount = 3;

// The strip starts at '0', so the text has to be plain digits; the centred anchor keeps a number
// in place however many digits it has.
engine::LabelAtlas* digits(const std::string& text, float x, float y, float scale) {
    engine::LabelAtlas* label =
        engine::LabelAtlas::create(text, TollgateSprite::kDigitStrip, TollgateSprite::kDigitWidth,
                                   TollgateSprite::kDigitHeight, '0');
    label->setPosition(x, y);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setScale(scale);
    return label;
}
} // namespace

TollgateSprite* TollgateSprite::create(int level, int levelCount, Selector selector) {
    auto* bar = new TollgateSprite();
    return engine::autoreleaseCreated(bar, bar->init(level, levelCount, std::move(selector)));
}

bool TollgateSprite::init(int level, int levelCount, Selector selector) {
    if (!Node::init()) {
        return false;
    }
    UserData* record = UserData::sharedUserData();
    m_level = level;
    // The unlock level itself is open: with 5 unlocked, level 5 can be played and level 6 is
    // locked.
    m_locked = level > record->GetUnlockLevel();

    const char* picture = m_locked ? kLockedPicture : kUnlockedPicture;
    engine::Sprite* normal = engine::Sprite::create(picture);
    engine::Sprite* pressed = engine::Sprite::create(picture);
    engine::MenuItemSprite* item = UIUtil::sharedUIUtil()->createMenuItemSprite(
        normal, pressed, [selector](engine::MenuItem* sender) {
            // Calling an empty std::function would throw, so a bar made without a selector does
            // nothing when activated.
            if (selector) {
                selector(sender);
            }
        });
    m_item = item;
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    item->setPosition(visibleWidth * 0.5f, 0);
    // Level 12 gets the tag 6012.
    item->setTag(kItemTagBase + level);
    item->setScale(kItemScale);

    MenuEx* menu = MenuEx::create();
    menu->setTouchPriority(kMenuTouchPriority);
    menu->setPosition(0, 0);
    menu->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    menu->addChild(item);
    addChild(menu);

    const engine::Size barSize = item->getContentSize();
    if (m_locked) {
        item->setEnabled(false);
        if (level != levelCount) {
            // Zero earned makes all three stars grey without asking the record.
            addStars(item, barSize, 0);
        }
        return true;
    }
    if (!LevelCSVData::getInstance()->levelProblem(level).empty()) {
        // A level whose file does not load is never opened: the bar says so.
        m_unplayable = true;
        item->setEnabled(false);
        engine::LabelTTF* notice = engine::LabelTTF::create(
            kUnplayableText, engine::FontCache::kDefaultFont, kUnplayableFontSize);
        notice->setPosition(barSize.width * 0.62f, barSize.height * 0.5f);
        notice->setColor(engine::Color3B(255, 236, 200));
        // Only the normal picture is filled, as a disabled item is not pressed.
        normal->addChild(notice);
        normal->addChild(
            digits(std::to_string(m_level), barSize.width * 0.15f, barSize.height * 0.53f, 0.7f));
        return true;
    }
    const int stars = record->GetLevelStarNum(level);
    // Both pictures are filled, since the pressed one is shown while the finger is down and would
    // otherwise be an empty bar.
    for (engine::Node* face :
         {static_cast<engine::Node*>(normal), static_cast<engine::Node*>(pressed)}) {
        addStars(face, barSize, stars);
        addNumbers(face, barSize);
    }
    return true;
}

// With earned 2, i = 0 and 1 take the gold picture and i = 2 the grey one; a value above 3 still
// draws three stars.
void TollgateSprite::addStars(engine::Node* node, const engine::Size& barSize, int earned) {
    for (int i = 0; i < kStarCount; ++i) {
        engine::Sprite* star = engine::Sprite::create(i < earned ? kStarEarned : kStarNotEarned);
        star->setPosition(barSize.width * kStarX + kStarSpacing * static_cast<float>(i),
                          barSize.height * 0.5f + kStarRaise);
        node->addChild(star);
    }
}

void TollgateSprite::addNumbers(engine::Node* picture, const engine::Size& barSize) const {
    picture->addChild(
        digits(std::to_string(m_level), barSize.width * 0.15f, barSize.height * 0.53f, 0.7f));
    const int best = UserData::sharedUserData()->GetLevelScore(m_level);
    picture->addChild(
        digits(std::to_string(best), barSize.width * 0.415f, barSize.height * 0.45f, 0.5f));
}
