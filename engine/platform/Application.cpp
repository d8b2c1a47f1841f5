#include "platform/Application.h"

#include <cassert>

namespace engine {

namespace {
Application* s_application = nullptr;
}

Application::Application() {
    assert(!s_application && "one application per process");
    s_application = this;
}

Application::~Application() {
    if (s_application == this) {
        s_application = nullptr;
    }
}

Application* Application::getInstance() {
    return s_application;
}

bool Application::run() {
    return applicationDidFinishLaunching();
}

} // namespace engine
