/*
 * Holds references until drained, then releases them in the order added.
 */
#include "core/AutoreleasePool.h"

#include "core/Ref.h"

namespace engine {

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::addObject(Ref* object) {
    m_objects.push_back(object);
}

void AutoreleasePool::drain() {
    while (!m_objects.empty()) {
        std::vector<Ref*> batch;
        // Swapped out because a release may call addObject, which would invalidate this loop's
        // iterators.
        batch.swap(m_objects);
        for (Ref* object : batch) {
            object->release();
        }
    }
}

} // namespace engine
