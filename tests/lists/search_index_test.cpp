// The device search reads its rows through an index for every key.
#include <string>

#include <gtest/gtest.h>

#include "lists/DetailQuery.h"
#include "lists/Form146.h"
#include "lists/Form9Query.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaSteps.h"
#include "support/ProgramFolder.h"
#include "support/SqlitePlan.h"

namespace kavorin::lists {
namespace {

using kavorin::testing::SqlitePlan;

TEST(DeviceSearchIndexes, EveryKeySearchesThroughAnIndex) {
    kavorin::testing::ProgramFolder folder;
    // Each search key with a typed text, among them a lower-case text, an unmatched model, a
    // decimal record number and a 20-digit record number.
    const struct {
        SearchKey key;
        const char* typed;
    } keys[] = {
        {SearchKey::RecordNo, "12"},     {SearchKey::SerialNo, "AB"},
        {SearchKey::Model, "LED"},       {SearchKey::Customer, "ALİ"},
        {SearchKey::Dealer, "ALİ"},      {SearchKey::TrackingNo, "TK"},
        {SearchKey::CargoNo, "KG"},      {SearchKey::NationalId, "1234"},
        {SearchKey::Mobile, "0532 123"}, {SearchKey::Telephone, "0212 555"},
        {SearchKey::Model, "ZZ"},        {SearchKey::SerialNo, "z"},
        {SearchKey::RecordNo, "1.5"},    {SearchKey::RecordNo, "99999999999999999999"},
    };
    for (const auto& k : keys) {
        // A query may be built as a search form or as plain Jet text; either way its translated
        // SQL must be planned through an index or the integer primary key.
        const db::ListQuery query = SearchRunQuery(*SearchQuery(k.key, k.typed), false, 3, false);
        const std::string sql = query.Search()
                                    ? db::Recordset(folder.Main(), *query.Search()).TranslatedSql()
                                    : folder.Main().OpenRecordset(query.Jet()).TranslatedSql();
        // The plan text from SQLite for the translated statement.
        const std::string plan = SqlitePlan(folder.Main(), sql);
        EXPECT_TRUE(plan.find("USING INDEX") != std::string::npos ||
                    plan.find("USING INTEGER PRIMARY KEY") != std::string::npos)
            << sql << "\n"
            << plan;
    }
}

// A starts-with box newest first reads the index of its column's folded text, which holds only
// the texts that start with the term ("MU" not beside every "MÜŞTERİ"), also with no limit.
TEST(DeviceSearchIndexes, StartsWithBoxesReadTheIndexOfTheFoldedText) {
    kavorin::testing::ProgramFolder folder;
    const struct {
        SearchKey key;
        const char* typed;
        const char* index;
    } keys[] = {
        {SearchKey::Dealer, "MU", "katla_Kayit_Gelyer"},
        {SearchKey::Model, "P", "katla_Kayit_Model"},
        {SearchKey::SerialNo, "U", "katla_Kayit_SeriNo"},
        {SearchKey::TrackingNo, "T", "katla_Kayit_takipno"},
        {SearchKey::CargoNo, "6", "katla_Kayit_kargoirsaliye"},
        {SearchKey::NationalId, "1", "katla_Kayit_mustcno"},
    };
    for (const auto& k : keys) {
        const db::ListQuery query = SearchRunQuery(*SearchQuery(k.key, k.typed), false, 3, false);
        // These keys are taken to always build a search form, because `Search()` is dereferenced
        // without a check.
        const std::string sql = db::Recordset(folder.Main(), *query.Search()).TranslatedSql();
        const std::string plan = SqlitePlan(folder.Main(), sql);
        // The trailing space keeps a longer index name that shares the same beginning from
        // matching.
        EXPECT_NE(plan.find(std::string("INDEX ") + k.index + " "), std::string::npos)
            << sql << "\n"
            << plan;
    }
}

TEST(OutsideServiceListIndex, ReadsItsStatusInTheOrderOfTheDateSent) {
    kavorin::testing::ProgramFolder folder;
    const std::string jet =
        "SELECT gseveservis,Kayitno,adsoy,Gelyer,Geltar,Kategori,Marka,Model,SeriNo,Durumu,"
        "Teknisyen,Gonyer,Sergontar FROM Kayit WHERE Durumu='SERVİSİNE GÖNDERİLDİ' ORDER BY "
        "Sergontar;";
    const std::string plan =
        SqlitePlan(folder.Main(), folder.Main().OpenRecordset(jet).TranslatedSql());
    // The status equality and the order by Sergontar are both served by Kayit_Durumu_Sergontar, so
    // no temporary sort tree is built.
    EXPECT_NE(plan.find("Kayit_Durumu_Sergontar (Durumu=?)"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
}

TEST(OnSiteSearchIndex, ACommonBeginningReadsTheOnSiteRecordsOfItsNamesAlone) {
    // A beginning held by more records than a walk is left for: its on-site records are a range
    // of the index of the on-site records' names, not every record of those names sorted (nor
    // every record walked).
    kavorin::testing::ProgramFolder folder;
    // 4500 completed records named MEHMET 1 to MEHMET 4500; every twentieth is on site, 225 in
    // all.
    folder.Exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4500)"
        " INSERT INTO Kayit (adsoy, gseveservis, Durumu) SELECT 'MEHMET ' || i, i % 20 = 0,"
        " 'TAMAMLANDI' FROM n;");
    // Both a one-letter beginning and a full name must read a range of Kayit_gseveservis_adsoy.
    for (const char* typed : {"M", "MEHMET"}) {
        const std::string sql =
            db::Recordset(folder.Main(), OnSiteNameSearch(typed)).TranslatedSql();
        const std::string plan = SqlitePlan(folder.Main(), sql);
        EXPECT_NE(plan.find("USING INDEX Kayit_gseveservis_adsoy (adsoy>? AND adsoy<?)"),
                  std::string::npos)
            << typed << "\n"
            << sql << "\n"
            << plan;
    }
}

TEST(DetailReportIndexes, AMonthOrAYearOfEveryDateFieldReadsAnIndexRange) {
    kavorin::testing::ProgramFolder folder;
    for (auto field :
         {DetailDateField::Arrival, DetailDateField::RepairEnd, DetailDateField::Delivery,
          DetailDateField::SentOut, DetailDateField::BackIn}) {
        // Every date field, by month (March 2024) and by year (2024), in the range form, must plan
        // through some index.
        for (auto period : {DetailPeriod::Month, DetailPeriod::Year}) {
            DetailChoices c;
            c.dateField = field;
            c.period = period;
            c.month = 3;
            c.monthYear = c.year = "2024";
            const std::string jet = DetailQuery(c, DateForm::Range);
            const std::string plan =
                SqlitePlan(folder.Main(), folder.Main().OpenRecordset(jet).TranslatedSql());
            EXPECT_NE(plan.find("USING INDEX"), std::string::npos) << jet << "\n" << plan;
        }
    }
}

}  // namespace
}  // namespace kavorin::lists
