// The runs of the sweep's rows on fresh program folders, under a fault or none, and what each
// left and reached.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <source_location>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "SweepRuns.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/forms/SaveEnd.h"
#include "platform/sms/SmsService.h"
#include "program/MainDatabase.h"
#include "record/OpenRecordScreen.h"
#include "record/record_support.h"
#include "service_print/SettingsStore.h"
#include "support/StatementFaults.h"

namespace kavorin::saves {

std::string SiteOf(const std::source_location& where) {
    const std::string_view file = where.file_name();
    const std::size_t src = file.rfind("src/");
    return std::string(src == std::string_view::npos ? file : file.substr(src + 4)) + ":" +
           std::to_string(where.line());
}

SaveBench::SaveBench() {
    folder.Install(kit.app);
    record::testing::PrepareRecordScreen(kit);
    auto& main = kit.app.Screen<shell::Form8>();
    for (forms::Timer* t :
         {&main.Timer10, &main.Timer2, &main.Timer17, &main.Timer15, &main.Timer20})
        t->SetEnabled(false);
}

int SaveBench::AddRecord(const std::string& set) {
    return record::testing::AddIntakeRecord(folder, set);
}

long long SaveBench::AddPart(const std::string& code, const std::string& name, long long count) {
    folder.Exec(
        "INSERT INTO Parca (parcakodu, parcaadi, paralfiyat, parbayifiyat, parsatfiyat, paradet, "
        "parkutu) VALUES ('" +
        code + "', '" + name + "', 4, 8, 10, " + std::to_string(count) + ", 'A1');");
    return Number("SELECT MAX(parcaid) FROM Parca");
}

long long SaveBench::Number(const std::string& sql) const {
    return folder.Main().OpenRecordset(sql).Integer(0);
}

Live<record::Form7> SaveBench::OpenRecord(int no) {
    record::OpenRecordScreen(kit.app, program::RecordNumber(no), "13");
    kit.app.ProcessPending();
    kit.Advance(5);
    Live<record::Form7> f = Loaded<record::Form7>();
    if (!f) throw std::logic_error("the record screen did not open");
    return f;
}

namespace {

using kavorin::testing::InsideTransaction;
using kavorin::testing::SetStatementFault;

// How long the clock runs after an action, so that the steps it starts (a list read again, the
// record screen's sums) run under the fault too.
constexpr std::int64_t kAfterAction = 3000;

// What a run reaches of the program's writes, saves and loads: the screens' loads, gates and
// saves as the application's watch hears them, and each write of a row as the watch of its
// database's connection hears it. Loads, saves and writes count while the fault is on (where it
// meets them), the gates of the whole run. It also counts the writes asked for while the row a
// screen loaded to save stands not read (its load failed or found no row), whatever the gate says.
class ReachWatch final : public forms::SaveWatch {
  public:
    explicit ReachWatch(Reach& reach) : reach_(reach) {}

    bool faulting = false;
    int writesOfUnreadRow = 0;

    void Wrote(const std::source_location& where) {
        if (unread_) ++writesOfUnreadRow;
        if (!faulting) return;
        reach_.writes.insert(SiteOf(where));
        for (OpenSave& save : saves_) save.wrote = true;
    }
    void RowLoading(const std::source_location& where) override {
        if (faulting) reach_.loads.insert(SiteOf(where));
    }
    void RowLoaded(const std::source_location&, bool read) override { unread_ = !read; }
    void WriteAsked(const std::source_location& where, bool read) override {
        reach_.asked.insert(SiteOf(where));
        if (!read) reach_.gated.insert(SiteOf(where));
    }
    // Whether a save runs now.
    void SaveBegins(const std::source_location& where) override {
        saves_.push_back({SiteOf(where), false});
    }
    void SaveEnded(const std::source_location&) override {
        if (saves_.empty()) return;
        if (saves_.back().wrote) reach_.saves.insert(saves_.back().site);
        saves_.pop_back();
    }

  private:
    struct OpenSave {
        std::string site;
        bool wrote;
    };
    Reach& reach_;
    std::vector<OpenSave> saves_;
    bool unread_ = false;
};

// The program's databases a run watches: the main data, and the SMS data unless `watched` leaves
// it to the program to open when it needs it.
std::vector<db::Database> WatchedDbs(const forms::App& app, Watched watched) {
    std::vector<db::Database> dbs{program::OpenMainDb(app)};
    if (watched == Watched::Both) dbs.push_back(program::OpenSmsDb(app));
    return dbs;
}

// The watch of what a run reaches, on the application and on the databases watched, for as long
// as it lives.
class WatchedReach {
  public:
    WatchedReach(forms::App& app, Reach& reach, Watched watched)
        : app_(app), dbs_(WatchedDbs(app, watched)) {
        auto watch = std::make_unique<ReachWatch>(reach);
        watch_ = watch.get();
        app.SetService<forms::SaveWatch>(std::move(watch));
        for (const db::Database& db : dbs_)
            db::TrafficOf(db).writing = [this](const std::source_location& where) {
                watch_->Wrote(where);
            };
    }
    ~WatchedReach() {
        for (const db::Database& db : dbs_) db::TrafficOf(db).writing = nullptr;
        app_.SetService<forms::SaveWatch>(nullptr);
    }
    WatchedReach(const WatchedReach&) = delete;
    WatchedReach& operator=(const WatchedReach&) = delete;

