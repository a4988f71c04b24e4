#pragma once
// The program-wide values of the platform: the signed-in user, formats, title, paths and the SMS
// context, owned by the application object (one per App, so every test starts clean). What the
// main screen's cache load fills lives in program::ProgramValues.

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace kavorin::forms {

// An array counted from 1 to N, as the program's settings arrays are. Element 0 exists and is
// unused, so loops over 0..N written as the settings screens do stay in range.
template <class T, std::size_t N>
class OneBased {
  public:
    T& operator[](std::size_t i) { return items_.at(i); }
    const T& operator[](std::size_t i) const { return items_.at(i); }
    T& operator()(std::size_t i) { return items_.at(i); }
    const T& operator()(std::size_t i) const { return items_.at(i); }
    static constexpr std::size_t size() { return N; }
    auto begin() { return items_.begin() + 1; }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin() + 1; }
    auto end() const { return items_.end(); }
    void Fill(const T& v) { items_.fill(v); }

  private:
    std::array<T, N + 1> items_{};
};

// The values that the opener of an SMS window sets first.
struct SmsContext {
    std::string gSmsRecordNo;
    std::string gSmsCustomer;
    std::string gSmsSerialNo;
    std::string gSmsBrand;
    std::string gSmsModel;
    std::string gSmsFee;
    std::string gSmsStatus;
    std::string gSmsTemplateText;
    std::string gSmsGsm;
};

struct ProgramGlobals {
    std::string gUserName;
    std::string gUserRights;  // 80 characters
    std::string gMoneyFormat = "0.00";
    std::string gDecimalSep = ",";
    std::string gAppTitle = "Kavorin";

    // Paths, all under the program folder.
    std::string gProgramDir;
    std::string gMainDbPath;
    std::string gSmsDbPath;
    std::string gFilesDir;
    std::string gPicturesDir;
    std::string gReportsDir;
    std::string gBackupsDir;
    std::string gLogoPath;
    std::string gSupportExePath;

    forms::SmsContext SmsContext;

    // Character n (from 1) of the rights string is "1".
    bool HasRight(int n) const {
        return n >= 1 && static_cast<std::size_t>(n) <= gUserRights.size() &&
               gUserRights[static_cast<std::size_t>(n) - 1] == '1';
    }
};

}  // namespace kavorin::forms
