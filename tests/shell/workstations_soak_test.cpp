// Two workstations as two program processes, each with its own connections to one program folder,
// working for a minute on the same rows through the screens: record saves with payments, parts
// purchases and sales (stock moves), part card saves, new cash entries and edits of one cash
// entry. No save may be lost, every refusal is the screen's told one, and the stock count and the
// cash book hold exactly what the accepted actions of the two add up to.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "cash/CashHandOvers.h"
#include "cash/Form170.h"
#include "common/Numbers.h"
#include "platform/forms/ControlOf.h"
#include "program/RowChanges.h"
#include "record/record_support.h"
#include "record_ledgers/Form72.h"
#include "stock/StockHandOvers.h"
#include "stock_invoices/Form206.h"
#include "stock_invoices/Form207.h"
#include "support/SelfProcess.h"

namespace kavorin::shell {
namespace {

using namespace std::chrono_literals;
using forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

constexpr int kRecords = 3;
constexpr double kTotal = 100000;
constexpr long long kStock = 100000;
constexpr const char* kFirst = "İLK";
constexpr const char* kPart = "K1";
constexpr const char* kIncome = "KİRA GELİRİ";

void AddRows(const ProgramFolder& folder) {
    record::testing::AddSharedRecords(folder, kRecords, static_cast<long long>(kTotal));
    folder.Exec(
        "INSERT INTO Parca (parcakodu,parcaadi,paralfiyat,parbayifiyat,parsatfiyat,paradet,"
        "parminuyar,parminstok,parkutu) VALUES ('K1','İLK',5,8,10,100000,0,0,'A1');");
    folder.Exec(
        "INSERT INTO Kasa (kasatarih,kasauser,kasatutar,kasaodeme,kasaislem,kasaturu,kasabilgi) "
        "VALUES ('2024-03-15','AHMET',7,'P','GELIR','KİRA GELİRİ','NOT');");
}

// What a round did, as its workstation notes it in its log, one line each:
//   "<kind> S <before> <after>"  a save of a shared row (kind R1..R3: a record, K: the part card,
//                                E: the shared cash entry) that went in over `before`
//   "<kind> R <before> <after>"  such a save refused with the screen's message
//   "P <record> <amount>"        a payment booked on a record
//   "A <quantity>" / "S <quantity>"  a parts purchase / sale of the shared part saved
//   "C <amount>"                 a new income entry saved
//   "W <what>"                   a round that went wrong (fails the workstation)
class Workstation {
  public:
    Workstation(const std::filesystem::path& dir, std::ostream& log) : log_(log) {
        record::testing::PrepareWorkstation(kit_, dir);
        program::Values(kit_.app).incomeTypes.Add(kIncome);
    }

    // One round of a randomly chosen action; false when it went wrong.
    bool Round(std::mt19937& r, const std::string& token) {
        think_ = std::chrono::microseconds(r() % 3000);
        switch (r() % 6) {
            case 0:
            case 1:
                return SaveRecord(static_cast<int>(r() % kRecords) + 1, token, r() % 2 == 0);
            case 2:
                return Invoice<stock_invoices::Form206>(r() % 2 == 0, static_cast<int>(r() % 5) + 1,
                                                        token);
            case 3:
                return SavePartCard(token);
            case 4:
                return r() % 2 ? NewIncome(static_cast<int>(r() % 50) + 1)
                               : Invoice<stock_invoices::Form207>(
                                     r() % 2 == 0, static_cast<int>(r() % 5) + 1, token);
            default:
                return EditCashEntry(token);
        }
    }

  private:
    // A save of a shared row: saved (the screen closed, or `closes` is false and no message
    // came), refused with the screen's message and the typed value kept, or wrong.
    // The screen is found by its name: one that closed is gone.
    bool Told(const std::string& kind, const char* screen, const std::string& before,
              const std::string& after, const std::function<bool()>& kept, bool closes) {
        const auto m = kit_.PopMessage();
        forms::Form* f = forms::LoadedForm(kit_.app, screen);
        const bool open = f != nullptr;
        if (!m && (!closes || !open)) {
            log_ << kind << " S " << before << " " << after << std::endl;
            if (open) Unload(*f);
            return true;
        }
        if (m && m->text == program::kChangedElsewhere && kit_.PendingMessages() == 0 && open &&
            kept()) {
            log_ << kind << " R " << before << " " << after << std::endl;
            Unload(*f);
            return true;
        }
        return Wrong(kind + ": " + (m ? m->title + ": " + m->text : "the screen stayed open"));
    }
    bool Wrong(std::string what) {
        for (char& c : what)
            if (c == '\n' || c == '\r') c = ' ';
        log_ << "W " << what << std::endl;
        return false;
    }
    void Unload(forms::Form& f) {
        f.Unload();
        kit_.app.ProcessPending();
    }
    void Think() const { std::this_thread::sleep_for(think_); }

