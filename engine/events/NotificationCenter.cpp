/*
 * Delivers named posts to callbacks held in one shared list of observers. A removal only flags the
 * observer, and compact() erases flagged ones once no post is running. A post walks a copy of the
 * list, so observers added by a callback are not called by that post, while the shared flag still
 * stops removed ones.
 */
#include "events/NotificationCenter.h"

#include <algorithm>

namespace engine {

namespace {
NotificationCenter* s_instance = nullptr;
constexpr size_t kPostedHistoryLimit = 4096;
} // namespace

NotificationCenter* NotificationCenter::getInstance() {
    if (!s_instance) {
        s_instance = new NotificationCenter();
    }
    return s_instance;
}

void NotificationCenter::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

bool NotificationCenter::hasInstance() {
    return s_instance != nullptr;
}

void NotificationCenter::addObserver(const void* target, const std::string& name,
                                     Callback callback) {
    for (const auto& observer : m_observers) {
        // A flagged observer does not count as a duplicate, so a pair removed during a post can be
        // added again before compact() has run.
        if (!observer->removed && observer->target == target && observer->name == name) {
            return;
        }
    }
    m_observers.push_back(std::make_shared<Observer>(Observer{target, name, std::move(callback)}));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (auto& observer : m_observers) {
        if (observer->target == target && observer->name == name) {
            observer->removed = true;
        }
    }
    compact();
}

int NotificationCenter::removeAllObservers(const void* target) {
    int count = 0;
    for (auto& observer : m_observers) {
        if (observer->target == target && !observer->removed) {
            observer->removed = true;
            ++count;
        }
    }
    compact();
    return count;
}

void NotificationCenter::compact() {
    // Posts can nest: a post made from a callback raises the depth to 2 and leaves it at 1, so
    // nothing is erased until the outer post brings it to 0.
    if (m_postDepth > 0) {
        return;
    }
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                     [](const std::shared_ptr<Observer>& o) { return o->removed; }),
                      m_observers.end());
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Once 4096 names are held, further posts still reach their observers but are not recorded
    // until takePostedNames() empties the list.
    if (m_posted.size() < kPostedHistoryLimit) {
        m_posted.push_back(name);
    }
    ++m_postDepth;
    std::vector<std::shared_ptr<Observer>> observers = m_observers;
    for (auto& observer : observers) {
        if (!observer->removed && observer->name == name) {
            Callback callback = observer->callback; // the observer may remove itself
            callback(object);
        }
    }
    --m_postDepth;
    compact();
}

int NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<int>(std::count_if(
        m_observers.begin(), m_observers.end(),
        [&](const std::shared_ptr<Observer>& o) { return !o->removed && o->name == name; }));
}

std::vector<std::string> NotificationCenter::takePostedNames() {
    std::vector<std::string> names;
    names.swap(m_posted);
    return names;
}

} // namespace engine
