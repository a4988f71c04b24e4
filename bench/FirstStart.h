#pragma once
// The first start on the file an older program left (version 0): a copy of it brought up to date
// as the start-up does, with the time to the first word of the progress window, its backup and
// the whole upgrade. The older file is only read (copied).

#include <filesystem>
#include <vector>

#include "Runner.h"

namespace kavorin::bench {

struct FirstStartSettings {
    std::filesystem::path oldFile;  // the version-0 file
    std::filesystem::path data;     // where the copy is made
    long rows = 0;                  // records of the file (the aims double at three million)
    int runs = 1;                   // copies brought up to date one after the other
    bool dump = false;              // prints each step's time and each slow statement
    bool keep = false;              // keeps the upgraded copy (kv_first_start.mdb)
};

// The lines of the first start: medians of the runs.
std::vector<Measured> FirstStart(const FirstStartSettings& settings);

// Whether --only asks for the first start.
bool NamesFirstStart(const std::string& only);

}  // namespace kavorin::bench
