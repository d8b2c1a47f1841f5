/*
 * Shows one session as a screen of top bar, field and three panels, and turns touches into changes
 * of its level. Level, history, tool, scroll and panel live in the session, so the layer can be
 * replaced at will; the measure report, seed count and current stroke are its own. A touch presses
 * a button, scrolls or paints. Edits are recorded with the level as it was before, then refresh()
 * fills the labels and field from the session. Bar and panels must be built before a tool is
 * selected or anything refreshed, since both write to nodes made there.
 */
#include "editor/LevelEditorLayer.h"

#include "editor/EditorField.h"
#include "editor/EditorPlay.h"
#include "editor/EditorWidgets.h"

#include "data/NewBCSVData.h"

#include "core/Director.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Sprite.h"
#include "platform/SettingsStore.h"
#include "render/LabelTTF.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace editor {

namespace {

constexpr float kWidth = 720;
constexpr float kPanelTop = 470; ///< the panels fill the screen below this
constexpr float kTopSpace = 200; ///< buttons, title and checks above the field
// Upper end of the seeds stepper. A measurement plays three games a seed, so 32 seeds mean 96
// games.
constexpr int kMaxSeeds = 32;
constexpr int kStarStep = 500;
constexpr int kChanceStep = 1;
constexpr int kOrdinaryCategory = 0;

const engine::Color3B kLight(255, 248, 235);
const engine::Color3B kWarning(255, 150, 130);
const engine::Color3B kMuted(205, 195, 235); ///< the names of a table's rows
const engine::Color3B kFine(170, 240, 170);

const char* const kGoalNames[] = {"uncover tiles", "collect", "free gems"};
const char* const kPanelNames[] = {"Paint", "Level", "How hard"};

std::string goalText(const EditedLevel& level) {
    // The range test keeps a goal kind outside 0 to 2 from reading past the three names.
    const char* kind =
        level.goalKind >= 0 && level.goalKind <= 2 ? kGoalNames[level.goalKind] : "no goal";
    return std::string(kind) + " " + std::to_string(level.goalNumber) + " " + level.goalKey;
}

/// The keys a goal of the kind may name, in table order: tiles, the colours and the cat,
/// or the cat that broken gems free.
std::vector<std::string> goalKeys(const TypeKeys& keys, int kind,
                                  const std::vector<std::string>& bubbleOrder) {
    if (kind == kGoalTiles) {
        // keys.tiles is a std::set, so its keys come out in string order.
        return std::vector<std::string>(keys.tiles.begin(), keys.tiles.end());
    }
    if (kind == kGoalGems) {
        return {"cat"};
    }
    std::vector<std::string> collected = bubbleOrder; // the colours, and the cats set free
    collected.push_back("cat");
    return collected;
}

// Steps from the current value and wraps at both ends. In C++ the remainder of a negative number
// is not positive, hence the second modulo: from index 0 with step -1 in a list of 4, (-1 + 4) % 4
// gives 3. A value that is not in the list goes to the first entry whichever way the step points,
// and an empty list leaves it unchanged.
template <typename T> T cycled(const std::vector<T>& list, const T& current, int step) {
    if (list.empty()) {
        return current;
    }
    auto at = std::find(list.begin(), list.end(), current);
    int index = at == list.end() ? 0 : static_cast<int>(at - list.begin()) + step;
    const int size = static_cast<int>(list.size());
    return list[((index % size) + size) % size];
}

// Rounds down, so 2 of 3 gives 66, and answers 0 for no games instead of dividing by zero.
int percentOf(int part, int whole) {
    return whole > 0 ? 100 * part / whole : 0;
}

/// "6 of 8 (75%)"
std::string shareText(int part, int whole) {
    return std::to_string(part) + " of " + std::to_string(whole) + " (" +
           std::to_string(percentOf(part, whole)) + "%)";
}

/// One player's column of the How hard table, a line a row (the rows' names are
/// kMeasureRows): its name, its first tries won, its wins with a revive, then the shots,
/// scores and stars of its games.
std::string figuresColumn(const std::string& name, int firstTryWins, const std::string& revived,
                          const GamesSummary& games) {
    // One value a line, in the order of kMeasureRows. A row added to one has to be added to the
    // other at the same place, or names and figures no longer stand side by side.
    std::string text = name + "\n" + shareText(firstTryWins, games.games) + "\n" + revived;
    for (int value : {games.shotsMedian, games.shotsWorst, games.scoreLow, games.scoreMedian,
                      games.scoreHigh}) {
        text += "\n" + std::to_string(value);
    }
    text += "\n";
    // The test compares before it decrements, so the body sees the last index down to 0 and the
    // unsigned counter ends the loop without wrapping into it. The highest star count comes first,
    // as the row's name reads.
    for (size_t s = games.starsReached.size(); s-- > 0;) {
        text += std::to_string(games.starsReached[s]) + (s > 0 ? " / " : "");
    }
    return text;
}

// The leading line break leaves the first line empty, level with the players' names in the other
// two columns.
const char* const kMeasureRows = "\nwon first try\nwith a revive\nshots median\nshots worst\n"
                                 "score 10%\nscore median\nscore 90%\nstars 3 / 2 / 1 / 0";

} // namespace

