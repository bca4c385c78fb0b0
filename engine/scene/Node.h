#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

class Action;
class PhysicsBody;
class Renderer;
class Scene;

/// A node of the scene graph. Positions are in the parent's space, in points, y up; rotation is
/// in degrees, clockwise; a parent holds a reference to each child. Main thread only.
///
/// Lifecycle hooks run in this order when a subtree is attached to the running scene:
/// `onEnter` (parent before children), then `onEnterTransitionDidFinish` (parent before children);
/// when it is detached: `onExitTransitionDidStart`, then `onExit` (children before parent).
/// Actions, timers and event listeners of a node only run while it is part of the running scene.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    ~Node() override;

    // --- hierarchy -----------------------------------------------------------------------
    /// Children are drawn in order of z-order, then of insertion. The parent retains the child.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    /// Detaches this node from its parent; `cleanup` stops its actions and timers (recursively).
    void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    /// Children in drawing order (sorted lazily before drawing and before this call returns).
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    /// The scene this node belongs to, or null while it is not attached to one.
    Scene* getScene() const;
    void reorderChild(Node* child, int localZOrder);

    // --- identity --------------------------------------------------------------------------
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int getLocalZOrder() const { return localZOrder_; }
    void setLocalZOrder(int z);
    /// An integer or a pointer the game attaches; never owned.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    void setUserInt(std::intptr_t value) { userInt_ = value; }
    std::intptr_t getUserInt() const { return userInt_; }

    // --- geometry --------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    /// Anchor as a fraction of the content size: (0,0) bottom-left, (0.5,0.5) centre.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    /// When true, the position places the node's origin, not its anchor (scenes and layers).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const {
        if (contentSizeStale_) refreshContentSize();
        return contentSize_;
    }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    /// The x scale; asserts-free: returns scaleX when x and y differ.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    /// Turn about the vertical axis, in degrees, drawn in 2D as an extra x scale of cos(angle)
    /// (the close button's spin).
    void setVerticalSpin(float degrees);
    float getVerticalSpin() const { return verticalSpin_; }

    /// The rectangle of the content in the parent's space (axis-aligned around the transform).
    Rect getBoundingBox() const;

    // --- appearance ------------------------------------------------------------------------
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    /// 0 to 255. With cascading on, the effective opacity is multiplied by the parent's.
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return opacity_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- transforms ------------------------------------------------------------------------
    /// Node space to parent space.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// Like the two above, relative to the anchor point instead of the node's origin.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // --- lifecycle -------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    /// Stops actions and timers of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- actions and timers ----------------------------------------------------------------
    /// Runs `action` on this node; the action manager retains it until it is done.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    /// Calls `callback(dt)` every `interval` seconds (0 = every frame) under `key`. Scheduling a
    /// key that is already scheduled only changes its interval.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, const std::string& key);
    /// Calls `callback` once after `delay` seconds.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    /// Calls `update(dt)` every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    void unscheduleAllCallbacks();
    virtual void update(float dt);
    /// Pauses or resumes the actions, timers and event listeners of this node.
    void pause();
    void resume();

    // --- physics ---------------------------------------------------------------------------
    /// The body that follows this node (retained); null to detach.
    void setPhysicsBody(PhysicsBody* body);
    PhysicsBody* getPhysicsBody() const { return physicsBody_; }

    // --- drawing ---------------------------------------------------------------------------
    /// Draws this node and its children. `parentTransform` maps the parent's space to world
    /// points.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    /// Draws this node's own content; `worldTransform` maps node space to world points.
    virtual void draw(Renderer& renderer, const AffineTransform& worldTransform);
    /// Order in which the last drawn frame visited this node (higher is drawn later, on top).
    std::uint64_t getVisitOrder() const { return visitOrder_; }

    /// True while this node lives, false from its destruction on: what `NodeHandle` reads.
    /// Made on first request, so a node nobody watches pays nothing.
    std::shared_ptr<const bool> lifeToken() const;

protected:
    Node();
    virtual bool init();

    /// For a node whose content size takes work to find (a label lays its text out): the size
    /// is found again by `updateStaleContentSize` when it is next needed (measured, placed or
    /// drawn), so that several changes in one frame cost one. A `setContentSize` meanwhile wins.
    void markContentSizeStale() {
        contentSizeStale_ = true;
        markTransformDirty();
    }
    /// Sets the content size (with `setContentSize`) from the node's own state; called when a
    /// size marked stale is needed.
    virtual void updateStaleContentSize() {}

    /// Recomputes displayed opacity and colour and pushes them to children.
    void updateDisplayedOpacity(std::uint8_t parentOpacity);
    void updateDisplayedColor(const Color3B& parentColor);
    void sortChildrenIfNeeded() const;

private:
    void insertChild(Node* child, int localZOrder, int tag, const std::string& name);
    void detachChild(Node* child, std::size_t index, bool cleanup);
    void markTransformDirty() { transformDirty_ = true; }
    void refreshContentSize() const;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenNeedSort_ = false;
    std::uint64_t orderOfArrival_ = 0;

    int tag_ = INVALID_TAG;
    std::string name_;
    int localZOrder_ = 0;
    void* userData_ = nullptr;
    std::intptr_t userInt_ = 0;

    Vec2 position_;
    Vec2 anchorPoint_;
    bool ignoreAnchorPointForPosition_ = false;
    Size contentSize_;
    mutable bool contentSizeStale_ = false;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    float verticalSpin_ = 0.0f;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    std::uint8_t displayedOpacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;
    Color3B displayedColor_;
    bool cascadeColor_ = false;

    bool running_ = false;
    PhysicsBody* physicsBody_ = nullptr;
    std::uint64_t visitOrder_ = 0;
    mutable std::shared_ptr<bool> alive_;
};

}  // namespace engine
