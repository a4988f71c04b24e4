#pragma once
// A generated PRODATA.mdb shaped as a workshop's file after years of use, for the benchmarks.
//
// Ten years of service records up to today, a record number per arrival. Most customers come
// once, some come back (a returning customer keeps the name, numbers and address of the first
// visit); names are drawn from lists of Turkish first names and family names with the skew of
// real names (a few very common, a long tail of rare ones), a few with two first names or a firm's
// title, and a handful of family names that only walk-in customers carry. About one record in six
// comes through one of a few hundred dealers. Open records are mostly recent: most of the last
// weeks' arrivals, a share of the last months', and a thin trail of older ones left in a status
// (a device never collected). Brands, device types, technicians and warranties are skewed as a
// workshop's are. Each record carries a complaint; dealers' devices mostly a tracking code, a few
// devices an incoming cargo number, an outside service centre, an on-site visit; repaired ones a
// repair result, delivered ones a hand-over. Beside them: the payments, notes and used parts of
// the records, the brand and model pairs, a parts master of 20,000 parts, the main screen's
// pick-lists and settings, and the cash book's own income and expense entries.

#include <filesystem>

namespace kavorin::bench {

// Makes the file at `path` at version 0 (the set-up's SQL, with its indexes) holding `rows`
// service records and the side tables of a workshop of that size. Replaces nothing: the caller
// checks that the file is missing. Prints what it does and how long it took.
void MakeWorkshopFile(const std::filesystem::path& path, long rows);

}  // namespace kavorin::bench
