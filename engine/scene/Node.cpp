/*
 * Keeps a tree in which a parent holds a reference to each child, and passes entering, leaving,
 * opacity, colour and drawing down it. A child added under a running node enters at once,
 * otherwise it enters with its parent; removal runs the exit hooks before the link is cut.
 * Actions, timers and event listeners sit in the director's managers with the node as their
 * target, paused when it exits and resumed when it enters. Transforms and child order are lazy:
 * changes mark them stale, and the next read or visit brings them up to date.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/action/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// One rising counter serves all parents, so siblings with equal z-order can be sorted by when they
// were added or last reordered.
std::uint64_t nextOrderOfArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

// Handed out by reference so that `visit` can advance it. It is not reset between frames, so a
// larger number means drawn later.
std::uint64_t& visitCounter() {
    static std::uint64_t counter = 0;
    return counter;
}

const std::string kUpdateKey = "__update";

}  // namespace

Node* Node::create() {
    auto* node = new Node();
    if (node->init()) {
        // The pool now owns the first reference: a caller that neither adds nor retains the node
        // loses it when the pool drains.
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

Node::Node() = default;

bool Node::init() { return true; }

Node::~Node() {
    // Handles to this node read null from here on.
    if (alive_) *alive_ = false;
    // The managers refer to this node by address, so their entries must go before the memory does.
    Director* director = Director::getInstance();
    director->getActionManager().removeAllActionsFromTarget(this);
    director->getScheduler().unscheduleAllForTarget(this);
    director->getEventDispatcher().removeEventListenersForTarget(this);
    for (Node* child : children_) {
        // A child that someone else still retains outlives this node, so its parent link is
        // cleared before the release. No exit hooks run here.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    setPhysicsBody(nullptr);
}

// The flag is made at the first request, and later callers share it. It outlives the node, so a
// holder can still read false after the destructor has run.
std::shared_ptr<const bool> Node::lifeToken() const {
    if (!alive_) alive_ = std::make_shared<bool>(true);
    return alive_;
}

// --- hierarchy -------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // The arguments are evaluated before `insertChild` can reject a null child, hence the checks
    // here.
    insertChild(child, child ? child->localZOrder_ : 0, child ? child->tag_ : INVALID_TAG,
                child ? child->name_ : std::string{});
}

void Node::addChild(Node* child, int localZOrder) {
    insertChild(child, localZOrder, child ? child->tag_ : INVALID_TAG, child ? child->name_ : std::string{});
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    insertChild(child, localZOrder, tag, child ? child->name_ : std::string{});
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    insertChild(child, localZOrder, child ? child->tag_ : INVALID_TAG, name);
}

// The `addChild` overloads all end here. A null child, or one that already has a parent, is logged
// and left unchanged.
void Node::insertChild(Node* child, int localZOrder, int tag, const std::string& name) {
    if (child == nullptr) {
        logMessage(LogLevel::Error, "Node::addChild: the child is null");
        return;
    }
    if (child->parent_ != nullptr) {
        logMessage(LogLevel::Error, "Node::addChild: the child already has a parent; remove it from there first");
        return;
    }
    // This is the child list's own reference, given back in `detachChild` or in the destructor.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->tag_ = tag;
    child->name_ = name;
    child->orderOfArrival_ = nextOrderOfArrival();
    children_.push_back(child);
    // Only marks the order as stale, so adding many children in a row costs one sort at the next
    // visit or `getChildren`.
    childrenNeedSort_ = true;
    // The child may have been tinted or faded before it had a parent, so its displayed values are
    // worked out again from this node's.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    // Comes last, so the child's hooks already see its parent, z-order, tag, name and displayed
    // colour.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

// Does nothing without a parent. The parent's reference may be the last one, so the node can be
// gone when this returns.
void Node::removeFromParentAndCleanup(bool cleanupNode) {
    if (parent_ != nullptr) parent_->removeChild(this, cleanupNode);
}

void Node::removeChild(Node* child, bool cleanupNode) {
    // Compares addresses only, so null or a node that is not a direct child is simply ignored.
    const auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, static_cast<std::size_t>(it - children_.begin()), cleanupNode);
}

void Node::removeChildByTag(int tag, bool cleanupNode) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanupNode);
}

// The hooks and the cleanup run while the child is still linked, so they can reach its parent and
// scene. Only then is it taken off the list.
void Node::detachChild(Node* child, std::size_t index, bool cleanupNode) {
    // Keep the child alive through its exit hooks even when this was its last reference.
    child->retain();
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child keeps its actions and timers, paused by `onExit`, and they resume
    // if it is added to a running node again.
    if (cleanupNode) child->cleanup();
    // The hooks may have changed the list; find the child again.
    const auto it = std::find(children_.begin(), children_.end(), child);
    // If a hook has already removed the child, the list's reference is already returned and only
    // the local one below is left to release.
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        child->release();
    }
    (void)index;
    child->release();
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanupNodes) {
    // Hooks may change `children_` during the walk, so a retained copy is used. A child removed
    // meanwhile fails the parent check, and one added meanwhile stays.
    std::vector<Node*> detaching = children_;
    for (Node* child : detaching) child->retain();
    for (Node* child : detaching) {
        if (child->parent_ == this) removeChild(child, cleanupNodes);
    }
    for (Node* child : detaching) child->release();
}

// Looks at direct children only, in their stored order, which may not be sorted yet. With
// duplicate tags the first one found wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

// Returns the live list, not a copy: adding or removing children while iterating over it can
// invalidate the iterators.
const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

Scene* Node::getScene() const {
    const Node* node = this;
    while (node->parent_ != nullptr) node = node->parent_;
    // The topmost node need not be a scene: a subtree that is not attached to one gives null.
    // Called on a scene without a parent, this returns the scene itself.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child == nullptr || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    // A fresh arrival number puts the child after siblings of equal z-order, even when its own
    // z-order is unchanged. With A (z 0, arrival 1) and B (z 0, arrival 2), reordering A to 0
    // gives it arrival 3 and the order becomes B, A.
    child->orderOfArrival_ = nextOrderOfArrival();
    childrenNeedSort_ = true;
}

// Goes through the parent when there is one, because the parent's list has to be sorted again.
// Otherwise the value is kept for a later `addChild` that names no z-order.
void Node::setLocalZOrder(int z) {
    if (parent_ != nullptr) {
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenNeedSort_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenNeedSort_ = false;
}

// --- geometry --------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    const Size& size = getContentSize();
    return {anchorPoint_.x * size.width, anchorPoint_.y * size.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    // A size set explicitly replaces a measurement that was still pending.
    contentSizeStale_ = false;
    markTransformDirty();
}

void Node::refreshContentSize() const {
    // Cleared before the update, so that a size read during it no longer finds the node stale.
    contentSizeStale_ = false;
    // Asked for through a const look (a measure, a transform): the size is the node's own state
    // found late, not a change of it. Nodes are never made const, so the cast is sound.
    const_cast<Node*>(this)->updateStaleContentSize();
}

void Node::setScale(float scale) {
    scaleX_ = scale;
    scaleY_ = scale;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setVerticalSpin(float degrees) {
    verticalSpin_ = degrees;
    markTransformDirty();
}

// The result is cached until a setter marks it dirty. It covers this node alone, so moving a
// parent does not make its children's caches stale.
AffineTransform Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    const Vec2 anchorInPoints = getAnchorPointInPoints();
    // A spin about the vertical axis is shown as a change of width: 60 degrees halves it, 180
    // degrees gives -1 and mirrors the node.
    const float spin = verticalSpin_ == 0.0f ? 1.0f : std::cos(degreesToRadians(verticalSpin_));
    const float sx = scaleX_ * spin;
    const float sy = scaleY_;
    // Clockwise rotation with y up.
    const float radians = -degreesToRadians(rotation_);
    const float cosR = std::cos(radians);
    const float sinR = std::sin(radians);
    AffineTransform t;
    t.a = cosR * sx;
    t.b = sinR * sx;
    t.c = -sinR * sy;
    t.d = cosR * sy;
    // The anchor point sits at the position (unless ignored); rotation and scale pivot on it.
    Vec2 pivotInParent = position_;
    // Moves the pivot so that an unscaled, unrotated node has its lower-left corner at the
    // position. For size 200x100, anchor (0.5, 0.5) and position (10, 20) the pivot is (110, 70).
    if (ignoreAnchorPointForPosition_) pivotInParent += anchorInPoints;
    // Chooses the translation that maps the anchor onto the pivot. In that example scale 1 gives
    // (10, 20), and scale 2 gives (110 - 200, 70 - 100) = (-90, -30), so the node grows evenly
    // around its centre.
    t.tx = pivotInParent.x - (t.a * anchorInPoints.x + t.c * anchorInPoints.y);
    t.ty = pivotInParent.y - (t.b * anchorInPoints.x + t.d * anchorInPoints.y);
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

// Climbs to the root, putting each parent's transform in front, so the node's own applies first.
// The product is not cached: each call walks the whole chain.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p != nullptr; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

// Measures from the anchor point instead of the lower-left corner: in a 200x100 node anchored at
// its centre, node point (150, 50) becomes (50, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// The box is in the parent's coordinates. Rotation or a negative scale can make any corner the
// outermost, so all four are compared; a 200x100 node turned by 90 degrees gives about 100x200.
Rect Node::getBoundingBox() const {
    const AffineTransform t = getNodeToParentTransform();
    const Size& size = getContentSize();
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({size.width, 0}), t.apply({0, size.height}),
                             t.apply({size.width, size.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

// --- appearance ------------------------------------------------------------------------------

void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
    // A parent that does not cascade counts as fully opaque.
    updateDisplayedOpacity(parent_ != nullptr && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

// Multiplies the node's own opacity by the inherited one and rounds down: 128 under 128 gives
// 16384 / 255 = 64. `opacity_` itself is untouched, so the node regains its own value when the
// parent is opaque again.
void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    displayedOpacity_ = static_cast<std::uint8_t>(opacity_ * parentOpacity / 255);
    if (!cascadeOpacity_) return;
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    // Switching off hands the children 255, which returns them to their own opacity instead of
    // leaving the last inherited fade on them.
    for (Node* child : children_) child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    updateDisplayedColor(parent_ != nullptr && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE);
}

// Each channel is scaled separately, with white leaving it unchanged: a red of 200 under a
// parent's 128 becomes 25600 / 255 = 100, rounded down.
void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = Color3B{static_cast<std::uint8_t>(color_.r * parentColor.r / 255),
                              static_cast<std::uint8_t>(color_.g * parentColor.g / 255),
                              static_cast<std::uint8_t>(color_.b * parentColor.b / 255)};
    if (!cascadeColor_) return;
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    for (Node* child : children_) child->updateDisplayedColor(enabled ? displayedColor_ : Color3B::WHITE);
}

// --- lifecycle -------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are walked, so a child added by a hook enters straight away in
    // `insertChild`; the `running_` test below keeps it from entering twice.
    running_ = true;
    // Starts the actions and timers that were registered as paused before the node ran. It also
    // undoes a `pause` made before entering.
    resume();
    if (physicsBody_ != nullptr) physicsBody_->onAttachedNodeEnter(this);
    // Children may be added or removed by a child's hook; walk a snapshot.
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
    for (Node* child : snapshot) child->release();
}

// A second pass after `onEnter`. The base version only forwards the call to children that still
// belong to this node.
void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
    for (Node* child : snapshot) child->release();
}

// `detachChild` sends this through the whole subtree before the first `onExit`, so the nodes are
// still running when they receive it.
void Node::onExitTransitionDidStart() {
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
    for (Node* child : snapshot) child->release();
}

// Unwinds `onEnter` from the children upwards. This node counts as running until the last line, so
// a child that a hook removes during the walk still gets its own exit hooks.
void Node::onExit() {
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
    for (Node* child : snapshot) child->release();
    if (physicsBody_ != nullptr) physicsBody_->onAttachedNodeExit(this);
    // Pauses the timers and actions instead of removing them, so a node that is kept can enter
    // again and carry on.
    pause();
    running_ = false;
}

// Drops the actions and timers of the whole subtree, whether or not it is running. Event listeners
// are left in place; the destructor removes those.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    // Stopping actions releases them, and an overridden cleanup may change the child list (or
    // drop the last reference to a child): walk a retained snapshot.
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        if (child->parent_ == this) child->cleanup();
    }
    for (Node* child : snapshot) child->release();
}

// --- actions and timers ----------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        logMessage(LogLevel::Error, "Node::runAction: the action is null");
        return nullptr;
    }
    // On a node that is not running the action is added paused, and `resume` in `onEnter` lets it
    // start.
    Director::getInstance()->getActionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::getInstance()->getActionManager().removeAction(action); }

void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager().getNumberOfRunningActionsInTarget(this);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    // Timers follow the same rule as actions: one scheduled before the node runs waits, paused,
    // until it enters. `unschedule` needs the same key to find it.
    Director::getInstance()->getScheduler().schedule(std::move(callback), this, interval, Scheduler::REPEAT_FOREVER,
                                                     0.0f, !running_, key);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
    schedule(std::move(callback), 0.0f, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // A repeat count of 0 makes the callback fire once, after `delay`.
    Director::getInstance()->getScheduler().schedule(std::move(callback), this, 0.0f, 0, delay, !running_, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler().unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler().isScheduled(key, this);
}

void Node::scheduleUpdate() {
    // The callback holds a plain pointer to this node. That works because the destructor
    // unschedules everything registered for it.
    Director::getInstance()->getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this, 0, !running_);
}

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler().unscheduleUpdate(this); }

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler().unscheduleAllForTarget(this); }

void Node::update(float /*dt*/) {}

