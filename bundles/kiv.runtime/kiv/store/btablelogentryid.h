#pragma once
// The id of a change log's entry, kept in the entry itself: a GUID text (36 characters) takes
// no heap block of its own, so an entry made for each new object costs no allocation.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace kiv {

class LogEntryId {
public:
    // Ids up to this long are kept in place; longer ones in a block of their own.
    static constexpr size_t kInline = 40;

    LogEntryId() = default;
    LogEntryId(const LogEntryId& other) { assign(other.view()); }
    LogEntryId& operator=(const LogEntryId& other) {
        if (this != &other) assign(other.view());
        return *this;
    }
    LogEntryId(LogEntryId&& other) noexcept { *this = std::move(other); }
    LogEntryId& operator=(LogEntryId&& other) noexcept {
        if (this == &other) return *this;
        m_size = other.m_size;
        m_long = std::move(other.m_long);
        if (m_size <= kInline && m_size != 0) std::memcpy(m_inline, other.m_inline, m_size);
        other.m_size = 0;
        return *this;
    }

    // `id` may be a view of this id's own text: it is read before the block it lies in goes.
    void assign(std::string_view id) {
        const size_t size = id.size();
        if (size > kInline) {
            if (size > m_size || m_size <= kInline) {
                std::unique_ptr<char[]> block(new char[size]);
                std::memcpy(block.get(), id.data(), size);
                m_long = std::move(block);
            } else {
                // The block of a long id serves again for one no longer.
                std::memmove(m_long.get(), id.data(), size);
            }
        } else {
            if (size != 0) std::memmove(m_inline, id.data(), size);
            m_long.reset();
        }
        m_size = static_cast<uint32_t>(size);
    }
    void clear() {
        m_long.reset();
        m_size = 0;
    }

    std::string_view view() const { return {data(), m_size}; }
    std::string text() const { return std::string(data(), m_size); }
    const char* data() const { return m_size > kInline ? m_long.get() : m_inline; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    bool operator==(std::string_view id) const { return view() == id; }
    bool operator!=(std::string_view id) const { return view() != id; }

private:
    char m_inline[kInline];
    uint32_t m_size = 0;
    std::unique_ptr<char[]> m_long;
};

}  // namespace kiv
