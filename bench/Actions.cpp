/*
 * Reads the facts the actions are aimed at, once, and builds actions either from a single timed
 * move or from a search box's terms. ReadFacts runs a few single-row queries, then samples nine
 * Kayit columns from both ends of the record numbers, and reads some dealer and part columns, all
 * through read-only recordsets. AddTermActions makes one Action per group of terms. Every such
 * Action shares the box's setUp, before and tearDown, and runs `move` once for each term typed.
 */
#include "Actions.h"

#include "WorkshopProgram.h"
#include "common/Utf8.h"
#include "platform/db/Recordset.h"

namespace kavorin::bench {
namespace {

// Every value of a query's first column, through the layer.
std::vector<std::string> Column(const db::Database& data, const std::string& jet, int col = 0) {
    // Every row up to RecordCount is read as text at column `col`, so an empty result gives an
    // empty vector.
    const db::Recordset rs(data, jet, db::Recordset::ReadOnly{});
    std::vector<std::string> values;
    for (long r = 0; r < rs.RecordCount(); ++r) values.push_back(rs.TextAt(r, col));
    return values;
}

}  // namespace

Facts ReadFacts(WorkshopProgram& program) {
    const db::Database data = program.MainData();
    Facts f;
    // Integer(0) of the single row: the highest record number whose status is 'TEKNİK SERVİSTE'.
    f.newestOpen =
        data.OpenRecordset("SELECT MAX(Kayitno) FROM Kayit WHERE Durumu = 'TEKNİK SERVİSTE'")
            .Integer(0);
    // TOP 1 with ORDER BY Kayitno picks the lowest record number above 1000 with status
    // 'TAMAMLANDI'.
    f.old = data.OpenRecordset(
                    "SELECT TOP 1 Kayitno FROM Kayit WHERE Durumu = 'TAMAMLANDI' AND Kayitno > "
                    "1000 ORDER BY Kayitno")
                .Integer(0);
    f.dealer = data.OpenRecordset(
                       "SELECT TOP 1 Gelyer FROM Kayit WHERE Gelyer <> 'MÜŞTERİ' ORDER "
                       "BY Kayitno DESC")
                   .Text(0);
    // Ties in the count are broken by Gelyer's order, so the same dealer is picked each time on
    // the same data.
    f.busiestDealer = data.OpenRecordset(
                              "SELECT TOP 1 Gelyer FROM Kayit WHERE Gelyer <> 'MÜŞTERİ' GROUP BY "
                              "Gelyer ORDER BY Count(*) DESC, Gelyer")
                          .Text(0);
    // The newest and the oldest records, each box's column of them.
    const char* const columns[] = {"adsoy",         "Gelyer",  "Model",  "SeriNo", "takipno",
                                   "kargoirsaliye", "mustcno", "Ceptel", "Evtel"};
    // into[c] is the sample for columns[c]. The inner loop indexes both arrays by c, so they must
    // keep the same order and length.
    std::vector<std::string>* const into[] = {&f.names,     &f.dealers,  &f.models,
                                              &f.serials,   &f.tracking, &f.cargo,
                                              &f.idNumbers, &f.mobiles,  &f.phones};
    // The newest 3000 records are appended first, then the oldest 3000. Each sample therefore
    // holds up to 6000 values, with repeats when the file has fewer than 6000 records.
    for (const char* order : {" ORDER BY Kayitno DESC", " ORDER BY Kayitno"}) {
        const db::Recordset rs(data,
                               "SELECT TOP 3000 adsoy, Gelyer, Model, SeriNo, takipno, "
                               "kargoirsaliye, mustcno, Ceptel, Evtel FROM Kayit" +
                                   std::string(order),
                               db::Recordset::ReadOnly{});
        for (long r = 0; r < rs.RecordCount(); ++r)
            for (int c = 0; c < static_cast<int>(std::size(columns)); ++c)
                into[c]->push_back(rs.TextAt(r, c));
    }
    f.dealers = Column(data, "SELECT mstrunvan FROM musteri WHERE mstrkod = 'S'");
    f.partCodes = Column(data, "SELECT parcakodu FROM Parca");
    f.partNames = Column(data, "SELECT parcaadi FROM Parca");
    f.drawers = Column(data, "SELECT parkutu FROM Parca");
    return f;
}

// The single run's term is empty.
Action One(std::string what, Aim aim, std::function<void()> move) {
    Action a;
    a.what = std::move(what);
    a.aim = aim;
    a.runs.emplace_back("", std::move(move));
    return a;
}

void AddTermActions(std::vector<Action>& into, const std::string& label, const Terms& terms,
                    Aim aim, const std::function<void()>& setUp,
                    const std::function<void()>& before,
                    const std::function<void(const std::string& term)>& move,
                    const std::function<void()>& tearDown) {
    // Each Action copies the shared hooks. Each run's lambda copies `move` and its term, so the
    // runs can be called after this function returns, when the reference parameters no longer are.
    const auto action = [&](std::string what, const std::vector<std::string>& typed) {
        Action a;
        a.what = std::move(what);
        a.aim = aim;
        a.setUp = setUp;
        a.before = before;
        a.tearDown = tearDown;
        for (const std::string& t : typed) a.runs.emplace_back(t, [move, t] { move(t); });
        into.push_back(std::move(a));
    };
    // One short term is named in the label. Several are grouped as "first letters". None adds no
    // line.
    if (terms.first.size() == 1)
        action(label + " \"" + terms.first.front() + "\"", terms.first);
    else if (!terms.first.empty())
        action(label + ", first letters", terms.first);
    if (!terms.rare.empty()) action(label + ", rare \"" + terms.rare + "\"", {terms.rare});
    action(label + ", absent \"" + terms.absent + "\"", {terms.absent});
    // The first character of the box's texts, for its wildcards.
    const std::u32string any =
        common::ToU32(terms.first.empty() ? terms.absent : terms.first.front());
    // The wildcard terms are built around the first character, a code point and not a byte, of the
    // first short term, or of the absent term when there are no short terms. When that text is
    // empty, "A" is used instead. For example, a first term "Ölçü" gives "Ö".
    action(label + ", punctuation and wildcards",
           OddTerms(any.empty() ? "A" : common::ToUtf8(any.front())));
    if (!terms.absentShort.empty()) action(label + ", absent short terms", terms.absentShort);
    // Each pattern becomes an action of one run.
    for (const std::string& p : terms.patterns) action(label + ", pattern \"" + p + "\"", {p});
}

}  // namespace kavorin::bench
