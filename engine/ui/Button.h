#pragma once
// A push button: a normal, a pressed and a disabled picture and an optional
// title. The pressed picture shows while the finger is down inside, the
// disabled picture while the button is disabled or not bright; a missing
// pressed or disabled picture falls back to the normal one. Touch-enabled
// from the start.

#include "render/TextRasterizer.h"
#include "ui/Widget.h"

namespace engine {

class LabelTTF;
class WidgetPicture;

class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    const char* getClassName() const override { return "Button"; }

    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled);
    void loadTextureNormal(const std::string& path);
    void loadTexturePressed(const std::string& path);
    void loadTextureDisabled(const std::string& path);

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleFontName(const std::string& fontName);
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);
    const Color3B& getTitleColor() const;

    /// The look the state asks for (for tests and dumps); a look without its
    /// picture shows the normal one.
    enum class Look { Normal, Pressed, Disabled };
    Look getLook() const { return m_look; }

protected:
    bool init() override;
    void onPressStateChanged() override;
    void onSizeChanged() override;
    Size pictureSize() const override;

private:
    WidgetPicture* m_normal = nullptr;   ///< child
    WidgetPicture* m_pressed = nullptr;  ///< child
    WidgetPicture* m_disabled = nullptr; ///< child
    LabelTTF* m_title = nullptr;         ///< child
    Look m_look = Look::Normal;
};

} // namespace engine
