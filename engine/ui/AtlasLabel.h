#pragma once
// A label drawn from a strip of equal glyphs (see LabelAtlas) as a widget:
// its size is the text's (characters x glyph width, glyph height).

#include "ui/Widget.h"

namespace engine {

class LabelAtlas;

class AtlasLabel : public Widget {
public:
    static AtlasLabel* create();
    static AtlasLabel* create(const std::string& text, const std::string& stripPath, int glyphWidth,
                              int glyphHeight, char startChar);
    const char* getClassName() const override { return "AtlasLabel"; }

    /// Text, glyph strip (asset path), glyph size in pixels and the strip's first character.
    void setProperty(const std::string& text, const std::string& stripPath, int glyphWidth,
                     int glyphHeight, char startChar);
    void setStringValue(const std::string& text);
    const std::string& getStringValue() const;
    /// The label node that draws the text; null before setProperty.
    LabelAtlas* getLabel() const { return m_label; }

protected:
    void onSizeChanged() override;
    Size pictureSize() const override;

private:
    LabelAtlas* m_label = nullptr; ///< child
};

} // namespace engine
