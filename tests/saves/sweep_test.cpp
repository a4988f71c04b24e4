// The sweep over the write actions: each statement of each action fails once in each way a
// connection fails, and what the user is told must be what the data holds. The actions are in
// the *_actions.cpp files.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>

#include "SaveSweep.h"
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

SaveBench::SaveBench() {
    folder.Install(kit.app);
    record::testing::PrepareQuietRecordScreen(kit);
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

record::Form7& SaveBench::OpenRecord(int no) {
    record::OpenRecordScreen(kit.app, program::RecordNumber(no), "13");
    kit.app.ProcessPending();
    kit.Advance(5);
    return Loaded<record::Form7>();
}

namespace {

using kavorin::testing::InsideTransaction;
using kavorin::testing::SetStatementFault;

// How long the clock runs after an action, so that the steps it starts (a list read again, the
// record screen's sums) run under the fault too.
constexpr std::int64_t kAfterAction = 3000;

// Both databases of the program (the main data and the SMS data) under one fault, their
// statements counted together from the moment it is set.
class ProgramFault {
  public:
    ProgramFault(const forms::App& app, std::optional<Fault> fault)
        : dbs_{program::OpenMainDb(app), program::OpenSmsDb(app)}, fault_(fault) {
        for (const db::Database& db : dbs_)
            SetStatementFault(db, [this](std::int64_t, std::string_view sql) { return Meet(sql); });
    }
    ~ProgramFault() { Lift(); }
    ProgramFault(const ProgramFault&) = delete;
    ProgramFault& operator=(const ProgramFault&) = delete;

    void Lift() {
        for (const db::Database& db : dbs_) SetStatementFault(db, nullptr);
    }
    // Whether a connection of the program stands inside a transaction.
    bool Inside() const {
        return std::any_of(dbs_.begin(), dbs_.end(),
                           [](const db::Database& db) { return InsideTransaction(db); });
    }

    std::int64_t sent = 0;  // statements sent since it was set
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
        out << f->Name() << (f->Visible() ? "\n" : " (hidden)\n");
        for (const forms::Control* c : f->Controls()) {
            out << "  " << c->Name() << "(" << c->Index() << ")=";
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

enum class Told { Saved, NotSaved, NotKnown, SavedNotListed, SentNotLogged };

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

struct Outcome {
    Told told = Told::Saved;  // what the first message that tells a failure says
    int failures = 0;         // messages that tell a failure
    std::string messages;
    std::string before, after;
    std::string smsBefore, smsAfter;  // the SMS data's tables alone
    std::int64_t sent = 0;            // the messages the SMS service took
    std::string loaded;  // a load's: what the tables hold once it has ended (it may write)
    std::string shown;   // what the screens show at the end
    std::int64_t statements = 0;
    bool met = false;
    std::string failed;   // the text of the statement that failed
    bool inside = false;  // a connection stands inside a transaction after it
};

void Collect(SaveBench& b, Outcome& o) {
    while (const auto m = b.kit.PopMessage()) {
        o.messages += "[" + m->text + "] ";
        if (const auto told = FailureTold(m->text)) {
            if (o.failures++ == 0) o.told = *told;
        }
    }
}

// Runs the action on a fresh program folder, under the fault when one is given.
Outcome RunAction(const WriteAction& action, std::optional<Fault> fault) {
    SaveBench b;
    action.prepare(b);
    while (b.kit.PopMessage()) {
    }
    Outcome o;
    o.before = Digest(b, action.tables, action.smsTables);
    o.smsBefore = Digest(b, {}, action.smsTables);
    const std::int64_t sentBefore = MessagesSent(b);
    {
        ProgramFault watch(b.kit.app, fault);
        action.act(b);
        b.kit.Advance(kAfterAction);
        watch.Lift();
        o.statements = watch.sent;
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

std::string Trace(const Fault& f, std::int64_t n, const Outcome& o, const std::string& told) {
    return "statement " + std::to_string(f.at) + " of " + std::to_string(n) + " (" + o.failed +
           ") " + Word(f.kind) + "; told " + told;
}

TEST_P(SaveSweep, WhatTheUserIsToldIsWhatIsStored) {
    const WriteAction& action = GetParam();
    const Outcome whole = RunAction(action, std::nullopt);
    ASSERT_EQ(whole.failures, 0) << whole.messages;
    ASSERT_NE(whole.before, whole.after) << "the action wrote nothing";
    ASSERT_GT(whole.statements, 0);
    for (const FaultKind kind : Kinds()) {
        for (std::int64_t k = 1; k <= whole.statements; ++k) {
            const Fault fault{kind, k};
            const Outcome o = RunAction(action, fault);
            SCOPED_TRACE(
                Trace(fault, whole.statements, o, std::string(Word(o.told)) + ": " + o.messages));
            EXPECT_TRUE(o.met);
            EXPECT_FALSE(o.inside) << "a connection stands inside a transaction after the failure";
            if (kind != FaultKind::Lost) EXPECT_LE(o.failures, 1) << "a failure is told once";
            if (action.telling == Telling::Quietly) {
                // Work of the program's own claims nothing: what it writes is there or not.
                EXPECT_TRUE(o.after == o.before || o.after == whole.after) << o.after;
                continue;
            }
            if (o.failures == 0) {
                // A failure told to nobody loses nothing: the tables and the screens are as the
                // whole action leaves them (a transaction that only writes again what is stored,
                // the end of a list's read).
                EXPECT_EQ(o.after, whole.after) << "a failure is told";
                EXPECT_EQ(o.shown, whole.shown) << "a failure is told";
                EXPECT_EQ(o.sent, whole.sent) << "a failure is told";
                continue;
            }
            switch (o.told) {
                case Told::Saved:
                case Told::SavedNotListed:
                    EXPECT_EQ(o.after, whole.after);
                    EXPECT_EQ(o.sent, whole.sent);
                    break;
                case Told::NotSaved:
                    // Nothing stored, and no message out that a second press would send again.
                    EXPECT_EQ(o.after, o.before);
                    EXPECT_EQ(o.sent, 0) << "a message that went out is told as not sent";
                    break;
                case Told::NotKnown:
                    EXPECT_TRUE(o.after == o.before || o.after == whole.after) << o.after;
                    break;
                case Told::SentNotLogged:
                    // The message went out once; its log row is not there, or whether it is is
                    // not known.
                    EXPECT_EQ(o.sent, whole.sent);
                    if (o.messages.find("bilinmiyor") == std::string::npos)
                        EXPECT_EQ(o.smsAfter, o.smsBefore);
                    else
                        EXPECT_TRUE(o.smsAfter == o.smsBefore || o.smsAfter == whole.smsAfter);
                    break;
            }
        }
    }
}

// Loads the screen on a fresh program folder, under the fault when one is given, and then does
// what the user does next: while the first failure is told (as a timer or a key typed ahead
// reaches the screen then), or else once the load has ended.
Outcome RunLoad(const FailedLoad& load, std::optional<Fault> fault) {
    SaveBench b;
    load.prepare(b);
    while (b.kit.PopMessage()) {
    }
    Outcome o;
    o.before = Digest(b, load.tables);
    bool tried = false;
    const auto tryWrite = [&] {
        if (std::exchange(tried, true)) return;
        load.tryWrite(b);
        b.kit.Advance(kAfterAction);
    };
    {
        ProgramFault watch(b.kit.app, fault);
        b.kit.dialogs.whileShown = [&](const forms::MessageRequest& m) {
            if (FailureTold(m.text)) tryWrite();
        };
        load.open(b);
        b.kit.Advance(kAfterAction);
        b.kit.dialogs.whileShown = nullptr;
        watch.Lift();
        o.statements = watch.sent;
        o.met = watch.met;
        o.failed = watch.failed;
        o.inside = watch.Inside();
    }
    o.loaded = Digest(b, load.tables);
    tryWrite();
    Collect(b, o);
    o.after = Digest(b, load.tables);
    o.shown = Shown(b.kit.app);
    return o;
}

TEST_P(FailedLoadSweep, AScreenWhoseRowWasNotReadNeverWritesIt) {
    const FailedLoad& load = GetParam();
    const Outcome read = RunLoad(load, std::nullopt);
    ASSERT_EQ(read.failures, 0) << read.messages;
    ASSERT_GT(read.statements, 0);
    for (const FaultKind kind : Kinds()) {
        for (std::int64_t k = 1; k <= read.statements; ++k) {
            const Fault fault{kind, k};
            const Outcome o = RunLoad(load, fault);
            SCOPED_TRACE(Trace(fault, read.statements, o, o.messages));
            EXPECT_TRUE(o.met);
            EXPECT_FALSE(o.inside) << "a connection stands inside a transaction after the failure";
            if (kind != FaultKind::Lost) EXPECT_LE(o.failures, 1) << "a failure is told once";
            if (o.failures == 0) {
                // A failure told to nobody loses nothing (the end of a list's read): the tables
                // and the screens are as the load and the write leave them.
                EXPECT_EQ(o.after, read.after) << "a failure is told";
                EXPECT_EQ(o.shown, read.shown) << "a failure is told";
                continue;
            }
            // Nothing written, what the load itself writes, or that and what the user's write of
            // the row as it was read writes.
            EXPECT_TRUE(o.after == o.before || o.after == read.loaded || o.after == read.after)
                << o.after;
        }
    }
}

}  // namespace
}  // namespace kavorin::saves
