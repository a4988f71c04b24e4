/*
 * Holds `kScreens`, a compile-time table in which each `ScreenRow` pairs a screen's name string
 * with a `LoadScreen<T>` instantiation and an optional right, grouped by the folder the class
 * lives in. `ProgramScreens` exposes the table read-only, and `RegisterScreens` copies every row
 * into the App's `program::ScreenRegistry`, so a screen in one folder can open one in another by
 * name alone. Rows that give no right take 0 from the `ScreenRow` default. Several dialogs here,
 * such as `Form65` and `Form79`, also appear in the dialog table of `ProgramDialogs.cpp`. The last
 * row, `frm_cihaz_bul`, has a null loader.
 */
#include "shell/Screens.h"

#include <array>

#include "cash/Form17.h"
#include "cash/Form170.h"
#include "cash/Form171.h"
#include "cash/Form218.h"
#include "cash/Form219.h"
#include "cash/Form39.h"
#include "cash/firmacarifrm1.h"
#include "cash/firmacarifrm2.h"
#include "cash/firmacarifrm3.h"
#include "dealers/Form18.h"
#include "dealers/Form23.h"
#include "dealers/Form26.h"
#include "dealers/Form27.h"
#include "dealers/Form43.h"
#include "dealers/Form54.h"
#include "dealers/Form541.h"
#include "dealers/Form55.h"
#include "intake/FinderDialog.h"
#include "intake/Form1.h"
#include "intake/Form65.h"
#include "intake/PhrasePicker.h"
#include "intake/frmkargobilgi.h"
#include "invoice_print/faturafrm1.h"
#include "invoice_print/faturafrm2.h"
#include "invoice_print/faturafrm3.h"
#include "invoice_print/faturafrm4.h"
#include "invoice_print/faturafrm5.h"
#include "letterhead/asfayar.h"
#include "lists/Form13.h"
#include "lists/Form14.h"
#include "lists/Form140.h"
#include "lists/Form141.h"
#include "lists/Form142.h"
#include "lists/Form143.h"
#include "lists/Form145.h"
#include "lists/Form146.h"
#include "lists/Form9.h"
#include "record/Form53.h"
#include "record/Form7.h"
#include "record/Form74.h"
#include "record/Form78.h"
#include "record/Form79.h"
#include "record_ledgers/Form32.h"
#include "record_ledgers/Form33.h"
#include "record_ledgers/Form34.h"
#include "record_ledgers/Form37.h"
#include "record_ledgers/Form71.h"
#include "record_ledgers/Form72.h"
#include "record_ledgers/Form75.h"
#include "record_ledgers/Form76.h"
#include "record_ledgers/frmgelresim.h"
#include "record_ledgers/frmresim.h"
#include "reports/Form144.h"
#include "reports/Form150.h"
#include "reports/Form151.h"
#include "reports/Form62.h"
#include "service_print/frm_ser_bar_ayar.h"
#include "service_print/frmformyaz.h"
#include "service_print/frmsersoz.h"
#include "settings/Form16.h"
#include "settings/Form240.h"
#include "settings/Form241.h"
#include "settings/Form92.h"
#include "shell/Form8.h"
#include "shell/Form90.h"
#include "shell/frmguncelleme.h"
#include "shell/frmhak.h"
#include "shell/frmlogosec.h"
#include "shell/frmsunucu.h"
#include "sms/Form147.h"
#include "sms/Form148.h"
#include "sms/frm_man_sms.h"
#include "sms/frm_oto_sms.h"
#include "sms/frm_tek_sms.h"
#include "sms/frm_toplu_sms.h"
#include "sms/frmsmsayar.h"
#include "sms/frmsmsrapor.h"
#include "stock/Form20.h"
#include "stock/Form201.h"
#include "stock/Form202.h"
#include "stock/Form203.h"
#include "stock/Form204.h"
#include "stock/Form209.h"
#include "stock/Form3.h"
#include "stock/frm_par_bar_ayar.h"
#include "stock/frm_par_bar_yaz.h"
#include "stock_invoices/Form205.h"
#include "stock_invoices/Form206.h"
#include "stock_invoices/Form207.h"
#include "stock_invoices/Form208.h"
#include "stock_invoices/Form210.h"
#include "web_upload/frmwebayar.h"
#include "web_upload/frmwebkaydet.h"

