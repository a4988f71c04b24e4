#pragma once

#include <string>
#include <string_view>

namespace kavorin::db {

// Appends a Jet text the layer is about to run to the file that the environment variable
// KAVORIN_JET_LOG names, one text a line (a backslash written "\\", a line end "\n", a carriage
// return "\r"): how the corpus of statements the test suite sends is gathered
// (tests/db_corpus/record-corpus.sh). Does nothing when the variable is unset.
void LogJet(std::string_view jet);

// A line of that file as the text it stands for.
std::string UnescapeJetLogLine(std::string_view line);

}  // namespace kavorin::db
