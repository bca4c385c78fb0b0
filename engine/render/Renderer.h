#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "core/Types.h"

struct SDL_Renderer;

namespace engine {

class Texture;

enum class BlendMode {
    /// Straight alpha: src * a + dst * (1 - a).
    Normal,
    /// src * a + dst.
    Additive,
};

/// One vertex of a triangle: position in world points (y up), colour already multiplied by the
/// node's displayed colour and opacity, texture coordinate 0 to 1 (ignored without a texture).
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

/// Draws triangle lists through SDL_RenderGeometry, batching consecutive triangles that share a
/// texture and a blend mode. Converts points to pixels with the director's content scale and
/// flips y. Main thread only; everything submitted between `beginFrame` and `endFrame` belongs
/// to one frame.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* sdlRenderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// `pixelsPerPoint` scales points to pixels; `pixelHeight` is the target's height, used to
    /// flip y.
    void beginFrame(const Color4B& clearColor, float pixelsPerPoint, float pixelHeight);
    /// `texture` may be null for plain coloured triangles. Indices refer to `vertices`.
    void drawTriangles(Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                       std::span<const int> indices);
    /// Limits drawing to `worldRect` (points) intersected with the active clip until `popClip`.
    void pushClip(const Rect& worldRect);
    void popClip();
    /// Flushes what is batched. The surface presents the frame afterwards.
    void endFrame();

    SDL_Renderer* getSdlRenderer() const { return sdlRenderer_; }
    /// SDL_RenderGeometry calls issued during the last finished frame.
    std::size_t getDrawCallCount() const { return lastFrameDrawCalls_; }

private:
    void flush();

    SDL_Renderer* sdlRenderer_;
    float pixelsPerPoint_ = 1.0f;
    float pixelHeight_ = 0.0f;
    Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Normal;
    std::vector<float> batchXY_;
    std::vector<int> batchColors_;
    std::vector<float> batchUV_;
    std::vector<int> batchIndices_;
    std::vector<Rect> clipStack_;
    std::size_t drawCalls_ = 0;
    std::size_t lastFrameDrawCalls_ = 0;
};

}  // namespace engine
