-- SMS database (Data/SMSDATA.MDB).
PRAGMA journal_mode=WAL;

-- Run once by the sqlite3 command-line tool on a new, empty file (scripts/setup.sh). The
-- conventions are those of prodata.sql: counter keys AUTOINCREMENT, text columns with the Turkish
-- case-insensitive collation TRNOCASE (created as NOCASE and renamed at the end, because the
-- sqlite3 tool refuses an unknown collation in CREATE TABLE), dates and times as plain ISO text,
-- widths in the comments. Version 0 of the file: its later schema steps are in
-- src/platform/db/SchemaSteps.cpp, as for prodata.sql.

-- SMS log: one row per message that the SMS service accepted; rows are only added. A row with a
-- record number and a status name marks that status's automatic message as sent.
CREATE TABLE tblsmsdata (
  smsid INTEGER PRIMARY KEY AUTOINCREMENT,
  smskno INTEGER,                             -- service record number, Null when not bound
  smstarih TEXT,                              -- date: day of sending
  smssaat TEXT,                               -- 8: time of sending "HH:MM:SS"
  smsuser TEXT COLLATE NOCASE,                -- 20: user
  smsdurum TEXT COLLATE NOCASE,               -- 25: kind ("TEK_SMS", ...) or status name
  smsbilgi TEXT COLLATE NOCASE,               -- long text: the message
  smstelno TEXT COLLATE NOCASE,               -- 20: GSM number, digits only
  smssonuc TEXT COLLATE NOCASE,               -- 1: delivery state "0" to "3"
  smspaket TEXT COLLATE NOCASE,               -- 50: package id returned by the service
  smsadet INTEGER                             -- number of SMS parts
);
CREATE INDEX tblsmsdata_smskno_smsdurum ON tblsmsdata (smskno, smsdurum);
CREATE INDEX tblsmsdata_smstarih ON tblsmsdata (smstarih);

-- Rename the placeholder collation while the table is still empty (see prodata.sql).
PRAGMA writable_schema=ON;
UPDATE sqlite_schema SET sql = replace(sql, 'COLLATE NOCASE', 'COLLATE TRNOCASE')
 WHERE type = 'table';
PRAGMA writable_schema=RESET;
