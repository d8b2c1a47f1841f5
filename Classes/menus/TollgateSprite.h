#pragma once
// One bar of the level map: a menu item (in a MenuEx that fires only when the
// finger did not drag the list) showing the level number, the best score and
// up to three stars, or a lock. A locked bar is disabled; it shows three grey
// stars, except the last level's, which shows the lock alone. An unlocked
// level whose file cannot be played shows its number and kUnplayableText and
// is disabled. The content reflects the player record when the bar is built.
//
// create() returns an autoreleased node; its menu and item are children.

#include "core/Node.h"

#include <functional>

namespace engine {
class MenuItem;
}

class TollgateSprite : public engine::Node {
protected:
    // The engine's own set-up stays reachable beside the init of this class.
    using engine::Node::init;

public:
    using Selector = std::function<void(engine::Ref* sender)>;

    static constexpr const char* kLockedPicture = "photo/level_lock.png";
    static constexpr const char* kUnlockedPicture = "photo/level_unlock.png";
    static constexpr const char* kStarEarned = "photo/level_star1.png";
    static constexpr const char* kStarNotEarned = "photo/level_star2.png";
    static constexpr const char* kDigitStrip = "UI/UI/font/font_game&leve.png";
    static constexpr int kDigitWidth = 52;
    static constexpr int kDigitHeight = 69;
    /// The item of level n has the tag kItemTagBase + n.
    static constexpr int kItemTagBase = 6000;
    static constexpr int kMenuTouchPriority = 20;
    static constexpr const char* kUnplayableText = "cannot be played";
    static constexpr float kUnplayableFontSize = 30.0f;

    /// A bar for `level` of `levelCount` whose item calls selector when activated.
    static TollgateSprite* create(int level, int levelCount, Selector selector);
    const char* getClassName() const override { return "TollgateSprite"; }

    engine::MenuItem* getItem() const { return m_item; }
    int getLevel() const { return m_level; }
    bool isLocked() const { return m_locked; }
    /// Unlocked, but its level file cannot be played.
    bool isUnplayable() const { return m_unplayable; }

    /// Prefer create(): a constructed bar is not built.
    TollgateSprite() = default;

protected:
    bool init(int level, int levelCount, Selector selector);

private:
    /// Three stars, the first `earned` of them gold, on a picture or the item.
    static void addStars(engine::Node* node, const engine::Size& barSize, int earned);
    /// The level number and its best score on one picture.
    void addNumbers(engine::Node* picture, const engine::Size& barSize) const;

    engine::MenuItem* m_item = nullptr; ///< child of the bar's menu
    int m_level = 0;
    bool m_locked = true;
    bool m_unplayable = false;
};