    ReachWatch& operator*() const { return *watch_; }
    ReachWatch* operator->() const { return watch_; }

  private:
    forms::App& app_;
    std::vector<db::Database> dbs_;
    ReachWatch* watch_;
};

// The databases of the program watched (the main data, and the SMS data) under one fault, their
// statements counted together from the moment it is set; what the run reaches counts meanwhile.
class ProgramFault {
  public:
    ProgramFault(const forms::App& app, std::optional<Fault> fault, ReachWatch& reach,
                 Watched watched)
        : dbs_(WatchedDbs(app, watched)), fault_(fault), reach_(reach) {
        for (std::size_t i = 0; i < dbs_.size(); ++i)
            SetStatementFault(dbs_[i], [this, sms = i > 0](std::int64_t, std::string_view sql) {
                if (sms) ++smsSent;
                return Meet(sql);
            });
        reach_.faulting = true;
    }
    ~ProgramFault() { Lift(); }
    ProgramFault(const ProgramFault&) = delete;
    ProgramFault& operator=(const ProgramFault&) = delete;

    void Lift() {
        for (const db::Database& db : dbs_) SetStatementFault(db, nullptr);
        reach_.faulting = false;
    }
    // Whether a connection of the program stands inside a transaction.
    bool Inside() const {
        return std::any_of(dbs_.begin(), dbs_.end(),
                           [](const db::Database& db) { return InsideTransaction(db); });
    }

    std::int64_t sent = 0;     // statements sent since it was set
    std::int64_t smsSent = 0;  // those of them sent the SMS data
    bool met = false;       // the statement it fails was sent
    std::string failed;     // its text

  private:
    db::StatementFate Meet(std::string_view sql) {
        ++sent;
        if (!fault_ || sent < fault_->at) return db::StatementFate::Sent;
        if (sent == fault_->at) failed = std::string(sql.substr(0, 160));
        met = true;
        return FateOf(*fault_, sent);
    }

