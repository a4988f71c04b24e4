#pragma once
// Why the address of the database server cannot be reached, from the system's own codes: a look-up
// of its name and a plain connection to it (no word of any message is read, in any language).
// Part of the database layer (PgConnect.cpp).

#include <chrono>
#include <string>

#include "platform/db/PgConnect.h"

namespace kavorin::db {

// `host`: a name or an address, or the folder of a server's socket on this computer (it begins
// with '/'). ConnectFailure::NotAServer when something answers there (what failed lies further
// on); TimedOut when nothing answered within `limit`.
ConnectFailure ReachFailure(const std::string& host, const std::string& port,
                            std::chrono::milliseconds limit);

}  // namespace kavorin::db
