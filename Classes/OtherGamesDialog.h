#pragma once

#include <string>

#include "LibVantrel/Dialog.h"
#include "LibVantrel/MultiColumnTableViewDataSource.h"
#include "LibVantrel/MultiColumnTableViewDelegate.h"

namespace Vantrel {
class MultiColumnTableView;
class MultiColumnTableViewCell;
class OtherGamesDAO;
}  // namespace Vantrel

/// The list of the maker's other games: the maker's logo with a caption over a one-column
/// scrolling grid with a row (icon, name) for each game of the catalogue, in the catalogue's
/// order. Tapping a row opens that game's page; the dialog stays open. Main thread only.
class OtherGamesDialog : public Vantrel::Dialog,
                         public Vantrel::MultiColumnTableViewDataSource,
                         public Vantrel::MultiColumnTableViewDelegate {
public:
    /// Frame `fileName`: a cached sprite frame if there is one, else the picture file.
    /// Autoreleased; null when the frame cannot be loaded.
    static OtherGamesDialog* create(const std::string& fileName);

    /// The dialog's menu, the logo and the caption.
    void initMenu() override;
    /// The grid, filled at once.
    void initTable();

    int numberOfCells() override;
    Vantrel::MultiColumnTableViewCell* getCellAtIndex(long index, Vantrel::MultiColumnTableView* table) override;
    void cellWasTouched(Vantrel::MultiColumnTableViewCell* cell, engine::Touch* touch) override;

    Vantrel::MultiColumnTableView* getTable() const { return table; }

protected:
    OtherGamesDialog();
    ~OtherGamesDialog() override;

private:
    Vantrel::MultiColumnTableView* table = nullptr;
    Vantrel::OtherGamesDAO* catalogue = nullptr;
};
