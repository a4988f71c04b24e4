// The sweep over the screens' figures made from lists: every read of their lists fails at each of
// its statements, and no figure reads as a number it was not made from, nor does a save write
// one. The rows are in the *_rows.cpp files.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string_view>

#include "FigureSweep.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/StatementWatch.h"
#include "platform/excel/ExcelService.h"
#include "platform/forms/ListFigure.h"
#include "platform/shell/Shell.h"
#include "program/MainDatabase.h"
#include "record/record_support.h"
#include "support/StatementFaults.h"

namespace kavorin::figures {

FigureBench::FigureBench(const ProgramFolder& programFolder) : folder(programFolder) {
    folder.Install(kit.app);
    record::testing::PrepareQuietRecordScreen(kit);
    kit.app.SetService<shell::ShellService>(std::make_unique<shell::RecordingShell>());
    kit.app.SetService<excel::ExcelService>(std::make_unique<excel::RecordingExcel>());
}

std::string FigureBench::Text(const std::string& sql) const {
    const db::Recordset rs = folder.Main().OpenRecordset(sql);
    return rs.Eof() ? std::string() : rs.Text(0);
}

std::vector<std::string> FigureBench::TakeMessages() {
    std::vector<std::string> messages;
    while (auto m = kit.PopMessage()) messages.push_back(m->text);
    return messages;
}

void FigureBench::KeepMessages() {
    for (std::string& m : TakeMessages()) told.push_back(std::move(m));
}

bool FigureBench::Told(std::string_view words) const {
    return std::any_of(told.begin(), told.end(),
                       [&](const std::string& m) { return m.find(words) != std::string::npos; });
}

std::string InsertRows(std::string_view table, std::string_view fields,
                       const std::function<std::string(int i)>& row) {
    std::string sql =
        "INSERT INTO " + std::string(table) + " (" + std::string(fields) + ") VALUES ";
    for (int i = 1; i <= kListRows; ++i) sql += (i > 1 ? ", " : "") + row(i);
    return sql + ";";
}

std::vector<FigureScreen> AllFigureScreens() {
    std::vector<FigureScreen> all;
    for (auto rows :
         {RecordScreens, ReportScreens, CashScreens, DealerScreens, SmsScreens, InvoiceScreens})
        for (FigureScreen& s : rows()) all.push_back(std::move(s));
    return all;
}

namespace {

using kavorin::testing::SetStatementFault;

// How statement k fails.
enum class FaultKind {
    Refused,  // it alone fails, as a table locked elsewhere fails it
    Lost,     // its connection is lost before it goes, and every statement after it fails
};

// Both databases of the program under one fault, their statements counted together.
class ProgramFault {
  public:
    ProgramFault(const forms::App& app, FaultKind kind, std::int64_t at)
        : dbs_{program::OpenMainDb(app), program::OpenSmsDb(app)}, kind_(kind), at_(at) {
        for (const db::Database& db : dbs_)
            SetStatementFault(db, [this](std::int64_t, std::string_view) { return Meet(); });
    }
    ~ProgramFault() { Lift(); }
    ProgramFault(const ProgramFault&) = delete;
    ProgramFault& operator=(const ProgramFault&) = delete;

    void Lift() {
        for (const db::Database& db : dbs_) SetStatementFault(db, nullptr);
    }
    std::int64_t Sent() const { return sent_; }

  private:
    db::StatementFate Meet() {
        const std::int64_t n = ++sent_;
        if (at_ == 0 || n < at_) return db::StatementFate::Sent;
        if (kind_ == FaultKind::Lost) return db::StatementFate::LostBefore;
        if (n == at_) throw db::DbError(5, "Veri tabanı başka bir işlem tarafından kullanılıyor.");
        return db::StatementFate::Sent;
    }

    std::vector<db::Database> dbs_;
    FaultKind kind_;
    std::int64_t at_;  // 0: no fault, the statements counted
    std::int64_t sent_ = 0;
};

struct Outcome {
    std::vector<std::string> figures;
    std::string stored;
    std::string storedBefore;
    std::int64_t statements = 0;
};

// A run of the row on its program folder (prepared at the first run), its action under the
// fault (at 0: none).
class RowRuns {
  public:
    explicit RowRuns(const FigureScreen& row) : row_(row) {}

    Outcome Run(FaultKind kind, std::int64_t at) {
        FigureBench b(folder_);
        if (!prepared_) row_.prepare(b);
        prepared_ = true;
        if (row_.setUp) row_.setUp(b);
        Outcome out;
        if (row_.stored) out.storedBefore = row_.stored(b);
        b.TakeMessages();
        {
            ProgramFault fault(b.kit.app, kind, at);
            row_.act(b);
            out.statements = fault.Sent();
        }
        b.KeepMessages();
        out.figures = row_.figures(b);
        if (row_.stored) out.stored = row_.stored(b);
        return out;
    }

