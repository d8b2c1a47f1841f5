#include "backend/SdlRenderer.h"

#include "core/Director.h"
#include "core/Log.h"
#include "render/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

/// Owned by the Texture2D (freed by deleteHandle when it dies). The SDL
/// texture belongs to the renderer named by owner; it is null once that
/// renderer is gone, or when the upload failed (failed stays true then).
struct SdlRenderer::TextureHandle {
    SDL_Texture* texture = nullptr;
    SdlRenderer* owner = nullptr;
    bool failed = false;
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool present)
    : m_renderer(renderer), m_present(present) {
    Texture2D::setHandleDeleter(&SdlRenderer::deleteHandle);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    m_software =
        SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
    // Textures may outlive us: they keep their handle, now empty, and upload
    // again if another renderer draws them.
    for (TextureHandle* handle : m_handles) {
        SDL_DestroyTexture(handle->texture);
        handle->texture = nullptr;
        handle->owner = nullptr;
    }
}

void SdlRenderer::deleteHandle(void* opaque) {
    auto* handle = static_cast<TextureHandle*>(opaque);
    if (handle->owner && handle->texture) {
        SdlRenderer& owner = *handle->owner;
        const auto open = owner.m_batches.begin() + static_cast<long>(owner.m_openBatches);
        if (std::any_of(owner.m_batches.begin(), open,
                        [&](const Batch& batch) { return batch.texture == handle->texture; })) {
            owner.flush(); // an open batch still draws it
        }
    }
    if (handle->owner) {
        handle->owner->m_handles.erase(handle);
        SDL_DestroyTexture(handle->texture);
    }
    delete handle;
}

void SdlRenderer::updateProjection() {
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(m_renderer, &outputWidth, &outputHeight);
    if (m_hasFrameRect) {
        // The frame's rectangle in output pixels (more than window units on a
        // high-density screen); drawing and clipping are relative to it.
        int windowWidth = outputWidth;
        int windowHeight = outputHeight;
        if (SDL_Window* window = SDL_RenderGetWindow(m_renderer)) {
            SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        }
        const double densityX = windowWidth > 0 ? double(outputWidth) / windowWidth : 1.0;
        const double densityY = windowHeight > 0 ? double(outputHeight) / windowHeight : 1.0;
        SDL_Rect viewport{static_cast<int>(std::lround(m_frameRect[0] * densityX)),
                          static_cast<int>(std::lround(m_frameRect[1] * densityY)),
                          static_cast<int>(std::lround(m_frameRect[2] * densityX)),
                          static_cast<int>(std::lround(m_frameRect[3] * densityY))};
        SDL_RenderSetViewport(m_renderer, &viewport);
        outputWidth = viewport.w;
        outputHeight = viewport.h;
    }
    m_outputHeight = static_cast<float>(outputHeight);
    Director* director = Director::getInstance();
    Size frame = director->getFrameSize();
    // A high-density window has more output pixels than frame pixels.
    float densityX = frame.width > 0 ? outputWidth / frame.width : 1.0f;
    float densityY = frame.height > 0 ? outputHeight / frame.height : 1.0f;
    m_scaleX = director->getScaleX() * densityX;
    m_scaleY = director->getScaleY() * densityY;
}

void SdlRenderer::setFrameRect(int x, int y, int width, int height) {
    m_hasFrameRect = true;
    m_frameRect[0] = x;
    m_frameRect[1] = y;
    m_frameRect[2] = width;
    m_frameRect[3] = height;
}

void SdlRenderer::beginFrame() {
    updateProjection();
    m_openBatches = 0;
    m_frame = FrameCounters();
    m_drewThisFrame = false;
    m_lastDrawnTexture = nullptr;
    m_clips.clear(); // a frame starts unclipped, whatever the last one left
    applyClip();
    SDL_SetRenderDrawColor(m_renderer, m_clearColor.r, m_clearColor.g, m_clearColor.b,
                           m_clearColor.a);
    SDL_RenderClear(m_renderer);
}

