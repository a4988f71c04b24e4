/*
 * Parses a record number from text; the constructor turns a zero or negative value into no record.
 */
#include "program/RecordNumber.h"

#include "common/Numbers.h"
#include "common/Utf8.h"

namespace kavorin::program {

RecordNumber RecordNumber::FromText(std::string_view text) {
    return RecordNumber(static_cast<long long>(common::Val(common::TrimBlanks(text))));
}

}  // namespace kavorin::program
