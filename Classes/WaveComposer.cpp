#include "WaveComposer.h"

#include "LibVantrel/Random.h"

WaveComposer::WaveComposer(int specialTargetChance, int firstFoodChance, bool bonusStage)
    : specialTargetChance_(specialTargetChance), firstFoodChance_(firstFoodChance), bonusStage_(bonusStage) {}

WaveComposer::Slot WaveComposer::next(int numberOfFoods) {
    const int draw = Vantrel::Random::randomInt(0, 99);
    bool special = draw < specialTargetChance_ && specialsThrown_ == 0;
    bool first = draw < firstFoodChance_ && firstFoodsThrown_ == 0;
    if (bonusStage_) {
        special = false;
        first = false;
    }
    // Without a special target in the catalogue the position draw would fall back below 4 (the
    // draw helper mirrors reversed bounds) and could throw the first food a second time.
    if (special && numberOfFoods > FIRST_SPECIAL_POSITION) {
        ++specialsThrown_;
        return {Vantrel::Random::randomInt(FIRST_SPECIAL_POSITION, numberOfFoods), SPECIAL_Z_ORDER};
    }
    if (first && !special) {
        ++firstFoodsThrown_;
        return {0, FIRST_FOOD_Z_ORDER};
    }
    return {Vantrel::Random::randomInt(1, 4), PLAIN_Z_ORDER};
}
