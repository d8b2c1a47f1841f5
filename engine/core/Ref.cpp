#include "core/Ref.h"

#include "core/AutoreleasePool.h"

#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    assert(m_referenceCount > 0 && "retain of a deleted object");
    ++m_referenceCount;
}

void Ref::release() {
    assert(m_referenceCount > 0 && "release of a deleted object");
    if (--m_referenceCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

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
        batch.swap(m_objects);
        for (Ref* object : batch) {
            object->release();
        }
    }
}

} // namespace engine
