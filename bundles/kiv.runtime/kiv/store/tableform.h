#pragma once
// A table's binary form held with where each object's id, information word and cells lie in it,
// so that cells can be rewritten in place where their bytes keep their length, and the blocks
// that changed written back alone.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/data/variant.h"
#include "kivcommon/api.h"

namespace kiv {

class BTable;

class KIV_API TableForm {
public:
    static constexpr unsigned kBlock = 4096;

    // Takes the form that `written` was written as; where its objects and cells lie is found
    // by prepare.
    void assign(ByteArray&& bytes, const BTable& written);
    void clear();
    bool isEmpty() const { return m_bytes.getLength() == 0; }
    const ByteArray& bytes() const { return m_bytes; }
    // Finds where the objects and cells lie, once; false when the bytes are not one whole
    // table form (then no row or column is found).
    bool prepare();
    int count() const { return static_cast<int>(m_objects.size()); }

    // The row of the object with the id; -1 when the form has none. `key`, where the caller's
    // own table holds the object, remembers the row for the next look-up with it.
    int rowOf(std::string_view id, int key);
    // The column of the field and the type of its values; -1 when the form has none.
    int columnOf(const std::wstring& field, type::DATA_TYPE& type) const;

    // Rewrites kept aside until commit. A cell's bytes are those of `writeCell` for the
    // column's type; false, with nothing kept, when they would not have the length of the
    // cell's present bytes.
    bool stageCell(int row, int column, uint8_t status, const data::Variant::Value& value);
    void stageInformation(int row, uint32_t information);
    // Starts loading the bytes that a rewrite of the object `key` last found, in the column,
    // will compare.
    void prefetch(int key, int column) const;
    // Writes the kept rewrites into the form and notes the blocks whose bytes changed.
    void commitStaged();
    void dropStaged();

    // The runs of blocks changed since the form was assigned or last told its changes were
    // written: each run's first byte and length.
    std::vector<std::pair<unsigned, unsigned>> changedRuns() const;
    void forgetChanges();

    // The bytes of one cell as a table's binary form holds them: the status byte, then for a
    // set cell the value as a variant writes it.
    static bool writeCell(ByteArray& out, type::DATA_TYPE type, uint8_t status,
                          const data::Variant::Value& value);
    // The same bytes of a cell of a fixed-width type (`width` value bytes) at `out`, which has
    // room for 2 + width bytes; answers where they end.
    static unsigned char* writeFixedCell(unsigned char* out, type::DATA_TYPE type, unsigned width,
                                         uint8_t status, const data::Variant::Value& value) {
        *out++ = status;
        if ((status & 1) == 0) return out;
        *out++ = static_cast<unsigned char>(type & 0xFF);
        std::memcpy(out, &value, width);
        return out + width;
    }

private:
    struct Object {
        unsigned id;           // the id's count word
        unsigned information;  // the information word
    };
    struct Column {
        std::wstring field;
        type::DATA_TYPE type = type::TYPE_UNKNOW;
        unsigned width = 0;           // the value bytes of a fixed-width type, else 0
        std::vector<unsigned> cells;  // where each cell starts, then where the column ends
    };
    struct Rewrite {
        unsigned at;
        unsigned staged;  // where its bytes start in m_staged
        unsigned length;
    };

    bool parse();
    bool holds(int row, std::string_view id) const;
    std::string idAt(int row) const;
    // Keeps the bytes as a rewrite where they differ from the form's at `at`.
    void stage(unsigned at, const unsigned char* bytes, unsigned length);

    ByteArray m_bytes;
    // The value types of the written table's fields.
    std::vector<std::pair<std::wstring, type::DATA_TYPE>> m_types;
    enum class Parsed { NOT_YET, READABLE, UNREADABLE };
    Parsed m_parsed = Parsed::NOT_YET;
    std::vector<Object> m_objects;
    std::vector<Column> m_columns;
    // Rows by id, made at the first look-up that neither hint answers; rows by the callers' keys.
    std::unordered_map<std::string, int> m_rows;
    std::string m_sought;  // the id a look-up in m_rows is made with
    std::vector<int> m_rowOfKey;
    std::vector<unsigned char> m_staged;
    ByteArray m_cell;  // a cell's bytes while they are made
    std::vector<Rewrite> m_rewrites;
    std::vector<bool> m_changed;
};

}  // namespace kiv
