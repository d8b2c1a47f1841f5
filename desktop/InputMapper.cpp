/*
 * Feeds SDL events to the director's input queue. handle() sorts each event by kind, finds or
 * assigns the pointer's touch id in m_down, and passes pixel positions through queue(), which
 * converts them and tells the observer before the director. A pointer is in m_down from its press
 * to its release, and moves or releases without a press are dropped. The wheel goes round this
 * path and scrolls the level editor directly, so the observers hear nothing of it.
 */
#include "InputMapper.h"

#include "core/Director.h"
#include "core/Scene.h"
#include "editor/LevelEditorLayer.h"

#include <SDL.h>

#include <set>

namespace desktop {

namespace {

// One wheel step moves the field by this much: an event with y = 2 in the normal direction calls
// scrollBy(-112.54).
constexpr float kEditorRowPitch = 56.27f;

/// Scrolls the level editor's field when the editor's scene runs; false otherwise.
bool scrollRunningEditor(float units) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    auto* editor =
        scene
            ? dynamic_cast<editor::LevelEditorLayer*>(scene->getChildByTag(editor::kEditorLayerTag))
            : nullptr;
    if (!editor) {
        return false;
    }
    editor->scrollBy(units);
    return true;
}

} // namespace

// Gives a new pointer the lowest id not in use: with 0 and 2 down, it gets 1. Callers check idOf()
// first, because a source already in m_down would have its id replaced.
int InputMapper::begin(int64_t source) {
    std::set<int> used;
    for (const auto& entry : m_down) {
        used.insert(entry.second);
    }
    int id = 0;
    while (used.count(id)) {
        ++id;
    }
    m_down[source] = id;
    return id;
}

int InputMapper::idOf(int64_t source) const {
    auto found = m_down.find(source);
    return found == m_down.end() ? -1 : found->second;
}

void InputMapper::queue(engine::TouchPhase phase, int id, float pixelX, float pixelY) {
    engine::Director* director = engine::Director::getInstance();
    // The frame's corner comes off first: with m_frameX = 100, window pixel 250 is pixel 150 of
    // the frame.
    const engine::Vec2 location = director->convertFramePixelToDesign(
        pixelX - static_cast<float>(m_frameX), pixelY - static_cast<float>(m_frameY));
    if (m_touchObserver) {
        m_touchObserver(phase, id, location);
    }
    director->queueTouch(phase, id, location);
}

void InputMapper::queueKey(engine::Key key) {
    if (m_keyObserver) {
        m_keyObserver(key);
    }
    engine::Director::getInstance()->queueKey(key);
}

bool InputMapper::handle(const SDL_Event& event) {
    using engine::TouchPhase;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL also reports fingers as a mouse with this id; taking those too would make two
        // touches of one finger.
        if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) {
            return false;
        }
        float x = static_cast<float>(event.button.x);
        float y = static_cast<float>(event.button.y);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            if (idOf(kMouse) >= 0) {
                return false;
            }
            queue(TouchPhase::Began, begin(kMouse), x, y);
        } else {
            int id = idOf(kMouse);
            if (id < 0) {
                return false;
            }
            m_down.erase(kMouse);
            queue(TouchPhase::Ended, id, x, y);
        }
        return true;
    }
    case SDL_MOUSEWHEEL: {
        // A wheel turn is one row of the editor's field (the game has no use for it).
        const float rows = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED
                               ? -static_cast<float>(event.wheel.y)
                               : static_cast<float>(event.wheel.y);
        return scrollRunningEditor(-rows * kEditorRowPitch);
    }
    case SDL_MOUSEMOTION: {
        int id = idOf(kMouse);
        if (id < 0 || event.motion.which == SDL_TOUCH_MOUSEID) {
            return false;
        }
        queue(TouchPhase::Moved, id, static_cast<float>(event.motion.x),
              static_cast<float>(event.motion.y));
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions come normalised to the window.
        int64_t source = static_cast<int64_t>(event.tfinger.fingerId);
        // kMouse is the lowest int64_t, so a finger with that very id moves up by one to stay
        // apart from the mouse.
        if (source == kMouse) {
            source = kMouse + 1;
        }
        // 0.5 across an 800 pixel window is 400; queue() takes the frame's offset off afterwards.
        float x = event.tfinger.x * static_cast<float>(m_width);
        float y = event.tfinger.y * static_cast<float>(m_height);
        int id = idOf(source);
        if (event.type == SDL_FINGERDOWN) {
            if (id >= 0) {
                return false;
            }
            queue(TouchPhase::Began, begin(source), x, y);
        } else if (id < 0) {
            return false;
        } else if (event.type == SDL_FINGERMOTION) {
            queue(TouchPhase::Moved, id, x, y);
        } else {
            m_down.erase(source);
            queue(TouchPhase::Ended, id, x, y);
        }
        return true;
    }
    case SDL_KEYDOWN: {
        // A held key repeats its down event; only the first press counts.
        if (event.key.repeat) {
            return false;
        }
        SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
            queueKey(engine::Key::Back);
            return true;
        }
        if (key == SDLK_MENU || key == SDLK_F1) {
            queueKey(engine::Key::Menu);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

} // namespace desktop
