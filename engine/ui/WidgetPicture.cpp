/*
 * Fits a sprite into a widget's box by cutting its texture rectangle, anchoring it on the edge
 * that stays fixed and scaling it. Loading does not place anything, so a new picture of another
 * size needs placing again.
 */
#include "ui/WidgetPicture.h"

#include "render/Texture2D.h"

#include <algorithm>

namespace engine {

WidgetPicture* WidgetPicture::create() {
    auto* node = new WidgetPicture();
    return autoreleaseCreated(node, node->init());
}

void WidgetPicture::load(const std::string& path) {
    m_path = path;
    if (path.empty()) {
        Sprite::setTexture(static_cast<Texture2D*>(nullptr));
    } else {
        Sprite::setTexture(path);
    }
}

Size WidgetPicture::getPictureSize() const {
    // The zero size without a texture makes placePartIn return before it divides by the picture's
    // width and height.
    return getTexture() ? Sprite::getPictureSize() : Size();
}

void WidgetPicture::placeIn(const Size& box, bool stretch) {
    placePartIn(box, stretch, 1.0f, CutFrom::Left);
}

void WidgetPicture::placePartIn(const Size& box, bool stretch, float fraction, CutFrom side) {
    Size picture = getPictureSize();
    if (picture.width <= 0 || picture.height <= 0) {
        return;
    }
    fraction = std::max(0.0f, std::min(1.0f, fraction));
    float scaleX = stretch ? box.width / picture.width : 1.0f;
    float scaleY = stretch ? box.height / picture.height : 1.0f;
    float drawnWidth = picture.width * scaleX;
    float left = (box.width - drawnWidth) * 0.5f;
    // The cut is in unscaled picture units. A 100 wide picture stretched to a 200 wide box at
    // fraction 0.25 shows 25 units, drawn 50 wide: at 0..50 cut from the left, at 150..200 from
    // the right.
    float shown = picture.width * fraction;
    if (side == CutFrom::Left) {
        setTextureRect(Rect(0, 0, shown, picture.height));
        setAnchorPoint(Vec2(0.0f, 0.5f));
        setPosition(left, box.height * 0.5f);
    } else {
        setTextureRect(Rect(picture.width - shown, 0, shown, picture.height));
        setAnchorPoint(Vec2(1.0f, 0.5f));
        setPosition(left + drawnWidth, box.height * 0.5f);
    }
    setScaleX(scaleX);
    setScaleY(scaleY);
}

} // namespace engine
