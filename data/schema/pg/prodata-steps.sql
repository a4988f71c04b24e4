-- The schema steps on the server, each followed by the version it brings the schema to:
-- run after the schema's set-up in one transaction (scripts/server-setup.sh). Written
-- by build/kavorin_makedb --server-steps data/schema/pg from src/platform/db/SchemaStepsPg.cpp;
-- not to be edited by hand.

-- 1
CREATE INDEX IF NOT EXISTS kayit_acik_geltar_durumu ON kayit (geltar NULLS FIRST, durumu NULLS FIRST) WHERE durumu <> 'TAMAMLANDI';
;
UPDATE kv_surum SET surum = 1;

-- 2
CREATE INDEX IF NOT EXISTS kayit_model ON kayit (model NULLS FIRST);CREATE INDEX IF NOT EXISTS kayit_takipno ON kayit (takipno NULLS FIRST);CREATE INDEX IF NOT EXISTS kayit_kargoirsaliye ON kayit (kargoirsaliye NULLS FIRST);CREATE INDEX IF NOT EXISTS kayit_mustcno ON kayit (mustcno NULLS FIRST);
;
UPDATE kv_surum SET surum = 2;

-- 3
CREATE INDEX IF NOT EXISTS ara_kayit_adsoy ON kayit USING gin ((trfold(adsoy) COLLATE "C") gin_trgm_ops);CREATE INDEX IF NOT EXISTS ara_parca_parcaadi ON parca USING gin ((trfold(parcaadi) COLLATE "C") gin_trgm_ops);CREATE INDEX IF NOT EXISTS ara_musteri_mstrunvan ON musteri USING gin ((trfold(mstrunvan) COLLATE "C") gin_trgm_ops);
;
UPDATE kv_surum SET surum = 3;

-- 4
CREATE INDEX IF NOT EXISTS kayit_sergontar ON kayit (sergontar NULLS FIRST);CREATE INDEX IF NOT EXISTS kayit_sergeltar ON kayit (sergeltar NULLS FIRST);
;
UPDATE kv_surum SET surum = 4;

-- 5
ALTER TABLE kayit ADD COLUMN degsay bigint NOT NULL DEFAULT 0;INSERT INTO kv_adlar (ad) VALUES ('degsay');CREATE TRIGGER kayit_degsay BEFORE UPDATE OF durumu, gseveservis, gsnormalservis, teslimalan, sonis, krt, geltar, gelsaat, dsrvtarih, dsrvsaat, dsrvbolge, servisislem, gelyer, adsoy, evtel, ceptel, istel, adres, email, mustcno, kategori, marka, model, serino, caseno, takipno, satan, sataltar, garantibilgi, durumyeni, durumeski, durumkur, sikayet, gaksesuar, fhasar, gskargo, yedekalan1, kargoirsaliye, yedekalan2, teknisyen, onaybilgi, yapislem, gonyer, sergontar, sergeltar, onarbilgi, onarbittar, teslimtar, teslimsekli, partop, iscilik, nakliye, artespit, iskonto, kdv, toplam, ustsertop ON kayit FOR EACH ROW EXECUTE FUNCTION kv_degsay_artir();
;
UPDATE kv_surum SET surum = 5;

-- 6
ALTER TABLE yedekcihaz ADD COLUMN degsay bigint NOT NULL DEFAULT 0;CREATE TRIGGER yedekcihaz_degsay BEFORE UPDATE OF ycmarka, ycmodel, ycserino ON yedekcihaz FOR EACH ROW EXECUTE FUNCTION kv_degsay_artir();
;
UPDATE kv_surum SET surum = 6;

-- 7
CREATE INDEX IF NOT EXISTS parcahar_phartarih ON parcahar (phartarih NULLS FIRST);
;
UPDATE kv_surum SET surum = 7;

-- 8
CREATE INDEX IF NOT EXISTS kayit_onarbittar_geltar ON kayit (onarbittar NULLS FIRST, geltar NULLS FIRST);CREATE INDEX IF NOT EXISTS kayit_durumu_sergontar ON kayit (durumu NULLS FIRST, sergontar NULLS FIRST);
;
UPDATE kv_surum SET surum = 8;

-- 9
CREATE INDEX IF NOT EXISTS parca_parcakodu_liste ON parca (parcakodu NULLS FIRST, parcaadi NULLS FIRST, paralfiyat NULLS FIRST, parbayifiyat NULLS FIRST, parsatfiyat NULLS FIRST, paradet NULLS FIRST, parminuyar NULLS FIRST, parminstok NULLS FIRST, parkutu NULLS FIRST);
;
UPDATE kv_surum SET surum = 9;

-- 10
CREATE INDEX IF NOT EXISTS asfatura_asfatkaytar ON asfatura (asfatkaytar NULLS FIRST);CREATE INDEX IF NOT EXISTS asfatura_asfatfattar ON asfatura (asfatfattar NULLS FIRST);CREATE INDEX IF NOT EXISTS asfatura_asfatfirma ON asfatura (asfatfirma NULLS FIRST);CREATE INDEX IF NOT EXISTS asfatura_asfatfatno ON asfatura (asfatfatno NULLS FIRST);CREATE INDEX IF NOT EXISTS asparca_asparserno ON asparca (asparserno NULLS FIRST);CREATE INDEX IF NOT EXISTS asparca_asparkodu ON asparca (asparkodu NULLS FIRST);
;
UPDATE kv_surum SET surum = 10;

-- 11
CREATE INDEX IF NOT EXISTS kasa_islem_odeme_tarih ON kasa (kasaislem NULLS FIRST, kasaodeme NULLS FIRST, kasatarih NULLS FIRST, kasatutar NULLS FIRST);CREATE INDEX IF NOT EXISTS kasa_islem_turu_tarih ON kasa (kasaislem NULLS FIRST, kasaturu NULLS FIRST, kasatarih NULLS FIRST, kasaodeme NULLS FIRST, kasatutar NULLS FIRST);CREATE INDEX IF NOT EXISTS kasa_islem_tarih ON kasa (kasaislem NULLS FIRST, kasatarih NULLS FIRST, kasaturu NULLS FIRST);CREATE INDEX IF NOT EXISTS kasa_turu_tarih ON kasa (kasaturu NULLS FIRST, kasatarih NULLS FIRST);
;
UPDATE kv_surum SET surum = 11;

-- 12
CREATE INDEX IF NOT EXISTS oprhar_silinen ON oprhar (opharno) WHERE (opharkod = 'CKS' OR opharkod = 'DKS');
;
UPDATE kv_surum SET surum = 12;

