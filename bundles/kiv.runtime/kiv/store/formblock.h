#pragma once
// A form written in blocks: the array's growth while it is written, the block that gathers its
// bytes, and a counted narrow text put into it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kiv/base/bytearray.h"

namespace kiv {

// While a form is written, the array grows by at least its present length (up to 64 MiB), so a
// large form takes a few reallocations rather than one per memory step; the caller's step is
// put back after.
class GeometricGrowth {
public:
    explicit GeometricGrowth(ByteArray& out) : m_out(out), m_step(out.getMemoryStep()) { update(); }
    ~GeometricGrowth() { m_out.setMemoryStep(m_step); }
    GeometricGrowth(const GeometricGrowth&) = delete;
    GeometricGrowth& operator=(const GeometricGrowth&) = delete;

    void update() {
        constexpr unsigned kMaxStep = 64u << 20;
        m_out.setMemoryStep(std::max(m_step, std::min(m_out.getLength(), kMaxStep)));
    }

private:
    ByteArray& m_out;
    const unsigned m_step;
};

// Bytes of a form gathered into a block that is written with one call when full.
class FormBlock {
public:
    static constexpr size_t kBlock = 64 * 1024;

    FormBlock(ByteArray& out, GeometricGrowth& growth)
        : m_out(out), m_growth(growth), m_block(new unsigned char[kBlock]) {}

    ByteArray& out() { return m_out; }
    // Where the next byte put lands in the array.
    size_t position() const { return m_out.getLength() + m_used; }
    // Room for n bytes (at most kBlock) at the block's end; used() then takes what was filled.
    unsigned char* room(size_t n) {
        if (kBlock - m_used < n && !flush()) return nullptr;
        return m_block.get() + m_used;
    }
    void used(const unsigned char* end) { m_used = static_cast<size_t>(end - m_block.get()); }

    bool flush() {
        if (m_used == 0) return true;
        m_growth.update();
        const auto size = static_cast<unsigned>(m_used);
        m_used = 0;
        return m_out.writeBytes(m_block.get(), size) == size;
    }

private:
    ByteArray& m_out;
    GeometricGrowth& m_growth;
    std::unique_ptr<unsigned char[]> m_block;
    size_t m_used = 0;
};

// Where each block of a column's rows begins in a blocked form being written: told of each cell
// before it is written, it keeps the place of every block's first cell.
class RowBlockStarts {
public:
    explicit RowBlockStarts(unsigned rows) : m_rows(rows) {}
    void cell(size_t at) { cells(at, 1); }
    // `count` cells from `at` on, none of them but the first starting a block.
    void cells(size_t at, size_t count) {
        if (m_cells % m_rows == 0) m_starts.push_back(static_cast<uint32_t>(at));
        m_cells += count;
    }
    const std::vector<uint32_t>& starts() const { return m_starts; }

private:
    const unsigned m_rows;
    size_t m_cells = 0;
    std::vector<uint32_t> m_starts;
};

// Writes a counted narrow text up to its first zero byte at `at` (room for 4 + size + 1 bytes),
// as ByteArray::writeString does; answers where it ends.
inline unsigned char* putNarrowText(unsigned char* at, std::string_view text) {
    const void* zero = std::memchr(text.data(), 0, text.size());
    const size_t length = zero != nullptr
                              ? static_cast<size_t>(static_cast<const char*>(zero) - text.data())
                              : text.size();
    const auto count = static_cast<uint32_t>(length) + 1;
    std::memcpy(at, &count, 4);
    if (length != 0) std::memcpy(at + 4, text.data(), length);
    at[4 + length] = 0;
    return at + 4 + length + 1;
}

}  // namespace kiv
