/*
 * Writes text cells one after another into a FormBlock, which gathers them before they reach the
 * byte array. A set cell is a status byte, a kind byte, a 32-bit count that includes the
 * terminator, the characters and a zero; an unset cell is the status byte alone. A cell whose room
 * exceeds a block is written straight to the array after a flush, which keeps the cells in order.
 * The caller must flush after the last cell.
 */
#include "kiv/store/textcolumnwriter.h"

#include "kivcommon/utf8.h"

namespace kiv {

TextColumnWriter::TextColumnWriter(ByteArray& out, type::DATA_TYPE type, GeometricGrowth& growth)
    : m_block(out, growth), m_type(type) {}

// Returns the place of the count word, two bytes into the cell. The caller must then pass the
// cell's end to m_block.used.
unsigned char* TextColumnWriter::head(uint8_t status, size_t room) {
    unsigned char* at = m_block.room(room);
    if (at == nullptr) return nullptr;
    at[0] = status;
    at[1] = static_cast<unsigned char>(m_type & 0xFF);
    return at + 2;
}

bool TextColumnWriter::headAlone(uint8_t status) {
    const unsigned char bytes[] = {status, static_cast<unsigned char>(m_type & 0xFF)};
    // The gathered cells must go out first, or this one would land ahead of them.
    return m_block.flush() && m_block.out().writeBytes(bytes, 2) == 2;
}

bool TextColumnWriter::write(uint8_t status, const std::string* text) {
    // Leaves before the position is noted, since the wide overload notes it itself; otherwise the
    // cell would be told twice.
    if ((status & 1) == 0 || text == nullptr)
        return write(status, static_cast<const std::wstring*>(nullptr));
    if (m_starts != nullptr) m_starts->cell(m_block.position());
    // Head, count word, characters, terminator.
    const size_t room = 2 + 4 + text->size() + 1;
    if (room > FormBlock::kBlock) return headAlone(status) && m_block.out().writeString(*text) != 0;
    unsigned char* at = head(status, room);
    if (at == nullptr) return false;
    m_block.used(putNarrowText(at, *text));
    return true;
}

bool TextColumnWriter::write(uint8_t status, const std::wstring* text) {
    if (m_starts != nullptr) m_starts->cell(m_block.position());
    if ((status & 1) == 0) {
        unsigned char* at = m_block.room(1);
        if (at == nullptr) return false;
        *at = status;
        m_block.used(at + 1);
        return true;
    }
    // Head, count word, at most four bytes a character, terminator.
    const size_t size = text != nullptr ? text->size() : 0;
    // This is the worst case, not the length written: 100 characters ask for 407 bytes even if
    // they encode into 100, and m_block.used takes only the real end.
    const size_t room = 2 + 4 + 4 * size + 1;
    if (room > FormBlock::kBlock) return headAlone(status) && m_block.out().writeString(*text) != 0;
    unsigned char* at = head(status, room);
    if (at == nullptr) return false;
    unsigned char* const characters = at + 4;
    bool exact = true;
    unsigned char* end =
        size != 0 ? kivcommon::encodeUtf8To(text->data(), text->data() + size, characters, exact)
                  : characters;
    // The count is known only after encoding, so its four bytes are filled in last: "abc" gives 4,
    // a null or empty text 1.
    const auto count = static_cast<uint32_t>(end - characters) + 1;
    std::memcpy(at, &count, 4);
    *end++ = 0;
    m_block.used(end);
    return true;
}

bool TextColumnWriter::writeStored(uint8_t status, const unsigned char* stored) {
    if (m_starts != nullptr) m_starts->cell(m_block.position());
    uint32_t count = 0;
    std::memcpy(&count, stored, 4);
    const size_t room = 2 + 4 + size_t(count - 1) + 1;
    if (count == 0 || room > FormBlock::kBlock) {
        return headAlone(status) &&
               m_block.out().writeString(reinterpret_cast<const char*>(stored + 4), count - 1) != 0;
    }
    unsigned char* at = head(status, room);
    if (at == nullptr) return false;
    std::memcpy(at, stored, 4 + size_t(count - 1));
    // `at` is already two bytes into the cell, so its last byte is at room - 3. For "abc" the
    // count is 4 and the room 10: the count fills at[0] to at[3], the characters at[4] to at[6],
    // and the zero goes to at[7].
    at[room - 3] = 0;
    m_block.used(at + room - 2);
    return true;
}

}  // namespace kiv
