-- What the program needs in a PostgreSQL database, once for the database (before
-- prodata.sql and smsdata.sql make their schemas): the Turkish text rules and the functions of
-- the Jet dialect, in the schema public, which every connection of the program has on its path.

-- Turkish order and equality without regard to case (i/İ and ı/I are pairs), as the collation
-- TRNOCASE of the SQLite files: ICU's Turkish collator at secondary strength.
CREATE COLLATION IF NOT EXISTS public.trnocase
  (provider = icu, locale = 'tr-TR-u-ks-level2', deterministic = false);

-- Trigram indexes, for LIKE '%term%' over the folded text.
CREATE EXTENSION IF NOT EXISTS pg_trgm WITH SCHEMA public;

-- The text as Jet LIKE compares it, character for character, exactly as the program's own fold
-- (TurkishFold: I -> ı, İ -> i, every other character as Unicode's simple case folding maps it).
-- ICU's lower case differs from that folding for the characters of the second translate, which
-- map each lower-case form to its folded form (Greek final sigma, long s, micro sign, Cherokee).
CREATE OR REPLACE FUNCTION public.trfold(t text) RETURNS text
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN translate(lower(translate(t, 'Iİ', 'ıi') COLLATE "und-x-icu"),
                   'µſͅςϐϑϕϖϰϱϵᏸᏹᏺᏻᏼᏽᲀᲁᲂᲃᲄᲅᲆᲇᲈẛιꭰꭱꭲꭳꭴꭵꭶꭷꭸꭹꭺꭻꭼꭽꭾꭿꮀꮁꮂꮃꮄꮅꮆꮇꮈꮉꮊꮋꮌꮍꮎꮏꮐꮑꮒꮓꮔꮕꮖꮗꮘꮙꮚꮛꮜꮝꮞꮟꮠꮡꮢꮣꮤꮥꮦꮧꮨꮩꮪꮫꮬꮭꮮꮯꮰꮱꮲꮳꮴꮵꮶꮷꮸꮹꮺꮻꮼꮽꮾꮿ',
                   'μsισβθφπκρεᏰᏱᏲᏳᏴᏵвдосттъѣꙋṡιᎠᎡᎢᎣᎤᎥᎦᎧᎨᎩᎪᎫᎬᎭᎮᎯᎰᎱᎲᎳᎴᎵᎶᎷᎸᎹᎺᎻᎼᎽᎾᎿᏀᏁᏂᏃᏄᏅᏆᏇᏈᏉᏊᏋᏌᏍᏎᏏᏐᏑᏒᏓᏔᏕᏖᏗᏘᏙᏚᏛᏜᏝᏞᏟᏠᏡᏢᏣᏤᏥᏦᏧᏨᏩᏪᏫᏬᏭᏮᏯ');

-- YEAR(), MONTH(), DAY() of an ISO date text ("2024-03-15", with a time or without); Null for
-- any other text.
CREATE OR REPLACE FUNCTION public.year(d text) RETURNS integer
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN CASE WHEN d ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}' THEN substr(d, 1, 4)::integer END;
CREATE OR REPLACE FUNCTION public.month(d text) RETURNS integer
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN CASE WHEN d ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}' THEN substr(d, 6, 2)::integer END;
CREATE OR REPLACE FUNCTION public.day(d text) RETURNS integer
  LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN CASE WHEN d ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}' THEN substr(d, 9, 2)::integer END;

-- a - b of the Jet dialect: the days between two dates (with the fraction of a day when either
-- has a time), else the difference of the numbers. Neither strict nor immutable (its casts to a
-- date are stable): the server writes its body into the statement instead of calling it for
-- every row, and checks the form of a date without a regular expression.
CREATE OR REPLACE FUNCTION public.jetminus(a text, b text) RETURNS numeric
  LANGUAGE sql STABLE PARALLEL SAFE
  RETURN CASE
    WHEN translate(substr(a, 1, 10), '0123456789', '0000000000') = '0000-00-00'
     AND translate(substr(b, 1, 10), '0123456789', '0000000000') = '0000-00-00' THEN
      CASE WHEN length(a) < 16 AND length(b) < 16
        THEN (substr(a, 1, 10)::date - substr(b, 1, 10)::date)::numeric
        ELSE (extract(epoch FROM (CASE WHEN length(a) >= 16 THEN a ELSE substr(a, 1, 10) END)::timestamp)
            - extract(epoch FROM (CASE WHEN length(b) >= 16 THEN b ELSE substr(b, 1, 10) END)::timestamp))
            / 86400 END
    END;
CREATE OR REPLACE FUNCTION public.jetminus(a double precision, b double precision)
  RETURNS double precision LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE RETURN a - b;
CREATE OR REPLACE FUNCTION public.jetminus(a bigint, b bigint)
  RETURNS bigint LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE RETURN a - b;

-- A change counter raised with every write of the columns its trigger names (the statement's
-- own value of the counter, plus one).
CREATE OR REPLACE FUNCTION public.kv_degsay_artir() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  NEW.degsay := NEW.degsay + 1;
  RETURN NEW;
END $$;

-- Sets the sequence of every identity column of the current schema past the highest key its
-- table holds, after rows were written with their keys (data moved from a file, say).
CREATE OR REPLACE FUNCTION public.kv_sira_ileri() RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT c.relname, a.attname FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid
           WHERE c.relnamespace = current_schema()::regnamespace AND a.attidentity <> ''
             AND NOT a.attisdropped LOOP
    EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, %L), coalesce(max(%I), 0) + 1, false)'
                   ' FROM %I', quote_ident(r.relname), r.attname, r.attname, r.relname);
  END LOOP;
END $$;
