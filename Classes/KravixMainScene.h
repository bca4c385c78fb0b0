#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ContactCategories.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NodeHandle.h"

namespace engine {
class FiniteTimeAction;
enum class KeyCode : int;
class Label;
class MenuItem;
class Node;
class PhysicsBody;
class PhysicsContact;
class PhysicsWorld;
class ProgressNode;
class Ref;
class Scene;
class Texture;
class Touch;
}  // namespace engine

class BlenderShow;
class BonusStage;
class PauseDialog;
class PreparedLabels;
class RefrigeratorShow;
class ScoreBoard;
class TimedPowerUpShow;
class Target;
class WB_MotionStreak;

/// The game itself: one layer in a scene with a physics world. Foods are thrown up in waves by a
/// repeating timer, the blade follows the finger, and every cut, pick-up and miss arrives as a
/// contact-begin event of the physics world (handled after the step). Every 100 points the game
/// moves on a level; three misses or a sliced bomb end it with the score board.
///
/// The class-level tunables keep their values from one game scene to the next and are set back
/// only by `resetStaticVariables()` (retry and back). Main thread only.
class KravixMainScene : public engine::Layer {
public:
    // --- class-level tunables --------------------------------------------------------------
    static int specialTargetChance;  ///< percent chance of a special target in a throw
    static int firstFoodChance;      ///< percent chance of the first food in a throw
    static int bonusLevelChance;     ///< percent chance that a level-up becomes the bonus stage
    static float spawnInterval;      ///< seconds between waves
    static int maxFoodsPerSpawn;
    static int minFoodsPerSpawn;
    static float gravityY;          ///< points per second squared (negative: down)
    static float throwSpeedFactor;  ///< scales the vertical throw strength

    // --- identities ------------------------------------------------------------------------
    /// The blade's and the floor's identities, from the game's one table of them.
    static constexpr unsigned BLADE_MASK = ContactCategories::BLADE_MASK;
    static constexpr unsigned RELEASED_BLADE_MASK = ContactCategories::RELEASED_BLADE_MASK;
    static constexpr unsigned FLOOR_MASK = ContactCategories::FLOOR_MASK;
    static constexpr unsigned BLADE_CATEGORY = ContactCategories::BLADE_CATEGORY;
    static constexpr int BONUS_LEVEL = 99;
    static constexpr int INTERFACE_Z_ORDER = 25;
    static constexpr const char* SPAWN_KEY = "spawnNewFood";

    /// A scene with a physics world holding a new game layer for `level`.
    static engine::Scene* createScene(int level);
    /// The plain-file pictures a game starting at `level` shows at once (its background, the
    /// lives), for the director to load, a share of each frame, before the scene is built.
    static std::vector<std::string> picturesToLoadFirst(int level);
    /// Autoreleased; null when the layer cannot be initialised.
    static KravixMainScene* create(int level);
    ~KravixMainScene() override;

