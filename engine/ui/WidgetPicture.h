#pragma once
// One picture of a widget (a button state, a check-box cross, a slider bar):
// a sprite the widget adds as a renderer node and places in its content box,
// either at the picture's own size, centred, or stretched to fill the box. A
// picture can also show only a part of itself, cut from the left or the right
// (loading bars, the filled part of a slider). An empty path shows nothing.
// Created by the widget that owns it, through its child list.

#include "core/Sprite.h"

#include <string>

namespace engine {

class WidgetPicture : public Sprite {
public:
    enum class CutFrom { Left, Right };

    static WidgetPicture* create();
    const char* getClassName() const override { return "WidgetPicture"; }

    /// Shows the picture at an asset path; "" clears it.
    void load(const std::string& path);
    const std::string& getPath() const { return m_path; }
    bool hasPicture() const { return getTexture() != nullptr; }
    /// The whole picture's size; (0, 0) without a picture.
    Size getPictureSize() const;

    /// Places the whole picture in a box: centred, stretched to the box when asked.
    void placeIn(const Size& box, bool stretch);
    /// Places the part of the picture that a fraction (0..1) of it shows, cut
    /// from one side, where the whole picture would be.
    void placePartIn(const Size& box, bool stretch, float fraction, CutFrom side);

private:
    std::string m_path;
};

} // namespace engine
