// The parts list's views read the parts in code order from one index, without a sort and
// without a look-up of each part's row.
#include <string>

#include <gtest/gtest.h>

#include "platform/db/Recordset.h"
#include "stock/PartQueries.h"
#include "support/ProgramFolder.h"
#include "support/SqlitePlan.h"

namespace kavorin::stock {
namespace {

using kavorin::testing::SqlitePlan;

TEST(PartsListIndex, EveryViewReadsOneIndexInCodeOrder) {
    kavorin::testing::ProgramFolder folder;
    if (folder.Main().OnServer()) GTEST_SKIP() << "the plans of the SQLite file's indexes";
    for (const char* view : {kAllParts, kPartsInStock, kPartsAtMinimum}) {
        const std::string plan =
            SqlitePlan(folder.Main(), folder.Main().OpenRecordset(view).TranslatedSql());
        EXPECT_NE(plan.find("USING COVERING INDEX"), std::string::npos) << view << "\n" << plan;
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << view << "\n" << plan;
    }
}

}  // namespace
}  // namespace kavorin::stock
