#include "engine/scene/Director.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/action/ActionManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/ComposedLayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
Director* instance = nullptr;
}

Director* Director::getInstance() {
    if (instance == nullptr) instance = new Director();
    return instance;
}

Director* Director::getExistingInstance() { return instance; }

void Director::destroyInstance() {
    if (instance == nullptr) return;
    Director* dying = instance;
    if (dying->runningScene_) {
        dying->runningScene_->onExitTransitionDidStart();
        dying->runningScene_->onExit();
        dying->runningScene_->cleanup();
    }
    dying->runningScene_.reset();
    dying->nextScene_.reset();
    dying->nextSceneBuilder_ = nullptr;
    dying->builtScene_.reset();
    AutoreleasePool::current().drain();
    // Nodes still alive unregister themselves from the managers, so keep the instance reachable
    // until everything is gone.
    delete dying;
    instance = nullptr;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {
    // Actions advance as one per-frame update of the scheduler, ahead of every other update.
    ActionManager* actions = actionManager_.get();
    scheduler_->scheduleUpdate([actions](float dt) { actions->update(dt); }, actions, std::numeric_limits<int>::min(),
                               false);
}

Director::~Director() {
    // A picture half uploaded goes before the renderer it is on.
    TextureCache::getInstance()->cancelImageInSteps();
    renderer_.reset();
    surface_.reset();
}

void Director::setSurface(std::unique_ptr<Surface> surface) {
    TextureCache::getInstance()->cancelImageInSteps();
    renderer_.reset();
    surface_ = std::move(surface);
    if (surface_ && surface_->getSdlRenderer() != nullptr) {
        renderer_ = std::make_unique<Renderer>(surface_->getSdlRenderer());
    }
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy /*policy*/) {
    if (width <= 0.0f || height <= 0.0f) {
        logMessage(LogLevel::Error, "Director: design resolution %gx%g ignored; both sides must be positive",
                   static_cast<double>(width), static_cast<double>(height));
        return;
    }
    designSize_ = Size{width, height};
}

void Director::setVisibleWidthRange(float narrowest, float widest) {
    if (narrowest < 0.0f || widest < 0.0f || (narrowest > 0.0f && widest > 0.0f && narrowest > widest)) {
        logMessage(LogLevel::Error, "Director: visible width range %g to %g ignored; give 0 < narrowest <= widest",
                   static_cast<double>(narrowest), static_cast<double>(widest));
        return;
    }
    narrowestVisibleWidth_ = narrowest;
    widestVisibleWidth_ = widest;
    sceneVisibleSize_.reset();
}

void Director::setFallbackPixelSize(const Size& pixels) {
    fallbackPixelSize_ = pixels;
    sceneVisibleSize_.reset();
}

Size Director::currentPixelSize() const { return surface_ ? surface_->getPixelSize() : fallbackPixelSize_; }

Size Director::visibleSizeFor(const Size& pixels) const {
    if (pixels.height <= 0.0f || pixels.width <= 0.0f) return designSize_;
    float width = pixels.width * designSize_.height / pixels.height;
    if (narrowestVisibleWidth_ > 0.0f) width = std::max(width, narrowestVisibleWidth_);
    if (widestVisibleWidth_ > 0.0f) width = std::min(width, widestVisibleWidth_);
    return Size{width, designSize_.height};
}

Size Director::getVisibleSize() const {
    if (sceneVisibleSize_) return *sceneVisibleSize_;
    return visibleSizeFor(currentPixelSize());
}

Rect Director::getViewportInPixels() const {
    const Size pixels = currentPixelSize();
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) return Rect{Vec2{}, pixels};
    const Size view = getVisibleSize();
    const float scale = std::min(pixels.width / view.width, pixels.height / view.height);
    // Whole pixels, so that the bars are crisp and the renderer's viewport is exact.
    const float width = std::min(pixels.width, std::round(view.width * scale));
    const float height = std::min(pixels.height, std::round(view.height * scale));
    return Rect{std::floor((pixels.width - width) / 2.0f), std::floor((pixels.height - height) / 2.0f), width, height};
}

float Director::getContentScaleFactor() const {
    const Rect viewport = getViewportInPixels();
    if (viewport.size.height <= 0.0f) return 1.0f;
    return viewport.size.height / designSize_.height;
}

