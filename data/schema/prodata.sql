-- Main database (Data/PRODATA.mdb).
PRAGMA journal_mode=WAL;
