#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"
#include "engine/scene/Node.h"

namespace engine {

class Renderer;
class Texture;

/// Pictures that never move, drawn once into one texture the size of the view and from then on
/// as that texture alone, without blending: a stack of full-screen layers costs one screen of
/// fill a frame instead of one for each layer. Composed again when the view's pixel size or
/// scale changes (a resized window), after `recompose`, or when the renderer lost the texture.
///
/// Meant for the bottom of a scene: the texture starts as the frame's clear colour, so what the
/// children let through shows that colour, as it would on screen with nothing beneath them.
/// The children are drawn with this node's transform while composing; moving, fading or
/// changing them later shows only after `recompose`. Where the renderer cannot draw into a
/// texture the children are drawn as usual. Main thread only.
class ComposedLayer : public Node {
public:
    static ComposedLayer* create();

    /// Composes again at the next frame (after a change to a child).
    void recompose() {
        composedFor_ = {};
        composingFor_ = {};
    }
    /// Composes one more child into the texture, for a scene that is not shown yet, so that a
    /// stack of large layers is not all drawn in one frame: the first call makes the texture
    /// (or takes the one there) and clears it, each later call draws the next child over what
    /// the earlier ones left, the same pixels as composing at once. True when nothing is left to
    /// compose (also where the renderer cannot draw into a texture); the next `visit` then only
    /// draws the texture. Call between `Renderer::beginFrame` and `endFrame`, with the layer in
    /// the place it is shown at.
    bool composeNextChild(Renderer& renderer);
    /// How many times the children have been drawn into the texture (for tests and benchmarks).
    unsigned long getCompositionCount() const { return compositions_; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

protected:
    ComposedLayer() = default;

private:
    struct Key {
        Size pixels;
        float pixelsPerPoint = 0.0f;
        const Renderer* renderer = nullptr;
        bool operator==(const Key&) const = default;
    };

    Key keyFor(const Renderer& renderer) const;
    bool isComposedFor(Renderer& renderer, const Key& key) const;
    /// A texture of the key's size for `renderer`, made unless the one there fits.
    bool prepareTexture(Renderer& renderer, const Key& key);
    void finishComposition(const Renderer& renderer, const Key& key);
    bool compose(Renderer& renderer, const AffineTransform& parentTransform, const Key& key);

    RefPtr<Texture> composed_;
    Key composedFor_;
    Key composingFor_;  // a composition child by child under way
    std::size_t childrenComposed_ = 0;
    Key refusedFor_;
    unsigned long compositions_ = 0;
};

}  // namespace engine
