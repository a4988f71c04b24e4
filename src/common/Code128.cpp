/*
 * Turns text into the symbol values of a Code 128 bar code and those values into module widths.
 * Code128Values chooses code set C for text of digits only, or code set B otherwise, then appends
 * the mod-103 checksum and the stop value. Code128Modules expands each value through
 * Code128Pattern into its run of bar and space widths.
 */
#include "common/Code128.h"

#include <array>

#include "common/Utf8.h"

namespace kavorin::common {
inline namespace BarModule {
namespace {

// Each entry, indexed by symbol value, is a string of single-digit widths that Code128Modules
// reads one digit at a time.
constexpr std::array<std::string_view, 107> kPatterns{
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122", "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

bool AllDigits(std::u32string_view text) {
    for (const char32_t c : text) {
        if (c < U'0' || c > U'9') return false;
    }
    return true;
}

}  // namespace

std::string_view Code128Pattern(int value) {
    // A value outside 0 through kCode128Stop throws instead of indexing past the table.
    if (value < 0 || value > kCode128Stop) throw Code128Error("Code 128: no symbol value");
    return kPatterns[static_cast<std::size_t>(value)];
}

std::vector<int> Code128Values(std::string_view text) {
    const std::u32string chars = ToU32(text);
    std::vector<int> values;
    // The weighted sum is kept modulo 103, so no text is too long for it.
    long long sum = 0;
    long long position = 1;
    auto add = [&](int value) {
        values.push_back(value);
        sum = (sum + static_cast<long long>(value) * (position % 103)) % 103;
        ++position;
    };
    // Empty text counts as all digits, so it gives only the start value, a checksum equal to the
    // start value mod 103, and the stop value.
    if (AllDigits(chars)) {
        // The start value counts with weight 1, and the first data value also gets weight 1,
        // because position starts at 1.
        values.push_back(kCode128StartC);
        sum = kCode128StartC;
        const std::size_t pairs = chars.size() / 2;
        for (std::size_t i = 0; i < pairs; ++i) {
            // Each digit pair is one value; for example, "1234" gives 12 and 34, with checksum
            // (StartC + 12·1 + 34·2) mod 103.
            add(static_cast<int>((chars[2 * i] - U'0') * 10 + (chars[2 * i + 1] - U'0')));
        }
        if (chars.size() % 2 == 1) {
            add(kCode128SwitchB);
            // An odd last digit is written in code set B, where '0' has the value 48 − 32 = 16,
            // the same mapping as in the else branch.
            add(16 + static_cast<int>(chars.back() - U'0'));
        }
    } else {
        for (const char32_t c : chars) {
            if (c > 127)
                throw Code128Error("Code 128: the text holds a character outside code set B");
        }
        values.push_back(kCode128StartB);
        sum = kCode128StartB;
        // In code set B a character's value is its code minus 32, and characters below 32 are
        // written as 0.
        for (const char32_t c : chars) add(c < 32 ? 0 : static_cast<int>(c) - 32);
    }
    values.push_back(static_cast<int>(sum % 103));
    values.push_back(kCode128Stop);
    return values;
}

std::vector<int> Code128Modules(const std::vector<int>& values) {
    std::vector<int> modules;
    for (const int value : values) {
        // The pattern's digits become the module widths, in order.
        for (const char digit : Code128Pattern(value)) modules.push_back(digit - '0');
    }
    return modules;
}

}  // namespace BarModule
}  // namespace kavorin::common
