#pragma once
// Actions that happen at once: call-backs, show, hide and remove-self.

#include "actions/Action.h"

#include <functional>

namespace engine {

/// Calls a function.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);
    void update(float t) override;

    /// Prefer create(), which autoreleases.
    explicit CallFunc(std::function<void()> callback) : m_callback(std::move(callback)) {}

private:
    std::function<void()> m_callback;
};

/// Calls a function with the target node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> callback);
    void update(float t) override;

    /// Prefer create(), which autoreleases.
    explicit CallFuncN(std::function<void(Node*)> callback) : m_callback(std::move(callback)) {}

private:
    std::function<void(Node*)> m_callback;
};

/// Calls a function with the target node and a data pointer the caller owns.
class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(std::function<void(Node*, void*)> callback, void* data);
    void update(float t) override;

    /// Prefer create(), which autoreleases.
    CallFuncND(std::function<void(Node*, void*)> callback, void* data)
        : m_callback(std::move(callback)), m_data(data) {}

private:
    std::function<void(Node*, void*)> m_callback;
    void* m_data;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

/// Removes the target from its parent (with clean-up unless told otherwise).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;

    /// Prefer create(), which autoreleases.
    explicit RemoveSelf(bool cleanup) : m_cleanup(cleanup) {}

private:
    bool m_cleanup;
};

} // namespace engine
