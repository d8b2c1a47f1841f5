/*
 * Carries out one-off effects in update(), which ActionInstant::step() calls after marking the
 * action done; t is ignored. An empty call-back is skipped, and the node actions do nothing
 * without a target.
 */
#include "actions/InstantActions.h"

#include "core/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> callback) {
    return autoreleaseCreated(new CallFunc(std::move(callback)));
}

void CallFunc::update(float) {
    if (m_callback) {
        // Copy first: the call-back may destroy this action.
        auto callback = m_callback;
        callback();
    }
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback) {
    return autoreleaseCreated(new CallFuncN(std::move(callback)));
}

void CallFuncN::update(float) {
    if (m_callback) {
        auto callback = m_callback;
        callback(m_target);
    }
}

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> callback, void* data) {
    return autoreleaseCreated(new CallFuncND(std::move(callback), data));
}

void CallFuncND::update(float) {
    if (m_callback) {
        auto callback = m_callback;
        // The data pointer is handed on as it is and not freed here, so it must stay valid until
        // this call.
        callback(m_target, m_data);
    }
}

Show* Show::create() {
    return autoreleaseCreated(new Show());
}

void Show::update(float) {
    if (m_target) {
        m_target->setVisible(true);
    }
}

Hide* Hide::create() {
    return autoreleaseCreated(new Hide());
}

void Hide::update(float) {
    if (m_target) {
        m_target->setVisible(false);
    }
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return autoreleaseCreated(new RemoveSelf(cleanup));
}

void RemoveSelf::update(float) {
    if (m_target) {
        // Removal with clean-up also drops the node's actions, this one among them, so nothing of
        // this object is read after the call.
        m_target->removeFromParentAndCleanup(m_cleanup);
    }
}

} // namespace engine
