#pragma once
// The two main data files of the engine comparisons (PRODATA and SMSDATA) made from the
// program's schema: SQLite files, or schemas on the run's server.

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaSteps.h"
#include "platform/db/TurkishText.h"
#include "support/RunEngineSql.h"
#include "support/TestEngine.h"

namespace kavorin::db::corpus {

inline std::filesystem::path SourceDir() {
    const char* dir = std::getenv("KAVORIN_SOURCE_DIR");
    return dir ? dir : ".";
}

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A grouped or DISTINCT statement: of a group of texts equal in the Turkish order without case,
// each engine shows the spelling of the row it meets first, which its plan decides.
inline bool Groups(std::string sql) {
    for (char& c : sql) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return sql.find("DISTINCT") != std::string::npos || sql.find("GROUP BY") != std::string::npos;
}

// The rows with their texts folded as the Turkish order compares them.
inline std::vector<std::string> Folded(std::vector<std::string> rows) {
    for (std::string& row : rows) row = TurkishFold(row);
    return rows;
}

inline bool HasTable(const Database& db, const std::string& table) {
    if (db.OnServer())
        return db.OpenRecordset("SELECT to_regclass('" + table + "') IS NOT NULL").Value(0).Bool();
    auto rs = db.OpenRecordset("SELECT Count(*) FROM sqlite_master WHERE type='table' AND name='" +
                               table + "' COLLATE NOCASE");
    return rs.Integer(0) > 0;
}

// The two databases made from the schema: SQLite files, or on the server when `server` is set.
class Fixture {
  public:
    // With a few service records in Kayit when `fillKayit` is set.
    explicit Fixture(bool server = false, bool fillKayit = true) {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("kv_corpus_" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        const auto make = [&](const char* file) {
            return server ? testing::CreateTestData(dir_ / file) : Database::Create(dir_ / file);
        };
        const std::string schema = server ? "data/schema/pg/" : "data/schema/";
        main = make("PRODATA.mdb");
        sms = make("SMSDATA.MDB");
        kavorin::testing::RunEngineSql(main, ReadFile(SourceDir() / (schema + "prodata.sql")));
        kavorin::testing::RunEngineSql(sms, ReadFile(SourceDir() / (schema + "smsdata.sql")));
        ApplySchemaSteps(main, MainFileSteps());
        ApplySchemaSteps(sms, SmsFileSteps());
        if (fillKayit && HasTable(main, "Kayit")) FillKayit();
        if (fillKayit) FillFirmNames();
    }
    ~Fixture() {
        main.Close();
        sms.Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const Database& For(const std::string& table) const {
        return table == "tblsmsdata" ? sms : main;
    }

    Database main, sms;

  private:
    void FillKayit() {
        struct Row {
            const char *adsoy, *durumu, *geltar, *onarbittar, *gelyer, *serino;
            double kalan, toplam;
        };
        const Row rows[] = {
            {"ALİ VELİ", "TEKNİK SERVİSTE", "05.01.2024", "", "MÜŞTERİ", "AB123", 0, 100},
            {"ayşe kaya", "TAMAMLANDI", "20.01.2024", "25.01.2024", "DEMİR TİCARET", "ab999", 80.5,
             250},
            {"MEHMET ALİOĞLU", "TESLİM EDİLECEK", "01.02.2024", "11.02.2024", "demir ticaret",
             "XY1", 50, 80.5},
            {"İBRAHİM IŞIK", "TEKNİK SERVİSTE", "30.12.2023", "", "MÜŞTERİ", "AB124", 0, -1},
        };
        auto rs = main.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno = 0");
        for (const auto& r : rows) {
            rs.AddNew();
            rs.Set("adsoy", r.adsoy);
            rs.Set("Durumu", r.durumu);
            rs.SetDate("Geltar", r.geltar);
            rs.SetDate("Onarbittar", r.onarbittar);
            rs.Set("Gelyer", r.gelyer);
            rs.Set("SeriNo", r.serino);
            rs.Set("kalan", r.kalan);
            rs.Set("toplam", r.toplam < 0 ? Value() : Value(r.toplam));
            rs.Update();
        }
    }
    // The lists of firm and dealer names the screens fill their boxes from, each name in two
    // spellings: the first row changed afterwards, so that the server, which moves a changed row,
    // reads the second spelling first.
    void FillFirmNames() {
        const char* const names[] = {"ŞEN KARDEŞLER", "Işık Ltd", "şen kardeşler", "IŞIK LTD"};
        struct List {
            const char *table, *column, *key, *other;
        };
        for (const List& l : {List{"tblfirmacari", "fcfirma", "fcid", "fcfatbilgi"},
                              List{"carihesap", "chgelyer", "chkn", "chack"},
                              List{"ASFATURA", "asfatfirma", "asfatid", "asfatuser"}}) {
            if (!HasTable(main, l.table)) continue;
            auto rs = main.OpenRecordset(std::string("SELECT * FROM ") + l.table + " WHERE " +
                                         l.key + " = 0");
            for (const char* name : names) {
                rs.AddNew();
                rs.Set(l.column, name);
                if (std::string_view(l.table) == "ASFATURA") rs.Set("asfattip", "A");
                rs.Update();
            }
            kavorin::testing::RunEngineSql(main, std::string("UPDATE ") + l.table + " SET " +
                                                     l.other + " = 'değişti' WHERE " + l.key +
                                                     " = 1");
        }
    }

    std::filesystem::path dir_;
};

}  // namespace kavorin::db::corpus
