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

}  // namespace kavorin::record