    // Opens record `no`, books a payment of 1 through the payments dialog when `pay`, writes
    // `token` into the customer name and the case number and saves.
    bool SaveRecord(int no, const std::string& token, bool pay) {
        const std::string kind = "R" + std::to_string(no);
        record::OpenRecordScreen(kit_.app, program::RecordNumber(no), "13");
        kit_.app.ProcessPending();
        kit_.Advance(5);
        auto* f = kit_.app.IfLoaded<record::Form7>();
        if (!f || kit_.PendingMessages() != 0) return Wrong(kind + ": the record did not open");
        const std::string before = f->Text2.Text();
        if (pay) {
            kit_.Click(f->Command21);
            auto* d = kit_.app.IfLoaded<record_ledgers::Form72>();
            if (!d) return Wrong(kind + ": no payments dialog");
            kit_.Advance(100);
            d->M2.SetText("1");
            kit_.Click(d->Command21);
            if (kit_.PendingMessages() != 0 || kit_.app.IfLoaded<record_ledgers::Form72>()) {
                const auto m = kit_.PopMessage();
                return Wrong(kind + ": the payment was not booked: " + (m ? m->text : ""));
            }
            log_ << "P " << no << " 1" << std::endl;
            kit_.Advance(300);  // the record screen sums the cash book
        }
        Think();
        f->Text2.SetText(token);
        f->Text17.SetText(token);
        kit_.Click(f->Command1);
        return Told(
            kind, "Form7", before, token, [&] { return f->Text2.Text() == token; }, true);
    }

    // The part card of the shared part: a new name.
    bool SavePartCard(const std::string& token) {
        program::OpenScreen(kit_.app, "Form202", stock::PartDialogHandOver{{}, "1"});
        kit_.app.ProcessPending();
        kit_.Advance(250);
        forms::Form* f = forms::LoadedForm(kit_.app, "Form202");
        if (!f) return Wrong("K: the part card did not open");
        auto& name = *forms::ControlIn<forms::TextBox>(f, "Text5");
        const std::string before = name.Text();
        Think();
        name.SetText(token);
        kit_.Click(*forms::ControlIn<forms::CommandButton>(f, "Command12"));
        return Told(
            "K", "Form202", before, token, [&] { return name.Text() == token; }, false);
    }

    // The edit dialog of the shared cash entry: a new amount (the round's number, so that each
    // save's amount is its own).
    bool EditCashEntry(const std::string& token) {
        program::OpenScreen(kit_.app, "Form171",
                            cash::CashEntryEditHandOver{
                                {}, "Gelir Girişi Düzenle", "Gelir Türü", "1", "170", {kIncome}});
        kit_.app.ProcessPending();
        kit_.Advance(150);
        forms::Form* f = forms::LoadedForm(kit_.app, "Form171");
        if (!f) return Wrong("E: the cash entry did not open");
        auto& amount = *forms::ControlIn<forms::TextBox>(f, "M1");
        const std::string before =
            std::to_string(std::llround(common::ReadAmount(amount.Text()).value_or(-1)));
        const std::string after = token.substr(1);  // "<station><round>"
        Think();
        amount.SetText(after);
        kit_.Click(*forms::ControlIn<forms::CommandButton>(f, "Command1"));
        return Told(
            "E", "Form171", before, after, [&] { return amount.Text() == after; }, false);
    }

    // A new income entry of `amount`.
    bool NewIncome(int amount) {
        auto& f = kit_.Open<cash::Form170>();
        kit_.Advance(200);
        kit_.Select(f.Combo1, kIncome);
        kit_.Select(f.Combo2, "NAKIT ODEME");
        f.M1.SetText(std::to_string(amount));
        kit_.Click(f.Command1);
        kit_.Advance(100);
        if (const auto m = kit_.PopMessage()) return Wrong("C: " + m->title + ": " + m->text);
        log_ << "C " << amount << std::endl;
        Unload(f);
        return true;
    }

