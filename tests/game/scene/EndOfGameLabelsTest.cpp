// The labels of the game's end (the board's, the new-best message's, the title's and the
// buttons') are rendered in the frames before the one that shows them, at the size it draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Effects/PreparedLabels.h"
#include "GameSceneFixture.h"
#include "LibVantrel/I18n.h"
#include "LibVantrel/Theme.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

namespace {

constexpr int BOMB = 4;  // position of the bomb in the shipped level-1 group
const engine::Vec2 MIDDLE{960.0f, 540.0f};

/// Device pixels per point `label` is drawn at, worked out as its drawing does.
float shownPixelsPerPoint(const engine::Label& label) {
    const engine::AffineTransform world = label.getNodeToWorldTransform();
    const float x = std::sqrt(world.a * world.a + world.b * world.b);
    const float y = std::sqrt(world.c * world.c + world.d * world.d);
    return std::max(x, y) * engine::Director::getInstance()->getContentScaleFactor();
}

struct Expected {
    std::string text;
    const char* style;
    engine::TextHAlignment horizontal;
    engine::TextVAlignment vertical;
    int count;               ///< labels of this text on screen
    bool knownBeforeTheEnd;  ///< its text is known while the game is still on
};

/// A game of 37 points against no stored best: a new best, so the message comes too.
std::vector<Expected> expectedLabels() {
    using H = engine::TextHAlignment;
    using V = engine::TextVAlignment;
    return {
        {Vantrel::I18n::textOrKey("rank"), "game-over-text", H::Center, V::Center, 1, true},
        {Vantrel::I18n::textOrKey("score"), "game-over-text", H::Right, V::Top, 1, true},
        {Vantrel::I18n::textOrKey("best"), "game-over-text", H::Right, V::Top, 1, true},
        {"37", "game-over", H::Center, V::Top, 2, false},  // the score and the new best
        {Vantrel::I18n::textOrKey("highscore"), "instruction", H::Center, V::Top, 1, true},
        {"Game Over", "game-over", H::Left, V::Top, 1, true},
        {Vantrel::I18n::textOrKey("retry"), "game-over-button", H::Left, V::Top, 1, true},
        {Vantrel::I18n::textOrKey("back"), "game-over-button", H::Left, V::Top, 1, true},
    };
}

class EndOfGameLabelsTest : public GameSceneTest {
protected:
    /// A game running long enough for its pictures (the board's come last) and then the
    /// labels known during play, one a frame.
    void playAWhile() {
        engine::SettingsStore::getInstance()->setIntegerForKey("best-kravix", 0);
        ASSERT_NE(startGame(1), nullptr);
        engine::TextureCache* textures = engine::TextureCache::getInstance();
        for (int frame = 0; frame < 120 && (textures->getTextureForKey("frame-level.png") == nullptr ||
                                            textures->getTextureForKey("star-frame.png") == nullptr);
             ++frame) {
            runFrames(1);
        }
        runFrames(10);
        game_->setScore(37.0f);
    }

