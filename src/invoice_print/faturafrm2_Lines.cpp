// The invoice screen's lines: the mailbox of the line dialog and the part picker, the record
// area's buttons and the recalculation of every line and total.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "common/ValueBoxes.h"
#include "invoice_print/AmountWords.h"
#include "invoice_print/InvoiceLayout.h"
#include "invoice_print/faturafrm2.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ListFigure.h"
#include "platform/forms/SaveEnd.h"
#include "program/ProgramValues.h"

namespace kavorin::invoice_print {

namespace {

constexpr int kCode = 1;
constexpr int kDescription = 2;
constexpr int kQuantity = 3;
constexpr int kPrice = 4;  // as entered
constexpr int kNetPrice = 5;
constexpr int kAmount = 6;

struct Fee {
    const char* field;        // of Kayit
    const char* description;  // of the line
};
constexpr std::array<Fee, 4> kFees = {{{"partop", "PARÇA BEDELİ"},
                                       {"iscilik", "İŞÇİLİK BEDELİ"},
                                       {"nakliye", "NAKLİYE BEDELİ"},
                                       {"artespit", "ARIZA TESPİT BEDELİ"}}};

double Regional(std::string_view text) {
    return common::ReadRegional(text).value_or(0);
}

// The quantity of a line as the user typed it and as the invoice prints it: "2,5" is two and a
// half. A text that is no regional number counts by the number at its start ("2 ADET" is 2).
double Quantity(std::string_view text) {
    if (const auto typed = common::ReadRegional(text)) return *typed;
    return common::Val(text);
}

// A record number in plain digits: the whole part of the number at the start of the text.
long long RecordNumber(std::string_view text) {
    const double value = common::Val(text);
    return value > 0 && value < 1e15 ? static_cast<long long>(value) : 0;
}

}  // namespace

void faturafrm2::PostLine(const LinePost& post) {
    if (post.command != kDeleteLine) {
        Text11.SetText(post.code);
        Text12.SetText(post.description);
        Text13.SetText(post.quantity);
        Text14.SetText(post.price);
    }
    Text30.SetText(post.command);
    posts_.push_back(post);
    Timer3.SetEnabled(true);
}

void faturafrm2::Timer3_Timer() {
    Timer3.SetEnabled(false);
    while (!posts_.empty()) {
        const LinePost post = std::move(posts_.front());
        posts_.pop_front();
        TakePost(post);
    }
    Timer1.SetEnabled(true);
    Text30.SetText("");
}

void faturafrm2::TakePost(const LinePost& post) {
    const auto row = static_cast<int>(RecordNumber(post.row));
    const bool rowExists = row >= 1 && row < Grid1.Rows();
    if (post.command == kAddPart || post.command == kAddLine) {
        AppendLine(common::Trimmed(post.code), common::Trimmed(post.description),
                   common::Trimmed(post.quantity), common::Trimmed(post.price));
    } else if (post.command == kEditLine) {
        if (!rowExists) return;
        Grid1.SetTextMatrix(row, kCode, common::Trimmed(post.code));
        Grid1.SetTextMatrix(row, kDescription, common::Trimmed(post.description));
        Grid1.SetTextMatrix(row, kQuantity, common::Trimmed(post.quantity));
        Grid1.SetTextMatrix(row, kPrice, common::Trimmed(post.price));
    } else if (post.command == kDeleteLine) {
        if (Grid1.Rows() <= 2)
            Grid1.SetRows(1);
        else if (rowExists)
            Grid1.RemoveItem(row);
    }
}

void faturafrm2::AppendLine(const std::string& code, const std::string& description,
                            const std::string& quantity, const std::string& price) {
    const int row = Grid1.Rows();
    Grid1.SetRows(row + 1);
    Grid1.SetTextMatrix(row, kCode, code);
    Grid1.SetTextMatrix(row, kDescription, description);
    Grid1.SetTextMatrix(row, kQuantity, quantity);
    Grid1.SetTextMatrix(row, kPrice, price);
}

void faturafrm2::Text40_Change() {
    const long long number = RecordNumber(Text40.Text());
    if (number > 0) {
        try {
            db::Recordset rs(Data2,
                             "SELECT * FROM Kayit WHERE Kayitno =" + std::to_string(number) + ";",
                             db::Recordset::ReadOnly{});
            if (!rs.Eof()) {
                for (int i = 1; i <= 4; ++i)
                    FeeBox(i).SetText(rs.Text(kFees[static_cast<std::size_t>(i - 1)].field));
                Text3.SetText(rs.Text("Yapislem"));
            }
        } catch (const db::DbError& e) {
            // The record's fees are unread: told, and no other record's fees stay in the boxes.
            for (int i = 1; i <= 4; ++i) FeeBox(i).SetText("");
            Text3.SetText("");
            MsgBox(forms::FailureText(e), forms::vbExclamation);
        }
    }
    Timer1.SetEnabled(true);
}

void faturafrm2::fatcmd_Click(int i) {
    const auto amount = common::TakeAmount(FeeBox(i));
    if (!amount || *amount <= 0) return;
    AppendLine("", kFees[static_cast<std::size_t>(i - 1)].description, "1",
               FeeBox(i).FormattedText());
    Timer1.SetEnabled(true);
}

void faturafrm2::fatcmd5_Click() {
    const long long number = RecordNumber(Text40.Text());
    if (number <= 0) return;
    // The record's parts become lines only when all of them were read: a read that fails midway
    // adds none (told), so that the invoice's total never holds part of them.
    using Line = std::array<std::string, 4>;
    const auto parts = forms::ReadFigure(*this, [&] {
        std::vector<Line> lines;
        for (db::Recordset rs(
                 Data2, "SELECT * FROM raporlar WHERE rapkn='" + std::to_string(number) + "';",
                 db::Recordset::ReadOnly{});
             !rs.Eof(); rs.MoveNext())
            lines.push_back(
                {rs.Text("rapparkodu"), rs.Text("rapac"), rs.Text("rapadet"), rs.Text("rapucret")});
        return lines;
    });
    if (!parts || parts->empty()) return;
    for (const Line& l : *parts) AppendLine(l[0], l[1], l[2], l[3]);
    Timer1.SetEnabled(true);
}

void faturafrm2::fatcmd6_Click() {
    if (Text3.Text().empty()) return;
    AppendLine("", Text3.Text(), "", "");
    Timer1.SetEnabled(true);
}

void faturafrm2::Text18_KeyPress(int& keyAscii) {
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    if (!digit && keyAscii != ',' && keyAscii != static_cast<int>(common::kKeyBackspace))
        keyAscii = 0;
}

void faturafrm2::Text23_Change() {
    Text7.SetText(SayYazCevir(Text23.Text()));
}

namespace {

// What the cap says when it drops lines: the most lines an invoice holds, or that the layout
// sets none.
std::string LineCapText(int lines) {
    if (lines < 1)
        return "FATURA AYARLARINDA SAYFAYA YAZDIRILACAK SATIR SAYISI BELİRTİLMEMİŞ, SATIR "
               "EKLENEMEDİ..\n\nAyarlar > Yazdırma Ayarları > Fatura Formu Ayarları";
    return "BİR FATURAYA EN FAZLA " + std::to_string(lines) +
           " SATIR YAZDIRILABİLİR, FAZLA SATIR EKLENMEDİ..";
}

}  // namespace

void faturafrm2::Timer1_Timer() {
    Timer1.SetEnabled(false);
    // The line cap: the lines beyond the layout's lines per invoice are the latest ones; they
    // are dropped, and the user is told why.
    const double cap = common::RoundHalfEven(
        common::Val(program::Values(app()).InvoiceGeneral[InvoiceGeneral::LinesPerInvoice]));
    const int lines = cap > 0 ? static_cast<int>(std::min(cap, 1e6)) : 0;
    if (lines + 1 < Grid1.Rows()) {
        Grid1.SetRows(lines + 1);
        MsgBox(LineCapText(lines), forms::vbExclamation);
    }

    const bool vatIncluded = Option1.Value();
    const double rate = common::Val(Text18.Text()) / 100;
    double subTotal = 0;
    for (int row = 1; row < Grid1.Rows(); ++row) {
        Grid1.SetTextMatrix(row, 0, std::to_string(row));
        const double q = Quantity(Grid1.TextMatrix(row, kQuantity));
        if (q == 0) {
            for (int col = kQuantity; col <= kAmount; ++col) Grid1.SetTextMatrix(row, col, "");
            continue;
        }
        if (q < 0) continue;  // left as it is, not counted
        const double p = Regional(Grid1.TextMatrix(row, kPrice));
        // The VAT inside an entered price; a rate of -100 % leaves none to take out.
        const double unitVat = vatIncluded && 1 + rate != 0 ? rate * p / (1 + rate) : 0;
        const double net = p - unitVat;
        Grid1.SetTextMatrix(row, kNetPrice, common::FormatGrouped2(net));
        Grid1.SetTextMatrix(row, kAmount, common::FormatGrouped2(q * net));
        subTotal += q * net;
    }
    const double vat = subTotal * rate;
    Text21.SetText(common::FormatGrouped2(subTotal));
    Text22.SetText(common::FormatGrouped2(vat));
    Text23.SetText(common::FormatGrouped2(subTotal + vat));
    SetColumnLook();
}

}  // namespace kavorin::invoice_print
