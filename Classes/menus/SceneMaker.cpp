/*
 * Keeps one shared maker pointer; install() replaces it, null included.
 */
#include "menus/SceneMaker.h"

namespace {

SceneMaker* s_installed = nullptr;

} // namespace

SceneMaker* SceneMaker::installed() {
    return s_installed;
}

void SceneMaker::install(SceneMaker* maker) {
    s_installed = maker;
}
