#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/core/Surface.h"
#include "engine/core/Types.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Node;
class Renderer;
class Scene;
class Scheduler;
class Texture;

/// How the design resolution maps to the surface.
enum class ResolutionPolicy {
    /// The design height fills the surface height; the visible width follows the aspect ratio.
    FixedHeight,
};

/// Runs the frame loop and owns the running scene and the engine's managers. One instance for
/// the whole process. Main thread only.
///
/// One frame (`mainLoop`): switch to a scene requested by `replaceScene` (building it first when
/// it was asked for by its builder); run the scheduler
/// (timers, per-frame updates, actions, physics); draw; drain the autorelease pool. Input is
/// dispatched by the host before the frame.
class Director {
public:
    static Director* getInstance();
    /// The instance if one exists, else null; never creates one (for code that only wants to
    /// use a renderer when there already is one).
    static Director* getExistingInstance();
    /// Tears the instance down (tests and the end of the program): the running scene exits.
    static void destroyInstance();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- surface and resolution ------------------------------------------------------------
    Surface* getSurface() const { return surface_.get(); }
    /// Installs the drawing surface and creates the renderer for it.
    void setSurface(std::unique_ptr<Surface> surface);
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    /// Limits the visible width (points) a surface's shape may give: a surface narrower than
    /// `narrowest` shows that width with plain bars above and below (letterbox), one wider than
    /// `widest` shows that width with bars left and right (pillarbox). 0 lifts a limit; without
    /// limits the view always fills the surface.
    void setVisibleWidthRange(float narrowest, float widest);
    /// Pixels per point: the view's height in pixels / design height.
    float getContentScaleFactor() const;
    /// The visible area in points: design height, width = surface width / scale, kept within the
    /// visible width range. While a scene runs this is the size it was laid out for: a surface
    /// that changes shape under it shows the same area, letterboxed or pillarboxed, and the next
    /// scene takes the new shape.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return {}; }
    /// Same as the visible size with the fixed-height policy.
    Size getWinSize() const { return getVisibleSize(); }
    /// Where the view lies on the surface, in pixels (origin top-left, y down): the whole surface
    /// when its shape allows, else a centred part of it with bars around. Read from the surface's
    /// current size at every call, so a resize or a fullscreen switch takes effect at once.
    Rect getViewportInPixels() const;
    /// Converts a surface pixel (origin top-left, y down) to a point (y up) through the viewport.
    Vec2 convertToPoints(float pixelX, float pixelY) const;
    /// Whether a surface pixel lies on the view rather than on a bar.
    bool isPixelInView(float pixelX, float pixelY) const;
    /// Pretends the surface has this pixel size (tests without a surface). The visible size is
    /// taken from it afresh, even while a scene runs.
    void setFallbackPixelSize(const Size& pixels);

    // --- scenes ----------------------------------------------------------------------------
    /// Makes a scene (autoreleased, as `create` gives it); null when it cannot.
    using SceneBuilder = std::function<Scene*()>;

    void runWithScene(Scene* scene);
    /// The new scene takes over at the start of the next frame, never during a dispatch.
    void replaceScene(Scene* scene);
    /// The same for a scene not built yet: at the start of the next frame the running scene
    /// exits and is let go, the pictures no one holds any more leave the texture cache, and only
    /// then does `build` run. Two scenes that share few pictures (the title and a game) then never
    /// hold all of theirs at once. When `build` gives no scene, none runs (logged). A later
    /// request in the same frame, of either kind, replaces this one.
    void replaceScene(SceneBuilder build);
    /// The same, with the pictures `build` is going to show: after the running scene has gone
    /// (in a frame of its own, and its textures given back by the driver in the next), they are
    /// decoded and uploaded for 10 ms of each frame, a band of 64 rows at a time, and the scene
    /// is built in the frame after the last, so that no single frame decodes them all (a
    /// switch froze one frame for 60-470 ms). When it has still layers (`ComposedLayer`), it
    /// does not enter yet: they are composed one child a frame, from that frame on, and it
    /// enters and is first drawn in the frame after the last child. Those frames
    /// run no scene: they show the clear colour. A name that cannot be loaded is skipped.
    /// Without a renderer (nothing is drawn) the scene is built at the next frame, as above.
    void replaceScene(SceneBuilder build, std::vector<std::string> picturesToLoadFirst);
    /// Whether the frames are loading the pictures of the next scene or composing its still
    /// layers (no scene runs).
    bool isPreparingNextScene() const {
        return nextSceneBuilder_ &&
               (!picturesToLoad_.empty() || outgoingToRelease_ || texturesToReclaim_ || stillLayersToCompose_);
    }
    Scene* getRunningScene() const { return runningScene_.get(); }
    /// How many times a new scene has started running: tells one scene from the next even when
    /// the new one happens to take the old one's address.
    unsigned long getSceneSwitchCount() const { return sceneSwitches_; }
    /// True between a `replaceScene` and the start of the frame that carries it out.
    bool isSceneSwitchPending() const { return nextScene_ || nextSceneBuilder_; }

