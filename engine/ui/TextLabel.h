#pragma once
// A text label (see LabelTTF) as a widget: text, font (asset path or family
// name), font size, an optional text area (0 in a direction fits the text)
// with alignment. The widget's colour is the text colour. Its size is the
// text's.

#include "render/TextRasterizer.h"
#include "ui/Widget.h"

namespace engine {

class LabelTTF;

class TextLabel : public Widget {
public:
    static TextLabel* create();
    static TextLabel* create(const std::string& text, const std::string& fontName, float fontSize);
    const char* getClassName() const override { return "TextLabel"; }

    void setText(const std::string& text);
    const std::string& getStringValue() const;
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const;
    void setFontSize(float size);
    float getFontSize() const;
    void setTextAreaSize(const Size& size);
    void setTextHorizontalAlignment(TextHAlignment alignment);
    void setTextVerticalAlignment(TextVAlignment alignment);
    /// The label node that draws the text.
    LabelTTF* getLabel() const { return m_label; }

protected:
    bool init() override;
    void onSizeChanged() override;
    Size pictureSize() const override;

private:
    LabelTTF* m_label = nullptr; ///< child
};

} // namespace engine
