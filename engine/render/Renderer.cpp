/*
 * Collects triangles in one pending batch of pixel-space vertices and hands it to SDL when the
 * texture, blending, clip or drawing destination changes, or when the frame ends. A submission is
 * checked first, then converted from points (y up) to pixels (y down) and appended with shifted
 * indices. Clips are kept as a stack of ready-made intersections, and a target pass sets the
 * frame's stack aside until it ends. Code that changes SDL state which pending triangles depend on
 * must flush first, or they are drawn under the new state.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// A single translucent vertex makes the whole submission count as translucent, since blending is
// chosen per batch and not per triangle.
bool opaqueColours(std::span<const Vertex> vertices) {
    for (const Vertex& v : vertices) {
        if (v.color.a != 255) return false;
    }
    return true;
}

// For example 128 * 128 gives 16384 + 128 = 16512; adding 16512 >> 8 = 64 makes 16576, and the
// last shift yields 64, the rounding of 64.25. The arithmetic is done in unsigned int because the
// product does not fit in eight bits.
std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    // Rounded a * b / 255, exact for 0 and 255.
    const unsigned int product = static_cast<unsigned int>(a) * b + 128u;
    return static_cast<std::uint8_t>((product + (product >> 8)) >> 8);
}

}  // namespace

/// Straight alpha over a source whose every pixel and vertex colour has full alpha is the
/// source itself: such triangles are copied without blending, which fills far faster.
Renderer::BatchBlend Renderer::batchBlendFor(BlendMode blend, const Texture* texture, bool opaqueVertices) {
    // Decided before opacity is looked at: an additive source has to be added to what lies below
    // even when its alpha is full, so it can never be copied.
    if (blend == BlendMode::Additive) return BatchBlend::Additive;
    const bool opaqueSource = texture == nullptr || texture->isOpaque();
    return opaqueSource && opaqueVertices ? BatchBlend::Opaque : BatchBlend::Straight;
}

Renderer::Renderer(SDL_Renderer* sdlRenderer) : sdlRenderer_(sdlRenderer) {
    SDL_RendererInfo info{};
    // With a null renderer or a failed query the flag stays false, and `flush` then leaves turned
    // quads as they are.
    if (sdlRenderer_ != nullptr && SDL_GetRendererInfo(sdlRenderer_, &info) == 0) {
        softwareRenderer_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
}

Renderer::~Renderer() {
    // The SDL renderer dies after us and takes its textures with it; make sure no texture keeps
    // a handle into it. Each drop takes the texture out of the set.
    batchVertices_.clear();
    batchIndices_.clear();
    // With no batch texture set, `forgetUpload` sees no match and does not flush while the
    // textures are being dropped.
    batchTexture_ = nullptr;
    while (!uploads_.empty()) (*uploads_.begin())->dropUpload();
}

void Renderer::trackUpload(Texture* texture) { uploads_.insert(texture); }

void Renderer::forgetUpload(Texture* texture) {
    if (batchTexture_ == texture) {
        // A texture going away in the middle of a frame (a label drawing itself anew): draw the
        // batch while its handle is still good.
        flush();
    }
    uploads_.erase(texture);
}

void Renderer::beginFrame(const Color4B& clearColor, float pixelsPerPoint, float pixelHeight) {
    // A request sets the counter to 2: the next frame takes it to 1, the one after to 0 and
    // reclaims. Zero means nothing is pending. This comes before the clear below because
    // reclaiming clears the target itself.
    if (framesBeforeReclaim_ > 0 && --framesBeforeReclaim_ == 0) reclaimDestroyedTextures();
    pixelsPerPoint_ = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
    pixelHeight_ = pixelHeight;
    drawCalls_ = 0;
    opaqueDrawCalls_ = 0;
    triangles_ = 0;
    // Triangles submitted since the last flush are thrown away here, not carried into the new
    // frame.
    batchVertices_.clear();
    batchIndices_.clear();
    batchTexture_ = nullptr;
    batchSdlTexture_ = nullptr;
    // `endFrame` empties the stack itself, so entries found here were pushed after it ran or the
    // frame was never ended.
    if (!clipStack_.empty()) {
        logMessage(LogLevel::Error,
                   "Renderer: %zu clip rectangle(s) left over from the last frame; every pushClip "
                   "needs a popClip",
                   clipStack_.size());
        clipStack_.clear();
    }
    clipEmpty_ = false;
    // Kept so that `beginTarget` can clear its texture to the same colour.
    clearColor_ = clearColor;
    SDL_RenderSetClipRect(sdlRenderer_, nullptr);
    SDL_SetRenderDrawColor(sdlRenderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(sdlRenderer_);
}

void Renderer::beginFrame(const Color4B& clearColor, float pixelsPerPoint, const Rect& viewportPixels) {
    // `endFrame` normally restores the full viewport; this covers a frame that was begun but not
    // ended.
    if (viewportSet_) {
        SDL_RenderSetViewport(sdlRenderer_, nullptr);
        viewportSet_ = false;
    }
    // SDL clears the whole target whatever the viewport: the bars get the clear colour.
    beginFrame(clearColor, pixelsPerPoint, viewportPixels.size.height);
    // The height passed on above is the view's and not the window's, so y = 0 in points falls on
    // the bottom edge of the view.
    const SDL_Rect view{static_cast<int>(std::lround(viewportPixels.origin.x)),
                        static_cast<int>(std::lround(viewportPixels.origin.y)),
                        static_cast<int>(std::lround(viewportPixels.size.width)),
                        static_cast<int>(std::lround(viewportPixels.size.height))};
    // A view that rounds to no width or height is not set, and the frame then draws with the full
    // viewport.
    if (view.w > 0 && view.h > 0) {
        // Geometry and clip rectangles are then relative to the view, and nothing drawn past its
        // edges reaches the bars.
        SDL_RenderSetViewport(sdlRenderer_, &view);
        viewportSet_ = true;
    }
}

bool Renderer::beginTarget(Texture& target, bool keepContent) {
    if (drawingIntoTarget_) {
        logMessage(LogLevel::Error, "Renderer: beginTarget inside another target is refused; end the first one");
        return false;
    }
    // Fetched before anything is changed, so a texture without a usable handle leaves the batch
    // and the clip untouched.
    SDL_Texture* sdlTarget = target.getSdlTexture(*this);
    if (sdlTarget == nullptr) return false;
    // What is batched so far belongs to the frame and must reach it before the destination is
    // switched.
    flush();
    if (SDL_SetRenderTarget(sdlRenderer_, sdlTarget) != 0) {
        logMessage(LogLevel::Error, "Renderer: cannot draw into a %dx%d texture (%s)", target.getPixelsWide(),
                   target.getPixelsHigh(), SDL_GetError());
        return false;
    }
    drawingIntoTarget_ = true;
    // Sets the frame's clips aside for `endTarget`. The flag is reset with them: if the frame's
    // clip was empty, `prepareBatch` would otherwise refuse everything drawn into the target.
    frameClipStack_.swap(clipStack_);
    clipStack_.clear();
    clipEmpty_ = false;
    SDL_RenderSetClipRect(sdlRenderer_, nullptr);
    if (keepContent) return true;
    SDL_SetRenderDrawColor(sdlRenderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(sdlRenderer_);
    return true;
}

void Renderer::endTarget() {
    if (!drawingIntoTarget_) return;
    // The pending triangles belong to the target, so they are drawn before SDL is pointed back at
    // the frame.
    flush();
    SDL_SetRenderTarget(sdlRenderer_, nullptr);
    drawingIntoTarget_ = false;
    // After the swap `frameClipStack_` holds clips the target pass left pushed; they are dropped.
    // `applyClip` then derives both SDL's rectangle and `clipEmpty_` from the restored stack.
    clipStack_.swap(frameClipStack_);
    frameClipStack_.clear();
    applyClip();
}

Size Renderer::getFramePixelSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &width, &height);
    return Size{static_cast<float>(width), static_cast<float>(height)};
}

Size Renderer::getViewPixelSize() const {
    if (!viewportSet_) return getFramePixelSize();
    SDL_Rect view{};
    SDL_RenderGetViewport(sdlRenderer_, &view);
    return Size{static_cast<float>(view.w), static_cast<float>(view.h)};
}

// Gate for both `drawTriangles` forms: false means the caller must append nothing. All checks come
// before the batch is touched, so a refused call does not disturb triangles already waiting. On
// true, the batch has the right texture and blending, and may just have been emptied by a flush.
bool Renderer::prepareBatch(Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                            std::span<const int> indices, bool modulateOpaque) {
    if (vertices.empty() || indices.empty() || clipEmpty_) return false;
    if (indices.size() % 3 != 0) {
        logMessage(LogLevel::Error, "Renderer: %zu indices do not make whole triangles; the geometry is not drawn",
                   indices.size());
        return false;
    }
    // One bad index refuses the whole call. Once shifted by the batch base, it could point at
    // another call's vertices or past the end of the array.
    for (const int index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            logMessage(LogLevel::Error, "Renderer: index %d outside the %zu vertices given; the geometry is not drawn",
                       index, vertices.size());
            return false;
        }
    }
    SDL_Texture* sdlTexture = nullptr;
    if (texture != nullptr) {
        sdlTexture = texture->getSdlTexture(*this);
        if (sdlTexture == nullptr) return false;
    }
    // The vertex scan is skipped when the modulating colour is translucent, as the result cannot
    // be opaque then.
    const BatchBlend batchBlend = batchBlendFor(blend, texture, modulateOpaque && opaqueColours(vertices));
    if (!batchIndices_.empty() && (sdlTexture != batchSdlTexture_ || batchBlend != batchBlend_)) flush();
    // True for the first triangles of a frame and after any flush; the batch takes on the
    // properties of this submission.
    if (batchIndices_.empty()) {
        batchTexture_ = texture;
        batchSdlTexture_ = sdlTexture;
        batchBlend_ = batchBlend;
    }
    return true;
}

// Moves indices from the caller's numbering to the batch's: with 4 vertices already there, 0, 1, 2
// become 4, 5, 6. Triangles are counted here as submitted, so the extra ones made by
// `splitTurnedQuads` do not show in the statistics.
void Renderer::appendIndices(std::span<const int> indices, int base) {
    for (const int index : indices) batchIndices_.push_back(base + index);
    triangles_ += indices.size() / 3;
}

void Renderer::drawTriangles(Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                             std::span<const int> indices) {
    if (!prepareBatch(texture, blend, vertices, indices, true)) return;
    // Read after `prepareBatch`, which may have flushed and so reset the vertex count to zero.
    const int base = static_cast<int>(batchVertices_.size());
    const float scale = pixelsPerPoint_;
    for (const Vertex& v : vertices) {
        // With a height of 600 pixels and 2 pixels per point, y = 100 points lands on row 600 -
        // 200 = 400.
        batchVertices_.push_back(PixelVertex{v.position.x * scale, pixelHeight_ - v.position.y * scale, v.color.r,
                                             v.color.g, v.color.b, v.color.a, v.texCoord.x, v.texCoord.y});
    }
    appendIndices(indices, base);
}

void Renderer::drawTriangles(Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                             std::span<const int> indices, const AffineTransform& toWorld, const Color4B& modulate) {
    // Only the alpha of `modulate` matters for opacity; two full alphas multiply to exactly 255,
    // so the opaque choice still holds for the stored colours.
    if (!prepareBatch(texture, blend, vertices, indices, modulate.a == 255)) return;
    const int base = static_cast<int>(batchVertices_.size());
    // Fold the point-to-pixel scale and the y flip into the transform: one multiply-add per axis.
    const float s = pixelsPerPoint_;
    // World y is b * x + d * y + ty, and pixel y is the height minus that times the scale. Hence b
    // and d change sign, and the height goes into the translation.
    const float a = toWorld.a * s, b = -toWorld.b * s, c = toWorld.c * s, d = -toWorld.d * s;
    const float tx = toWorld.tx * s, ty = pixelHeight_ - toWorld.ty * s;
    const bool plainColor = modulate == Color4B{255, 255, 255, 255};
    for (const Vertex& v : vertices) {
        const float x = v.position.x, y = v.position.y;
        PixelVertex out{a * x + c * y + tx, b * x + d * y + ty, v.color.r,    v.color.g,
                        v.color.b,          v.color.a,          v.texCoord.x, v.texCoord.y};
        if (!plainColor) {
            out.r = multiply(out.r, modulate.r);
            out.g = multiply(out.g, modulate.g);
            out.b = multiply(out.b, modulate.b);
            out.a = multiply(out.a, modulate.a);
        }
        batchVertices_.push_back(out);
    }
    appendIndices(indices, base);
}

void Renderer::splitTurnedQuads() {
    // SDL's software renderer copies any pair of triangles that forms an upright rectangle as
    // a plain (possibly flipped) blit, which cannot show a picture stored turned a quarter.
    // Such pairs are drawn as four triangles around their centre instead, which it leaves to
    // its triangle code. Pairs are counted from the start of the batch, as SDL counts them.
    const std::size_t pairs = batchIndices_.size() / 6;
    std::vector<int> rebuilt;
    bool changed = false;
    for (std::size_t pair = 0; pair < pairs; ++pair) {
        const int* six = &batchIndices_[pair * 6];
        int corners[4];
        int distinct = 0;
        // Finds the distinct vertices among the six indices. Two triangles sharing an edge have
        // four; the loop gives up at a fifth, which is counted but not stored.
        for (int i = 0; i < 6 && distinct <= 4; ++i) {
            bool seen = false;
            for (int j = 0; j < distinct; ++j) seen = seen || corners[j] == six[i];
            if (!seen) {
                if (distinct < 4) corners[distinct] = six[i];
                ++distinct;
            }
        }
        bool turned = false;
        if (distinct == 4) {
            const PixelVertex* v[4];
            for (int i = 0; i < 4; ++i) v[i] = &batchVertices_[static_cast<std::size_t>(corners[i])];
            float minX = v[0]->x, maxX = v[0]->x, minY = v[0]->y, maxY = v[0]->y;
            for (const PixelVertex* p : v) {
                minX = std::min(minX, p->x);
                maxX = std::max(maxX, p->x);
                minY = std::min(minY, p->y);
                maxY = std::max(maxY, p->y);
            }
            // Upright means a rectangle with some area whose every corner lies exactly on the
            // bounds. The comparisons are exact, so a slightly rotated quad fails and is left
            // alone.
            bool upright = minX < maxX && minY < maxY;
            for (const PixelVertex* p : v) {
                upright = upright && (p->x == minX || p->x == maxX) && (p->y == minY || p->y == maxY);
            }
            for (int i = 0; upright && i < 4; ++i) {
                for (int j = i + 1; j < 4; ++j) {
                    // Corners with equal x lie on one vertical edge. In an unturned or mirrored
                    // picture u is the same along it; a differing u means the picture's horizontal
                    // axis runs vertically.
                    if (v[i]->x == v[j]->x && v[i]->u != v[j]->u) turned = true;
                }
            }
            if (upright && turned) {
                // Corners in order around the rectangle, then a fan from the centre.
                auto cornerAt = [&](float x, float y) {
                    for (int i = 0; i < 4; ++i) {
                        if (v[i]->x == x && v[i]->y == y) return corners[i];
                    }
                    return corners[0];
                };
                // Neighbours in the ring share a side of the rectangle, which lets the fan below
                // take one side per triangle.
                const int ring[4] = {cornerAt(minX, minY), cornerAt(maxX, minY), cornerAt(maxX, maxY),
                                     cornerAt(minX, maxY)};
                PixelVertex centre{0.0f, 0.0f, 0, 0, 0, 0, 0.0f, 0.0f};
                unsigned int r = 0, g = 0, b = 0, a = 0;
                for (const PixelVertex* p : v) {
                    centre.x += p->x * 0.25f;
                    centre.y += p->y * 0.25f;
                    centre.u += p->u * 0.25f;
                    centre.v += p->v * 0.25f;
                    r += p->r;
                    g += p->g;
                    b += p->b;
                    a += p->a;
                }
                // Adding 2 rounds to nearest: alphas 255, 255, 255 and 254 sum to 1019, and 1021 /
                // 4 gives 255 instead of 254.
                centre.r = static_cast<std::uint8_t>((r + 2) / 4);
                centre.g = static_cast<std::uint8_t>((g + 2) / 4);
                centre.b = static_cast<std::uint8_t>((b + 2) / 4);
                centre.a = static_cast<std::uint8_t>((a + 2) / 4);
                const int middle = static_cast<int>(batchVertices_.size());
                // May reallocate the vertex array, so the pointers in `v` must not be used from
                // here on; the fan is built from indices alone.
                batchVertices_.push_back(centre);
                // The index list is copied only once a turned pair turns up, starting with the
                // untouched pairs before it. For pair 2 that is the first 12 indices.
                if (!changed) {
                    rebuilt.assign(batchIndices_.begin(),
                                   batchIndices_.begin() + static_cast<std::ptrdiff_t>(pair * 6));
                    changed = true;
                }
                // Twelve indices replace six, so later pairs still start on a multiple of six and
                // are paired as before.
                for (int side = 0; side < 4; ++side) {
                    rebuilt.insert(rebuilt.end(), {middle, ring[side], ring[(side + 1) % 4]});
                }
                continue;
            }
        }
        if (changed) rebuilt.insert(rebuilt.end(), six, six + 6);
    }
    if (!changed) return;
    // An odd last triangle belongs to no pair: of 15 indices the loop covers 12, and the final 3
    // are copied here.
    rebuilt.insert(rebuilt.end(), batchIndices_.begin() + static_cast<std::ptrdiff_t>(pairs * 6), batchIndices_.end());
    batchIndices_.swap(rebuilt);
}

void Renderer::flush() {
    if (batchIndices_.empty()) return;
    if (softwareRenderer_ && batchSdlTexture_ != nullptr) splitTurnedQuads();
    const SDL_BlendMode sdlBlend = batchBlend_ == BatchBlend::Additive ? SDL_BLENDMODE_ADD
                                   : batchBlend_ == BatchBlend::Opaque ? SDL_BLENDMODE_NONE
                                                                       : SDL_BLENDMODE_BLEND;
    // SDL takes the blend mode for geometry from the texture when there is one, and from the
    // renderer's draw state otherwise.
    if (batchSdlTexture_ != nullptr) {
        SDL_SetTextureBlendMode(batchSdlTexture_, sdlBlend);
    } else {
        SDL_SetRenderDrawBlendMode(sdlRenderer_, sdlBlend);
    }
    if (batchBlend_ == BatchBlend::Opaque) ++opaqueDrawCalls_;
    const PixelVertex* first = batchVertices_.data();
    constexpr int stride = static_cast<int>(sizeof(PixelVertex));
    // Position, colour and texture coordinate are read from the same interleaved array, each
    // starting at its field in the first vertex and advancing by one whole vertex.
    const int result = SDL_RenderGeometryRaw(
        sdlRenderer_, batchSdlTexture_, &first->x, stride, reinterpret_cast<const SDL_Color*>(&first->r), stride,
        batchSdlTexture_ != nullptr ? &first->u : nullptr, stride, static_cast<int>(batchVertices_.size()),
        batchIndices_.data(), static_cast<int>(batchIndices_.size()), static_cast<int>(sizeof(int)));
    // A failed call is logged and still counted, and its batch is dropped below rather than tried
    // again.
    if (result != 0) logMessage(LogLevel::Error, "Renderer: SDL_RenderGeometry failed: %s", SDL_GetError());
    ++drawCalls_;
    batchVertices_.clear();
    batchIndices_.clear();
    batchTexture_ = nullptr;
    batchSdlTexture_ = nullptr;
}

void Renderer::pushClip(const Rect& worldRect) {
    // Waiting triangles were submitted under the previous clip and must be drawn before it
    // changes.
    flush();
    // Each entry is stored already cut to the one below, so popping restores the outer clip
    // without recomputing it.
    clipStack_.push_back(clipStack_.empty() ? worldRect : clipStack_.back().intersection(worldRect));
    applyClip();
}

void Renderer::popClip() {
    if (clipStack_.empty()) {
        logMessage(LogLevel::Error, "Renderer: popClip without a matching pushClip is ignored");
        return;
    }
    flush();
    clipStack_.pop_back();
    applyClip();
}

std::optional<Rect> Renderer::getActiveClip() const {
    if (clipStack_.empty()) return std::nullopt;
    return clipStack_.back();
}

void Renderer::applyClip() {
    clipEmpty_ = false;
    if (clipStack_.empty()) {
        SDL_RenderSetClipRect(sdlRenderer_, nullptr);
        return;
    }
    const Rect& clip = clipStack_.back();
    const float s = pixelsPerPoint_;
    // Edges are rounded, not sizes, so two clips meeting at one coordinate meet at the same pixel.
    // The y flip swaps the ends: with a height of 600 and a scale of 2, y from 50 to 150 points
    // becomes rows 300 to 500.
    const int left = static_cast<int>(std::lround(clip.getMinX() * s));
    const int right = static_cast<int>(std::lround(clip.getMaxX() * s));
    const int top = static_cast<int>(std::lround(pixelHeight_ - clip.getMaxY() * s));
    const int bottom = static_cast<int>(std::lround(pixelHeight_ - clip.getMinY() * s));
    if (right <= left || bottom <= top) {
        // SDL treats an empty clip rectangle differently per backend; draw nothing ourselves.
        clipEmpty_ = true;
        return;
    }
    const SDL_Rect pixels{left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(sdlRenderer_, &pixels);
}

void Renderer::endFrame() {
    if (drawingIntoTarget_) {
        logMessage(LogLevel::Error,
                   "Renderer: a target was still being drawn into at the end of the frame; every "
                   "beginTarget needs an endTarget");
        // Runs before the clip check below because it brings back the frame's stack, whose
        // unpopped entries are then reported too.
        endTarget();
    }
    flush();
    if (!clipStack_.empty()) {
        logMessage(LogLevel::Error,
                   "Renderer: %zu clip rectangle(s) still pushed at the end of the frame; every "
                   "pushClip needs a popClip",
                   clipStack_.size());
        clipStack_.clear();
        clipEmpty_ = false;
    }
    SDL_RenderSetClipRect(sdlRenderer_, nullptr);
    // Restored before the tasks run, so a task reading pixels sees the whole target, bars
    // included.
    if (viewportSet_) {
        SDL_RenderSetViewport(sdlRenderer_, nullptr);
        viewportSet_ = false;
    }
    lastFrameDrawCalls_ = drawCalls_;
    lastFrameOpaqueDrawCalls_ = opaqueDrawCalls_;
    lastFrameTriangles_ = triangles_;
    std::vector<std::function<void(Renderer&)>> tasks;
    // The queue is emptied before any task runs, so a task that calls `runAfterFrame` queues work
    // for the next `endFrame` and does not alter the list being walked.
    tasks.swap(afterFrameTasks_);
    for (auto& task : tasks) task(*this);
}

void Renderer::reclaimDestroyedTextures() {
    // Waiting for the queue (a pixel read back) is not enough: llvmpipe keeps what its last
    // two drawings used until it reuses their slots for new ones. Two drawings of its own
    // (clears, which the next frame does anyway), each waited for, release the rest.
    constexpr int kDrawingsHeldByTheDriver = 2;
    for (int i = 0; i < kDrawingsHeldByTheDriver; ++i) {
        SDL_RenderClear(sdlRenderer_);
        Uint32 pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        // The value read is not used; the read is there to make SDL submit the clear and wait for
        // it.
        SDL_RenderReadPixels(sdlRenderer_, &one, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
    }
}

void Renderer::runAfterFrame(std::function<void(Renderer&)> task) {
    // An empty function is dropped here, since calling one in `endFrame` would throw.
    if (task) afterFrameTasks_.push_back(std::move(task));
}

}  // namespace engine
