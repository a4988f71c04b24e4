/*
 * Reads and writes six general settings, each a row of its own key found through
 * program::SettingQuery, with the value in column gentan. Form_Load empties the boxes and enables
 * Timer1, whose single run reads every key in one transaction. It adds rows for a missing VAT
 * mode, flag string, separator or rate, fills the controls and keeps a snapshot of them in
 * loadedValues_. Form_Unload calls Save only after a successful read. Save compares a fresh
 * snapshot with loadedValues_ and, per setting, writes either what the user changed or what the
 * row holds now.
 */
#include "settings/Form241.h"

#include <array>
#include <string>

#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Design.h"
#include "platform/forms/SaveEnd.h"
#include "program/MainDatabase.h"
#include "program/MainScreen.h"
#include "program/Settings.h"
#include "settings/SettingsLook.h"

namespace kavorin::settings {

namespace {

namespace Key = program::SettingKey;

// Written as the flag string when the flags key has no row, so on a new database every option
// reads as on.
constexpr std::string_view kAllOptionsOn = "111111111111111111111";

// The first row of a key in a recordset of its own; nullopt-like empty text when there is none.
struct KeyRow {
    db::Recordset rs;
    // A key has a value only while its recordset is not at its end, so callers test Exists before
    // Value or WriteKey.
    bool Exists() const { return !rs.Eof(); }
    std::string Value() const { return rs.Text("gentan"); }
};

KeyRow ReadKey(const db::Database& db, std::string_view key) {
    // Every call opens a new recordset for the key, so each setting is read from the database as
    // it stands now.
    return KeyRow{db.OpenRecordset(program::SettingQuery(key))};
}

void AddKey(KeyRow& row, std::string_view key, std::string_view value) {
    // Appends a row holding the key in genkod and the value in gentan; callers use it only when
    // Exists is false.
    row.rs.AddNew();
    row.rs.Set("genkod", std::string(key));
    row.rs.Set("gentan", std::string(value));
    row.rs.Update();
}

void WriteKey(KeyRow& row, std::string_view value) {
    // Edits the current row, so it needs a row read by ReadKey with Exists true.
    row.rs.Edit();
    row.rs.Set("gentan", std::string(value));
    row.rs.Update();
}

// The number a text begins with, written with a point, no leading blank and no zero before the
// point ("8,5" -> "8", "0.5" -> ".5", letters -> "0").
std::string LeadingNumber(std::string_view text) {
    std::string out = common::Str(common::Val(text));
    // Removes one leading blank if the formatted number starts with one.
    if (!out.empty() && out.front() == ' ') out.erase(0, 1);
    return out;
}

// How the save writes each value, from the box (or a stored value it keeps): the VAT rate and
// the period as numbers, with their defaults for 0; the device type "GENEL" when blank.
std::string SavedRate(std::string_view text) {
    const std::string n = LeadingNumber(text);
    // Example: "0", "" or "abc" give a leading number of 0 and store "18"; "8,5" stores "8".
    return common::Val(n) == 0 ? "18" : n;
}
std::string SavedPeriod(std::string_view text) {
    const std::string n = LeadingNumber(text);
    // Example: an empty box gives "10"; "15 gün" gives "15".
    return common::Val(n) == 0 ? "10" : n;
}
std::string SavedDeviceType(const std::string& text) {
    // Blanks alone count as empty; any other text is kept as typed, untrimmed.
    return common::TrimBlanks(text).empty() ? std::string("GENEL") : text;
}
std::string SavedVatMode(bool included) {
    // The load treats every stored value other than "DHL" as the adding mode and selects Op2.
    return included ? "DHL" : "HRC";
}

// The ten flag characters to store: those the user changed on the screen (`shown` against
// `loaded`), and for the others the stored string's, "1" kept and anything else "0".
std::string MergedFlags(const std::string& shown, const std::string& loaded,
                        std::string_view stored) {
    // Needs `loaded` to be at least as long as `shown`; both come from Showing and are ten
    // characters long.
    std::string out = shown;
    for (std::size_t i = 0; i < out.size(); ++i)
        if (shown[i] == loaded[i]) out[i] = i < stored.size() && stored[i] == '1' ? '1' : '0';
    return out;
}

}  // namespace

Form241::Form241(forms::App& app) : forms::Form(app, "Form241") {
    // Builds the fixed window, places the controls, sets box limits and key filters, and fixes the
    // tab order. It wires only C1 and Timer1.
    forms::SetWindow(*this, forms::WindowKind::Fixed, "Genel Ayarlar - Seçenekler", 9000, 5400);
    SetBackColor(kScreenBack);
    forms::LayOut({
        {Frame1, "ÜCRET HESAPLARKEN", 120, 60, 4320, 1800},
        {Op1, "Toplam Ücreti KDV Dahil Hesapla", 120, 300, 4080, 300, &Frame1},
        {Op2, "Toplam Ücreti KDV'yi Ekleyerek Hesapla", 120, 660, 4080, 300, &Frame1},
        {Label1, "Varsayılan  KDV  Oranı     %", 120, 1170, 2880, 255, &Frame1},
        {txtkdv, "", 3120, 1110, 1080, 345, &Frame1},
        {Frame2, "EXCEL DOSYA SEÇİMİ", 4560, 60, 4320, 1800},
        {Op3, "Office İçin Excel Dosyası Oluştur", 120, 300, 4080, 300, &Frame2},
        {Op4, "Open Office İçin CSV Dosyası Oluştur", 120, 660, 4080, 300, &Frame2},
        {Label2, "CSV Dosya Kolon Ayraç Karakteri", 120, 1170, 2880, 255, &Frame2},
        {txtayrac, "", 3120, 1110, 1080, 345, &Frame2},
        {Frame3, "GENEL TERCİHLER", 120, 1980, 8760, 3300},
        {C1, "Cihaz Türü Kontrolü Devrede Olsun", 120, 300, 8520, 300, &Frame3},
        {C2, "Telefonlar Alan Koduyla Girilsin", 120, 630, 8520, 300, &Frame3},
        {C3, "Varsayılan Servis Tipi DIŞ SERVİS Olsun", 120, 960, 8520, 300, &Frame3},
        {C4, "Ücret Belirtildiğinde Kasa İşlemi Zorunlu Olsun", 120, 1290, 8520, 300, &Frame3},
        {C6, "Cumartesi Günü İş Gününden Sayılsın", 120, 1620, 8520, 300, &Frame3},
        {C7, "Servis Durumu Değiştiğinde Kaydet Uyarısı Versin", 120, 1950, 8520, 300, &Frame3},
        {Label3, "Onarılmayan Cihazların Uyarı Süresi (İş Günü)", 120, 2430, 5400, 255, &Frame3},
        {txtisgunu, "", 5640, 2370, 1080, 345, &Frame3},
        {Label4, "Varsayılan Cihaz Türü", 120, 2850, 5400, 255, &Frame3},
        {txtvarkateg, "", 5640, 2790, 2880, 345, &Frame3},
        {Frame4, "", 120, 1980, 8760, 1500},
        {C5, "Ana Ekranda Adetsel Bilgiler Hesaplansın", 120, 120, 4200, 300, &Frame4},
        {C8, "Fonksiyon", 120, 480, 4200, 300, &Frame4},
        {Frame5, "YAZICI TİPİ", 4440, 60, 4200, 1200, &Frame4},
        {Op5, "Normal Yazıcı", 120, 300, 3960, 300, &Frame5},
        {Op6, "Nokta Vuruşlu Yazıcı", 120, 660, 3960, 300, &Frame5},
    });
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Frame1, &Frame2, &Frame3, &Op1, &Op2, &Op3, &Op4, &Label1, &Label2, &Label3, &Label4,
             &C1, &C2, &C3, &C4, &C6, &C7})
        c->SetBackColor(kScreenBack);
    // The group of the options the user does not see is never shown.
    Frame4.SetVisible(false);
    // Frame4 sits on Frame3's area at the same top, so overlap is allowed for it.
    Frame4.SetAllowOverlap(true);
    // txtkontrol only carries the flag string while the screen is open; it is hidden and skipped
    // by Tab.
    txtkontrol.SetVisible(false);
    txtkontrol.SetTabStop(false);
    txtkdv.SetMaxLength(3);
    txtkdv.SetToolTipText(" KDV ORANI ");
    txtayrac.SetMaxLength(20);
    txtisgunu.SetMaxLength(3);
    txtvarkateg.SetMaxLength(20);
    for (forms::TextBox* box : {&txtkdv, &txtayrac, &txtisgunu, &txtvarkateg}) {
        box->SetAlignment(forms::Align::Center);
        box->SetBackColor(kEntryBack);
        // Enter does not move on; only the device type is filtered (upper case, no quotes).
        box->KeyPress = [box, this](int& key) {
            // Setting the key to 0 swallows Enter in all four boxes.
            if (key == common::kKeyEnter)
                key = 0;
            else if (box == &txtvarkateg)
                key = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(key)));
        };
    }
    // The keyboard goes from top to bottom.
    const std::array<forms::Control*, 14> order = {&Op1,      &Op2, &txtkdv,    &Op3,        &Op4,
                                                   &txtayrac, &C1,  &C2,        &C3,         &C4,
                                                   &C6,       &C7,  &txtisgunu, &txtvarkateg};
    // The tab indexes run from 0 to 13 in the array's order.
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->SetTabIndex(static_cast<int>(i));

    C1.Click = [this] { C1_Click(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
}

void Form241::Form_Load() {
    // The boxes are cleared here; the database is read only when Timer1 fires after the screen is
    // up.
    for (forms::TextBox* box : {&txtkdv, &txtayrac, &txtisgunu, &txtvarkateg}) box->SetText("");
    Timer1.SetEnabled(true);
}

void Form241::C1_Click() {
    // A ticked C1 disables the default device type box and its label; an unticked C1 enables them.
    const bool free = !C1.Checked();
    txtvarkateg.SetEnabled(free);
    Label4.SetEnabled(free);
}

void Form241::Timer1_Timer() {
    // The timer is stopped first, so each enabling reads once.
    Timer1.SetEnabled(false);
    // The reading runs through forms::LoadRow with loaded_, which Form_Unload asks through IsRead
    // before saving.
    const bool read = forms::LoadRow(*this, loaded_, [&] {
        const db::Database db = program::OpenMainDb(app());
        db::Transaction tx(db);
        // "91": the VAT mode.
        KeyRow vat = ReadKey(db, Key::VatMode);
        if (!vat.Exists()) AddKey(vat, Key::VatMode, "DHL");
        (vat.Value() == "DHL" ? Op1 : Op2).SetValue(true);
        // "92": the option flags.
        KeyRow flags = ReadKey(db, Key::OptionFlags);
        if (!flags.Exists()) AddKey(flags, Key::OptionFlags, kAllOptionsOn);
        txtkontrol.SetText(flags.Value());
        // Checkbox i reads flag character i+1. The hidden C5 and C8 are read too, so the snapshot
        // carries their stored state. Characters 9 and 10 pick the printer and export options.
        const std::array<forms::CheckBox*, 8> boxes = {&C1, &C2, &C3, &C4, &C5, &C6, &C7, &C8};
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (program::OptionIsOn(txtkontrol.Text(), static_cast<int>(i) + 1))
                boxes[i]->SetValue(forms::vbChecked);
        (program::OptionIsOn(txtkontrol.Text(), 9) ? Op5 : Op6).SetValue(true);
        (program::OptionIsOn(txtkontrol.Text(), 10) ? Op3 : Op4).SetValue(true);
        // "93": the CSV separator.
        KeyRow separator = ReadKey(db, Key::CsvSeparator);
        if (!separator.Exists()) AddKey(separator, Key::CsvSeparator, ";");
        txtayrac.SetText(separator.Value());
        // "94" and "95" are only read.
        const KeyRow period = ReadKey(db, Key::WarningDays);
        // A missing period row leaves the box empty; Save then adds the row as SavedPeriod("") =
        // "10".
        if (period.Exists()) txtisgunu.SetText(period.Value());
        const KeyRow deviceType = ReadKey(db, Key::DefaultDeviceType);
        // A missing device type row shows "GENEL" but adds no row; Save adds it.
        txtvarkateg.SetText(deviceType.Exists() ? deviceType.Value() : std::string("GENEL"));
        // "96": the VAT rate.
        KeyRow rate = ReadKey(db, Key::VatRate);
        if (!rate.Exists()) AddKey(rate, Key::VatRate, "18");
        txtkdv.SetText(rate.Value());
        // The commit keeps the rows added with defaults, even if the screen then closes without a
        // save.
        tx.Commit();
        // The snapshot is taken after every control is filled, so it matches what the user first
        // saw. Save tells changes by it.
        loadedValues_ = Showing();
        return true;
    });
    // Enables or disables the device type box for the C1 state just read.
    if (read) C1_Click();
}

Form241::Shown Form241::Showing() const {
    Shown v;
    v.vatIncluded = Op1.Value();
    // The flags are built in the load's order: C1 to C8 give characters 1 to 8, then Op5 gives 9
    // and Op3 gives 10.
    for (const forms::CheckBox* box : {&C1, &C2, &C3, &C4, &C5, &C6, &C7, &C8})
        v.flags += box->Checked() ? '1' : '0';
    v.flags += Op5.Value() ? '1' : '0';
    v.flags += Op3.Value() ? '1' : '0';
    v.separator = txtayrac.Text();
    v.period = txtisgunu.Text();
    v.deviceType = txtvarkateg.Text();
    v.rate = txtkdv.Text();
    return v;
}

bool Form241::Save() {
    const Shown shown = Showing();
    const Shown& loaded = loadedValues_;
    // Cleared here and set again only when the flags row still exists.
    txtkontrol.SetText("");
    // The boxes get the normalised values that will be stored, but the comparisons use `shown`,
    // taken before. Example: a typed rate "0", loaded as "18", differs from the load and is stored
    // as SavedRate("0") = "18".
    txtkdv.SetText(SavedRate(shown.rate));
    txtisgunu.SetText(SavedPeriod(shown.period));
    txtvarkateg.SetText(SavedDeviceType(shown.deviceType));
    const forms::SaveEnd end = forms::RunSave(*this, [&] {
        const db::Database db = program::OpenMainDb(app());
        db::Transaction tx(db);
        // Each value the user left as it was loaded is written as it is stored now.
        if (KeyRow row = ReadKey(db, Key::VatMode); row.Exists())
            WriteKey(row, shown.vatIncluded != loaded.vatIncluded
                              ? SavedVatMode(shown.vatIncluded)
                              : SavedVatMode(row.Value() == "DHL"));
        if (KeyRow row = ReadKey(db, Key::OptionFlags); row.Exists()) {
            txtkontrol.SetText(MergedFlags(shown.flags, loaded.flags, row.Value()));
            WriteKey(row, txtkontrol.Text());
        }
        if (KeyRow row = ReadKey(db, Key::CsvSeparator); row.Exists())
            WriteKey(row, shown.separator != loaded.separator ? shown.separator : row.Value());
        {
            KeyRow row = ReadKey(db, Key::WarningDays);
            // With no row, the shown value is used even when unchanged and is added as a new row.
            const std::string value = SavedPeriod(
                shown.period != loaded.period || !row.Exists() ? shown.period : row.Value());
            row.Exists() ? WriteKey(row, value) : AddKey(row, Key::WarningDays, value);
        }
        {
            KeyRow row = ReadKey(db, Key::DefaultDeviceType);
            const std::string value = SavedDeviceType(
                shown.deviceType != loaded.deviceType || !row.Exists() ? shown.deviceType
                                                                       : row.Value());
            row.Exists() ? WriteKey(row, value) : AddKey(row, Key::DefaultDeviceType, value);
        }
        // A rate row missing at save time is added as "18", whatever was typed.
        KeyRow rate = ReadKey(db, Key::VatRate);
        rate.Exists()
            ? WriteKey(rate, SavedRate(shown.rate != loaded.rate ? shown.rate : rate.Value()))
            : AddKey(rate, Key::VatRate, "18");
        tx.Commit();
        return true;
    });
    // forms::Written turns the way RunSave ended into the true or false that Form_Unload tests.
    return forms::Written(end);
}

bool Form241::Form_Unload() {
    // Before the load has run, or when it failed, the boxes hold nothing read: closing then
    // saves nothing. A failed save keeps the screen open once, with what was typed.
    if (loaded_.IsRead() && !Save() && !saveFailed_) {
        saveFailed_ = true;
        return true;
    }
    // This runs on every close that is not held open, whether or not a save ran.
    if (auto* main = program::LoadedMainScreen(app())) main->ReloadValues();
    program::ShowMainScreen(app());
    return false;
}

}  // namespace kavorin::settings
