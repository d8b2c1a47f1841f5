/*
 * Shows a cut part of one picture according to a percent and a direction. Setters store their
 * value and call onSizeChanged, which places the picture again from the current size, percent and
 * direction, so it is the one spot where the visible part is worked out.
 */
#include "ui/LoadingBar.h"

#include "ui/WidgetPicture.h"

#include <algorithm>

namespace engine {

LoadingBar* LoadingBar::create() {
    auto* node = new LoadingBar();
    return autoreleaseCreated(node, node->init());
}

bool LoadingBar::init() {
    m_picture = WidgetPicture::create();
    addRenderer(m_picture);
    return Widget::init();
}

void LoadingBar::loadTexture(const std::string& path) {
    m_picture->load(path);
    refreshSize(); // places the picture too
}

const std::string& LoadingBar::getTexturePath() const {
    return m_picture->getPath();
}

void LoadingBar::setPercent(int percent) {
    m_percent = std::max(0, std::min(100, percent));
    onSizeChanged();
}

void LoadingBar::setDirection(LoadingBarDirection direction) {
    m_direction = direction;
    onSizeChanged();
}

Size LoadingBar::pictureSize() const {
    return m_picture ? m_picture->getPictureSize() : Size();
}

void LoadingBar::onSizeChanged() {
    // The picture exists only from init() on; before that there is nothing to place.
    if (!m_picture) {
        return;
    }
    // The bar fills from the side it starts at: a right-to-left bar shows its right part.
    auto side = m_direction == LoadingBarDirection::LeftToRight ? WidgetPicture::CutFrom::Left
                                                                : WidgetPicture::CutFrom::Right;
    // At 25 percent the part is 0.25: the left quarter, or the right quarter when filling right to
    // left.
    m_picture->placePartIn(getContentSize(), !isKeepPictureSize(),
                           static_cast<float>(m_percent) / 100.0f, side);
}

} // namespace engine