Vec2 Director::convertToPoints(float pixelX, float pixelY) const {
    const Rect viewport = getViewportInPixels();
    const float scale = getContentScaleFactor();
    return Vec2{(pixelX - viewport.origin.x) / scale, designSize_.height - (pixelY - viewport.origin.y) / scale};
}

bool Director::isPixelInView(float pixelX, float pixelY) const {
    const Rect viewport = getViewportInPixels();
    return pixelX >= viewport.getMinX() && pixelX < viewport.getMaxX() && pixelY >= viewport.getMinY() &&
           pixelY < viewport.getMaxY();
}

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        logMessage(LogLevel::Error, "Director::runWithScene: the scene is null");
        return;
    }
    if (runningScene_) {
        logMessage(LogLevel::Warning, "Director::runWithScene: a scene is already running; replacing it");
    }
    replaceScene(scene);
    setNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        logMessage(LogLevel::Error, "Director::replaceScene: the scene is null");
        return;
    }
    nextScene_.reset(scene);
    nextSceneBuilder_ = nullptr;
    // The caller has just laid the scene out against the size in force now.
    nextSceneVisibleSize_ = getVisibleSize();
    forgetSwitchInSteps();
}

void Director::replaceScene(SceneBuilder build) {
    if (!build) {
        logMessage(LogLevel::Error, "Director::replaceScene: no scene builder given");
        return;
    }
    nextSceneBuilder_ = std::move(build);
    nextScene_.reset();
    nextSceneVisibleSize_.reset();
    forgetSwitchInSteps();
}

void Director::forgetSwitchInSteps() {
    picturesToLoad_.clear();
    outgoingToRelease_ = false;
    texturesToReclaim_ = false;
    stillLayersToCompose_ = false;
    switchInSteps_ = false;
    builtScene_.reset();  // built for a request that is replaced: it never runs
}

void Director::replaceScene(SceneBuilder build, std::vector<std::string> picturesToLoadFirst) {
    replaceScene(std::move(build));
    // Without a renderer no frame is drawn, so none can freeze on screen: built at once.
    if (!nextSceneBuilder_ || picturesToLoadFirst.empty() || !renderer_) return;
    // Loaded from the back, one a frame: keep the caller's order.
    picturesToLoad_.assign(picturesToLoadFirst.rbegin(), picturesToLoadFirst.rend());
    outgoingToRelease_ = true;
    switchInSteps_ = true;
}

bool Director::prepareNextScene() {
    if (!nextSceneBuilder_ || !isPreparingNextScene()) return false;
    if (outgoingToRelease_) {
        outgoingToRelease_ = false;
        if (runningScene_) {
            RefPtr<Scene> outgoing = std::exchange(runningScene_, RefPtr<Scene>());
            outgoing->onExitTransitionDidStart();
            outgoing->onExit();
            outgoing->cleanup();
        }
        TextureCache::getInstance()->removeUnusedTextures();
        texturesToReclaim_ = true;
        return true;
    }
    if (texturesToReclaim_) {
        // A frame of its own: it waits for the driver twice.
        texturesToReclaim_ = false;
        if (renderer_) renderer_->reclaimDestroyedTextures();
        return true;
    }
    if (picturesToLoad_.empty()) return true;  // the built scene's still layers are composed as it is drawn
    // Bands of rows until this frame's share of time is used: a 1920x1080 background took a
    // frame of 20-80 ms decoded in one go.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point started = Clock::now();
    constexpr auto kShareOfAFrame = std::chrono::milliseconds(10);
    constexpr int kRowsAStep = 64;
    while (!picturesToLoad_.empty() && Clock::now() - started < kShareOfAFrame) {
        bool done = false;
        Texture* picture = TextureCache::getInstance()->addImageInSteps(picturesToLoad_.back(), kRowsAStep, done);
        if (!done) continue;
        if (picture != nullptr) loadedPictures_.emplace_back(picture);
        picturesToLoad_.pop_back();
    }
    return true;
}

