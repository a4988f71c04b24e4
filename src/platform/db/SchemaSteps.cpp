#include "platform/db/SchemaSteps.h"

#include <array>

namespace kavorin::db {
namespace {

// The version of ICU's Turkish rules that the text indexes of a file (every index of a column
// compared by TRNOCASE) are ordered by, recorded beside them: a start under another version
// rebuilds them first (SqliteEngine.cpp). A file made or brought up to date here records the
// version it runs with; one brought up from before this step was ordered by the rules at hand.
// Run again, it keeps what is recorded.
constexpr SchemaStep kCollationStep =
    "CREATE TABLE IF NOT EXISTS kv_siralama (harmanlama TEXT PRIMARY KEY, surum TEXT NOT NULL);"
    "INSERT OR IGNORE INTO kv_siralama (harmanlama, surum) VALUES ('TRNOCASE', "
    "TRNOCASE_VERSION());";

// Data/PRODATA.mdb. Step k brings version k-1 to k: append a new step at the end, never edit or
// reorder one that has shipped (files out there are at its version already). A step runs in a
// transaction on a connection of the program (the collation TRNOCASE and the Jet functions are
// there); a step that only adds indexes leaves every row as it is.
constexpr std::array<SchemaStep, 51> kMainFileSteps = {
    // 1: the records not yet completed, in arrival order: the open-devices list, the overdue
    //    count and the count of open devices read a few percent of the table instead of all of
    //    it. A query uses it when its condition says Durumu <> 'TAMAMLANDI' as written here.
    "CREATE INDEX IF NOT EXISTS Kayit_acik_Geltar_Durumu ON Kayit (Geltar, Durumu)"
    " WHERE Durumu <> 'TAMAMLANDI';",
    // 2: the device search's starts-with searches by model, tracking number, incoming cargo
    //    number and national id read an index range instead of the whole table.
    "CREATE INDEX IF NOT EXISTS Kayit_Model ON Kayit (Model);"
    "CREATE INDEX IF NOT EXISTS Kayit_takipno ON Kayit (takipno);"
    "CREATE INDEX IF NOT EXISTS Kayit_kargoirsaliye ON Kayit (kargoirsaliye);"
    "CREATE INDEX IF NOT EXISTS Kayit_mustcno ON Kayit (mustcno);",
    // 3: contains indexes of the searched name columns (customer, part and dealer names): an
    //    FTS5 trigram index over the Turkish-folded text (TRFOLD), read through a view of the
    //    folded column and kept by triggers, so `col LIKE '*term*'` reads the candidates from it
    //    (ContainsSearch.h). Only adds indexes; the rows stay as they are.
    "CREATE VIEW ara_Kayit_adsoy_kaynak AS SELECT Kayitno, TRFOLD(adsoy) AS metin FROM Kayit;"
    "CREATE VIRTUAL TABLE ara_Kayit_adsoy USING fts5(metin, content='ara_Kayit_adsoy_kaynak',"
    " content_rowid='Kayitno', tokenize='trigram');"
    "CREATE TRIGGER ara_Kayit_adsoy_ekle AFTER INSERT ON Kayit BEGIN"
    " INSERT INTO ara_Kayit_adsoy (rowid, metin) VALUES (new.Kayitno, TRFOLD(new.adsoy)); END;"
    "CREATE TRIGGER ara_Kayit_adsoy_sil AFTER DELETE ON Kayit BEGIN"
    " INSERT INTO ara_Kayit_adsoy (ara_Kayit_adsoy, rowid, metin) VALUES ('delete', old.Kayitno, "
    "TRFOLD(old.adsoy));"
    " END;"
    "CREATE TRIGGER ara_Kayit_adsoy_degis AFTER UPDATE OF adsoy, Kayitno ON Kayit BEGIN"
    " INSERT INTO ara_Kayit_adsoy (ara_Kayit_adsoy, rowid, metin) VALUES ('delete', old.Kayitno, "
    "TRFOLD(old.adsoy));"
    " INSERT INTO ara_Kayit_adsoy (rowid, metin) VALUES (new.Kayitno, TRFOLD(new.adsoy)); END;"
    "INSERT INTO ara_Kayit_adsoy (ara_Kayit_adsoy) VALUES ('rebuild');"
    "CREATE VIEW ara_Parca_parcaadi_kaynak AS SELECT parcaid, TRFOLD(parcaadi) AS metin FROM Parca;"
    "CREATE VIRTUAL TABLE ara_Parca_parcaadi USING fts5(metin, content='ara_Parca_parcaadi_kaynak',"
    " content_rowid='parcaid', tokenize='trigram');"
    "CREATE TRIGGER ara_Parca_parcaadi_ekle AFTER INSERT ON Parca BEGIN"
    " INSERT INTO ara_Parca_parcaadi (rowid, metin) VALUES (new.parcaid, TRFOLD(new.parcaadi)); "
    "END;"
    "CREATE TRIGGER ara_Parca_parcaadi_sil AFTER DELETE ON Parca BEGIN"
    " INSERT INTO ara_Parca_parcaadi (ara_Parca_parcaadi, rowid, metin) VALUES ('delete', "
    "old.parcaid, TRFOLD(old.parcaadi));"
    " END;"
    "CREATE TRIGGER ara_Parca_parcaadi_degis AFTER UPDATE OF parcaadi, parcaid ON Parca BEGIN"
    " INSERT INTO ara_Parca_parcaadi (ara_Parca_parcaadi, rowid, metin) VALUES ('delete', "
    "old.parcaid, TRFOLD(old.parcaadi));"
    " INSERT INTO ara_Parca_parcaadi (rowid, metin) VALUES (new.parcaid, TRFOLD(new.parcaadi)); "
    "END;"
    "INSERT INTO ara_Parca_parcaadi (ara_Parca_parcaadi) VALUES ('rebuild');"
    "CREATE VIEW ara_musteri_mstrunvan_kaynak AS SELECT mstrno, TRFOLD(mstrunvan) AS metin FROM "
    "musteri;"
    "CREATE VIRTUAL TABLE ara_musteri_mstrunvan USING fts5(metin, "
    "content='ara_musteri_mstrunvan_kaynak',"
    " content_rowid='mstrno', tokenize='trigram');"
    "CREATE TRIGGER ara_musteri_mstrunvan_ekle AFTER INSERT ON musteri BEGIN"
    " INSERT INTO ara_musteri_mstrunvan (rowid, metin) VALUES (new.mstrno, TRFOLD(new.mstrunvan)); "
    "END;"
    "CREATE TRIGGER ara_musteri_mstrunvan_sil AFTER DELETE ON musteri BEGIN"
    " INSERT INTO ara_musteri_mstrunvan (ara_musteri_mstrunvan, rowid, metin) VALUES ('delete', "
    "old.mstrno, TRFOLD(old.mstrunvan));"
    " END;"
    "CREATE TRIGGER ara_musteri_mstrunvan_degis AFTER UPDATE OF mstrunvan, mstrno ON musteri BEGIN"
    " INSERT INTO ara_musteri_mstrunvan (ara_musteri_mstrunvan, rowid, metin) VALUES ('delete', "
    "old.mstrno, TRFOLD(old.mstrunvan));"
    " INSERT INTO ara_musteri_mstrunvan (rowid, metin) VALUES (new.mstrno, TRFOLD(new.mstrunvan)); "
    "END;"
    "INSERT INTO ara_musteri_mstrunvan (ara_musteri_mstrunvan) VALUES ('rebuild');",
    // 4: the dates sent to and back from the outside service centre: a report over a month or a
    //    year of one of them reads its range instead of the whole table.
    "CREATE INDEX IF NOT EXISTS Kayit_Sergontar ON Kayit (Sergontar);"
    "CREATE INDEX IF NOT EXISTS Kayit_Sergeltar ON Kayit (Sergeltar);",
    // 5: a change counter on each service record, raised by the database with every write of a
    //    field a user edits, whoever writes it. The marks written in the background leave it
    //    alone: the web upload's sent flag (webdurum), the visit numbers (gelsay), the spare
    //    device flag (yedekver) and the paid and remaining amounts kept from the cash book
    //    (odenen, kalan). A screen that saves a record it loaded compares the counter and so
    //    never overwrites a change made at another workstation meanwhile.
    "ALTER TABLE Kayit ADD COLUMN degsay INTEGER NOT NULL DEFAULT 0;"
    "CREATE TRIGGER Kayit_degsay AFTER UPDATE OF Durumu, gseveservis, gsnormalservis, Teslimalan,"
    " sonis, krt, Geltar, Gelsaat, dsrvtarih, dsrvsaat, dsrvbolge, servisislem, Gelyer, adsoy,"
    " Evtel, Ceptel, istel, Adres, email, mustcno, kategori, Marka, Model, SeriNo, caseno,"
    " takipno, satan, sataltar, garantibilgi, durumyeni, durumeski, durumkur, Sikayet,"
    " gaksesuar, fhasar, gskargo, yedekalan1, kargoirsaliye, yedekalan2, Teknisyen, onaybilgi,"
    " Yapislem, Gonyer, Sergontar, Sergeltar, onarbilgi, Onarbittar, Teslimtar, teslimsekli,"
    " partop, iscilik, nakliye, artespit, iskonto, kdv, toplam, ustsertop ON Kayit"
    " BEGIN UPDATE Kayit SET degsay = degsay + 1 WHERE Kayitno = NEW.Kayitno; END;",
    // 6: the same counter on each spare device, raised when its brand, model or serial number
    //    is written; its lending state (ycdurum, yckayno) changes with the records it is lent
    //    to and is written by the card as it stands.
    "ALTER TABLE yedekcihaz ADD COLUMN degsay INTEGER NOT NULL DEFAULT 0;"
    "CREATE TRIGGER yedekcihaz_degsay AFTER UPDATE OF ycmarka, ycmodel, ycserino ON yedekcihaz"
    " BEGIN UPDATE yedekcihaz SET degsay = degsay + 1 WHERE ycid = NEW.ycid; END;",
    // 7: the parts movement report reads one day, month or year of the movement log as a range
    //    of its date.
    "CREATE INDEX IF NOT EXISTS parcahar_phartarih ON parcahar (phartarih);",
    // 8: the statistics of repair times read the days of a month or year from one index (the
    //    end date with the arrival date beside it) instead of every record of that period; the
    //    list of devices at an outside service centre reads its status in the order of the date
    //    sent instead of walking every record by that date.
    "CREATE INDEX IF NOT EXISTS Kayit_Onarbittar_Geltar ON Kayit (Onarbittar, Geltar);"
    "CREATE INDEX IF NOT EXISTS Kayit_Durumu_Sergontar ON Kayit (Durumu, Sergontar);",
    // 9: the parts list reads its ten fields in the order of the part code from one index,
    //    instead of looking up every part's row from the code index.
    "CREATE INDEX IF NOT EXISTS Parca_parcakodu_liste ON Parca (parcakodu, parcaadi, paralfiyat,"
    " parbayifiyat, parsatfiyat, paradet, parminuyar, parminstok, parkutu);",
    // 10: the parts invoices: the invoice report reads a range of the registration or invoice
    //     date and the starts-with searches of the firm and the number from an index, and so do
    //     the same-invoice lookups of the saves; the warranty lookup and the serial checks of the
    //     purchase and sale screens find a line by its serial number or part code.
    "CREATE INDEX IF NOT EXISTS ASFATURA_asfatkaytar ON ASFATURA (asfatkaytar);"
    "CREATE INDEX IF NOT EXISTS ASFATURA_asfatfattar ON ASFATURA (asfatfattar);"
    "CREATE INDEX IF NOT EXISTS ASFATURA_asfatfirma ON ASFATURA (asfatfirma);"
    "CREATE INDEX IF NOT EXISTS ASFATURA_asfatfatno ON ASFATURA (asfatfatno);"
    "CREATE INDEX IF NOT EXISTS ASPARCA_asparserno ON ASPARCA (asparserno);"
    "CREATE INDEX IF NOT EXISTS ASPARCA_asparkodu ON ASPARCA (asparkodu);",
    // 11: the cash report sums each figure (a payment kind of the service payments, a type, a
    //     payment kind of a type) over the days of its period from an index that holds the
    //     amount (the types of a kind are found there one index step each), the entry screens'
    //     month lists read the days of one kind, and the report's entries of one type read the
    //     days of that type.
    "CREATE INDEX IF NOT EXISTS Kasa_islem_odeme_tarih ON Kasa (kasaislem, kasaodeme, kasatarih,"
    " kasatutar);"
    "CREATE INDEX IF NOT EXISTS Kasa_islem_turu_tarih ON Kasa (kasaislem, kasaturu, kasatarih,"
    " kasaodeme, kasatutar);"
    "CREATE INDEX IF NOT EXISTS Kasa_islem_tarih ON Kasa (kasaislem, kasatarih, kasaturu);"
    "CREATE INDEX IF NOT EXISTS Kasa_turu_tarih ON Kasa (kasaturu, kasatarih);",
    // 12: the deleted-records report reads the few deletion rows of the operation log, newest
    //     first, from an index of them alone instead of reading the whole log. A query uses it
    //     when its condition says (opharkod = 'CKS' OR opharkod = 'DKS') as written here.
    "CREATE INDEX IF NOT EXISTS oprhar_silinen ON oprhar (opharno)"
    " WHERE (opharkod = 'CKS' OR opharkod = 'DKS');",
    // 13: the customer finder of the intake lists the customers whose name holds the typed text,
    //     grouped in the order of dealer and name: for a common text it walks this index and
    //     stops after the first groups, instead of sorting every match (SqliteSearch.cpp).
    "CREATE INDEX IF NOT EXISTS Kayit_Gelyer_adsoy ON Kayit (Gelyer, adsoy);",
    // 14: the same change counter on each part, dealer and cash entry, raised with every write
    //     of a field that their cards edit, so that a card saving a row it loaded never writes
    //     over a change saved at another workstation meanwhile. A part's stock count is left
    //     out: the part card never writes it, and the stock movements change it all the time.
    "ALTER TABLE Parca ADD COLUMN degsay INTEGER NOT NULL DEFAULT 0;"
    "CREATE TRIGGER Parca_degsay AFTER UPDATE OF parcakodu, parcaadi, paralfiyat, parbayifiyat,"
    " parsatfiyat, parminuyar, parminstok, parkutu ON Parca"
    " BEGIN UPDATE Parca SET degsay = degsay + 1 WHERE parcaid = NEW.parcaid; END;"
    "ALTER TABLE musteri ADD COLUMN degsay INTEGER NOT NULL DEFAULT 0;"
    "CREATE TRIGGER musteri_degsay AFTER UPDATE OF mstrkod, mstrunvan, mstradres, mstrev,"
    " mstrcep, mstris, mstrmail, mstrverda, mstrverno ON musteri"
    " BEGIN UPDATE musteri SET degsay = degsay + 1 WHERE mstrno = NEW.mstrno; END;"
    "ALTER TABLE Kasa ADD COLUMN degsay INTEGER NOT NULL DEFAULT 0;"
    "CREATE TRIGGER Kasa_degsay AFTER UPDATE OF kasakayno, kasatarih, kasauser, kasatutar,"
    " kasaodeme, kasaislem, kasaturu, kasabilgi ON Kasa"
    " BEGIN UPDATE Kasa SET degsay = degsay + 1 WHERE kasaid = NEW.kasaid; END;",
    // 15: the printing settings a new data file starts with, so that the first service form,
    //     label and invoice of a new installation print: what each printing settings screen
    //     writes when it is saved untouched (the service form "101" to "140" with one copy and
    //     the company line at 10 points; the invoice layout FAT_ with 20 lines per invoice; the
    //     sizes of the device label SBE_ and the part label PBE_), and for the two labels the
    //     places of their settings' sample: a row every 3 mm from the top left and the barcode
    //     (of the record number, of the part code) below them. A family of which any row holds a
    //     value has been set up by the workshop and stays as it is; one with no value at all
    //     (missing or empty rows) gets its defaults.
    "CREATE TEMP TABLE kv_varsayilan (aile TEXT, genkod TEXT, gentan TEXT);"
    "INSERT INTO kv_varsayilan WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
    " WHERE i < 40) SELECT 'FORM', CAST(100 + i AS TEXT), CASE WHEN i IN (19, 20, 21, 25, 29, 30)"
    " THEN '0' WHEN i IN (26, 27) THEN '1' WHEN i = 28 THEN '10' WHEN i > 30 THEN CAST(i AS TEXT)"
    " ELSE '' END FROM n;"
    "INSERT INTO kv_varsayilan WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
    " WHERE i < 60) SELECT 'SBE', 'SBE_' || i, CASE WHEN i IN (3, 5) THEN '5' WHEN i = 4 THEN '3'"
    " WHEN i = 6 THEN '50' WHEN i = 7 THEN 'FİRMA - SERVİS ADI' WHEN i IN (8, 9) THEN '0'"
    " WHEN i = 20 THEN '1' WHEN i BETWEEN 21 AND 33 THEN CAST(3 * (i - 20) AS TEXT)"
    " WHEN i = 40 THEN '42' WHEN i BETWEEN 41 AND 53 OR i = 60 THEN '3' ELSE '' END FROM n;"
    "INSERT INTO kv_varsayilan WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
    " WHERE i < 60) SELECT 'PBE', 'PBE_' || i, CASE WHEN i IN (3, 5) THEN '5' WHEN i = 4 THEN '3'"
    " WHEN i = 6 THEN '50' WHEN i = 7 THEN 'FİRMA - SERVİS ADI' WHEN i IN (8, 9) THEN '0'"
    " WHEN i = 20 THEN '1' WHEN i BETWEEN 21 AND 26 THEN CAST(3 * (i - 20) AS TEXT)"
    " WHEN i = 40 THEN '21' WHEN i BETWEEN 41 AND 46 OR i = 60 THEN '3' ELSE '' END FROM n;"
    "INSERT INTO kv_varsayilan WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
    " WHERE i < 25) SELECT 'FAT', 'FAT_YAN_' || i, '0' FROM n UNION ALL SELECT 'FAT',"
    " 'FAT_UST_' || i, '0' FROM n UNION ALL SELECT 'FAT', 'FAT_GEN_' || i, CASE WHEN i <= 4"
    " THEN '0' WHEN i = 10 THEN '1' WHEN i = 11 THEN '8' WHEN i = 12 THEN '40' WHEN i = 14"
    " THEN '20' ELSE '' END FROM n;"
    "DELETE FROM kv_varsayilan WHERE aile IN (SELECT v.aile FROM kv_varsayilan v"
    " JOIN tblgeneltan t ON t.genkod = v.genkod WHERE trim(ifnull(t.gentan, '')) <> '');"
    "UPDATE tblgeneltan SET gentan = (SELECT v.gentan FROM kv_varsayilan v"
    " WHERE v.genkod = tblgeneltan.genkod) WHERE genkod IN (SELECT genkod FROM kv_varsayilan);"
    "INSERT INTO tblgeneltan (genkod, gentan) SELECT genkod, gentan FROM kv_varsayilan v"
    " WHERE NOT EXISTS (SELECT 1 FROM tblgeneltan t WHERE t.genkod = v.genkod);"
    "DROP TABLE kv_varsayilan;",
    // 16: the list of the customer names of the service records (ContainsSearch.h): one row per
    // name
    //     as the column compares it, with the Turkish-folded spellings it was written in and the
    //     number of records that hold it, kept by triggers. A search for a text of any length
    //     within the names reads the far fewer names first, and a list in the order of the name
    //     walks them in that order. Only adds a table; the records stay as they are.
    "CREATE TABLE adlar_Kayit_adsoy (ad TEXT COLLATE TRNOCASE PRIMARY KEY, katla TEXT NOT NULL,"
    " sayi INTEGER NOT NULL) WITHOUT ROWID;"
    "INSERT INTO adlar_Kayit_adsoy (ad, katla, sayi)"
    " SELECT ad, char(1) || group_concat(k, char(1)) || char(1), sum(n) FROM"
    " (SELECT min(adsoy) AS ad, TRFOLD(adsoy) AS k, count(*) AS n FROM Kayit"
    " WHERE adsoy IS NOT NULL GROUP BY 2) GROUP BY ad COLLATE TRNOCASE;"
    "CREATE TRIGGER adlar_Kayit_adsoy_ekle AFTER INSERT ON Kayit WHEN new.adsoy IS NOT NULL BEGIN"
    " INSERT INTO adlar_Kayit_adsoy (ad, katla, sayi)"
    " VALUES (new.adsoy, char(1) || TRFOLD(new.adsoy) || char(1), 1)"
    " ON CONFLICT (ad) DO UPDATE SET sayi = sayi + 1, katla = CASE WHEN instr(katla,"
    " excluded.katla) THEN katla ELSE katla || substr(excluded.katla, 2) END; END;"
    "CREATE TRIGGER adlar_Kayit_adsoy_sil AFTER DELETE ON Kayit WHEN old.adsoy IS NOT NULL BEGIN"
    " UPDATE adlar_Kayit_adsoy SET sayi = sayi - 1 WHERE ad = old.adsoy; END;"
    "CREATE TRIGGER adlar_Kayit_adsoy_degis AFTER UPDATE OF adsoy ON Kayit"
    " WHEN old.adsoy IS NOT new.adsoy COLLATE BINARY BEGIN"
    " UPDATE adlar_Kayit_adsoy SET sayi = sayi - 1 WHERE old.adsoy IS NOT NULL AND ad = old.adsoy;"
    " INSERT INTO adlar_Kayit_adsoy (ad, katla, sayi)"
    " SELECT new.adsoy, char(1) || TRFOLD(new.adsoy) || char(1), 1 WHERE new.adsoy IS NOT NULL"
    " ON CONFLICT (ad) DO UPDATE SET sayi = sayi + 1, katla = CASE WHEN instr(katla,"
    " excluded.katla) THEN katla ELSE katla || substr(excluded.katla, 2) END; END;",
    // 17: the device search without completed records reads the open records' names, statuses,
    //     arrival dates and serial numbers from one small index instead of walking every record
    //     in the order asked for. A query uses it when its condition says Durumu <> 'TAMAMLANDI'
    //     as written here.
    "CREATE INDEX IF NOT EXISTS Kayit_acik_adsoy ON Kayit (adsoy, Durumu, Geltar, SeriNo)"
    " WHERE Durumu <> 'TAMAMLANDI';",
    // 18: the statistics of delivered devices of one brand count a month or a year of that brand
    //     from one index instead of reading every record delivered in it.
    "CREATE INDEX IF NOT EXISTS Kayit_Marka_Teslimtar ON Kayit (Marka, Teslimtar);",
    // 19: the device search sorted by arrival date or serial number walks the order in an index
    //     that holds the customer name beside it: a name that does not match is passed over
    //     without reading its record (SqliteSearch.cpp).
    "CREATE INDEX IF NOT EXISTS Kayit_Geltar_adsoy ON Kayit (Geltar, adsoy);"
    "CREATE INDEX IF NOT EXISTS Kayit_SeriNo_adsoy ON Kayit (SeriNo, adsoy);",
    // 20: the lists of one status (and their counts) read the open records of that status in
    //     arrival order from one small index, whatever else they filter by. A query uses it when
    //     its condition says Durumu <> 'TAMAMLANDI' as written here (step 26 puts an index of
    //     every status in its place).
    "CREATE INDEX IF NOT EXISTS Kayit_acik_Durumu_Geltar ON Kayit (Durumu, Geltar)"
    " WHERE Durumu <> 'TAMAMLANDI';",
    // 21: nothing in the file. The server makes its list of the customer names here (the file
    //     has had it since step 16).
    "",
    // 22: nothing. The server's step adds indexes of its own for the statistics' YEAR() and
    //     MONTH() (SchemaStepsPg.cpp); the file's translation reads the date indexes above.
    "",
    // 23: nothing. The server's step gives its date arithmetic the file's numbers for any text
    //     and an index of the repair times (SchemaStepsPg.cpp); the file's arithmetic is a
    //     function of the program.
    "",
    // 24: nothing. The server adds an index of the customer names with the place of arrival for
    //     its intake's finder (SchemaStepsPg.cpp); the file's finder reads its list of the names.
    "",
    // 25: the version of ICU's Turkish rules the file's text indexes are ordered by
    //     (kCollationStep).
    kCollationStep,
    // 26: the change counter of step 14 on each user, raised with every write of the name, the
    //     rights or the active flag, so that the rights screen saving a user it loaded never
    //     gives back a right that another manager took away meanwhile (or takes back one given).
    //     A password alone leaves it: the user's own change of it stays the user's.
    "ALTER TABLE tbluser ADD COLUMN degsay INTEGER NOT NULL DEFAULT 0;"
    "CREATE TRIGGER tbluser_degsay AFTER UPDATE OF usradsoy, usryetki, usraktif ON tbluser"
    " BEGIN UPDATE tbluser SET degsay = degsay + 1 WHERE rowid = NEW.rowid; END;",
    // 27: the letterhead layouts of the three brands (ASF1_, ASF2_, ASF3_) start, as the other
    //     printing settings do since step 15, with what their settings screen writes when it is
    //     saved untouched: every place 0, regular print, font size 8, 40 characters a line. A
    //     brand any of whose rows holds a value has been set up by the workshop and stays as it
    //     is; one with no value at all gets its defaults.
    "CREATE TEMP TABLE kv_varsayilan (aile TEXT, genkod TEXT, gentan TEXT);"
    "INSERT INTO kv_varsayilan WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
    " WHERE i < 25), b(p) AS (VALUES ('ASF1_'), ('ASF2_'), ('ASF3_'))"
    " SELECT p, p || 'YAN_' || i, '0' FROM b, n UNION ALL SELECT p, p || 'UST_' || i, '0'"
    " FROM b, n UNION ALL SELECT p, p || 'GEN_' || i, CASE WHEN i <= 4 THEN '0' WHEN i = 10"
    " THEN '1' WHEN i = 11 THEN '8' WHEN i = 12 THEN '40' ELSE '' END FROM b, n;"
    "DELETE FROM kv_varsayilan WHERE aile IN (SELECT v.aile FROM kv_varsayilan v"
    " JOIN tblgeneltan t ON t.genkod = v.genkod WHERE trim(ifnull(t.gentan, '')) <> '');"
    "UPDATE tblgeneltan SET gentan = (SELECT v.gentan FROM kv_varsayilan v"
    " WHERE v.genkod = tblgeneltan.genkod) WHERE genkod IN (SELECT genkod FROM kv_varsayilan);"
    "INSERT INTO tblgeneltan (genkod, gentan) SELECT genkod, gentan FROM kv_varsayilan v"
    " WHERE NOT EXISTS (SELECT 1 FROM tblgeneltan t WHERE t.genkod = v.genkod);"
    "DROP TABLE kv_varsayilan;",
    // 28: the lists of one status read that status in arrival order from an index of every
    //     status and its arrival date, as their condition `Durumu = 'x'` stands; it takes the
    //     place of step 20's index of the open records, which a query reads only when it says
    //     Durumu <> 'TAMAMLANDI' besides.
    //     The parts list, ordered by the part code and then the key, reads its ten fields from
    //     one index that holds the key after the code (step 9's index had it last).
    "CREATE INDEX IF NOT EXISTS Kayit_Durumu_Geltar ON Kayit (Durumu, Geltar);"
    "DROP INDEX IF EXISTS Kayit_acik_Durumu_Geltar;"
    "DROP INDEX IF EXISTS Parca_parcakodu_liste;"
    "CREATE INDEX Parca_parcakodu_liste ON Parca (parcakodu, parcaid, parcaadi, paralfiyat,"
    " parbayifiyat, parsatfiyat, paradet, parminuyar, parminstok, parkutu);",
    // 29: the statistics count a month or a year by the arrival, delivery or repair-end date
    //     under any of their filters (dealer, device type, brand, warranty, technician) from one
    //     index per date that holds the filters' columns beside it (the repair end also the
    //     arrival date its days are counted from), without reading a record. A dealer's
    //     records, which the engine reads through the index of the dealer's name once one is
    //     chosen, have the three dates beside that name in an index each, so that a month or a
    //     year of one dealer is read as a range. They take the place of the indexes of those
    //     dates alone and of step 18's index of the brand and the delivery date; what read those
    //     reads the new ones.
    "CREATE INDEX IF NOT EXISTS Kayit_Geltar_suzgec ON Kayit (Geltar, Gelyer, kategori, Marka,"
    " garantibilgi, Teknisyen);"
    "CREATE INDEX IF NOT EXISTS Kayit_Teslimtar_suzgec ON Kayit (Teslimtar, Gelyer, kategori,"
    " Marka, garantibilgi, Teknisyen);"
    "CREATE INDEX IF NOT EXISTS Kayit_Onarbittar_suzgec ON Kayit (Onarbittar, Geltar, Gelyer,"
    " kategori, Marka, garantibilgi, Teknisyen);"
    "CREATE INDEX IF NOT EXISTS Kayit_Gelyer_Geltar ON Kayit (Gelyer, Geltar);"
    "CREATE INDEX IF NOT EXISTS Kayit_Gelyer_Teslimtar ON Kayit (Gelyer, Teslimtar);"
    "CREATE INDEX IF NOT EXISTS Kayit_Gelyer_Onarbittar ON Kayit (Gelyer, Onarbittar, Geltar);"
    "DROP INDEX IF EXISTS Kayit_Teslimtar;"
    "DROP INDEX IF EXISTS Kayit_Marka_Teslimtar;"
    "DROP INDEX IF EXISTS Kayit_Onarbittar;"
    "DROP INDEX IF EXISTS Kayit_Onarbittar_Geltar;",
    // 30: the detailed query of one brand over a range of arrival dates reads that brand's
    //     records of the range from one index, and that of one warranty code over a range of
    //     delivery dates those of the code; neither reads every record of the range to keep a
    //     few of them.
    "CREATE INDEX IF NOT EXISTS Kayit_Marka_Geltar ON Kayit (Marka, Geltar);"
    "CREATE INDEX IF NOT EXISTS Kayit_garantibilgi_Teslimtar ON Kayit (garantibilgi, Teslimtar);",
    // 31: nothing in the file (the server's fold of the contains searches made cheaper).
    "",
    // 32: the general report's summary of a range of arrival dates reads what it counts and adds
    //     up (the warranty code, the repair end, the eight amounts) from one index of the arrival
    //     date, without reading a record. The on-site list's search of a customer's name reads
    //     the names of the on-site records, a few of all, from an index of theirs alone, not
    //     every record of the names. The parts view finds the parts of a record by its number
    //     compared letter for letter.
    "CREATE INDEX IF NOT EXISTS Kayit_Geltar_rapor ON Kayit (Geltar, garantibilgi, Onarbittar,"
    " partop, iscilik, nakliye, artespit, iskonto, toplam, odenen, kalan);"
    "CREATE INDEX IF NOT EXISTS Kayit_gseveservis_adsoy ON Kayit (adsoy) WHERE gseveservis = 1;"
    "CREATE INDEX IF NOT EXISTS raporlar_rapkn_ikili ON raporlar (rapkn COLLATE BINARY);",
    // 33: the device search's starts-with boxes (dealer, model, serial number, tracking number,
    //     incoming cargo number, national id) read their candidates from an index of the folded
    //     text (ContainsSearch.h): the Turkish order of the column holds the texts of a letter
    //     with marks beside those of the letter without, so that "MU" read through it every
    //     record of "MÜŞTERİ" too. The column beside it lets the LIKE and a count read the index
    //     alone.
    "CREATE INDEX IF NOT EXISTS katla_Kayit_Gelyer ON Kayit (TRFOLD(Gelyer), Gelyer);"
    "CREATE INDEX IF NOT EXISTS katla_Kayit_Model ON Kayit (TRFOLD(Model), Model);"
    "CREATE INDEX IF NOT EXISTS katla_Kayit_SeriNo ON Kayit (TRFOLD(SeriNo), SeriNo);"
    "CREATE INDEX IF NOT EXISTS katla_Kayit_takipno ON Kayit (TRFOLD(takipno), takipno);"
    "CREATE INDEX IF NOT EXISTS katla_Kayit_kargoirsaliye ON Kayit (TRFOLD(kargoirsaliye), "
    "kargoirsaliye);"
    "CREATE INDEX IF NOT EXISTS katla_Kayit_mustcno ON Kayit (TRFOLD(mustcno), mustcno);",
    // 34: nothing in the file (the server's statistics of the folded texts).
    "",
    // 35: nothing in the file (the server's indexes of the parts' names and codes).
    "",
    // 36: nothing in the file (its indexes of the folded texts hold the record number, the
    //     table's row key, already).
    "",
    // 37: nothing in the file (the server's fold, made cheaper).
    "",
    // 38: nothing in the file (its indexes of step 19 hold the row key already).
    "",
    // 39: nothing in the file (the server's index of the pieces of the parts' names).
    "",
    // 40: nothing in the file (its indexes of a filter column beside a date hold the row key
    //     already).
    "",
    // 41: nothing in the file (its index of the repair end holds the technician, step 29).
    "",
    // 42: nothing in the file (the server's indexes of a filter beside each date of the
    //     statistics; the file compares the filters of its step 29's indexes at a fraction of
    //     the server's cost).
    "",
    // 43: nothing in the file (the server's index of a warranty code's records in the order of
    //     the customer's name; the file reads such a range from step 30's index and sorts it).
    "",
    // 44: the indexes of the records that earn their keep, as docs/PERFORMANCE.md weighs them;
    //     every save of a record writes each. The status alone is the start of the status with
    //     the arrival date; a dealer's records are few enough to read whole through the
    //     dealer's other indexes, so its three dates beside the name go; the arrival date with
    //     the status is read as well from the arrival date's other indexes; the starts-with
    //     searches of the tracking and incoming cargo numbers read the indexes of their folded
    //     texts (step 33), and nothing looks up the work telephone. The customer name
    //     holds the status and the amount owed beside it, so that opening a record finds the
    //     name's completed records that still owe money without reading the name's records; a
    //     technician's repair ends hold the arrival date beside them, so that the statistics of
    //     one technician read that technician's days alone.
    "DROP INDEX IF EXISTS Kayit_Durumu;"
    "DROP INDEX IF EXISTS Kayit_Gelyer_Geltar;"
    "DROP INDEX IF EXISTS Kayit_Gelyer_Teslimtar;"
    "DROP INDEX IF EXISTS Kayit_Gelyer_Onarbittar;"
    "DROP INDEX IF EXISTS Kayit_Geltar_Durumu;"
    "DROP INDEX IF EXISTS Kayit_takipno;"
    "DROP INDEX IF EXISTS Kayit_kargoirsaliye;"
    "DROP INDEX IF EXISTS Kayit_istel;"
    "DROP INDEX IF EXISTS Kayit_adsoy;"
    "CREATE INDEX IF NOT EXISTS Kayit_adsoy_Durumu_kalan ON Kayit (adsoy, Durumu, kalan);"
    "CREATE INDEX IF NOT EXISTS Kayit_Teknisyen_Onarbittar ON Kayit (Teknisyen, Onarbittar,"
    " Geltar);",
    // 45: the parts view finds a record's parts through the number's own index (the column's
    //     collation), so the index of the number compared letter for letter (step 32) goes.
    "DROP INDEX IF EXISTS raporlar_rapkn_ikili;",
    // 46: the bulk message lists and a dealer's statistics read what keys them. The records of
    //     one status in the order of the record number (the devices in service of one status:
    //     the arrival date's index of the status gives another order, and the file counts every
    //     status as a tenth of the records, so it read the whole table rather than sort them).
    //     The mobile numbers hold the record number after them, the order of the list of all
    //     customers, and the five dates its range may be on, so that its walk of the numbers
    //     tests the range in the index and reads only the records in it. A dealer's names hold
    //     the three dates of the statistics, so that the statistics of one dealer read that
    //     dealer's entries of the index alone, not every record of the dealer.
    "CREATE INDEX IF NOT EXISTS Kayit_Durumu ON Kayit (Durumu);"
    "DROP INDEX IF EXISTS Kayit_Ceptel;"
    "CREATE INDEX IF NOT EXISTS Kayit_Ceptel ON Kayit (Ceptel, Kayitno, Geltar, Onarbittar,"
    " Teslimtar, Sergontar, Sergeltar);"
    "DROP INDEX IF EXISTS Kayit_Gelyer_adsoy;"
    "CREATE INDEX IF NOT EXISTS Kayit_Gelyer_adsoy ON Kayit (Gelyer, adsoy, Geltar, Teslimtar,"
    " Onarbittar);",
    // 47: nothing in the file: the server's index of the open records (SchemaStepsPg.cpp), which
    //     the file's search of the open records does not need.
    "",
    // 48: the mobile numbers of each status in the order of the list of all customers, with the
    //     five dates its range may be on: that list with one status chosen walks the status's
    //     numbers and tests the range in the index, where it read the status's range of arrival
    //     dates and sorted every record of it before its first row (the completed records of ten
    //     years, 2.75 s at a million records). The status alone stays: the devices in service of
    //     one status walk it in the order of the record number, where through this index they
    //     sort every record of the status first.
    "CREATE INDEX IF NOT EXISTS Kayit_Durumu_Ceptel ON Kayit (Durumu, Ceptel, Kayitno, Geltar,"
    " Onarbittar, Teslimtar, Sergontar, Sergeltar);",
    // 49: nothing in the file: the server's indexes of the records and of the on-site records in
    //     the order of the record number with the customer's name (SchemaStepsPg.cpp). The
    //     file's table is itself in that order, and reads the on-site names from the index of
    //     step 32 with their row keys.
    "",
    // 50: nothing in the file: the server's serial number folded as stored (SchemaStepsPg.cpp);
    //     the file's walk reads the table in the order of the record number.
    "",
    // 51: nothing in the file: the server's on-site records' names beside their record numbers
    //     (SchemaStepsPg.cpp); the file reads them with their row keys from step 32's index.
    "",
};

// Data/SMSDATA.MDB. Version 0 is the set-up's SQL.
constexpr std::array<SchemaStep, 1> kSmsFileSteps = {
    // 1: as step 25 of the main file.
    kCollationStep,
};

}  // namespace

std::span<const SchemaStep> MainFileSteps() {
    return kMainFileSteps;
}

std::span<const SchemaStep> SmsFileSteps() {
    return kSmsFileSteps;
}

}  // namespace kavorin::db
