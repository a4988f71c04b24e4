-- Main database (Data/PRODATA.mdb).
PRAGMA journal_mode=WAL;

-- Run once by the sqlite3 command-line tool on a new, empty file (scripts/setup.sh); the program
-- itself never creates or alters a table.
--
-- This is version 0 of the file (PRAGMA user_version). The schema steps after it are the table
-- in src/platform/db/SchemaSteps.cpp: kavorin_makedb runs them on a new file right after this
-- script, and the program runs the missing ones on an existing file when it starts (after a
-- copy into Yedekler). A change of the schema is a new step there, not an edit of this file.
--
-- Conventions:
--   * A counter key is INTEGER PRIMARY KEY AUTOINCREMENT: the database numbers new rows and never
--     reuses a number.
--   * Text columns compare and sort Turkish text without regard to case (i/İ and ı/I are pairs)
--     through the collation TRNOCASE, which the database layer registers on every connection. The
--     number after "--" is the longest text the screens let into the field; SQLite keeps any
--     length, so it is documentation only.
--   * Dates are ISO text "YYYY-MM-DD", times "HH:MM" or "HH:MM:SS" as noted; both are plain TEXT
--     (byte order is date order), so they carry no collation.
--   * Money is REAL, counts are INTEGER, yes/no fields are INTEGER 1/0 and read 0 when not set.
--
-- Collation: the sqlite3 tool does not know TRNOCASE and refuses it already in CREATE TABLE, not
-- only when a query uses it. So the tables below are created with the built-in NOCASE, and the
-- last statements of this file rename NOCASE to TRNOCASE in the stored table definitions. Every
-- table is empty at that point, so the indexes (which take their collation from the column) are
-- valid under either rule and need no rebuild. Afterwards the file is usable only on a connection
-- that has TRNOCASE registered: the sqlite3 tool can still list tables and read rows, but any
-- comparison, sort or write that touches an indexed text column fails there with "no such
-- collation sequence". Should the ordering rules of TRNOCASE ever change, existing files need
-- "REINDEX TRNOCASE;" on a connection of the program.

