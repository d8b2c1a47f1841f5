#pragma once
// A label drawn from a strip of equal glyphs: a picture cut into cells of
// itemWidth x itemHeight, read left to right and then top to bottom, holding
// the characters from startChar on in character order (so with "0" first,
// the cell after "9" is ":"). Characters outside the strip leave a blank cell.
// Content size: (characters x itemWidth, itemHeight), known even when the
// picture is missing (which draws nothing). Anchor at the bottom left by
// default. create() returns an autoreleased label; it retains its picture.

#include "core/Node.h"

#include <string>

namespace engine {

class Texture2D;

class LabelAtlas : public Node {
public:
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile,
                              int itemWidth, int itemHeight, char startChar);
    ~LabelAtlas() override;
    const char* getClassName() const override { return "LabelAtlas"; }

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    const std::string& getCharMapFile() const { return m_charMapFile; }
    int getItemWidth() const { return m_itemWidth; }
    int getItemHeight() const { return m_itemHeight; }
    char getStartChar() const { return m_startChar; }
    Texture2D* getTexture() const { return m_texture; }

    /// The cell of a character in the picture (pixels, origin top left);
    /// false when the character has no cell there.
    bool glyphRect(char character, Rect& rect) const;

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

    LabelAtlas() = default;

private:
    std::string m_text;
    std::string m_charMapFile;
    int m_itemWidth = 0;
    int m_itemHeight = 0;
    char m_startChar = '0';
    Texture2D* m_texture = nullptr; ///< retained; null when the picture is missing
    Rect m_mapRect; ///< the character map in m_texture (an atlas region, or all of it)
};

} // namespace engine
