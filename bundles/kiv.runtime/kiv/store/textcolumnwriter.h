#pragma once
// The cells of a text column written in a table's binary form, gathered into blocks.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "kiv/base/datatype.h"
#include "kiv/data/valuekinds.h"
#include "kiv/store/formblock.h"

namespace kiv {

// The cells of a text column as a variant writes them, gathered into blocks; a text too long
// for a block goes out alone.
class TextColumnWriter {
public:
    // `type` is the column's text type, TYPE_STR or TYPE_WSTR.
    TextColumnWriter(ByteArray& out, type::DATA_TYPE type, GeometricGrowth& growth);

    // A cell: its status byte, then for a set cell the kind byte and the text (a null one as an
    // empty text).
    bool write(uint8_t status, const std::string* text);
    bool write(uint8_t status, const std::wstring* text);
    // A text cell still held as the bytes it was read from (count word, then characters).
    bool writeStored(uint8_t status, const unsigned char* stored);
    bool flush() { return m_block.flush(); }
    // Tells `starts` of each cell from now on.
    void noteBlocks(RowBlockStarts* starts) { m_starts = starts; }

private:
    // Room for a set cell of `room` bytes with its status and kind bytes put; null when the
    // block cannot take it.
    unsigned char* head(uint8_t status, size_t room);
    // The status and kind bytes of a cell too long for a block, put after the block's bytes
    // straight into the array; its text follows there.
    bool headAlone(uint8_t status);

    FormBlock m_block;
    const type::DATA_TYPE m_type;
    RowBlockStarts* m_starts = nullptr;
};

}  // namespace kiv