    using engine::Layer::init;
    virtual bool init(int level);
    void setPhysicsWorld(engine::PhysicsWorld* world) { physicsWorld = world; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    // --- set-up ----------------------------------------------------------------------------
    void setupLevel(int level);
    void setupMinAndMaxFoodSpawns();
    void setupBackground(const char* picture);
    bool canReplaceBackgroundWith(const char* picture) const;
    void setupScorelabel();
    void setupFloor();
    static void resetStaticVariables();

    // --- blade -----------------------------------------------------------------------------
    void setupMotionStreak();
    void setupBladeListener(bool unused);
    bool onBladeTouchBegan(engine::Touch* touch);
    void onBladeTouchMoved(engine::Touch* touch);
    void onBladeTouchEnded(engine::Touch* touch);

    // --- pause and the back key ----------------------------------------------------------
    /// The back key and the player turning away (focus lost, window minimised).
    void setupPauseListeners();
    /// Freezes play (no spawns, actions, timers or physics; the blade goes) and shows the pause
    /// dialog. Does nothing when paused already or once the game is over.
    void pauseGame();
    /// Play continues exactly where it stopped.
    void resumeGame();
    bool isPaused() const { return paused; }
    PauseDialog* getPauseDialog() const { return pauseDialog.get(); }
    /// During play the back key pauses; on the score board it is Back.
    void onKeyReleased(engine::KeyCode keyCode);

    // --- spawning --------------------------------------------------------------------------
    void spawnNewFood(float elapsed);
    void throwFood(engine::Sprite* model);

    // --- hits, score and lives -------------------------------------------------------------
    void setupContactListener();
    /// The contact-begin handler: tells blade, targets, fragments and floor apart by their
    /// contact-test masks. Returns true in every case.
    bool onContactBegin(engine::PhysicsContact& contact);
    void targetWasHit(Target* target, bool byBlender);
    void setupLives();
    void removeLife();
    void updateScore();

    // --- game over -------------------------------------------------------------------------
    void gameOverAnimation();
    void setGameOverButtons();
    void restartWasClicked(engine::Ref* sender);
    void backWasClicked(engine::Ref* sender);

    // --- score board -----------------------------------------------------------------------
    void showScoreBoard();
    void showDialog(const char* text, const char* styleKey, float delay);
    void capture(engine::Ref* sender);
    void afterCaptured(bool succeeded, const std::string& outputFile);

    // --- special targets -------------------------------------------------------------------
    void bombAnimation(const engine::Vec2& position);
    void lifeAnimation(const engine::Vec2& position);
    void blenderWasTouched();
    void refrigeratorWasTouched();
    void cleaverWasTouched();
    void immunityWasTouched();
    void setupBonusLevel();
    /// The end of the bonus stage: its flags go and the stage the score has earned comes.
    void endBonusLevel();
    /// Flies the node of `body` into the blender jar, then scores or applies it as a hit.
    void moveFoodsToBlenderThenRemove(engine::PhysicsBody* body);
    /// Runs `action` on a piece of the ice overlay, then holds it and ends the slow motion.
    void mainIceAction(engine::Node* node, engine::FiniteTimeAction* action);
    engine::FiniteTimeAction* iceFadeIn(float fadeTime, float delayBefore, float holdAfter, int opacity);
    engine::FiniteTimeAction* iceFadeOut(float fadeTime, float delayAfter);
    engine::FiniteTimeAction* iceFadeInThenFadeOut(float fadeTime, float delayBefore, float holdAfter, int opacity);
    /// The badge of a timed power-up over a full-screen flash.
    void powerUpAnimation(const char* picture);
    void switchToGoldenBlade();
    /// Ends every timed power-up (and the bonus stage's flags) and gives the regular blade back.
    void switchToRegularBlade();
    /// The ten-second countdown of the timed power-ups; renewing it cancels the running one.
    void setupPowerUpCountdown(const char* picture);

    // --- state (read by tests and by the power-ups) ----------------------------------------
    int getLevelCycle() const { return levelCycle; }
    int getStartLevel() const { return startLevel; }
    int getCurrentLevel() const { return currentLevel; }
    float getScore() const { return score; }
    void setScore(float value) { score = value; }
    bool isGameOver() const { return gameOver; }
    /// Whether the effect pictures, loaded one a frame from the scene's first frame on, are
    /// all in (or, after the game is over, let go).
    bool hasPreloadedEffectPictures() const;
    /// Effect pictures out of the texture cache since the score board came whose textures are
    /// still to be destroyed, one a frame.
    std::size_t effectPicturesLeaving() const { return leavingPictures.size(); }
    const engine::Vec2& getBladePosition() const { return bladePosition; }
    WB_MotionStreak* getBladeStreak() const { return bladeStreak.get(); }
    engine::Sprite* getBladeBody() const { return bladeBody.get(); }
    engine::EventListenerTouchOneByOne* getBladeListener() const { return bladeListener.get(); }
    engine::Label* getScoreLabel() const { return scoreLabel.get(); }
    engine::Sprite* getScoreBoard() const;
    engine::MenuItem* getRetryItem() const { return retryItem.get(); }
    engine::MenuItem* getBackItem() const { return backItem.get(); }
    engine::Node* getConfetti() const;
    engine::Sprite* getBackground() const { return background.get(); }
    const std::vector<engine::RefPtr<engine::Sprite>>& getLives() const { return lives; }
    int livesLeft() const;
    engine::PhysicsWorld* getPhysicsWorld() const { return physicsWorld; }
    engine::Node* getIceLayer() const;
    engine::ProgressNode* getPowerUpCountdown() const;

    bool blenderActive = false;
    bool refrigeratorActive = false;
    bool cleaverBladeShown = false;
    bool immunityBladeShown = false;
    bool cleaverActive = false;
    bool immunityActive = false;
    bool bonusLevelActive = false;

protected:
    KravixMainScene() = default;

private:
    /// Removes a target and everything on it from the scene.
    void removeTarget(Target* target);
    /// Adds one to the stored count under `key` and reports its achievement.
    void countEvent(const char* key);
    /// A life icon of `picture` with `tag` at the place of life `index`, added to the layer.
    engine::Sprite* makeLifeIcon(const char* picture, int tag, int index);
    void scheduleSpawning();
    /// Decodes (and uploads, when there is a renderer) the pictures of the blender show, the
    /// power-ups and the effects that are plain files, one at a time (at most 8 ms of a frame)
    /// from the scene's first frame on, so that no frame of a show decodes one and no frame
    /// decodes them all.
    void preloadEffectPictures();
    void preloadNextEffectPicture();
    void releaseEffectPictures();
    /// Destroys the next of the pictures the board let go.
    void destroyNextLeavingPicture();
    /// Orders the labels of the game's end that can be known now (see `ScoreBoard::orderLabels`:
    /// given the final `score`, this game's numbers too) and the game-over title and buttons,
    /// to be rendered one a frame before the board shows them.
    void orderEndOfGameLabels(std::optional<float> score);
    /// How the blade in the player's hand ends.
    enum class BladeEnd {
        Lifted,     ///< the finger went up: the trail fades, the body falls once its last moves are swept
        Swallowed,  ///< the blender met it: the trail fades, the body falls at once
        TakenAway,  ///< the blender takes it: the trail fades, the body leaves at once
        Removed,    ///< rebuilt, paused or game over: trail and body leave at once
    };
    /// The one way the blade goes: afterwards the scene holds no trail and no body, and the next
    /// touch (or `setupMotionStreak`) builds a new one. Does nothing without a blade.
    void releaseBlade(BladeEnd end);
    /// Lets a blade fall: it no longer slices and the floor removes it.
    static void letBladeFall(engine::Sprite* body);
    /// The shows with the callbacks through which they tell the scene what happened.
    void setupShows();
    /// Releases the blades lifted in this frame once the step has swept their last moves.
    void releaseLiftedBlades();
    /// Builds the blade for the running power-ups while a finger is down, unless the blender or
    /// the end of the game has taken it away; otherwise the next touch builds it.
    void rebuildBladeIfAllowed();

    // What the scene holds and what it borrows:
    // - Nodes of the scene graph are owned by their parents. The scene reaches those it needs
    //   later through `NodeHandle`s, which read null once the node is destroyed; a handle is
    //   reset by hand only where the scene lets go of a node that lives on: the blade (in
    //   `releaseBlade`), the background replaced in `setupBackground`, the pause dialog on
    //   resuming. The score label is replaced by the game-over title, the buttons are set once.
    // - `physicsWorld` belongs to the enclosing scene, which holds this layer: it lives as long
    //   as the layer does. It is set once, by `setPhysicsWorld`.
    // - `bladeListener` and `lives` are held by reference counts of their own; the shows are
    //   owned here and their nodes are this layer's children, whose actions die with it.
    int levelCycle = 0;
    engine::Vec2 bladePosition;
    int startLevel = 0;
    int currentLevel = 0;
    engine::PhysicsWorld* physicsWorld = nullptr;
    engine::NodeHandle<engine::Sprite> background;
    engine::RefPtr<engine::EventListenerTouchOneByOne> bladeListener;
    float score = 0.0f;
    engine::NodeHandle<engine::MenuItem> retryItem;
    engine::NodeHandle<engine::MenuItem> backItem;
    bool gameOver = false;
    engine::NodeHandle<engine::Label> scoreLabel;
    engine::NodeHandle<WB_MotionStreak> bladeStreak;
    engine::NodeHandle<engine::Sprite> bladeBody;
    std::vector<engine::RefPtr<engine::Sprite>> lives;
    std::optional<std::string> screenshotPath;
    /// Life slots an extra life is flying to whose icon has not been replaced yet, so that a
    /// second extra life of the same frame restores another lost slot.
    std::vector<int> lifeSlotsOnTheirWay;
    /// Blades whose finger was lifted in this frame while their last moves were still to be
    /// swept by the step; they slice until it has run.
    std::vector<engine::RefPtr<engine::Sprite>> liftedBlades;
    /// The path the blade covered in the step whose contact is being handled (world points), so
    /// that a cut follows the direction the blade crossed the food in.
    std::vector<engine::Vec2> cutPath;
    float cutRadius = 0.0f;
    /// Immunity was taken as a power-up (not only given by the bonus stage), so it lasts until
    /// the countdown ends.
    bool immunityByPowerUp = false;
    /// Held so that the texture cache's clean-up when the scene enters keeps them.
    std::vector<engine::RefPtr<engine::Texture>> preloadedPictures;
    std::vector<engine::RefPtr<engine::Texture>> scoreBoardPictures;
    /// Out of the cache already; destroying them all in the board's frame cost it 4-5 ms.
    std::vector<engine::RefPtr<engine::Texture>> leavingPictures;
    bool paused = false;
    engine::NodeHandle<PauseDialog> pauseDialog;
    std::size_t nextEffectPicture = 0;

    std::unique_ptr<BlenderShow> blenderShow;
    std::unique_ptr<RefrigeratorShow> refrigeratorShow;
    std::unique_ptr<TimedPowerUpShow> timedPowerUpShow;
    std::unique_ptr<BonusStage> bonusStage;
    /// The labels of the game's end, rendered ahead; before the board, which takes from them.
    std::unique_ptr<PreparedLabels> endOfGameLabels;
    std::unique_ptr<ScoreBoard> scoreBoardShow;
};
