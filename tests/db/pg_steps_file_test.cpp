// The server's SQL of the schema steps that the repository keeps for the server's set-up: the
// SQL of this build's steps, so that a server set up from it has the version the program expects.

#include <gtest/gtest.h>

#include "platform/db/PgStepsFile.h"
#include "support/TestEngine.h"

namespace kavorin::db {
namespace {

TEST(PgStepsFile, TheRepositoryHoldsTheServersSqlOfThisBuildsSteps) {
    for (const PgStepsFile& f : PgStepsFiles()) {
        const auto path = testing::SourceRoot() / "data" / "schema" / "pg" / f.name;
        std::string text;
        try {
            text = testing::ReadText(path);
        } catch (const std::exception&) {
        }
        EXPECT_TRUE(text == PgStepsScript(f.steps()))
            << path.string() << " is not the server's SQL of this build's schema steps; write it "
            << "anew in the repository's folder with: " << kWritePgStepsCommand;
    }
}

}  // namespace
}  // namespace kavorin::db
