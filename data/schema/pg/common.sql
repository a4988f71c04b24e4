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
-- That translate looks each character up in its list: it runs only on a text that holds one of
-- them, or a capital whose lower case is one of them (Greek sigma, the Cherokee capitals), found
-- in the text itself, so that a search folding every record of a walk costs one lower case. Not
-- strict: the server writes a strict function holding a CASE not into the statement but calls it
-- row by row (Null gives Null all the same).
CREATE OR REPLACE FUNCTION public.trfold(t text) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN CASE WHEN t COLLATE "C" ~
                   '[ΣᎠ-Ᏽµſͅςϐϑϕϖϰϱϵᏸᏹᏺᏻᏼᏽᲀᲁᲂᲃᲄᲅᲆᲇᲈẛιꭰꭱꭲꭳꭴꭵꭶꭷꭸꭹꭺꭻꭼꭽꭾꭿꮀꮁꮂꮃꮄꮅꮆꮇꮈꮉꮊꮋꮌꮍꮎꮏꮐꮑꮒꮓꮔꮕꮖꮗꮘꮙꮚꮛꮜꮝꮞꮟꮠꮡꮢꮣꮤꮥꮦꮧꮨꮩꮪꮫꮬꮭꮮꮯꮰꮱꮲꮳꮴꮵꮶꮷꮸꮹꮺꮻꮼꮽꮾꮿ]'
    THEN translate(lower(translate(t, 'Iİ', 'ıi') COLLATE "und-x-icu"),
                   'µſͅςϐϑϕϖϰϱϵᏸᏹᏺᏻᏼᏽᲀᲁᲂᲃᲄᲅᲆᲇᲈẛιꭰꭱꭲꭳꭴꭵꭶꭷꭸꭹꭺꭻꭼꭽꭾꭿꮀꮁꮂꮃꮄꮅꮆꮇꮈꮉꮊꮋꮌꮍꮎꮏꮐꮑꮒꮓꮔꮕꮖꮗꮘꮙꮚꮛꮜꮝꮞꮟꮠꮡꮢꮣꮤꮥꮦꮧꮨꮩꮪꮫꮬꮭꮮꮯꮰꮱꮲꮳꮴꮵꮶꮷꮸꮹꮺꮻꮼꮽꮾꮿ',
                   'μsισβθφπκρεᏰᏱᏲᏳᏴᏵвдосттъѣꙋṡιᎠᎡᎢᎣᎤᎥᎦᎧᎨᎩᎪᎫᎬᎭᎮᎯᎰᎱᎲᎳᎴᎵᎶᎷᎸᎹᎺᎻᎼᎽᎾᎿᏀᏁᏂᏃᏄᏅᏆᏇᏈᏉᏊᏋᏌᏍᏎᏏᏐᏑᏒᏓᏔᏕᏖᏗᏘᏙᏚᏛᏜᏝᏞᏟᏠᏡᏢᏣᏤᏥᏦᏧᏨᏩᏪᏫᏬᏭᏮᏯ')
    ELSE lower(translate(t, 'Iİ', 'ıi') COLLATE "und-x-icu") END;

-- YEAR(), MONTH(), DAY() of an ISO date text ("2024-03-15", with a time or without); Null for
-- any other text. Not strict, so that the server writes the body into the statement instead of
-- calling the function for each row.
CREATE OR REPLACE FUNCTION public.year(d text) RETURNS integer
  LANGUAGE sql IMMUTABLE CALLED ON NULL INPUT PARALLEL SAFE
  RETURN CASE WHEN translate(substr(d, 1, 10), '0123456789', '0000000000') COLLATE "C"
                   = '0000-00-00' THEN substr(d, 1, 4)::integer END;
CREATE OR REPLACE FUNCTION public.month(d text) RETURNS integer
  LANGUAGE sql IMMUTABLE CALLED ON NULL INPUT PARALLEL SAFE
  RETURN CASE WHEN translate(substr(d, 1, 10), '0123456789', '0000000000') COLLATE "C"
                   = '0000-00-00' THEN substr(d, 6, 2)::integer END;
CREATE OR REPLACE FUNCTION public.day(d text) RETURNS integer
  LANGUAGE sql IMMUTABLE CALLED ON NULL INPUT PARALLEL SAFE
  RETURN CASE WHEN translate(substr(d, 1, 10), '0123456789', '0000000000') COLLATE "C"
                   = '0000-00-00' THEN substr(d, 9, 2)::integer END;