    // --- frame loop ------------------------------------------------------------------------
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    /// While stopped, `mainLoop` does nothing (no drawing, timers or actions).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    /// Runs one frame advancing time by `dt` seconds.
    void mainLoop(float dt);
    unsigned int getTotalFrames() const { return totalFrames_; }
    /// Seconds of game time run so far (the sum of `dt` of frames that ran).
    double getTotalTime() const { return totalTime_; }

    /// Wall-clock cost of the last frame that ran, in seconds (steady clock): `logic` is the
    /// scheduler's update (timers, actions, per-frame updates, physics, particles), `draw` is
    /// visiting the scene, rendering and presenting. Zero before the first frame. For
    /// benchmarks and diagnostics; the game never reads it.
    struct FrameTimings {
        double logic = 0.0;
        double draw = 0.0;
    };
    const FrameTimings& getLastFrameTimings() const { return lastFrameTimings_; }

    // --- managers --------------------------------------------------------------------------
    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actionManager_; }
    EventDispatcher& getEventDispatcher() { return *eventDispatcher_; }
    /// Null until a surface is installed.
    Renderer* getRenderer() const { return renderer_.get(); }

    /// Clear colour of every frame.
    void setClearColor(const Color4B& color) { clearColor_ = color; }

private:
    Director();
    ~Director();
    void setNextScene();
    /// Drops what a switch in steps had loaded or built for a request that a newer one replaces.
    void forgetSwitchInSteps();
    /// One step of loading the next scene's pictures (or a frame that waits while its still
    /// layers compose); false when there is nothing left to prepare.
    bool prepareNextScene();
    /// Composes the next child of the built scene's still layers; true when all are composed.
    bool composeStillLayersOfBuiltScene();
    static bool hasStillLayers(Node& root);
    void drawScene();
    Size currentPixelSize() const;
    /// The visible size a surface of `pixels` gives, within the width range.
    Size visibleSizeFor(const Size& pixels) const;

    std::unique_ptr<Surface> surface_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    SceneBuilder nextSceneBuilder_;
    std::vector<std::string> picturesToLoad_;
    std::vector<RefPtr<Texture>> loadedPictures_;
    bool outgoingToRelease_ = false;
    bool texturesToReclaim_ = false;
    bool stillLayersToCompose_ = false;
    bool switchInSteps_ = false;  // the request named pictures and there is a renderer
    /// The next scene, built while its still layers are composed; it has not entered yet.
    RefPtr<Scene> builtScene_;
    unsigned long sceneSwitches_ = 0;
    Size designSize_{1920.0f, 1080.0f};
    Size fallbackPixelSize_{1920.0f, 1080.0f};
    float narrowestVisibleWidth_ = 0.0f;
    float widestVisibleWidth_ = 0.0f;
    /// The visible size the running scene was laid out for; none before the first scene and
    /// after the pixel size was set by hand.
    std::optional<Size> sceneVisibleSize_;
    /// The same for the scene waiting to run.
    std::optional<Size> nextSceneVisibleSize_;
    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    unsigned int totalFrames_ = 0;
    double totalTime_ = 0.0;
    FrameTimings lastFrameTimings_;
    Color4B clearColor_{0, 0, 0, 255};
};

}  // namespace engine
