#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/Types.h"

struct SDL_Renderer;
struct SDL_Texture;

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
/// texture and a blend mode. Straight-alpha triangles that cannot let anything through (an
/// opaque texture or none, and full alpha in every vertex colour) are drawn without blending:
/// the same pixels for much less fill. Converts points to pixels with the director's content scale and
/// flips y. Main thread only; everything submitted between `beginFrame` and `endFrame` belongs
/// to one frame.
///
/// Textures are uploaded to the SDL renderer on first use; when the renderer goes away it drops
/// every upload it made, so textures may outlive it (they upload again to the next one).
class Renderer {
public:
    /// `sdlRenderer` is not owned and must outlive this object.
    explicit Renderer(SDL_Renderer* sdlRenderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// `pixelsPerPoint` scales points to pixels; `pixelHeight` is the target's height, used to
    /// flip y. Clears the target and turns clipping off.
    void beginFrame(const Color4B& clearColor, float pixelsPerPoint, float pixelHeight);
    /// The same for a view on part of the target: the whole target is cleared (the part outside
    /// the view stays plain), then everything is drawn into `viewportPixels` (origin top-left,
    /// whole pixels) and cut at its edges. `endFrame` gives the whole target back, so what reads
    /// the frame afterwards sees all of it.
    void beginFrame(const Color4B& clearColor, float pixelsPerPoint, const Rect& viewportPixels);
    /// `texture` may be null for plain coloured triangles. Indices refer to `vertices`, three per
    /// triangle; a call with an index out of range is refused with a log line.
    void drawTriangles(Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                       std::span<const int> indices);
    /// The same with vertices in a node's space: positions go through `toWorld` (node space to
    /// world points) and colours are multiplied by `modulate` on the way into the batch, so nodes
    /// can keep their geometry between frames.
    void drawTriangles(Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                       std::span<const int> indices, const AffineTransform& toWorld, const Color4B& modulate);
    /// Limits drawing to `worldRect` (points) intersected with the active clip until `popClip`.
    /// When the two do not overlap nothing is drawn until the matching `popClip`.
    void pushClip(const Rect& worldRect);
    void popClip();
    /// The clip in force, in world points; nothing when drawing is not clipped.
    std::optional<Rect> getActiveClip() const;
    /// Flushes what is batched, then runs the tasks queued with `runAfterFrame`. The surface
    /// presents the frame afterwards.
    void endFrame();

    /// Draws what follows into `target` instead of the frame, until `endTarget`: the same
    /// mapping of points to pixels as the frame, no clip, the target first cleared to the
    /// frame's clear colour (or, with `keepContent`, drawn over what an earlier target pass of
    /// the same texture left). `target` must come from `Texture::newRenderTarget` on this
    /// renderer. False (and nothing changes) when it cannot be drawn into; targets do not nest.
    bool beginTarget(Texture& target, bool keepContent = false);
    /// Back to the frame, with its clip as it was.
    void endTarget();
    /// The size in pixels of what is drawn into: the window's drawable size, or the target's
    /// between `beginTarget` and `endTarget`.
    Size getFramePixelSize() const;
    /// Pixel size of the view this frame draws into: the frame less the bars beside or above it
    /// (see the viewport form of `beginFrame`), the whole frame where there are none.
    Size getViewPixelSize() const;
    const Color4B& getClearColor() const { return clearColor_; }

    /// Makes the driver give back now the memory of the textures destroyed since the last
    /// frame, instead of at the next present: an asynchronous driver (llvmpipe draws on worker
    /// threads, frames behind) frees a destroyed texture only after it has finished a later
    /// drawing. Clears the target and waits for the driver, so call it between frames only.
    void reclaimDestroyedTextures();
    /// The same, done as the frame after the next one begins: a frame that lets many textures
    /// go while it has much to draw (the score board's) does not wait for the driver as well.
    void reclaimDestroyedTexturesSoon() { framesBeforeReclaim_ = 2; }

    /// Runs `task` once at the end of the next `endFrame`, after everything of the frame has been
    /// drawn and before it is presented (the moment to read the pixels back).
    void runAfterFrame(std::function<void(Renderer&)> task);

    SDL_Renderer* getSdlRenderer() const { return sdlRenderer_; }
    float getPixelsPerPoint() const { return pixelsPerPoint_; }
    /// SDL_RenderGeometry calls issued during the last finished frame.
    std::size_t getDrawCallCount() const { return lastFrameDrawCalls_; }
    /// Of those, the calls drawn without blending (opaque pictures).
    std::size_t getOpaqueDrawCallCount() const { return lastFrameOpaqueDrawCalls_; }
    /// Triangles drawn during the last finished frame.
    std::size_t getTriangleCount() const { return lastFrameTriangles_; }

    /// Bookkeeping of uploads, called by Texture only.
    void trackUpload(Texture* texture);
    void forgetUpload(Texture* texture);

private:
    /// Same layout as SDL_Vertex, so the batch goes to SDL without a copy.
    struct PixelVertex {
        float x;
        float y;
        std::uint8_t r, g, b, a;
        float u;
        float v;
    };

    /// How a batch is blended. `Opaque` is straight alpha over a source that lets nothing through,
    /// copied without blending.
    enum class BatchBlend : std::uint8_t { Opaque, Straight, Additive };
    static BatchBlend batchBlendFor(BlendMode blend, const Texture* texture, bool opaqueVertices);

    /// `modulateOpaque`: the colour the vertices are multiplied by has full alpha.
    bool prepareBatch(Texture* texture, BlendMode blend, std::span<const Vertex> vertices, std::span<const int> indices,
                      bool modulateOpaque);
    void appendIndices(std::span<const int> indices, int base);
    void flush();
    void applyClip();
    void splitTurnedQuads();

    SDL_Renderer* sdlRenderer_;
    bool softwareRenderer_ = false;
    float pixelsPerPoint_ = 1.0f;
    float pixelHeight_ = 0.0f;
    bool viewportSet_ = false;
    Texture* batchTexture_ = nullptr;
    SDL_Texture* batchSdlTexture_ = nullptr;
    BatchBlend batchBlend_ = BatchBlend::Straight;
    std::vector<PixelVertex> batchVertices_;
    std::vector<int> batchIndices_;
    std::vector<Rect> clipStack_;
    bool clipEmpty_ = false;
    Color4B clearColor_{0, 0, 0, 255};
    int framesBeforeReclaim_ = 0;  // counted down by beginFrame
    bool drawingIntoTarget_ = false;
    std::vector<Rect> frameClipStack_;
    std::vector<std::function<void(Renderer&)>> afterFrameTasks_;
    std::unordered_set<Texture*> uploads_;
    std::size_t drawCalls_ = 0;
    std::size_t opaqueDrawCalls_ = 0;
    std::size_t triangles_ = 0;
    std::size_t lastFrameDrawCalls_ = 0;
    std::size_t lastFrameOpaqueDrawCalls_ = 0;
    std::size_t lastFrameTriangles_ = 0;
};

}  // namespace engine