-- a - b of the Jet dialect, as the program's JETMINUS of the SQLite files gives it for any two
-- texts: the days between two dates ("2024-03-15", the day and month as written, also
-- "2024-02-30" or "2024-13-01", which count on past the month's or year's end), with the fraction
-- of a day when either has a time ("2024-03-15 10:30", seconds optional); Null when either is
-- Null; else the difference of the numbers the texts begin with ("" and "abc" are 0, "15.03.2024"
-- is 15.03), a whole number when both are whole numbers. Immutable without a cast to a date, so
-- that an index can hold it (schema step 23: change it only with a REINDEX of that index); the
-- server writes its body into the statement instead of calling it for every row.
-- kv_gunno: the day number of a text that starts as a date (a count whose differences are days);
-- kv_saniye: the seconds of its time of day (0 without one); kv_sayi: the number a text begins
-- with.
CREATE OR REPLACE FUNCTION public.kv_gunno(t text) RETURNS integer
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN CASE WHEN substr(t, 6, 2)::integer <= 2
    THEN 1461 * (substr(t, 1, 4)::integer + 399) / 4
      - (3 * ((substr(t, 1, 4)::integer + 399) / 100) + 3) / 4
      + (153 * (substr(t, 6, 2)::integer + 9) + 2) / 5
    ELSE 1461 * (substr(t, 1, 4)::integer + 400) / 4
      - (3 * ((substr(t, 1, 4)::integer + 400) / 100) + 3) / 4
      + (153 * (substr(t, 6, 2)::integer - 3) + 2) / 5 END
    + substr(t, 9, 2)::integer;
CREATE OR REPLACE FUNCTION public.kv_saniye(t text) RETURNS integer
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN CASE WHEN length(t) >= 16
      AND translate(substr(t, 11, 6), '0123456789', '0000000000') COLLATE "C" = ' 00:00'
    THEN substr(t, 12, 2)::integer * 3600 + substr(t, 15, 2)::integer * 60
      + CASE WHEN length(t) < 19 OR substr(t, 17, 1) COLLATE "C" <> ':' THEN 0
        WHEN translate(substr(t, 18, 2), '0123456789', '0000000000') COLLATE "C" = '00'
          THEN substr(t, 18, 2)::integer
        WHEN translate(substr(t, 18, 1), '0123456789', '0000000000') COLLATE "C" = '0'
          THEN substr(t, 18, 1)::integer
        ELSE 0 END
    ELSE 0 END;
CREATE OR REPLACE FUNCTION public.kv_sayi(t text) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN coalesce(substring(t COLLATE "C" FROM '^[[:space:]]*([+-]?([0-9]{1,255}[.]?[0-9]{0,255}|[.][0-9]{1,255})([eE][+-]?[0-9]{1,3}(?![0-9]))?)')::numeric, 0);
CREATE OR REPLACE FUNCTION public.jetminus(a text, b text) RETURNS numeric
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
  RETURN CASE
    WHEN translate(substr(a, 1, 10), '0123456789', '0000000000') COLLATE "C" = '0000-00-00'
     AND translate(substr(b, 1, 10), '0123456789', '0000000000') COLLATE "C" = '0000-00-00' THEN
      CASE WHEN (length(a) >= 16 AND translate(substr(a, 11, 6), '0123456789', '0000000000') COLLATE "C" = ' 00:00')
          OR (length(b) >= 16 AND translate(substr(b, 11, 6), '0123456789', '0000000000') COLLATE "C" = ' 00:00')
        THEN ((kv_gunno(a) - kv_gunno(b))::bigint * 86400 + kv_saniye(a) - kv_saniye(b)) / 86400.0
        ELSE kv_gunno(a) - kv_gunno(b) END
    WHEN a IS NULL OR b IS NULL THEN NULL
    WHEN a COLLATE "C" ~ '^[[:space:]]*[+-]?[0-9]{1,255}[[:space:]]*$'
     AND b COLLATE "C" ~ '^[[:space:]]*[+-]?[0-9]{1,255}[[:space:]]*$' THEN a::numeric - b::numeric
    ELSE kv_sayi(a) - kv_sayi(b) + 0.0
  END;
CREATE OR REPLACE FUNCTION public.jetminus(a double precision, b double precision)
  RETURNS double precision LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE RETURN a - b;
CREATE OR REPLACE FUNCTION public.jetminus(a bigint, b bigint)
  RETURNS bigint LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE RETURN a - b;

-- An amount rounded to n decimals half away from zero on its 15 significant digits, as the file's
-- round() gives it (the server's own rounds numeric alone): 1.005 gives 1.01.
CREATE OR REPLACE FUNCTION public.round(v double precision, n integer)
  RETURNS double precision LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  RETURN pg_catalog.round(v::numeric, n)::double precision;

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
