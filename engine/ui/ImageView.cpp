/*
 * Shows one picture child as a widget: loading a path refreshes the size from the picture, and
 * each size change places the picture in the new box.
 */
#include "ui/ImageView.h"

#include "ui/WidgetPicture.h"

namespace engine {

ImageView* ImageView::create() {
    auto* node = new ImageView();
    return autoreleaseCreated(node, node->init());
}

ImageView* ImageView::create(const std::string& path) {
    ImageView* view = create();
    view->loadTexture(path);
    return view;
}

bool ImageView::init() {
    m_picture = WidgetPicture::create();
    addRenderer(m_picture);
    return Widget::init();
}

void ImageView::loadTexture(const std::string& path) {
    m_picture->load(path);
    refreshSize();
}

const std::string& ImageView::getTexturePath() const {
    return m_picture->getPath();
}

Size ImageView::pictureSize() const {
    // Gives an empty size until init has made the picture.
    return m_picture ? m_picture->getPictureSize() : Size();
}

void ImageView::onSizeChanged() {
    if (m_picture) {
        // Stretching is the opposite of keeping the picture's own size.
        m_picture->placeIn(getContentSize(), !isKeepPictureSize());
    }
}

} // namespace engine
