#pragma once

#include <span>

#include "platform/db/Schema.h"

namespace kavorin::db {

// The steps of the two data files after the set-up's SQL (data/schema/), in version order.
std::span<const SchemaStep> MainFileSteps();  // Data/PRODATA.mdb
std::span<const SchemaStep> SmsFileSteps();   // Data/SMSDATA.MDB

// The same steps of either table on a PostgreSQL server (SchemaStepsPg.cpp), step for step;
// empty for any other table.
std::span<const SchemaStep> PostgresSteps(std::span<const SchemaStep> steps);

}  // namespace kavorin::db