-- 13
CREATE INDEX IF NOT EXISTS kayit_gelyer_adsoy ON kayit (gelyer NULLS FIRST, adsoy NULLS FIRST);
;
UPDATE kv_surum SET surum = 13;

-- 14
ALTER TABLE parca ADD COLUMN degsay bigint NOT NULL DEFAULT 0;CREATE TRIGGER parca_degsay BEFORE UPDATE OF parcakodu, parcaadi, paralfiyat, parbayifiyat, parsatfiyat, parminuyar, parminstok, parkutu ON parca FOR EACH ROW EXECUTE FUNCTION kv_degsay_artir();ALTER TABLE musteri ADD COLUMN degsay bigint NOT NULL DEFAULT 0;CREATE TRIGGER musteri_degsay BEFORE UPDATE OF mstrkod, mstrunvan, mstradres, mstrev, mstrcep, mstris, mstrmail, mstrverda, mstrverno ON musteri FOR EACH ROW EXECUTE FUNCTION kv_degsay_artir();ALTER TABLE kasa ADD COLUMN degsay bigint NOT NULL DEFAULT 0;CREATE TRIGGER kasa_degsay BEFORE UPDATE OF kasakayno, kasatarih, kasauser, kasatutar, kasaodeme, kasaislem, kasaturu, kasabilgi ON kasa FOR EACH ROW EXECUTE FUNCTION kv_degsay_artir();
;
UPDATE kv_surum SET surum = 14;

-- 15
CREATE TEMP TABLE kv_varsayilan (aile text, genkod text COLLATE trnocase, gentan text);INSERT INTO kv_varsayilan WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) SELECT 'FORM', CAST(100 + i AS text), CASE WHEN i IN (19, 20, 21, 25, 29, 30) THEN '0' WHEN i IN (26, 27) THEN '1' WHEN i = 28 THEN '10' WHEN i > 30 THEN CAST(i AS text) ELSE '' END FROM n;INSERT INTO kv_varsayilan WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) SELECT 'SBE', 'SBE_' || i, CASE WHEN i IN (3, 5) THEN '5' WHEN i = 4 THEN '3' WHEN i = 6 THEN '50' WHEN i = 7 THEN 'FİRMA - SERVİS ADI' WHEN i IN (8, 9) THEN '0' WHEN i = 20 THEN '1' WHEN i BETWEEN 21 AND 33 THEN CAST(3 * (i - 20) AS text) WHEN i = 40 THEN '42' WHEN i BETWEEN 41 AND 53 OR i = 60 THEN '3' ELSE '' END FROM n;INSERT INTO kv_varsayilan WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) SELECT 'PBE', 'PBE_' || i, CASE WHEN i IN (3, 5) THEN '5' WHEN i = 4 THEN '3' WHEN i = 6 THEN '50' WHEN i = 7 THEN 'FİRMA - SERVİS ADI' WHEN i IN (8, 9) THEN '0' WHEN i = 20 THEN '1' WHEN i BETWEEN 21 AND 26 THEN CAST(3 * (i - 20) AS text) WHEN i = 40 THEN '21' WHEN i BETWEEN 41 AND 46 OR i = 60 THEN '3' ELSE '' END FROM n;INSERT INTO kv_varsayilan WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25) SELECT 'FAT', 'FAT_YAN_' || i, '0' FROM n UNION ALL SELECT 'FAT', 'FAT_UST_' || i, '0' FROM n UNION ALL SELECT 'FAT', 'FAT_GEN_' || i, CASE WHEN i <= 4 THEN '0' WHEN i = 10 THEN '1' WHEN i = 11 THEN '8' WHEN i = 12 THEN '40' WHEN i = 14 THEN '20' ELSE '' END FROM n;DELETE FROM kv_varsayilan WHERE aile IN (SELECT v.aile FROM kv_varsayilan v JOIN tblgeneltan t ON t.genkod = v.genkod WHERE trim(coalesce(t.gentan, '')) <> '');UPDATE tblgeneltan SET gentan = (SELECT v.gentan FROM kv_varsayilan v WHERE v.genkod = tblgeneltan.genkod) WHERE genkod IN (SELECT genkod FROM kv_varsayilan);INSERT INTO tblgeneltan (genkod, gentan) SELECT genkod, gentan FROM kv_varsayilan v WHERE NOT EXISTS (SELECT 1 FROM tblgeneltan t WHERE t.genkod = v.genkod);DROP TABLE kv_varsayilan;
;
UPDATE kv_surum SET surum = 15;

-- 16

;
UPDATE kv_surum SET surum = 16;

-- 17
CREATE INDEX IF NOT EXISTS kayit_acik_adsoy ON kayit (adsoy NULLS FIRST, durumu NULLS FIRST, geltar NULLS FIRST, serino NULLS FIRST) WHERE durumu <> 'TAMAMLANDI';
;
UPDATE kv_surum SET surum = 17;

-- 18
CREATE INDEX IF NOT EXISTS kayit_marka_teslimtar ON kayit (marka NULLS FIRST, teslimtar NULLS FIRST);
;
UPDATE kv_surum SET surum = 18;

-- 19
CREATE INDEX IF NOT EXISTS kayit_geltar_adsoy ON kayit (geltar NULLS FIRST, adsoy NULLS FIRST);CREATE INDEX IF NOT EXISTS kayit_serino_adsoy ON kayit (serino NULLS FIRST, adsoy NULLS FIRST);
;
UPDATE kv_surum SET surum = 19;

-- 20
CREATE INDEX IF NOT EXISTS kayit_acik_durumu_geltar ON kayit (durumu NULLS FIRST, geltar NULLS FIRST) WHERE durumu <> 'TAMAMLANDI';
;
UPDATE kv_surum SET surum = 20;

