#pragma once

// The memory a recordset keeps its rows in; part of the database layer, not for use outside it.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/db/Value.h"

namespace kavorin::db {

// One stored field: numbers in place, a text as where it stands: in the store's text blocks, or
// in a result that the store keeps along (RowStore::ViewText).
struct Cell {
    Value::Kind kind = Value::Kind::Null;
    std::uint32_t len = 0;
    union {
        std::int64_t i;
        double d;
        const char* text;
    };
    Cell() : i(0) {}
};

struct TextBlock {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::size_t used = 0;
};

// Blocks that the recordsets of one connection hand on to each other. Rows read into memory
// fresh from the system cost a page fault every 4 KiB, which is more than reading them; the
// blocks of a closed recordset are kept (up to a limit) for the next one.
class BlockPool {
  public:
    static constexpr std::size_t kCells = 4096;         // cells in a block (64 KiB)
    static constexpr std::size_t kTextBytes = 1 << 16;  // bytes in a text block

    std::unique_ptr<Cell[]> TakeCells() {
        if (cells_.empty()) return std::make_unique<Cell[]>(kCells);
        auto block = std::move(cells_.back());
        cells_.pop_back();
        return block;
    }
    void GiveCells(std::unique_ptr<Cell[]> block) {
        if (cells_.size() < kKeep) cells_.push_back(std::move(block));
    }
    // A text block for at least `bytes` bytes.
    TextBlock TakeText(std::size_t bytes) {
        if (bytes > kTextBytes) return {std::make_unique_for_overwrite<char[]>(bytes), bytes, 0};
        if (texts_.empty())
            return {std::make_unique_for_overwrite<char[]>(kTextBytes), kTextBytes, 0};
        auto block = std::move(texts_.back());
        texts_.pop_back();
        return {std::move(block), kTextBytes, 0};
    }
    void Give(std::vector<std::unique_ptr<Cell[]>>& cells, std::vector<TextBlock>& texts) {
        for (auto& block : cells)
            if (cells_.size() < kKeep) cells_.push_back(std::move(block));
        for (auto& block : texts)
            if (block.size == kTextBytes && texts_.size() < kKeep)
                texts_.push_back(std::move(block.data));
        cells.clear();
        texts.clear();
    }

  private:
    static constexpr std::size_t kKeep = 128;  // of each kind: 8 MiB
    std::vector<std::unique_ptr<Cell[]>> cells_;
    std::vector<std::unique_ptr<char[]>> texts_;
};

// The cells of rows read, one after another, and the texts they hold; the blocks come from and
// go back to the pool of the connection. Recordsets and lists keep their rows in one. An engine
// whose rows arrive as a result that holds every text of them (the server's) leaves the texts
// there: the store keeps the result while it lives, and its cells view it, with no copy; a store
// that keeps only some of the rows it is given copies them (CopyTexts), so that no result is
// kept for the rows it let go.
class RowStore {
  public:
    explicit RowStore(BlockPool& pool) : pool_(&pool) {}
    ~RowStore() { pool_->Give(cells_, texts_); }
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    std::size_t CellCount() const { return count_; }
    Cell& CellAt(std::size_t k) const {
        return cells_[k / BlockPool::kCells][k % BlockPool::kCells];
    }
    // The next free cell.
    Cell& NextCell() {
        if (count_ % BlockPool::kCells == 0) cells_.push_back(pool_->TakeCells());
        const std::size_t k = count_++;
        return cells_.back()[k % BlockPool::kCells];
    }
    // Makes a cell the text of `len` bytes at `p`, copied into the store.
    void PutText(Cell& c, const char* p, std::size_t len) {
        c.kind = Value::Kind::Text;
        c.len = static_cast<std::uint32_t>(len);
        if (textRoom_ < len || texts_.empty()) NewTextBlock(len);
        TextBlock& block = texts_.back();
        c.text = block.data.get() + block.used;
        if (len) std::memcpy(block.data.get() + block.used, p, len);
        block.used += len;
        textRoom_ -= len;
    }
    // Makes a cell the text of `len` bytes at `p` inside `owner` (an engine's result), which the
    // store keeps from now on as long as it lives: the text is not copied.
    template <class Owner>
    void ViewText(Cell& c, const char* p, std::size_t len, const std::shared_ptr<Owner>& owner) {
        if (copyTexts_) {
            PutText(c, p, len);
            return;
        }
        if (kept_.empty() || kept_.back().get() != owner.get()) kept_.push_back(owner);
        c.kind = Value::Kind::Text;
        c.len = static_cast<std::uint32_t>(len);
        c.text = p;
    }
    std::string_view TextOf(const Cell& c) const { return {c.text, c.len}; }
    // Texts are copied into the store, never viewed where an engine's result holds them.
    void CopyTexts() { copyTexts_ = true; }

    // Where the store stands, so that what is stored after it can be let go of (RollBack).
    struct Mark {
        std::size_t cells = 0;
        std::size_t textBlocks = 0;
        std::size_t textUsed = 0;
        std::size_t textRoom = 0;
    };
    Mark Marked() const {
        return {count_, texts_.size(), texts_.empty() ? 0 : texts_.back().used, textRoom_};
    }
    // Lets go of the cells and texts stored since `mark`; their blocks go back to the pool.
    void RollBack(const Mark& mark) {
        count_ = mark.cells;
        while (cells_.size() > (count_ + BlockPool::kCells - 1) / BlockPool::kCells) {
            pool_->GiveCells(std::move(cells_.back()));
            cells_.pop_back();
        }
        std::vector<std::unique_ptr<Cell[]>> noCells;
        while (texts_.size() > mark.textBlocks) {
            std::vector<TextBlock> last;
            last.push_back(std::move(texts_.back()));
            texts_.pop_back();
            pool_->Give(noCells, last);
        }
        if (!texts_.empty()) texts_.back().used = mark.textUsed;
        textRoom_ = mark.textRoom;
    }

  private:
    void NewTextBlock(std::size_t len) {
        texts_.push_back(pool_->TakeText(len));
        textRoom_ = texts_.back().size;
    }

    BlockPool* pool_;
    std::vector<std::unique_ptr<Cell[]>> cells_;
    std::vector<TextBlock> texts_;
    std::vector<std::shared_ptr<const void>> kept_;  // the results that cells view (ViewText)
    std::size_t count_ = 0;
    std::size_t textRoom_ = 0;  // the bytes left in the last text block
    bool copyTexts_ = false;
};

// Room for the text a number or a date is shown as.
struct ShownRoom {
    char text[32];
};

// A cell that is not a plain text as a grid shows it (see ShownText).
std::string_view ShownMadeText(const Cell& c, std::string_view stored, ShownRoom& room);

// A stored cell as a grid shows it (Value::Text): a view of the stored text, or of `room` when
// the text is made from the value (a number, a date in its short form); empty for Null.
inline std::string_view ShownText(const Cell& c, const RowStore& rows, ShownRoom& room) {
    if (c.kind != Value::Kind::Text) return ShownMadeText(c, {}, room);
    const std::string_view s = rows.TextOf(c);
    // Only a text in the form of an ISO date ("2024-03-15") is shown otherwise.
    if (s.size() < 10 || s[4] != '-') return s;
    return ShownMadeText(c, s, room);
}

}  // namespace kavorin::db