namespace kavorin::shell {

namespace {

using program::LoadScreen;

// clang-format off
constexpr std::array kScreens = {
    // Start-up, main screen, About box and logo.
    ScreenRow{"Form90",            &LoadScreen<Form90>},
    ScreenRow{"Form8",             &LoadScreen<Form8>},
    ScreenRow{"frmhak",            &LoadScreen<frmhak>},
    ScreenRow{"frmlogosec",        &LoadScreen<frmlogosec>, 15},
    ScreenRow{"frmguncelleme",     &LoadScreen<frmguncelleme>},
    ScreenRow{"frmsunucu",         &LoadScreen<frmsunucu>},
    // Password change, definitions, options and user rights.
    ScreenRow{"Form16",            &LoadScreen<settings::Form16>},
    ScreenRow{"Form240",           &LoadScreen<settings::Form240>, 22},
    ScreenRow{"Form241",           &LoadScreen<settings::Form241>, 22},
    ScreenRow{"Form92",            &LoadScreen<settings::Form92>, 21},
    // Intake, finders, phrase pickers, cargo dialog and calendar.
    ScreenRow{"Form1",             &LoadScreen<intake::Form1>, 1},
    ScreenRow{"frm_cihturu_bul",   &LoadScreen<intake::frm_cihturu_bul>},
    ScreenRow{"frm_marka_bul",     &LoadScreen<intake::frm_marka_bul>},
    ScreenRow{"frm_model_bul",     &LoadScreen<intake::frm_model_bul>},
    ScreenRow{"frm_satfirma_bul",  &LoadScreen<intake::frm_satfirma_bul>},
    ScreenRow{"frm_sikayet_ekle",  &LoadScreen<intake::frm_sikayet_ekle>},
    ScreenRow{"frm_aksesuar_ekle", &LoadScreen<intake::frm_aksesuar_ekle>},
    ScreenRow{"frm_hasar_ekle",    &LoadScreen<intake::frm_hasar_ekle>},
    ScreenRow{"frm_yapislem_ekle", &LoadScreen<intake::frm_yapislem_ekle>},
    ScreenRow{"frmkargobilgi",     &LoadScreen<intake::frmkargobilgi>},
    ScreenRow{"Form65",            &LoadScreen<intake::Form65>},
    // The record screen and its dialogs.
    ScreenRow{"Form7",             &LoadScreen<record::Form7>},
    ScreenRow{"Form74",            &LoadScreen<record::Form74>},
    ScreenRow{"Form78",            &LoadScreen<record::Form78>},
    ScreenRow{"Form79",            &LoadScreen<record::Form79>},
    ScreenRow{"Form53",            &LoadScreen<record::Form53>},
    // Parts, payments, notes, spare devices and files.
    ScreenRow{"Form32",            &LoadScreen<record_ledgers::Form32>, 44},
    ScreenRow{"Form33",            &LoadScreen<record_ledgers::Form33>},
    ScreenRow{"Form34",            &LoadScreen<record_ledgers::Form34>},
    ScreenRow{"Form37",            &LoadScreen<record_ledgers::Form37>, 18},
    ScreenRow{"Form71",            &LoadScreen<record_ledgers::Form71>},
    ScreenRow{"Form72",            &LoadScreen<record_ledgers::Form72>, 10},
    ScreenRow{"Form75",            &LoadScreen<record_ledgers::Form75>},
    ScreenRow{"Form76",            &LoadScreen<record_ledgers::Form76>},
    ScreenRow{"frmgelresim",       &LoadScreen<record_ledgers::frmgelresim>},
    ScreenRow{"frmresim",          &LoadScreen<record_ledgers::frmresim>},
    // Service form and label printing.
    ScreenRow{"frmformyaz",        &LoadScreen<service_print::frmformyaz>},
    ScreenRow{"frmsersoz",         &LoadScreen<service_print::frmsersoz>, 14},
    ScreenRow{"frm_ser_bar_ayar",  &LoadScreen<service_print::frm_ser_bar_ayar>, 14},
    // Letterhead service forms.
    ScreenRow{"asfayar1",          &LoadScreen<letterhead::asfayar1>, 14},
    ScreenRow{"asfayar2",          &LoadScreen<letterhead::asfayar2>, 14},
    ScreenRow{"asfayar3",          &LoadScreen<letterhead::asfayar3>, 14},
    // Invoice printing.
    ScreenRow{"faturafrm1",        &LoadScreen<invoice_print::faturafrm1>, 14},
    ScreenRow{"faturafrm2",        &LoadScreen<invoice_print::faturafrm2>},
    ScreenRow{"faturafrm3",        &LoadScreen<invoice_print::faturafrm3>},
    ScreenRow{"faturafrm4",        &LoadScreen<invoice_print::faturafrm4>},
    ScreenRow{"faturafrm5",        &LoadScreen<invoice_print::faturafrm5>},
    // Reports and statistics.
    ScreenRow{"Form151",           &LoadScreen<reports::Form151>, 25},
    ScreenRow{"Form144",           &LoadScreen<reports::Form144>, 33},
    ScreenRow{"Form150",           &LoadScreen<reports::Form150>},
    ScreenRow{"Form62",            &LoadScreen<reports::Form62>, 5},
    // Dealers, customers and dealer accounts.
    ScreenRow{"Form18",            &LoadScreen<dealers::Form18>, 9},
    ScreenRow{"Form23",            &LoadScreen<dealers::Form23>, 39},
    ScreenRow{"Form26",            &LoadScreen<dealers::Form26>, 11},
    ScreenRow{"Form27",            &LoadScreen<dealers::Form27>},
    ScreenRow{"Form43",            &LoadScreen<dealers::Form43>, 47},
    ScreenRow{"Form54",            &LoadScreen<dealers::Form54>},
    ScreenRow{"Form541",           &LoadScreen<dealers::Form541>},
    ScreenRow{"Form55",            &LoadScreen<dealers::Form55>},
    // Device search and the detailed query report.
    ScreenRow{"Form9",             &LoadScreen<lists::Form9>},
    ScreenRow{"Form145",           &LoadScreen<lists::Form145>, 4},
    // Device lists.
    ScreenRow{"Form13",            &LoadScreen<lists::Form13>},
    ScreenRow{"Form14",            &LoadScreen<lists::Form14>},
    ScreenRow{"Form140",           &LoadScreen<lists::Form140>},
    ScreenRow{"Form141",           &LoadScreen<lists::Form141>},
    ScreenRow{"Form142",           &LoadScreen<lists::Form142>},
    ScreenRow{"Form143",           &LoadScreen<lists::Form143>},
    ScreenRow{"Form146",           &LoadScreen<lists::Form146>, 26},
    // Parts stock.
    ScreenRow{"Form20",            &LoadScreen<stock::Form20>, 13},
    ScreenRow{"Form201",           &LoadScreen<stock::Form201>},
    ScreenRow{"Form202",           &LoadScreen<stock::Form202>},
    ScreenRow{"Form203",           &LoadScreen<stock::Form203>, 57},
    ScreenRow{"Form204",           &LoadScreen<stock::Form204>, 12},
    ScreenRow{"Form209",           &LoadScreen<stock::Form209>},
    ScreenRow{"Form3",             &LoadScreen<stock::Form3>, 19},
    ScreenRow{"frm_par_bar_ayar",  &LoadScreen<stock::frm_par_bar_ayar>, 14},
    ScreenRow{"frm_par_bar_yaz",   &LoadScreen<stock::frm_par_bar_yaz>},
    // SMS messaging.
    ScreenRow{"Form147",           &LoadScreen<sms::Form147>, 24},
    ScreenRow{"Form148",           &LoadScreen<sms::Form148>, 24},
    ScreenRow{"frm_man_sms",       &LoadScreen<sms::frm_man_sms>},
    ScreenRow{"frm_oto_sms",       &LoadScreen<sms::frm_oto_sms>},
    ScreenRow{"frm_tek_sms",       &LoadScreen<sms::frm_tek_sms>, 23},
    ScreenRow{"frm_toplu_sms",     &LoadScreen<sms::frm_toplu_sms>},
    ScreenRow{"frmsmsayar",        &LoadScreen<sms::frmsmsayar>, 28},
    ScreenRow{"frmsmsrapor",       &LoadScreen<sms::frmsmsrapor>, 6},
    // Cash book.
    ScreenRow{"Form170",           &LoadScreen<cash::Form170>, 29},
    ScreenRow{"Form17",            &LoadScreen<cash::Form17>, 7},
    ScreenRow{"Form171",           &LoadScreen<cash::Form171>},
    ScreenRow{"Form39",            &LoadScreen<cash::Form39>, 8},
    ScreenRow{"firmacarifrm1",     &LoadScreen<cash::firmacarifrm1>},
    ScreenRow{"firmacarifrm2",     &LoadScreen<cash::firmacarifrm2>},
    ScreenRow{"firmacarifrm3",     &LoadScreen<cash::firmacarifrm3>},
    ScreenRow{"Form218",           &LoadScreen<cash::Form218>},
    ScreenRow{"Form219",           &LoadScreen<cash::Form219>},
    // Parts invoices.
    ScreenRow{"Form205",           &LoadScreen<stock_invoices::Form205>, 52},
    ScreenRow{"Form206",           &LoadScreen<stock_invoices::Form206>, 36},
    ScreenRow{"Form207",           &LoadScreen<stock_invoices::Form207>, 37},
    ScreenRow{"Form208",           &LoadScreen<stock_invoices::Form208>, 38},
    ScreenRow{"Form210",           &LoadScreen<stock_invoices::Form210>},
    // Web status upload.
    ScreenRow{"frmwebayar",        &LoadScreen<web_upload::frmwebayar>, 16},
    ScreenRow{"frmwebkaydet",      &LoadScreen<web_upload::frmwebkaydet>},
    // The second record finder of the invoice screen, which no screen opens.
    ScreenRow{"frm_cihaz_bul",     nullptr},
};
// clang-format on

}  // namespace

// The element type and size of `kScreens` are deduced from its initializers, so each entry is
// spelled `ScreenRow{...}` and adding a row changes the span's size with no other edit. The array
// has static storage, so the returned span stays valid for the program's whole run, and its rows
// are const.
std::span<const ScreenRow> ProgramScreens() {
    // The array converts implicitly to `std::span<const ScreenRow>`; no copy of the rows is made.
    return kScreens;
}

// Rows are registered in table order, one `Register` call per row, including the null-loader row
// at the end. Start-up calls this from `ShowStartScreen` before `Form90` is created, so that any
// lookup the first window makes already finds its targets.
void RegisterScreens(forms::App& app) {
    // The registry is reached through the App, so each App object needs its own call; a test that
    // builds a fresh App does not see rows registered on another App.
    auto& registry = program::ScreenRegistry::Of(app);
    // A non-null function pointer is wrapped in a `Loader`, while a null one is passed as a
    // default-constructed `Loader` rather than a wrapped null pointer. The right goes through
    // unchanged; for example, `"Form240"` is registered with 22, `"Form1"` with 1 and `"Form9"`
    // with 0. The same right can appear on several rows: 14 is on seven, among them `frmsersoz`,
    // the three `asfayar` rows and `faturafrm1`.
    for (const ScreenRow& row : kScreens)
        registry.Register(row.name,
                          row.load ? program::ScreenRegistry::Loader(row.load)
                                   : program::ScreenRegistry::Loader(),
                          row.right);
}

}  // namespace kavorin::shell
