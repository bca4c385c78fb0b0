#pragma once

/// Chooses, one after the other, the catalogue positions of the targets of one wave: at most one
/// special target (positions 4 and above) and at most one first food (position 0) per wave, the
/// plain foods (1 to 3) otherwise, and only plain foods during the bonus stage. Each choice draws
/// from `Vantrel::Random` (first the chance, then the position), so a fixed seed gives the same
/// wave. One composer serves one wave.
class WaveComposer {
public:
    /// What one choice gives: the catalogue position and the z-order of its target.
    struct Slot {
        int position;
        int zOrder;
    };

    static constexpr int PLAIN_Z_ORDER = 15;
    static constexpr int SPECIAL_Z_ORDER = 16;
    static constexpr int FIRST_FOOD_Z_ORDER = 17;
    static constexpr int FIRST_SPECIAL_POSITION = 4;

    /// Percent chances of a special target and of the first food, as the scene's tunables hold
    /// them; `bonusStage` turns both off.
    WaveComposer(int specialTargetChance, int firstFoodChance, bool bonusStage);

    /// The next target of the wave, for a catalogue of `numberOfFoods` foods. A catalogue without
    /// special targets (fewer than five foods) gives a plain food where a special was drawn.
    Slot next(int numberOfFoods);

    int specialsThrown() const { return specialsThrown_; }
    int firstFoodsThrown() const { return firstFoodsThrown_; }

private:
    int specialTargetChance_;
    int firstFoodChance_;
    bool bonusStage_;
    int specialsThrown_ = 0;
    int firstFoodsThrown_ = 0;
};