-- Service records: one row per visit of one device, from intake until it is handed back.
CREATE TABLE Kayit (
  Kayitno INTEGER PRIMARY KEY AUTOINCREMENT, -- record number ("KAYIT NO")
  Durumu TEXT COLLATE NOCASE,                 -- 25: status
  gseveservis INTEGER DEFAULT 0,              -- yes/no: on-site service
  gsnormalservis INTEGER DEFAULT 0,           -- yes/no: "Normal Servis" box
  Teslimalan TEXT COLLATE NOCASE,             -- 20: user who took the device in
  sonis TEXT COLLATE NOCASE,                  -- 20: user of the last save
  gelsay INTEGER,                             -- visit ordinal of the serial number and model
  webdurum TEXT COLLATE NOCASE,               -- 1: web upload flag, "E" waiting, "H" uploaded
  krt INTEGER DEFAULT 0,                      -- yes/no: back up the customer's data
  Geltar TEXT,                                -- date: arrival
  Gelsaat TEXT,                               -- 5: arrival time "HH:MM"
  dsrvtarih TEXT,                             -- date: on-site service, Null for normal service
  dsrvsaat TEXT,                              -- 5: on-site service time "HH:MM"
  dsrvbolge TEXT COLLATE NOCASE,              -- 20: on-site service region
  servisislem TEXT COLLATE NOCASE,            -- 1: kind of on-site job, "0" to "2"
  Gelyer TEXT COLLATE NOCASE,                 -- 50: dealer name, or "MÜŞTERİ" for a walk-in
  adsoy TEXT COLLATE NOCASE,                  -- 50: customer name
  Evtel TEXT COLLATE NOCASE,                  -- 15: telephone, digits only
  Ceptel TEXT COLLATE NOCASE,                 -- 15: mobile number, digits only
  istel TEXT COLLATE NOCASE,                  -- 15: fax, digits only
  Adres TEXT COLLATE NOCASE,                  -- 100: address
  email TEXT COLLATE NOCASE,                  -- 50: e-mail address
  mustcno TEXT COLLATE NOCASE,                -- 15: national identity number
  kategori TEXT COLLATE NOCASE,               -- 20: device type
  Marka TEXT COLLATE NOCASE,                  -- 20: brand
  Model TEXT COLLATE NOCASE,                  -- 20: model
  SeriNo TEXT COLLATE NOCASE,                 -- 25: serial number, "SNOC" + record number if none
  caseno TEXT COLLATE NOCASE,                 -- 15: box and shelf / outgoing cargo (see yedekalan2)
  takipno TEXT COLLATE NOCASE,                -- 15: tracking number or special code
  satan TEXT COLLATE NOCASE,                  -- 20: seller firm
  sataltar TEXT,                              -- date: purchase invoice, Null when not given
  garantibilgi TEXT COLLATE NOCASE,           -- 2: warranty code "YG", "SG" or "NG"
  durumyeni INTEGER DEFAULT 0,                -- yes/no: new device
  durumeski INTEGER DEFAULT 0,                -- yes/no: old device
  durumkur INTEGER DEFAULT 0,                 -- yes/no: tampered device
  Sikayet TEXT COLLATE NOCASE,                -- 200: complaint
  gaksesuar TEXT COLLATE NOCASE,              -- 100: accessories that came with the device
  fhasar TEXT COLLATE NOCASE,                 -- 100: physical damage, outer appearance
  gskargo INTEGER DEFAULT 0,                  -- yes/no: came by cargo
  yedekalan1 TEXT COLLATE NOCASE,             -- 15: incoming cargo company
  kargoirsaliye TEXT COLLATE NOCASE,          -- 15: incoming cargo tracking number
  yedekalan2 TEXT COLLATE NOCASE,             -- 15: outgoing cargo / box and shelf; the record
                                              --     screen edits it in "Kutu No - Raf No" and
                                              --     caseno in "Giden Kargo Bilgisi"
  yedekver INTEGER DEFAULT 0,                 -- yes/no: a spare device was lent under this record
  Teknisyen TEXT COLLATE NOCASE,              -- 20 (technician names are defined with up to 30)
  onaybilgi TEXT COLLATE NOCASE,              -- 1: awaited approval, "0" to "6"
  Yapislem TEXT COLLATE NOCASE,               -- 250: work done
  Gonyer TEXT COLLATE NOCASE,                 -- 20: outside service centre, empty when not sent
  Sergontar TEXT,                             -- date: sent to the outside service centre
  Sergeltar TEXT,                             -- date: back from the outside service centre
  onarbilgi TEXT COLLATE NOCASE,              -- 20: repair result
  Onarbittar TEXT,                            -- date: repair end
  Teslimtar TEXT,                             -- date: delivery
  teslimsekli TEXT COLLATE NOCASE,            -- 10: "ELDEN", "KARGO", "KURYE" or "ADRESE"
  partop REAL,                                -- parts total
  iscilik REAL,                               -- labour fee
  nakliye REAL,                               -- transport fee
  artespit REAL,                              -- fault-detection fee
  iskonto REAL,                               -- discount
  kdv REAL,                                   -- VAT amount
  toplam REAL,                                -- total fee
  odenen REAL,                                -- amount paid
  kalan REAL,                                 -- amount still owed
  ustsertop REAL                              -- fee of the outside service centre
);
CREATE INDEX Kayit_Durumu ON Kayit (Durumu);
-- Arrival-date ranges, and the overdue count (arrived before a day, not in given statuses).
CREATE INDEX Kayit_Geltar_Durumu ON Kayit (Geltar, Durumu);
CREATE INDEX Kayit_Teslimtar ON Kayit (Teslimtar);
CREATE INDEX Kayit_Onarbittar ON Kayit (Onarbittar);
CREATE INDEX Kayit_SeriNo_Model ON Kayit (SeriNo, Model);
CREATE INDEX Kayit_Gelyer_kalan ON Kayit (Gelyer, kalan);
CREATE INDEX Kayit_adsoy ON Kayit (adsoy);
CREATE INDEX Kayit_Ceptel ON Kayit (Ceptel);
CREATE INDEX Kayit_Evtel ON Kayit (Evtel);
CREATE INDEX Kayit_istel ON Kayit (istel);
CREATE INDEX Kayit_webdurum ON Kayit (webdurum);

