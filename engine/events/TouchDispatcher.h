#pragma once
// Delivers touches to targeted handlers. Lower priority numbers are served
// first; among equal priorities the handler registered last is served first
// (the layer opened last sees touches first). A handler that claims a touch at
// began gets its moved, ended and cancelled; a swallowing claim hides the touch
// from the handlers after it. Handlers may be added and removed while touches
// are being delivered: a handler added then waits for the next touch, one
// removed gets nothing more. Delegates are not owned: a delegate must remove
// itself before it dies (layers do so in onExit).
// Owned by the Director.

#include "events/Touch.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace engine {

class TouchDispatcher {
public:
    ~TouchDispatcher();

    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void setPriority(int priority, TouchDelegate* delegate);
    bool hasDelegate(const TouchDelegate* delegate) const;

    /// Host input, in design units. Unknown ids in moved/ended are ignored.
    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    void touchCancelled(int id, const Vec2& location);

    size_t activeTouchCount() const { return m_touches.size(); }

private:
    struct Handler {
        TouchDelegate* delegate = nullptr;
        int priority = 0;
        bool swallows = false;
        bool removed = false;
        std::set<int> claimed;
    };

    void insertHandler(std::shared_ptr<Handler> handler);
    /// Moved, ended or cancelled to the handlers that claimed the touch at began.
    void deliver(TouchPhase phase, int id, const Vec2& location);
    void finishDispatch();

    std::vector<std::shared_ptr<Handler>> m_handlers; // serving order
    std::vector<std::shared_ptr<Handler>> m_pendingAdds;
    std::map<int, Touch*> m_touches; // retained while the finger is down
    int m_dispatchDepth = 0;
};

} // namespace engine
