// The browser host: the page's arguments (web/shell.html makes them from its
// address) are the desktop host's window options.

#include "HostOptions.h"
#include "WebHost.h"

#include "core/Log.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

namespace {

web::WebHost* s_host = nullptr;

void runFrame(void* host) {
    static_cast<web::WebHost*>(host)->frame();
}

} // namespace

// The page's console hooks: Module.ccall('bubble_setting', 'string', ['string'], [key]).
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* bubble_setting(const char* key) {
    static std::string text;
    text = web::WebHost::setting(key ? key : "");
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE int bubble_set_setting(const char* key, const char* value) {
    return web::WebHost::setSetting(key ? key : "", value ? value : "") ? 1 : 0;
}

// The page's hooks (web/shell.html): the window changed size (the frame keeps
// the shape the screens are laid out for), its size settled (the screens are
// laid out for its shape), the browser went back.
EMSCRIPTEN_KEEPALIVE void bubble_frame_resized(int width, int height) {
    if (s_host) {
        s_host->resize(width, height);
    }
}

EMSCRIPTEN_KEEPALIVE void bubble_frame_settled(int width, int height) {
    if (s_host) {
        s_host->settle(width, height);
    }
}

EMSCRIPTEN_KEEPALIVE void bubble_back() {
    if (s_host) {
        s_host->back();
    }
}
}

int main(int argc, char** argv) {
    desktop::HostOptions options;
    options.assetRoot = "/assets";
    options.dataDir = "/data";
    options.frameWidth = 720;
    options.frameHeight = 1280;
    // The page's console is a developer's view: it shows the platform stand-in's calls.
    options.verbose = true;
    std::string error;
    if (!desktop::HostOptions::parse(argc, argv, options, error) || options.headless) {
        engine::log("bubble: %s", error.empty() ? "the page has no headless mode" : error.c_str());
        return 2;
    }
    engine::setLogVerbose(options.verbose);
    // Never deleted: the page's run ends with the tab.
    s_host = new web::WebHost(options);
    if (!s_host->start()) {
        engine::log("bubble: the game did not start");
        return 2;
    }
    // One frame per animation frame of the page; main returns and the runtime stays.
    emscripten_set_main_loop_arg(runFrame, s_host, 0, 0);
    return 0;
}
