#pragma once
// The pictures the board and the rules load by a literal that no header of
// theirs lists: the content check's own table of them. Everything else the
// check holds the content to (widget, layout animation and movement names,
// layout paths, pictures, sound names, data paths) it reads from the code's
// own tables in ContentCheck.cpp.

#include <vector>

namespace contentcheck {

/// Pictures the code loads by a name written in the code.
inline const std::vector<const char*>& fixedPictures() {
    static const std::vector<const char*> names = {
        "photo/transmit1.png",
        "photo/top.png",
        "dot/zb_hong.png",
        "jug/jar_purple.png",
        "jug/jar_gold.png",
        "jug/jar_green.png",
        "jug/jar_purple_collide.png",
        "jug/jar_gold_collide.png",
        "jug/jar_green_collide.png",
    };
    return names;
}

} // namespace contentcheck
