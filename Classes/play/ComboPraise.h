#pragma once
// The praise shown for a combo of bursting shots: one combo text (an
// animation whose number bone shows the count) chosen by threshold, and the
// combo effects, which either pop once at exactly their count ("current") or
// stay active while the combo lies in their band. The play layer builds the
// lists from the UI configuration and adds the animations to itself; this
// class only decides which animation plays what.
//
// The animations and labels are not owned (they are children of the play
// layer); a null animation is skipped, so the decisions work without
// content.

#include <string>
#include <vector>

namespace engine {
class Armature;
class LabelAtlas;
} // namespace engine

/// One combo text: from a "ComboFontParam" record.
struct COMBOFONTWITHHIT {
    int threshold = 0;
    std::string movement;
    std::string suffix;
    engine::Armature* animation = nullptr;
    engine::LabelAtlas* label = nullptr;
};

/// One combo effect: from a "ComboArmParam" record.
struct COMBOEFFECT {
    int threshold = 0;
    bool current = false;
    engine::Armature* animation = nullptr;
    std::string movement;
    bool shown = false;
    bool active = false;
};

class ComboPraise {
public:
    /// The text shown for a combo count: its index, or -1 below the first threshold.
    int textIndexFor(int count) const;
    /// Shows the praise of a combo count (0 after a miss).
    void show(int count);
    /// The add movement of an animation ("<name>_add").
    static std::string addMovementOf(const engine::Armature* animation);
    static std::string addMovementOf(const std::string& armatureName);
    /// "%d%s" of a count and a suffix.
    static std::string textOf(int count, const std::string& suffix);

    std::vector<COMBOFONTWITHHIT> texts;
    std::vector<COMBOEFFECT> effects;

private:
    void showText(int count);
    void showEffects(int count);
    static void backToAdd(COMBOEFFECT& effect);
};
