/*
 * Counts references in a plain integer without locking; the release that brings it to zero deletes
 * the object, so nothing may use it afterwards.
 */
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

} // namespace engine