-- Brand and model pairs offered by the model finder. A pair is found by its two texts; the
-- table has no key of its own.
CREATE TABLE Model (
  Marka TEXT COLLATE NOCASE,                  -- 20: brand
  Model TEXT COLLATE NOCASE,                  -- 30: model (20 reach a service record)
  Modelkat TEXT COLLATE NOCASE                -- read by the definitions list, written by nobody
);
CREATE INDEX Model_Marka_Model ON Model (Marka, Model);

-- Settings and pick-lists: one row per list entry under its list code, one row per single
-- setting under its key, one row per element of a numbered key family.
CREATE TABLE tblgeneltan (
  genid INTEGER PRIMARY KEY AUTOINCREMENT,
  genkod TEXT COLLATE NOCASE,                 -- 20: list code or setting key ("3", "92", "SBE_7")
  gentan TEXT COLLATE NOCASE,                 -- 255: entry or value (entries up to 100)
  gendetay TEXT COLLATE NOCASE                -- 30: technician's mobile number (list "2")
);
CREATE INDEX tblgeneltan_genkod ON tblgeneltan (genkod);

-- Dealers. A dealer is linked to records and payments by name only.
CREATE TABLE musteri (
  mstrno INTEGER PRIMARY KEY AUTOINCREMENT,
  mstrkod TEXT COLLATE NOCASE,                -- 1: "S" for a dealer
  mstrunvan TEXT COLLATE NOCASE,              -- 50: dealer name
  mstradres TEXT COLLATE NOCASE,              -- 100: address
  mstrev TEXT COLLATE NOCASE,                 -- 15: telephone, digits only
  mstrcep TEXT COLLATE NOCASE,                -- 15: mobile number, digits only
  mstris TEXT COLLATE NOCASE,                 -- 15: fax, digits only
  mstrmail TEXT COLLATE NOCASE,               -- 50: e-mail address
  mstrverda TEXT COLLATE NOCASE,              -- 20: tax office
  mstrverno TEXT COLLATE NOCASE               -- 20: tax number
);
CREATE INDEX musteri_mstrunvan ON musteri (mstrunvan);

-- Dealer payments; the note lists the records that received money.
CREATE TABLE carihesap (
  chkn INTEGER PRIMARY KEY AUTOINCREMENT,
  chgelyer TEXT COLLATE NOCASE,               -- 50: paying dealer, or "MÜŞTERİ"
  chtarih TEXT,                               -- date: payment
  chuser TEXT COLLATE NOCASE,                 -- 20: user who recorded it
  chodenen REAL,                              -- whole amount paid
  chodesek TEXT COLLATE NOCASE,               -- 11: "NAKIT ODEME", "BANKA" or "KREDI KARTI"
  chack TEXT COLLATE NOCASE                   -- long text: the payment's note
);
CREATE INDEX carihesap_chgelyer ON carihesap (chgelyer);

-- Parts master.
CREATE TABLE Parca (
  parcaid INTEGER PRIMARY KEY AUTOINCREMENT,
  parcakodu TEXT COLLATE NOCASE,              -- 20: part code, unique by the screens' checks
  parcaadi TEXT COLLATE NOCASE,               -- 50: part name
  paralfiyat REAL,                            -- purchase price
  parbayifiyat REAL,                          -- dealer price
  parsatfiyat REAL,                           -- sale price
  paradet INTEGER,                            -- stock count, may be negative
  parminuyar INTEGER DEFAULT 0,               -- yes/no: warn at minimum stock
  parminstok INTEGER,                         -- 4 digits: minimum stock level
  parkutu TEXT COLLATE NOCASE                 -- 5: drawer
);
CREATE INDEX Parca_parcakodu ON Parca (parcakodu);

