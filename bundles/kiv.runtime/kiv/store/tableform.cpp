#include "kiv/store/tableform.h"

#include <algorithm>
#include <cstring>

#include "kiv/store/bfielddefine.h"
#include "kiv/store/btable.h"
#include "kiv/store/objectentry.h"
#include "kiv/store/tableobjectimpl.h"

namespace kiv {

namespace {

// Passes over a counted text.
bool skipText(const ByteArray& in) {
    const char* text = nullptr;
    unsigned length = 0;
    return in.readText(text, length);
}

// A count that the bytes left can hold, each entry taking at least `least` bytes.
bool readCount(const ByteArray& in, unsigned least, int32_t& n) {
    return in.read(&n) == 4 && n >= 0 && static_cast<unsigned>(n) <= in.remaining() / least;
}

// Passes over one value as a variant writes it.
bool skipValue(const ByteArray& in) {
    const unsigned start = in.getPosition();
    unsigned char kind = 0;
    if (in.read(&kind) == 0) return false;
    const auto type = static_cast<type::DATA_TYPE>(kind);
    if (type == type::TYPE_STR || type == type::TYPE_WSTR) return skipText(in);
    if (const unsigned width = fixedWidthOf(type); width != 0) {
        return width <= in.remaining() && in.setPosition(in.getPosition() + width);
    }
    in.setPosition(start);
    data::Variant value;
    return value.read(in);
}

// The count word of the counted text at `at`: its characters and the terminator.
uint32_t countedAt(const ByteArray& bytes, unsigned at) {
    uint32_t counted = 0;
    std::memcpy(&counted, bytes.getBuffer() + at, 4);
    return counted;
}

}  // namespace

bool TableForm::writeCell(ByteArray& out, type::DATA_TYPE type, uint8_t status,
                          const data::Variant::Value& value) {
    if (out.write(static_cast<unsigned char>(status)) == 0) return false;
    if ((status & 1) == 0) return true;
    data::Variant cell;
    cell.attach(type, value);
    const bool ok = cell.write(out);
    cell.detach();
    return ok;
}

void TableForm::assign(ByteArray&& bytes, const BTable& written) {
    clear();
    m_bytes = std::move(bytes);
    std::vector<std::wstring> fields;
    written.fields(fields);
    for (const std::wstring& field : fields) {
        m_types.emplace_back(field, written.fieldDefine(field).type());
    }
}

void TableForm::clear() {
    m_bytes.clear();
    m_types.clear();
    m_parsed = Parsed::NOT_YET;
    m_objects.clear();
    m_columns.clear();
    m_rows.clear();
    m_rowOfKey.clear();
    dropStaged();
    m_changed.clear();
}

bool TableForm::prepare() {
    if (m_parsed == Parsed::NOT_YET) {
        m_parsed = parse() ? Parsed::READABLE : Parsed::UNREADABLE;
        if (m_parsed == Parsed::UNREADABLE) {
            m_objects.clear();
            m_columns.clear();
        }
    }
    return m_parsed == Parsed::READABLE;
}

bool TableForm::parse() {
    const ByteArray& in = m_bytes;
    in.setPosition(0);
    int32_t format = 0;
    if (in.read(&format) != 4 || (format != TableObjectImpl::kFormatNumber &&
                                  format != TableObjectImpl::kBlockedFormatNumber)) {
        return false;
    }
    const bool blocked = format == TableObjectImpl::kBlockedFormatNumber;
    std::wstring attributes;
    if (!skipText(in) || !in.readString(attributes)) return false;
    if (!attributes.empty()) {
        int32_t n = 0;
        if (!readCount(in, 5, n)) return false;
        for (int32_t i = 0; i < n; ++i) {
            unsigned char has = 0;
            if (!skipText(in) || in.read(&has) == 0) return false;
            if (has != 0 && !skipValue(in)) return false;
        }
    }
    int32_t n = 0;
    if (!skipText(in) || !readCount(in, 8, n)) return false;
    m_objects.resize(static_cast<size_t>(n));
    for (Object& object : m_objects) {
        object.id = in.getPosition();
        if (!skipText(in) || in.remaining() < 4) return false;
        object.information = in.getPosition();
        in.setPosition(object.information + 4);
    }
    int32_t m = 0;
    if (!readCount(in, 4, m)) return false;
    m_columns.resize(static_cast<size_t>(m));
    for (Column& column : m_columns) {
        if (!in.readString(column.field)) return false;
        // A blocked form's directory: the rows of a block, the blocks, where each begins and
        // where the column ends; the cells are found by reading them, as in the plain form.
        uint32_t rows = 0;
        uint32_t blocks = 0;
        if (blocked && (in.read(&rows) != 4 || in.read(&blocks) != 4 ||
                        in.remaining() / 4 < uint64_t(blocks) + 1 ||
                        !in.setPosition(in.getPosition() + 4 * (blocks + 1)))) {
            return false;
        }
        if (static_cast<unsigned>(n) > in.remaining()) return false;
        for (const auto& [field, type] : m_types) {
            if (field == column.field) column.type = type;
        }
        column.width = fixedWidthOf(column.type);
        column.cells.resize(static_cast<size_t>(n) + 1);
        for (int32_t k = 0; k < n; ++k) {
            column.cells[static_cast<size_t>(k)] = in.getPosition();
            unsigned char status = 0;
            if (in.read(&status) == 0) return false;
            if ((status & 1) != 0 && !skipValue(in)) return false;
        }
        column.cells[static_cast<size_t>(n)] = in.getPosition();
    }
    // A row holds the form alone.
    if (in.remaining() != 0) return false;
    m_changed.assign((m_bytes.getLength() + kBlock - 1) / kBlock, false);
    return true;
}

std::string TableForm::idAt(int row) const {
    const unsigned at = m_objects[static_cast<size_t>(row)].id;
    return std::string(reinterpret_cast<const char*>(m_bytes.getBuffer()) + at + 4,
                       countedAt(m_bytes, at) - 1);
}

bool TableForm::holds(int row, std::string_view id) const {
    if (row < 0 || row >= count()) return false;
    const unsigned at = m_objects[static_cast<size_t>(row)].id;
    return countedAt(m_bytes, at) == id.size() + 1 &&
           std::memcmp(m_bytes.getBuffer() + at + 4, id.data(), id.size()) == 0;
}

int TableForm::rowOf(std::string_view id, int key) {
    if (key >= 0 && static_cast<size_t>(key) < m_rowOfKey.size() &&
        holds(m_rowOfKey[static_cast<size_t>(key)], id)) {
        return m_rowOfKey[static_cast<size_t>(key)];
    }
    int row = -1;
    if (holds(key, id)) {
        row = key;
    } else {
        if (m_rows.empty()) {
            m_rows.reserve(m_objects.size());
            for (int at = 0; at < count(); ++at) m_rows.emplace(idAt(at), at);
        }
        m_sought.assign(id);
        const auto found = m_rows.find(m_sought);
        if (found == m_rows.end()) return -1;
        row = found->second;
    }
    if (key >= 0) {
        if (static_cast<size_t>(key) >= m_rowOfKey.size()) {
            m_rowOfKey.resize(std::max(static_cast<size_t>(key) + 1, m_objects.size()), -1);
        }
        m_rowOfKey[static_cast<size_t>(key)] = row;
    }
    return row;
}

int TableForm::columnOf(const std::wstring& field, type::DATA_TYPE& type) const {
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].field == field) {
            type = m_columns[i].type;
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TableForm::stage(unsigned at, const unsigned char* bytes, unsigned length) {
    // Cells are a few bytes: compared here rather than by a call.
    const unsigned char* stored = m_bytes.getBuffer() + at;
    unsigned same = 0;
    while (same < length && stored[same] == bytes[same]) ++same;
    if (same == length) return;
    m_rewrites.push_back({at, static_cast<unsigned>(m_staged.size()), length});
    m_staged.insert(m_staged.end(), bytes, bytes + length);
}

bool TableForm::stageCell(int row, int column, uint8_t status, const data::Variant::Value& value) {
    if (row < 0 || row >= count() || column < 0 || column >= static_cast<int>(m_columns.size())) {
        return false;
    }
    const Column& cells = m_columns[static_cast<size_t>(column)];
    if (cells.type == type::TYPE_UNKNOW) return false;
    const unsigned at = cells.cells[static_cast<size_t>(row)];
    const unsigned length = cells.cells[static_cast<size_t>(row) + 1] - at;
    if (cells.width != 0) {
        unsigned char cell[2 + sizeof(data::Variant::Value)];
        const unsigned char* end = writeFixedCell(cell, cells.type, cells.width, status, value);
        if (static_cast<unsigned>(end - cell) != length) return false;
        stage(at, cell, length);
        return true;
    }
    m_cell.reset();
    if (!writeCell(m_cell, cells.type, status, value) || m_cell.getLength() != length) {
        return false;
    }
    stage(at, m_cell.getBuffer(), length);
    return true;
}

void TableForm::stageInformation(int row, uint32_t information) {
    if (row < 0 || row >= count()) return;
    unsigned char bytes[4];
    std::memcpy(bytes, &information, 4);
    stage(m_objects[static_cast<size_t>(row)].information, bytes, 4);
}

void TableForm::prefetch(int key, int column) const {
    if (key < 0 || static_cast<size_t>(key) >= m_rowOfKey.size()) return;
    const int row = m_rowOfKey[static_cast<size_t>(key)];
    if (row < 0 || row >= count()) return;
    __builtin_prefetch(m_bytes.getBuffer() + m_objects[static_cast<size_t>(row)].id);
    if (column >= 0 && static_cast<size_t>(column) < m_columns.size()) {
        const unsigned at = m_columns[static_cast<size_t>(column)].cells[static_cast<size_t>(row)];
        __builtin_prefetch(m_bytes.getBuffer() + at);
    }
}

void TableForm::commitStaged() {
    for (const Rewrite& rewrite : m_rewrites) {
        std::memcpy(m_bytes.getBuffer() + rewrite.at, m_staged.data() + rewrite.staged,
                    rewrite.length);
        const unsigned last = (rewrite.at + rewrite.length - 1) / kBlock;
        for (unsigned block = rewrite.at / kBlock; block <= last; ++block) m_changed[block] = true;
    }
    dropStaged();
}

void TableForm::dropStaged() {
    m_rewrites.clear();
    m_staged.clear();
}

std::vector<std::pair<unsigned, unsigned>> TableForm::changedRuns() const {
    std::vector<std::pair<unsigned, unsigned>> runs;
    const unsigned length = m_bytes.getLength();
    for (size_t block = 0; block < m_changed.size(); ++block) {
        if (!m_changed[block]) continue;
        const auto at = static_cast<unsigned>(block * kBlock);
        const unsigned size = std::min(kBlock, length - at);
        if (!runs.empty() && runs.back().first + runs.back().second == at) {
            runs.back().second += size;
        } else {
            runs.emplace_back(at, size);
        }
    }
    return runs;
}

void TableForm::forgetChanges() {
    std::fill(m_changed.begin(), m_changed.end(), false);
}

}  // namespace kiv
