/*
 * Builds a row in two steps, deleting it when init fails.
 */
#include "OtherGamesCell.h"

OtherGamesCell* OtherGamesCell::create(Vantrel::Game* game) {
    auto* cell = new OtherGamesCell(game);
    if (cell->init()) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}