void SdlRenderer::pushClip(const Rect& worldRect) {
    // Outward to whole pixels, y down.
    int left = static_cast<int>(std::floor(worldRect.getMinX() * m_scaleX));
    int right = static_cast<int>(std::ceil(worldRect.getMaxX() * m_scaleX));
    int top = static_cast<int>(std::floor(m_outputHeight - worldRect.getMaxY() * m_scaleY));
    int bottom = static_cast<int>(std::ceil(m_outputHeight - worldRect.getMinY() * m_scaleY));
    if (!m_clips.empty()) {
        const PixelRect& outer = m_clips.back();
        left = std::max(left, outer.x);
        top = std::max(top, outer.y);
        right = std::min(right, outer.x + outer.width);
        bottom = std::min(bottom, outer.y + outer.height);
    }
    m_clips.push_back({left, top, std::max(right - left, 0), std::max(bottom - top, 0)});
    applyClip();
}

void SdlRenderer::popClip() {
    if (!m_clips.empty()) {
        m_clips.pop_back();
    }
    applyClip();
}

void SdlRenderer::applyClip() {
    flush(); // what was gathered under the old clip is drawn under it
    if (m_clips.empty()) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    const PixelRect& clip = m_clips.back();
    SDL_Rect rect{clip.x, clip.y, clip.width, clip.height};
    SDL_RenderSetClipRect(m_renderer, &rect);
}

void SdlRenderer::endFrame() {
    flush();
    m_lastFrame = m_frame;
    if (m_present) {
        SDL_RenderPresent(m_renderer);
    } else {
        SDL_RenderFlush(m_renderer);
    }
}

SDL_Texture* SdlRenderer::textureFor(Texture2D* texture) {
    auto* handle = static_cast<TextureHandle*>(texture->getRendererHandle());
    if (handle && handle->owner == this) {
        return handle->texture;
    }
    if (handle && handle->failed) {
        return nullptr;
    }
    if (!handle) {
        handle = new TextureHandle();
        texture->setRendererHandle(handle);
    } else if (handle->owner) {
        // Drawn by another live renderer before: move it here.
        handle->owner->m_handles.erase(handle);
        SDL_DestroyTexture(handle->texture);
        handle->texture = nullptr;
        handle->owner = nullptr;
    }
    int width = texture->getPixelsWide();
    int height = texture->getPixelsHigh();
    SDL_Texture* uploaded = nullptr;
    if (width > 0 && height > 0) {
        uploaded = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     width, height);
    }
    if (uploaded &&
        SDL_UpdateTexture(uploaded, nullptr, texture->getPixels().data(), width * 4) != 0) {
        SDL_DestroyTexture(uploaded);
        uploaded = nullptr;
    }
    if (!uploaded) {
        log("render: cannot upload \"%s\" (%dx%d): %s", texture->getName().c_str(), width, height,
            SDL_GetError());
        handle->failed = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);
    handle->texture = uploaded;
    handle->owner = this;
    m_handles.insert(handle);
    return uploaded;
}

void SdlRenderer::setBatching(bool batching) {
    flush();
    m_batching = batching;
}

namespace {

/// How many open batches a draw looks back over for one of its texture: the
/// search stays short on a frame of many batches, which at worst costs a call.
constexpr size_t kBatchLookBack = 32;
/// How many draw boxes a batch keeps apart (a dialog's parts; the board's
/// bubbles share one box).
constexpr size_t kDrawBoxesKept = 24;

} // namespace

