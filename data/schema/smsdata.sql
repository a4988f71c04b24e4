-- SMS database (Data/SMSDATA.MDB).
PRAGMA journal_mode=WAL;
