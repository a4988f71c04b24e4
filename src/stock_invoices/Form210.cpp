/*
 * Runs the screen that shows one stored invoice line and deletes it. TakeHandOver puts the line
 * and invoice keys into hidden boxes. Form_Load opens the database, enables deletion only for
 * holders of right 51 and starts Timer1, whose tick reads the invoice header and the line.
 * Command14_Click deletes the line through DeleteInvoiceLine inside RunSave, keeps the stock
 * before and after, tells the report and closes. Form_Unload re-enables the report whenever the
 * screen closes.
 */
#include "stock_invoices/Form210.h"

#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Design.h"
#include "platform/forms/SaveEnd.h"
#include "program/MainDatabase.h"
#include "program/StockLedger.h"
#include "stock/StockSupport.h"
#include "stock_invoices/InvoiceStore.h"

namespace kavorin::stock_invoices {

namespace {

constexpr int kDeleteRight = 51;
constexpr int kBox = 330;

// A field as the screen shows it: its text, or the stand-in for Null.
std::string Shown(const db::Recordset& rs, const char* field, const char* null = "") {
    // A Null field shows the given text instead, for example "0" for a missing quantity or price.
    return rs.IsNull(field) ? std::string(null) : rs.Text(field);
}

}  // namespace

Form210::Form210(forms::App& app) : forms::Form(app, "Form210") {
    forms::SetWindow(*this, forms::WindowKind::Dialog, "Faturalı Parça Bilgisi Sil", 9420, 3720);
    forms::LayOut({
        {Frame2, "Fatura Bilgileri", 60, 0, 9300, 1020},
        {lblText8, "Firma - Müşteri Adı", 120, 240, 4800, 210, &Frame2},
        {Text8, "", 120, 480, 4800, kBox, &Frame2},
        {lblText4, "Fatura No", 5040, 240, 2100, 210, &Frame2},
        {Text4, "", 5040, 480, 2100, kBox, &Frame2},
        {lblText6, "Fatura Tarihi", 7260, 240, 1920, 210, &Frame2},
        {Text6, "", 7260, 480, 1920, kBox, &Frame2},
        {Frame3, "Parça Bilgileri", 60, 1080, 9300, 1800},
        {lblText12, "Parça Kodu", 120, 240, 2400, 210, &Frame3},
        {Text12, "", 120, 480, 2400, kBox, &Frame3},
        {lblText5, "Parça Adı", 2640, 240, 4200, 210, &Frame3},
        {Text5, "", 2640, 480, 4200, kBox, &Frame3},
        {lblText2, "Parça Seri No", 6960, 240, 2220, 210, &Frame3},
        {Text2, "", 6960, 480, 2220, kBox, &Frame3},
        {lblText3, "Adet", 120, 960, 1200, 210, &Frame3},
        {Text3, "", 120, 1200, 1200, kBox, &Frame3},
        {lblM1, "Alış Fiyatı", 1440, 960, 1800, 210, &Frame3},
        {M1, "", 1440, 1200, 1800, kBox, &Frame3},
        {lblM3, "Bayi Fiyatı", 3360, 960, 1800, 210, &Frame3},
        {M3, "", 3360, 1200, 1800, kBox, &Frame3},
        {lblM2, "Satış Fiyatı", 5280, 960, 1800, 210, &Frame3},
        {M2, "", 5280, 1200, 1800, kBox, &Frame3},
        {Command14, "  PARÇAYI FATURADAN SİL", 60, 3000, 4620, 600},
        {Command2, "KAPAT", 4740, 3000, 4620, 600},
        {Frame1, "", 0, 0, 600, 600},
        {Text7, "", 0, 0, 100, 100, &Frame1},
        {Text1, "", 0, 100, 100, 100, &Frame1},
        {Text9, "", 0, 200, 100, 100, &Frame1},
        {Text10, "", 0, 300, 100, 100, &Frame1},
        {Text11, "", 0, 400, 100, 100, &Frame1},
    });
    // The hidden boxes carry only keys and results and are never shown.
    Frame1.SetVisible(false);
    for (forms::Label* l : {&lblText8, &lblText4, &lblText6, &lblText12, &lblText5, &lblText2,
                            &lblText3, &lblM1, &lblM3, &lblM2}) {
        l->SetForeColor(forms::vbBlue);
        l->SetFontBold(true);
    }
    // The fields show the line; they take no typing.
    for (forms::TextBox* box :
         {static_cast<forms::TextBox*>(&Text8), &Text4, &Text6, &Text12, &Text5, &Text2, &Text3,
          static_cast<forms::TextBox*>(&M1), static_cast<forms::TextBox*>(&M3),
          static_cast<forms::TextBox*>(&M2)})
        box->SetLocked(true);
    // Prices are shown with two fixed decimals.
    for (forms::MaskedBox* m : {&M1, &M2, &M3}) m->SetFormat("#,##0.00");
    stock::MarkPriceBoxes(M1, M2, M3);
    for (forms::CommandButton* b : {&Command14, &Command2}) b->SetFontBold(true);
    // Stays disabled unless Form_Load finds right 51, and Timer1_Timer may disable it again if the
    // line cannot be read.
    Command14.SetEnabled(false);
    Text9.SetText("Text9");
    Text10.SetText("0");
    Text11.SetText("0");
    int tab = 0;
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&Command2, &Command14, &Text8, &Text4, &Text6,
                                                &Text12, &Text5, &Text2, &Text3, &M1, &M3, &M2})
        c->SetTabIndex(tab++);

    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Command14.Click = [this] { Command14_Click(); };
    Command2.Click = [this] { Unload(); };
}

