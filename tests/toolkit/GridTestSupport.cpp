/*
 * Builds plain coloured cells for the grid tests and notes, in order, which indexes were asked for
 * and which were tapped. A cell takes its size from the grid, so the grid must have worked out its
 * cell size before asking.
 */
#include "GridTestSupport.h"

#include "engine/render/ColorLayer.h"

Vantrel::MultiColumnTableViewCell* GridSource::getCellAtIndex(long index, Vantrel::MultiColumnTableView* table) {
    requested.push_back(index);
    Vantrel::MultiColumnTableViewCell* cell = Vantrel::MultiColumnTableViewCell::create();
    const engine::Size size = table->getCellSize();
    cell->setContentSize(size);
    // A small gap keeps neighbouring cells apart on screen.
    engine::ColorLayer* square = engine::ColorLayer::create(colorOf(index), size.width - 4.0f, size.height - 4.0f);
    square->setPosition({2.0f, 2.0f});
    cell->addChild(square);
    return cell;
}

void GridSource::cellWasTouched(Vantrel::MultiColumnTableViewCell* cell, engine::Touch* /*touch*/) {
    tapped.push_back(cell->getIndex());
}

engine::Color4B GridSource::colorOf(long index) {
    static const engine::Color4B palette[] = {{230, 80, 60, 255},  {250, 190, 50, 255}, {90, 190, 90, 255},
                                              {60, 150, 220, 255}, {160, 90, 200, 255}, {240, 120, 170, 255}};
    // Six colours repeat, so cell 8 looks like cell 2 (8 % 6 = 2). A pixel check cannot tell such
    // cells apart.
    return palette[static_cast<std::size_t>(index) % std::size(palette)];
}
