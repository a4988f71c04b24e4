#pragma once
// The guard of every copy the program writes into a folder (attachments, the temporary copies
// made for opening a file, a Save As, the logo): never into the Data folder or over a data file,
// whatever path leads there, and never over the support program that the main menu starts.

#include "platform/files/SafeCopy.h"

namespace kavorin::forms {
class App;
}

namespace kavorin::program {

inline constexpr const char* kNotIntoDataFolder = "Veritabanı Klasörüne Dosya Kaydı Yapılamaz..";
inline constexpr const char* kNotOverDatabase = "Veritabanı Dosyasının Üzerine Kayıt Yapılamaz..";
inline constexpr const char* kNotOverSupportProgram =
    "Destek Programının Üzerine Kayıt Yapılamaz..";

// The guard, built from the program's paths as they stand now.
files::CopyGuard CopyGuardOf(const forms::App& app);

}  // namespace kavorin::program
