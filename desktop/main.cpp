#include "core/Log.h"

int main() {
    engine::log("bubble: the desktop host is not built yet");
    return 0;
}
