#include "editor/LevelMeasurer.h"

namespace editor {

namespace {
LevelMeasurer* s_measurer = nullptr;
} // namespace

LevelMeasurer* levelMeasurer() {
    return s_measurer;
}

void setLevelMeasurer(LevelMeasurer* measurer) {
    s_measurer = measurer;
}

} // namespace editor
