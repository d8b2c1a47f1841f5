#pragma once
// The level editor's screen: buttons along the top (Play, How hard, Save, Undo, Redo),
// the checks under them, the field as the game's hexagonal grid (every row of the level
// and a few more, scrolled with the hand tool, a drag of the scroll bar or the wheel),
// and below it three panels: the palette, the level's settings, and how hard the bot
// finds it.
//
// Ownership: scene() returns an autoreleased scene holding this layer (tag
// kEditorLayerTag); the layer shares the session with whoever else holds it.

#include "editor/EditorSession.h"
#include "editor/EditorTools.h"
#include "editor/LevelMeasurer.h"

#include "core/Layer.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace engine {
class LabelTTF;
class Scene;
} // namespace engine

namespace editor {

class EditorButton;
class EditorField;

constexpr int kEditorLayerTag = 4242;

class LevelEditorLayer : public engine::Layer {
public:
    static engine::Scene* scene(std::shared_ptr<EditorSession> session);
    static LevelEditorLayer* create(std::shared_ptr<EditorSession> session);
    const char* getClassName() const override { return "LevelEditorLayer"; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void update(float dt) override;
    /// Moves the field by a wheel's turn (positive: towards the lower rows).
    void scrollBy(float units);
    /// Every part is placed from the visible area, and what the editor shows
    /// is the session's: the screen is made again in its place for the new
    /// area, with the bot's report (a measurement running goes on).
    void onVisibleSizeChanged() override;

    const EditorSession& session() const { return *m_session; }
    const MeasureReport& measureReport() const { return m_report; }
    /// The cell under a point of the layer, or (-1, -1).
    std::pair<int, int> cellAt(const engine::Vec2& point) const;

private:
    explicit LevelEditorLayer(std::shared_ptr<EditorSession> session);
    bool initEditor();

    void buildTopBar();
    void buildPanels();
    void buildPalette(engine::Node* panel);
    void buildSettings(engine::Node* panel);
    void buildMeasurePanel(engine::Node* panel);
    EditorButton* addButton(engine::Node* parent, const std::string& name, const std::string& text,
                            const engine::Vec2& position, const engine::Size& size,
                            const std::string& colour, std::function<void()> onTap);
    void addStepper(engine::Node* panel, const std::string& name, float y,
                    std::function<void(int)> step);

    // What the buttons do.
    void showPanel(int panel);
    void selectTool(int index);
    void play();
    void measure();
    void save();
    void undo();
    void redo();
    /// Changes a setting as one undo step.
    void changeSetting(const std::function<void(EditedLevel&)>& change);

    // Painting.
    void paintAt(const engine::Vec2& point);
    void endStroke();

    // Showing.
    void refresh();
    void refreshField();
    void refreshSettings();
    void refreshMeasure();
    float fieldTop() const;

    std::shared_ptr<EditorSession> m_session;
    std::vector<EditorTool> m_tools;
    std::vector<EditorButton*> m_buttons;
    std::vector<EditorButton*> m_swatches;
    std::vector<engine::Node*> m_panels;
    std::vector<EditorButton*> m_tabs;
    EditorField* m_field = nullptr;
    engine::LabelTTF* m_title = nullptr;
    engine::LabelTTF* m_status = nullptr;
    engine::LabelTTF* m_checks = nullptr;
    engine::LabelTTF* m_toolLine = nullptr;
    engine::LabelTTF* m_measureText = nullptr;
    /// The finished measurement's table: the rows' names, the precise and the casual
    /// player's figures, line by line.
    engine::LabelTTF* m_measureColumns[3] = {nullptr, nullptr, nullptr};
    engine::LabelTTF* m_suggestion = nullptr;
    std::vector<std::pair<std::string, engine::LabelTTF*>> m_settingValues;
    std::vector<engine::LabelTTF*> m_chanceValues;
    std::vector<EditorButton*> m_chanceSwatches;
    std::vector<std::string> m_ordinaryKeys;
    EditorButton* m_undoButton = nullptr;
    EditorButton* m_redoButton = nullptr;
    EditorButton* m_measureButton = nullptr;

    // The touch in progress.
    EditorButton* m_pressed = nullptr;
    bool m_painting = false;
    bool m_scrolling = false;
    EditedLevel m_strokeBefore;
    std::set<std::pair<int, int>> m_strokeCells;

    MeasureReport m_report;
    int m_seeds = 8;
};

} // namespace editor
