#pragma once
// Turns SDL input events of the window into the director's touches and keys:
// the left mouse button and each touch-screen finger are touches (ids are the
// lowest free numbers, so the first finger down is 0), Escape and Backspace
// are the back key, the Menu key (or F1) is the menu key. Positions go from
// window pixels to design units (of the frame, which may sit inside a larger window).

#include "core/Director.h"

#include <cstdint>
#include <functional>
#include <map>

union SDL_Event;

namespace desktop {

class InputMapper {
public:
    /// frameWidth x frameHeight: the window's size in the events' pixels.
    InputMapper(int frameWidth, int frameHeight) : m_width(frameWidth), m_height(frameHeight) {}

    /// The window was resized: it is windowWidth x windowHeight and the frame
    /// starts at (frameX, frameY) in it (a window of another shape than the frame).
    void setWindow(int windowWidth, int windowHeight, int frameX, int frameY) {
        m_width = windowWidth;
        m_height = windowHeight;
        m_frameX = frameX;
        m_frameY = frameY;
    }

    /// Queues what the event means; false when it is not input for the game.
    bool handle(const SDL_Event& event);

    /// Told of every touch (design units) and key just as it is queued (a
    /// replay recorder); an empty function tells nobody.
    using TouchObserver = std::function<void(engine::TouchPhase, int id, const engine::Vec2&)>;
    using KeyObserver = std::function<void(engine::Key)>;
    void setObservers(TouchObserver touches, KeyObserver keys) {
        m_touchObserver = std::move(touches);
        m_keyObserver = std::move(keys);
    }

private:
    /// Pointer sources: the mouse, or a finger by its SDL id.
    static constexpr int64_t kMouse = INT64_MIN;

    int begin(int64_t source);
    /// The touch id of a pointer that is down, or -1.
    int idOf(int64_t source) const;
    void queue(engine::TouchPhase phase, int id, float pixelX, float pixelY);
    void queueKey(engine::Key key);

    int m_width;
    int m_height;
    int m_frameX = 0;
    int m_frameY = 0;
    std::map<int64_t, int> m_down; ///< pointer source -> touch id
    TouchObserver m_touchObserver;
    KeyObserver m_keyObserver;
};

} // namespace desktop
