#pragma once
// Calls a listener that a UI object holds, safely: the listener is copied
// first (it may replace itself) and the object is kept alive for the call (the
// listener may remove it from its parent or drop its last other reference).

#include "core/Ref.h"

namespace engine {

template <typename Function, typename... Args>
void callListener(Ref* owner, const Function& listener, Args... args) {
    if (!listener) {
        return;
    }
    Function copy = listener;
    owner->retain();
    copy(args...);
    owner->release();
}

} // namespace engine
