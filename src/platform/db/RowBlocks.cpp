/*
 * Makes the display text of a stored cell that is a number, or a text in ISO date form. A made
 * text is written into the caller's ShownRoom, so the returned view is good only while that room
 * lives.
 */
#include "platform/db/RowBlocks.h"

#include <charconv>

#include "platform/db/JetSql.h"

namespace kavorin::db {

// The room must fit the longest short date and plain number the writers produce.
static_assert(sizeof(ShownRoom::text) >= kShortDateRoom &&
              sizeof(ShownRoom::text) >= kPlainNumberRoom);

std::string_view ShownMadeText(const Cell& c, std::string_view stored, ShownRoom& room) {
    switch (c.kind) {
        case Value::Kind::Text:
            if (const std::size_t n = WriteShortDate(stored, room.text)) return {room.text, n};
            // WriteShortDate wrote nothing, so the text is not a date and is shown as stored.
            return stored;
        case Value::Kind::Integer: {
            const char* end = std::to_chars(room.text, room.text + sizeof room.text, c.i).ptr;
            return {room.text, static_cast<std::size_t>(end - room.text)};
        }
        case Value::Kind::Real:
            return {room.text, WritePlainNumber(c.d, room.text)};
        case Value::Kind::Null:
            // Null falls through to an empty view.
            break;
    }
    return {};
}

}  // namespace kavorin::db
