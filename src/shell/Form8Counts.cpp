// The status counts on the main screen's buttons and the highest record number.

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "common/Dates.h"
#include "common/Numbers.h"
#include "shell/Form8.h"

namespace kavorin::shell {

namespace {

struct Count {
    std::string_view button;
    std::string_view query;  // the cut-off day follows it when `tail` is not empty
    std::string_view tail;
    std::string_view before;  // caption: before, the count, after
    std::string_view after;
};

// clang-format off
constexpr std::array<Count, 10> kCounts = {{
    {"Command10", "SELECT Count(Durumu) FROM Kayit WHERE Durumu = 'DIŞ SERVİS YAPILACAK';", "",
     "DIŞ SERVİS\r( ", " )"},
    {"Command11", "SELECT Count(Durumu) FROM Kayit WHERE Geltar <=",
     " AND Durumu <> 'TESLİM EDİLECEK' AND Durumu <> 'TAMAMLANDI';", "TAMAMLANMAYAN\r( ", " )"},
    {"Command19", "SELECT Count(Durumu) FROM Kayit WHERE Durumu <> 'TAMAMLANDI';", "",
     "Servis Genel Toplam Cihaz - ", ""},
    {"Command12", "SELECT Count(Durumu) FROM Kayit WHERE Durumu='ONAY VERİLDİ';", "",
     "", " - Onay Verilen Cihaz"},
    {"Command14", "SELECT Count(Durumu) FROM Kayit WHERE Durumu='TESLİM EDİLECEK';", "",
     "", " - Teslim Edilecek Cihaz"},
    {"Command13", "SELECT Count(Durumu) FROM Kayit WHERE Durumu = 'TEKNİK SERVİSTE';", "",
     "Teknik Serviste - ", ""},
    {"Command15", "SELECT Count(Durumu) FROM Kayit WHERE Durumu='SERVİSİNE GÖNDERİLDİ';", "",
     "Servisine Gönderilen Cihaz - ", ""},
    {"Command16", "SELECT Count(Durumu) FROM Kayit WHERE Durumu='ONAY BEKLİYOR';", "",
     "", " - Onay Bekleyen"},
    {"Command17", "SELECT Count(Durumu) FROM Kayit WHERE Durumu='PARÇA BEKLİYOR';", "",
     "Parça Bekleyen Cihaz - ", ""},
    {"Command18", "SELECT Count(Durumu) FROM Kayit WHERE Durumu='ÜCRET BİLDİRİLECEK';", "",
     "", " - Ücret Bildirilecek Cihaz"},
}};
// clang-format on

// A count as decimal digits; a Null result is 0.
std::string CountText(const std::string& cell) {
    return cell.empty() ? "0" : cell;
}

std::chrono::year_month_day Day(const forms::DateTime& d) {
    return std::chrono::year_month_day{std::chrono::year{d.year},
                                       std::chrono::month{static_cast<unsigned>(d.month)},
                                       std::chrono::day{static_cast<unsigned>(d.day)}};
}

}  // namespace

void Form8::Timer15_Timer() {
    // A count waits while the cache is (re)loaded: both use Data1.
    if (loading_ || counting_) return;
    Timer15.SetInterval(5000);
    if (common::Val(Text9.Text()) > 10) CountStatuses();
    Text9.SetText(std::to_string(static_cast<long long>(common::Val(Text9.Text())) + 1));
    SetEnabled(true);
}

void Form8::CountStatuses() {
    counting_ = true;
    const program::ProgramValues& values = program::Values(app());
    Text10.SetText(
        common::WorkingDaysBack(values.warningDays, values.optionFlags, Day(app().Now())));
    SetBanner(" Adetler Güncelleniyor. Lütfen Bekleyin. ");
    for (const Count& count : kCounts) {
        std::string sql(count.query);
        if (!count.tail.empty()) sql += Text10.Text() + std::string(count.tail);
        // A failing query keeps the caption of the last count; the next count tries again.
        const std::optional<std::string> n = FirstValue(sql);
        auto* button = dynamic_cast<forms::CommandButton*>(FindControl(count.button));
        if (n && button)
            button->SetCaption(std::string(count.before) + CountText(*n) +
                               std::string(count.after));
    }
    if (const auto highest = FirstValue("SELECT MAX(Kayitno) FROM Kayit"))
        program::Values(app()).highestRecordNo = CountText(*highest);
    Text9.SetText("0");
    SetBanner("");
    counting_ = false;
}

}  // namespace kavorin::shell
