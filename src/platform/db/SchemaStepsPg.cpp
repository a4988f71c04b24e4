// The schema steps of the data on a PostgreSQL server (data/schema/pg/), in lockstep with the
// SQLite steps of SchemaSteps.cpp: step k here does on the server what step k there does in the
// file, so that both end with the same tables, columns and indexes (a test compares them). Add a
// step to both tables at once.

#include <array>

#include "platform/db/SchemaSteps.h"

namespace kavorin::db {
namespace {

// The characters whose lower case (ICU's) is not their folding, which the fold's second
// translate maps to their foldings, and those foldings in the same order: the fold of steps 31
// and 37, as common.sql writes it.
#define KV_FOLD_RARE \
    "µſͅςϐϑϕϖϰϱϵᏸᏹᏺᏻᏼᏽᲀᲁᲂᲃᲄᲅᲆᲇᲈẛιꭰꭱꭲꭳꭴꭵꭶꭷ" \
    "ꭸꭹꭺꭻꭼꭽꭾꭿꮀꮁꮂꮃꮄꮅꮆꮇꮈꮉꮊꮋꮌꮍꮎꮏꮐꮑꮒꮓꮔꮕꮖꮗꮘꮙꮚꮛ" \
    "ꮜꮝꮞꮟꮠꮡꮢꮣꮤꮥꮦꮧꮨꮩꮪꮫꮬꮭꮮꮯꮰꮱꮲꮳꮴꮵꮶꮷꮸꮹꮺꮻꮼꮽꮾꮿ"
#define KV_FOLD_FOLDED \
    "μsισβθφπκρεᏰᏱᏲᏳᏴᏵвдосттъѣꙋṡιᎠᎡᎢᎣᎤᎥᎦᎧ" \
    "ᎨᎩᎪᎫᎬᎭᎮᎯᎰᎱᎲᎳᎴᎵᎶᎷᎸᎹᎺᎻᎼᎽᎾᎿᏀᏁᏂᏃᏄᏅᏆᏇᏈᏉᏊᏋ" \
    "ᏌᏍᏎᏏᏐᏑᏒᏓᏔᏕᏖᏗᏘᏙᏚᏛᏜᏝᏞᏟᏠᏡᏢᏣᏤᏥᏦᏧᏨᏩᏪᏫᏬᏭᏮᏯ"

constexpr std::array<SchemaStep, 51> kMainFileStepsPg = {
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
    // 14: the change counters of the parts, dealers and cash entries, raised before the row is
    //     written.
    "ALTER TABLE parca ADD COLUMN degsay bigint NOT NULL DEFAULT 0;"
    "CREATE TRIGGER parca_degsay BEFORE UPDATE OF parcakodu, parcaadi, paralfiyat, parbayifiyat,"
    " parsatfiyat, parminuyar, parminstok, parkutu ON parca"
    " FOR EACH ROW EXECUTE FUNCTION kv_degsay_artir();"
    "ALTER TABLE musteri ADD COLUMN degsay bigint NOT NULL DEFAULT 0;"
    "CREATE TRIGGER musteri_degsay BEFORE UPDATE OF mstrkod, mstrunvan, mstradres, mstrev,"
    " mstrcep, mstris, mstrmail, mstrverda, mstrverno ON musteri"
    " FOR EACH ROW EXECUTE FUNCTION kv_degsay_artir();"
    "ALTER TABLE kasa ADD COLUMN degsay bigint NOT NULL DEFAULT 0;"
    "CREATE TRIGGER kasa_degsay BEFORE UPDATE OF kasakayno, kasatarih, kasauser, kasatutar,"
    " kasaodeme, kasaislem, kasaturu, kasabilgi ON kasa"
    " FOR EACH ROW EXECUTE FUNCTION kv_degsay_artir();",
    // 15: the printing settings a new data file starts with (the codes compared as the
    //     settings' own column compares them).
    "CREATE TEMP TABLE kv_varsayilan (aile text, genkod text COLLATE trnocase, gentan text);"
    "INSERT INTO kv_varsayilan WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
    " WHERE i < 40) SELECT 'FORM', CAST(100 + i AS text), CASE WHEN i IN (19, 20, 21, 25, 29, 30)"
    " THEN '0' WHEN i IN (26, 27) THEN '1' WHEN i = 28 THEN '10' WHEN i > 30 THEN CAST(i AS text)"
    " ELSE '' END FROM n;"
    "INSERT INTO kv_varsayilan WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
    " WHERE i < 60) SELECT 'SBE', 'SBE_' || i, CASE WHEN i IN (3, 5) THEN '5' WHEN i = 4 THEN '3'"
    " WHEN i = 6 THEN '50' WHEN i = 7 THEN 'FİRMA - SERVİS ADI' WHEN i IN (8, 9) THEN '0'"
    " WHEN i = 20 THEN '1' WHEN i BETWEEN 21 AND 33 THEN CAST(3 * (i - 20) AS text)"
    " WHEN i = 40 THEN '42' WHEN i BETWEEN 41 AND 53 OR i = 60 THEN '3' ELSE '' END FROM n;"
    "INSERT INTO kv_varsayilan WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
    " WHERE i < 60) SELECT 'PBE', 'PBE_' || i, CASE WHEN i IN (3, 5) THEN '5' WHEN i = 4 THEN '3'"
    " WHEN i = 6 THEN '50' WHEN i = 7 THEN 'FİRMA - SERVİS ADI' WHEN i IN (8, 9) THEN '0'"
    " WHEN i = 20 THEN '1' WHEN i BETWEEN 21 AND 26 THEN CAST(3 * (i - 20) AS text)"
    " WHEN i = 40 THEN '21' WHEN i BETWEEN 41 AND 46 OR i = 60 THEN '3' ELSE '' END FROM n;"
    "INSERT INTO kv_varsayilan WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
    " WHERE i < 25) SELECT 'FAT', 'FAT_YAN_' || i, '0' FROM n UNION ALL SELECT 'FAT',"
    " 'FAT_UST_' || i, '0' FROM n UNION ALL SELECT 'FAT', 'FAT_GEN_' || i, CASE WHEN i <= 4"
    " THEN '0' WHEN i = 10 THEN '1' WHEN i = 11 THEN '8' WHEN i = 12 THEN '40' WHEN i = 14"
    " THEN '20' ELSE '' END FROM n;"
    "DELETE FROM kv_varsayilan WHERE aile IN (SELECT v.aile FROM kv_varsayilan v"
    " JOIN tblgeneltan t ON t.genkod = v.genkod WHERE trim(coalesce(t.gentan, '')) <> '');"
    "UPDATE tblgeneltan SET gentan = (SELECT v.gentan FROM kv_varsayilan v"
    " WHERE v.genkod = tblgeneltan.genkod) WHERE genkod IN (SELECT genkod FROM kv_varsayilan);"
    "INSERT INTO tblgeneltan (genkod, gentan) SELECT genkod, gentan FROM kv_varsayilan v"
    " WHERE NOT EXISTS (SELECT 1 FROM tblgeneltan t WHERE t.genkod = v.genkod);"
    "DROP TABLE kv_varsayilan;",
    // 16: nothing here; the server's list of the customer names comes at step 21.
    "",
    // 17
    "CREATE INDEX IF NOT EXISTS kayit_acik_adsoy ON kayit (adsoy NULLS FIRST, durumu NULLS FIRST,"
    " geltar NULLS FIRST, serino NULLS FIRST) WHERE durumu <> 'TAMAMLANDI';",
    // 18
    "CREATE INDEX IF NOT EXISTS kayit_marka_teslimtar ON kayit (marka NULLS FIRST,"
    " teslimtar NULLS FIRST);",
    // 19
    "CREATE INDEX IF NOT EXISTS kayit_geltar_adsoy ON kayit (geltar NULLS FIRST,"
    " adsoy NULLS FIRST);"
    "CREATE INDEX IF NOT EXISTS kayit_serino_adsoy ON kayit (serino NULLS FIRST,"
    " adsoy NULLS FIRST);",
    // 20
    "CREATE INDEX IF NOT EXISTS kayit_acik_durumu_geltar ON kayit (durumu NULLS FIRST,"
    " geltar NULLS FIRST) WHERE durumu <> 'TAMAMLANDI';",
    // 21: the list of the customer names of the service records, as the file's of step 16 (one
    //     row per name as the column compares it, its folded spellings between char(1), the
    //     number of records that hold it), with what finds a term within the spellings: the
    //     trigrams for three characters and more, every piece of one and two characters
    //     (kv_ikililer) for the shorter terms. That function runs in no helper process (whose
    //     start costs more than the look-up). Kept by triggers: a statement's new and deleted records counted at once
    //     (a load of a million records is one grouped write), a changed name row by row. The
    //     triggers name the list through the schema of the records, so that a session of any
    //     search path (a load, a copy) keeps it. Run again, it keeps what is there.
    "CREATE TABLE IF NOT EXISTS adlar_kayit_adsoy (ad text COLLATE trnocase PRIMARY KEY,"
    " katla text COLLATE \"C\" NOT NULL, sayi bigint NOT NULL) WITH (fillfactor = 80);"
    "CREATE OR REPLACE FUNCTION kv_ikililer(t text) RETURNS text[] LANGUAGE sql IMMUTABLE STRICT"
    " PARALLEL RESTRICTED RETURN ARRAY(SELECT DISTINCT substr(t, i, n) COLLATE \"C\""
    " FROM generate_series(1, length(t)) i, (VALUES (1), (2)) v(n)"
    " WHERE i + n - 1 <= length(t) AND strpos(substr(t, i, n), E'\\x01') = 0);"
    "CREATE OR REPLACE FUNCTION kv_adlar_kayit_ekle() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN"
    " EXECUTE format($q$INSERT INTO %I.adlar_kayit_adsoy AS a (ad, katla, sayi)"
    " SELECT min(adsoy), E'\\x01' || string_agg(DISTINCT public.trfold(adsoy) COLLATE \"C\","
    " E'\\x01') || E'\\x01', count(*) FROM kv_yeni WHERE adsoy IS NOT NULL GROUP BY adsoy"
    " ON CONFLICT (ad) DO UPDATE SET sayi = a.sayi + excluded.sayi, katla = a.katla ||"
    " coalesce((SELECT string_agg(s || E'\\x01', '') FROM unnest(string_to_array(trim("
    "E'\\x01' FROM excluded.katla), E'\\x01')) s WHERE strpos(a.katla, E'\\x01' || s ||"
    " E'\\x01') = 0), '')$q$, TG_TABLE_SCHEMA);"
    " RETURN NULL; END $f$;"
    "CREATE OR REPLACE FUNCTION kv_adlar_kayit_sil() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN"
    " EXECUTE format($q$UPDATE %I.adlar_kayit_adsoy AS a SET sayi = a.sayi - d.n FROM"
    " (SELECT adsoy, count(*) AS n FROM kv_eski WHERE adsoy IS NOT NULL GROUP BY adsoy) d"
    " WHERE a.ad = d.adsoy$q$, TG_TABLE_SCHEMA);"
    " RETURN NULL; END $f$;"
    "CREATE OR REPLACE FUNCTION kv_adlar_kayit_degis() RETURNS trigger LANGUAGE plpgsql AS $f$ "
    "BEGIN"
    " IF old.adsoy IS NOT NULL THEN EXECUTE format('UPDATE %I.adlar_kayit_adsoy"
    " SET sayi = sayi - 1 WHERE ad = $1', TG_TABLE_SCHEMA) USING old.adsoy; END IF;"
    " IF new.adsoy IS NOT NULL THEN EXECUTE format($q$INSERT INTO %I.adlar_kayit_adsoy AS a"
    " (ad, katla, sayi) VALUES ($1, E'\\x01' || public.trfold($1) || E'\\x01', 1)"
    " ON CONFLICT (ad) DO UPDATE SET sayi = a.sayi + 1, katla = CASE WHEN strpos(a.katla,"
    " excluded.katla) > 0 THEN a.katla ELSE a.katla || substr(excluded.katla, 2) END$q$,"
    " TG_TABLE_SCHEMA) USING new.adsoy; END IF;"
    " RETURN NULL; END $f$;"
    "INSERT INTO adlar_kayit_adsoy (ad, katla, sayi)"
    " SELECT min(ad), E'\\x01' || string_agg(k, E'\\x01') || E'\\x01', sum(n) FROM"
    " (SELECT min(adsoy) AS ad, trfold(adsoy) COLLATE \"C\" AS k, count(*) AS n FROM kayit"
    " WHERE adsoy IS NOT NULL GROUP BY 2) s GROUP BY ad ON CONFLICT (ad) DO NOTHING;"
    "CREATE INDEX IF NOT EXISTS adlar_kayit_adsoy_katla ON adlar_kayit_adsoy USING gin (katla "
    "gin_trgm_ops);"
    "CREATE INDEX IF NOT EXISTS adlar_kayit_adsoy_ikili ON adlar_kayit_adsoy USING gin "
    "(kv_ikililer(katla));"
    "CREATE OR REPLACE TRIGGER adlar_kayit_adsoy_ekle AFTER INSERT ON kayit REFERENCING NEW TABLE "
    "AS"
    " kv_yeni FOR EACH STATEMENT EXECUTE FUNCTION kv_adlar_kayit_ekle();"
    "CREATE OR REPLACE TRIGGER adlar_kayit_adsoy_sil AFTER DELETE ON kayit REFERENCING OLD TABLE AS"
    " kv_eski FOR EACH STATEMENT EXECUTE FUNCTION kv_adlar_kayit_sil();"
    "CREATE OR REPLACE TRIGGER adlar_kayit_adsoy_degis AFTER UPDATE OF adsoy ON kayit FOR EACH ROW"
    " WHEN (old.adsoy COLLATE \"C\" IS DISTINCT FROM new.adsoy COLLATE \"C\")"
    " EXECUTE FUNCTION kv_adlar_kayit_degis();"
    "ANALYZE adlar_kayit_adsoy;",
    // 22: on the server alone, the indexes of the arrival, delivery (also by brand) and repair
    //     dates that hold a date (the form the translation of the statistics' YEAR() and MONTH()
    //     names, PgDialect.cpp): a year's records are counted from the index, without a check of
    //     each date.
    "CREATE INDEX IF NOT EXISTS kayit_gecerli_geltar ON kayit (geltar NULLS FIRST)"
    " WHERE translate(substr(geltar, 1, 10), '0123456789', '0000000000') = '0000-00-00';"
    "CREATE INDEX IF NOT EXISTS kayit_gecerli_teslimtar ON kayit (teslimtar NULLS FIRST)"
    " WHERE translate(substr(teslimtar, 1, 10), '0123456789', '0000000000') = '0000-00-00';"
    "CREATE INDEX IF NOT EXISTS kayit_gecerli_marka_teslimtar ON kayit (marka NULLS FIRST,"
    " teslimtar NULLS FIRST)"
    " WHERE translate(substr(teslimtar, 1, 10), '0123456789', '0000000000') = '0000-00-00';"
    "CREATE INDEX IF NOT EXISTS kayit_gecerli_onarbittar_geltar ON kayit (onarbittar NULLS FIRST,"
    " geltar NULLS FIRST)"
    " WHERE translate(substr(onarbittar, 1, 10), '0123456789', '0000000000') = '0000-00-00';",
    // 23: a date minus a date as the file's arithmetic gives it for any text (odd dates, times,
    //     numbers; data/schema/pg/common.sql) without a cast to a date, so that an index can hold
    //     it: the repair dates that hold a date with the days since arrival beside them (and the
    //     arrival date, which the server needs to read the days from the index alone), in place
    //     of step 22's index of the two dates. The translation gives the average repair time's
    //     sums through a subquery that reads them there (PgDialect.cpp), instead of computing two
    //     dates for each record of a year. (Step 22 wrote an earlier jetminus() here; it no
    //     longer does, so that upgrading another schema of the same database from before step 22
    //     cannot put back a function that gives this index other days.)
    "CREATE OR REPLACE FUNCTION public.kv_gunno(t text) RETURNS integer LANGUAGE sql"
    " IMMUTABLE PARALLEL SAFE RETURN CASE WHEN substr(t, 6, 2)::integer <= 2 THEN 1461 *"
    " (substr(t, 1, 4)::integer + 399) / 4 - (3 * ((substr(t, 1, 4)::integer + 399) / 100) +"
    " 3) / 4 + (153 * (substr(t, 6, 2)::integer + 9) + 2) / 5 ELSE 1461 * (substr(t, 1,"
    " 4)::integer + 400) / 4 - (3 * ((substr(t, 1, 4)::integer + 400) / 100) + 3) / 4 + (153"
    " * (substr(t, 6, 2)::integer - 3) + 2) / 5 END + substr(t, 9, 2)::integer;"
    "CREATE OR REPLACE FUNCTION public.kv_saniye(t text) RETURNS integer LANGUAGE sql"
    " IMMUTABLE PARALLEL SAFE RETURN CASE WHEN length(t) >= 16 AND translate(substr(t, 11,"
    " 6), '0123456789', '0000000000') COLLATE \"C\" = ' 00:00' THEN substr(t, 12, 2)::integer *"
    " 3600 + substr(t, 15, 2)::integer * 60 + CASE WHEN length(t) < 19 OR substr(t, 17, 1)"
    " COLLATE \"C\" <> ':' THEN 0 WHEN translate(substr(t, 18, 2), '0123456789', '0000000000')"
    " COLLATE \"C\" = '00' THEN substr(t, 18, 2)::integer WHEN translate(substr(t, 18, 1),"
    " '0123456789', '0000000000') COLLATE \"C\" = '0' THEN substr(t, 18, 1)::integer ELSE 0 END"
    " ELSE 0 END;"
    "CREATE OR REPLACE FUNCTION public.kv_sayi(t text) RETURNS numeric LANGUAGE sql IMMUTABLE"
    " PARALLEL SAFE RETURN coalesce(substring(t COLLATE \"C\" FROM"
    " '^[[:space:]]*([+-]?([0-9]{1,255}[.]?[0-9]{0,255}|[.][0-9]{1,255})"
    "([eE][+-]?[0-9]{1,3}(?![0-9]))?)')::numeric, 0);"
    "CREATE OR REPLACE FUNCTION public.jetminus(a text, b text) RETURNS numeric LANGUAGE sql"
    " IMMUTABLE PARALLEL SAFE RETURN CASE WHEN translate(substr(a, 1, 10), '0123456789',"
    " '0000000000') COLLATE \"C\" = '0000-00-00' AND translate(substr(b, 1, 10), '0123456789',"
    " '0000000000') COLLATE \"C\" = '0000-00-00' THEN CASE WHEN (length(a) >= 16 AND"
    " translate(substr(a, 11, 6), '0123456789', '0000000000') COLLATE \"C\" = ' 00:00') OR"
    " (length(b) >= 16 AND translate(substr(b, 11, 6), '0123456789', '0000000000') COLLATE"
    " \"C\" = ' 00:00') THEN ((kv_gunno(a) - kv_gunno(b))::bigint * 86400 + kv_saniye(a) -"
    " kv_saniye(b)) / 86400.0 ELSE kv_gunno(a) - kv_gunno(b) END WHEN a IS NULL OR b IS NULL"
    " THEN NULL WHEN a COLLATE \"C\" ~ '^[[:space:]]*[+-]?[0-9]{1,255}[[:space:]]*$' AND b"
    " COLLATE \"C\" ~ '^[[:space:]]*[+-]?[0-9]{1,255}[[:space:]]*$' THEN a::numeric -"
    " b::numeric ELSE kv_sayi(a) - kv_sayi(b) + 0.0 END;"
    "CREATE INDEX IF NOT EXISTS kayit_gecerli_onarbittar_gun ON kayit (onarbittar NULLS"
    " FIRST, jetminus(onarbittar, geltar)) INCLUDE (geltar) WHERE"
    " translate(substr(onarbittar, 1, 10), '0123456789', '0000000000') = '0000-00-00';"
    "DROP INDEX IF EXISTS kayit_gecerli_onarbittar_geltar;",
    // 24: on the server alone, the customer names with the place of arrival beside each, from
    //     which the intake's finder reads the places of the few names that hold a term without
    //     reading their records (PgSearch.cpp).
    "CREATE INDEX IF NOT EXISTS kayit_adsoy_gelyer ON kayit (adsoy NULLS FIRST,"
    " gelyer NULLS FIRST);",
    // 25: nothing. The collation trnocase records the version of ICU's rules its indexes are
    //     ordered by itself (pg_collation), where the file keeps a table of it.
    "",
    // 26: the change counter of each user, raised before the row is written.
    "ALTER TABLE tbluser ADD COLUMN IF NOT EXISTS degsay bigint NOT NULL DEFAULT 0;"
    "CREATE OR REPLACE TRIGGER tbluser_degsay BEFORE UPDATE OF usradsoy, usryetki, usraktif"
    " ON tbluser FOR EACH ROW EXECUTE FUNCTION kv_degsay_artir();",
    // 27: the letterhead layouts a new data file starts with, as the file's step.
    "CREATE TEMP TABLE kv_varsayilan (aile text, genkod text COLLATE trnocase, gentan text);"
    "INSERT INTO kv_varsayilan WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
    " WHERE i < 25), b(p) AS (VALUES ('ASF1_'), ('ASF2_'), ('ASF3_'))"
    " SELECT p, p || 'YAN_' || i, '0' FROM b, n UNION ALL SELECT p, p || 'UST_' || i, '0'"
    " FROM b, n UNION ALL SELECT p, p || 'GEN_' || i, CASE WHEN i <= 4 THEN '0' WHEN i = 10"
    " THEN '1' WHEN i = 11 THEN '8' WHEN i = 12 THEN '40' ELSE '' END FROM b, n;"
    "DELETE FROM kv_varsayilan WHERE aile IN (SELECT v.aile FROM kv_varsayilan v"
    " JOIN tblgeneltan t ON t.genkod = v.genkod WHERE trim(coalesce(t.gentan, '')) <> '');"
    "UPDATE tblgeneltan SET gentan = (SELECT v.gentan FROM kv_varsayilan v"
    " WHERE v.genkod = tblgeneltan.genkod) WHERE genkod IN (SELECT genkod FROM kv_varsayilan);"
    "INSERT INTO tblgeneltan (genkod, gentan) SELECT genkod, gentan FROM kv_varsayilan v"
    " WHERE NOT EXISTS (SELECT 1 FROM tblgeneltan t WHERE t.genkod = v.genkod);"
    "DROP TABLE kv_varsayilan;",
    // 28
    "CREATE INDEX IF NOT EXISTS kayit_durumu_geltar ON kayit (durumu NULLS FIRST,"
    " geltar NULLS FIRST);"
    "DROP INDEX IF EXISTS kayit_acik_durumu_geltar;"
    "DROP INDEX IF EXISTS parca_parcakodu_liste;"
    "CREATE INDEX parca_parcakodu_liste ON parca (parcakodu NULLS FIRST, parcaid,"
    " parcaadi NULLS FIRST, paralfiyat NULLS FIRST, parbayifiyat NULLS FIRST,"
    " parsatfiyat NULLS FIRST, paradet NULLS FIRST, parminuyar NULLS FIRST,"
    " parminstok NULLS FIRST, parkutu NULLS FIRST);",
    // 29: the statistics' indexes of the arrival, delivery and repair-end dates that hold a
    //     date (as step 22's), with the filter columns (dealer, device type, brand, warranty,
    //     technician) beside the date, and for the repair end the days since arrival (step 23)
    //     and the arrival date: a month or a year is counted under any filter from the index
    //     alone. A dealer's records have the three dates beside the dealer's name in an index
    //     each, as the file has them. They take the place of steps 22's and 23's indexes, of the
    //     brand's index of the delivery dates and of the index of the repair end with the
    //     arrival date. The indexes of the delivery and repair-end dates alone stay, where the
    //     file drops them: they hold every record, and tell the translation that the dates are
    //     indexed.
    "CREATE INDEX IF NOT EXISTS kayit_geltar_suzgec ON kayit (geltar NULLS FIRST)"
    " INCLUDE (gelyer, kategori, marka, garantibilgi, teknisyen)"
    " WHERE translate(substr(geltar, 1, 10), '0123456789', '0000000000') = '0000-00-00';"
    "CREATE INDEX IF NOT EXISTS kayit_teslimtar_suzgec ON kayit (teslimtar NULLS FIRST)"
    " INCLUDE (gelyer, kategori, marka, garantibilgi, teknisyen)"
    " WHERE translate(substr(teslimtar, 1, 10), '0123456789', '0000000000') = '0000-00-00';"
    "CREATE INDEX IF NOT EXISTS kayit_onarbittar_suzgec ON kayit (onarbittar NULLS FIRST,"
    " jetminus(onarbittar, geltar)) INCLUDE (geltar, gelyer, kategori, marka, garantibilgi,"
    " teknisyen) WHERE translate(substr(onarbittar, 1, 10), '0123456789', '0000000000') ="
    " '0000-00-00';"
    "CREATE INDEX IF NOT EXISTS kayit_gelyer_geltar ON kayit (gelyer NULLS FIRST,"
    " geltar NULLS FIRST);"
    "CREATE INDEX IF NOT EXISTS kayit_gelyer_teslimtar ON kayit (gelyer NULLS FIRST,"
    " teslimtar NULLS FIRST);"
    "CREATE INDEX IF NOT EXISTS kayit_gelyer_onarbittar ON kayit (gelyer NULLS FIRST,"
    " onarbittar NULLS FIRST, geltar NULLS FIRST);"
    "DROP INDEX IF EXISTS kayit_gecerli_geltar;"
    "DROP INDEX IF EXISTS kayit_gecerli_teslimtar;"
    "DROP INDEX IF EXISTS kayit_marka_teslimtar;"
    "DROP INDEX IF EXISTS kayit_gecerli_marka_teslimtar;"
    "DROP INDEX IF EXISTS kayit_onarbittar_geltar;"
    "DROP INDEX IF EXISTS kayit_gecerli_onarbittar_gun;",
    // 30: the file's indexes, and an amount rounded as the file's round() gives it (common.sql).
    "CREATE INDEX IF NOT EXISTS kayit_marka_geltar ON kayit (marka NULLS FIRST,"
    " geltar NULLS FIRST);"
    "CREATE INDEX IF NOT EXISTS kayit_garantibilgi_teslimtar ON kayit (garantibilgi NULLS FIRST,"
    " teslimtar NULLS FIRST);"
    "CREATE OR REPLACE FUNCTION public.round(v double precision, n integer)"
    " RETURNS double precision LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE"
    " RETURN pg_catalog.round(v::numeric, n)::double precision;",
    // 31: the fold of the contains searches (common.sql) translates the characters whose lower
    //     case is not their folding only in a text that holds one of them, and is no longer
    //     strict, so that the server writes it into the statement (a strict function holding a
    //     CASE it calls row by row): the same texts at a fraction of the cost of a walk, every
    //     index of it as it is. The names list keeps each name's pieces of one and two
    //     characters in a column of its own, which the look-up of a short term reads instead
    //     of taking every name found apart again.
    "CREATE OR REPLACE FUNCTION public.trfold(t text) RETURNS text"
    " LANGUAGE sql IMMUTABLE PARALLEL SAFE"
    " RETURN CASE WHEN lower(translate(t, 'Iİ', 'ıi') COLLATE \"und-x-icu\") ~ '["
    KV_FOLD_RARE
    "]' THEN translate(lower(translate(t, 'Iİ', 'ıi') COLLATE \"und-x-icu\"), '"
    KV_FOLD_RARE
    "', '"
    KV_FOLD_FOLDED
    "') ELSE lower(translate(t, 'Iİ', 'ıi') COLLATE \"und-x-icu\") END;"
    "ALTER TABLE adlar_kayit_adsoy ADD COLUMN IF NOT EXISTS ikililer text[] COLLATE \"C\""
    " GENERATED ALWAYS AS (kv_ikililer(katla)) STORED;"
    "CREATE INDEX IF NOT EXISTS adlar_kayit_adsoy_ikililer ON adlar_kayit_adsoy USING gin"
    " (ikililer);"
    "DROP INDEX IF EXISTS adlar_kayit_adsoy_ikili;"
    "ANALYZE adlar_kayit_adsoy;",
    // 32: the file's indexes. The summary's index holds its repair days and its amounts rounded
    //     to the kuruş as the summary adds them up (step 30's round()), so that a year is added
    //     up from the index alone; the columns they are made of, and the record number that the
    //     parts view joins on, ride along, as a read from the index alone needs them.
    "CREATE INDEX IF NOT EXISTS kayit_geltar_rapor ON kayit (geltar NULLS FIRST,"
    " jetminus(onarbittar, geltar), round(partop, 2), round(iscilik, 2), round(nakliye, 2),"
    " round(artespit, 2), round(iskonto, 2), round(toplam, 2), round(odenen, 2),"
    " round(kalan, 2)) INCLUDE (kayitno, garantibilgi, onarbittar, partop, iscilik, nakliye,"
    " artespit, iskonto, toplam, odenen, kalan);"
    "CREATE INDEX IF NOT EXISTS kayit_gseveservis_adsoy ON kayit (adsoy NULLS FIRST)"
    " WHERE gseveservis = 1;"
    "CREATE INDEX IF NOT EXISTS raporlar_rapkn_ikili ON raporlar (rapkn COLLATE \"C\" NULLS "
    "FIRST);",
    // 33: the file's indexes of the folded texts, in the order of their bytes: the server reads
    //     a starts-with of the folded text (trfold(col) COLLATE "C" LIKE 'mu%') as their range,
    //     and counts it from the index with the column beside it.
    "CREATE INDEX IF NOT EXISTS katla_kayit_gelyer ON kayit ((trfold(gelyer) COLLATE \"C\"))"
    " INCLUDE (gelyer);"
    "CREATE INDEX IF NOT EXISTS katla_kayit_model ON kayit ((trfold(model) COLLATE \"C\"))"
    " INCLUDE (model);"
    "CREATE INDEX IF NOT EXISTS katla_kayit_serino ON kayit ((trfold(serino) COLLATE \"C\"))"
    " INCLUDE (serino);"
    "CREATE INDEX IF NOT EXISTS katla_kayit_takipno ON kayit ((trfold(takipno) COLLATE \"C\"))"
    " INCLUDE (takipno);"
    "CREATE INDEX IF NOT EXISTS katla_kayit_kargoirsaliye ON kayit"
    " ((trfold(kargoirsaliye) COLLATE \"C\")) INCLUDE (kargoirsaliye);"
    "CREATE INDEX IF NOT EXISTS katla_kayit_mustcno ON kayit ((trfold(mustcno) COLLATE \"C\"))"
    " INCLUDE (mustcno);",
    // 34: the statistics of the folded texts count the beginnings of one and two characters: the
    //     server's default hundred parts of the order put a hundredth of the records under any
    //     rare beginning ("7P" of the serial numbers), and walked the newest records for it
    //     instead of reading its few from the index.
    "ALTER INDEX katla_kayit_gelyer ALTER COLUMN 1 SET STATISTICS 1000;"
    "ALTER INDEX katla_kayit_model ALTER COLUMN 1 SET STATISTICS 1000;"
    "ALTER INDEX katla_kayit_serino ALTER COLUMN 1 SET STATISTICS 1000;"
    "ALTER INDEX katla_kayit_takipno ALTER COLUMN 1 SET STATISTICS 1000;"
    "ALTER INDEX katla_kayit_kargoirsaliye ALTER COLUMN 1 SET STATISTICS 1000;"
    "ALTER INDEX katla_kayit_mustcno ALTER COLUMN 1 SET STATISTICS 1000;",
    // 35: the parts' searches, in the order of the name or the code under a limit: the name's
    //     index gives the first matches in order without sorting every part by the Turkish
    //     order (a part's name search of one or two letters sorted all 20,000 parts); the
    //     code's folded text has statistics, so that the server counts a starts-with of the
    //     code as the share of the parts it is and walks the code's index in order instead of
    //     sorting all the parts it took for a few.
    "CREATE INDEX IF NOT EXISTS parca_parcaadi ON parca (parcaadi NULLS FIRST, parcaid);"
    "CREATE INDEX IF NOT EXISTS katla_parca_parcakodu ON parca"
    " ((trfold(parcakodu) COLLATE \"C\")) INCLUDE (parcakodu);",
    // 36: the indexes of step 33 hold the record number as well: a search of a starts-with box
    //     takes the numbers of its first rows from the index alone, the fold of no record
    //     worked out again (each folds in microseconds, and a walk of the newest records for a
    //     dealer of a few hundredths of them folded a hundred thousand), and reads only those
    //     records. Each is made again with the statistics of step 34.
    "DROP INDEX katla_kayit_gelyer;"
    "CREATE INDEX katla_kayit_gelyer ON kayit ((trfold(gelyer) COLLATE \"C\"))"
    " INCLUDE (gelyer, kayitno);"
    "ALTER INDEX katla_kayit_gelyer ALTER COLUMN 1 SET STATISTICS 1000;"
    "DROP INDEX katla_kayit_model;"
    "CREATE INDEX katla_kayit_model ON kayit ((trfold(model) COLLATE \"C\"))"
    " INCLUDE (model, kayitno);"
    "ALTER INDEX katla_kayit_model ALTER COLUMN 1 SET STATISTICS 1000;"
    "DROP INDEX katla_kayit_serino;"
    "CREATE INDEX katla_kayit_serino ON kayit ((trfold(serino) COLLATE \"C\"))"
    " INCLUDE (serino, kayitno);"
    "ALTER INDEX katla_kayit_serino ALTER COLUMN 1 SET STATISTICS 1000;"
    "DROP INDEX katla_kayit_takipno;"
    "CREATE INDEX katla_kayit_takipno ON kayit ((trfold(takipno) COLLATE \"C\"))"
    " INCLUDE (takipno, kayitno);"
    "ALTER INDEX katla_kayit_takipno ALTER COLUMN 1 SET STATISTICS 1000;"
    "DROP INDEX katla_kayit_kargoirsaliye;"
    "CREATE INDEX katla_kayit_kargoirsaliye ON kayit ((trfold(kargoirsaliye) COLLATE \"C\"))"
    " INCLUDE (kargoirsaliye, kayitno);"
    "ALTER INDEX katla_kayit_kargoirsaliye ALTER COLUMN 1 SET STATISTICS 1000;"
    "DROP INDEX katla_kayit_mustcno;"
    "CREATE INDEX katla_kayit_mustcno ON kayit ((trfold(mustcno) COLLATE \"C\"))"
    " INCLUDE (mustcno, kayitno);"
    "ALTER INDEX katla_kayit_mustcno ALTER COLUMN 1 SET STATISTICS 1000;",
    // 37: the fold looks for the characters of its second translate in the text itself, before
    //     the lower case: in a text without them, or without a capital whose lower case is one
    //     of them (Greek sigma, the Cherokee capitals), it works out the lower case once instead
    //     of twice. The same texts, at half the cost a record: every index of it as it is.
    "CREATE OR REPLACE FUNCTION public.trfold(t text) RETURNS text"
    " LANGUAGE sql IMMUTABLE PARALLEL SAFE"
    " RETURN CASE WHEN t COLLATE \"C\" ~ '[ΣᎠ-Ᏽ"
    KV_FOLD_RARE
    "]' THEN translate(lower(translate(t, 'Iİ', 'ıi') COLLATE \"und-x-icu\"), '"
    KV_FOLD_RARE
    "', '"
    KV_FOLD_FOLDED
    "') ELSE lower(translate(t, 'Iİ', 'ıi') COLLATE \"und-x-icu\") END;",
    // 38: the indexes of step 19 are made again with the record number after the arrival date
    //     and the serial number, the customer name beside them: the device search in either
    //     order walks the index alone for the first records of a short term of the name,
    //     passing over a name that does not match without reading its record, as the file's
    //     indexes (which hold the row key) do. Without the number the server read every record
    //     it walked.
    "DROP INDEX kayit_geltar_adsoy;"
    "CREATE INDEX kayit_geltar_adsoy ON kayit (geltar NULLS FIRST, kayitno) INCLUDE (adsoy);"
    "DROP INDEX kayit_serino_adsoy;"
    "CREATE INDEX kayit_serino_adsoy ON kayit (serino NULLS FIRST, kayitno) INCLUDE (adsoy);",
    // 39: the index of the pieces of one and two characters of the parts' folded names
    //     (ContainsSearch.h): a part's name search of one or two letters finds the parts that
    //     hold them in it, where it folded the name of every part it walked (all 20,000 for a
    //     rare pair); its statistics count the pieces.
    "CREATE INDEX IF NOT EXISTS ikili_parca_parcaadi ON parca USING gin"
    " (kv_ikililer(trfold(parcaadi) COLLATE \"C\"));"
    "ANALYZE parca;",
    // 40: the indexes of a filter column beside a date (steps 8, 28, 29 and 30) hold the record
    //     number: the detailed query's count, whose condition always holds the record number,
    //     reads them alone, where it read each record of the filter and the range (or every
    //     record of the range through the date's own index) to test its number. The file's
    //     indexes hold the row key already.
    "DROP INDEX IF EXISTS kayit_durumu_sergontar;"
    "CREATE INDEX kayit_durumu_sergontar ON kayit (durumu NULLS FIRST, sergontar NULLS FIRST)"
    " INCLUDE (kayitno);"
    "DROP INDEX IF EXISTS kayit_durumu_geltar;"
    "CREATE INDEX kayit_durumu_geltar ON kayit (durumu NULLS FIRST, geltar NULLS FIRST)"
    " INCLUDE (kayitno);"
    "DROP INDEX IF EXISTS kayit_gelyer_geltar;"
    "CREATE INDEX kayit_gelyer_geltar ON kayit (gelyer NULLS FIRST, geltar NULLS FIRST)"
    " INCLUDE (kayitno);"
    "DROP INDEX IF EXISTS kayit_gelyer_teslimtar;"
    "CREATE INDEX kayit_gelyer_teslimtar ON kayit (gelyer NULLS FIRST, teslimtar NULLS FIRST)"
    " INCLUDE (kayitno);"
    "DROP INDEX IF EXISTS kayit_gelyer_onarbittar;"
    "CREATE INDEX kayit_gelyer_onarbittar ON kayit (gelyer NULLS FIRST, onarbittar NULLS FIRST,"
    " geltar NULLS FIRST) INCLUDE (kayitno);"
    "DROP INDEX IF EXISTS kayit_marka_geltar;"
    "CREATE INDEX kayit_marka_geltar ON kayit (marka NULLS FIRST, geltar NULLS FIRST)"
    " INCLUDE (kayitno);"
    "DROP INDEX IF EXISTS kayit_garantibilgi_teslimtar;"
    "CREATE INDEX kayit_garantibilgi_teslimtar ON kayit (garantibilgi NULLS FIRST,"
    " teslimtar NULLS FIRST) INCLUDE (kayitno);",
    // 41: a technician's records by the repair end, as a dealer's (step 29): the detailed query's
    //     count of one technician over a range of repair ends reads that technician's range of
    //     one index, where it read every record of the range to test the technician. The file's
    //     index of the repair end holds the technician beside the date for every record.
    "CREATE INDEX IF NOT EXISTS kayit_teknisyen_onarbittar ON kayit (teknisyen NULLS FIRST,"
    " onarbittar NULLS FIRST) INCLUDE (kayitno);",
    // 42: the statistics of one brand, device type, warranty code or technician count a month
    //     or a year of the arrival, delivery or repair-end dates from that filter's records of
    //     the range alone, in an index of the filter beside each date (holding the records whose
    //     date field holds a date, as step 29's): step 29's index of each date holds every
    //     record of the range, and each was compared with the filter by the Turkish order (a
    //     year at 3,000,000 records: 300,000 comparisons). A dealer's records have had theirs
    //     since step 29.
    "CREATE INDEX IF NOT EXISTS kayit_gecerli_marka_geltar ON kayit"
    " (marka NULLS FIRST, geltar NULLS FIRST)"
    " WHERE translate(substr(geltar, 1, 10), '0123456789', '0000000000') = '0000-00-00';"
    "CREATE INDEX IF NOT EXISTS kayit_gecerli_marka_teslimtar ON kayit"
    " (marka NULLS FIRST, teslimtar NULLS FIRST)"
    " WHERE translate(substr(teslimtar, 1, 10), '0123456789', '0000000000') = '0000-00-00';"
    "CREATE INDEX IF NOT EXISTS kayit_gecerli_marka_onarbittar ON kayit"
    " (marka NULLS FIRST, onarbittar NULLS FIRST, jetminus(onarbittar, geltar))"
    " INCLUDE (geltar)"
    " WHERE translate(substr(onarbittar, 1, 10), '0123456789', '0000000000') = '0000-00-00';"
    "CREATE INDEX IF NOT EXISTS kayit_gecerli_kategori_geltar ON kayit"
    " (kategori NULLS FIRST, geltar NULLS FIRST)"
    " WHERE translate(substr(geltar, 1, 10), '0123456789', '0000000000') = '0000-00-00';"
    "CREATE INDEX IF NOT EXISTS kayit_gecerli_kategori_teslimtar ON kayit"
    " (kategori NULLS FIRST, teslimtar NULLS FIRST)"
    " WHERE translate(substr(teslimtar, 1, 10), '0123456789', '0000000000') = '0000-00-00';"
    "CREATE INDEX IF NOT EXISTS kayit_gecerli_kategori_onarbittar ON kayit"
    " (kategori NULLS FIRST, onarbittar NULLS FIRST, jetminus(onarbittar, geltar))"
    " INCLUDE (geltar)"
    " WHERE translate(substr(onarbittar, 1, 10), '0123456789', '0000000000') = '0000-00-00';"
    "CREATE INDEX IF NOT EXISTS kayit_gecerli_garantibilgi_geltar ON kayit"
    " (garantibilgi NULLS FIRST, geltar NULLS FIRST)"
    " WHERE translate(substr(geltar, 1, 10), '0123456789', '0000000000') = '0000-00-00';"
    "CREATE INDEX IF NOT EXISTS kayit_gecerli_garantibilgi_teslimtar ON kayit"
    " (garantibilgi NULLS FIRST, teslimtar NULLS FIRST)"
    " WHERE translate(substr(teslimtar, 1, 10), '0123456789', '0000000000') = '0000-00-00';"
    "CREATE INDEX IF NOT EXISTS kayit_gecerli_garantibilgi_onarbittar ON kayit"
    " (garantibilgi NULLS FIRST, onarbittar NULLS FIRST, jetminus(onarbittar, geltar))"
    " INCLUDE (geltar)"
    " WHERE translate(substr(onarbittar, 1, 10), '0123456789', '0000000000') = '0000-00-00';"
    "CREATE INDEX IF NOT EXISTS kayit_gecerli_teknisyen_geltar ON kayit"
    " (teknisyen NULLS FIRST, geltar NULLS FIRST)"
    " WHERE translate(substr(geltar, 1, 10), '0123456789', '0000000000') = '0000-00-00';"
    "CREATE INDEX IF NOT EXISTS kayit_gecerli_teknisyen_teslimtar ON kayit"
    " (teknisyen NULLS FIRST, teslimtar NULLS FIRST)"
    " WHERE translate(substr(teslimtar, 1, 10), '0123456789', '0000000000') = '0000-00-00';"
    "CREATE INDEX IF NOT EXISTS kayit_gecerli_teknisyen_onarbittar ON kayit"
    " (teknisyen NULLS FIRST, onarbittar NULLS FIRST, jetminus(onarbittar, geltar))"
    " INCLUDE (geltar)"
    " WHERE translate(substr(onarbittar, 1, 10), '0123456789', '0000000000') = '0000-00-00';",
    // 43: the detailed query of one warranty code in the order of the customer's name reads
    //     that code's records in that order from an index that holds the three dates beside
    //     the name, so that its first screen comes without sorting the range: a code holds a
    //     third of the records, and a year of it sorted by name by the Turkish order was tens
    //     of thousands of rows sorted before the first was shown. The record number after the
    //     name is the query's own second key.
    "CREATE INDEX IF NOT EXISTS kayit_garantibilgi_adsoy ON kayit"
    " (garantibilgi NULLS FIRST, adsoy NULLS FIRST, kayitno, geltar NULLS FIRST,"
    " teslimtar NULLS FIRST, onarbittar NULLS FIRST);",
    // 44: the file's step, and the server's own indexes that earn no keep: the statistics'
    //     indexes of a filter beside each date (step 42) and of a warranty code's records by
    //     name (step 43) go.
    "DROP INDEX IF EXISTS kayit_durumu;"
    "DROP INDEX IF EXISTS kayit_gelyer_geltar;"
    "DROP INDEX IF EXISTS kayit_gelyer_teslimtar;"
    "DROP INDEX IF EXISTS kayit_gelyer_onarbittar;"
    "DROP INDEX IF EXISTS kayit_geltar_durumu;"
    "DROP INDEX IF EXISTS kayit_takipno;"
    "DROP INDEX IF EXISTS kayit_kargoirsaliye;"
    "DROP INDEX IF EXISTS kayit_istel;"
    "DROP INDEX IF EXISTS kayit_adsoy;"
    "CREATE INDEX IF NOT EXISTS kayit_adsoy_durumu_kalan ON kayit (adsoy NULLS FIRST,"
    " durumu NULLS FIRST, kalan NULLS FIRST);"
    "DROP INDEX IF EXISTS kayit_teknisyen_onarbittar;"
    "CREATE INDEX kayit_teknisyen_onarbittar ON kayit (teknisyen NULLS FIRST,"
    " onarbittar NULLS FIRST, geltar NULLS FIRST) INCLUDE (kayitno);"
    "DROP INDEX IF EXISTS kayit_gecerli_marka_geltar;"
    "DROP INDEX IF EXISTS kayit_gecerli_marka_teslimtar;"
    "DROP INDEX IF EXISTS kayit_gecerli_marka_onarbittar;"
    "DROP INDEX IF EXISTS kayit_gecerli_kategori_geltar;"
    "DROP INDEX IF EXISTS kayit_gecerli_kategori_teslimtar;"
    "DROP INDEX IF EXISTS kayit_gecerli_kategori_onarbittar;"
    "DROP INDEX IF EXISTS kayit_gecerli_garantibilgi_geltar;"
    "DROP INDEX IF EXISTS kayit_gecerli_garantibilgi_teslimtar;"
    "DROP INDEX IF EXISTS kayit_gecerli_garantibilgi_onarbittar;"
    "DROP INDEX IF EXISTS kayit_gecerli_teknisyen_geltar;"
    "DROP INDEX IF EXISTS kayit_gecerli_teknisyen_teslimtar;"
    "DROP INDEX IF EXISTS kayit_gecerli_teknisyen_onarbittar;"
    "DROP INDEX IF EXISTS kayit_garantibilgi_adsoy;",
    // 45: the statistics read a month or a year as the range of its days, which the indexes of
    //     step 29 (only the dates that hold a date) cannot serve. The three dates' indexes with
    //     the filter columns beside them now hold every record, as the file's do, in place of
    //     the delivery and repair-end dates' plain indexes. The arrival date's keeps the
    //     server's own order of Nulls (last), not the lists' (first, as Jet sorts): it serves
    //     ranges, and in the lists' order it offered a technician's list a walk of the whole
    //     table in arrival order where the technician's own index reads the technician's days
    //     (docs/ARCHITECTURE.md lists it with what is written for the planner). The parts' index of the record number compared letter for letter
    //     goes, as in the file. YEAR(), MONTH() and DAY() are written into the
    //     statement rather than called for each record (a function marked strict is not), and
    //     test the date's form without a regular expression; they give the same values.
    "DROP INDEX IF EXISTS kayit_teslimtar_suzgec;"
    "CREATE INDEX kayit_teslimtar_suzgec ON kayit (teslimtar NULLS FIRST)"
    " INCLUDE (gelyer, kategori, marka, garantibilgi, teknisyen);"
    "DROP INDEX IF EXISTS kayit_teslimtar;"
    "DROP INDEX IF EXISTS kayit_onarbittar_suzgec;"
    "CREATE INDEX kayit_onarbittar_suzgec ON kayit (onarbittar NULLS FIRST,"
    " jetminus(onarbittar, geltar)) INCLUDE (geltar, gelyer, kategori, marka, garantibilgi,"
    " teknisyen);"
    "DROP INDEX IF EXISTS kayit_onarbittar;"
    "DROP INDEX IF EXISTS kayit_geltar_suzgec;"
    "CREATE INDEX kayit_geltar_suzgec ON kayit (geltar)"
    " INCLUDE (gelyer, kategori, marka, garantibilgi, teknisyen);"
    "DROP INDEX IF EXISTS raporlar_rapkn_ikili;"
    "CREATE OR REPLACE FUNCTION public.year(d text) RETURNS integer LANGUAGE sql IMMUTABLE"
    " CALLED ON NULL INPUT PARALLEL SAFE RETURN CASE WHEN translate(substr(d, 1, 10),"
    " '0123456789', '0000000000') COLLATE \"C\" = '0000-00-00' THEN substr(d, 1, 4)::integer"
    " END;"
    "CREATE OR REPLACE FUNCTION public.month(d text) RETURNS integer LANGUAGE sql IMMUTABLE"
    " CALLED ON NULL INPUT PARALLEL SAFE RETURN CASE WHEN translate(substr(d, 1, 10),"
    " '0123456789', '0000000000') COLLATE \"C\" = '0000-00-00' THEN substr(d, 6, 2)::integer"
    " END;"
    "CREATE OR REPLACE FUNCTION public.day(d text) RETURNS integer LANGUAGE sql IMMUTABLE"
    " CALLED ON NULL INPUT PARALLEL SAFE RETURN CASE WHEN translate(substr(d, 1, 10),"
    " '0123456789', '0000000000') COLLATE \"C\" = '0000-00-00' THEN substr(d, 9, 2)::integer"
    " END;",
    // 46: the records of one status in the order of the record number: the devices in service
    //     of one status are read through a cursor, which the server planned as a walk of every
    //     record in that order (it counts the list's test of the folded mobile number as holding
    //     few records). A dealer's names hold the three dates of the statistics beside them, so
    //     that the statistics of one dealer read that dealer's entries of the index alone. The
    //     mobile numbers' index stays as it is: the server reads a short range of the list of
    //     all customers through the date's index and sorts it.
    "CREATE INDEX IF NOT EXISTS kayit_durumu ON kayit (durumu NULLS FIRST, kayitno);"
    "DROP INDEX IF EXISTS kayit_gelyer_adsoy;"
    "CREATE INDEX IF NOT EXISTS kayit_gelyer_adsoy ON kayit (gelyer NULLS FIRST,"
    " adsoy NULLS FIRST) INCLUDE (geltar, teslimtar, onarbittar);",
    // 47: the open records in the order of the record number, with the customer's name. The
    //     device search without completed records walks the records newest first for a term
    //     whose names hold many records; where few open records hold it, the walk read every
    //     record through the key's index ("Jİ" at three million records: 2.1 s). Through this
    //     index it reads the open records alone, and their names from it (118 ms).
    "CREATE INDEX IF NOT EXISTS kayit_acik_kayitno ON kayit (kayitno) INCLUDE (adsoy)"
    " WHERE durumu <> 'TAMAMLANDI';",
    // 48: the list of all customers keyed as the file's (steps 46 and 48): the mobile numbers,
    //     of all records and of each status, in the list's order with the five dates its range
    //     may be on, so that its first rows are a walk of the numbers that tests the range in
    //     the index. The folded mobile numbers are counted (the list's test of them, a mobile
    //     number begins with 5, holds nearly every record; uncounted, the server took it for a
    //     few and sorted the whole range of dates instead). The detailed query of a delivery
    //     form in the order of the status walks that form's records in its order and tests the
    //     range of delivery dates in the index, where its cursor walked every record of each
    //     status through the status's index (a year of KARGO at three million records, 1.75 s).
    "CREATE INDEX IF NOT EXISTS kayit_durumu_ceptel ON kayit (durumu NULLS FIRST,"
    " ceptel NULLS FIRST, kayitno, geltar, onarbittar, teslimtar, sergontar, sergeltar);"
    "DROP INDEX IF EXISTS kayit_ceptel;"
    "CREATE INDEX IF NOT EXISTS kayit_ceptel ON kayit (ceptel NULLS FIRST, kayitno, geltar,"
    " onarbittar, teslimtar, sergontar, sergeltar);"
    "CREATE INDEX IF NOT EXISTS kayit_teslimsekli_durumu ON kayit (teslimsekli NULLS FIRST,"
    " durumu NULLS FIRST, kayitno, teslimtar);"
    "CREATE STATISTICS IF NOT EXISTS kayit_ceptel_katla ON (trfold(ceptel) COLLATE \"C\")"
    " FROM kayit;"
    // The pieces' function at the server's own cost of a function: the cost it was given once
    // changed no plan (the parts' search of one or two letters reads the index of the pieces
    // either way).
    "ALTER FUNCTION kv_ikililer(text) COST 100;",
    // 49: the customer's name folded as stored (katla_adsoy, ContainsSearch.h), beside the key
    //     in every index that a walk of the name reads alone: a pattern that no index narrows
    //     ("A*A*A*A*A", "?İ", a term too short for trigrams) is compared as a LIKE of the stored
    //     text, where the fold of each record's name worked out again cost the walk twenty
    //     times the comparison. Every record and the on-site records in the order of the record
    //     number are new, as steps 38 and 47 give the other orders and the open records: the
    //     device search newest first and the on-site list take the keys of their first rows
    //     from them. The whole index costs the server less to walk than the table, so that it
    //     walks it newest first whatever it counts the pattern as holding; the key's own index
    //     it walked only where it counted many, and otherwise read every record and sorted the
    //     matches; through it the on-site list read every record it passed. The indexes that
    //     held the name itself for those walks hold the stored text instead (they are dropped
    //     before the table is written again for the column, and made once after it).
    "DROP INDEX IF EXISTS kayit_geltar_adsoy;"
    "DROP INDEX IF EXISTS kayit_serino_adsoy;"
    "DROP INDEX IF EXISTS kayit_acik_kayitno;"
    "DROP INDEX IF EXISTS kayit_gseveservis_adsoy;"
    "ALTER TABLE kayit ADD COLUMN IF NOT EXISTS katla_adsoy text COLLATE \"C\""
    " GENERATED ALWAYS AS (trfold(adsoy)) STORED;"
    "CREATE INDEX IF NOT EXISTS kayit_geltar_adsoy ON kayit (geltar NULLS FIRST, kayitno)"
    " INCLUDE (katla_adsoy);"
    "CREATE INDEX IF NOT EXISTS kayit_serino_adsoy ON kayit (serino NULLS FIRST, kayitno)"
    " INCLUDE (katla_adsoy);"
    "CREATE INDEX IF NOT EXISTS kayit_acik_kayitno ON kayit (kayitno) INCLUDE (katla_adsoy)"
    " WHERE durumu <> 'TAMAMLANDI';"
    "CREATE INDEX IF NOT EXISTS kayit_gseveservis_adsoy ON kayit (adsoy NULLS FIRST)"
    " INCLUDE (katla_adsoy) WHERE gseveservis = 1;"
    "CREATE INDEX IF NOT EXISTS kayit_kayitno_katla ON kayit (kayitno) INCLUDE (katla_adsoy);"
    "CREATE INDEX IF NOT EXISTS kayit_gseveservis_kayitno ON kayit (kayitno)"
    " INCLUDE (katla_adsoy) WHERE gseveservis = 1;",
    // 50: the serial number folded as stored (katla_serino), as step 49 the name, beside the key
    //     in the order of the record number: a pattern of the device search's serial box that
    //     no index narrows ("?O") is walked newest first comparing the stored text, where the
    //     walk of the folded serial's index folded each record's serial again (0.6 s at a
    //     million records with nothing found, the file's own walk 0.33 s).
    "ALTER TABLE kayit ADD COLUMN IF NOT EXISTS katla_serino text COLLATE \"C\""
    " GENERATED ALWAYS AS (trfold(serino)) STORED;"
    "CREATE INDEX IF NOT EXISTS kayit_kayitno_serino ON kayit (kayitno) INCLUDE (katla_serino);",
    // 51: the on-site records' names themselves beside their stored text in the index of their
    //     record numbers (step 49): the on-site list's name box is a starts-with, and its
    //     statement bounds the name by the range of its literal start, which the index of the
    //     names reads for a rare start; a common start (or none narrowing: "A*A*A*A*A") is
    //     walked newest first, and with the name beside it that walk reads the index alone,
    //     where it read each record it passed to test the range (476 ms at three million records
    //     for "I", 1.9 s for "A*A*A*A*A").
    "DROP INDEX IF EXISTS kayit_gseveservis_kayitno;"
    "CREATE INDEX IF NOT EXISTS kayit_gseveservis_kayitno ON kayit (kayitno)"
    " INCLUDE (katla_adsoy, adsoy) WHERE gseveservis = 1;",
};

#undef KV_FOLD_RARE
#undef KV_FOLD_FOLDED

constexpr std::array<SchemaStep, 1> kSmsFileStepsPg = {
    // 1: nothing, as step 25 of the main schema.
    "",
};

}  // namespace

std::span<const SchemaStep> PostgresSteps(std::span<const SchemaStep> steps) {
    if (steps.data() == MainFileSteps().data() && steps.size() == MainFileSteps().size())
        return kMainFileStepsPg;
    if (steps.data() == SmsFileSteps().data() && steps.size() == SmsFileSteps().size())
        return kSmsFileStepsPg;
    return {};
}

}  // namespace kavorin::db
