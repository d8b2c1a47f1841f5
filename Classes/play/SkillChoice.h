#pragma once
// The three in-game skills (bomb, fire ball, rainbow) and the one chosen for
// the next shot. Choosing takes one unit of stock at once; choosing another
// before the shot gives the first back; firing spends the choice. A plain
// value; the play layer writes the counts through to the globals.

#include <array>

class SkillChoice {
public:
    static constexpr int kSlots = 3;
    static constexpr int kNone = -1;

    /// Moves one unit of stock to each skill set in the arguments, refunding the earlier choice.
    void change(bool bomb, bool fire, bool rainbow);
    /// The chosen skill was fired: it stays spent.
    void clean() { inUse = {}; }
    /// The chosen slot, or kNone.
    int chosen() const;
    bool isInUse(int slot) const { return inUse[slot]; }

    std::array<int, kSlots> counts{}; ///< stock per button slot, never below 0 once shown
    std::array<bool, kSlots> inUse{};
};
