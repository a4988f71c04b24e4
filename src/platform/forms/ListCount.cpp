/*
 * Words a list's state for the user: the count label's caption from the grid's ListState, a
 * reading notice drawn before a read, and the cut and save-failure messages. ShowListCount
 * installs one refresh closure as the grid's ListCut, ListCounted and ListGrew handlers, so later
 * changes to the list update the label.
 */
#include "platform/forms/ListCount.h"

#include "platform/db/DbError.h"
#include "platform/forms/App.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Dialogs.h"

namespace kavorin::forms {

std::string ListCountCaption(const FlexGrid& grid, std::string_view found) {
    switch (grid.ListState()) {
        case ListRead::QueryFailed:
            return "Sorgu Yapılamadı - Kayıtlar Okunamadı";
        case ListRead::CutShort:
            // Rows() minus 1 leaves out the header row: a cut grid of 13 rows reports 12 records
            // read.
            return "Liste Yarıda Kesildi - " + std::to_string(grid.Rows() - 1) +
                   " Kayıt Okunabildi";
        case ListRead::Whole:
            break;
    }
    return std::string(found);
}

void ShowListReading(Label& label) {
    label.SetCaption(kListReadingText);
    // DoEvents lets the new caption draw before the caller's read holds the program.
    label.Owner().app().DoEvents();
}

void ShowListReading(Frame& frame) {
    frame.SetCaption(std::string(kListReadingText));
    frame.Owner().app().DoEvents();
}

void ShowListCount(Label& label, FlexGrid& grid, std::function<std::string(int rows)> found) {
    // A list still to be counted says nothing of its count until it is; one that finds its rows
    // as it reads them says the rows found so far.
    const auto show = [&label, &grid, found = std::move(found)] {
        label.SetCaption(grid.Counting() && !grid.Growing()
                             ? std::string()
                             : ListCountCaption(grid, found(grid.Rows() - 1)));
    };
    show();
    // The closure holds label and grid by reference, so both must stay alive while these handlers
    // can still run.
    grid.ListCut = show;
    grid.ListCounted = show;
    grid.ListGrew = show;
}

std::string ListCutText(const GridCut& cut) {
    return std::string(db::kListCutHead) + cut.description + "\nListede okunabilen " +
           std::to_string(cut.rows) + " kayıt var. Listenin tamamı için sorguyu yeniden yapın.";
}

std::string SavedButNotListedText(int number, std::string_view description) {
    return "Kayıt yapıldı; ancak liste yenilenemedi.\n" + ErrorText(number, description);
}

}  // namespace kavorin::forms