// The keys are kept in hidden boxes, and Timer1_Timer reads them back trimmed.
void Form210::TakeHandOver(const LineDeletionHandOver& handOver) {
    handOver_ = handOver;
    Text7.SetText(handOver.lineKey);
    Text1.SetText(handOver.invoiceKey);
}

void Form210::Form_Load() {
    db_ = program::MainDbOrFailure(app());
    if (app().Globals().HasRight(kDeleteRight)) Command14.SetEnabled(true);
    // Loading runs on the first tick, and Timer1_Timer stops the timer at once so it loads only
    // one time.
    Timer1.SetEnabled(true);
}

bool Form210::Form_Unload() {
    handOver_.report.Enable();
    return false;
}

void Form210::Timer1_Timer() {
    Timer1.SetEnabled(false);
    // The keys come from the report's hidden columns; anything but a number finds nothing.
    const std::string invoiceKey = common::Trimmed(Text1.Text());
    const std::string lineKey = common::Trimmed(Text7.Text());
    // LoadRow records what was read in loaded_, which MayWrite checks before a deletion. A false
    // from the lambda means the line was not found.
    const bool found = forms::LoadRow(*this, loaded_, [&] {
        // If the invoice key is not all digits or the invoice is not found, the header boxes stay
        // as they were while the line is still read.
        if (common::AllDigits(invoiceKey)) {
            db::Recordset rs =
                db_.OpenRecordset("SELECT * FROM ASFATURA WHERE asfatid = " + invoiceKey);
            if (!rs.Eof()) {
                Text8.SetText(Shown(rs, "asfatfirma"));
                Text4.SetText(Shown(rs, "asfatfatno"));
                Text6.SetText(Shown(rs, "asfatfattar", "0"));
            }
        }
        // A line key that is not all digits queries asparid 0 rather than putting the text into
        // the SQL.
        db::Recordset rs = db_.OpenRecordset("SELECT * FROM ASPARCA WHERE asparid = " +
                                             (common::AllDigits(lineKey) ? lineKey : "0"));
        if (rs.Eof()) return false;
        // The line's kind, as LineKindText gives it, goes into the hidden Text9.
        Text9.SetText(LineKindText(Shown(rs, "aspartip")));
        Text12.SetText(Shown(rs, "asparkodu"));
        Text5.SetText(Shown(rs, "asparadi"));
        Text2.SetText(Shown(rs, "asparserno"));
        Text3.SetText(Shown(rs, "asparadet", "0"));
        M1.SetText(Shown(rs, "asparafiyat", "0"));
        M3.SetText(Shown(rs, "asparbfiyat", "0"));
        M2.SetText(Shown(rs, "asparsfiyat", "0"));
        return true;
    });
    // A line that is gone, or could not be read, cannot be deleted.
    if (!found) Command14.SetEnabled(false);
}

void Form210::Command14_Click() {
    // Deletion needs the line as Timer1_Timer loaded it, and MayWrite decides this from loaded_.
    if (!forms::MayWrite(*this, loaded_)) return;
    const std::string lineKey = common::Trimmed(Text7.Text());
    if (lineKey.empty()) return;
    if (!AskToDelete("PARÇA FATURADAN SİLİNSİNMİ..?")) return;
    // A string of up to 18 digits always fits a signed 64-bit value, whose maximum
    // 9223372036854775807 has 19 digits, so stoll below cannot fail or overflow.
    if (!common::AllDigits(lineKey) || lineKey.size() > 18) return;
    LineDeletion done;
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            done =
                DeleteInvoiceLine(db_, program::StampOf(app()), std::stoll(lineKey), Text4.Text());
            return true;
        },
        {}, "KAYDETME HATASI");
    // Not written (the line, the stock and the log are as they were), or not known whether.
    if (!forms::Written(end)) return;
    if (!done.deleted) return;  // deleted meanwhile elsewhere: nothing to do
    // The stock before and after the reversal go into the hidden Text10 and Text11.
    Text10.SetText(std::to_string(done.before));
    Text11.SetText(std::to_string(done.after));
    // The report is told only if the reference still yields one; the screen closes either way.
    if (InvoiceReport* report = handOver_.report.get()) report->LineDeleted();
    Unload();
}

}  // namespace kavorin::stock_invoices
