#pragma once
// The screens that show or save a figure made from a list (a total, a count, a sum a save
// writes), each read of their lists put under a fault at each statement it sends.
//
// A row of the sweep names the screen's sources that make its figures (held against the code:
// every source that makes a figure through the one way, forms::ListFigure, ListSum or
// ReadFigure, is a row's), brings the screen up to its reads and reads its figures as the user
// sees them. The sweep runs the row once whole, then once for each statement k of its reads
// and each way a statement fails (refused at k alone; the connection lost from k on), each on a
// fresh application on the row's program folder, and checks:
//
//   every figure  is what the whole read shows, or reads as unread ("Okunamadı"), never another
//                 number (a 0, or a sum of the rows read before the failure)
//   the stored    value a save writes from a figure is what the whole read stores, or what was
//                 stored before; the latter whenever the figure was not made
//
// and that each figure was unread under a fault at two statements at least: the first of its
// read and one after rows of it had come (its lists hold more rows than a list's first piece).

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::figures {

using forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

// More rows than the first piece of a list (100 on a file, 128 on a server): the list's read
// spans statements, and a failure can fall after its first rows.
inline constexpr int kListRows = 150;

// A program folder with a signed-in manager, every screen registered, the main screen loaded and
// idle, the lists of its cache filled, and a recording shell and workbook service.
class FigureBench {
  public:
    // The bench of one run on the row's program folder: an application of its own.
    explicit FigureBench(const ProgramFolder& programFolder);

    // The text of the first field of a query on the main data.
    std::string Text(const std::string& sql) const;
    // The messages shown since the last call.
    std::vector<std::string> TakeMessages();
    // Keeps the messages shown so far in `told`.
    void KeepMessages();
    // Whether a message shown during the action held `words`.
    bool Told(std::string_view words) const;

    ScreenTestKit kit;
    const ProgramFolder& folder;
    // The messages shown during the action, kept before the figures are read.
    std::vector<std::string> told;
    // What the action saw on a screen that is gone by its end (a figure a save took).
    std::vector<std::string> seen;
};

// The statement that inserts kListRows rows into `table`: row i (from 1) of the SQL values
// `row(i)` for `fields`.
std::string InsertRows(std::string_view table, std::string_view fields,
                       const std::function<std::string(int i)>& row);

// One screen whose figures are made from lists.
struct FigureScreen {
    std::string name;                  // letters, digits and underscores
    std::vector<std::string> sources;  // the sources (under src/) whose figures it shows
    // The rows, written once into the row's program folder, which every run reads: a run
    // reads, and what its save writes the next run's set-up puts back.
    std::function<void(FigureBench&)> prepare;
    std::function<void(FigureBench&)> act;  // opens the screen and runs its reads

    // The figures as the screen shows them; an unread one holds "Okunamadı" (a figure the
    // screen does not show at all reads so too).
    std::function<std::vector<std::string>(FigureBench&)> figures;
    // What the screen's save stored of a figure, read after the action; none for a screen that
    // saves no figure.
    std::function<std::string(FigureBench&)> stored = {};
    // Before each run, not under the fault: the application's values, and the stored figure
    // as the row wrote it.
    std::function<void(FigureBench&)> setUp = {};
};

inline std::string ScreenName(const ::testing::TestParamInfo<FigureScreen>& info) {
    return info.param.name;
}
inline void PrintTo(const FigureScreen& s, std::ostream* out) {
    *out << s.name;
}

// The rows, one file per subsystem.
std::vector<FigureScreen> RecordScreens();
std::vector<FigureScreen> ReportScreens();
std::vector<FigureScreen> CashScreens();
std::vector<FigureScreen> DealerScreens();
std::vector<FigureScreen> SmsScreens();
std::vector<FigureScreen> InvoiceScreens();

// Every row.
std::vector<FigureScreen> AllFigureScreens();

}  // namespace kavorin::figures
