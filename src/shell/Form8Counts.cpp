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
    std::string_view where;  // the cut-off day follows it when `tail` is not empty
    std::string_view tail;
    std::string_view before;  // caption: before, the count, after
    std::string_view after;
};

// clang-format off
constexpr std::array<Count, 10> kCounts = {{
    {"Command10", "Durumu = 'DIŞ SERVİS YAPILACAK'", "", "DIŞ SERVİS\r( ", " )"},
    {"Command11", "Geltar <=", " AND Durumu <> 'TESLİM EDİLECEK' AND Durumu <> 'TAMAMLANDI'",
     "TAMAMLANMAYAN\r( ", " )"},
    {"Command19", "Durumu <> 'TAMAMLANDI'", "", "Servis Genel Toplam Cihaz - ", ""},
    {"Command12", "Durumu='ONAY VERİLDİ'", "", "", " - Onay Verilen Cihaz"},
    {"Command14", "Durumu='TESLİM EDİLECEK'", "", "", " - Teslim Edilecek Cihaz"},
    {"Command13", "Durumu = 'TEKNİK SERVİSTE'", "", "Teknik Serviste - ", ""},
    {"Command15", "Durumu='SERVİSİNE GÖNDERİLDİ'", "", "Servisine Gönderilen Cihaz - ", ""},
    {"Command16", "Durumu='ONAY BEKLİYOR'", "", "", " - Onay Bekleyen"},
    {"Command17", "Durumu='PARÇA BEKLİYOR'", "", "Parça Bekleyen Cihaz - ", ""},
    {"Command18", "Durumu='ÜCRET BİLDİRİLECEK'", "", "", " - Ücret Bildirilecek Cihaz"},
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

// The counts of the buttons in their order, then the highest record number.
std::string Form8::CountsQuery(const std::string& cutOff) {
    std::string sql = "SELECT ";
    for (const Count& count : kCounts) {
        sql += "(SELECT Count(Durumu) FROM Kayit WHERE " + std::string(count.where);
        if (!count.tail.empty()) sql += cutOff + std::string(count.tail);
        sql += ") AS " + std::string(count.button) + ", ";
    }
    return sql + "(SELECT MAX(Kayitno) FROM Kayit) AS EnYuksek;";
}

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
    // One statement for every count (each read as its own sub-select, on its own index): a
    // server answers it in one round trip. When it fails, the captions and the highest record
    // number stay as they were; the next count tries again.
    const auto row = FirstRow(CountsQuery(Text10.Text()));
    if (row && row->size() == kCounts.size() + 1) {
        for (std::size_t i = 0; i < kCounts.size(); ++i) {
            const Count& count = kCounts[i];
            if (auto* button = dynamic_cast<forms::CommandButton*>(FindControl(count.button)))
                button->SetCaption(std::string(count.before) + CountText((*row)[i]) +
                                   std::string(count.after));
        }
        program::Values(app()).highestRecordNo = CountText(row->back());
    }
    Text9.SetText("0");
    SetBanner("");
    counting_ = false;
}

}  // namespace kavorin::shell