-- 21
CREATE TABLE IF NOT EXISTS adlar_kayit_adsoy (ad text COLLATE trnocase PRIMARY KEY, katla text COLLATE "C" NOT NULL, sayi bigint NOT NULL) WITH (fillfactor = 80);CREATE OR REPLACE FUNCTION kv_ikililer(t text) RETURNS text[] LANGUAGE sql IMMUTABLE STRICT PARALLEL RESTRICTED RETURN ARRAY(SELECT DISTINCT substr(t, i, n) COLLATE "C" FROM generate_series(1, length(t)) i, (VALUES (1), (2)) v(n) WHERE i + n - 1 <= length(t) AND strpos(substr(t, i, n), E'\x01') = 0);CREATE OR REPLACE FUNCTION kv_adlar_kayit_ekle() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN EXECUTE format($q$INSERT INTO %I.adlar_kayit_adsoy AS a (ad, katla, sayi) SELECT min(adsoy), E'\x01' || string_agg(DISTINCT public.trfold(adsoy) COLLATE "C", E'\x01') || E'\x01', count(*) FROM kv_yeni WHERE adsoy IS NOT NULL GROUP BY adsoy ON CONFLICT (ad) DO UPDATE SET sayi = a.sayi + excluded.sayi, katla = a.katla || coalesce((SELECT string_agg(s || E'\x01', '') FROM unnest(string_to_array(trim(E'\x01' FROM excluded.katla), E'\x01')) s WHERE strpos(a.katla, E'\x01' || s || E'\x01') = 0), '')$q$, TG_TABLE_SCHEMA); RETURN NULL; END $f$;CREATE OR REPLACE FUNCTION kv_adlar_kayit_sil() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN EXECUTE format($q$UPDATE %I.adlar_kayit_adsoy AS a SET sayi = a.sayi - d.n FROM (SELECT adsoy, count(*) AS n FROM kv_eski WHERE adsoy IS NOT NULL GROUP BY adsoy) d WHERE a.ad = d.adsoy$q$, TG_TABLE_SCHEMA); RETURN NULL; END $f$;CREATE OR REPLACE FUNCTION kv_adlar_kayit_degis() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN IF old.adsoy IS NOT NULL THEN EXECUTE format('UPDATE %I.adlar_kayit_adsoy SET sayi = sayi - 1 WHERE ad = $1', TG_TABLE_SCHEMA) USING old.adsoy; END IF; IF new.adsoy IS NOT NULL THEN EXECUTE format($q$INSERT INTO %I.adlar_kayit_adsoy AS a (ad, katla, sayi) VALUES ($1, E'\x01' || public.trfold($1) || E'\x01', 1) ON CONFLICT (ad) DO UPDATE SET sayi = a.sayi + 1, katla = CASE WHEN strpos(a.katla, excluded.katla) > 0 THEN a.katla ELSE a.katla || substr(excluded.katla, 2) END$q$, TG_TABLE_SCHEMA) USING new.adsoy; END IF; RETURN NULL; END $f$;INSERT INTO adlar_kayit_adsoy (ad, katla, sayi) SELECT min(ad), E'\x01' || string_agg(k, E'\x01') || E'\x01', sum(n) FROM (SELECT min(adsoy) AS ad, trfold(adsoy) COLLATE "C" AS k, count(*) AS n FROM kayit WHERE adsoy IS NOT NULL GROUP BY 2) s GROUP BY ad ON CONFLICT (ad) DO NOTHING;CREATE INDEX IF NOT EXISTS adlar_kayit_adsoy_katla ON adlar_kayit_adsoy USING gin (katla gin_trgm_ops);CREATE INDEX IF NOT EXISTS adlar_kayit_adsoy_ikili ON adlar_kayit_adsoy USING gin (kv_ikililer(katla));CREATE OR REPLACE TRIGGER adlar_kayit_adsoy_ekle AFTER INSERT ON kayit REFERENCING NEW TABLE AS kv_yeni FOR EACH STATEMENT EXECUTE FUNCTION kv_adlar_kayit_ekle();CREATE OR REPLACE TRIGGER adlar_kayit_adsoy_sil AFTER DELETE ON kayit REFERENCING OLD TABLE AS kv_eski FOR EACH STATEMENT EXECUTE FUNCTION kv_adlar_kayit_sil();CREATE OR REPLACE TRIGGER adlar_kayit_adsoy_degis AFTER UPDATE OF adsoy ON kayit FOR EACH ROW WHEN (old.adsoy COLLATE "C" IS DISTINCT FROM new.adsoy COLLATE "C") EXECUTE FUNCTION kv_adlar_kayit_degis();ANALYZE adlar_kayit_adsoy;
;
UPDATE kv_surum SET surum = 21;

-- 22
CREATE INDEX IF NOT EXISTS kayit_gecerli_geltar ON kayit (geltar NULLS FIRST) WHERE translate(substr(geltar, 1, 10), '0123456789', '0000000000') = '0000-00-00';CREATE INDEX IF NOT EXISTS kayit_gecerli_teslimtar ON kayit (teslimtar NULLS FIRST) WHERE translate(substr(teslimtar, 1, 10), '0123456789', '0000000000') = '0000-00-00';CREATE INDEX IF NOT EXISTS kayit_gecerli_marka_teslimtar ON kayit (marka NULLS FIRST, teslimtar NULLS FIRST) WHERE translate(substr(teslimtar, 1, 10), '0123456789', '0000000000') = '0000-00-00';CREATE INDEX IF NOT EXISTS kayit_gecerli_onarbittar_geltar ON kayit (onarbittar NULLS FIRST, geltar NULLS FIRST) WHERE translate(substr(onarbittar, 1, 10), '0123456789', '0000000000') = '0000-00-00';
;
UPDATE kv_surum SET surum = 22;