engine::Scene* LevelEditorLayer::scene(std::shared_ptr<EditorSession> session) {
    engine::Scene* scene = engine::Scene::create();
    // If no layer can be made, the caller still gets a scene, only an empty one.
    if (LevelEditorLayer* layer = create(std::move(session))) {
        scene->addChild(layer, 0, kEditorLayerTag);
    }
    return scene;
}

LevelEditorLayer* LevelEditorLayer::create(std::shared_ptr<EditorSession> session) {
    LevelEditorLayer* layer = new LevelEditorLayer(std::move(session));
    return engine::autoreleaseCreated(layer, layer->init() && layer->initEditor());
}

LevelEditorLayer::LevelEditorLayer(std::shared_ptr<EditorSession> session)
    : m_session(std::move(session)) {}

// Positions are worked out from the visible size while building, so a new size means a new layer
// on the same session. What the session does not hold, the report and the seed count, is copied by
// hand; further state of that sort that should survive has to be copied here too. A running
// measurement goes on, because the copied report keeps the new layer polling.
void LevelEditorLayer::onVisibleSizeChanged() {
    engine::Node* parent = getParent();
    // Made before the old layer is removed, so that if it fails the old one stays in place.
    LevelEditorLayer* again = parent ? create(m_session) : nullptr;
    if (!again) {
        return;
    }
    again->m_report = m_report;
    again->m_seeds = m_seeds;
    again->showPanel(m_session->panel);
    // initEditor() has refreshed once already, but before the report and seed count were copied
    // over.
    again->refresh();
    // Tag and order are read while the layer is still in place, so that the new one takes over
    // both.
    const int tag = getTag();
    const int zOrder = getZOrder();
    removeFromParentAndCleanup(true); // the parent's telling keeps this alive until it returns
    parent->addChild(again, zOrder, tag);
}