void Director::setNextScene() {
    if (!nextScene_ && !nextSceneBuilder_) return;
    RefPtr<Scene> incoming = std::exchange(nextScene_, RefPtr<Scene>());
    const SceneBuilder build = std::exchange(nextSceneBuilder_, nullptr);
    if (runningScene_) {
        RefPtr<Scene> outgoing = runningScene_;
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        outgoing->cleanup();
    }
    const std::optional<Size> laidOutFor = std::exchange(nextSceneVisibleSize_, std::nullopt);
    if (build) {
        // The outgoing scene goes now, and with it the last holders of its own pictures (done
        // already when the frames before loaded the new scene's pictures).
        if (runningScene_ || (loadedPictures_.empty() && !builtScene_)) {
            runningScene_.reset();
            TextureCache::getInstance()->removeUnusedTextures();
            if (renderer_) renderer_->reclaimDestroyedTextures();
        }
        if (builtScene_) {
            incoming = std::exchange(builtScene_, RefPtr<Scene>());  // built and composed in the frames before
        } else {
            // A scene built now takes the surface's shape of now.
            sceneVisibleSize_ = visibleSizeFor(currentPixelSize());
            incoming = build();
        }
        if (!incoming) {
            logMessage(LogLevel::Error, "Director: the next scene could not be built; no scene runs");
            loadedPictures_.clear();
            switchInSteps_ = false;
            return;
        }
        // Still layers are composed, a child a frame, before the scene enters: the title's four
        // took a frame of 50 ms composed in one go. This frame's drawing composes the first.
        if (std::exchange(switchInSteps_, false) && hasStillLayers(*incoming)) {
            builtScene_ = incoming;
            nextSceneBuilder_ = build;
            stillLayersToCompose_ = true;
            return;
        }
    }
    if (!build) sceneVisibleSize_ = laidOutFor ? *laidOutFor : visibleSizeFor(currentPixelSize());
    runningScene_ = incoming;
    ++sceneSwitches_;
    runningScene_->onEnter();
    runningScene_->onEnterTransitionDidFinish();
    // The scene holds what it shows by now; a picture it did not take stays in the cache only
    // until the next clean-up.
    loadedPictures_.clear();
}

void Director::mainLoop(float dt) {
    if (!animating_) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const bool preparing = prepareNextScene();
    if (!preparing) setNextScene();
    // Nothing runs while a scene built is being composed, not even in the frame it was built in.
    if (!preparing && !stillLayersToCompose_) scheduler_->update(dt);
    const Clock::time_point updated = Clock::now();
    drawScene();
    const Clock::time_point drawn = Clock::now();
    lastFrameTimings_.logic = std::chrono::duration<double>(updated - start).count();
    lastFrameTimings_.draw = std::chrono::duration<double>(drawn - updated).count();
    ++totalFrames_;
    totalTime_ += static_cast<double>(dt);
    AutoreleasePool::current().drain();
}

bool Director::hasStillLayers(Node& root) {
    if (dynamic_cast<ComposedLayer*>(&root) != nullptr) return root.isVisible();
    for (Node* child : root.getChildren()) {
        if (hasStillLayers(*child)) return true;
    }
    return false;
}

bool Director::composeStillLayersOfBuiltScene() {
    // At most one child of each layer a frame; a scene has few such layers (the title has one).
    std::vector<Node*> nodes{builtScene_.get()};
    while (!nodes.empty()) {
        Node* node = nodes.back();
        nodes.pop_back();
        if (!node->isVisible()) continue;
        if (auto* layer = dynamic_cast<ComposedLayer*>(node)) {
            if (!layer->composeNextChild(*renderer_)) return false;
            continue;  // its children are in the texture
        }
        const std::vector<Node*>& children = node->getChildren();
        nodes.insert(nodes.end(), children.rbegin(), children.rend());
    }
    return true;
}

void Director::drawScene() {
    if (!renderer_ || !surface_) return;
    renderer_->beginFrame(clearColor_, getContentScaleFactor(), getViewportInPixels());
    if (runningScene_) {
        runningScene_->visit(*renderer_, AffineTransform::identity());
    } else if (builtScene_ && stillLayersToCompose_ && composeStillLayersOfBuiltScene()) {
        stillLayersToCompose_ = false;  // it runs from the next frame
    }
    renderer_->endFrame();
    surface_->present();
}

}  // namespace engine
