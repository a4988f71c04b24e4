// Two workstations as two program processes, each with its own connections to one program folder,
// working for a minute on the same rows through the screens: record saves with payments, parts
// purchases and sales (stock moves), part card saves, new cash entries and edits of one cash
// entry, a user's rights, the general options and the brands list. No save may be lost, every
// refusal is the screen's told one, the stock count and the cash book hold exactly what the
// accepted actions of the two add up to, no option one workstation set is set back by the other
// and no brand is listed twice.

#include <sys/wait.h>
#include <unistd.h>

#include <array>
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
#include "program/UserStore.h"
#include "record/record_support.h"
#include "record_ledgers/Form72.h"
#include "settings/Form240.h"
#include "settings/Form241.h"
#include "settings/Form92.h"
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
constexpr const char* kManager = "YÖNETİCİ";
constexpr const char* kUser = "USTA";  // the user whose rights the workstations change
// The rights of the shared user that the workstations set (right n is box C(n)).
constexpr std::array<int, 16> kUserRights{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};

// The options and the setting that each workstation alone changes (its own, so that it knows
// what they must hold at the end): the characters of the flag string and the settings key.
struct OwnOptions {
    std::array<int, 2> options;
    const char* key;
};
constexpr std::array<OwnOptions, 2> kOwnOptions{{{{2, 3}, "93"}, {{6, 7}, "95"}}};

void AddRows(const ProgramFolder& folder) {
    record::testing::AddSharedRecords(folder, kRecords, static_cast<long long>(kTotal));
    folder.Exec(
        "INSERT INTO Parca (parcakodu,parcaadi,paralfiyat,parbayifiyat,parsatfiyat,paradet,"
        "parminuyar,parminstok,parkutu) VALUES ('K1','İLK',5,8,10,100000,0,0,'A1');");
    folder.Exec(
        "INSERT INTO Kasa (kasatarih,kasauser,kasatutar,kasaodeme,kasaislem,kasaturu,kasabilgi) "
        "VALUES ('2024-03-15','AHMET',7,'P','GELIR','KİRA GELİRİ','NOT');");
    program::CreateUser(folder.Main(), kManager, "yonetici1", program::ManagerRights());
    std::string technician(program::kRightsLength, '0');
    technician[program::kRoleCharacter - 1] = '2';
    program::CreateUser(folder.Main(), kUser, "usta1", technician);
    folder.Exec(
        "INSERT INTO tblgeneltan (genkod, gentan) VALUES ('91','DHL'),('92','1111111111'),"
        "('93',';'),('94','10'),('95','GENEL'),('96','18');");
}

// What a round did, as its workstation notes it in its log, one line each:
//   "<kind> S <before> <after>"  a save of a shared row (kind R1..R3: a record, K: the part card,
//                                E: the shared cash entry) that went in over `before`
//   "<kind> R <before> <after>"  such a save refused with the screen's message
//   "P <record> <amount>"        a payment booked on a record
//   "A <quantity>" / "S <quantity>"  a parts purchase / sale of the shared part saved
//   "C <amount>"                 a new income entry saved
//   "U S|R <before> <after>"     a save of the shared user's rights saved or refused (the
//                                rights as a number, kUserRights)
//   "O <station> <flags> <value>"  the options closed: the workstation's own option characters
//                                and its own setting as it left them
//   "W <what>"                   a round that went wrong (fails the workstation)
class Workstation {
  public:
    Workstation(const std::filesystem::path& dir, int station, std::ostream& log)
        : station_(station), log_(log) {
        record::testing::PrepareWorkstation(kit_, dir);
        program::Values(kit_.app).incomeTypes.Add(kIncome);
    }