  private:
    const FigureScreen& row_;
    ProgramFolder folder_;
    bool prepared_ = false;
};

bool Unread(const std::string& figure) {
    return figure.find(forms::kUnreadFigure) != std::string::npos;
}

bool HasDigit(const std::string& figure) {
    return std::any_of(figure.begin(), figure.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class FigureSweep : public ::testing::TestWithParam<FigureScreen> {};

TEST_P(FigureSweep, NoFigureOfAListNotReadWholeReadsAsANumberNorIsSaved) {
    const FigureScreen& row = GetParam();
    RowRuns runs(row);
    const Outcome whole = runs.Run(FaultKind::Refused, 0);
    ASSERT_FALSE(whole.figures.empty());
    for (const std::string& f : whole.figures) {
        EXPECT_FALSE(Unread(f)) << f;
        EXPECT_TRUE(HasDigit(f)) << "the whole read shows no number: " << f;
    }
    if (row.stored) ASSERT_NE(whole.stored, whole.storedBefore) << "the save stores no figure";

    // Where each figure went unread: the statements whose failure made it so.
    std::vector<std::set<std::int64_t>> unreadAt(whole.figures.size());
    for (FaultKind kind : {FaultKind::Refused, FaultKind::Lost}) {
        for (std::int64_t k = 1; k <= whole.statements; ++k) {
            SCOPED_TRACE((kind == FaultKind::Refused ? "refused at statement " : "lost from ") +
                         std::to_string(k));
            const Outcome o = runs.Run(kind, k);
            ASSERT_EQ(o.figures.size(), whole.figures.size());
            bool allMade = true;
            for (std::size_t i = 0; i < o.figures.size(); ++i) {
                if (Unread(o.figures[i])) {
                    unreadAt[i].insert(k);
                    allMade = false;
                } else {
                    EXPECT_EQ(o.figures[i], whole.figures[i]) << "figure " << i;
                }
            }
            if (row.stored) {
                EXPECT_TRUE(o.stored == whole.stored || o.stored == o.storedBefore) << o.stored;
                if (!allMade) EXPECT_EQ(o.stored, o.storedBefore) << "a figure not made was saved";
            }
        }
    }
    for (std::size_t i = 0; i < unreadAt.size(); ++i)
        EXPECT_GE(unreadAt[i].size(), 2u)
            << "figure " << i << " (" << whole.figures[i]
            << ") was unread at fewer than two statements of its read: the sweep does not reach "
               "its first statement and a later one";
}

INSTANTIATE_TEST_SUITE_P(Screens, FigureSweep, ::testing::ValuesIn(AllFigureScreens()), ScreenName);

// ---- The sweep's reach, held against the code ----

std::filesystem::path SourceDir() {
    const char* root = std::getenv("KAVORIN_SOURCE_DIR");
    return std::filesystem::path(root ? root : KAVORIN_SOURCE_DIR_FALLBACK) / "src";
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The sources (under src/, the way itself left out) that make a figure from a list.
std::set<std::string> FigureMakers() {
    const std::regex maker(R"(\bforms::(ListFigure|ListSum|ReadFigure)\()");
    std::set<std::string> makers;
    const std::filesystem::path src = SourceDir();
    for (const auto& e : std::filesystem::recursive_directory_iterator(src)) {
        if (!e.is_regular_file() || e.path().extension() != ".cpp") continue;
        if (std::regex_search(ReadFile(e.path()), maker))
            makers.insert(std::filesystem::relative(e.path(), src).generic_string());
    }
    return makers;
}

TEST(FigureSweepReach, EverySourceThatMakesAFigureFromAListIsARow) {
    std::set<std::string> covered;
    for (const FigureScreen& row : AllFigureScreens())
        covered.insert(row.sources.begin(), row.sources.end());
    const std::set<std::string> makers = FigureMakers();
    EXPECT_FALSE(makers.empty());
    for (const std::string& m : makers)
        EXPECT_TRUE(covered.count(m)) << m << " makes a figure from a list and no row sweeps it";
    for (const std::string& c : covered)
        EXPECT_TRUE(makers.count(c)) << c << " is named by a row but makes no figure from a list";
}

// A grid that a query fills (or binds) is totalled only through the one way: a loop over its rows
// that adds up a number outside it would show a sum of rows that were not all read.
TEST(FigureSweepReach, NoScreenTotalsTheRowsOfAQueryByHand) {
    const std::regex filled(R"(\b(RunGridQuery|RunBoundQuery|TryGridQuery)\((\w+))");
    const std::regex bound(R"(\b(\w+)\.(BindTo|SetQueryFailed)\()");
    const std::filesystem::path src = SourceDir();
    for (const auto& e : std::filesystem::recursive_directory_iterator(src)) {
        if (!e.is_regular_file() || e.path().extension() != ".cpp") continue;
        const std::string text = ReadFile(e.path());
        std::set<std::string> grids;
        for (std::sregex_iterator m(text.begin(), text.end(), filled), end; m != end; ++m)
            grids.insert((*m)[2]);
        for (std::sregex_iterator m(text.begin(), text.end(), bound), end; m != end; ++m)
            grids.insert((*m)[1]);
        for (const std::string& grid : grids) {
            // for (... < Grid.Rows() ...) { ... x += ...
            const std::regex byHand("for \\(int \\w+ = \\d+; \\w+ <=? " + grid +
                                    "\\.Rows\\(\\)[^;]*; [^)]*\\)\\s*(\\{[^}]*)?\\b\\w+ \\+= "
                                    "(?!\"|std::string)");
            EXPECT_FALSE(std::regex_search(text, byHand))
                << std::filesystem::relative(e.path(), src).generic_string()
                << " adds up the rows of " << grid << " by hand: use forms::ListSum";
        }
    }
}

}  // namespace
}  // namespace kavorin::figures
