/*
 * Registers the host's application in a global that the constructor sets and the destructor
 * clears.
 */
#include "platform/Application.h"

#include <cassert>

namespace engine {

namespace {
Application* s_instance = nullptr;
}

Application::Application() {
    assert(!s_instance && "one application per process");
    s_instance = this;
}

Application::~Application() {
    // Clears the global only if it still points to this object.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

Application* Application::getInstance() {
    return s_instance;
}

bool Application::run() {
    return applicationDidFinishLaunching();
}

} // namespace engine
