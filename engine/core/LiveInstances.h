#pragma once
// A list of the live instances of a class, in the order they were made: a class
// T derives from LiveInstances<T>, and each T is listed from its construction to
// its destruction. The list never owns them. Main thread only.

#include <algorithm>
#include <vector>

namespace engine {

template <typename T> class LiveInstances {
public:
    LiveInstances(const LiveInstances&) = delete;
    LiveInstances& operator=(const LiveInstances&) = delete;

    /// The live instances, oldest first (a copy: walking it may make or free some).
    static std::vector<T*> live() {
        std::vector<T*> instances;
        for (LiveInstances* listedOne : listed()) {
            instances.push_back(static_cast<T*>(listedOne));
        }
        return instances;
    }
    /// True while the instance is alive.
    static bool isLive(const T* instance) {
        const std::vector<LiveInstances*>& all = listed();
        return std::find(all.begin(), all.end(), static_cast<const LiveInstances*>(instance)) !=
               all.end();
    }

protected:
    // Listed as the base: the T is not built yet while this runs.
    LiveInstances() { listed().push_back(this); }
    ~LiveInstances() {
        std::vector<LiveInstances*>& all = listed();
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
    }

private:
    static std::vector<LiveInstances*>& listed() {
        static std::vector<LiveInstances*> instances;
        return instances;
    }
};

} // namespace engine
