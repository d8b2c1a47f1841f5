/*
 * Builds a button from three picture children and a title child that live as long as the button.
 * Loading pictures refreshes the size and then the look; later changes arrive through the size and
 * press-state hooks, which place the children and choose what shows. Both hooks and pictureSize do
 * nothing useful until init has made the pictures, which their null checks on m_normal allow for.
 */
#include "ui/Button.h"

#include "render/FontCache.h"
#include "render/LabelTTF.h"
#include "ui/WidgetPicture.h"

namespace engine {

Button* Button::create() {
    auto* node = new Button();
    return autoreleaseCreated(node, node->init());
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled) {
    Button* button = create();
    button->loadTextures(normal, pressed, disabled);
    return button;
}

bool Button::init() {
    setTouchEnabled(true);
    m_normal = WidgetPicture::create();
    m_pressed = WidgetPicture::create();
    m_disabled = WidgetPicture::create();
    m_title = LabelTTF::create("", FontCache::kDefaultFont, 24);
    addRenderer(m_normal);
    addRenderer(m_pressed);
    addRenderer(m_disabled);
    addRenderer(m_title, false); // the title has its own colour
    // Sets the first look now that all three pictures exist.
    onPressStateChanged();
    return Widget::init();
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    m_normal->load(normal);
    m_pressed->load(pressed);
    m_disabled->load(disabled);
    refreshSize();
    onPressStateChanged();
}

void Button::loadTextureNormal(const std::string& path) {
    // The other two pictures are loaded again from the paths they report, so a single change takes
    // the same route through size and look as a full load.
    loadTextures(path, m_pressed->getPath(), m_disabled->getPath());
}

void Button::loadTexturePressed(const std::string& path) {
    loadTextures(m_normal->getPath(), path, m_disabled->getPath());
}

void Button::loadTextureDisabled(const std::string& path) {
    loadTextures(m_normal->getPath(), m_pressed->getPath(), path);
}

void Button::setTitleText(const std::string& text) {
    // The size is not refreshed here, since the title does not count towards pictureSize.
    m_title->setString(text);
}

const std::string& Button::getTitleText() const {
    return m_title->getString();
}

void Button::setTitleFontName(const std::string& fontName) {
    m_title->setFontName(fontName);
}

void Button::setTitleFontSize(float size) {
    m_title->setFontSize(size);
}

void Button::setTitleColor(const Color3B& color) {
    m_title->setColor(color);
}

const Color3B& Button::getTitleColor() const {
    return m_title->getColor();
}

Size Button::pictureSize() const {
    // Only the normal picture decides the size; a larger pressed picture does not make the button
    // grow.
    return m_normal ? m_normal->getPictureSize() : Size();
}

void Button::onSizeChanged() {
    if (!m_normal) {
        return;
    }
    const Size& box = getContentSize();
    bool stretch = !isKeepPictureSize();
    // Hidden pictures are placed as well, so a change of look needs no new layout.
    for (WidgetPicture* picture : {m_normal, m_pressed, m_disabled}) {
        picture->placeIn(box, stretch);
    }
    m_title->setPosition(box.width * 0.5f, box.height * 0.5f);
}

void Button::onPressStateChanged() {
    if (!m_normal) {
        return;
    }
    // Disabled is tested before highlighted, so a disabled button under a finger still reports
    // Disabled.
    if (showsDisabledLook()) {
        m_look = Look::Disabled;
    } else if (isHighlighted()) {
        m_look = Look::Pressed;
    } else {
        m_look = Look::Normal;
    }
    // m_look is only the record for getLook and is not passed on.
    showPictureForLook(m_normal, m_pressed, m_disabled);
}

} // namespace engine
