// The report screens' figures: the general report's summary and parts cost, the end-of-day
// report's fee total, the statistics and their workbook, and the SMS report's parts total.

#include <string>

#include "FigureSweep.h"
#include "platform/excel/ExcelService.h"
#include "platform/forms/ListFigure.h"
#include "reports/Form144.h"
#include "reports/Form151.h"
#include "reports/Form62.h"
#include "sms/frmsmsrapor.h"

namespace kavorin::figures {

namespace {

// kListRows service records of the day 15.03.2024 (the tests' today), each with fees, every
// third under warranty.
void DayRecords(FigureBench& b) {
    b.folder.Exec(InsertRows(
        "Kayit",
        "Durumu, Geltar, Onarbittar, Teslimtar, Gelyer, adsoy, kategori, Marka, Model, SeriNo, "
        "garantibilgi, Teknisyen, partop, iscilik, nakliye, artespit, iskonto, toplam, odenen, "
        "kalan",
        [](int i) {
            return std::string(
                       "('TEKNİK SERVİSTE', '2024-03-15', '2024-03-15', '2024-03-15', "
                       "'MÜŞTERİ', 'ALİ VELİ', 'TELEVİZYON', 'ARÇELİK', 'A100', 'SN1', '") +
                   (i % 3 == 0 ? "YG" : "NG") + "', 'AHMET', 10, 20, 5, 5, 1, 39, 9, 30)";
        }));
}

std::string Unread() {
    return std::string(forms::kUnreadFigure);
}

}  // namespace

std::vector<FigureScreen> ReportScreens() {
    using reports::Form144;
    using reports::Form151;
    using reports::Form62;
    return {
        // The summary of the listed records, and the cost of their used parts.
        {"general_report",
         {"reports/Form151Summary.cpp", "reports/Form151Parts.cpp"},
         [](FigureBench& b) {
             DayRecords(b);
             b.folder.Exec(
                 InsertRows(
                     "raporlar", "rapkn, rapparkodu, rapac, rapadet, rapucret",
                     [](int i) { return "('" + std::to_string(i) + "', 'P-1', 'PARÇA', 1, 3)"; }) +
                 " INSERT INTO Parca (parcakodu, parcaadi, paradet, paralfiyat, "
                 "parbayifiyat, parsatfiyat, parkutu) VALUES ('P-1', 'PARÇA', 5, 2, 3, 4, "
                 "'A1');");
         },
         [](FigureBench& b) {
             auto& f = b.kit.Open<Form151>();
             b.kit.Advance(300);
             b.kit.Click(f.Command3);
             b.kit.Advance(300);
             b.kit.Click(f.Command4);
         },
         [](FigureBench& b) {
             const Form151& f = *b.kit.app.IfLoaded<Form151>();
             std::vector<std::string> figures;
             for (int row : {1, 2, 3, 4, 6, 7, 9, 10, 11, 12, 13, 15, 16, 17, 19})
                 figures.emplace_back(f.Grid2.TextMatrix(row, 2));
             return figures;
         }},
        // The fee total of the day's delivered devices.
        {"end_of_day",
         {"reports/Form144.cpp"},
         DayRecords,
         [](FigureBench& b) {
             b.kit.Open<Form144>();
             b.kit.Advance(300);
         },
         [](FigureBench& b) {
             return std::vector<std::string>{b.kit.app.IfLoaded<Form144>()->Label8.Caption()};
         }},
        // A year's statistics month by month and the five years up to it, and the workbook
        // written of them.
        {"statistics",
         {"reports/Form62.cpp"},
         DayRecords,
         [](FigureBench& b) {
             auto& f = b.kit.Open<Form62>();
             b.kit.Advance(300);
             b.kit.Click(f.Command1);
             b.kit.Advance(300);
             b.kit.Click(f.Command20);
             b.kit.Advance(300);
         },
         [](FigureBench& b) {
             const Form62& f = *b.kit.app.IfLoaded<Form62>();
             std::vector<std::string> figures;
             for (const Form62::StatRow& r : f.MonthlyData) figures.push_back(r.label);
             for (const Form62::StatRow& r : f.YearlyData) figures.push_back(r.label);
             // The workbook: its titles and the numbers of its figures' cells, none when the
             // figures were not read.
             const auto& saved =
                 dynamic_cast<excel::RecordingExcel&>(b.kit.app.Service<excel::ExcelService>())
                     .Saved();
             std::string book;
             if (!saved.empty()) {
                 const excel::Worksheet& sheet = saved.back().second.Sheet(1);
                 for (int row = 1; row <= 19; ++row)
                     for (int col : {2, 4})
                         if (const excel::Cell* c = sheet.CellAt(row, col);
                             c && (c->kind == excel::Cell::Kind::Number || !c->text.empty()))
                             book += c->text + (col == 4 ? std::to_string(c->number) : "") + "|";
             }
             figures.push_back(book.empty() ? Unread() : book);
             return figures;
         }},
    };
}

std::vector<FigureScreen> SmsScreens() {
    return {
        // The parts total of the day's messages.
        {"sms_report",
         {"sms/frmsmsrapor.cpp"},
         [](FigureBench& b) {
             b.folder.ExecSms(InsertRows(
                 "tblsmsdata",
                 "smskno, smstarih, smssaat, smsuser, smsdurum, smsbilgi, smstelno, smssonuc, "
                 "smspaket, smsadet",
                 [](int i) {
                     return "(" + std::to_string(i) +
                            ", '2024-03-15', '10:00:00', 'AHMET', 'TEK_SMS', 'MESAJ', "
                            "'5321234567', '1', 'P1', 2)";
                 }));
         },
         [](FigureBench& b) {
             auto& f = b.kit.Open<sms::frmsmsrapor>();
             b.kit.Advance(300);
             b.kit.Click(f.Command3);
             b.kit.Advance(300);
         },
         [](FigureBench& b) {
             return std::vector<std::string>{
                 b.kit.app.IfLoaded<sms::frmsmsrapor>()->Label5.Caption()};
         }},
    };
}

}  // namespace kavorin::figures
