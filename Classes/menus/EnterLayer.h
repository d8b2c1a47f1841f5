#pragma once
// The level map: a vertical table of level bars (TollgateSprite, one per
// configured level, level 1 at the top) over the common background, and the
// top bar of "UI/Level_UI.ExportJson" with the coins, back and the buttons
// that open the free-coins offer. It opens scrolled to the level being
// played, else to the highest unlocked level. Tapping an unlocked bar makes
// that level current and starts it: levels 1 to 5 go to the loading
// transition, later levels open the gift box over the map first.
//
// A bar whose centre is outside the list's view (the rows kept just beyond
// its edges, hidden by the clipping) refuses a tap.
//
// create() returns an autoreleased layer; without its top bar's layout the
// list still works (logged). The host and the menu scene are not owned. The
// table, its cells and the top bar are children; bars are built as rows
// scroll into view.

#include "menus/CoinsShowTarget.h"
#include "menus/DialogLayer.h"

#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

class OnlyScene;
class UiDelegate;

namespace engine {
class AtlasLabel;
class TableView;
class Widget;
} // namespace engine

class EnterLayer : public DialogLayer,
                   public CoinsShowTarget,
                   public engine::TableViewDataSource,
                   public engine::TableViewDelegate {
public:
    static constexpr const char* kLayoutPath = "UI/Level_UI.ExportJson";

    // What the dialog finds by name in its layout.
    static constexpr engine::WidgetName kBackButton{"btn_back", engine::WidgetKind::Button};
    static constexpr engine::WidgetName kCoinsButton{"btn_coins", engine::WidgetKind::Button};
    static constexpr engine::WidgetName kFreeCoinsButton{"btn_FreeCoins",
                                                         engine::WidgetKind::Button};
    static constexpr engine::WidgetName kAddSign{"btn_add", engine::WidgetKind::Any};
    static constexpr engine::WidgetName kCoinsLabel{"AtlasLabel_coins",
                                                    engine::WidgetKind::AtlasLabel};
    static constexpr engine::WidgetName kTopBar{"top_bar", engine::WidgetKind::Any};
    static constexpr engine::WidgetName kLevelTop{"level_top", engine::WidgetKind::ImageView};
    static constexpr engine::WidgetName kWidgets[] = {
        kBackButton, kCoinsButton, kFreeCoinsButton, kAddSign, kCoinsLabel, kTopBar, kLevelTop};
    static constexpr int kTag = 40;
    static constexpr int kBackTag = 1981;
    static constexpr int kCoinsTag = 199982;
    /// The gift box, on the running scene.
    static constexpr int kGiftBoxTag = 5001;
    static constexpr int kGiftBoxZOrder = 500;
    static constexpr int kTopBarZOrder = 15;
    static constexpr int kRowsInView = 6;
    static constexpr float kRowHeight = 155.0f;
    static constexpr float kRowWidth = 720.0f;
    /// Levels up to this one start without the gift box.
    static constexpr int kLastLevelWithoutGift = 5;
    static constexpr float kGiftDelay = 0.3f;

    static EnterLayer* create();
    const char* getClassName() const override { return "EnterLayer"; }

    void setDelegate(UiDelegate* host) { m_host = host; }
    void setMainScene(OnlyScene* scene) { m_mainScene = scene; }

    /// The row scale f: 1280 / visible height on a centred play column, else
    /// 0.5625 / (visible width / visible height).
    static float rowScale();
    /// The content offset y that opens the list: level k on the third row from
    /// the top, clamped to the ends (k = currentLevel, or the unlocked level
    /// when currentLevel is 0). Bars are centred in their rows, so these are
    /// the list's own offsets: its top is (6 - rows) rows, its end 0.
    static float initialOffsetY(int unlockedLevel, int currentLevel, int rows, float f);

    // Table data source and delegate ---------------------------------------
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int index) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

    /// Coins and the free-coins buttons from the player record and the platform side.
    void flushShow();
    /// A coin pack or reward arrived: with a null object the coins effect plays first.
    void flushShow(engine::Ref* object) override;
    bool isShowingCoins() const override { return isRunning(); }
    /// The selector of every level bar (the sender's tag is 6000 + level).
    void onPlay(engine::Ref* sender);
    /// The gift box from level 6 on, else the loading transition into the game.
    void goToMainScene(engine::Ref* sender);
    void showGift(float dt);
    void scaleAction(engine::TouchPhase phase, engine::Widget* widget);
    /// The handler of "btn_back", "btn_coins" and "btn_FreeCoins".
    void btnCalback(engine::Widget* sender, engine::TouchPhase phase);
    /// Closes a dialog of the map's own; false when none is open (the map has none).
    bool closelayer() { return false; }

    void onEnter() override;
    void onExit() override;

    engine::TableView* getTableView() const { return m_table; }
    /// The first and last level whose bar shows in the list now (0, 0 when none).
    void visibleLevels(int& first, int& last) const;
    /// Scrolls the list so that the level is on its third row from the top
    /// (clamped to the ends), as the list opens on the current level.
    void scrollToLevel(int level);

    /// Prefer create(): a constructed dialog is not built.
    EnterLayer() = default;

protected:
    bool init() override;

private:
    void InitBG();
    void InitTop();
    /// True when the bar's item sits inside the list's view.
    bool isShownInList(engine::Node* item) const;

    UiDelegate* m_host = nullptr;
    OnlyScene* m_mainScene = nullptr;
    engine::TableView* m_table = nullptr; ///< child
    engine::AtlasLabel* m_coinsLabel = nullptr;
    engine::Widget* m_back = nullptr;
    engine::Widget* m_coins = nullptr;
    engine::Widget* m_freeCoins = nullptr;
    engine::Widget* m_add = nullptr;
    float m_rowScale = 1.0f;
    int m_rows = 0;
};