void SdlRenderer::PixelBox::add(const PixelBox& other) {
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

void SdlRenderer::Batch::add(const PixelBox& drawBox) {
    box.add(drawBox);
    if (draws.size() < kDrawBoxesKept) {
        draws.push_back(drawBox);
    } else {
        draws.back().add(drawBox);
    }
}

bool SdlRenderer::Batch::overlaps(const PixelBox& drawBox) const {
    return box.overlaps(drawBox) &&
           std::any_of(draws.begin(), draws.end(),
                       [&](const PixelBox& kept) { return kept.overlaps(drawBox); });
}

SdlRenderer::Batch& SdlRenderer::batchFor(SDL_Texture* texture, const PixelBox& box) {
    const size_t oldest = m_openBatches > kBatchLookBack ? m_openBatches - kBatchLookBack : 0;
    for (size_t i = m_openBatches; m_batching && i > oldest; --i) {
        Batch& batch = m_batches[i - 1];
        if (batch.texture == texture) {
            batch.add(box);
            return batch;
        }
        if (batch.overlaps(box)) {
            break; // it must stay drawn before this draw
        }
    }
    if (m_openBatches == m_batches.size()) {
        m_batches.emplace_back();
    }
    Batch& batch = m_batches[m_openBatches++];
    batch.texture = texture;
    batch.vertices.clear();
    batch.indices.clear();
    batch.draws.clear();
    batch.box = box;
    batch.draws.push_back(box);
    return batch;
}

void SdlRenderer::appendSeparator(std::vector<SDL_Vertex>& out) {
    // A triangle of no area far outside the output shares no corner with any
    // other, so the software renderer never pairs across it, and draws nothing.
    SDL_Vertex nowhere{};
    nowhere.position.x = -4096.0f;
    nowhere.position.y = -4096.0f;
    out.insert(out.end(), 3, nowhere);
}

void SdlRenderer::flush() {
    for (size_t i = 0; i < m_openBatches; ++i) {
        const Batch& batch = m_batches[i];
        if (batch.vertices.empty()) {
            continue;
        }
        const bool indexed = !batch.indices.empty();
        const bool drawn = SDL_RenderGeometry(m_renderer, batch.texture, batch.vertices.data(),
                                              static_cast<int>(batch.vertices.size()),
                                              indexed ? batch.indices.data() : nullptr,
                                              static_cast<int>(batch.indices.size())) == 0;
        if (!drawn && !m_reportedGeometryFailure) {
            m_reportedGeometryFailure = true;
            log("render: SDL_RenderGeometry failed: %s", SDL_GetError());
        }
        ++m_frame.drawCalls;
        if (m_drewThisFrame && batch.texture != m_lastDrawnTexture) {
            ++m_frame.textureSwitches;
        }
        m_drewThisFrame = true;
        m_lastDrawnTexture = batch.texture;
    }
    m_openBatches = 0;
}

void SdlRenderer::drawTriangles(Texture2D* texture, const RenderVertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
    if (vertexCount <= 0 || !vertices) {
        return;
    }
    if (!m_clips.empty() && (m_clips.back().width == 0 || m_clips.back().height == 0)) {
        return; // clipped away entirely
    }
    if (std::none_of(vertices, vertices + vertexCount,
                     [](const RenderVertex& vertex) { return vertex.color.a != 0; })) {
        // Every texture and colour blends by the vertices' alpha: triangles of
        // none leave every pixel as it was (a faded-out part, a hidden bone's skin).
        return;
    }
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = textureFor(texture);
        if (!sdlTexture) {
            return; // a picture we cannot show is drawn as nothing, not as a flat box
        }
    }
    const int count = indices ? indexCount : vertexCount;
    for (int i = 0; indices && i < count; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) {
            return; // a bad index draws nothing rather than reading past the vertices
        }
    }
    m_converted.resize(static_cast<size_t>(vertexCount));
    PixelBox box{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                 std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (int i = 0; i < vertexCount; ++i) {
        const RenderVertex& in = vertices[i];
        SDL_Vertex& out = m_converted[static_cast<size_t>(i)];
        out.position.x = in.position.x * m_scaleX;
        out.position.y = m_outputHeight - in.position.y * m_scaleY;
        out.color = SDL_Color{in.color.r, in.color.g, in.color.b, in.color.a};
        out.tex_coord.x = in.texCoord.x;
        out.tex_coord.y = in.texCoord.y;
        box.add({out.position.x, out.position.y, out.position.x, out.position.y});
    }
    // Out to whole pixels and one more each way: a pixel the rasterizer or a
    // filtered copy touches lies inside.
    box = {std::floor(box.left) - 1, std::floor(box.top) - 1, std::ceil(box.right) + 1,
           std::ceil(box.bottom) + 1};
    Batch& batch = batchFor(sdlTexture, box);
    if (sdlTexture && m_software) {
        // The software renderer's textured triangles lose precision when they
        // are large (a full-screen picture shows a seam along its diagonal,
        // a tablet-sized panel loses a corner), so big ones are split first.
        // It also takes two triangles that cover an axis-aligned rectangle for a
        // plain copy of the picture, losing a quarter turn or a flip inside it:
        // the triangles of a turned quad are kept apart by an empty one.
        const bool upright = isUpright(m_converted, indices, indexCount);
        for (int first = 0; first + 3 <= count; first += 3) {
            const SDL_Vertex* corner[3];
            for (int k = 0; k < 3; ++k) {
                const int index = indices ? indices[first + k] : first + k;
                corner[k] = &m_converted[static_cast<size_t>(index)];
            }
            appendSplitTriangle(*corner[0], *corner[1], *corner[2], 0, batch.vertices);
            if (!upright) {
                appendSeparator(batch.vertices);
            }
        }
    } else {
        const int base = static_cast<int>(batch.vertices.size());
        batch.vertices.insert(batch.vertices.end(), m_converted.begin(), m_converted.end());
        for (int i = 0; i < count - count % 3; ++i) {
            batch.indices.push_back(base + (indices ? indices[i] : i));
        }
    }
    if (!m_batching) {
        flush();
    }
}

