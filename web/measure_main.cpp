// One game of the browser editor's "How hard", in a Web Worker (web/measure-worker.js):
// the desktop's headless host and bot, on the page's data package. The worker writes
// the edited level over the shipped one in its own file system and passes the options
// a desktop game of scripts/measure-level gets (--headless --level N --seed S, and
// --bot or the casual player's --script), so the same level and seed play the same game.

#include "HeadlessHost.h"
#include "HostOptions.h"

#include "core/Log.h"

int main(int argc, char** argv) {
    desktop::HostOptions options;
    options.assetRoot = "/assets";
    options.dataDir = "/data";
    std::string error;
    if (!desktop::HostOptions::parse(argc, argv, options, error) || !options.headless) {
        engine::log("bubble: %s",
                    error.empty() ? "the measuring worker plays headless" : error.c_str());
        return 2;
    }
    engine::setLogVerbose(options.verbose);
    desktop::HeadlessHost host(options);
    return host.run();
}
