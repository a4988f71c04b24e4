/*
 * Runs the program's main screen without a user, for the benchmarks. It uses a hand-driven clock
 * and scripted dialogs, and it points the program's globals at a data folder. The constructor
 * shows the main screen with its timers stopped, then loads the cache, pick-lists and status count
 * once. After that, timed work runs only when Pass or Fire moves the clock, with pending work run
 * before and after each move. The helpers throw when a control refuses input. Screenful and
 * WholeGrid add up the text lengths of a grid's cells.
 */
#include "WorkshopProgram.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "BenchSupport.h"
#include "common/Numbers.h"
#include "platform/db/PgEngine.h"
#include "platform/db/Schema.h"
#include "platform/db/SchemaSteps.h"
#include "platform/forms/ScriptedDialogs.h"
#include "program/MainDatabase.h"
#include "program/ProgramValues.h"
#include "shell/Form8.h"
#include "shell/MainRoutes.h"
#include "shell/Screens.h"

namespace kavorin::bench {
namespace {

// The connection file `main` with another schema.
void WriteWithSchema(const std::filesystem::path& main, const std::filesystem::path& path,
                     const std::string& schema) {
    // Copies main's connection settings to path with only the schema changed; throws if main does
    // not read as a connection file.
    auto file = db::ReadPgConnectionFile(main);
    if (!file) throw std::runtime_error("not a connection file: " + main.string());
    file->schema = schema;
    db::WritePgConnectionFile(path, *file);
}

}  // namespace

void MakeSmsData(const std::filesystem::path& main, const std::filesystem::path& path) {
    // When main names no server, the SMS data is a local file, built from its SQL and schema steps
    // only if it is missing; an existing file is left as it is.
    if (!db::Database::NamesServer(main)) {
        if (!std::filesystem::exists(path)) {
            const db::Database sms = db::Database::Create(path);
            sms.RunSqliteScript(SchemaSql("smsdata.sql"));
            db::ApplySchemaSteps(sms, db::SmsFileSteps());
        }
        return;
    }
    // The marker file beside path records that the server schema was built, so later runs skip the
    // drop and rebuild.
    const std::filesystem::path made = path.string() + ".made";
    if (!std::filesystem::exists(made)) {
        // The drop and create run over the public schema, since smsdata_bench is the schema they
        // drop.
        WriteWithSchema(main, path, "public");
        db::Database(path).RunServerScript(
            "DROP SCHEMA IF EXISTS smsdata_bench CASCADE; CREATE SCHEMA smsdata_bench");
        WriteWithSchema(main, path, "smsdata_bench");
        const db::Database sms(path);
        sms.RunServerScript(SchemaSql("pg/smsdata.sql"));
        db::ApplySchemaSteps(sms, db::SmsFileSteps());
        // Written only after the script and steps have run; a throw before it leaves no marker, so
        // the next run rebuilds.
        std::ofstream(made) << "made\n";
    }
    // Rewritten on every call, so path names smsdata_bench even when the marker skipped the build.
    WriteWithSchema(main, path, "smsdata_bench");
}

// The clock starts at the system time but moves only when Pass or Fire advances it.
WorkshopProgram::WorkshopProgram(const ProgramData& data)
    : WorkshopProgram(std::make_unique<forms::ManualClock>(forms::SystemClock().Now()), data) {}

WorkshopProgram::WorkshopProgram(std::unique_ptr<forms::ManualClock> clock, const ProgramData& data)
    : clock_(*clock), app_(std::move(clock), std::make_unique<forms::ScriptedDialogs>()) {
    app_.SetDisplayFormatter(&common::FormatForDisplay);
    for (const char* sub : {"Dosyalar", "Yedekler", "Raporlar", "Resimler"})
        std::filesystem::create_directories(data.folder / sub);
    auto& g = app_.Globals();
    g.gProgramDir = data.folder.string();
    g.gMainDbPath = data.main.string();
    g.gSmsDbPath = data.sms.string();
    g.gFilesDir = (data.folder / "Dosyalar").string();
    g.gBackupsDir = (data.folder / "Yedekler").string();
    g.gReportsDir = (data.folder / "Raporlar").string();
    g.gPicturesDir = (data.folder / "Resimler").string();
    g.gLogoPath = (data.folder / "Logo.res").string();
    g.gUserName = "AHMET";
    g.gUserRights = std::string(80, '1');
    g.gAppTitle = "Kavorin Teknik Servis";
    shell::RegisterScreens(app_);
    main_ = &app_.Screen<shell::Form8>();
    main_->Show();
    // The start-up chain and the periodic count stand still: the benchmark runs the cache load
    // and the count itself, and times them as actions of their own.
    for (forms::Timer* t : {&main_->Timer10, &main_->Timer2, &main_->Timer17, &main_->Timer15,
                            &main_->Timer20, &main_->tmrweb})
        t->SetEnabled(false);
    main_->LoadCache();
    program::HandOutPickLists(app_);
    main_->CountStatuses();
    main_->SetEnabled(true);
    app_.ProcessPending();
}

WorkshopProgram::~WorkshopProgram() {
    CloseScreens();
}

db::Database WorkshopProgram::MainData() const {
    return program::OpenMainDb(app_);
}

db::Database WorkshopProgram::SmsData() const {
    return program::OpenSmsDb(app_);
}

// Pending work runs first at the old time, then again after the move, so anything due within ms
// runs.
void WorkshopProgram::Pass(std::int64_t ms) {
    app_.ProcessPending();
    clock_.advance(ms);
    app_.ProcessPending();
}

void WorkshopProgram::Fire(const forms::Timer& timer) {
    app_.ProcessPending();
    if (timer.Armed())
        clock_.advance(std::max<std::int64_t>(0, timer.DueMillis() - clock_.Millis()));
    app_.ProcessPending();
}

void WorkshopProgram::Idle() {
    // Repeats until RunIdleWork reports nothing done.
    while (app_.RunIdleWork()) {
    }
}

void WorkshopProgram::OpenRoute(std::string_view route) {
    const shell::Route* r = shell::FindRoute(route);
    if (!r) throw std::runtime_error("no such entry of the main screen: " + std::string(route));
    main_->Show();
    main_->OpenRoute(*r);
    app_.ProcessPending();
}

void WorkshopProgram::CloseScreens() {
    // Every loaded form except the main screen is unloaded; ones already unloaded are skipped.
    for (forms::Form* f : app_.LoadedForms())
        if (f != main_ && !f->IsUnloaded()) f->Unload();
    app_.ProcessPending();
    // A screen that hid the main screen shows it again as it closes; one closed out of order may
    // leave it hidden.
    main_->Show();
    Idle();
}

std::string WorkshopProgram::Messages() {
    std::string told;
    auto& dialogs = dynamic_cast<forms::ScriptedDialogs&>(app_.GetDialogs());
    while (auto m = dialogs.PopMessage()) told += (told.empty() ? "" : " / ") + m->text;
    return told;
}

void Type(forms::Control& box, std::string_view text) {
    if (!box.TypeText(text)) throw std::runtime_error("the box " + box.Name() + " took no typing");
}

void Click(forms::Control& control) {
    if (!control.UserClick()) throw std::runtime_error(control.Name() + " took no click");
}

void Choose(forms::ComboBox& list, std::string_view entry) {
    if (!list.UserSelect(entry))
        throw std::runtime_error("the list " + list.Name() + " has no entry " + std::string(entry));
}

long Screenful(const forms::FlexGrid& grid) {
    long n = 0;
    // Counts the fixed rows plus one screen of rows, at least one even if no row is visible. For
    // example, 1 fixed row, 20 visible and 500 rows reads rows 0 to 20.
    const int last = std::min(grid.Rows(), grid.FixedRows() + std::max(grid.VisibleRows(), 1));
    for (int r = 0; r < last; ++r)
        for (int c = 0; c < grid.Cols(); ++c) n += static_cast<long>(grid.TextMatrix(r, c).size());
    return n;
}

long WholeGrid(WorkshopProgram& program, const forms::FlexGrid& grid) {
    // Idle work runs first, so whatever fills the grid in idle time is done before the count.
    program.Idle();
    long n = 0;
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c) n += static_cast<long>(grid.TextMatrix(r, c).size());
    return n;
}

}  // namespace kavorin::bench