// Affects this node alone, not its children; the exit pass reaches them because each one's own
// `onExit` pauses it.
void Node::pause() {
    Director* director = Director::getInstance();
    director->getScheduler().pauseTarget(this);
    director->getActionManager().pauseTarget(this);
    director->getEventDispatcher().pauseEventListenersForTarget(this);
}

void Node::resume() {
    Director* director = Director::getInstance();
    director->getScheduler().resumeTarget(this);
    director->getActionManager().resumeTarget(this);
    director->getEventDispatcher().resumeEventListenersForTarget(this);
}

// --- physics ---------------------------------------------------------------------------------

void Node::setPhysicsBody(PhysicsBody* body) {
    // Setting the same body again must not send it through another exit and enter.
    if (body == physicsBody_) return;
    // The new body is retained before the old one is released, in case that release would drop the
    // last other reference to it.
    if (body != nullptr) body->retain();
    if (physicsBody_ != nullptr) {
        // The body leaves in the reverse of the order in which it joins: exit then detach here,
        // attach then enter below. The enter and exit calls are made only while the node runs.
        if (running_) physicsBody_->onAttachedNodeExit(this);
        physicsBody_->onDetachedFromNode(this);
        physicsBody_->release();
    }
    physicsBody_ = body;
    if (physicsBody_ != nullptr) {
        physicsBody_->onAttachedToNode(this);
        if (running_) physicsBody_->onAttachedNodeEnter(this);
    }
}

// --- drawing ---------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // Hides the whole subtree, which also keeps the visit numbers from its last drawn frame.
    if (!visible_) return;
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    // The split below relies on sorted children, with the negative z-orders first. Children at -1,
    // 0 and 2 are drawn as -1, this node, 0, 2.
    sortChildrenIfNeeded();
    // Children with negative z-order are drawn behind this node's own content.
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(renderer, world);
    // Taken just before the node's own drawing, so children behind it get smaller numbers and
    // those in front get larger ones.
    visitOrder_ = ++visitCounter();
    draw(renderer, world);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

// A plain node has no content of its own and serves only to group and transform its children.
void Node::draw(Renderer& /*renderer*/, const AffineTransform& /*worldTransform*/) {}

}  // namespace engine
