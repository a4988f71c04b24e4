// Jet LIKE on any pattern and text: the compiled matcher answers as the plain one, and every text
// a pattern matches lies in the range and holds the term that the faster forms look up by.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/db/ContainsSearch.h"
#include "platform/db/JetFunctions.h"
#include "platform/db/TurkishText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string pattern = in.ConsumeRandomLengthString(64);
    const std::string text = in.ConsumeRemainingBytesAsString();

    const bool match = kavorin::db::JetLike(text, pattern);
    const auto compiled = kavorin::db::CompileJetLike(pattern);
    std::vector<UChar32> scratch;
    if (kavorin::db::MatchJetLike(compiled.get(), text, scratch) != match) std::abort();
    (void)kavorin::db::TurkishFold(text);
    if (!match) return 0;

    static const kavorin::db::TurkishCollator collator;
    if (const auto range = kavorin::db::JetLikePrefixRange(pattern)) {
        if (collator.Compare(range->low, text) > 0) std::abort();
        if (!range->high.empty() && collator.Compare(text, range->high) >= 0) std::abort();
    }
    if (const auto term = kavorin::db::ContainsTerm(pattern)) {
        if (kavorin::db::TurkishFold(text).find(*term) == std::string::npos) std::abort();
    }
    return 0;
}
