#pragma once
// What a list says of its rows beyond the rows themselves: its count label, and the messages of a
// list cut short and of a list that could not be read again after a save.

#include <functional>
#include <string>
#include <string_view>

#include "platform/forms/FlexGrid.h"

namespace kavorin::forms {

class Frame;
class Label;

// The caption of a list's count label: `found` (the screen's own words, "Toplam 12 Kayıt
// Bulundu") for a list read whole; that its query failed; or, for a list cut short, that it was
// and how many rows it holds.
std::string ListCountCaption(const FlexGrid& grid, std::string_view found);

// What a count label says while its list is read.
inline constexpr std::string_view kListReadingText = "Kayıtlar Okunuyor...";

// Says on the count label that its list is being read, drawn so before the read starts: a read
// holds the program until it ends (a server that does not answer, up to 20 s), and the label
// would show the count of the list before it, or 0, meanwhile. ShowListCount shows the count
// when the read is done.
void ShowListReading(Label& label);
// The same on a frame whose caption titles its list (a month's entries and their total).
void ShowListReading(Frame& frame);

// Shows the count of the grid's list in `label`, from `found(rows)` (the rows below the header)
// as ListCountCaption words it, and lets a cut found later (the rest of a long list read while
// the program waits) show in the label too; a list counted after its first rows
// (FlexGrid::Counting) shows its count once it is counted, and one that finds its rows as it
// reads them (FlexGrid::Growing) the rows found so far.
void ShowListCount(Label& label, FlexGrid& grid, std::function<std::string(int rows)> found);

// The message of a list cut short (FlexGrid shows it on the grid's screen).
std::string ListCutText(const GridCut& cut);

// The message of a list that a screen read again after a save and could not: the save was
// done, the list was not refreshed.
std::string SavedButNotListedText(int number, std::string_view description);

}  // namespace kavorin::forms
