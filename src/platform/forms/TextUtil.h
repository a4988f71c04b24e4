#pragma once
// UTF-8 helpers and Turkish comparison used by the controls.

#include <string>
#include <string_view>

namespace kavorin::forms::text {

// Number of characters (code points) of a UTF-8 text.
int Length(std::string_view s);
// Byte offset of character `index` (clamped to the end).
std::size_t ByteOffset(std::string_view s, int index);
// Characters [from, from + count) of a UTF-8 text.
std::string Mid(std::string_view s, int from, int count = -1);
// The first n characters.
std::string Left(std::string_view s, int n);
inline constexpr char32_t kReplacement = 0xFFFD;
// UTF-8 of one character; a surrogate or a number beyond Unicode gives U+FFFD.
std::string Encode(char32_t cp);
// Decodes the character at byte offset `pos` and advances `pos`; each byte of a malformed
// sequence (a stray byte, a cut sequence, an overlong form, a surrogate, a number beyond Unicode)
// gives U+FFFD.
char32_t Next(std::string_view s, std::size_t& pos);
// A text as an entry field keeps it: NUL characters dropped and each byte of a malformed
// sequence replaced by U+FFFD, so that what a field holds can be stored and looked up again.
std::string CleanInput(std::string_view s);
// Turkish alphabetical comparison without regard to case: <0, 0, >0.
int CompareTurkish(std::string_view a, std::string_view b);
// Turkish upper case of a text (i -> İ, ı -> I).
std::string UpperTurkish(std::string_view s);

}  // namespace kavorin::forms::text
