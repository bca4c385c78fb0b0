/*
 * Plays the game with one synthetic finger, advancing a little on every call of update. A call
 * first releases a pending tap, then checks for a scene switch, then moves a running swipe on, and
 * only when none of these has returned and the wait is over does it make a new decision. Decisions
 * look up dialogs, game and menus by type through SceneQuery and end in a tap or the start of a
 * swipe. Taps and swipes share touching_ and fingerAt_, so a release goes to the place where the
 * finger was last.
 */
#include "Autoplay/Autoplayer.h"

#include <algorithm>
#include <cmath>

#include "Autoplay/SceneQuery.h"
#include "KravixMainScene.h"
#include "LevelChoosingDialog.h"
#include "LibVantrel/Dialog.h"
#include "Target.h"
#include "TitleScene.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kPi = 3.14159265f;
/// Frames a swipe takes from one side of its target to the other.
constexpr int kSwipeFrames = 8;
/// Chance that a swipe ignores the bombs near its path.
constexpr double kCarelessChance = 0.04;
/// After game over: chance of retry rather than back.
constexpr double kRetryChance = 0.7;

// The static_cast holds because the predicate has let through only nodes whose dynamic_cast to T
// succeeded. The walk is depth first, so a match higher up wins over one nested inside it.
template <typename T>
T* findFirst(engine::Node* root) {
    const auto found = SceneQuery::findAll(root, [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; });
    return found.empty() ? nullptr : static_cast<T*>(found.front());
}

// A target is known by its model child, not by its class, so a node that has lost that child is no
// longer aimed at.
bool isTarget(engine::Node* node) {
    return node->getChildByTag(Target::MODEL_TAG) != nullptr && SceneQuery::isShown(node);
}

// Projects p onto the line through a and b; t is the share of the way from a to b. Clamping t
// keeps the nearest point on the segment: for a (0,0), b (10,0) and p (13,4), t is 1.3, becomes 1,
// and the distance is hypot(3,4) = 5.
float distanceToSegment(const engine::Vec2& p, const engine::Vec2& a, const engine::Vec2& b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    // A segment of no length would divide by zero; t stays 0 and the result is the distance to a.
    float t = length2 > 0.0f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

Autoplayer::Autoplayer(unsigned seed) : random_(seed) {}

// Draws from the same generator as uniform and the shuffle, so adding, dropping or reordering a
// draw changes every later choice of a seeded run.
bool Autoplayer::chance(double probability) { return std::bernoulli_distribution(probability)(random_); }

float Autoplayer::uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }

void Autoplayer::touchDown(const engine::Vec2& location) {
    touching_ = true;
    fingerAt_ = location;
    engine::Director::getInstance()->getEventDispatcher().dispatchTouchBegan(TOUCH_ID, location);
}

void Autoplayer::touchMove(const engine::Vec2& location) {
    fingerAt_ = location;
    engine::Director::getInstance()->getEventDispatcher().dispatchTouchMoved(TOUCH_ID, location);
}

void Autoplayer::touchUp() {
    // Does nothing when no finger is down, so update can call it on every scene switch without
    // sending a stray release.
    if (!touching_) return;
    touching_ = false;
    engine::Director::getInstance()->getEventDispatcher().dispatchTouchEnded(TOUCH_ID, fingerAt_);
}

// Sends only the press; the release follows at the next update, which sees tapUpAt_ set. On false
// nothing was sent, so the caller can try another item.
bool Autoplayer::tap(engine::MenuItem* item) {
    if (item == nullptr || !item->isEnabled() || !SceneQuery::isShown(item)) return false;
    const engine::Vec2 at = SceneQuery::worldCentre(item);
    touchDown(at);
    tapUpAt_ = at;
    return true;
}

