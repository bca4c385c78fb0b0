#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Types.h"

/// The pure rules of play that decide a game, kept apart from the scene so that they can be
/// checked on their own. The scene calls them in the order of play; none of them draws a random
/// number.
namespace KravixRules {

/// Horizontal direction of a throw that starts at `x` on a screen `width` points wide: +1 (to
/// the right) unless the start lies right of the middle.
int throwDirection(float x, float width);
/// How much wider a throw from `x` flies: 1 at the middle, 1.25 at the screen edges.
float throwSpread(float x, float width);
/// The impulse that sends a model of body mass `mass` from `x` up with the drawn horizontal
/// strength `h` and vertical strength `v`; the start velocity is 0.8 x (h x direction x spread, v).
engine::Vec2 throwImpulse(int h, int v, float x, float width, float mass);
/// Lowest and one-past-highest vertical strength drawn for a throw at `throwSpeedFactor`.
std::array<int, 2> verticalStrengthRange(float throwSpeedFactor);
/// Height of the centre of a model whose bounding box is `size` at the start of a throw: its top
/// edge (for an upright model) 10 points above the bottom of the screen, the rest below.
float throwStartY(const engine::Size& size);

/// Velocities of the two halves of a model moving at `velocity`: the first moves up a little
/// faster, the second a little slower; both keep the horizontal speed.
engine::Vec2 fragmentAVelocity(const engine::Vec2& velocity);
engine::Vec2 fragmentBVelocity(const engine::Vec2& velocity);
/// Spin of the halves (degrees per 1.2 s) of a model turned `rotation` degrees and cut in
/// `direction` (+1 or -1): the first half spins by -a, the second by +a, a = direction x rotation.
float fragmentASpin(float rotation, int direction);
float fragmentBSpin(float rotation, int direction);

/// Direction of the cut of a food centred at `centre` by a blade that covered `path` (oldest
/// point first): +1 when the blade crossed it moving right, -1 moving left, taken from the first
/// piece of the path that comes within `reach` of the centre. A path that never moved sideways
/// there (or no path: a tap) cuts away from the blade's side: +1 when `bladeX` (or the closest
/// point of that piece) lies left of the centre.
int cutDirection(const std::vector<engine::Vec2>& path, const engine::Vec2& centre, float reach, float bladeX);

/// Where a request for `level` lands with `levelCount` levels: the level played (1 to
/// `levelCount`) and the new wrap count.
struct LevelWrap {
    int currentLevel;
    int levelCycle;
};
/// A request beyond the last level starts the next cycle; the requests whose wrap would give one
/// past the last level (k x (n + 1) - 1 for k >= 2) play the first level.
LevelWrap wrapLevel(int level, int levelCount, int levelCycle);
/// The number shown in the stage message.
int stageNumber(int levelCycle, int levelCount, int currentLevel);
/// The stage a game started at `startLevel` has earned with `score`: one more every 100 points.
int earnedStage(int startLevel, float score);
/// The level and the wrap count of stage number `stage` (the inverse of `stageNumber`).
LevelWrap levelOfStage(int stage, int levelCount);
/// Points at which the game moves on from `currentLevel`: every 100 points from the start level.
float neededScore(int levelCycle, int levelCount, int currentLevel, int startLevel);

/// Picture of the rank earned by the stored best score. Below 100 the first rank is shown, so a
/// new player sees where the ranks begin.
std::string rankPictureForBest(int best);
/// Progress of the three medals for the stored best score, each capped at 100.
std::array<int, 3> medalProgress(int best);
/// The score as shown on screen: whole numbers without decimals ("12").
std::string scoreText(float score);

}  // namespace KravixRules
