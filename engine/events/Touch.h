#pragma once
// One finger on the screen, in design units of the visible area (origin at
// the bottom left, y up). The dispatcher keeps one Touch per finger from down
// to up, so handlers may compare pointers. The first finger has id 0.

#include "core/Geometry.h"
#include "core/Ref.h"

namespace engine {

/// The phases of one finger, from down to up.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);

    int getID() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previousLocation; }
    Vec2 getStartLocation() const { return m_startLocation; }
    Vec2 getDelta() const { return m_location - m_previousLocation; }

    void moveTo(const Vec2& location) {
        m_previousLocation = m_location;
        m_location = location;
    }

private:
    Touch(int id, const Vec2& location)
        : m_id(id), m_location(location), m_previousLocation(location), m_startLocation(location) {}

    int m_id;
    Vec2 m_location;
    Vec2 m_previousLocation;
    Vec2 m_startLocation;
};

/// What a targeted touch handler answers. A handler that returns true from
/// onTouchBegan claims the touch and gets its moved, ended and cancelled.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool onTouchBegan(Touch*) { return false; }
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
};

} // namespace engine
