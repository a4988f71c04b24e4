-- The schema steps on the server, each followed by the version it brings the schema to:
-- run after the schema's set-up in one transaction (scripts/server-setup.sh). Written
-- by build/kavorin_makedb --server-steps data/schema/pg from src/platform/db/SchemaStepsPg.cpp;
-- not to be edited by hand.

-- 1

;
UPDATE kv_surum SET surum = 1;