    // A parts purchase (Form206) or sale (Form207) of `quantity` of the shared part, as an
    // invoice of its own number.
    template <class F>
    bool Invoice(bool invoiced, int quantity, const std::string& token) {
        constexpr bool purchase = std::is_same_v<F, stock_invoices::Form206>;
        auto& f = kit_.Open<F>();
        kit_.Advance(200);
        if (invoiced) {
            kit_.Click(f.Check2);
            f.Combo1.SetText("ACME");
        }
        // A retail invoice would be numbered by the second of the screens' clock, the same at
        // both workstations: each round's number is its own.
        f.Text2.SetText(token);
        f.Text4.SetText(kPart);
        f.Text5.SetText("PARÇA");
        f.Text6.SetText(std::to_string(quantity));
        if constexpr (purchase) {
            f.M1.SetText("2");
            f.M2.SetText("9");
            f.M3.SetText("8");
        } else {
            f.M5.SetText("10");
        }
        kit_.Click(f.Command2);
        Think();
        kit_.Click(f.Command1);
        const auto m = kit_.PopMessage();
        const char* saved = purchase ? "PARÇA GİRİŞİ KAYDEDİLDİ" : "PARÇA SATIŞI KAYDEDİLDİ";
        if (!m || m->text != saved || kit_.PendingMessages() != 0)
            return Wrong(std::string(purchase ? "A" : "S") + ": " +
                         (m ? m->title + ": " + m->text : "no message"));
        log_ << (purchase ? "A " : "S ") << quantity << std::endl;
        // The cash posting screen closes without a posting.
        if (forms::Form* posting = forms::LoadedForm(kit_.app, purchase ? "Form218" : "Form219"))
            kit_.Close(*posting);
        kit_.Advance(300);
        Unload(f);
        return true;
    }

