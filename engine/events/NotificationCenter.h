#pragma once
// Named notifications between layers. Observers are keyed by (target, name);
// adding the same pair twice keeps the first. Posting is synchronous and calls
// observers in the order they were added; observers added or removed during a
// post take effect at once for later posts and are never called after removal.
// Targets are not retained. A node's observers (target == the node) are
// removed when the node is destroyed; any other target removes its observers
// itself before it dies. Single instance, created on first use, destroyed by
// destroyInstance().

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();
    static void destroyInstance();
    static bool hasInstance();

    void addObserver(const void* target, const std::string& name, Callback callback);
    void removeObserver(const void* target, const std::string& name);
    /// Removes every observer of target; returns how many.
    int removeAllObservers(const void* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    int observerCount(const std::string& name) const;

    /// Every name posted so far, in order, for dumps; cleared by takePostedNames.
    std::vector<std::string> takePostedNames();

private:
    struct Observer {
        const void* target;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> m_observers;
    std::vector<std::string> m_posted;
    int m_postDepth = 0;

    void compact();
};

} // namespace engine
