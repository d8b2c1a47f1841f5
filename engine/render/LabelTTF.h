#pragma once
// A text label: a string drawn with a TrueType font (asset path or family
// name, see FontCache) at a font size, tinted with the node's colour, aligned
// within its dimensions (0: the text's own size). The text is rasterized into
// a texture whenever one of these changes, so the content size is known at
// once. The anchor defaults to the centre. create() returns an autoreleased
// label; it retains its texture.

#include "core/Node.h"
#include "render/TextRasterizer.h"

#include <string>

namespace engine {

class Texture2D;

class LabelTTF : public Node {
public:
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions = Size(),
                            TextHAlignment horizontalAlignment = TextHAlignment::Left,
                            TextVAlignment verticalAlignment = TextVAlignment::Top);
    LabelTTF();
    ~LabelTTF() override;
    const char* getClassName() const override { return "LabelTTF"; }

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return m_style.fontName; }
    void setFontSize(float fontSize);
    float getFontSize() const { return m_style.fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_style.dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return m_style.horizontalAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return m_style.verticalAlignment; }

    /// The rasterized text; null while there is nothing to draw.
    Texture2D* getTexture() const { return m_texture; }

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

private:
    void updateTexture();
    /// Sets a member that shapes the text and redraws it when it really changed.
    template <typename T> void change(T& member, const T& value) {
        if (member != value) {
            member = value;
            updateTexture();
        }
    }

    std::string m_text;
    TextStyle m_style;
    Texture2D* m_texture = nullptr; ///< retained
};

} // namespace engine