    std::vector<db::Database> dbs_;
    std::optional<Fault> fault_;
    ReachWatch& reach_;
};

// The rows of the tables, each table's rows sorted: what a save left.
void AddDigest(std::ostringstream& out, const db::Database& db,
               const std::vector<std::string>& tables) {
    for (const std::string& table : tables) {
        std::vector<std::string> rows;
        for (db::Recordset rs = db.OpenRecordset("SELECT * FROM " + table); !rs.Eof();
             rs.MoveNext()) {
            std::string row;
            for (int i = 0; i < rs.FieldCount(); ++i)
                row += rs.FieldName(i) + "=" + (rs.IsNull(i) ? "<null>" : rs.Text(i)) + "|";
            rows.push_back(std::move(row));
        }
        std::sort(rows.begin(), rows.end());
        out << table << ": " << rows.size() << " rows\n";
        for (const std::string& r : rows) out << "  " << r << "\n";
    }
}

}  // namespace

std::string Digest(const SaveBench& b, const std::vector<std::string>& tables,
                   const std::vector<std::string>& smsTables) {
    std::ostringstream out;
    AddDigest(out, b.folder.Main(), tables);
    AddDigest(out, b.folder.Sms(), smsTables);
    return out.str();
}

namespace {

// The messages the SMS service took, when the action sends through the tests' service.
std::int64_t MessagesSent(const SaveBench& b) {
    const auto* service =
        dynamic_cast<const sms::FakeSmsService*>(b.kit.app.FindService<sms::SmsService>());
    if (service == nullptr) return 0;
    return std::count_if(service->Calls().begin(), service->Calls().end(),
                         [](const auto& call) { return call.operation == "SendSms"; });
}

// What the screens show: each loaded screen's boxes, captions, choices, lists and grid cells.
std::string Shown(const forms::App& app) {
    std::ostringstream out;
    for (const forms::Form* f : app.LoadedForms()) {
        out << f->Name() << (f->Visible() ? "" : " (hidden)") << (f->Enabled() ? "" : " (disabled)")
            << "\n";
        for (const forms::Control* c : f->Controls()) {
            out << "  " << c->Name() << "(" << c->Index() << ")"
                << (c->Enabled() ? "=" : " (disabled)=");
            if (const auto* t = dynamic_cast<const forms::TextBox*>(c)) {
                out << t->Text();
            } else if (const auto* l = dynamic_cast<const forms::Label*>(c)) {
                out << l->Caption();
            } else if (const auto* x = dynamic_cast<const forms::CheckBox*>(c)) {
                out << x->Value();
            } else if (const auto* o = dynamic_cast<const forms::OptionButton*>(c)) {
                out << o->Value();
            } else if (const auto* b = dynamic_cast<const forms::ComboBox*>(c)) {
                out << b->Text() << " [";
                for (int i = 0; i < b->ListCount(); ++i) out << b->List(i) << "|";
                out << "]";
            } else if (const auto* g = dynamic_cast<const forms::FlexGrid*>(c)) {
                for (int r = 0; r < g->Rows(); ++r) {
                    out << "\n    ";
                    for (int col = 0; col < g->Cols(); ++col) out << g->TextMatrix(r, col) << "|";
                }
            }
            out << "\n";
        }
    }
    return out.str();
}

// What a message tells of a failure; nothing for one that tells none. A save refused because
// the screen's row was not read, and a settings screen that does not open because the program's
// settings were not read, repeat the read's failure, which was told already.
std::optional<Told> FailureTold(const std::string& text) {
    if (text.find("SMS gönderildi;") != std::string::npos) return Told::SentNotLogged;
    if (text.find(db::kOutcomeUnknownText) != std::string::npos) return Told::NotKnown;
    if (text.starts_with("Kayıt yapıldı; ancak liste yenilenemedi.")) return Told::SavedNotListed;
    if (text.starts_with(forms::kRowNotReadText)) return std::nullopt;
    if (text.starts_with(service_print::kSettingsNotReadText)) return std::nullopt;
    if (text.find("Hata No") != std::string::npos) return Told::NotSaved;
    return std::nullopt;
}

void Collect(SaveBench& b, Outcome& o) {
    while (const auto m = b.kit.PopMessage()) {
        o.messages += "[" + m->text + "] ";
        if (const auto told = FailureTold(m->text)) {
            if (o.failures++ == 0) o.told = *told;
        }
    }
}

}  // namespace

const char* Word(Told t) {
    switch (t) {
        case Told::Saved:
            return "saved";
        case Told::NotSaved:
            return "not saved";
        case Told::NotKnown:
            return "not known";
        case Told::SavedNotListed:
            return "saved, list not read again";
        case Told::SentNotLogged:
            return "SMS sent, not logged";
    }
    return "?";
}

Outcome RunAction(const WriteAction& action, std::optional<Fault> fault, Watched watched) {
    SaveBench b;
    action.prepare(b);
    while (b.kit.PopMessage()) {
    }
    Outcome o;
    o.before = Digest(b, action.tables, action.smsTables);
    o.smsBefore = Digest(b, {}, action.smsTables);
    const std::int64_t sentBefore = MessagesSent(b);
    const WatchedReach reach(b.kit.app, o.reach, watched);
    {
        ProgramFault watch(b.kit.app, fault, *reach, watched);
        action.act(b);
        b.kit.Advance(kAfterAction);
        watch.Lift();
        o.statements = watch.sent;
        o.smsStatements = watch.smsSent;
        o.met = watch.met;
        o.failed = watch.failed;
        o.inside = watch.Inside();
    }
    Collect(b, o);
    o.after = Digest(b, action.tables, action.smsTables);
    o.smsAfter = Digest(b, {}, action.smsTables);
    o.sent = MessagesSent(b) - sentBefore;
    o.shown = Shown(b.kit.app);
    return o;
}

Outcome RunLoad(const FailedLoad& load, std::optional<Fault> fault, Watched watched) {
    SaveBench b;
    load.prepare(b);
    while (b.kit.PopMessage()) {
    }
    Outcome o;
    o.before = Digest(b, load.tables);
    const WatchedReach reach(b.kit.app, o.reach, watched);
    bool tried = false;
    const auto tryWrite = [&] {
        if (std::exchange(tried, true)) return;
        load.tryWrite(b);
        b.kit.Advance(kAfterAction);
    };
    {
        ProgramFault watch(b.kit.app, fault, *reach, watched);
        b.kit.dialogs.whileShown = [&](const forms::MessageRequest& m) {
            if (FailureTold(m.text)) tryWrite();
        };
        load.open(b);
        b.kit.Advance(kAfterAction);
        b.kit.dialogs.whileShown = nullptr;
        watch.Lift();
        o.statements = watch.sent;
        o.smsStatements = watch.smsSent;
        o.met = watch.met;
        o.failed = watch.failed;
        o.inside = watch.Inside();
    }
    o.loaded = Digest(b, load.tables);
    tryWrite();
    Collect(b, o);
    o.after = Digest(b, load.tables);
    o.shown = Shown(b.kit.app);
    o.writesOfUnreadRow = reach->writesOfUnreadRow;
    return o;
}

}  // namespace kavorin::saves
