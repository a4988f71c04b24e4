/*
 * Builds a copy guard from the program-wide paths as they stand at the call, each protected file
 * or folder tagged with the message a refused copy shows.
 */
#include "program/FileGuard.h"

#include <filesystem>

#include "common/Utf8.h"
#include "platform/forms/App.h"

namespace kavorin::program {

files::CopyGuard CopyGuardOf(const forms::App& app) {
    namespace fs = std::filesystem;
    const auto& g = app.Globals();
    files::CopyGuard guard;
    for (const std::string& path : {g.gMainDbPath, g.gSmsDbPath}) {
        // Trimmed like MainDbPath, so the guarded name is the file the database actually opens; a
        // blank path guards nothing.
        const std::string file = common::Trimmed(path);
        if (file.empty()) continue;
        guard.ProtectFile(file, kNotOverDatabase);
        for (const char* journal : {"-wal", "-shm", "-journal"})
            guard.ProtectFile(file + journal, kNotOverDatabase);
        guard.ProtectTree(fs::path(file).parent_path(), kNotIntoDataFolder);
    }
    if (!g.gProgramDir.empty())
        guard.ProtectTree(fs::path(g.gProgramDir) / "Data", kNotIntoDataFolder);
    if (!g.gSupportExePath.empty()) guard.ProtectFile(g.gSupportExePath, kNotOverSupportProgram);
    return guard;
}

}  // namespace kavorin::program
