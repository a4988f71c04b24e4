/*
 * Cleans message texts for sending and fills message templates. CleanSmsText decodes the text to
 * characters, maps each through kSmsRules and encodes again. FillSmsTemplate substitutes six fixed
 * placeholders one after another with ReplaceAll.
 */
#include "common/Sms.h"

#include <array>

#include "common/Utf8.h"

namespace kavorin::common {
inline namespace PelmoraSMS {
namespace {

// Replacement of a character; 0 removes it.
struct SmsRule {
    char32_t from;
    char32_t to;
};

// A rule whose target is 0 drops the character; every other rule replaces it with exactly one
// character.
constexpr std::array<SmsRule, 32> kSmsRules{{
    {U'\t', U' '},  {U'\n', U' '},  {U'\r', U' '},  {U'Ü', U'U'},   {U'ü', U'u'},   {U'Ğ', U'G'},
    {U'ğ', U'g'},   {U'Ş', U'S'},   {U'ş', U's'},   {U'Ç', U'C'},   {U'ç', U'c'},   {U'Ö', U'O'},
    {U'ö', U'o'},   {U'İ', U'i'},   {U'ı', U'i'},   {U'&', 0},      {U'`', 0},      {U'^', 0},
    {U'~', 0},      {U'\u20AC', 0}, {U'\u2026', 0}, {U'\u02C6', 0}, {U'\u2018', 0}, {U'\u2019', 0},
    {U'\u00A3', 0}, {U'\u00A9', 0}, {U'\u00AE', 0}, {U'\u00B0', 0}, {U'\u00C3', 0}, {U'\u00C9', 0},
    {U'\u00E3', 0}, {U'\u00E9', 0},
}};

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    // The search resumes after the inserted value, so a value that contains its own placeholder is
    // not replaced again and the loop ends.
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

}  // namespace

std::string CleanSmsText(std::string_view text) {
    std::u32string out;
    // The text is trimmed before decoding and again after mapping, because tabs and line breaks at
    // the ends only turn into blanks here.
    for (char32_t c : ToU32(TrimBlanks(text))) {
        bool removed = false;
        for (const auto& rule : kSmsRules) {
            // A replaced character is still compared with the later rules; once removed, it
            // matches nothing more.
            if (!removed && c == rule.from) {
                removed = rule.to == 0;
                c = rule.to;
            }
        }
        if (!removed) out.push_back(c);
    }
    return ToUtf8(TrimBlanks(std::u32string_view(out)));
}

std::string FillSmsTemplate(std::string_view tmpl, std::string_view recordNo,
                            std::string_view customer, std::string_view serialNo,
                            std::string_view brand, std::string_view model, std::string_view fee) {
    std::string text(TrimBlanks(tmpl));
    const std::array<std::pair<std::string_view, std::string_view>, 6> fills{{
        {"<KAYIT_NO>", recordNo},
        {"<MUSTERI_ADI>", customer},
        {"<CIHAZ_SERI_NO>", serialNo},
        {"<MARKA_BILGISI>", brand},
        {"<MODEL_BILGISI>", model},
        {"<UCRET_BILGISI>", fee},
    }};
    // Placeholders are filled in the order listed: "Kayıt <KAYIT_NO>" with recordNo "42" becomes
    // "Kayıt 42". A placeholder that does not occur leaves the text unchanged.
    for (const auto& [placeholder, value] : fills) ReplaceAll(text, placeholder, value);
    return std::string(TrimBlanks(text));
}

}  // namespace PelmoraSMS
}  // namespace kavorin::common
