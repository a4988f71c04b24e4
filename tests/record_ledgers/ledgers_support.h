#pragma once
// The record screen with its side dialogs registered, and parts in stock.

#include <string>

#include "record/record_support.h"
#include "record_ledgers/Form37.h"
#include "record_ledgers/Form71.h"
#include "record_ledgers/Form72.h"

namespace kavorin::record_ledgers::testing {

using forms::testing::ScreenTestKit;
using record::Form7;

class LedgerTest : public record::testing::RecordTest {
  protected:
    // A part of the parts master; its key.
    long long AddPart(const std::string& code, const std::string& name, int stock,
                      double purchase = 4, double dealer = 8, double sale = 10,
                      const std::string& drawer = "A1") {
        folder.Exec(
            "INSERT INTO Parca (parcakodu, parcaadi, paralfiyat, parbayifiyat, parsatfiyat, "
            "paradet, parkutu) VALUES ('" +
            code + "', '" + name + "', " + std::to_string(purchase) + ", " +
            std::to_string(dealer) + ", " + std::to_string(sale) + ", " + std::to_string(stock) +
            ", '" + drawer + "');");
        return Count("SELECT MAX(parcaid) FROM Parca");
    }

    long long Count(const std::string& sql) const {
        return folder.Main().OpenRecordset(sql).Integer(0);
    }
    db::Recordset Rows(const std::string& sql) const { return folder.Main().OpenRecordset(sql); }

    // A statement that fails every insert into the table, as a full or locked disk would.
    void BreakInserts(const std::string& table) {
        folder.Refuse("broken_" + table, "BEFORE INSERT", table, "disk I/O error");
    }

    // The grid row whose column holds the text; -1 when none.
    static int FindRow(const forms::FlexGrid& grid, int col, const std::string& text) {
        for (int r = 1; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, col) == text) return r;
        return -1;
    }
};

}  // namespace kavorin::record_ledgers::testing
