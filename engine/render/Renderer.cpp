// PLACEHOLDER: replaced by the real renderer.
#include "render/Renderer.h"
namespace engine {
Renderer::Renderer(SDL_Renderer* sdlRenderer) : sdlRenderer_(sdlRenderer) {}
Renderer::~Renderer() = default;
void Renderer::beginFrame(const Color4B&, float, float) {}
void Renderer::drawTriangles(Texture*, BlendMode, std::span<const Vertex>, std::span<const int>) {}
void Renderer::pushClip(const Rect&) {}
void Renderer::popClip() {}
void Renderer::endFrame() {}
void Renderer::flush() {}
}  // namespace engine