    /// Each label of the game's end: rendered ahead (all of them, or those whose text was known
    /// during play) and fitting the size it is drawn at, or not rendered yet; and in any case
    /// the same pixels as a label fresh from the theme drawn where it is.
    void expectLabels(bool allAhead) {
        for (const Expected& expected : expectedLabels()) {
            SCOPED_TRACE(expected.text);
            const std::vector<engine::Label*> labels = labelsWithText(expected.text);
            ASSERT_EQ(labels.size(), static_cast<std::size_t>(expected.count));
            const bool ahead = allAhead || expected.knownBeforeTheEnd;
            for (engine::Label* label : labels) {
                const float shown = shownPixelsPerPoint(*label);
                EXPECT_EQ(label->getRenderCount(), ahead ? 1u : 0u);
                if (ahead) {
                    EXPECT_FALSE(label->updateBitmap(shown)) << "rendered ahead at another size";
                }
                engine::Label* fresh =
                    Vantrel::Theme::getInstance()->labelWithFontStyleKey(expected.style, expected.text);
                ASSERT_NE(fresh, nullptr);
                fresh->setHorizontalAlignment(expected.horizontal);
                fresh->setVerticalAlignment(expected.vertical);
                fresh->updateBitmap(shown);
                label->updateBitmap(shown);
                EXPECT_EQ(label->getHorizontalAlignment(), expected.horizontal);
                EXPECT_EQ(label->getVerticalAlignment(), expected.vertical);
                EXPECT_EQ(label->getRenderedPixelsPerPoint(), fresh->getRenderedPixelsPerPoint());
                EXPECT_EQ(label->getBitmap().image.width, fresh->getBitmap().image.width);
                EXPECT_EQ(label->getBitmap().image.height, fresh->getBitmap().image.height);
                EXPECT_TRUE(label->getBitmap().image.pixels == fresh->getBitmap().image.pixels);
            }
        }
    }
};

TEST_F(EndOfGameLabelsTest, AfterABombEveryLabelOfTheBoardIsRenderedBeforeTheBoardsFrame) {
    playAWhile();
    game_->targetWasHit(placeTarget(BOMB, MIDDLE), false);
    ASSERT_TRUE(game_->isGameOver());
    int frames = 0;
    while (game_->getScoreBoard() == nullptr && frames < 90) {
        runFrames(1);
        ++frames;
    }
    ASSERT_NE(game_->getScoreBoard(), nullptr);
    expectLabels(true);
}

TEST_F(EndOfGameLabelsTest, AfterTheLastLifeOnlyTheNumbersAreRenderedInTheBoardsFrame) {
    playAWhile();
    for (int life = 0; life < 3; ++life) game_->removeLife();
    ASSERT_NE(game_->getScoreBoard(), nullptr);  // at once, in this frame
    expectLabels(false);
}

TEST_F(GameSceneTest, APreparedLabelIsHandedOutOnceAndOneNotPreparedYetIsMadeAtOnce) {
    using H = engine::TextHAlignment;
    using V = engine::TextVAlignment;
    PreparedLabels labels;
    const PreparedLabels::Look twelve{"game-over", "12", H::Center, V::Top};
    labels.order(twelve, 0.8f, 2);
    labels.order(twelve, 0.8f, 2);  // asked again: still two
    labels.order({"game-over", "12", H::Right, V::Top}, 0.8f);
    EXPECT_TRUE(labels.prepareNext());
    EXPECT_TRUE(labels.prepareNext());
    EXPECT_TRUE(labels.prepareNext());
    EXPECT_FALSE(labels.prepareNext());

    engine::Label* first = labels.take(twelve);
    engine::Label* second = labels.take(twelve);
    engine::Label* third = labels.take(twelve);  // none left: made now, not rendered
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getRenderCount(), 1u);
    EXPECT_EQ(second->getRenderCount(), 1u);
    EXPECT_EQ(third->getRenderCount(), 0u);
    EXPECT_EQ(third->getHorizontalAlignment(), H::Center);
    EXPECT_TRUE(labels.isPrepared({"game-over", "12", H::Right, V::Top}));  // the alignment tells them apart

    // Needed before its turn: made now, and its order goes, so nothing renders it later.
    const PreparedLabels::Look late{"game-over", "13", H::Center, V::Top};
    labels.order(late, 0.8f);
    engine::Label* now = labels.take(late);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->getRenderCount(), 0u);
    EXPECT_FALSE(labels.hasOrders());

    // A taken label is the taker's: it outlives the stock and lives on in its parent.
    labels.clear();
    engine::Node* parent = engine::Node::create();
    parent->retain();
    parent->addChild(first);
    drainPool();
    EXPECT_EQ(first->getString(), "12");
    EXPECT_EQ(first->getParent(), parent);
    parent->release();
}

}  // namespace
