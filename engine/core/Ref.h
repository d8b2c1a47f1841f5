#pragma once
// Reference counting. An object starts with one reference owned by whoever
// constructed it; create() functions hand that reference to the autorelease
// pool, which drops it at the end of the frame unless a parent or an explicit
// retain() keeps the object alive. release() deletes the object at zero.

#include <utility>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    /// Drops one reference; deletes the object when none is left.
    void release();
    /// Hands one reference to the current autorelease pool (dropped when it drains).
    Ref* autorelease();

    unsigned int getReferenceCount() const { return m_referenceCount; }

protected:
    Ref() = default;

private:
    unsigned int m_referenceCount = 1;
};

/// The one way an engine create() hands out what it constructed: the first
/// reference goes to the autorelease pool; when the set-up (init) failed the
/// object is deleted and null is answered. Game code calls create(), not this.
template <typename T> T* autoreleaseCreated(T* object, bool setUp = true) {
    if (!setUp) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

/// Retains value, releases the old member, assigns: the usual setter for a retained member.
template <typename T> void assignRetained(T*& member, T* value) {
    if (member == value) {
        return;
    }
    if (value) {
        value->retain();
    }
    if (member) {
        member->release();
    }
    member = value;
}

} // namespace engine