-- Stock movements: one row for every change of a part's stock count; rows are never changed.
CREATE TABLE parcahar (
  pharid INTEGER PRIMARY KEY AUTOINCREMENT,
  phartarih TEXT,                             -- date: day of the movement
  pharuser TEXT COLLATE NOCASE,               -- 20: user
  phartipi TEXT COLLATE NOCASE,               -- 5: "GIRIS" or "CIKIS"
  pharparkod TEXT COLLATE NOCASE,             -- 20: part code at the time
  pharparad TEXT COLLATE NOCASE,              -- 50: part name at the time
  pharstokadet INTEGER,                       -- stock count before
  pharadet INTEGER,                           -- quantity moved
  pharkalan INTEGER,                          -- stock count after
  pharfatno TEXT COLLATE NOCASE,              -- 15: invoice number of an invoice movement
  pharcihazno TEXT COLLATE NOCASE,            -- 10: service record number as text
  phargarcihaz INTEGER DEFAULT 0,             -- yes/no: record under warranty
  pharkodu TEXT COLLATE NOCASE,               -- 10: party of an exit ("CIHAZ", "BAYI", ...)
  phardetay TEXT COLLATE NOCASE,              -- 50: description
  pharfiyat REAL,                             -- unit price
  pharserno TEXT COLLATE NOCASE               -- 25: serial number (invoice lines)
);
CREATE INDEX parcahar_pharparkod ON parcahar (pharparkod);
CREATE INDEX parcahar_phartarih ON parcahar (phartarih);

-- Parts used on a service record.
CREATE TABLE raporlar (
  raporid INTEGER PRIMARY KEY AUTOINCREMENT,
  rapkn TEXT COLLATE NOCASE,                  -- 10: service record number as text
  rapparno INTEGER,                           -- parcaid of the part
  rapparkodu TEXT COLLATE NOCASE,             -- 20: part code
  rapac TEXT COLLATE NOCASE,                  -- 50: part name
  rapadet INTEGER,                            -- quantity, at least 1
  rapucret REAL,                              -- unit price charged
  rapalfiyat REAL                             -- unit purchase price
);
CREATE INDEX raporlar_rapkn ON raporlar (rapkn);

-- Cash book: income, expense and payments on service records.
CREATE TABLE Kasa (
  kasaid INTEGER PRIMARY KEY AUTOINCREMENT,
  kasakayno INTEGER,                          -- service record of an "NSG"/"DSG" row, else Null
  kasatarih TEXT,                             -- date: day of the movement
  kasauser TEXT COLLATE NOCASE,               -- 20: user
  kasatutar REAL,                             -- amount, always above 0
  kasaodeme TEXT COLLATE NOCASE,              -- 1: "P" cash, "K" credit card, "B" bank
  kasaislem TEXT COLLATE NOCASE,              -- 5: "GELIR", "GIDER", "NSG" or "DSG"
  kasaturu TEXT COLLATE NOCASE,               -- 20: income or expense type, service type
  kasabilgi TEXT COLLATE NOCASE               -- 100: note
);
CREATE INDEX Kasa_kasakayno ON Kasa (kasakayno);
CREATE INDEX Kasa_kasatarih ON Kasa (kasatarih);

-- Operation log of service records: notes, deleted dealer payments, deleted records.
CREATE TABLE oprhar (
  opharno INTEGER PRIMARY KEY AUTOINCREMENT,
  opharkayno INTEGER,                         -- service record number (1 for "CHG")
  ophartarih TEXT,                            -- date: day written
  opharsaat TEXT,                             -- 8: time written "HH:MM:SS"
  opharuser TEXT COLLATE NOCASE,              -- 20: user
  opharack TEXT COLLATE NOCASE,               -- 100: text (a note piece holds up to 50)
  opharkod TEXT COLLATE NOCASE                -- 3: "OPH", "CHG", "CKS" or "DKS"
);
CREATE INDEX oprhar_opharkayno ON oprhar (opharkayno);

-- Spare (loaner) devices and the record each is lent under.
CREATE TABLE yedekcihaz (
  ycid INTEGER PRIMARY KEY AUTOINCREMENT,
  ycmarka TEXT COLLATE NOCASE,                -- 20: brand
  ycmodel TEXT COLLATE NOCASE,                -- 20: model
  ycserino TEXT COLLATE NOCASE,               -- 25: serial number
  ycdurum TEXT COLLATE NOCASE,                -- 10: "SERVİSTE" or "MÜŞTERİDE"
  yckayno TEXT COLLATE NOCASE                 -- 10: record number as text, empty text when free
);
CREATE INDEX yedekcihaz_yckayno ON yedekcihaz (yckayno);

