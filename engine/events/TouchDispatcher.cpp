/*
 * Keeps touch handlers in serving order and one retained Touch for each finger that is down.
 * touchBegan() offers a new touch along the list and records the finger's id in each handler that
 * claims it; deliver() later passes the moves and the end only to those handlers. Both walk a copy
 * of the list and raise m_dispatchDepth, so changes made by callbacks are flagged or parked in
 * m_pendingAdds. finishDispatch() applies them when the outermost walk ends.
 */
#include "events/TouchDispatcher.h"

#include <algorithm>

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    return autoreleaseCreated(new Touch(id, location));
}

TouchDispatcher::~TouchDispatcher() {
    // Fingers still down hold the reference taken in touchBegan(); it is given back here without
    // telling any handler.
    for (auto& entry : m_touches) {
        entry.second->release();
    }
}

void TouchDispatcher::insertHandler(std::shared_ptr<Handler> handler) {
    // Before the first handler of the same or a higher number: newest first among equals.
    auto position = std::find_if(m_handlers.begin(), m_handlers.end(),
                                 [&](const std::shared_ptr<Handler>& other) {
                                     // With priorities 0, 5, 5 in the list, a new 5 or a new 3
                                     // goes in at index 1, and a new 9 finds no match and goes to
                                     // the end.
                                     return other->priority >= handler->priority;
                                 });
    m_handlers.insert(position, std::move(handler));
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority,
                                          bool swallowsTouches) {
    if (!delegate || hasDelegate(delegate)) {
        return;
    }
    auto handler = std::make_shared<Handler>();
    handler->delegate = delegate;
    handler->priority = priority;
    handler->swallows = swallowsTouches;
    // During a walk the handler is parked; hasDelegate() searches the parked ones too, so adding
    // the same delegate twice is still caught.
    if (m_dispatchDepth > 0) {
        m_pendingAdds.push_back(std::move(handler));
    } else {
        insertHandler(std::move(handler));
    }
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    for (auto* list : {&m_handlers, &m_pendingAdds}) {
        for (auto& handler : *list) {
            if (handler->delegate == delegate) {
                // Walks under way share this handler through their copies and check the flag
                // before each call, so it takes effect at once, even though the erase may have to
                // wait.
                handler->removed = true;
            }
        }
    }
    finishDispatch();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    for (auto* list : {&m_handlers, &m_pendingAdds}) {
        auto found = std::find_if(list->begin(), list->end(), [&](const auto& handler) {
            return handler->delegate == delegate && !handler->removed;
        });
        if (found != list->end()) {
            // The same handler moves, so a claim made or a touch owed in a walk
            // under way (walks go over copies of the list) stays with it.
            std::shared_ptr<Handler> handler = *found;
            list->erase(found);
            handler->priority = priority;
            // Outside a walk finishDispatch() inserts it again right away. Either way it is
            // treated like a new arrival and goes before the handlers already listed with its new
            // priority.
            m_pendingAdds.push_back(std::move(handler));
            finishDispatch();
            return;
        }
    }
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const {
    for (const auto* list : {&m_handlers, &m_pendingAdds}) {
        for (const auto& handler : *list) {
            if (handler->delegate == delegate && !handler->removed) {
                return true;
            }
        }
    }
    return false;
}

void TouchDispatcher::finishDispatch() {
    if (m_dispatchDepth > 0) {
        return;
    }
    m_handlers.erase(std::remove_if(m_handlers.begin(), m_handlers.end(),
                                    [](const std::shared_ptr<Handler>& h) { return h->removed; }),
                     m_handlers.end());
    std::vector<std::shared_ptr<Handler>> adds;
    // Parked handlers go in by order of arrival, so of two with equal priority the later one ends
    // up in front, just as without a walk. One that was added and removed within the same walk is
    // dropped.
    adds.swap(m_pendingAdds);
    for (auto& handler : adds) {
        if (!handler->removed) {
            insertHandler(std::move(handler));
        }
    }
}

void TouchDispatcher::touchBegan(int id, const Vec2& location) {
    // Without this the assignment below would overwrite the old Touch without releasing it, and
    // claims on the old finger would carry over to the new one.
    if (m_touches.count(id)) {
        touchCancelled(id, location); // a lost "up": end the old finger first
    }
    Touch* touch = Touch::create(id, location);
    touch->retain();
    m_touches[id] = touch;

    ++m_dispatchDepth;
    std::vector<std::shared_ptr<Handler>> handlers = m_handlers;
    for (auto& handler : handlers) {
        if (handler->removed) {
            continue;
        }
        if (handler->delegate->onTouchBegan(touch)) {
            // A delegate that removes itself while answering gets no claim, yet its true still
            // swallows the touch if it was registered to do so.
            if (!handler->removed) {
                handler->claimed.insert(id);
            }
            if (handler->swallows) {
                break;
            }
        }
    }
    --m_dispatchDepth;
    finishDispatch();
}

void TouchDispatcher::deliver(TouchPhase phase, int id, const Vec2& location) {
    auto found = m_touches.find(id);
    if (found == m_touches.end()) {
        return;
    }
    Touch* touch = found->second;
    touch->moveTo(location);
    // The id leaves the map before any handler runs, so activeTouchCount() read from a callback no
    // longer includes this finger.
    if (phase != TouchPhase::Moved) {
        m_touches.erase(found); // the finger is up; the Touch lives until this delivery ends
    }

    ++m_dispatchDepth;
    std::vector<std::shared_ptr<Handler>> handlers = m_handlers;
    for (auto& handler : handlers) {
        if (handler->removed || !handler->claimed.count(id)) {
            continue;
        }
        // The claim is dropped before the callback, so a new claim this handler makes on the same
        // id from inside it is not wiped afterwards.
        if (phase != TouchPhase::Moved) {
            handler->claimed.erase(id);
        }
        switch (phase) {
        case TouchPhase::Began: // claimed in touchBegan, never delivered here
            break;
        case TouchPhase::Moved:
            handler->delegate->onTouchMoved(touch);
            break;
        case TouchPhase::Ended:
            handler->delegate->onTouchEnded(touch);
            break;
        case TouchPhase::Cancelled:
            handler->delegate->onTouchCancelled(touch);
            break;
        }
        // No stop at a swallowing handler: swallowing acts at began, and every
        // handler that claimed the touch then, in whatever order it stands now,
        // is owed the rest of it.
    }
    --m_dispatchDepth;
    finishDispatch();
    // Gives back the reference from touchBegan(). It must come after the walk, because the
    // handlers were still being passed this pointer.
    if (phase != TouchPhase::Moved) {
        touch->release();
    }
}

void TouchDispatcher::touchMoved(int id, const Vec2& location) {
    deliver(TouchPhase::Moved, id, location);
}

void TouchDispatcher::touchEnded(int id, const Vec2& location) {
    deliver(TouchPhase::Ended, id, location);
}

void TouchDispatcher::touchCancelled(int id, const Vec2& location) {
    deliver(TouchPhase::Cancelled, id, location);
}

} // namespace engine
