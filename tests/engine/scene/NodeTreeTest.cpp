/*
 * Checks the order of a node's children: lower z first, and equal z in the order of adding, so a
 * (2), b (1) and c (2) come out as b, a, c.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/Node.h"

using NodeTree = testsupport::EngineTest;

TEST_F(NodeTree, ChildrenAreOrderedByZThenInsertion) {
    engine::Node* parent = engine::Node::create();
    engine::Node* a = engine::Node::create();
    engine::Node* b = engine::Node::create();
    engine::Node* c = engine::Node::create();
    parent->addChild(a, 2);
    parent->addChild(b, 1);
    parent->addChild(c, 2);
    const auto& children = parent->getChildren();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], b);
    EXPECT_EQ(children[1], a);
    EXPECT_EQ(children[2], c);
}