    ScreenTestKit kit_;
    std::ostream& log_;
    std::chrono::microseconds think_{0};
};

// Starts this test program again as workstation `station` (a process of its own, sharing
// nothing with this one but the program folder). Its output is dropped.
pid_t StartStation(const std::filesystem::path& dir, unsigned seed, int station,
                   const std::filesystem::path& log) {
    return kavorin::testing::StartSelf("KV_SOAK_STATION",
                                       dir.string() + " " + std::to_string(seed) + " " +
                                           std::to_string(station) + " " + log.string(),
                                       "WorkstationsSoak.Station");
}

// How long the workstations work: a minute, or KV_SOAK_SECONDS.
std::chrono::seconds SoakTime() {
    const char* s = std::getenv("KV_SOAK_SECONDS");
    return std::chrono::seconds(s ? std::atoi(s) : 60);
}

struct Note {
    std::string kind, what, before, after;
};

std::vector<Note> ReadLog(const std::filesystem::path& file) {
    std::vector<Note> notes;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        Note n;
        fields >> n.kind >> n.what;
        if (n.kind == "W") {
            n.what = line;
        } else {
            fields >> n.before >> n.after;
        }
        notes.push_back(n);
    }
    return notes;
}

// The saves of one shared row: each must start from what the save before it wrote; gives the
// value the last one wrote and how many there were. Two saves from the same value would mean one
// overwrote the other unseen.
struct Chain {
    std::map<std::string, std::string> next;
    int saves = 0;
    std::string Last(const std::string& first) const {
        std::string value = first;
        int steps = 0;
        for (auto it = next.find(value); it != next.end() && steps <= saves;
             it = next.find(value), ++steps)
            value = it->second;
        return steps == saves ? value : "<broken chain>";
    }
};

double Scalar(const db::Database& db, const std::string& sql) {
    const auto rs = db.OpenRecordset(sql);
    return rs.IsNull(0) ? 0 : rs.Number(0);
}

TEST(WorkstationsSoak, TwoProcessesForAMinuteLoseNothingAndKeepTheTotals) {
    ProgramFolder folder;
    AddRows(folder);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::vector<std::filesystem::path> logs;
    std::vector<pid_t> pids;
    for (int station = 1; station <= 2; ++station) {
        logs.push_back(folder.Dir() / ("istasyon" + std::to_string(station) + ".txt"));
        pids.push_back(StartStation(folder.Dir(), seed, station, logs.back()));
        ASSERT_GT(pids.back(), 0);
    }
    for (const pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status)) << "a workstation ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << "a workstation failed";
    }

    std::map<std::string, Chain> chains;
    std::map<std::string, int> refused;
    std::map<int, double> paid;
    long long stock = kStock, invoices = 0;
    double cash = 0;
    for (const auto& log : logs) {
        for (const Note& n : ReadLog(log)) {
            if (n.kind == "W") {
                ADD_FAILURE() << log.filename() << ": " << n.what;
            } else if (n.kind == "P") {
                paid[std::stoi(n.what)] += std::stod(n.before);
                cash += std::stod(n.before);
            } else if (n.kind == "A" || n.kind == "S") {
                stock += (n.kind == "A" ? 1 : -1) * std::stoll(n.what);
                ++invoices;
            } else if (n.kind == "C") {
                cash += std::stod(n.what);
            } else if (n.what == "R") {
                ++refused[n.kind];
            } else {
                Chain& c = chains[n.kind];
                ++c.saves;
                EXPECT_TRUE(c.next.emplace(n.before, n.after).second)
                    << "two saves of " << n.kind << " started from " << n.before;
            }
        }
    }
    // The workstations did meet on each kind of shared row.
    for (const char* kind : {"R1", "K", "E"}) EXPECT_GT(refused[kind], 0) << kind;

    const db::Database& db = folder.Main();
    for (int no = 1; no <= kRecords; ++no) {
        const std::string kind = "R" + std::to_string(no);
        SCOPED_TRACE(kind);
        const auto row =
            db.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno=" + std::to_string(no));
        const std::string last = chains[kind].Last(kFirst);
        EXPECT_EQ(row.Text("adsoy"), last);
        EXPECT_EQ(row.Text("caseno"), last);
        EXPECT_EQ(row.Integer("degsay"), chains[kind].saves);
        const double booked =
            Scalar(db, "SELECT SUM(kasatutar) FROM Kasa WHERE kasakayno=" + std::to_string(no));
        EXPECT_DOUBLE_EQ(booked, paid[no]);
        EXPECT_DOUBLE_EQ(row.Number("odenen"), booked);
        EXPECT_DOUBLE_EQ(row.Number("odenen") + row.Number("kalan"), kTotal);
    }
    const auto part = db.OpenRecordset("SELECT parcaadi, paradet FROM Parca");
    EXPECT_EQ(part.Text(0), chains["K"].Last(kFirst));
    EXPECT_EQ(part.Integer(1), stock);
    EXPECT_EQ(Scalar(db, "SELECT COUNT(*) FROM Parca"), 1);
    EXPECT_EQ(Scalar(db, "SELECT COUNT(*) FROM ASFATURA"), invoices);
    // Every movement of the part follows the one before it.
    long long count = kStock;
    for (auto m = db.OpenRecordset("SELECT * FROM parcahar ORDER BY pharid"); !m.Eof();
         m.MoveNext()) {
        EXPECT_EQ(m.Integer("pharstokadet"), count) << m.Integer("pharid");
        count = m.Integer("pharkalan");
    }
    EXPECT_EQ(count, stock);
    const std::string entry = chains["E"].Last("7");
    EXPECT_EQ(Scalar(db, "SELECT kasatutar FROM Kasa WHERE kasaid=1"),
              entry == "<broken chain>" ? -1 : std::stod(entry));
    EXPECT_DOUBLE_EQ(Scalar(db, "SELECT SUM(kasatutar) FROM Kasa WHERE kasaid<>1"), cash);
    std::printf(
        "soak: %d record saves, %d part card saves, %d cash entry saves; refused %d, %d, "
        "%d; %lld invoices\n",
        chains["R1"].saves + chains["R2"].saves + chains["R3"].saves, chains["K"].saves,
        chains["E"].saves, refused["R1"] + refused["R2"] + refused["R3"], refused["K"],
        refused["E"], invoices);
}

// One workstation's rounds, in a process of its own (StartStation): "<folder> <seed> <station>
// <log>". A round that goes wrong is noted and fails the process.
TEST(WorkstationsSoak, Station) {
    const char* role = std::getenv("KV_SOAK_STATION");
    if (!role) GTEST_SKIP() << "started by the soak test only";
    std::istringstream args(role);
    std::string dir, log;
    unsigned seed = 0;
    int station = 0;
    args >> dir >> seed >> station >> log;
    std::ofstream out(log);
    Workstation ws(dir, out);
    std::mt19937 r(seed + static_cast<unsigned>(station));
    const auto end = std::chrono::steady_clock::now() + SoakTime();
    for (int i = 1; std::chrono::steady_clock::now() < end; ++i)
        ASSERT_TRUE(ws.Round(r, "P" + std::to_string(station) + std::to_string(100000 + i)))
            << "round " << i;
}

}  // namespace
}  // namespace kavorin::shell
