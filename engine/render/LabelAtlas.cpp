/*
 * Draws a string as a row of equal cells, one per byte of the text, cut from a character map.
 * create() stores the cell size before it calls setString(), which derives the content size from
 * it. draw() then asks glyphRect() for the cell of each byte on every call, so no glyph positions
 * are kept.
 */
#include "render/LabelAtlas.h"

#include "core/Log.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile,
                               int itemWidth, int itemHeight, char startChar) {
    auto* label = new LabelAtlas();
    label = autoreleaseCreated(label, label->init());
    if (!label) {
        return nullptr;
    }
    // A bad size still yields a label: negatives become 0, so the content size cannot go negative,
    // and glyphRect() refuses every character.
    if (itemWidth <= 0 || itemHeight <= 0) {
        log("atlas label: \"%s\" has glyphs of %d x %d; nothing is drawn", charMapFile.c_str(),
            itemWidth, itemHeight);
        itemWidth = itemWidth > 0 ? itemWidth : 0;
        itemHeight = itemHeight > 0 ? itemHeight : 0;
    }
    label->m_charMapFile = charMapFile;
    label->m_itemWidth = itemWidth;
    label->m_itemHeight = itemHeight;
    label->m_startChar = startChar;
    const TextureCache::Picture picture = TextureCache::getInstance()->picture(charMapFile);
    assignRetained(label->m_texture, picture.texture);
    label->m_mapRect = picture.rect;
    label->setString(text);
    return label;
}

LabelAtlas::~LabelAtlas() {
    if (m_texture) {
        m_texture->release();
    }
}

void LabelAtlas::setString(const std::string& text) {
    m_text = text;
    // Bytes are counted, so a two-byte UTF-8 character widens the label by two cells.
    setContentSize(Size(static_cast<float>(m_itemWidth) * static_cast<float>(m_text.size()),
                        static_cast<float>(m_itemHeight)));
}

bool LabelAtlas::glyphRect(char character, Rect& rect) const {
    if (!m_texture || m_itemWidth <= 0 || m_itemHeight <= 0) {
        return false;
    }
    // Unsigned, so bytes above 127 count upwards from the start character instead of turning
    // negative.
    int index = static_cast<unsigned char>(character) - static_cast<unsigned char>(m_startChar);
    // Whole cells only: a map 100 wide with 16-wide cells has 6 columns, and the last 4 pixels go
    // unused.
    int columns = static_cast<int>(m_mapRect.size.width) / m_itemWidth;
    int rows = static_cast<int>(m_mapRect.size.height) / m_itemHeight;
    if (index < 0 || columns <= 0 || index >= columns * rows) {
        return false;
    }
    // With 10 columns of 16 x 20 cells, index 12 is column 2, row 1: 32 right and 20 down from the
    // map's origin.
    rect = Rect(m_mapRect.origin.x + static_cast<float>((index % columns) * m_itemWidth),
                m_mapRect.origin.y + static_cast<float>((index / columns) * m_itemHeight),
                static_cast<float>(m_itemWidth), static_cast<float>(m_itemHeight));
    return true;
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    if (!m_texture) {
        return;
    }
    Color4B tint = getDisplayedTint();
    Size cell(static_cast<float>(m_itemWidth), static_cast<float>(m_itemHeight));
    for (size_t i = 0; i < m_text.size(); ++i) {
        Rect rect;
        if (!glyphRect(m_text[i], rect)) {
            continue;
        }
        AffineTransform offset;
        // Counted from i, not from the glyphs drawn, so a skipped character leaves its gap.
        offset.tx = cell.width * static_cast<float>(i);
        renderer.drawQuad(m_texture, rect, worldTransform.concat(offset), cell, tint);
    }
}

} // namespace engine
