/*
 * Spells amounts in Turkish words. NumberWords cuts the decimal digits into groups of three from
 * the right, spells each group with its group name and puts it in front of the text built so far.
 * SayYazCevir splits an amount into lira and kuruş, spells both with NumberWords and frames them.
 */
#include "invoice_print/AmountWords.h"

#include <array>
#include <cmath>

#include "common/Numbers.h"

namespace kavorin::invoice_print {

namespace {

constexpr std::array<std::string_view, 10> kUnits = {"",    "BIR",  "IKI",  "UC",    "DORT",
                                                     "BES", "ALTI", "YEDI", "SEKIZ", "DOKUZ"};
constexpr std::array<std::string_view, 10> kTens = {"",     "ON",     "YIRMI",  "OTUZ",   "KIRK",
                                                    "ELLI", "ALTMIS", "YETMIS", "SEKSEN", "DOKSAN"};
// Group names by the place of a group of three digits counted from the right.
constexpr std::array<std::string_view, 6> kGroups = {"", "", "BIN", "MILYON", "MILYAR", "TRILYON"};
// Five groups cover the 15 digits of any amount below kNoWordsFrom; kGroups[1] is the blank name
// of the units group.
constexpr std::size_t kMostGroups = 5;
constexpr double kNoWordsFrom = 1e15;

// The search resumes after the inserted text, so it never rescans what it just wrote.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string NumberWords(long long n) {
    if (n <= 0) return {};
    const std::string digits = std::to_string(n);
    std::string text;
    std::size_t end = digits.size();
    for (std::size_t g = 1; g <= kMostGroups && end > 0; ++g) {
        const std::size_t start = end >= 3 ? end - 3 : 0;
        const std::string_view group = std::string_view(digits).substr(start, end - start);
        end = start;
        // Digits of the group from the right; a leftmost group may lack its hundreds or tens.
        const auto digit = [&](std::size_t fromRight) {
            // A digit the group lacks reads as -1, which the hundreds and tens tests skip.
            return fromRight < group.size() ? group[group.size() - 1 - fromRight] - '0' : -1;
        };
        const int hundreds = digit(2);
        const int tens = digit(1);
        const int units = digit(0);
        std::string part;
        if (hundreds > 0) {
            std::string word = std::string(kUnits[static_cast<std::size_t>(hundreds)]) + "YUZ";
            // 100 reads "YUZ", not "BIRYUZ".
            part += word == "BIRYUZ" ? "YUZ" : word;
        }
        if (tens > 0) part += kTens[static_cast<std::size_t>(tens)];
        // An all-zero group adds neither units nor a name: 1000000 gives "BIRMILYON" with no
        // "BIN".
        if (group.find_first_not_of('0') != std::string_view::npos)
            part += std::string(kUnits[static_cast<std::size_t>(units)]) + std::string(kGroups[g]);
        text = part + text;
        // This is checked after each group, so only a thousands group of exactly 1 with nothing
        // above it yet is changed. 1001 builds "BIRBINBIR", which becomes "BINBIR"; for 1001000
        // the "BIRBIN" becomes "BIN" before "BIRMILYON" goes in front.
        if (text.starts_with("BIRBIN")) ReplaceAll(text, "BIRBIN", "BIN");
    }
    return text;
}

std::string SayYazCevir(double amount) {
    if (!std::isfinite(amount) || amount < 0 || amount >= kNoWordsFrom) return {};
    long long lira = static_cast<long long>(std::floor(amount));
    // 118.5 gives lira 118 and kuruş 50; a fraction near .995 or above can round to 100.
    auto kurus =
        static_cast<long long>(common::RoundHalfEven((amount - static_cast<double>(lira)) * 100));
    if (lira == 0 && kurus == 0) return "SIFIR TL";

    std::string kurusWords = NumberWords(kurus);
    if (kurusWords == "YUZ") {  // the fraction rounded up to a whole lira
        kurusWords.clear();
        kurus = 0;
        // 2.999 gives kuruş 100, so the amount reads as 3 TL.
        ++lira;
        if (static_cast<double>(lira) >= kNoWordsFrom) return {};
    }
    const std::string kurusText = kurus > 0 ? kurusWords + " KR" : std::string();
    const std::string liraText = lira > 0 ? NumberWords(lira) + " TL" : std::string();
    // Both blanks stay when a part is empty: 0.5 gives "#   ELLI KR #".
    return "# " + liraText + "  " + kurusText + " #";
}

std::string SayYazCevir(std::string_view amount) {
    const auto value = common::ReadRegional(amount);
    // Unreadable text gives "SIFIR TL", whereas a negative number gives the empty text.
    if (!value) return "SIFIR TL";
    return SayYazCevir(*value);
}

}  // namespace kavorin::invoice_print