bool LevelEditorLayer::initEditor() {
    // Everything below reads the session, so a null one ends the build here.
    if (!m_session) {
        return false;
    }
    setName("level_editor");
    // Needed first: buildPalette() makes one swatch for each tool, and the tool index is clamped
    // to the list's size.
    m_tools = paletteTools();
    // The keys of category 0 serve twice, as the colours a collect goal may name and as the
    // swatches of the chance list.
    for (const BUBBLE_DATA& type : NewBCSVData::SharedBubbleDate()->GetBubbleDate()) {
        if (type.category == kOrdinaryCategory) {
            m_ordinaryKeys.push_back(type.key);
        }
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* background = engine::Sprite::create("photo/bg_game&level&main.jpg");
    const engine::Size picture = background->getContentSize();
    // A screen wider than the play column shows the editor in the middle.
    const float offset = std::max(0.0f, (visible.width - kWidth) / 2);
    // Moves the whole layer, so its children keep to coordinates in a column 720 wide. On a screen
    // 1000 wide the offset is 140.
    setPositionX(offset);
    // Takes the offset back, so the background is centred on the screen and not on the column: at
    // 1000 wide, x is 500 - 140 = 360.
    background->setPosition(visible.width / 2 - offset, visible.height / 2);
    if (picture.width > 0 && picture.height > 0) {
        background->setScaleX(visible.width / picture.width);
        background->setScaleY(visible.height / picture.height);
    }
    addChild(background, -10);

    m_field = EditorField::create(kPanelTop, fieldTop());
    addChild(m_field, 0);
    buildTopBar();
    buildPanels();
    // The index comes from the session and must be in range before selectTool() reads the list
    // with it. paletteTools() always adds the eraser and the scroll tool, so the upper limit is
    // never below 0.
    m_session->toolIndex =
        std::clamp(m_session->toolIndex, 0, static_cast<int>(m_tools.size()) - 1);
    selectTool(m_session->toolIndex);
    showPanel(m_session->panel);
    refresh();

    setTouchEnabled(true);
    setSwallowsTouches(true);
    // Starts the calls of update(), without which a running measurement would never be polled.
    scheduleUpdate();
    return true;
}

float LevelEditorLayer::fieldTop() const {
    return engine::Director::getInstance()->getVisibleSize().height - kTopSpace;
}

// Building ------------------------------------------------------------------------------

EditorButton* LevelEditorLayer::addButton(engine::Node* parent, const std::string& name,
                                          const std::string& text, const engine::Vec2& position,
                                          const engine::Size& size, const std::string& colour,
                                          std::function<void()> onTap) {
    // Position is in the parent's coordinates. The button also enters m_buttons, the list
    // onTouchBegan() searches: one that is only added to the node tree would be drawn but could
    // not be pressed. For the same reason a button must not be removed on its own while the list
    // still names it.
    EditorButton* button = EditorButton::create(text, size, colour, std::move(onTap));
    button->setName(name);
    button->setPosition(position);
    parent->addChild(button, 5);
    m_buttons.push_back(button);
    return button;
}

void LevelEditorLayer::buildTopBar() {
    const float top = engine::Director::getInstance()->getVisibleSize().height;
    const engine::Size size(132, 66);
    // The bar is laid out for the column's 720: five buttons 132 wide, 142 apart, leave gaps of 10
    // between them and at both edges.
    const float y = top - 48;
    addButton(this, "btn_play", "Play", {76, y}, size, "green", [this] { play(); });
    m_measureButton =
        addButton(this, "btn_measure", "How hard", {218, y}, size, "violet", [this] { measure(); });
    addButton(this, "btn_save", "Save", {360, y}, size, "orange", [this] { save(); });
    m_undoButton = addButton(this, "btn_undo", "Undo", {502, y}, size, "blue", [this] { undo(); });
    m_redoButton = addButton(this, "btn_redo", "Redo", {644, y}, size, "blue", [this] { redo(); });

    m_title = makeText("", 22, kLight);
    m_title->setAnchorPoint(engine::Vec2(0, 0.5f));
    m_title->setPosition(16, top - 104);
    addChild(m_title, 5);
    m_status = makeText("", 20, kLight);
    m_status->setAnchorPoint(engine::Vec2(0, 0.5f));
    m_status->setPosition(16, top - 134);
    addChild(m_status, 5);
    m_checks = makeText("", 20, kWarning);
    m_checks->setAnchorPoint(engine::Vec2(0, 1));
    // The box hangs from its top left corner and ends at top - 148 - 52 = top - 200, which is
    // where kTopSpace lets the field begin. That leaves no room for a taller text.
    m_checks->setDimensions(engine::Size(690, 52));
    m_checks->setPosition(16, top - 148);
    addChild(m_checks, 5);
}

void LevelEditorLayer::buildPanels() {
    engine::LayerColor* shade =
        engine::LayerColor::create(engine::Color4B(30, 20, 60, 215), kWidth, kPanelTop);
    // Order 2 puts the shade over the field at 0 and under the panels at 3 and the buttons at 5.
    addChild(shade, 2);
    // The three panels lie in the same place and showPanel() leaves one visible. Their buttons may
    // overlap because contains() refuses those with a hidden parent. The tabs hang on the layer
    // itself; on a panel they would vanish with it.
    for (int i = 0; i < 3; ++i) {
        engine::Node* panel = engine::Node::create();
        panel->setName(std::string("panel_") + kPanelNames[i]);
        addChild(panel, 3);
        m_panels.push_back(panel);
        m_tabs.push_back(addButton(this, std::string("tab_") + std::to_string(i), kPanelNames[i],
                                   {130.0f + 230.0f * i, kPanelTop - 34}, {210, 54}, "blue",
                                   [this, i] { showPanel(i); }));
    }
    // The order follows kPanelNames, and measure() counts on its panel being number 2.
    buildPalette(m_panels[0]);
    buildSettings(m_panels[1]);
    buildMeasurePanel(m_panels[2]);
}

void LevelEditorLayer::buildPalette(engine::Node* panel) {
    constexpr int kPerRow = 8;
    constexpr float kSwatch = 82;
    for (size_t i = 0; i < m_tools.size(); ++i) {
        // Fills rows of eight from the top: tool 10 gets row 1 and column 2, so its swatch sits at
        // x 228 and y 260.
        const int row = static_cast<int>(i) / kPerRow;
        const int col = static_cast<int>(i) % kPerRow;
        const int index = static_cast<int>(i);
        EditorButton* swatch =
            addButton(panel, "tool_" + m_tools[i].label, "",
                      {52.0f + 88.0f * col, kPanelTop - 118.0f - 92.0f * row}, {kSwatch, kSwatch},
                      "violet", [this, index] { selectTool(index); });
        engine::Node* picture = makeToolPicture(m_tools[i]);
        picture->setPosition(kSwatch / 2, kSwatch / 2);
        picture->setScale(0.95f);
        swatch->addChild(picture, 2);
        // Swatches are stored in the order of m_tools, so selectTool() can use one index for both.
        m_swatches.push_back(swatch);
    }
    m_toolLine = makeText("", 22, kLight);
    m_toolLine->setAnchorPoint(engine::Vec2(0, 0.5f));
    m_toolLine->setPosition(20, 40);
    panel->addChild(m_toolLine, 5);
}

// Makes one row of name, minus button, value and plus button; step is called with -1 or 1. The
// value label is filed under the name, and refreshSettings() chooses its text by comparing that
// name, so a new stepper needs a branch there or stays blank.
void LevelEditorLayer::addStepper(engine::Node* panel, const std::string& name, float y,
                                  std::function<void(int)> step) {
    engine::LabelTTF* label = makeText(name, 24, kLight);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setPosition(24, y);
    panel->addChild(label, 5);
    engine::LabelTTF* value = makeText("", 24, kLight);
    value->setPosition(520, y);
    panel->addChild(value, 5);
    m_settingValues.emplace_back(name, value);
    // Each button keeps its own copy of step, because the parameter is gone by the time of a tap.
    addButton(panel, "less_" + name, "\u2212", {360, y}, {84, 38}, "blue", [step] { step(-1); });
    addButton(panel, "more_" + name, "+", {680, y}, {84, 38}, "blue", [step] { step(1); });
}

void LevelEditorLayer::buildSettings(engine::Node* panel) {
    float y = kPanelTop - 90;
    constexpr float kLine = 42;
    addStepper(panel, "goal", y, [this](int step) {
        changeSetting([this, step](EditedLevel& level) {
            // Wraps among the kinds 0 to 2 both ways: from 0 with step -1, (-1 + 3) % 3 gives 2.
            level.goalKind = ((level.goalKind + step) % 3 + 3) % 3;
            // A key the new kind cannot take becomes the kind's first, in the same step.
            const std::vector<std::string> keys =
                goalKeys(m_session->keys(), level.goalKind, m_ordinaryKeys);
            if (std::find(keys.begin(), keys.end(), level.goalKey) == keys.end() && !keys.empty()) {
                level.goalKey = keys.front();
            }
        });
    });
    y -= kLine;
    addStepper(panel, "key", y, [this](int step) {
        const std::vector<std::string> keys =
            goalKeys(m_session->keys(), m_session->level().goalKind, m_ordinaryKeys);
        // The inner function may hold references to the locals around it, because changeSetting()
        // runs it before returning and does not keep it.
        changeSetting(
            [&](EditedLevel& level) { level.goalKey = cycled(keys, level.goalKey, step); });
    });
    y -= kLine;
    addStepper(panel, "number", y, [this](int step) {
        changeSetting([step](EditedLevel& level) {
            // Stops at 0. A goal of 0 can be set here, and the checks then report it.
            level.goalNumber = std::max(0, level.goalNumber + step);
        });
    });
    y -= kLine;
    addStepper(panel, "shots", y, [this](int step) {
        changeSetting(
            [step](EditedLevel& level) { level.shots = std::max(0, level.shots + step); });
    });
    y -= kLine;
    for (int star = 0; star < 3; ++star) {
        addStepper(panel, "star " + std::to_string(star + 1), y, [this, star](int step) {
            changeSetting([star, step](EditedLevel& level) {
                // Each score moves without regard to the other two. If they no longer rise,
                // nothing is corrected here; the checks say so.
                int* value = star == 0 ? &level.star1 : star == 1 ? &level.star2 : &level.star3;
                *value = std::max(0, *value + step * kStarStep);
            });
        });
        y -= kLine;
    }
    // The chance list: a swatch per colour that can be shot (tap: in or out, shares
    // made even), its percentage, and steps of one.
    engine::LabelTTF* chances = makeText("chances", 24, kLight);
    chances->setAnchorPoint(engine::Vec2(0, 0.5f));
    chances->setPosition(24, 72);
    panel->addChild(chances, 5);
    // The total has no buttons, so its label is entered by hand in the list that refreshSettings()
    // fills.
    m_settingValues.emplace_back("total", makeText("", 20, kLight));
    m_settingValues.back().second->setAnchorPoint(engine::Vec2(0, 0.5f));
    m_settingValues.back().second->setPosition(24, 30);
    panel->addChild(m_settingValues.back().second, 5);
    for (size_t i = 0; i < m_ordinaryKeys.size(); ++i) {
        const std::string key = m_ordinaryKeys[i];
        const float x = 200.0f + 88.0f * static_cast<float>(i);
        EditorButton* swatch =
            addButton(panel, "chance_" + key, "", {x, 72}, {52, 52}, "violet", [this, key] {
                // Taking a colour in or out evens all shares and so drops percentages set by hand:
                // with 40, 35 and 25, a fourth colour makes each of them 25.
                changeSetting([&](EditedLevel& level) {
                    auto at = std::find_if(level.chances.begin(), level.chances.end(),
                                           [&](const ObjChance& c) { return c.Key == key; });
                    if (at != level.chances.end()) {
                        level.chances.erase(at);
                    } else {
                        ObjChance chance;
                        chance.Key = key;
                        level.chances.push_back(chance);
                    }
                    // The last colour can be taken out too; the checks then report that the
                    // launcher has nothing to draw.
                    if (!level.chances.empty()) {
                        shareChancesEvenly(level.chances);
                    }
                });
            });
        engine::Node* picture = makeBubblePicture(key, 0);
        picture->setPosition(26, 26);
        picture->setScale(0.7f);
        swatch->addChild(picture, 2);
        m_chanceSwatches.push_back(swatch);
        engine::LabelTTF* value = makeText("", 18, kLight);
        value->setPosition(x, 30);
        panel->addChild(value, 5);
        m_chanceValues.push_back(value);
        for (int step : {-1, 1}) {
            addButton(panel, (step < 0 ? "less_" : "more_") + key, step < 0 ? "\u2212" : "+",
                      {x + 40.0f * step, 72}, {26, 40}, "blue", [this, key, step] {
                          // Moves one share and leaves the others alone, so the total can stray
                          // from 100 until another is moved the opposite way. For a colour that is
                          // not in the list nothing matches, and changeSetting() then records no
                          // step.
                          changeSetting([&](EditedLevel& level) {
                              for (ObjChance& chance : level.chances) {
                                  if (chance.Key == key) {
                                      chance.P = std::clamp(chance.P + step * kChanceStep, 0, 100);
                                  }
                              }
                          });
                      });
        }
    }
}

void LevelEditorLayer::buildMeasurePanel(engine::Node* panel) {
    m_measureText = makeText("", 22, kLight);
    m_measureText->setAnchorPoint(engine::Vec2(0, 1));
    m_measureText->setDimensions(engine::Size(680, 330));
    m_measureText->setPosition(24, kPanelTop - 76);
    panel->addChild(m_measureText, 5);
    const float columnX[3] = {24, 250, 480};
    const float columnWidth[3] = {220, 225, 225};
    // The columns are separate labels that match only line by line, so all three need the same
    // text size to keep their rows level.
    for (int i = 0; i < 3; ++i) {
        m_measureColumns[i] = makeText("", 22, i == 0 ? kMuted : kLight);
        m_measureColumns[i]->setAnchorPoint(engine::Vec2(0, 1));
        m_measureColumns[i]->setDimensions(engine::Size(columnWidth[i], 260));
        m_measureColumns[i]->setPosition(columnX[i], kPanelTop - 112);
        panel->addChild(m_measureColumns[i], 5);
    }
    m_suggestion = makeText("", 22, kLight);
    m_suggestion->setAnchorPoint(engine::Vec2(0, 1));
    m_suggestion->setDimensions(engine::Size(680, 70));
    m_suggestion->setPosition(24, kPanelTop - 330);
    panel->addChild(m_suggestion, 5);
    // The seed count is no part of the level, so it changes without changeSetting() and leaves no
    // undo step.
    addStepper(panel, "seeds", 34, [this](int step) {
        m_seeds = std::clamp(m_seeds + step, 1, kMaxSeeds);
        refreshMeasure();
    });
}

// Buttons ---------------------------------------------------------------------------------

void LevelEditorLayer::showPanel(int panel) {
    // Kept in the session so that a rebuilt layer opens on the same panel, and clamped because it
    // indexes the panels and tabs.
    m_session->panel = std::clamp(panel, 0, 2);
    for (int i = 0; i < 3; ++i) {
        m_panels[i]->setVisible(i == m_session->panel);
        m_tabs[i]->setColour(i == m_session->panel ? "orange" : "blue");
    }
}

// index must be a place in m_tools: initEditor() clamps the one it passes, and each swatch passes
// its own.
void LevelEditorLayer::selectTool(int index) {
    m_session->toolIndex = index;
    for (size_t i = 0; i < m_swatches.size(); ++i) {
        m_swatches[i]->setColour(static_cast<int>(i) == index ? "orange" : "violet");
    }
    const EditorTool& tool = m_tools[index];
    std::string line;
    switch (tool.kind) {
    case ToolKind::Bubble:
        line = "paints " + tool.label + " bubbles: tap or drag on the field";
        break;
    case ToolKind::Cover:
        line = "covers bubbles with " + tool.label;
        break;
    case ToolKind::Tile:
        // A tile's label already ends in "tile", so the added s gives "tiles".
        line = "lays " + tool.label + "s under cells";
        break;
    case ToolKind::Eraser:
        line = "erases the top of a cell: cover, then bubble, then tile";
        break;
    case ToolKind::Scroll:
        line = "drag to scroll the field (the wheel scrolls too)";
        break;
    }
    m_toolLine->setString(line);
}

void LevelEditorLayer::play() {
    playLevel(m_session);
}

// The same button starts and stops: while the report says running, a tap cancels. Stopped, not
// possible here and started each begin with a new report, so figures of an earlier run are not
// taken for those of this one.
void LevelEditorLayer::measure() {
    showPanel(2);
    LevelMeasurer* measurer = levelMeasurer();
    if (measurer && m_report.running) {
        measurer->cancel();
        m_report = MeasureReport();
        m_report.error = "stopped";
        refreshMeasure();
        return;
    }
    if (!measurer) {
        m_report = MeasureReport();
        m_report.error = "this host cannot run the bot in the background: use the desktop "
                         "editor (bubble --editor)";
        engine::log("editor: how hard: %s", m_report.error.c_str());
        refreshMeasure();
        return;
    }
    m_report = MeasureReport();
    // The level is handed over as text, as it stands on the screen, so changes that are not saved
    // yet are measured too.
    if (measurer->start(writeLevelText(m_session->level()), m_session->number(), m_seeds)) {
        m_report.running = true;
        m_report.gamesTotal = 3 * m_seeds; // two players, then the casual one with plenty of shots
    } else {
        // After a refused start running is not set here; a single poll lets the measurer fill in
        // the report that is shown.
        measurer->poll(m_report);
    }
    refreshMeasure();
}

void LevelEditorLayer::save() {
    const SaveResult saved = m_session->save();
    engine::log("editor: %s (%s)", saved.message.c_str(), saved.path.c_str());
    // written is true for a draft as well, so a level the checks refuse is flushed too.
    if (saved.written) {
        // A host that keeps the data folder elsewhere (the browser's IndexedDB) writes
        // it back after a flush of the settings store.
        engine::SettingsStore::getInstance()->flush();
    }
    refresh();
}

void LevelEditorLayer::undo() {
    // The status changes only when there was a step to take back, but the screen is refreshed
    // either way.
    if (m_session->history().undo(m_session->level())) {
        m_session->status = "undone";
    }
    refresh();
}

void LevelEditorLayer::redo() {
    if (m_session->history().redo(m_session->level())) {
        m_session->status = "redone";
    }
    refresh();
}

// Copies the level, applies the change in place and compares. Only a real difference enters the
// history, so tapping minus at 0 leaves no empty undo step. Setting changes should come through
// here, or they could not be undone.
void LevelEditorLayer::changeSetting(const std::function<void(EditedLevel&)>& change) {
    const EditedLevel before = m_session->level();
    change(m_session->level());
    if (m_session->level() != before) {
        m_session->history().recordBefore(before);
    }
    refresh();
}

// Painting ---------------------------------------------------------------------------------

std::pair<int, int> LevelEditorLayer::cellAt(const engine::Vec2& point) const {
    return m_field->cellAt(point, m_session->scroll);
}

void LevelEditorLayer::paintAt(const engine::Vec2& point) {
    const std::pair<int, int> cell = cellAt(point);
    // A negative row means the point is on no cell. The set holds the cells this stroke has
    // touched, so a drag that lingers on a cell or comes back treats it once. Without it the
    // eraser would take cover, bubble and tile from one cell in a single drag.
    if (cell.first < 0 || !m_strokeCells.insert(cell).second) {
        return;
    }
    const EditorTool& tool = m_tools[m_session->toolIndex];
    EditedLevel& level = m_session->level();
    switch (tool.kind) {
    case ToolKind::Bubble:
        level.placeBubble(cell.first, cell.second, tool.key, tool.colour);
        break;
    case ToolKind::Cover:
        if (!level.placeCover(cell.first, cell.second, tool.key)) {
            m_session->status = "a cover needs a bubble under it";
        }
        break;
    case ToolKind::Tile:
        level.placeTile(cell.first, cell.second, tool.key);
        break;
    case ToolKind::Eraser:
        level.eraseTop(cell.first, cell.second);
        break;
    // onTouchBegan() turns a touch with this tool into scrolling, so there is nothing to paint.
    case ToolKind::Scroll:
        break;
    }
    // Only the field is redrawn during a stroke; title, checks and settings follow in endStroke().
    refreshField();
}

void LevelEditorLayer::endStroke() {
    // A whole stroke is one undo step, taken from the copy made when it began, and a stroke that
    // changed nothing is not recorded. Scrolls and touches beside the field end here too, with an
    // old copy in m_strokeBefore; the test of m_painting keeps that out of the history.
    if (m_painting && m_session->level() != m_strokeBefore) {
        m_session->history().recordBefore(m_strokeBefore);
        m_session->status = "painted " + std::to_string(m_strokeCells.size()) + " cell" +
                            (m_strokeCells.size() == 1 ? "" : "s");
        engine::log("editor: %s", m_session->status.c_str());
    }
    m_painting = false;
    m_scrolling = false;
    m_strokeCells.clear();
    refresh();
}

void LevelEditorLayer::scrollBy(float units) {
    // The upper limit is asked for each time, because it depends on the level and the level
    // changes under the editor.
    m_session->scroll =
        std::clamp(m_session->scroll + units, 0.0f, m_field->maxScroll(m_session->level()));
    refreshField();
}

// Touches ----------------------------------------------------------------------------------

bool LevelEditorLayer::onTouchBegan(engine::Touch* touch) {
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    // Buttons are asked before the field, and the first hit in building order wins. They take the
    // point in world coordinates, the field takes it in the layer's own.
    for (EditorButton* button : m_buttons) {
        if (button->contains(touch->getLocation())) {
            m_pressed = button;
            button->setPressed(true);
            return true;
        }
    }
    if (!m_field->contains(point)) {
        return true; // outside the field: nothing to do, but the touch is the editor's
    }
    if (m_tools[m_session->toolIndex].kind == ToolKind::Scroll) {
        m_scrolling = true;
        return true;
    }
    m_painting = true;
    // Must be copied before paintAt() changes the first cell, or undo would leave that cell
    // painted.
    m_strokeBefore = m_session->level();
    paintAt(point);
    return true;
}

void LevelEditorLayer::onTouchMoved(engine::Touch* touch) {
    // With a button pressed neither flag is set, so a drag that begins on a button does not paint
    // or scroll.
    if (m_scrolling) {
        scrollBy(touch->getDelta().y);
    } else if (m_painting) {
        paintAt(convertToNodeSpace(touch->getLocation()));
    }
}

void LevelEditorLayer::onTouchEnded(engine::Touch* touch) {
    if (m_pressed) {
        EditorButton* button = m_pressed;
        // The press is cleared and the button's look restored before the tap. After the call-back
        // neither is used again, whatever it does to the screen.
        m_pressed = nullptr;
        button->setPressed(false);
        // Sliding off the button before letting go gives up the tap.
        if (button->contains(touch->getLocation())) {
            button->tap();
        }
        return;
    }
    endStroke();
}

void LevelEditorLayer::onTouchCancelled(engine::Touch*) {
    // A cancelled press does not tap. A cancelled stroke keeps the cells it has painted, and
    // endStroke() records them so that they can be undone.
    if (m_pressed) {
        m_pressed->setPressed(false);
        m_pressed = nullptr;
    }
    endStroke();
}

void LevelEditorLayer::update(float) {
    LevelMeasurer* measurer = levelMeasurer();
    // poll() writes into m_report, so the polling stops by itself once the report no longer says
    // running.
    if (measurer && m_report.running) {
        measurer->poll(m_report);
        refreshMeasure();
    }
}

// Showing ----------------------------------------------------------------------------------

void LevelEditorLayer::refresh() {
    const EditedLevel& level = m_session->level();
    char title[160];
    // snprintf cuts the title to the buffer, so a long goal key shortens the line instead of
    // overrunning it.
    std::snprintf(title, sizeof(title), "Level %d: %s, %d shots, \u2605 %d / %d / %d",
                  m_session->number(), goalText(level).c_str(), level.shots, level.star1,
                  level.star2, level.star3);
    m_title->setString(title);
    m_status->setString((m_session->changedSinceSave() ? "not saved \u2022 " : "") +
                        m_session->status);
    const std::vector<LevelProblem> problems = m_session->problems();
    std::string checks;
    // Two problems are written out and the rest counted: with five, the second line ends in "(and
    // 3 more)".
    for (size_t i = 0; i < problems.size() && i < 2; ++i) {
        checks += (i ? "\n" : "") + problems[i].text;
    }
    if (problems.size() > 2) {
        checks += "  (and " + std::to_string(problems.size() - 2) + " more)";
    }
    m_checks->setString(problems.empty() ? "checks: the level keeps every rule" : checks);
    m_checks->setColor(problems.empty() ? kFine : kWarning);
    m_undoButton->setEnabled(m_session->history().canUndo());
    m_redoButton->setEnabled(m_session->history().canRedo());
    // The level may have changed since the scroll was set, by undo for example, so it is brought
    // back into range before the field is shown with it.
    m_session->scroll = std::clamp(m_session->scroll, 0.0f, m_field->maxScroll(m_session->level()));
    refreshField();
    refreshSettings();
    refreshMeasure();
}

void LevelEditorLayer::refreshField() {
    m_field->show(m_session->level(), m_session->problems(), m_session->scroll);
}

void LevelEditorLayer::refreshSettings() {
    const EditedLevel& level = m_session->level();
    int total = 0;
    // Sums the whole list, so entries whose key has no swatch on the panel count as well.
    for (const ObjChance& chance : level.chances) {
        total += chance.P;
    }
    // The names are those given to addStepper(), and "total". A name without a branch shows an
    // empty text.
    for (auto& [name, label] : m_settingValues) {
        std::string text;
        if (name == "goal") {
            text = level.goalKind >= 0 && level.goalKind <= 2 ? kGoalNames[level.goalKind]
                                                              : std::to_string(level.goalKind);
        } else if (name == "key") {
            text = level.goalKey;
        } else if (name == "number") {
            text = std::to_string(level.goalNumber);
        } else if (name == "shots") {
            text = std::to_string(level.shots);
        } else if (name == "star 1") {
            text = std::to_string(level.star1);
        } else if (name == "star 2") {
            text = std::to_string(level.star2);
        } else if (name == "star 3") {
            text = std::to_string(level.star3);
        } else if (name == "total") {
            text = "total " + std::to_string(total) + "%";
        } else if (name == "seeds") {
            text = std::to_string(m_seeds);
        }
        label->setString(text);
    }
    for (size_t i = 0; i < m_ordinaryKeys.size(); ++i) {
        const auto chance =
            std::find_if(level.chances.begin(), level.chances.end(),
                         [&](const ObjChance& c) { return c.Key == m_ordinaryKeys[i]; });
        const bool in = chance != level.chances.end();
        // Values and swatches were added in the order of m_ordinaryKeys, so one index serves all
        // three lists.
        m_chanceValues[i]->setString(in ? std::to_string(chance->P) + "%" : "off");
        m_chanceSwatches[i]->setColour(in ? "orange" : "violet");
        m_chanceSwatches[i]->setOpacity(in ? 255 : 120);
    }
}

void LevelEditorLayer::refreshMeasure() {
    // The seeds stepper calls only this method and not refresh(), so its value is written here as
    // well as in refreshSettings().
    for (auto& [name, label] : m_settingValues) {
        if (name == "seeds") {
            label->setString(std::to_string(m_seeds));
        }
    }
    // Until buildMeasurePanel() has made the labels there is nothing more to fill.
    if (!m_measureText) {
        return;
    }
    const MeasureReport& r = m_report;
    std::string text;
    std::string columns[3];
    std::string suggestion;
    char line[200];
    // An error comes before running, and running before finished; with none of them the
    // explanation is shown. The texts start empty and are all set at the end, so each state clears
    // what the one before left on the labels.
    if (!r.error.empty()) {
        text = "How hard: " + r.error;
    } else if (r.running) {
        std::snprintf(line, sizeof(line), "The bot is playing the level: %d of %d games done...",
                      r.gamesDone, r.gamesTotal);
        text = line;
    } else if (r.finished) {
        const GamesSummary& c = r.casual.summary;
        // A player plays one game a seed, so the number of games is also the last seed: with 8
        // seeds it reads "8 games a player" and "seeds 1 to 8".
        std::snprintf(line, sizeof(line),
                      "%d games a player, %d shots, seeds 1 to %d:", r.precise.games,
                      m_session->level().shots, r.precise.games);
        text = line;
        columns[0] = kMeasureRows;
        // The precise player declines the extra shots: its wins are all first tries.
        columns[1] = figuresColumn("precise", r.precise.wins, "-", r.precise);
        columns[2] = figuresColumn("casual", r.casual.firstTryWins, shareText(c.wins, c.games), c);
        // 0 shots stands for no suggestion. The stars are tested apart, as shots can be suggested
        // without them.
        if (r.suggestedShots > 0) {
            std::snprintf(line, sizeof(line), "suggested: %d shots", r.suggestedShots);
            suggestion = line;
            if (r.suggestedStars[0] > 0) {
                std::snprintf(line, sizeof(line), ", stars %d / %d / %d", r.suggestedStars[0],
                              r.suggestedStars[1], r.suggestedStars[2]);
                suggestion += line;
            }
            suggestion += "\n(the calibration of scripts/calibrate-levels)";
        } else {
            suggestion = "no suggestion: the bot won too few games";
        }
    } else {
        text = "How hard: the bot plays the level with the seeds below (in the background)\n"
               "and tells its win rate, shots, scores and stars, and suggests shots and\n"
               "star scores as the level calibration does.";
    }
    m_measureText->setString(text);
    for (int i = 0; i < 3; ++i) {
        m_measureColumns[i]->setString(columns[i]);
    }
    m_suggestion->setString(suggestion);
    // Names what the next tap will do, in step with the running flag that measure() tests.
    m_measureButton->setText(r.running ? "Stop" : "How hard");
}

} // namespace editor
