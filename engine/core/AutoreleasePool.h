#pragma once
// The pool of references to drop at the end of the frame. One pool for the
// whole program (single-threaded); the director drains it after drawing.

#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    /// Releases every object added so far, once per addition. Objects released
    /// while draining may add new objects; those are released too.
    void drain();

private:
    std::vector<Ref*> m_objects;
};

} // namespace engine
