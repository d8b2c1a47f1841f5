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

/// Constructs a T and hands its first reference to the autorelease pool
/// (the create() functions of simple engine objects use it).
template <typename T, typename... Args> T* makeAutoreleased(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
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