namespace {

/// Textured triangles wider or taller than this many pixels are split for
/// the software renderer; below it its sampling is exact.
constexpr float kLargestSoftwareTriangle = 256.0f;
/// Six levels of splitting take a 16384-pixel triangle below the limit.
constexpr int kMostSplits = 6;

SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    SDL_Vertex middle;
    middle.position.x = (a.position.x + b.position.x) * 0.5f;
    middle.position.y = (a.position.y + b.position.y) * 0.5f;
    middle.tex_coord.x = (a.tex_coord.x + b.tex_coord.x) * 0.5f;
    middle.tex_coord.y = (a.tex_coord.y + b.tex_coord.y) * 0.5f;
    auto mix = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    middle.color = SDL_Color{mix(a.color.r, b.color.r), mix(a.color.g, b.color.g),
                             mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)};
    return middle;
}

} // namespace

void SdlRenderer::appendSplitTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                                      int depth, std::vector<SDL_Vertex>& out) {
    const float width = std::max({a.position.x, b.position.x, c.position.x}) -
                        std::min({a.position.x, b.position.x, c.position.x});
    const float height = std::max({a.position.y, b.position.y, c.position.y}) -
                         std::min({a.position.y, b.position.y, c.position.y});
    if (depth >= kMostSplits ||
        (width <= kLargestSoftwareTriangle && height <= kLargestSoftwareTriangle)) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
        return;
    }
    // Four halves-of-the-edges triangles, each turning the same way as the whole.
    const SDL_Vertex ab = midpoint(a, b);
    const SDL_Vertex bc = midpoint(b, c);
    const SDL_Vertex ca = midpoint(c, a);
    appendSplitTriangle(a, ab, ca, depth + 1, out);
    appendSplitTriangle(ab, b, bc, depth + 1, out);
    appendSplitTriangle(ca, bc, c, depth + 1, out);
    appendSplitTriangle(ab, bc, ca, depth + 1, out);
}

bool SdlRenderer::isUpright(const std::vector<SDL_Vertex>& vertices, const int* indices,
                            int indexCount) {
    // A drawQuad quad is upright when the picture's u runs with screen x along
    // edge 0-1 and its v with screen y along edge 1-2.
    if (vertices.size() != 4 || !indices || indexCount != 6 ||
        !std::equal(indices, indices + 6, kQuadIndices)) {
        return false;
    }
    const SDL_Vertex& a = vertices[0];
    const SDL_Vertex& b = vertices[1];
    const SDL_Vertex& c = vertices[2];
    bool bottomEdgeAlongX = a.position.y == b.position.y && a.tex_coord.y == b.tex_coord.y &&
                            (b.position.x - a.position.x) * (b.tex_coord.x - a.tex_coord.x) > 0;
    bool sideEdgeAlongY = b.position.x == c.position.x && b.tex_coord.x == c.tex_coord.x &&
                          (c.position.y - b.position.y) * (c.tex_coord.y - b.tex_coord.y) > 0;
    return bottomEdgeAlongX && sideEdgeAlongY;
}

bool SdlRenderer::readPixels(int& width, int& height, std::vector<uint8_t>& rgba) const {
    if (SDL_GetRendererOutputSize(m_renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        return false;
    }
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    // The whole output, the bars beside a frame rectangle included: SDL reads
    // only within the viewport.
    SDL_Rect viewport;
    SDL_RenderGetViewport(m_renderer, &viewport);
    if (m_hasFrameRect) {
        SDL_RenderSetViewport(m_renderer, nullptr);
    }
    const int read =
        SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4);
    if (m_hasFrameRect) {
        SDL_RenderSetViewport(m_renderer, &viewport);
    }
    if (read != 0) {
        log("render: cannot read the frame: %s", SDL_GetError());
        rgba.clear();
        return false;
    }
    return true;
}

} // namespace engine
