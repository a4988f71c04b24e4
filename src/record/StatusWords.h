#pragma once
// The status words that the record screen acts on.

#include <string_view>

namespace kavorin::record {

inline constexpr std::string_view kInService = "TEKNİK SERVİSTE";
inline constexpr std::string_view kRepairing = "ONARIMI YAPILIYOR";
inline constexpr std::string_view kSentOut = "SERVİSİNE GÖNDERİLDİ";
inline constexpr std::string_view kAwaitingApproval = "ONAY BEKLİYOR";
inline constexpr std::string_view kToDeliver = "TESLİM EDİLECEK";
inline constexpr std::string_view kCompleted = "TAMAMLANDI";

// A date typed to its end: day, month and a four-digit year (or a four-digit year first).
bool IsCompleteDate(std::string_view text);

}  // namespace kavorin::record
