#pragma once

/// What every physics body of the game is, in one table. A body's contact-test mask names its
/// kind, and the one contact-begin handler of the game scene tells the pair apart by it; the
/// collision masks are 0 everywhere, so bodies never push each other. The categories decide
/// which pairs meet at all.
namespace ContactCategories {

/// Contact-test masks: the identity of a body.
constexpr unsigned TARGET_MASK = 1;          ///< a whole target's model box
constexpr unsigned FRAGMENT_MASK = 2;        ///< a half of a cut target
constexpr unsigned BLADE_MASK = 5;           ///< the blade that follows the finger
constexpr unsigned RELEASED_BLADE_MASK = 8;  ///< a blade let go: it falls and slices nothing
constexpr unsigned FLOOR_MASK = 15;          ///< the sensor below the screen that removes what falls

/// The blade's category: the one bit a target's contact-test mask holds and a half's does not,
/// so the blade meets targets and passes through halves. The floor keeps every bit.
constexpr unsigned BLADE_CATEGORY = 1u;
/// Category of whole targets and halves alike: a bit outside every contact-test mask, so food
/// never meets food (the contact handler has nothing to do with such a pair, and a blender
/// pulling fifty targets into one spot would otherwise make Box2D test every pair of them at
/// every step). The blade and the floor still meet them through their own categories.
constexpr unsigned FOOD_CATEGORY = 1u << 4;

static_assert((BLADE_CATEGORY & TARGET_MASK) != 0, "the blade meets whole targets");
static_assert((BLADE_CATEGORY & FRAGMENT_MASK) == 0, "the blade passes through halves");
static_assert((FOOD_CATEGORY & (TARGET_MASK | FRAGMENT_MASK | BLADE_MASK | RELEASED_BLADE_MASK | FLOOR_MASK)) == 0,
              "food never meets food");

}  // namespace ContactCategories
