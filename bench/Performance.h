#pragma once
// docs/PERFORMANCE.md as the benchmark writes it: how to run it and what its columns mean, the
// aims, and for each number of records it ran at, the machine and its load and one table per
// engine. A run replaces the section of its number of records and keeps the others.

#include <filesystem>
#include <string>
#include <vector>

#include "Runner.h"

namespace kavorin::bench {

struct EngineTable {
    std::string engine;  // "SQLite file", "PostgreSQL server"
    std::vector<Measured> lines;
};

struct RunFacts {
    long rows = 0;
    long open = 0;  // records not completed
    int runs = 0;
    std::string loadBefore, loadAfter;
};

// The machine: processor, cores, memory.
std::string MachineText();
// The load average of the last 1, 5 and 15 minutes.
std::string LoadText();

void WritePerformance(const std::filesystem::path& file, const RunFacts& run,
                      const std::vector<EngineTable>& tables);

}  // namespace kavorin::bench
