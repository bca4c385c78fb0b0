/*
 * Checks that a node handle follows a node without owning it: it gives the pointer while the node
 * lives and null once it is destroyed. New nodes are autoreleased, so the tests retain what must
 * outlive drainPool and release it later. The references left after the drain decide when a node
 * dies, and handles are read on both sides of that moment.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeHandle.h"

using NodeHandleTest = testsupport::EngineTest;

TEST_F(NodeHandleTest, ReadsTheNodeWhileItLivesWhereverItMoves) {
    engine::Node* first = engine::Node::create();
    engine::Node* second = engine::Node::create();
    engine::Node* child = engine::Node::create();
    first->addChild(child);
    const engine::NodeHandle<engine::Node> handle(child);
    // The parents need a reference of their own to survive the drain; the child is held by first.
    first->retain();
    second->retain();
    drainPool();
    EXPECT_EQ(handle.get(), child);

    // Moved from one parent to another, it is the same node all along.
    child->retain();
    // Without the retain just above, this would drop the last reference and destroy the child
    // before second could take it.
    child->removeFromParentAndCleanup(true);
    EXPECT_EQ(handle.get(), child);
    second->addChild(child);
    child->release();
    EXPECT_EQ(handle.get(), child);
    EXPECT_TRUE(handle);

    first->release();
    second->release();
}

TEST_F(NodeHandleTest, ReadsNullOnceTheNodeIsDestroyed) {
    engine::Node* parent = engine::Node::create();
    engine::Layer* child = engine::Layer::create();
    parent->addChild(child);
    parent->retain();
    drainPool();

    const engine::NodeHandle<engine::Layer> handle(child);
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is what is under test
    engine::NodeHandle<engine::Layer> copy = handle;
    // A handle to the base class, made from the derived pointer, must turn null together with the
    // other two.
    engine::NodeHandle<engine::Node> asNode(child);
    child->removeFromParentAndCleanup(true);  // the parent held the only reference

    for (const bool empty : {handle.get() == nullptr, copy.get() == nullptr, asNode.get() == nullptr}) {
        EXPECT_TRUE(empty);
    }
    EXPECT_FALSE(handle);
    EXPECT_TRUE(handle == nullptr);
    EXPECT_EQ(handle.operator->(), nullptr);
    parent->release();
}

TEST_F(NodeHandleTest, NodesGoingWithTheirParentAndAutoreleasedNodesReadNullToo) {
    engine::Node* parent = engine::Node::create();
    engine::Node* child = engine::Node::create();
    engine::Node* grandChild = engine::Node::create();
    parent->addChild(child);
    child->addChild(grandChild);
    const engine::NodeHandle<engine::Node> parentHandle(parent);
    const engine::NodeHandle<engine::Node> grandChildHandle(grandChild);

    // Until the pool drains the autoreleased parent holds the subtree.
    EXPECT_EQ(parentHandle.get(), parent);
    EXPECT_EQ(grandChildHandle.get(), grandChild);
    // Nobody retained the parent, so the drain destroys it and, down the chain of ownership, the
    // child and the grandchild.
    drainPool();
    EXPECT_EQ(parentHandle.get(), nullptr);
    EXPECT_EQ(grandChildHandle.get(), nullptr);
}

TEST_F(NodeHandleTest, AnEmptyOrResetHandleReadsNullAndLeavesTheNodeAlone) {
    const engine::NodeHandle<engine::Node> never;
    EXPECT_EQ(never.get(), nullptr);
    const engine::NodeHandle<engine::Node> fromNull(nullptr);
    EXPECT_EQ(fromNull.get(), nullptr);

    engine::Node* node = engine::Node::create();
    node->retain();
    engine::NodeHandle<engine::Node> handle(node);
    const engine::NodeHandle<engine::Node> other(node);
    handle.reset();
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(other.get(), node);
    // One reference comes from creation, which the pool will release, and one from the retain
    // above.
    EXPECT_EQ(node->getReferenceCount(), 2u);  // the handles hold no reference

    handle = node;
    EXPECT_EQ(handle.get(), node);
    // The pool's reference still holds the node after this release; the drain drops it.
    node->release();
    drainPool();
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(other.get(), nullptr);
}
