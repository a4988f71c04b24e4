// The list of the customer names and the ways a name search is read: every way gives the rows
// of the plain translation, for terms of any length, in every order the searches offer.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DbTestSupport.h"
#include "NameSearchForms.h"
#include "platform/db/ContainsSearch.h"
#include "platform/db/Internal.h"
#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/SchemaSteps.h"
#include "platform/db/SqlText.h"
#include "platform/db/SqliteEngine.h"
#include "support/ProgramFolder.h"

namespace kavorin::db {
namespace {

std::vector<std::string> Rows(const Database& db, const std::string& sql) {
    return test::FoldedRows(db, sql);
}

// The list as "spellings|count" rows, the spellings of a name in their alphabetical order (the
// name itself is written as any of them).
std::vector<std::string> NameList(const Database& db) {
    std::vector<std::string> out;
    for (const std::string& row : Rows(
             db, "SELECT katla || '|' || sayi FROM adlar_Kayit_adsoy WHERE sayi > 0 ORDER BY ad")) {
        std::vector<std::string> spellings;
        std::string count;
        std::size_t at = 1;
        for (std::size_t next; (next = row.find('\x01', at)) != std::string::npos; at = next + 1)
            spellings.push_back(row.substr(at, next - at));
        std::sort(spellings.begin(), spellings.end());
        std::string line;
        for (const std::string& s : spellings) line += s + "/";
        out.push_back(line + row.substr(at));
    }
    return out;
}

// Names that fold alike or only look alike (I with a combining dot above is İ to the collation
// but folds to ı and the dot), short ones, Nulls.
const char* const kNames[] = {"ALİ YILMAZ", "ali yılmaz",  "AYŞE KAYA",  "ZEYNEP ÖZER",
                              "IŞIK ÜNAL",  "ışıl yıldız", "I\u0307NCE", "İNCE",
                              "MEHMET X",   "ÇAĞLA ŞEN",   "ZEKİ YÜCE",  "O'NEIL",
                              "AB",         "Y",           "ALİ",        nullptr};

void AddNames(const testing::ProgramFolder& folder) {
    for (const char* name : kNames)
        folder.Exec(name ? "INSERT INTO Kayit (adsoy) VALUES ('" + SqlText(name) + "')"
                         : std::string("INSERT INTO Kayit (adsoy) VALUES (NULL)"));
}

TEST(NameList, HoldsEachNameOnceWithItsSpellingsAndCountWhateverIsWritten) {
    testing::ProgramFolder folder;
    const Database& db = folder.Main();
    AddNames(folder);
    EXPECT_EQ(Rows(db,
                   "SELECT sayi, replace(katla, char(1), '/') FROM adlar_Kayit_adsoy WHERE "
                   "ad IN ('ALİ YILMAZ', 'İNCE')"),
              (std::vector<std::string>{"2|/ali yılmaz/|", "2|/ı\u0307nce/ince/|"}));

    // Renamed, deleted, set to Null, and written in another case: the counts follow.
    folder.Exec(
        "UPDATE Kayit SET adsoy = 'AYŞE DEMİR' WHERE adsoy = 'AYŞE KAYA';"
        "DELETE FROM Kayit WHERE adsoy = 'O''NEIL';"
        "UPDATE Kayit SET adsoy = NULL WHERE adsoy = 'AB';"
        "UPDATE Kayit SET adsoy = 'Ali Yilmaz' WHERE adsoy = 'ali yılmaz' COLLATE BINARY;");
    EXPECT_EQ(Rows(db,
                   "SELECT ad FROM adlar_Kayit_adsoy WHERE sayi > 0 AND ad IN ('AYŞE KAYA', "
                   "'O''NEIL', 'AB')"),
              std::vector<std::string>{});
    EXPECT_EQ(Rows(db,
                   "SELECT sayi, replace(katla, char(1), '/') FROM adlar_Kayit_adsoy WHERE "
                   "ad IN ('ALİ YILMAZ', 'ALİ YİLMAZ', 'AYŞE DEMİR')"),
              (std::vector<std::string>{"1|/ali yılmaz/|", "1|/ali yilmaz/|", "1|/ayşe demir/|"}));

    // A file that had the names before the list came is given the same list at its step.
    testing::ProgramFolder old;
    old.Exec(
        "DROP TABLE adlar_Kayit_adsoy; DROP TRIGGER adlar_Kayit_adsoy_ekle;"
        "DROP TRIGGER adlar_Kayit_adsoy_sil; DROP TRIGGER adlar_Kayit_adsoy_degis;"
        "DROP INDEX Kayit_acik_adsoy; DROP INDEX "
        "Kayit_Marka_Teslimtar; DROP INDEX Kayit_Geltar_adsoy; DROP INDEX Kayit_SeriNo_adsoy;"
        "DROP TRIGGER tbluser_degsay; ALTER TABLE tbluser DROP COLUMN degsay;"
        "PRAGMA user_version = 15;");
    AddNames(old);
    ApplySchemaSteps(old.Main(), MainFileSteps());
    testing::ProgramFolder made;
    AddNames(made);
    EXPECT_EQ(NameList(old.Main()), NameList(made.Main()));
    EXPECT_EQ(NameList(made.Main()).size(), 13u);
}

// The searches of the device search (in each of its orders, with and without the completed
// records) and of the intake's customer finder.
class EveryForm : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new testing::ProgramFolder();
        // 3000 records: names with the letters of the terms below in many places, repeated,
        // in either case and Null; a few open records, most of them recent.
        folder_->Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
            "INSERT INTO Kayit (adsoy, Gelyer, Adres, Ceptel, Geltar, SeriNo, Durumu) SELECT " +
            std::string(test::kFixtureNamePlaceAddress) +
            ", "
            "'05' || (i % 13), date('2000-01-01', '+' || i || ' days'), "
            "'S' || printf('%05d', i * 7 % 3000), "
            "CASE WHEN i > 2900 OR i % 97 = 0 THEN 'TEKNİK SERVİSTE' ELSE 'TAMAMLANDI' END "
            "FROM n;");
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    static testing::ProgramFolder* folder_;
};
testing::ProgramFolder* EveryForm::folder_ = nullptr;

