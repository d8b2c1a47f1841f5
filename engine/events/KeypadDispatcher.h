#pragma once
// The device's back and menu keys go to every delegate that enabled the
// keypad, newest first. Delegates may be added and removed while a key is
// being delivered. Delegates are not owned: one must remove itself before it
// dies (layers do so in onExit). Owned by the Director.

#include <memory>
#include <vector>

namespace engine {

enum class Key { Back, Menu };

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    bool hasDelegate(const KeypadDelegate* delegate) const;
    void dispatchKey(Key key);

private:
    struct Entry {
        KeypadDelegate* delegate;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> m_entries; // oldest first
};

} // namespace engine
