#pragma once
// The special bubbles' rules: air, gems, lightning, black holes, fire balls,
// bombs, rainbows, rocks and clouds. Each dispose step drains its queue of the
// contact listener, once a frame, in the order the rules engine calls them; the
// checks react to a bubble fixed or bursting beside special ones.
//
// Ownership: a member of the rules engine (RemoveLogic), through which it bursts,
// drops and fixes bubbles; it keeps plain pointers to the board and the listener,
// which outlive it.

class BubMapLayer;
class Bubbles;
class ContactListener;
class RemoveLogic;
struct Contact;

#include <deque>

class SpecialBubbles {
public:
    explicit SpecialBubbles(RemoveLogic& rules);
    SpecialBubbles(const SpecialBubbles&) = delete;
    SpecialBubbles& operator=(const SpecialBubbles&) = delete;
    /// The board and the listener the rules engine works on.
    void bind(BubMapLayer* board, ContactListener* listener);

    /// The shot flew through an air bubble: it bursts.
    void disposeKongqiBall();
    /// The shot touched a gem: of its colour the gem bursts with its neighbours,
    /// else the gem takes the shot's colour.
    void disposeGemBall();
    /// The shot touched a lightning bubble: its row clears.
    void disposeShanDianBall();
    /// The shot fell into a black hole; true when one swallowed it (no landing then).
    bool disposeHeiDongBall();
    /// A flying fire ball burns what it touches (a gem puts it out).
    void disposeHuoQiuBall();
    /// A bomb bursts the bubbles around its landing cell.
    void disposeZhaDanBall();
    /// A rainbow bursts every bubble of the type it touched.
    void disposeCaiQiuBall();
    /// Clouds beside a fixed bubble lift.
    void checkRoundYunDuo(Bubbles* bubble);
    /// A gem beside a fixed bubble that has a gem beside it reacts.
    void checkGroundGem(Bubbles* bubble);
    void disposeGemBall(Bubbles* gem, Bubbles* bubble);
    /// A bubble's delayed removal fired: rocks beside an ordinary bubble break, clouds go.
    void checkRoundBall(Bubbles* bubble);

private:
    /// Takes records off the queue up to the first in which a shot touches a bubble of
    /// the category; false when none does.
    bool takeShotTouching(std::deque<Contact>& queue, int category, Bubbles*& shot,
                          Bubbles*& touched);

    RemoveLogic& m_rules;
    BubMapLayer* m_board = nullptr;
    ContactListener* m_listener = nullptr;
};