TEST_F(EveryForm, GivesTheRowsOfThePlainTranslation) {
    const Database& db = folder_->Main();
    sqlite3* handle = db.Handle();
    const ColumnLookup lookup = [handle](std::string_view table, std::string_view column) {
        return LookUpColumn(handle, table, column);
    };
    // One and two letters, Turkish letters in either case, common, rare, missing, late in the
    // alphabet, the empty term and one with a wildcard.
    for (const char* typed :
         {"Y", "yı", "I", "İ", "ş", "X", "XQ", "ZE", "", "A?A", "YILMAZ", "zeyn", "ÜNAL", "NCE"}) {
        const std::vector<std::string> texts = test::NameSearchForms(typed);
        for (const std::string& jet : texts) {
            SCOPED_TRACE(jet);
            const auto plain = Rows(db, TranslateJet(jet).sql);
            const JetTranslation tr = TranslateJet(jet, lookup);
            EXPECT_EQ(Rows(db, tr.sql), plain);
            if (tr.ordered) {
                const OrderedScan& scan = *tr.ordered;
                for (const std::string& form :
                     {scan.plainSql, scan.namesSql, scan.namesOrderSql, scan.indexedSql})
                    if (!form.empty()) EXPECT_EQ(Rows(db, form), plain) << form;
            }
            // The layer's choice, and a recordset of it, as the screens read them.
            EXPECT_EQ(Rows(db, Recordset(db, jet, Recordset::ReadOnly{}).TranslatedSql()), plain);
            EXPECT_EQ(Recordset(db, jet).RecordCount(), static_cast<long>(plain.size()));
        }
    }
}

}  // namespace
}  // namespace kavorin::db
