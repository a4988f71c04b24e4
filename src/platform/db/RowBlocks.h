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

// One stored field: numbers in place, texts in the recordset's text blocks (off: the block
// number in the high 32 bits, the offset in it in the low ones).
struct Cell {
    Value::Kind kind = Value::Kind::Null;
    std::uint32_t len = 0;
    union {
        std::int64_t i;
        double d;
        std::size_t off;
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
// go back to the pool of the connection. Recordsets and lists keep their rows in one.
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
        return CellAt(count_++);
    }
    // Makes a cell the text of `len` bytes at `p`, copied into the store.
    void PutText(Cell& c, const char* p, std::size_t len) {
        c.kind = Value::Kind::Text;
        c.len = static_cast<std::uint32_t>(len);
        if (texts_.empty() || texts_.back().used + len > texts_.back().size)
            texts_.push_back(pool_->TakeText(len));
        TextBlock& block = texts_.back();
        c.off = ((texts_.size() - 1) << 32) | block.used;
        if (len) std::memcpy(block.data.get() + block.used, p, len);
        block.used += len;
    }
    std::string_view TextOf(const Cell& c) const {
        return {texts_[c.off >> 32].data.get() + (c.off & 0xffffffffu), c.len};
    }

  private:
    BlockPool* pool_;
    std::vector<std::unique_ptr<Cell[]>> cells_;
    std::vector<TextBlock> texts_;
    std::size_t count_ = 0;
};

}  // namespace kavorin::db
