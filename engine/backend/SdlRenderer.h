#pragma once
// The renderer on SDL2's 2D renderer: the scene's triangles go to
// SDL_RenderGeometry (full affine sprites; works on the software renderer, so
// headless screenshots need no display or GPU), alpha-blended, with the
// vertex colour modulating the texture.
//
// Drawing is batched: triangles that share a texture (and with it the blend
// mode, which is set per texture) and the clip are gathered in reused vertex
// buffers and go to SDL in one SDL_RenderGeometry call a batch when the clip
// changes or the frame ends. A draw joins the latest batch of its texture
// when nothing gathered after that batch covers any of its pixels (the
// bounding boxes in output pixels of its draws are apart), so a label between two pictures
// of one atlas page does not split the page's batch; else it opens a batch of
// its own at the end. Only draws that share no pixel change places, so every
// pixel is drawn over in the order the scene gives and the picture is the
// same as drawing one call a draw.
//
// Design units map to output pixels with the director's scale, y up to y down
// (design origin at the bottom left of the output). Textures are uploaded from
// a Texture2D's pixels on first use and kept as its renderer handle until the
// texture dies or this renderer is destroyed. A texture that cannot be
// uploaded is logged once and drawn as nothing.
//
// The host creates the SDL_Renderer and keeps it alive longer than this
// object; the SdlRenderer does not own it. Main thread only.

#include "render/Renderer.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlRenderer : public Renderer {
public:
    /// present: show each frame at endFrame (a window); false keeps it for
    /// readPixels only (headless: nothing is on a screen).
    explicit SdlRenderer(SDL_Renderer* renderer, bool present = true);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame() override;
    void endFrame() override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    void drawTriangles(Texture2D* texture, const RenderVertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;

    /// What one frame cost: SDL_RenderGeometry calls, and draws whose texture
    /// differs from the draw before them in the same frame.
    struct FrameCounters {
        int drawCalls = 0;
        int textureSwitches = 0;
    };
    /// The counters of the last frame that ended (zero before the first).
    FrameCounters lastFrameCounters() const { return m_lastFrame; }

    /// Off, every drawTriangles is its own SDL call (one draw a quad), for
    /// comparing; on by default.
    void setBatching(bool batching);

    /// Where the frame sits in its window, in window units (top left): a
    /// window of another shape than the frame shows it there, the rest in the
    /// clear colour. Until it is set the frame covers the whole output.
    void setFrameRect(int x, int y, int width, int height);

    /// The colour the frame is cleared to (opaque black by default).
    void setClearColor(const Color4B& color) { m_clearColor = color; }

    /// The last drawn frame as RGBA8 rows from the top, at the output's pixel
    /// size; false when it cannot be read.
    bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba) const;
    /// Textures uploaded and still alive.
    size_t uploadedTextureCount() const { return m_handles.size(); }

    struct TextureHandle; ///< what a Texture2D holds as its renderer handle

private:
    void updateProjection();
    void applyClip();
    SDL_Texture* textureFor(Texture2D* texture);
    static void deleteHandle(void* handle);
    /// True for a drawQuad quad whose picture is neither turned nor flipped on screen.
    static bool isUpright(const std::vector<SDL_Vertex>& vertices, const int* indices,
                          int indexCount);
    /// Pixels a draw may touch, in output pixels (left, top inclusive; right,
    /// bottom exclusive).
    struct PixelBox {
        float left, top, right, bottom;
        bool overlaps(const PixelBox& other) const {
            return left < other.right && other.left < right && top < other.bottom &&
                   other.top < bottom;
        }
        void add(const PixelBox& other);
    };
    struct Batch {
        SDL_Texture* texture = nullptr; ///< null: flat colour
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices; ///< empty on the software path
        PixelBox box{};           ///< every pixel its draws may touch
        /// The boxes of its first draws, the last one grown over the rest:
        /// together they cover every draw, closer than box alone.
        std::vector<PixelBox> draws;
        void add(const PixelBox& drawBox);
        bool overlaps(const PixelBox& drawBox) const;
    };
    /// The batch a draw of this texture covering box goes into: the latest of
    /// its texture when no later batch overlaps box, else a new one at the end.
    Batch& batchFor(SDL_Texture* texture, const PixelBox& box);
    /// Hands the open batches to SDL in order and empties them (keeping their storage).
    void flush();
    static void appendSplitTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                                    int depth, std::vector<SDL_Vertex>& out);
    /// Appends an empty triangle that ends any pairing of the triangles around it.
    static void appendSeparator(std::vector<SDL_Vertex>& out);

    SDL_Renderer* m_renderer;
    bool m_present;
    bool m_software = false;
    bool m_reportedGeometryFailure = false;
    Color4B m_clearColor{0, 0, 0, 255};
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_outputHeight = 0.0f;
    bool m_hasFrameRect = false;
    int m_frameRect[4] = {0, 0, 0, 0};            ///< x, y, width, height in window units
    std::unordered_set<TextureHandle*> m_handles; ///< handles whose SDL texture is ours
    struct PixelRect {
        int x, y, width, height;
    };
    std::vector<PixelRect> m_clips; ///< intersected clip rectangles, innermost last

    bool m_batching = true;
    std::vector<Batch> m_batches;        ///< the open ones first, in drawing order
    size_t m_openBatches = 0;            ///< how many of m_batches are open
    std::vector<SDL_Vertex> m_converted; ///< one draw's vertices in output pixels
    bool m_drewThisFrame = false;
    SDL_Texture* m_lastDrawnTexture = nullptr; ///< of the last SDL call this frame
    FrameCounters m_frame;
    FrameCounters m_lastFrame;
};

} // namespace engine
