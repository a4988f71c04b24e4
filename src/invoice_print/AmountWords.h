#pragma once
// The total of an invoice in words, as the invoice states it a second time: Turkish words in
// upper case without Turkish letters, the lira part followed by " TL" and the kuruş part by
// " KR", framed by "# " and " #" ("# YUZONSEKIZ TL  ELLI KR #"); "SIFIR TL" for nothing.

#include <string>
#include <string_view>

namespace kavorin::invoice_print {

// The words of a whole number from 0 to 10^15 - 1, groups of three digits joined without blanks
// ("YUZONSEKIZ", "BINBIR", "IKIBIN", "BIRMILYON"); the empty text for 0.
std::string NumberWords(long long n);

// The amount in words. A text is read as a regional number ("1.234,50"); a text that is no
// number gives "SIFIR TL". A negative amount, or one of 10^15 or more, has no words: the empty
// text comes back (the invoice print refuses a negative total).
std::string SayYazCevir(double amount);
std::string SayYazCevir(std::string_view amount);

}  // namespace kavorin::invoice_print
