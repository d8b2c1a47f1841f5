/*
 * Tracks keypad delegates in shared entries with a removed flag, and sends a key by walking a
 * reversed copy of the list, so callbacks can add or remove delegates without disturbing the walk.
 */
#include "events/KeypadDispatcher.h"

#include <algorithm>

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (delegate && !hasDelegate(delegate)) {
        m_entries.push_back(std::make_shared<Entry>(Entry{delegate}));
    }
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    for (auto& entry : m_entries) {
        if (entry->delegate == delegate) {
            // A running dispatchKey() may still hold this entry in its copy after the erase below;
            // the flag is what makes it skip the delegate.
            entry->removed = true;
        }
    }
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const std::shared_ptr<Entry>& e) { return e->removed; }),
                    m_entries.end());
}

bool KeypadDispatcher::hasDelegate(const KeypadDelegate* delegate) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const std::shared_ptr<Entry>& e) {
        return e->delegate == delegate && !e->removed;
    });
}

void KeypadDispatcher::dispatchKey(Key key) {
    // A delegate added by a callback is missing from this copy and waits for a later
    // dispatchKey().
    std::vector<std::shared_ptr<Entry>> entries(m_entries.rbegin(), m_entries.rend());
    for (auto& entry : entries) {
        if (entry->removed) {
            continue;
        }
        if (key == Key::Back) {
            entry->delegate->keyBackClicked();
        } else {
            entry->delegate->keyMenuClicked();
        }
    }
}

} // namespace engine
