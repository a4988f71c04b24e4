// The record screen's parts fee, priced from its used parts and saved, and the invoice's lines
// taken from a record's used parts.

#include <string>

#include "FigureSweep.h"
#include "invoice_print/faturafrm2.h"
#include "platform/forms/ListFigure.h"
#include "program/ProgramValues.h"
#include "record/Form7.h"
#include "record/OpenRecordScreen.h"
#include "record/record_support.h"

namespace kavorin::figures {

namespace {

// A record and kListRows used parts of it, each 1 piece at 2; its number.
int RecordWithParts(FigureBench& b, const std::string& set) {
    const int no = record::testing::AddIntakeRecord(b.folder, set);
    b.folder.Exec(InsertRows("raporlar", "rapkn, rapparkodu, rapac, rapadet, rapucret", [&](int i) {
        return "('" + std::to_string(no) + "', 'P-" + std::to_string(i) + "', 'PARÇA " +
               std::to_string(i) + "', 1, 2)";
    }));
    return no;
}

}  // namespace

std::vector<FigureScreen> RecordScreens() {
    return {
        // ÜCRETLENDİR prices the used parts into the parts fee, and the save stores it. Parts
        // that were not all read price nothing: the fee keeps what is stored.
        {"record_parts_fee",
         {"record/Form7_Parts.cpp"},
         [](FigureBench& b) { RecordWithParts(b, "partop=100, toplam=118, kalan=118"); },
         [](FigureBench& b) {
             record::OpenRecordScreen(b.kit.app, program::RecordNumber(1), "13");
             b.kit.app.ProcessPending();
             b.kit.Advance(5);
             auto* f = b.kit.app.IfLoaded<record::Form7>();
             if (f == nullptr || !f->Visible()) return;
             b.kit.Click(f->Command8);
             b.kit.Advance(100);
             b.KeepMessages();
             // The fee as the save takes it; unread when the screen said the parts were not
             // priced.
             b.seen = {b.Told("Parça Ücreti Hesaplanmadı") ? std::string(forms::kUnreadFigure)
                                                           : f->M1.Text()};
             b.kit.Click(f->Command1);
             b.kit.Advance(3000);
         },
         [](FigureBench& b) {
             return b.seen.empty() ? std::vector<std::string>{std::string(forms::kUnreadFigure)}
                                   : b.seen;
         },
         [](FigureBench& b) { return b.Text("SELECT partop FROM Kayit"); },
         [](FigureBench& b) { b.folder.Exec("UPDATE Kayit SET partop = 100;"); }},
    };
}

std::vector<FigureScreen> InvoiceScreens() {
    return {
        // PARÇALARI EKLE adds the record's used parts as lines, and the invoice totals them.
        {"invoice_parts_lines",
         {"invoice_print/faturafrm2_Lines.cpp"},
         [](FigureBench& b) { RecordWithParts(b, ""); },
         [](FigureBench& b) {
             auto& s = b.kit.Open<invoice_print::faturafrm2>();
             b.kit.Advance(250);
             s.Text40.SetText("1");
             b.kit.Advance(250);
             b.kit.Click(s.fatcmd5);
             b.kit.Advance(250);
         },
         [](FigureBench& b) {
             // No line taken, and the failure told: the parts were not read.
             const auto& s = *b.kit.app.IfLoaded<invoice_print::faturafrm2>();
             const bool unread = s.Grid1.Rows() == 1 && b.Told("Hata No");
             return std::vector<std::string>{unread ? std::string(forms::kUnreadFigure)
                                                    : s.Text23.Text()};
         },
         {},
         [](FigureBench& b) {
             program::Values(b.kit.app).vatRate = "18";
             program::Values(b.kit.app).InvoiceGeneral[14] = "500";
         }},
    };
}

}  // namespace kavorin::figures
