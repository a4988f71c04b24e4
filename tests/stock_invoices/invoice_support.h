/*
 * Builds each invoice test on a fresh program folder with a signed-in user, every screen
 * registered and the main screen shown. Fixture methods write parts, invoice headers and invoice
 * lines straight into the database, then read stored rows back as one-line texts that tests
 * compare against expected strings. The constructor's order matters: the folder is installed and
 * the user signed in before the screens are registered and the main screen is shown, and
 * Advance(1000) lets its start-up run. The fixtures build their SQL by joining the arguments into
 * quoted literals, so codes, names and numbers must not contain a single quote.
 */
#pragma once
// A program folder with the main screen and every screen registered, for the tests of the parts
// invoices: parts and invoices as fixtures, the stored rows read back as short texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/Recordset.h"
#include "program/ScreenRegistry.h"
#include "shell/Form8.h"
#include "shell/Screens.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::stock_invoices::testing {

using forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

class InvoiceTest : public ::testing::Test {
  protected:
    InvoiceTest() {
        folder.Install(kit.app);
        ProgramFolder::SignIn(kit.app, "AHMET");
        shell::RegisterScreens(kit.app);
        main = &kit.app.Screen<shell::Form8>();
        main->Show();
        kit.Advance(1000);
    }

    // Every part gets fixed prices 5, 8 and 10, no minimum warning and drawer A1. Unlike the stock
    // tests' AddPart, it returns no key; parts are found by code.
    void AddPart(const std::string& code, const std::string& name, long long count) {
        folder.Exec(
            "INSERT INTO Parca (parcakodu,parcaadi,paralfiyat,parbayifiyat,parsatfiyat,paradet,"
            "parminuyar,parminstok,parkutu) VALUES ('" +
            code + "','" + name + "',5,8,10," + std::to_string(count) + ",0,0,'A1');");
    }
    // -99999 stands for a missing row, so a deleted part can be told apart from a part with zero
    // stock.
    long long Stock(const std::string& code) {
        auto rs =
            folder.Main().OpenRecordset("SELECT paradet FROM Parca WHERE parcakodu='" + code + "'");
        return rs.Eof() ? -99999 : rs.Integer("paradet");
    }
    // A header row; gives its key.
    long long AddInvoice(const std::string& kind, const std::string& firm,
                         const std::string& number, const std::string& saved = "2024-03-15",
                         double total = 100, double paid = 0) {
        // The open amount is total minus paid, so the defaults store 100, 0 and 100. The invoice
        // date and the save date both take the one given date, and the user matches the signed-in
        // name.
        folder.Exec(
            "INSERT INTO ASFATURA (asfattip,asfatfirma,asfatfatno,asfatfattar,asfatkaytar,"
            "asfatuser,asfattoplam,asfatodenen,asfatkalan) VALUES ('" +
            kind + "','" + firm + "','" + number + "','" + saved + "','" + saved + "','AHMET'," +
            std::to_string(total) + "," + std::to_string(paid) + "," +
            std::to_string(total - paid) + ");");
        return Scalar("SELECT MAX(asfatid) AS v FROM ASFATURA");
    }
    long long AddLine(long long invoice, const std::string& kind, const std::string& code,
                      const std::string& serial, long long quantity = 1, double price = 10,
                      const std::string& number = "F1") {
        // Kind "A" stores the price in the purchase column asparafiyat; any other kind stores it
        // in the sale column asparsfiyat. The name is always "PARÇA " followed by the code.
        folder.Exec(
            "INSERT INTO ASPARCA (asparfatid,asparfatno,aspartip,asparkodu,asparadi,asparadet," +
            std::string(kind == "A" ? "asparafiyat" : "asparsfiyat") + ",asparserno) VALUES (" +
            std::to_string(invoice) + ",'" + number + "','" + kind + "','" + code + "','PARÇA " +
            code + "'," + std::to_string(quantity) + "," + std::to_string(price) + ",'" + serial +
            "');");
        return Scalar("SELECT MAX(asparid) AS v FROM ASPARCA");
    }
    long long Scalar(const std::string& sql) {
        auto rs = folder.Main().OpenRecordset(sql);
        // Gives 0 when there is no row or the value is NULL, as MAX over an empty table gives. The
        // query must name its column v.
        return rs.Eof() || rs.IsNull("v") ? 0 : rs.Integer("v");
    }
    // Each header as "type firm number total paid open".
    std::vector<std::string> Headers() {
        std::vector<std::string> out;
        auto rs = folder.Main().OpenRecordset("SELECT * FROM ASFATURA ORDER BY asfatid");
        for (; !rs.Eof(); rs.MoveNext())
            out.push_back(rs.Text("asfattip") + " " + rs.Text("asfatfirma") + " " +
                          rs.Text("asfatfatno") + " " + rs.Text("asfattoplam") + " " +
                          rs.Text("asfatodenen") + " " + rs.Text("asfatkalan"));
        return out;
    }
    // Each line as "header type code quantity purchase sale serial".
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        auto rs = folder.Main().OpenRecordset("SELECT * FROM ASPARCA ORDER BY asparid");
        // The serial is wrapped in quotes, so an empty serial still shows as ''.
        for (; !rs.Eof(); rs.MoveNext())
            out.push_back(rs.Text("asparfatid") + " " + rs.Text("aspartip") + " " +
                          rs.Text("asparkodu") + " " + rs.Text("asparadet") + " " +
                          rs.Text("asparafiyat") + " " + rs.Text("asparsfiyat") + " '" +
                          rs.Text("asparserno") + "'");
        return out;
    }
    // Each movement row as "kind code before quantity after | detail | party | invoice | serial".
    std::vector<std::string> Moves() {
        std::vector<std::string> out;
        auto rs = folder.Main().OpenRecordset("SELECT * FROM parcahar ORDER BY pharid");
        // Unlike the stock tests' helper, all counts are read as stored text, and the invoice
        // number and serial are always printed without a NULL check.
        for (; !rs.Eof(); rs.MoveNext())
            out.push_back(rs.Text("phartipi") + " " + rs.Text("pharparkod") + " " +
                          rs.Text("pharstokadet") + " " + rs.Text("pharadet") + " " +
                          rs.Text("pharkalan") + " | " + rs.Text("phardetay") + " | " +
                          (rs.IsNull("pharkodu") ? "-" : rs.Text("pharkodu")) + " | " +
                          rs.Text("pharfatno") + " | " + rs.Text("pharserno"));
        return out;
    }
    // The next message: its text, "!" for the exclamation icon, "?" for the question icon.
    std::string NextMessage() {
        const auto m = kit.PopMessage();
        if (!m) return "<none>";
        return m->text + (m->icon == forms::MsgIcon::Exclamation ? " !"
                          : m->icon == forms::MsgIcon::Question  ? " ?"
                                                                 : "");
    }
    // The cash posting screen (when built) closes without a posting; the invoice screen then
    // clears itself for the next invoice.
    void ClosePosting(const char* name) {
        // When the named posting screen is not loaded nothing is closed, but Advance still runs so
        // the invoice screen gets its time to clear itself.
        if (forms::Form* posting = program::ScreenRegistry::Of(kit.app).IfLoaded(kit.app, name))
            kit.Close(*posting);
        kit.Advance(300);
    }
    template <class F>
    F& OpenFromMenu(forms::Menu& entry) {
        // The screen is looked up right after Choose with no Advance, so it must be loaded by the
        // menu choice itself.
        EXPECT_TRUE(kit.Choose(entry));
        auto* screen = kit.app.IfLoaded<F>();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    ScreenTestKit kit;
    ProgramFolder folder;
    shell::Form8* main = nullptr;
};

}  // namespace kavorin::stock_invoices::testing
