#pragma once
// The root of what is shown. Its content size is the visible size; its origin
// sits at the visible origin.

#include "core/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    const char* getClassName() const override { return "Scene"; }

    Scene();

protected:
    bool init() override;
};

} // namespace engine