    // One round of a randomly chosen action; false when it went wrong.
    bool Round(std::mt19937& r, const std::string& token) {
        think_ = std::chrono::microseconds(r() % 3000);
        switch (r() % 9) {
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
            case 5:
                return EditCashEntry(token);
            case 6:
                return SaveUser(token);
            case 7:
                return CloseOptions(r, token);
            default:
                return EditBrands(r);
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
            std::to_string(std::llround(common::ReadAmount(amount.Text()).value));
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

    // The settings screens start the main screen's cache reload when they close: the lists this
    // workstation was given stay as they are.
    void Closed(forms::Form& f) {
        Unload(f);
        kit_.app.Screen<shell::Form8>().Timer2.SetEnabled(false);
    }

    // The rights screen on the shared user: sixteen of its rights set to the round's own
    // number (its bits), so that each save writes rights no other save writes. Saved with its
    // message, or refused as changed elsewhere with the boxes kept.
    bool SaveUser(const std::string& token) {
        auto& f = kit_.Open<settings::Form92>();
        kit_.Select(f.Combo1, kUser);
        if (f.Text1.Text() != kUser || kit_.PendingMessages() != 0)
            return Wrong("U: the user did not show");
        const auto shown = [&] {
            int value = 0;
            for (std::size_t bit = 0; bit < kUserRights.size(); ++bit)
                if (f.C[kUserRights[bit]].Checked()) value |= 1 << bit;
            return value;
        };
        const int before = shown();
        // The round's number ("P<station><100000 + round>") with the station in the top bit.
        const int after =
            (std::stoi(token.substr(2)) - 100000) % 0x8000 | (token[1] == '2' ? 0x8000 : 0);
        Think();
        for (std::size_t bit = 0; bit < kUserRights.size(); ++bit)
            f.C[kUserRights[bit]].SetValue((after >> bit) & 1 ? forms::vbChecked
                                                              : forms::vbUnchecked);
        kit_.Click(f.Command2);
        const auto m = kit_.PopMessage();
        const bool saved = m && m->text == "Kullanıcı Bilgileri Kaydedildi";
        const bool refused = m && m->text == program::kChangedElsewhere && shown() == after;
        if (kit_.PendingMessages() != 0 || (!saved && !refused))
            return Wrong("U: " + (m ? m->text : std::string("no message")));
        log_ << "U " << (saved ? "S " : "R ") << before << " " << after << std::endl;
        Closed(f);
        return true;
    }

    // The options screen: one of this workstation's own options turned over and its own setting
    // set to the token, then closed (the save). Nothing may be told.
    bool CloseOptions(std::mt19937& r, const std::string& token) {
        auto& f = kit_.Open<settings::Form241>();
        kit_.Advance(100);  // the load
        const OwnOptions& own = kOwnOptions[static_cast<std::size_t>(station_ - 1)];
        const std::array<forms::CheckBox*, 8> boxes = {&f.C1, &f.C2, &f.C3, &f.C4,
                                                       &f.C5, &f.C6, &f.C7, &f.C8};
        Think();
        kit_.Click(*boxes[static_cast<std::size_t>(own.options[r() % 2] - 1)]);
        (station_ == 1 ? f.txtayrac : f.txtvarkateg).SetText(token);
        std::string flags;
        for (const int option : own.options)
            flags += boxes[static_cast<std::size_t>(option - 1)]->Checked() ? '1' : '0';
        kit_.Close(f);
        if (const auto m = kit_.PopMessage()) return Wrong("O: " + m->title + ": " + m->text);
        if (kit_.app.IfLoaded<settings::Form241>()) return Wrong("O: the options stayed open");
        kit_.app.Screen<shell::Form8>().Timer2.SetEnabled(false);
        log_ << "O " << station_ << " " << flags << " " << token << std::endl;
        return true;
    }

    // The brands list: one of a few brands added (at the two workstations at once, now and
    // then), or a brand deleted. Nothing may be told.
    bool EditBrands(std::mt19937& r) {
        auto& f = kit_.Open<settings::Form240>();
        kit_.Advance(100);  // the brands are read
        if (r() % 3 == 0 && f.Grid1.Rows() > 1) {
            kit_.Click(f.Check1);
            Think();
            kit_.DblClickCell(f.Grid1, 1 + static_cast<int>(r() % (f.Grid1.Rows() - 1)), 2);
        } else {
            f.Text1.SetText("MARKA " + std::to_string(r() % 4));
            Think();
            kit_.Click(f.Command1);
        }
        kit_.Advance(100);
        if (const auto m = kit_.PopMessage()) return Wrong("B: " + m->title + ": " + m->text);
        Closed(f);
        return true;
    }

    ScreenTestKit kit_;
    int station_;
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
    std::map<int, std::pair<std::string, std::string>> ownOptions;  // station -> flags, value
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
            } else if (n.kind == "O") {
                ownOptions[std::stoi(n.what)] = {n.before, n.after};  // the last one counts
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
    for (const char* kind : {"R1", "K", "E", "U"}) EXPECT_GT(refused[kind], 0) << kind;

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
    // The shared user holds the last accepted save: no save gave back a right that one before
    // it took away, or took back one given.
    const auto user = db.OpenRecordset("SELECT usryetki, degsay FROM tbluser WHERE usradsoy='" +
                                       std::string(kUser) + "'");
    int rights = 0;
    for (std::size_t bit = 0; bit < kUserRights.size(); ++bit)
        if (user.Text(0)[static_cast<std::size_t>(kUserRights[bit] - 1)] == '1') rights |= 1 << bit;
    EXPECT_EQ(std::to_string(rights), chains["U"].Last("0"));
    EXPECT_EQ(user.Integer(1), chains["U"].saves);
    // Each workstation's own options and setting hold what it left them: the other's closes
    // never wrote its older values back.
    const std::string flags =
        db.OpenRecordset("SELECT gentan FROM tblgeneltan WHERE genkod='92'").Text(0);
    for (const auto& [station, left] : ownOptions) {
        SCOPED_TRACE("station " + std::to_string(station));
        const OwnOptions& own = kOwnOptions[static_cast<std::size_t>(station - 1)];
        for (std::size_t i = 0; i < own.options.size(); ++i)
            EXPECT_EQ(flags[static_cast<std::size_t>(own.options[i] - 1)], left.first[i]);
        EXPECT_EQ(db.OpenRecordset("SELECT gentan FROM tblgeneltan WHERE genkod='" +
                                   std::string(own.key) + "'")
                      .Text(0),
                  left.second);
    }
    EXPECT_EQ(ownOptions.size(), 2u);
    // No brand is listed twice, however the two added it at once.
    EXPECT_EQ(Scalar(db,
                     "SELECT COUNT(*) FROM tblgeneltan WHERE genkod='3' AND gentan IN (SELECT "
                     "gentan FROM tblgeneltan WHERE genkod='3' GROUP BY gentan HAVING "
                     "COUNT(*) > 1)"),
              0);
    std::printf(
        "soak: %d record saves, %d part card saves, %d cash entry saves; refused %d, %d, "
        "%d; %lld invoices; user saves %d, refused %d\n",
        chains["R1"].saves + chains["R2"].saves + chains["R3"].saves, chains["K"].saves,
        chains["E"].saves, refused["R1"] + refused["R2"] + refused["R3"], refused["K"],
        refused["E"], invoices, chains["U"].saves, refused["U"]);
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
    Workstation ws(dir, station, out);
    std::mt19937 r(seed + static_cast<unsigned>(station));
    const auto end = std::chrono::steady_clock::now() + SoakTime();
    for (int i = 1; std::chrono::steady_clock::now() < end; ++i)
        ASSERT_TRUE(ws.Round(r, "P" + std::to_string(station) + std::to_string(100000 + i)))
            << "round " << i;
}

}  // namespace
}  // namespace kavorin::shell
