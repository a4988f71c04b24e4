// The schema steps of the data on a PostgreSQL server (data/schema/pg/), in lockstep with the
// SQLite steps of SchemaSteps.cpp: step k here does on the server what step k there does in the
// file, so that both end with the same tables, columns and indexes (a test compares them). Add a
// step to both tables at once.

#include <array>

#include "platform/db/SchemaSteps.h"

namespace kavorin::db {
namespace {

constexpr std::array<SchemaStep, 13> kMainFileStepsPg = {
    // 1
    "CREATE INDEX IF NOT EXISTS kayit_acik_geltar_durumu ON kayit (geltar NULLS FIRST,"
    " durumu NULLS FIRST) WHERE durumu <> 'TAMAMLANDI';",
    // 2
    "CREATE INDEX IF NOT EXISTS kayit_model ON kayit (model NULLS FIRST);"
    "CREATE INDEX IF NOT EXISTS kayit_takipno ON kayit (takipno NULLS FIRST);"
    "CREATE INDEX IF NOT EXISTS kayit_kargoirsaliye ON kayit (kargoirsaliye NULLS FIRST);"
    "CREATE INDEX IF NOT EXISTS kayit_mustcno ON kayit (mustcno NULLS FIRST);",
    // 3: the contains indexes: trigrams of the folded text, which LIKE reads through trfold.
    "CREATE INDEX IF NOT EXISTS ara_kayit_adsoy ON kayit USING gin"
    " ((trfold(adsoy) COLLATE \"C\") gin_trgm_ops);"
    "CREATE INDEX IF NOT EXISTS ara_parca_parcaadi ON parca USING gin"
    " ((trfold(parcaadi) COLLATE \"C\") gin_trgm_ops);"
    "CREATE INDEX IF NOT EXISTS ara_musteri_mstrunvan ON musteri USING gin"
    " ((trfold(mstrunvan) COLLATE \"C\") gin_trgm_ops);",
    // 4
    "CREATE INDEX IF NOT EXISTS kayit_sergontar ON kayit (sergontar NULLS FIRST);"
    "CREATE INDEX IF NOT EXISTS kayit_sergeltar ON kayit (sergeltar NULLS FIRST);",
    // 5: the change counter of the service records, raised before the row is written.
    "ALTER TABLE kayit ADD COLUMN degsay bigint NOT NULL DEFAULT 0;"
    "INSERT INTO kv_adlar (ad) VALUES ('degsay');"
    "CREATE TRIGGER kayit_degsay BEFORE UPDATE OF durumu, gseveservis, gsnormalservis,"
    " teslimalan, sonis, krt, geltar, gelsaat, dsrvtarih, dsrvsaat, dsrvbolge, servisislem,"
    " gelyer, adsoy, evtel, ceptel, istel, adres, email, mustcno, kategori, marka, model, serino,"
    " caseno, takipno, satan, sataltar, garantibilgi, durumyeni, durumeski, durumkur, sikayet,"
    " gaksesuar, fhasar, gskargo, yedekalan1, kargoirsaliye, yedekalan2, teknisyen, onaybilgi,"
    " yapislem, gonyer, sergontar, sergeltar, onarbilgi, onarbittar, teslimtar, teslimsekli,"
    " partop, iscilik, nakliye, artespit, iskonto, kdv, toplam, ustsertop ON kayit"
    " FOR EACH ROW EXECUTE FUNCTION kv_degsay_artir();",
    // 6
    "ALTER TABLE yedekcihaz ADD COLUMN degsay bigint NOT NULL DEFAULT 0;"
    "CREATE TRIGGER yedekcihaz_degsay BEFORE UPDATE OF ycmarka, ycmodel, ycserino ON yedekcihaz"
    " FOR EACH ROW EXECUTE FUNCTION kv_degsay_artir();",
    // 7
    "CREATE INDEX IF NOT EXISTS parcahar_phartarih ON parcahar (phartarih NULLS FIRST);",
    // 8
    "CREATE INDEX IF NOT EXISTS kayit_onarbittar_geltar ON kayit (onarbittar NULLS FIRST,"
    " geltar NULLS FIRST);"
    "CREATE INDEX IF NOT EXISTS kayit_durumu_sergontar ON kayit (durumu NULLS FIRST,"
    " sergontar NULLS FIRST);",
    // 9
    "CREATE INDEX IF NOT EXISTS parca_parcakodu_liste ON parca (parcakodu NULLS FIRST,"
    " parcaadi NULLS FIRST, paralfiyat NULLS FIRST, parbayifiyat NULLS FIRST,"
    " parsatfiyat NULLS FIRST, paradet NULLS FIRST, parminuyar NULLS FIRST,"
    " parminstok NULLS FIRST, parkutu NULLS FIRST);",
    // 10
    "CREATE INDEX IF NOT EXISTS asfatura_asfatkaytar ON asfatura (asfatkaytar NULLS FIRST);"
    "CREATE INDEX IF NOT EXISTS asfatura_asfatfattar ON asfatura (asfatfattar NULLS FIRST);"
    "CREATE INDEX IF NOT EXISTS asfatura_asfatfirma ON asfatura (asfatfirma NULLS FIRST);"
    "CREATE INDEX IF NOT EXISTS asfatura_asfatfatno ON asfatura (asfatfatno NULLS FIRST);"
    "CREATE INDEX IF NOT EXISTS asparca_asparserno ON asparca (asparserno NULLS FIRST);"
    "CREATE INDEX IF NOT EXISTS asparca_asparkodu ON asparca (asparkodu NULLS FIRST);",
    // 11
    "CREATE INDEX IF NOT EXISTS kasa_islem_odeme_tarih ON kasa (kasaislem NULLS FIRST,"
    " kasaodeme NULLS FIRST, kasatarih NULLS FIRST, kasatutar NULLS FIRST);"
    "CREATE INDEX IF NOT EXISTS kasa_islem_turu_tarih ON kasa (kasaislem NULLS FIRST,"
    " kasaturu NULLS FIRST, kasatarih NULLS FIRST, kasaodeme NULLS FIRST, kasatutar NULLS FIRST);"
    "CREATE INDEX IF NOT EXISTS kasa_islem_tarih ON kasa (kasaislem NULLS FIRST,"
    " kasatarih NULLS FIRST, kasaturu NULLS FIRST);"
    "CREATE INDEX IF NOT EXISTS kasa_turu_tarih ON kasa (kasaturu NULLS FIRST,"
    " kasatarih NULLS FIRST);",
    // 12
    "CREATE INDEX IF NOT EXISTS oprhar_silinen ON oprhar (opharno)"
    " WHERE (opharkod = 'CKS' OR opharkod = 'DKS');",
    // 13
    "CREATE INDEX IF NOT EXISTS kayit_gelyer_adsoy ON kayit (gelyer NULLS FIRST,"
    " adsoy NULLS FIRST);",
};

constexpr std::array<SchemaStep, 0> kSmsFileStepsPg = {};

}  // namespace

std::span<const SchemaStep> PostgresSteps(std::span<const SchemaStep> steps) {
    if (steps.data() == MainFileSteps().data() && steps.size() == MainFileSteps().size())
        return kMainFileStepsPg;
    if (steps.data() == SmsFileSteps().data() && steps.size() == SmsFileSteps().size())
        return kSmsFileStepsPg;
    return {};
}

}  // namespace kavorin::db