void Autoplayer::update(float dt) {
    // Comes before everything else so that a press lasts exactly until the next call. The wait set
    // here replaces the one playMenus or playGame set after the tap, so their half second counts
    // only when no tap was sent.
    if (tapUpAt_) {
        touchUp();
        tapUpAt_.reset();
        wait_ = uniform(0.3f, 0.8f);
        return;
    }
    const engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (scene == nullptr) return;
    if (director->getSceneSwitchCount() != lastSceneSwitch_) {
        // A new scene: whatever the finger was doing belonged to the old one.
        lastSceneSwitch_ = director->getSceneSwitchCount();
        swipe_.reset();
        touchUp();
        // Without this, the end of a game in the new scene would be neither counted nor given its
        // pause.
        gameOverSeen_ = false;
        wait_ = uniform(0.5f, 1.2f);
    }
    // A swipe moves one step per call whatever dt is, and wait_ does not run down meanwhile.
    if (swipe_) {
        continueSwipe();
        return;
    }
    wait_ -= dt;
    if (wait_ > 0.0f) return;

    // A dialog other than the level dialog (rating, high score, ...): close it, top-right button.
    for (engine::Node* node : SceneQuery::findAll(scene, [](engine::Node* n) {
             return dynamic_cast<Vantrel::Dialog*>(n) != nullptr && dynamic_cast<LevelChoosingDialog*>(n) == nullptr &&
                    SceneQuery::isShown(n);
         })) {
        std::vector<engine::MenuItem*> items = SceneQuery::pressableItems(node);
        // A dialog with nothing to press is passed over, so the scene behind it is still played.
        if (items.empty()) continue;
        // The largest sum of x and y picks the top right: a button at (700,500) scores 1200 and
        // beats one at (100,550) with 650.
        const auto score = [](engine::MenuItem* item) {
            const engine::Vec2 c = SceneQuery::worldCentre(item);
            return c.x + c.y;
        };
        engine::MenuItem* corner = *std::max_element(
            items.begin(), items.end(), [&](engine::MenuItem* a, engine::MenuItem* b) { return score(a) < score(b); });
        engine::log("Autoplay: closing a dialog");
        if (tap(corner)) return;
    }

    if (engine::Node* game = findFirst<KravixMainScene>(scene)) {
        playGame(game);
    } else {
        playMenus(scene);
    }
}

void Autoplayer::playMenus(engine::Scene* scene) {
    // Looked for before the title, because with both in the scene the title's play item would
    // otherwise be pressed again instead of a level.
    if (auto* levels = findFirst<LevelChoosingDialog>(scene)) {
        std::vector<engine::MenuItem*> open;
        for (engine::MenuItem* item : SceneQuery::pressableItems(levels)) {
            if (item->getUserInt() >= LevelChoosingDialog::FIRST_KEY) open.push_back(item);
        }
        if (!open.empty()) {
            // The upper bound is inclusive, hence the minus one; on an empty list it would wrap
            // around, which the check above rules out.
            engine::MenuItem* chosen = open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(random_)];
            engine::log("Autoplay: choosing level %d", static_cast<int>(chosen->getUserInt()));
            tap(chosen);
        }
        wait_ = 0.5f;
        return;
    }
    if (auto* title = findFirst<TitleScene>(scene)) {
        if (tap(title->getPlayItem())) engine::log("Autoplay: pressing play");
        wait_ = 0.5f;
    }
}

void Autoplayer::playGame(engine::Node* gameNode) {
    auto* game = static_cast<KravixMainScene*>(gameNode);
    if (game->isGameOver()) {
        // The first call after game over only counts the game and sets the pause; later calls find
        // the flag set and go on to the buttons.
        if (!gameOverSeen_) {
            gameOverSeen_ = true;
            ++gamesPlayed_;
            // The frame number lets the window benchmarks find the game-over frames in the frame log.
            engine::log("Autoplay: game %d over with score %d (frame %u)", gamesPlayed_,
                        static_cast<int>(game->getScore()), engine::Director::getInstance()->getTotalFrames());
            wait_ = uniform(1.5f, 3.0f);  // let the score board come in, as a player would look at it
            return;
        }
        engine::MenuItem* retry = game->getRetryItem();
        engine::MenuItem* back = game->getBackItem();
        // The draw only sets the order: if the preferred button cannot be pressed, the other one
        // is tried in the same call.
        engine::MenuItem* first = chance(kRetryChance) ? retry : back;
        engine::MenuItem* second = first == retry ? back : retry;
        for (engine::MenuItem* item : {first, second}) {
            if (tap(item)) {
                engine::log("Autoplay: pressing %s (frame %u)", item == retry ? "retry" : "back",
                            engine::Director::getInstance()->getTotalFrames());
                break;
            }
        }
        wait_ = 0.5f;
        return;
    }
    startSwipe(game);
}