-- 23
CREATE OR REPLACE FUNCTION public.kv_gunno(t text) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE RETURN CASE WHEN substr(t, 6, 2)::integer <= 2 THEN 1461 * (substr(t, 1, 4)::integer + 399) / 4 - (3 * ((substr(t, 1, 4)::integer + 399) / 100) + 3) / 4 + (153 * (substr(t, 6, 2)::integer + 9) + 2) / 5 ELSE 1461 * (substr(t, 1, 4)::integer + 400) / 4 - (3 * ((substr(t, 1, 4)::integer + 400) / 100) + 3) / 4 + (153 * (substr(t, 6, 2)::integer - 3) + 2) / 5 END + substr(t, 9, 2)::integer;CREATE OR REPLACE FUNCTION public.kv_saniye(t text) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE RETURN CASE WHEN length(t) >= 16 AND translate(substr(t, 11, 6), '0123456789', '0000000000') COLLATE "C" = ' 00:00' THEN substr(t, 12, 2)::integer * 3600 + substr(t, 15, 2)::integer * 60 + CASE WHEN length(t) < 19 OR substr(t, 17, 1) COLLATE "C" <> ':' THEN 0 WHEN translate(substr(t, 18, 2), '0123456789', '0000000000') COLLATE "C" = '00' THEN substr(t, 18, 2)::integer WHEN translate(substr(t, 18, 1), '0123456789', '0000000000') COLLATE "C" = '0' THEN substr(t, 18, 1)::integer ELSE 0 END ELSE 0 END;CREATE OR REPLACE FUNCTION public.kv_sayi(t text) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE RETURN coalesce(substring(t COLLATE "C" FROM '^[[:space:]]*([+-]?([0-9]{1,255}[.]?[0-9]{0,255}|[.][0-9]{1,255})([eE][+-]?[0-9]{1,3}(?![0-9]))?)')::numeric, 0);CREATE OR REPLACE FUNCTION public.jetminus(a text, b text) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE RETURN CASE WHEN translate(substr(a, 1, 10), '0123456789', '0000000000') COLLATE "C" = '0000-00-00' AND translate(substr(b, 1, 10), '0123456789', '0000000000') COLLATE "C" = '0000-00-00' THEN CASE WHEN (length(a) >= 16 AND translate(substr(a, 11, 6), '0123456789', '0000000000') COLLATE "C" = ' 00:00') OR (length(b) >= 16 AND translate(substr(b, 11, 6), '0123456789', '0000000000') COLLATE "C" = ' 00:00') THEN ((kv_gunno(a) - kv_gunno(b))::bigint * 86400 + kv_saniye(a) - kv_saniye(b)) / 86400.0 ELSE kv_gunno(a) - kv_gunno(b) END WHEN a IS NULL OR b IS NULL THEN NULL WHEN a COLLATE "C" ~ '^[[:space:]]*[+-]?[0-9]{1,255}[[:space:]]*$' AND b COLLATE "C" ~ '^[[:space:]]*[+-]?[0-9]{1,255}[[:space:]]*$' THEN a::numeric - b::numeric ELSE kv_sayi(a) - kv_sayi(b) + 0.0 END;CREATE INDEX IF NOT EXISTS kayit_gecerli_onarbittar_gun ON kayit (onarbittar NULLS FIRST, jetminus(onarbittar, geltar)) INCLUDE (geltar) WHERE translate(substr(onarbittar, 1, 10), '0123456789', '0000000000') = '0000-00-00';DROP INDEX IF EXISTS kayit_gecerli_onarbittar_geltar;
;
UPDATE kv_surum SET surum = 23;

-- 24
CREATE INDEX IF NOT EXISTS kayit_adsoy_gelyer ON kayit (adsoy NULLS FIRST, gelyer NULLS FIRST);
;
UPDATE kv_surum SET surum = 24;

-- 25

;
UPDATE kv_surum SET surum = 25;

-- 26
ALTER TABLE tbluser ADD COLUMN IF NOT EXISTS degsay bigint NOT NULL DEFAULT 0;CREATE OR REPLACE TRIGGER tbluser_degsay BEFORE UPDATE OF usradsoy, usryetki, usraktif ON tbluser FOR EACH ROW EXECUTE FUNCTION kv_degsay_artir();
;
UPDATE kv_surum SET surum = 26;

-- 27
CREATE TEMP TABLE kv_varsayilan (aile text, genkod text COLLATE trnocase, gentan text);INSERT INTO kv_varsayilan WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25), b(p) AS (VALUES ('ASF1_'), ('ASF2_'), ('ASF3_')) SELECT p, p || 'YAN_' || i, '0' FROM b, n UNION ALL SELECT p, p || 'UST_' || i, '0' FROM b, n UNION ALL SELECT p, p || 'GEN_' || i, CASE WHEN i <= 4 THEN '0' WHEN i = 10 THEN '1' WHEN i = 11 THEN '8' WHEN i = 12 THEN '40' ELSE '' END FROM b, n;DELETE FROM kv_varsayilan WHERE aile IN (SELECT v.aile FROM kv_varsayilan v JOIN tblgeneltan t ON t.genkod = v.genkod WHERE trim(coalesce(t.gentan, '')) <> '');UPDATE tblgeneltan SET gentan = (SELECT v.gentan FROM kv_varsayilan v WHERE v.genkod = tblgeneltan.genkod) WHERE genkod IN (SELECT genkod FROM kv_varsayilan);INSERT INTO tblgeneltan (genkod, gentan) SELECT genkod, gentan FROM kv_varsayilan v WHERE NOT EXISTS (SELECT 1 FROM tblgeneltan t WHERE t.genkod = v.genkod);DROP TABLE kv_varsayilan;
;
UPDATE kv_surum SET surum = 27;

-- 28
CREATE INDEX IF NOT EXISTS kayit_durumu_geltar ON kayit (durumu NULLS FIRST, geltar NULLS FIRST);DROP INDEX IF EXISTS kayit_acik_durumu_geltar;DROP INDEX IF EXISTS parca_parcakodu_liste;CREATE INDEX parca_parcakodu_liste ON parca (parcakodu NULLS FIRST, parcaid, parcaadi NULLS FIRST, paralfiyat NULLS FIRST, parbayifiyat NULLS FIRST, parsatfiyat NULLS FIRST, paradet NULLS FIRST, parminuyar NULLS FIRST, parminstok NULLS FIRST, parkutu NULLS FIRST);
;
UPDATE kv_surum SET surum = 28;

-- 29
CREATE INDEX IF NOT EXISTS kayit_geltar_suzgec ON kayit (geltar NULLS FIRST) INCLUDE (gelyer, kategori, marka, garantibilgi, teknisyen) WHERE translate(substr(geltar, 1, 10), '0123456789', '0000000000') = '0000-00-00';CREATE INDEX IF NOT EXISTS kayit_teslimtar_suzgec ON kayit (teslimtar NULLS FIRST) INCLUDE (gelyer, kategori, marka, garantibilgi, teknisyen) WHERE translate(substr(teslimtar, 1, 10), '0123456789', '0000000000') = '0000-00-00';CREATE INDEX IF NOT EXISTS kayit_onarbittar_suzgec ON kayit (onarbittar NULLS FIRST, jetminus(onarbittar, geltar)) INCLUDE (geltar, gelyer, kategori, marka, garantibilgi, teknisyen) WHERE translate(substr(onarbittar, 1, 10), '0123456789', '0000000000') = '0000-00-00';CREATE INDEX IF NOT EXISTS kayit_gelyer_geltar ON kayit (gelyer NULLS FIRST, geltar NULLS FIRST);CREATE INDEX IF NOT EXISTS kayit_gelyer_teslimtar ON kayit (gelyer NULLS FIRST, teslimtar NULLS FIRST);CREATE INDEX IF NOT EXISTS kayit_gelyer_onarbittar ON kayit (gelyer NULLS FIRST, onarbittar NULLS FIRST, geltar NULLS FIRST);DROP INDEX IF EXISTS kayit_gecerli_geltar;DROP INDEX IF EXISTS kayit_gecerli_teslimtar;DROP INDEX IF EXISTS kayit_marka_teslimtar;DROP INDEX IF EXISTS kayit_gecerli_marka_teslimtar;DROP INDEX IF EXISTS kayit_onarbittar_geltar;DROP INDEX IF EXISTS kayit_gecerli_onarbittar_gun;
;
UPDATE kv_surum SET surum = 29;

