#pragma once
// The invoice screens over a program folder with the main screen, every screen registered and a
// recording printer: records with fees and used parts, parts in stock and a dealer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "invoice_print/faturafrm2.h"
#include "service_print/print_screens_support.h"

namespace kavorin::invoice_print::testing {

class InvoiceScreens : public service_print::testing::PrintScreens {
  protected:
    InvoiceScreens() {
        values.vatRate = "18";
        values.InvoiceGeneral[14] = "20";
        folder.Exec(
            "INSERT INTO Kayit (Kayitno, Durumu, Gelyer, adsoy, Marka, Model, SeriNo, partop, "
            "iscilik, nakliye, artespit, toplam, Yapislem) VALUES "
            "(7, 'TESLİM EDİLECEK', 'MÜŞTERİ', 'AYŞE KAYA', 'VESTAL', 'TX1', 'SN-7', 150, 1234.5, "
            "0, NULL, 1384.5, 'KART DEĞİŞTİ'),"
            "(8, 'TESLİM EDİLECEK', 'MÜŞTERİ', 'ALİ CAN', 'VESTAL', 'TX2', 'SN-8', NULL, NULL, "
            "NULL, NULL, 0, NULL),"
            "(9, 'TEKNİK SERVİSTE', 'MÜŞTERİ', 'AYLA SU', 'ARSEL', 'K9', 'AB''9', NULL, 50, "
            "NULL, NULL, 50, NULL),"
            "(10, 'TESLİM EDİLECEK', 'MÜŞTERİ', 'VELİ ER', 'ARSEL', 'K10', 'SN-10', NULL, 80, "
            "NULL, NULL, 80, NULL);"
            "INSERT INTO raporlar (rapkn, rapparkodu, rapac, rapadet, rapucret) VALUES "
            "('7', 'P-1', 'KONDANSATÖR', 2, 12.5), ('7', 'P-2', 'SİGORTA', 1, NULL);"
            "INSERT INTO Parca (parcakodu, parcaadi, paradet, paralfiyat, parbayifiyat, "
            "parsatfiyat, parkutu) VALUES "
            "('A-100', 'ADAPTÖR', 5, 20, 30, 45.5, 'Ç1'), ('B-200', 'BOBİN', 0, 5, 7, 9, 'Ç2'),"
            "('C-300', 'CAM', 2, 1, 2, 3, 'D1');");
    }

    faturafrm2& OpenInvoice() {
        EXPECT_TRUE(kit.Choose(main->mnfatyaz));
        auto* screen = kit.app.IfLoaded<faturafrm2>();
        EXPECT_NE(screen, nullptr);
        kit.Advance(250);  // the opening's recalculation
        return *screen;
    }

    // A post as the line dialog or the picker makes it, taken at the mailbox's tick and
    // recalculated at the next.
    void Post(faturafrm2& s, std::string command, std::string row, std::string code,
              std::string description, std::string quantity, std::string price) {
        s.PostLine({std::move(command), std::move(row), std::move(code), std::move(description),
                    std::move(quantity), std::move(price)});
    }
    void Settle() {
        kit.Advance(250);
        kit.Advance(250);
    }

    // A row of the grid: columns 1 to 6, joined by "|".
    static std::string Line(const faturafrm2& s, int row) {
        std::string out;
        for (int col = 1; col <= 6; ++col)
            out += (col > 1 ? "|" : "") + std::string(s.Grid1.TextMatrix(row, col));
        return out;
    }
    static std::vector<std::string> Lines(const faturafrm2& s) {
        std::vector<std::string> out;
        for (int row = 1; row < s.Grid1.Rows(); ++row) out.push_back(Line(s, row));
        return out;
    }
    static std::string Totals(const faturafrm2& s) {
        return s.Text21.Text() + " / " + s.Text22.Text() + " / " + s.Text23.Text();
    }
};

}  // namespace kavorin::invoice_print::testing
