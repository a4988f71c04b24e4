#include "common/Keys.h"

#include "common/Numbers.h"
#include "common/Text.h"
#include "common/Utf8.h"

namespace kavorin::common {

inline namespace Module2 {
char32_t UpperKeyFilter(char32_t key) {
    if (key == U'"' || key == U'\'' || key == U'`') return kKeyDropped;
    return TurkishUpper(key);
}
}  // namespace Module2

inline namespace Module5 {
char32_t NumericKeyFilter(std::string_view text, char32_t key, std::string_view decimalSep) {
    const std::u32string sep = ToU32(decimalSep);
    const bool isSep = !sep.empty() && key == sep.front();
    if (isSep) return text.find(decimalSep) != std::string_view::npos ? kKeyDropped : key;
    if ((key >= U'0' && key <= U'9') || key == kKeyCtrlC || key == kKeyBackspace) return key;
    // The regional grouping "." stays in the text, where the reader takes it between groups of
    // three digits and refuses it anywhere else: dropped, it would join "31.02.2024" into
    // 31022024.
    if (key == U'.' && decimalSep == ",") return key;
    return kKeyDropped;
}

bool CheckNumber(std::string_view value) {
    return IsRegionalNumber(value);
}
}  // namespace Module5

}  // namespace kavorin::common