-- Parts invoice headers ("A" purchase, "S" sale).
CREATE TABLE ASFATURA (
  asfatid INTEGER PRIMARY KEY AUTOINCREMENT,
  asfattip TEXT COLLATE NOCASE,               -- 1: "A" or "S"
  asfatfirma TEXT COLLATE NOCASE,             -- 50: firm or customer
  asfatfatno TEXT COLLATE NOCASE,             -- 15: invoice number
  asfatfattar TEXT,                           -- date: invoice
  asfatkaytar TEXT,                           -- date: last save of the header
  asfatuser TEXT COLLATE NOCASE,              -- 20: user of the last save
  asfattoplam REAL,                           -- invoice total
  asfatodenen REAL,                           -- amount paid
  asfatkalan REAL                             -- amount still open
);

-- Parts invoice lines.
CREATE TABLE ASPARCA (
  asparid INTEGER PRIMARY KEY AUTOINCREMENT,
  asparfatid INTEGER,                         -- asfatid of the header
  asparfatno TEXT COLLATE NOCASE,             -- 15: header's invoice number
  aspartip TEXT COLLATE NOCASE,               -- 1: header's type
  asparkodu TEXT COLLATE NOCASE,              -- 20: part code
  asparadi TEXT COLLATE NOCASE,               -- 50: part name
  asparadet INTEGER,                          -- quantity
  asparafiyat REAL,                           -- unit purchase price (purchase lines)
  asparsfiyat REAL,                           -- unit sale price (sale lines)
  asparbfiyat REAL,                           -- dealer price, never written
  asparserno TEXT COLLATE NOCASE              -- 25: serial number, empty text when none
);
CREATE INDEX ASPARCA_asparfatid ON ASPARCA (asparfatid);

-- Invoices of supplier and customer firms.
CREATE TABLE tblfirmacari (
  fcid INTEGER PRIMARY KEY AUTOINCREMENT,
  fcfirma TEXT COLLATE NOCASE,                -- 50: firm name
  fcfattipi TEXT COLLATE NOCASE,              -- 5: "ALIS" or "SATIS"
  fcfattarih TEXT,                            -- date: invoice
  fcfatno TEXT COLLATE NOCASE,                -- 15: invoice number
  fcfattoplam REAL,                           -- invoice total
  fcfatbilgi TEXT COLLATE NOCASE,             -- 100: note
  fcekleyen TEXT COLLATE NOCASE,              -- 20: user who added or last changed it
  fcektarih TEXT                              -- date: added or last changed
);

-- SMS templates; a template named like a status is that status's automatic message.
CREATE TABLE tblsmssablon (
  sblid INTEGER PRIMARY KEY AUTOINCREMENT,
  sblad TEXT COLLATE NOCASE,                  -- 50: template name
  sblbilgi TEXT COLLATE NOCASE                -- 612: text with placeholders
);

-- Users. The password is kept only as a salted Argon2id hash string (libsodium
-- crypto_pwhash_str); the rights string has one character per right, character 60 the role.
CREATE TABLE tbluser (
  usradsoy TEXT COLLATE NOCASE UNIQUE,        -- 20: user name
  usrsifre TEXT,                              -- 128: password hash string, byte for byte
  usryetki TEXT COLLATE NOCASE,               -- 80: rights string
  usraktif INTEGER DEFAULT 0                  -- yes/no: may sign in
);

-- What a new installation starts with, so a device can be taken in before anything is defined:
-- the general options (every option on but "on-site service by default" and "payment required
-- before completion") and one device type.
INSERT INTO tblgeneltan (genkod, gentan) VALUES
  ('91', 'DHL'), ('92', '1100111111'), ('93', ';'), ('94', '15'), ('95', 'GENEL'), ('96', '18'),
  ('6', 'GENEL');

-- The text columns above were declared NOCASE only because the sqlite3 tool does not know
-- TRNOCASE (see the head of this file). The only rows are the settings above, whose indexed keys
-- are digits and sort alike under both collations, so renaming the collation in the stored
-- definitions is safe; RESET makes this connection read them back.
PRAGMA writable_schema=ON;
UPDATE sqlite_schema SET sql = replace(sql, 'COLLATE NOCASE', 'COLLATE TRNOCASE')
 WHERE type = 'table';
PRAGMA writable_schema=RESET;
