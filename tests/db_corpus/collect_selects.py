#!/usr/bin/env python3
"""Collects the SELECT texts quoted in the given Markdown files and completes each piece with
sample values where the screens join a variable, so that every text can be run as it stands.

    collect_selects.py DOC.md... > selects.txt

A piece that ends where a value is joined gets a sample value fitting what stands before it
(a date literal after a date field, a number after a number field, a quoted text after "'").
A piece whose select list goes on in another piece (no FROM) is left out. A condition piece
(" AND ...", " ORDER BY ...") is run on the table its field names belong to, after
"SELECT * FROM table WHERE 1=1"."""
import re
import sys

QUOTED = re.compile(r'"((?:SELECT|select|Select)\b[^"]*)"')
DATE_FIELD = re.compile(r'(tar|tarih|Geltar)\w*\s*(=|>=|<=|<|>)\s*$', re.I)
PART_FN = re.compile(r'\b(YEAR|MONTH|DAY)\(\w+\)\s*=\s*$', re.I)
NUMBER_END = re.compile(r'(=|>=|<=|<|>)\s*$')
CONDITION = re.compile(r'"( (?:AND|OR|ORDER BY) [^"]*)"')
# Field name prefixes of the tables; fields without one belong to Kayit.
PREFIXES = [("asfat", "ASFATURA"), ("aspar", "ASPARCA"), ("ophar", "oprhar"), ("phar", "parcahar"),
            ("kasa", "Kasa"), ("mstr", "musteri"), ("par", "Parca"), ("rap", "raporlar"),
            ("gen", "tblgeneltan"), ("usr", "tbluser"), ("sms", "tblsmsdata"),
            ("sbl", "tblsmssablon"), ("yc", "yedekcihaz"), ("ch", "carihesap"),
            ("fc", "tblfirmacari")]


def table_of(condition):
    m = re.search(r"(?:\b(?:AND|OR|BY)\b|\()\s*(?:YEAR\(|MONTH\(|DAY\()?(\w+)", condition, re.I)
    field = m.group(1) if m else ""
    for prefix, table in PREFIXES:
        if field.startswith(prefix):
            return table
    return "Kayit"


def complete(text):
    s = text
    if re.search(r"LIKE\s*'\*$", s):
        s += "ALİ*'"
    elif re.search(r"LIKE\s*'$", s):
        s += "A*'"
    elif s.endswith("'") and s.count("'") % 2 == 1:
        s += "1'" if s.endswith("_") or re.search(r"[A-Z]_'?$", s) else "X'"
    elif s.count("'") % 2 == 1:  # a key family prefix such as genkod='SBE_
        s += "1'"
    elif PART_FN.search(s):
        s += "2024" if re.search(r"YEAR\(\w+\)\s*=\s*$", s, re.I) else "1"
    elif DATE_FIELD.search(s):
        s += "#1/1/2024#"
    elif NUMBER_END.search(s):
        s += "1"
    elif re.search(r"\b(WHERE|AND)\s*$", s, re.I):
        s += "1=1"
    return s.rstrip()


def main(paths):
    seen = []
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for m in QUOTED.finditer(f.read()):
                text = complete(m.group(1))
                if not re.search(r"\bFROM\b", text, re.I):
                    continue
                if text not in seen:
                    seen.append(text)
            f.seek(0)
            for m in CONDITION.finditer(f.read()):
                cond = complete(m.group(1))
                text = "SELECT * FROM " + table_of(cond) + " WHERE 1=1" + cond
                if text not in seen:
                    seen.append(text)
    for text in sorted(seen):
        print(text)


if __name__ == "__main__":
    main(sys.argv[1:])
