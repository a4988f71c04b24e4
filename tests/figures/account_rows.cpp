// The cash and dealer screens' figures: the month's cash entries total, the cash report, the
// firm account's totals, the dealer balances and the dealer payments total.

#include <string>

#include "FigureSweep.h"
#include "cash/Form170.h"
#include "cash/Form39.h"
#include "cash/firmacarifrm1.h"
#include "dealers/Form18.h"
#include "dealers/Form43.h"
#include "platform/forms/ListFigure.h"

namespace kavorin::figures {

namespace {

std::string Unread() {
    return std::string(forms::kUnreadFigure);
}

void AddRows(FigureBench& b, std::string_view table, std::string_view fields,
             const std::function<std::string(int)>& row) {
    b.folder.Exec(InsertRows(table, fields, row));
}

// What follows `mark` in a caption.
std::string After(const std::string& caption, std::string_view mark) {
    const auto at = caption.find(mark);
    return at == std::string::npos ? caption : caption.substr(at + mark.size());
}

void CashBook(FigureBench& b) {
    AddRows(b, "Kasa", "kasaislem, kasaturu, kasaodeme, kasatutar, kasatarih, kasauser",
            [](int) { return std::string("('GELIR', 'SATIŞ', 'P', 2, '2024-03-15', 'AHMET')"); });
}

}  // namespace

std::vector<FigureScreen> CashScreens() {
    return {
        // The total of the month's income entries in the list's frame.
        {"cash_income_month",
         {"cash/CashEntryScreen.cpp"},
         CashBook,
         [](FigureBench& b) {
             b.kit.Open<cash::Form170>();
             b.kit.Advance(300);
         },
         [](FigureBench& b) {
             return std::vector<std::string>{
                 After(b.kit.app.IfLoaded<cash::Form170>()->Frame2.Caption(), "Toplam :")};
         }},
        // The cash report's lines: each a sum of the book.
        {"cash_report",
         {"cash/Form39.cpp"},
         CashBook,
         [](FigureBench& b) {
             auto& f = b.kit.Open<cash::Form39>();
             b.kit.Advance(300);
             b.kit.Click(f.Command3);
             b.kit.Advance(300);
         },
         [](FigureBench& b) {
             const cash::Form39& f = *b.kit.app.IfLoaded<cash::Form39>();
             std::string lines;
             for (int r = 1; r < f.Grid1.Rows(); ++r)
                 for (int c = 1; c < f.Grid1.Cols(); ++c)
                     lines += std::string(f.Grid1.TextMatrix(r, c)) + "|";
             // No line, and the failure told: the report was not read.
             return std::vector<std::string>{lines.empty() && b.Told("Hata No") ? Unread() : lines};
         }},
        // The firm account's purchases, sales and their difference.
        {"firm_account",
         {"cash/firmacarifrm1.cpp"},
         [](FigureBench& b) {
             AddRows(b, "tblfirmacari",
                     "fcfirma, fcfattipi, fcfattarih, fcfatno, fcfattoplam, fcekleyen", [](int i) {
                         return std::string("('FİRMA', '") + (i % 2 ? "ALIS" : "SATIS") +
                                "', '2024-03-10', 'F" + std::to_string(i) + "', " +
                                std::to_string(i % 2 ? 3 : 5) + ", 'AHMET')";
                     });
         },
         [](FigureBench& b) {
             b.kit.Open<cash::firmacarifrm1>();
             b.kit.Advance(300);
         },
         [](FigureBench& b) {
             const auto& f = *b.kit.app.IfLoaded<cash::firmacarifrm1>();
             return std::vector<std::string>{f.Label4.Caption(), f.Label5.Caption(),
                                             f.Label6.Caption()};
         }},
    };
}

std::vector<FigureScreen> DealerScreens() {
    return {
        // The dealers' balances with their grand total, and the open records' count and total.
        {"dealer_balances",
         {"dealers/Form18.cpp"},
         [](FigureBench& b) {
             AddRows(b, "Kayit", "Durumu, Geltar, Gelyer, adsoy, toplam, odenen, kalan", [](int i) {
                 const char* dealers[] = {"ARI", "YILDIZ", "MÜŞTERİ"};
                 return std::string("('TEKNİK SERVİSTE', '2024-03-01', '") + dealers[i % 3] +
                        "', 'ALİ', 30, 0, 30)";
             });
         },
         [](FigureBench& b) {
             b.kit.Open<dealers::Form18>();
             b.kit.Advance(10);
             b.kit.Advance(100);
         },
         [](FigureBench& b) {
             const auto& f = *b.kit.app.IfLoaded<dealers::Form18>();
             // No grand total row, and the failure told: the balances were not read.
             std::string grand = b.Told("Hata No") ? Unread() : std::string();
             for (int r = 1; r < f.Grid1.Rows(); ++r)
                 if (f.Grid1.TextMatrix(r, 1) == "GENEL TOPLAM") grand = f.Grid1.TextMatrix(r, 2);
             return std::vector<std::string>{f.Label3.Caption(), f.Label2.Caption(), grand};
         }},
        // The year's dealer payments and their total.
        {"dealer_payments",
         {"dealers/Form43.cpp"},
         [](FigureBench& b) {
             AddRows(b, "carihesap", "chtarih, chuser, chgelyer, chodenen, chodesek", [](int) {
                 return std::string("('2024-02-10', 'AHMET', 'ARI', 10, 'BANKA')");
             });
         },
         [](FigureBench& b) {
             b.kit.Open<dealers::Form43>();
             b.kit.Advance(300);
         },
         [](FigureBench& b) {
             return std::vector<std::string>{
                 After(b.kit.app.IfLoaded<dealers::Form43>()->Label66.Caption(), ":")};
         }},
    };
}

}  // namespace kavorin::figures
