#pragma once
// The host of the menu scene's layers: a layer reports a pressed button or
// its own closing with a tag, and the host decides what follows. The host
// outlives the layers it hosts; a layer never owns its host.

namespace engine {
class Node;
}

class UiDelegate {
public:
    virtual ~UiDelegate() = default;
    /// The button with this tag was pressed on `layer`, or `layer` closed.
    virtual void removeThisNode(int tag, engine::Node* layer) = 0;
    /// A rewarded video could not be loaded.
    virtual void addVideoLoadFailLayer() = 0;
};