-- 30
CREATE INDEX IF NOT EXISTS kayit_marka_geltar ON kayit (marka NULLS FIRST, geltar NULLS FIRST);CREATE INDEX IF NOT EXISTS kayit_garantibilgi_teslimtar ON kayit (garantibilgi NULLS FIRST, teslimtar NULLS FIRST);CREATE OR REPLACE FUNCTION public.round(v double precision, n integer) RETURNS double precision LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE RETURN pg_catalog.round(v::numeric, n)::double precision;
;
UPDATE kv_surum SET surum = 30;

-- 31
CREATE OR REPLACE FUNCTION public.trfold(t text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE RETURN CASE WHEN lower(translate(t, 'Iİ', 'ıi') COLLATE "und-x-icu") ~ '[µſͅςϐϑϕϖϰϱϵᏸᏹᏺᏻᏼᏽᲀᲁᲂᲃᲄᲅᲆᲇᲈẛιꭰꭱꭲꭳꭴꭵꭶꭷꭸꭹꭺꭻꭼꭽꭾꭿꮀꮁꮂꮃꮄꮅꮆꮇꮈꮉꮊꮋꮌꮍꮎꮏꮐꮑꮒꮓꮔꮕꮖꮗꮘꮙꮚꮛꮜꮝꮞꮟꮠꮡꮢꮣꮤꮥꮦꮧꮨꮩꮪꮫꮬꮭꮮꮯꮰꮱꮲꮳꮴꮵꮶꮷꮸꮹꮺꮻꮼꮽꮾꮿ]' THEN translate(lower(translate(t, 'Iİ', 'ıi') COLLATE "und-x-icu"), 'µſͅςϐϑϕϖϰϱϵᏸᏹᏺᏻᏼᏽᲀᲁᲂᲃᲄᲅᲆᲇᲈẛιꭰꭱꭲꭳꭴꭵꭶꭷꭸꭹꭺꭻꭼꭽꭾꭿꮀꮁꮂꮃꮄꮅꮆꮇꮈꮉꮊꮋꮌꮍꮎꮏꮐꮑꮒꮓꮔꮕꮖꮗꮘꮙꮚꮛꮜꮝꮞꮟꮠꮡꮢꮣꮤꮥꮦꮧꮨꮩꮪꮫꮬꮭꮮꮯꮰꮱꮲꮳꮴꮵꮶꮷꮸꮹꮺꮻꮼꮽꮾꮿ', 'μsισβθφπκρεᏰᏱᏲᏳᏴᏵвдосттъѣꙋṡιᎠᎡᎢᎣᎤᎥᎦᎧᎨᎩᎪᎫᎬᎭᎮᎯᎰᎱᎲᎳᎴᎵᎶᎷᎸᎹᎺᎻᎼᎽᎾᎿᏀᏁᏂᏃᏄᏅᏆᏇᏈᏉᏊᏋᏌᏍᏎᏏᏐᏑᏒᏓᏔᏕᏖᏗᏘᏙᏚᏛᏜᏝᏞᏟᏠᏡᏢᏣᏤᏥᏦᏧᏨᏩᏪᏫᏬᏭᏮᏯ') ELSE lower(translate(t, 'Iİ', 'ıi') COLLATE "und-x-icu") END;ALTER TABLE adlar_kayit_adsoy ADD COLUMN IF NOT EXISTS ikililer text[] COLLATE "C" GENERATED ALWAYS AS (kv_ikililer(katla)) STORED;CREATE INDEX IF NOT EXISTS adlar_kayit_adsoy_ikililer ON adlar_kayit_adsoy USING gin (ikililer);DROP INDEX IF EXISTS adlar_kayit_adsoy_ikili;ANALYZE adlar_kayit_adsoy;
;
UPDATE kv_surum SET surum = 31;

-- 32
CREATE INDEX IF NOT EXISTS kayit_geltar_rapor ON kayit (geltar NULLS FIRST, jetminus(onarbittar, geltar), round(partop, 2), round(iscilik, 2), round(nakliye, 2), round(artespit, 2), round(iskonto, 2), round(toplam, 2), round(odenen, 2), round(kalan, 2)) INCLUDE (kayitno, garantibilgi, onarbittar, partop, iscilik, nakliye, artespit, iskonto, toplam, odenen, kalan);CREATE INDEX IF NOT EXISTS kayit_gseveservis_adsoy ON kayit (adsoy NULLS FIRST) WHERE gseveservis = 1;CREATE INDEX IF NOT EXISTS raporlar_rapkn_ikili ON raporlar (rapkn COLLATE "C" NULLS FIRST);
;
UPDATE kv_surum SET surum = 32;

-- 33
CREATE INDEX IF NOT EXISTS katla_kayit_gelyer ON kayit ((trfold(gelyer) COLLATE "C")) INCLUDE (gelyer);CREATE INDEX IF NOT EXISTS katla_kayit_model ON kayit ((trfold(model) COLLATE "C")) INCLUDE (model);CREATE INDEX IF NOT EXISTS katla_kayit_serino ON kayit ((trfold(serino) COLLATE "C")) INCLUDE (serino);CREATE INDEX IF NOT EXISTS katla_kayit_takipno ON kayit ((trfold(takipno) COLLATE "C")) INCLUDE (takipno);CREATE INDEX IF NOT EXISTS katla_kayit_kargoirsaliye ON kayit ((trfold(kargoirsaliye) COLLATE "C")) INCLUDE (kargoirsaliye);CREATE INDEX IF NOT EXISTS katla_kayit_mustcno ON kayit ((trfold(mustcno) COLLATE "C")) INCLUDE (mustcno);
;
UPDATE kv_surum SET surum = 33;

-- 34
ALTER INDEX katla_kayit_gelyer ALTER COLUMN 1 SET STATISTICS 1000;ALTER INDEX katla_kayit_model ALTER COLUMN 1 SET STATISTICS 1000;ALTER INDEX katla_kayit_serino ALTER COLUMN 1 SET STATISTICS 1000;ALTER INDEX katla_kayit_takipno ALTER COLUMN 1 SET STATISTICS 1000;ALTER INDEX katla_kayit_kargoirsaliye ALTER COLUMN 1 SET STATISTICS 1000;ALTER INDEX katla_kayit_mustcno ALTER COLUMN 1 SET STATISTICS 1000;
;
UPDATE kv_surum SET surum = 34;

-- 35
CREATE INDEX IF NOT EXISTS parca_parcaadi ON parca (parcaadi NULLS FIRST, parcaid);CREATE INDEX IF NOT EXISTS katla_parca_parcakodu ON parca ((trfold(parcakodu) COLLATE "C")) INCLUDE (parcakodu);
;
UPDATE kv_surum SET surum = 35;

-- 36
DROP INDEX katla_kayit_gelyer;CREATE INDEX katla_kayit_gelyer ON kayit ((trfold(gelyer) COLLATE "C")) INCLUDE (gelyer, kayitno);ALTER INDEX katla_kayit_gelyer ALTER COLUMN 1 SET STATISTICS 1000;DROP INDEX katla_kayit_model;CREATE INDEX katla_kayit_model ON kayit ((trfold(model) COLLATE "C")) INCLUDE (model, kayitno);ALTER INDEX katla_kayit_model ALTER COLUMN 1 SET STATISTICS 1000;DROP INDEX katla_kayit_serino;CREATE INDEX katla_kayit_serino ON kayit ((trfold(serino) COLLATE "C")) INCLUDE (serino, kayitno);ALTER INDEX katla_kayit_serino ALTER COLUMN 1 SET STATISTICS 1000;DROP INDEX katla_kayit_takipno;CREATE INDEX katla_kayit_takipno ON kayit ((trfold(takipno) COLLATE "C")) INCLUDE (takipno, kayitno);ALTER INDEX katla_kayit_takipno ALTER COLUMN 1 SET STATISTICS 1000;DROP INDEX katla_kayit_kargoirsaliye;CREATE INDEX katla_kayit_kargoirsaliye ON kayit ((trfold(kargoirsaliye) COLLATE "C")) INCLUDE (kargoirsaliye, kayitno);ALTER INDEX katla_kayit_kargoirsaliye ALTER COLUMN 1 SET STATISTICS 1000;DROP INDEX katla_kayit_mustcno;CREATE INDEX katla_kayit_mustcno ON kayit ((trfold(mustcno) COLLATE "C")) INCLUDE (mustcno, kayitno);ALTER INDEX katla_kayit_mustcno ALTER COLUMN 1 SET STATISTICS 1000;
;
UPDATE kv_surum SET surum = 36;

-- 37
CREATE OR REPLACE FUNCTION public.trfold(t text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE RETURN CASE WHEN t COLLATE "C" ~ '[ΣᎠ-Ᏽµſͅςϐϑϕϖϰϱϵᏸᏹᏺᏻᏼᏽᲀᲁᲂᲃᲄᲅᲆᲇᲈẛιꭰꭱꭲꭳꭴꭵꭶꭷꭸꭹꭺꭻꭼꭽꭾꭿꮀꮁꮂꮃꮄꮅꮆꮇꮈꮉꮊꮋꮌꮍꮎꮏꮐꮑꮒꮓꮔꮕꮖꮗꮘꮙꮚꮛꮜꮝꮞꮟꮠꮡꮢꮣꮤꮥꮦꮧꮨꮩꮪꮫꮬꮭꮮꮯꮰꮱꮲꮳꮴꮵꮶꮷꮸꮹꮺꮻꮼꮽꮾꮿ]' THEN translate(lower(translate(t, 'Iİ', 'ıi') COLLATE "und-x-icu"), 'µſͅςϐϑϕϖϰϱϵᏸᏹᏺᏻᏼᏽᲀᲁᲂᲃᲄᲅᲆᲇᲈẛιꭰꭱꭲꭳꭴꭵꭶꭷꭸꭹꭺꭻꭼꭽꭾꭿꮀꮁꮂꮃꮄꮅꮆꮇꮈꮉꮊꮋꮌꮍꮎꮏꮐꮑꮒꮓꮔꮕꮖꮗꮘꮙꮚꮛꮜꮝꮞꮟꮠꮡꮢꮣꮤꮥꮦꮧꮨꮩꮪꮫꮬꮭꮮꮯꮰꮱꮲꮳꮴꮵꮶꮷꮸꮹꮺꮻꮼꮽꮾꮿ', 'μsισβθφπκρεᏰᏱᏲᏳᏴᏵвдосттъѣꙋṡιᎠᎡᎢᎣᎤᎥᎦᎧᎨᎩᎪᎫᎬᎭᎮᎯᎰᎱᎲᎳᎴᎵᎶᎷᎸᎹᎺᎻᎼᎽᎾᎿᏀᏁᏂᏃᏄᏅᏆᏇᏈᏉᏊᏋᏌᏍᏎᏏᏐᏑᏒᏓᏔᏕᏖᏗᏘᏙᏚᏛᏜᏝᏞᏟᏠᏡᏢᏣᏤᏥᏦᏧᏨᏩᏪᏫᏬᏭᏮᏯ') ELSE lower(translate(t, 'Iİ', 'ıi') COLLATE "und-x-icu") END;
;
UPDATE kv_surum SET surum = 37;

-- 38
DROP INDEX kayit_geltar_adsoy;CREATE INDEX kayit_geltar_adsoy ON kayit (geltar NULLS FIRST, kayitno) INCLUDE (adsoy);DROP INDEX kayit_serino_adsoy;CREATE INDEX kayit_serino_adsoy ON kayit (serino NULLS FIRST, kayitno) INCLUDE (adsoy);
;
UPDATE kv_surum SET surum = 38;

-- 39
CREATE INDEX IF NOT EXISTS ikili_parca_parcaadi ON parca USING gin (kv_ikililer(trfold(parcaadi) COLLATE "C"));ANALYZE parca;
;
UPDATE kv_surum SET surum = 39;

-- 40
DROP INDEX IF EXISTS kayit_durumu_sergontar;CREATE INDEX kayit_durumu_sergontar ON kayit (durumu NULLS FIRST, sergontar NULLS FIRST) INCLUDE (kayitno);DROP INDEX IF EXISTS kayit_durumu_geltar;CREATE INDEX kayit_durumu_geltar ON kayit (durumu NULLS FIRST, geltar NULLS FIRST) INCLUDE (kayitno);DROP INDEX IF EXISTS kayit_gelyer_geltar;CREATE INDEX kayit_gelyer_geltar ON kayit (gelyer NULLS FIRST, geltar NULLS FIRST) INCLUDE (kayitno);DROP INDEX IF EXISTS kayit_gelyer_teslimtar;CREATE INDEX kayit_gelyer_teslimtar ON kayit (gelyer NULLS FIRST, teslimtar NULLS FIRST) INCLUDE (kayitno);DROP INDEX IF EXISTS kayit_gelyer_onarbittar;CREATE INDEX kayit_gelyer_onarbittar ON kayit (gelyer NULLS FIRST, onarbittar NULLS FIRST, geltar NULLS FIRST) INCLUDE (kayitno);DROP INDEX IF EXISTS kayit_marka_geltar;CREATE INDEX kayit_marka_geltar ON kayit (marka NULLS FIRST, geltar NULLS FIRST) INCLUDE (kayitno);DROP INDEX IF EXISTS kayit_garantibilgi_teslimtar;CREATE INDEX kayit_garantibilgi_teslimtar ON kayit (garantibilgi NULLS FIRST, teslimtar NULLS FIRST) INCLUDE (kayitno);
;
UPDATE kv_surum SET surum = 40;

-- 41
CREATE INDEX IF NOT EXISTS kayit_teknisyen_onarbittar ON kayit (teknisyen NULLS FIRST, onarbittar NULLS FIRST) INCLUDE (kayitno);
;
UPDATE kv_surum SET surum = 41;

-- 42
CREATE INDEX IF NOT EXISTS kayit_gecerli_marka_geltar ON kayit (marka NULLS FIRST, geltar NULLS FIRST) WHERE translate(substr(geltar, 1, 10), '0123456789', '0000000000') = '0000-00-00';CREATE INDEX IF NOT EXISTS kayit_gecerli_marka_teslimtar ON kayit (marka NULLS FIRST, teslimtar NULLS FIRST) WHERE translate(substr(teslimtar, 1, 10), '0123456789', '0000000000') = '0000-00-00';CREATE INDEX IF NOT EXISTS kayit_gecerli_marka_onarbittar ON kayit (marka NULLS FIRST, onarbittar NULLS FIRST, jetminus(onarbittar, geltar)) INCLUDE (geltar) WHERE translate(substr(onarbittar, 1, 10), '0123456789', '0000000000') = '0000-00-00';CREATE INDEX IF NOT EXISTS kayit_gecerli_kategori_geltar ON kayit (kategori NULLS FIRST, geltar NULLS FIRST) WHERE translate(substr(geltar, 1, 10), '0123456789', '0000000000') = '0000-00-00';CREATE INDEX IF NOT EXISTS kayit_gecerli_kategori_teslimtar ON kayit (kategori NULLS FIRST, teslimtar NULLS FIRST) WHERE translate(substr(teslimtar, 1, 10), '0123456789', '0000000000') = '0000-00-00';CREATE INDEX IF NOT EXISTS kayit_gecerli_kategori_onarbittar ON kayit (kategori NULLS FIRST, onarbittar NULLS FIRST, jetminus(onarbittar, geltar)) INCLUDE (geltar) WHERE translate(substr(onarbittar, 1, 10), '0123456789', '0000000000') = '0000-00-00';CREATE INDEX IF NOT EXISTS kayit_gecerli_garantibilgi_geltar ON kayit (garantibilgi NULLS FIRST, geltar NULLS FIRST) WHERE translate(substr(geltar, 1, 10), '0123456789', '0000000000') = '0000-00-00';CREATE INDEX IF NOT EXISTS kayit_gecerli_garantibilgi_teslimtar ON kayit (garantibilgi NULLS FIRST, teslimtar NULLS FIRST) WHERE translate(substr(teslimtar, 1, 10), '0123456789', '0000000000') = '0000-00-00';CREATE INDEX IF NOT EXISTS kayit_gecerli_garantibilgi_onarbittar ON kayit (garantibilgi NULLS FIRST, onarbittar NULLS FIRST, jetminus(onarbittar, geltar)) INCLUDE (geltar) WHERE translate(substr(onarbittar, 1, 10), '0123456789', '0000000000') = '0000-00-00';CREATE INDEX IF NOT EXISTS kayit_gecerli_teknisyen_geltar ON kayit (teknisyen NULLS FIRST, geltar NULLS FIRST) WHERE translate(substr(geltar, 1, 10), '0123456789', '0000000000') = '0000-00-00';CREATE INDEX IF NOT EXISTS kayit_gecerli_teknisyen_teslimtar ON kayit (teknisyen NULLS FIRST, teslimtar NULLS FIRST) WHERE translate(substr(teslimtar, 1, 10), '0123456789', '0000000000') = '0000-00-00';CREATE INDEX IF NOT EXISTS kayit_gecerli_teknisyen_onarbittar ON kayit (teknisyen NULLS FIRST, onarbittar NULLS FIRST, jetminus(onarbittar, geltar)) INCLUDE (geltar) WHERE translate(substr(onarbittar, 1, 10), '0123456789', '0000000000') = '0000-00-00';
;
UPDATE kv_surum SET surum = 42;

-- 43
CREATE INDEX IF NOT EXISTS kayit_garantibilgi_adsoy ON kayit (garantibilgi NULLS FIRST, adsoy NULLS FIRST, kayitno, geltar NULLS FIRST, teslimtar NULLS FIRST, onarbittar NULLS FIRST);
;
UPDATE kv_surum SET surum = 43;

-- 44
DROP INDEX IF EXISTS kayit_durumu;DROP INDEX IF EXISTS kayit_gelyer_geltar;DROP INDEX IF EXISTS kayit_gelyer_teslimtar;DROP INDEX IF EXISTS kayit_gelyer_onarbittar;DROP INDEX IF EXISTS kayit_geltar_durumu;DROP INDEX IF EXISTS kayit_takipno;DROP INDEX IF EXISTS kayit_kargoirsaliye;DROP INDEX IF EXISTS kayit_istel;DROP INDEX IF EXISTS kayit_adsoy;CREATE INDEX IF NOT EXISTS kayit_adsoy_durumu_kalan ON kayit (adsoy NULLS FIRST, durumu NULLS FIRST, kalan NULLS FIRST);DROP INDEX IF EXISTS kayit_teknisyen_onarbittar;CREATE INDEX kayit_teknisyen_onarbittar ON kayit (teknisyen NULLS FIRST, onarbittar NULLS FIRST, geltar NULLS FIRST) INCLUDE (kayitno);DROP INDEX IF EXISTS kayit_gecerli_marka_geltar;DROP INDEX IF EXISTS kayit_gecerli_marka_teslimtar;DROP INDEX IF EXISTS kayit_gecerli_marka_onarbittar;DROP INDEX IF EXISTS kayit_gecerli_kategori_geltar;DROP INDEX IF EXISTS kayit_gecerli_kategori_teslimtar;DROP INDEX IF EXISTS kayit_gecerli_kategori_onarbittar;DROP INDEX IF EXISTS kayit_gecerli_garantibilgi_geltar;DROP INDEX IF EXISTS kayit_gecerli_garantibilgi_teslimtar;DROP INDEX IF EXISTS kayit_gecerli_garantibilgi_onarbittar;DROP INDEX IF EXISTS kayit_gecerli_teknisyen_geltar;DROP INDEX IF EXISTS kayit_gecerli_teknisyen_teslimtar;DROP INDEX IF EXISTS kayit_gecerli_teknisyen_onarbittar;DROP INDEX IF EXISTS kayit_garantibilgi_adsoy;
;
UPDATE kv_surum SET surum = 44;

-- 45
DROP INDEX IF EXISTS kayit_teslimtar_suzgec;CREATE INDEX kayit_teslimtar_suzgec ON kayit (teslimtar NULLS FIRST) INCLUDE (gelyer, kategori, marka, garantibilgi, teknisyen);DROP INDEX IF EXISTS kayit_teslimtar;DROP INDEX IF EXISTS kayit_onarbittar_suzgec;CREATE INDEX kayit_onarbittar_suzgec ON kayit (onarbittar NULLS FIRST, jetminus(onarbittar, geltar)) INCLUDE (geltar, gelyer, kategori, marka, garantibilgi, teknisyen);DROP INDEX IF EXISTS kayit_onarbittar;DROP INDEX IF EXISTS kayit_geltar_suzgec;CREATE INDEX kayit_geltar_suzgec ON kayit (geltar) INCLUDE (gelyer, kategori, marka, garantibilgi, teknisyen);DROP INDEX IF EXISTS raporlar_rapkn_ikili;CREATE OR REPLACE FUNCTION public.year(d text) RETURNS integer LANGUAGE sql IMMUTABLE CALLED ON NULL INPUT PARALLEL SAFE RETURN CASE WHEN translate(substr(d, 1, 10), '0123456789', '0000000000') COLLATE "C" = '0000-00-00' THEN substr(d, 1, 4)::integer END;CREATE OR REPLACE FUNCTION public.month(d text) RETURNS integer LANGUAGE sql IMMUTABLE CALLED ON NULL INPUT PARALLEL SAFE RETURN CASE WHEN translate(substr(d, 1, 10), '0123456789', '0000000000') COLLATE "C" = '0000-00-00' THEN substr(d, 6, 2)::integer END;CREATE OR REPLACE FUNCTION public.day(d text) RETURNS integer LANGUAGE sql IMMUTABLE CALLED ON NULL INPUT PARALLEL SAFE RETURN CASE WHEN translate(substr(d, 1, 10), '0123456789', '0000000000') COLLATE "C" = '0000-00-00' THEN substr(d, 9, 2)::integer END;
;
UPDATE kv_surum SET surum = 45;

-- 46
CREATE INDEX IF NOT EXISTS kayit_durumu ON kayit (durumu NULLS FIRST, kayitno);DROP INDEX IF EXISTS kayit_gelyer_adsoy;CREATE INDEX IF NOT EXISTS kayit_gelyer_adsoy ON kayit (gelyer NULLS FIRST, adsoy NULLS FIRST) INCLUDE (geltar, teslimtar, onarbittar);
;
UPDATE kv_surum SET surum = 46;

-- 47
CREATE INDEX IF NOT EXISTS kayit_acik_kayitno ON kayit (kayitno) INCLUDE (adsoy) WHERE durumu <> 'TAMAMLANDI';
;
UPDATE kv_surum SET surum = 47;

-- 48
CREATE INDEX IF NOT EXISTS kayit_durumu_ceptel ON kayit (durumu NULLS FIRST, ceptel NULLS FIRST, kayitno, geltar, onarbittar, teslimtar, sergontar, sergeltar);DROP INDEX IF EXISTS kayit_ceptel;CREATE INDEX IF NOT EXISTS kayit_ceptel ON kayit (ceptel NULLS FIRST, kayitno, geltar, onarbittar, teslimtar, sergontar, sergeltar);CREATE INDEX IF NOT EXISTS kayit_teslimsekli_durumu ON kayit (teslimsekli NULLS FIRST, durumu NULLS FIRST, kayitno, teslimtar);CREATE STATISTICS IF NOT EXISTS kayit_ceptel_katla ON (trfold(ceptel) COLLATE "C") FROM kayit;ALTER FUNCTION kv_ikililer(text) COST 100;
;
UPDATE kv_surum SET surum = 48;

-- 49
DROP INDEX IF EXISTS kayit_geltar_adsoy;DROP INDEX IF EXISTS kayit_serino_adsoy;DROP INDEX IF EXISTS kayit_acik_kayitno;DROP INDEX IF EXISTS kayit_gseveservis_adsoy;ALTER TABLE kayit ADD COLUMN IF NOT EXISTS katla_adsoy text COLLATE "C" GENERATED ALWAYS AS (trfold(adsoy)) STORED;CREATE INDEX IF NOT EXISTS kayit_geltar_adsoy ON kayit (geltar NULLS FIRST, kayitno) INCLUDE (katla_adsoy);CREATE INDEX IF NOT EXISTS kayit_serino_adsoy ON kayit (serino NULLS FIRST, kayitno) INCLUDE (katla_adsoy);CREATE INDEX IF NOT EXISTS kayit_acik_kayitno ON kayit (kayitno) INCLUDE (katla_adsoy) WHERE durumu <> 'TAMAMLANDI';CREATE INDEX IF NOT EXISTS kayit_gseveservis_adsoy ON kayit (adsoy NULLS FIRST) INCLUDE (katla_adsoy) WHERE gseveservis = 1;CREATE INDEX IF NOT EXISTS kayit_kayitno_katla ON kayit (kayitno) INCLUDE (katla_adsoy);CREATE INDEX IF NOT EXISTS kayit_gseveservis_kayitno ON kayit (kayitno) INCLUDE (katla_adsoy) WHERE gseveservis = 1;
;
UPDATE kv_surum SET surum = 49;

-- 50
ALTER TABLE kayit ADD COLUMN IF NOT EXISTS katla_serino text COLLATE "C" GENERATED ALWAYS AS (trfold(serino)) STORED;CREATE INDEX IF NOT EXISTS kayit_kayitno_serino ON kayit (kayitno) INCLUDE (katla_serino);
;
UPDATE kv_surum SET surum = 50;

-- 51
DROP INDEX IF EXISTS kayit_gseveservis_kayitno;CREATE INDEX IF NOT EXISTS kayit_gseveservis_kayitno ON kayit (kayitno) INCLUDE (katla_adsoy, adsoy) WHERE gseveservis = 1;
;
UPDATE kv_surum SET surum = 51;
