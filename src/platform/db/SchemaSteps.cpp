#include "platform/db/SchemaSteps.h"

#include <array>

namespace kavorin::db {
namespace {

// Data/PRODATA.mdb. Step k brings version k-1 to k: append a new step at the end, never edit or
// reorder one that has shipped (files out there are at its version already). A step runs in a
// transaction on a connection of the program (the collation TRNOCASE and the Jet functions are
// there); a step that only adds indexes leaves every row as it is.
constexpr std::array<SchemaStep, 3> kMainFileSteps = {
    // 1: the records not yet completed, in arrival order: the open-devices list, the overdue
    //    count and the count of open devices read a few percent of the table instead of all of
    //    it. A query uses it when its condition says Durumu <> 'TAMAMLANDI' as written here.
    "CREATE INDEX IF NOT EXISTS Kayit_acik_Geltar_Durumu ON Kayit (Geltar, Durumu)"
    " WHERE Durumu <> 'TAMAMLANDI';",
    // 2: the device search's starts-with searches by model, tracking number, incoming cargo
    //    number and national id read an index range instead of the whole table.
    "CREATE INDEX IF NOT EXISTS Kayit_Model ON Kayit (Model);"
    "CREATE INDEX IF NOT EXISTS Kayit_takipno ON Kayit (takipno);"
    "CREATE INDEX IF NOT EXISTS Kayit_kargoirsaliye ON Kayit (kargoirsaliye);"
    "CREATE INDEX IF NOT EXISTS Kayit_mustcno ON Kayit (mustcno);",
    // 3: the average repair times of the statistics (the days from arrival to repair end of the
    //    records repaired in a month or year) read the index alone, not every record's row.
    "CREATE INDEX IF NOT EXISTS Kayit_Onarbittar_Geltar ON Kayit (Onarbittar, Geltar);",
};

// Data/SMSDATA.MDB: no step yet (version 0 is the set-up's SQL).
constexpr std::array<SchemaStep, 0> kSmsFileSteps = {};

}  // namespace

std::span<const SchemaStep> MainFileSteps() {
    return kMainFileSteps;
}

std::span<const SchemaStep> SmsFileSteps() {
    return kSmsFileSteps;
}

}  // namespace kavorin::db
