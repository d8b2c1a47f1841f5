#pragma once
// A decoded picture: RGBA8 pixels kept in memory, so every backend (the null one
// included) knows picture sizes, and a renderer can upload them when it needs to.
// create...() returns an autoreleased texture. The TextureCache keeps one
// reference to each picture it loads; the text pictures of labels stay outside
// it, held by their label alone. Sprites and labels retain what they show.

#include "core/Geometry.h"
#include "core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture2D : public Ref {
public:
    /// Decodes PNG or JPEG bytes of at most 8192 pixels a side; null when they are not
    /// such a picture, with a log line giving the name and the reason.
    static Texture2D* createWithImageData(const std::vector<uint8_t>& bytes,
                                          const std::string& name);
    /// Wraps RGBA8 pixels (width * height * 4 bytes), for text and generated pictures.
    static Texture2D* createWithPixels(std::vector<uint8_t> rgba, int width, int height,
                                       const std::string& name);

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const {
        return Size(static_cast<float>(m_width), static_cast<float>(m_height));
    }
    const std::vector<uint8_t>& getPixels() const { return m_pixels; }
    const std::string& getName() const { return m_name; }

    /// Opaque per-renderer handle (an SDL texture); the renderer owns and clears it.
    void* getRendererHandle() const { return m_rendererHandle; }
    void setRendererHandle(void* handle) { m_rendererHandle = handle; }
    /// Called when the texture dies so a renderer can free its handle.
    using HandleDeleter = void (*)(void* handle);
    static void setHandleDeleter(HandleDeleter deleter);

    ~Texture2D() override;

private:
    Texture2D() = default;

    std::vector<uint8_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
    std::string m_name;
    void* m_rendererHandle = nullptr;
};

} // namespace engine
