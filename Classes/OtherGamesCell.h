#pragma once

#include "LibVantrel/MultiColumnTableViewCell.h"

namespace Vantrel {
class Game;
}

/// One row of the other-games list: the frame, the game's icon and its name. Knows its game,
/// which the catalogue keeps alive for the life of the process.
class OtherGamesCell : public Vantrel::MultiColumnTableViewCell {
public:
    /// Autoreleased; null on failure.
    static OtherGamesCell* create(Vantrel::Game* game);

    Vantrel::Game* getGame() const { return game; }
    void setGame(Vantrel::Game* value) { game = value; }

protected:
    explicit OtherGamesCell(Vantrel::Game* value) : game(value) {}

private:
    Vantrel::Game* game = nullptr;
};