void Autoplayer::startSwipe(engine::Node* game) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    std::vector<engine::Node*> foods;
    std::vector<engine::Node*> bombs;
    for (engine::Node* node : SceneQuery::findAll(game, isTarget)) {
        const engine::Vec2 c = SceneQuery::worldCentre(node->getChildByTag(Target::MODEL_TAG));
        if (c.x < 0.0f || c.x > visible.width || c.y < 0.0f || c.y > visible.height) continue;
        (node->getTag() == Target::BOMB_TAG ? bombs : foods).push_back(node);
    }
    // With no food in view, bombs alone are swiped at in about 4 % of looks; otherwise it looks
    // again after 0.05 s.
    if (foods.empty() && (bombs.empty() || !chance(kCarelessChance))) {
        wait_ = 0.05f;
        return;
    }
    const bool careless = chance(kCarelessChance);
    std::vector<engine::Node*>& pool = foods.empty() ? bombs : foods;
    std::shuffle(pool.begin(), pool.end(), random_);
    for (engine::Node* target : pool) {
        const engine::Node* model = target->getChildByTag(Target::MODEL_TAG);
        const engine::Vec2 centre = SceneQuery::worldCentre(model);
        // The margin starts and ends the finger outside the picture: a radius of 50 gives a reach
        // of 170 and a path 340 long.
        const float reach = SceneQuery::worldRadius(model) + 120.0f;
        const float angle = uniform(0.0f, 2.0f * kPi);
        const engine::Vec2 direction{std::cos(angle), std::sin(angle)};
        const engine::Vec2 from{centre.x - direction.x * reach, centre.y - direction.y * reach};
        const engine::Vec2 to{centre.x + direction.x * reach, centre.y + direction.y * reach};
        // A bomb of radius 60 blocks the path when its centre is less than 160 from it. The target
        // itself is exempt, or a chosen bomb would always block its own swipe.
        const bool nearBomb = std::any_of(bombs.begin(), bombs.end(), [&](engine::Node* bomb) {
            const engine::Node* bombModel = bomb->getChildByTag(Target::MODEL_TAG);
            return bomb != target && distanceToSegment(SceneQuery::worldCentre(bombModel), from, to) <
                                         SceneQuery::worldRadius(bombModel) + 100.0f;
        });
        // Each target gets one random angle per call; when that path is blocked, the next target
        // in the shuffled list is tried.
        if (nearBomb && !careless) continue;
        // The RefPtr keeps the node alive between frames, so continueSwipe can still examine it
        // after the game has removed it from the scene.
        swipe_ = Swipe{engine::RefPtr<engine::Node>(target), direction, reach, 0, kSwipeFrames};
        touchDown(from);
        return;
    }
    wait_ = 0.05f;
}

// Needs swipe_ to be set. The press counts as step 0, steps 1 to 8 move the finger, and the ninth
// call lifts it.
void Autoplayer::continueSwipe() {
    Swipe& swipe = *swipe_;
    engine::Node* model = swipe.target->getChildByTag(Target::MODEL_TAG);
    ++swipe.step;
    if (model == nullptr || !SceneQuery::isShown(swipe.target.get()) || swipe.step > swipe.steps) {
        // Cut, gone, or through: lift the finger and look again after a moment.
        touchUp();
        // Ends the life of the object that swipe refers to, so nothing may read swipe after this.
        swipe_.reset();
        wait_ = uniform(0.05f, 0.5f);
        return;
    }
    // The finger follows the target across, so the cut lands even on a fast throw.
    const engine::Vec2 centre = SceneQuery::worldCentre(model);
    // Runs from minus reach to plus reach: with a reach of 170 and 8 steps, step 1 gives -127.5,
    // step 4 gives 0 at the centre and step 8 gives 170.
    const float along = swipe.reach * (2.0f * static_cast<float>(swipe.step) / static_cast<float>(swipe.steps) - 1.0f);
    touchMove(engine::Vec2{centre.x + swipe.direction.x * along, centre.y + swipe.direction.y * along});
}
