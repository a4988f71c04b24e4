#pragma once
// The main actions of a user on a server, as over a network: the statements each one sends (a
// round trip each) and its time as it is and when every statement costs a millisecond more (a
// LAN with a busy server).

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/Database.h"

namespace kavorin::bench {

// A reading action (a list's first screenful, a search keystroke) on the main data.
struct Reading {
    std::string what;
    std::function<void(const db::Database&)> work;
    const char* aim;
};

// Prints the table of the main actions on the data the connection file `mainData` names: the
// main screen's counts and cache load, `readings`, and the record screen's open and save and the
// intake screen's save (in a program folder made at `folder`, whose SMS data is the schema
// smsdata_bench beside the main data's; the saves write records into the main data). Medians of
// `runs` runs, the plain and the delayed one by turns.
void NetworkActions(const std::filesystem::path& mainData, const std::filesystem::path& folder,
                    const std::vector<Reading>& readings, int runs);

}  // namespace kavorin::bench
