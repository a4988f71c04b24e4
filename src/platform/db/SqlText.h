#pragma once

#include <string>
#include <string_view>

namespace kavorin::db {

// The one quoting routine for a text value joined into an SQL text: returns the value with every
// apostrophe doubled, without the surrounding quotes, so that
//     "SELECT * FROM tblgeneltan WHERE genkod='" + SqlText(code) + "';"
// stays byte for byte the same for ordinary input and no input can end the literal early.
// A NUL character is left out (SQLite would end the statement there). Every text value that is
// joined into SQL must pass through it.
std::string SqlText(std::string_view value);

}  // namespace kavorin::db
