// The data tree's compact binary buffer form.

#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "kx/data/data.h"
#include "kx/data/data_limits.h"

namespace kx {

// Encodes and decodes trees in the buffer form: a table of names, then the nodes, whose
// counts and name indexes are variable-length integers and whose values carry a one-byte tag.
class DataBufferCodec {
public:
    // The names and nodes go to a separate body string first, so out is appended to only on
    // success and keeps its earlier content on failure.
    static bool write(const Data& root, std::string& out);
    // On entry pos is where the table starts; afterwards it is where decoding stopped, on failure
    // as well once decoding has begun. A failed read can leave root holding the properties and
    // children decoded before the bad bytes.
    static bool read(Data& root, const std::string& in, int& pos);

private:
    // The numeric order matters as much as the values. writeText adds 1, 2 or 3 to an empty tag to
    // reach the 8, 16 and 32-bit length forms, readValue subtracts to get back, the payload table
    // in readValue is indexed by tag, and TAG_DATA must stay the highest because larger bytes are
    // rejected.
    enum Tag : uint8_t {
        TAG_NONE = 0,
        TAG_TRUE = 1,
        TAG_FALSE = 2,
        TAG_REAL_ZERO = 3,
        TAG_REAL64 = 4,
        TAG_REAL32 = 5,
        TAG_STRING_EMPTY = 6,
        TAG_STRING8 = 7,
        TAG_STRING16 = 8,
        TAG_STRING32 = 9,
        TAG_CODE_EMPTY = 10,
        TAG_CODE8 = 11,
        TAG_CODE16 = 12,
        TAG_CODE32 = 13,
        TAG_INT_ZERO = 14,
        TAG_INT8 = 15,
        TAG_INT16 = 16,
        TAG_INT32 = 17,
        TAG_UINT32 = 18,
        TAG_INT64 = 19,
        TAG_DATA_EMPTY = 20,
        TAG_DATA = 21,
    };
    // The top two bits of the first byte give the length, so the four-byte form has 30 bits left
    // for the number.
    static constexpr uint32_t kMaxVarint = 0x3FFFFFFF;
    // Entry count and name length are each stored in two bytes, which sets this limit and the
    // next.
    static constexpr size_t kMaxTableEntries = 0xFFFF;
    static constexpr size_t kMaxNameBytes = 0xFFFF;
    static constexpr size_t kMaxPropertyCount = 0xFFFF;

    // in_ is a reference, so the input string must outlive the codec. pos must not exceed
    // in.size(), because remaining() is an unsigned subtraction and would wrap to a huge number.
    DataBufferCodec(const std::string& in, size_t pos) : in_(in), pos_(pos) {}
    // A writing codec reads no input, but the reference member still has to be bound to some
    // string.
    DataBufferCodec() : in_(nil_string()) {}

    // Writing.
    bool nameIndex(const std::string& name, std::string& out);
    // The root has depth 1; a child node and a subtree held in a value both count one deeper than
    // the node that holds them.
    bool writeNode(const Data& node, std::string& out, int depth);
    bool writeValue(const DataVar& value, std::string& out, int depth);
    static bool writeText(const std::string* text, Tag emptyTag, std::string& out);

    // Reading.
    size_t remaining() const { return in_.size() - pos_; }
    bool readVarint(uint32_t& v);
    // Does no bounds check of its own; callers compare remaining() with the byte count first.
    uint64_t readLittleEndian(int bytes);
    bool readTable();
    bool readName(std::string& name);
    bool readNode(Data& node, int depth, bool isRoot);
    bool readValue(DataVar& value, int depth);
    bool readText(int lengthBytes, std::string& text);

    std::map<std::string, uint32_t> names_;
    // Points at the keys inside names_, in index order. Map nodes do not move on insertion, so the
    // pointers hold while names_ lives and nothing is erased.
    std::vector<const std::string*> order_;

    const std::string& in_;
    size_t pos_ = 0;
    std::vector<std::string> table_;
};

namespace {

// Values up to 63 take one byte, up to 16383 two, others four, high byte first. For example 300 is
// 0x012C and becomes 0x41 0x2C. A value above kMaxVarint would spill into the length bits, so
// callers keep names and counts below it.
void putVarint(std::string& out, uint32_t v) {
    if (v <= 0x3F) {
        out += static_cast<char>(v);
    } else if (v <= 0x3FFF) {
        out += static_cast<char>(0x40 | (v >> 8));
        out += static_cast<char>(v & 0xFF);
    } else {
        out += static_cast<char>(0x80 | (v >> 24));
        out += static_cast<char>((v >> 16) & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
        out += static_cast<char>(v & 0xFF);
    }
}

// Low byte first: 300 in two bytes is 0x2C 0x01. Negative integers arrive as their 64-bit two's
// complement, and cutting off high bytes keeps the low ones, so -2 in one byte is 0xFE.
void putLittleEndian(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

// ---- writing ----

bool DataBufferCodec::nameIndex(const std::string& name, std::string& out) {
    // Names are numbered from 0 in the order the tree walk first meets them, and keywords and
    // property names share the same numbering. A repeated name costs only its index.
    auto found = names_.find(name);
    if (found == names_.end()) {
        // Checked before the insertion, so neither the table count nor a name length can outgrow
        // its two-byte field in write().
        if (names_.size() >= kMaxTableEntries || name.size() > kMaxNameBytes) return false;
        found = names_.emplace(name, static_cast<uint32_t>(names_.size())).first;
        order_.push_back(&found->first);
    }
    putVarint(out, found->second);
    return true;
}

bool DataBufferCodec::writeText(const std::string* text, Tag emptyTag, std::string& out) {
    // A null pointer and an empty text get the same tag, so both read back as an empty text.
    if (!text || text->empty()) {
        out += static_cast<char>(emptyTag);
        return true;
    }
    // Texts are written whole, zero bytes included.
    const size_t n = text->size();
    // The width of the length field follows the byte count: 200 bytes use emptyTag + 1 and one
    // length byte, 300 bytes use emptyTag + 2 and two.
    if (n <= 0xFF) {
        out += static_cast<char>(emptyTag + 1);
        putLittleEndian(out, n, 1);
    } else if (n <= 0xFFFF) {
        out += static_cast<char>(emptyTag + 2);
        putLittleEndian(out, n, 2);
    } else if (n <= 0xFFFFFFFFu) {
        out += static_cast<char>(emptyTag + 3);
        putLittleEndian(out, n, 4);
    } else {
        return false;
    }
    out += *text;
    return true;
}

bool DataBufferCodec::writeValue(const DataVar& value, std::string& out, int depth) {
    const DataVar::Value payload = value.value();
    switch (value.type()) {
        case DT_INT: {
            // The first range that fits wins: 100 goes to TAG_INT8, 200 to TAG_INT16, 40000 to
            // TAG_UINT32, -40000 to TAG_INT32 and 5000000000 to TAG_INT64. TAG_INT32 is thus
            // written only for negatives, since the unsigned test before it has already taken the
            // positives.
            const long long v = payload.i;
            if (v == 0) {
                out += static_cast<char>(TAG_INT_ZERO);
            } else if (v >= -128 && v <= 127) {
                out += static_cast<char>(TAG_INT8);
                putLittleEndian(out, static_cast<uint64_t>(v), 1);
            } else if (v >= -32768 && v <= 32767) {
                out += static_cast<char>(TAG_INT16);
                putLittleEndian(out, static_cast<uint64_t>(v), 2);
            } else if (v >= 1 && v <= 4294967295LL) {
                out += static_cast<char>(TAG_UINT32);
                putLittleEndian(out, static_cast<uint64_t>(v), 4);
            } else if (v >= -2147483648LL && v <= -1) {
                out += static_cast<char>(TAG_INT32);
                putLittleEndian(out, static_cast<uint64_t>(v), 4);
            } else {
                out += static_cast<char>(TAG_INT64);
                putLittleEndian(out, static_cast<uint64_t>(v), 8);
            }
            return true;
        }
        case DT_BOOL:
            out += static_cast<char>(payload.b ? TAG_TRUE : TAG_FALSE);
            return true;
        case DT_REAL: {
            const double x = payload.r;
            // Negative zero compares equal to 0 as well, so it is stored by the tag alone and
            // reads back as plain 0.0.
            if (x == 0) {
                out += static_cast<char>(TAG_REAL_ZERO);
                return true;
            }
            // Four bytes only when the single-precision value is exactly the double.
            if (x >= -65535.0 && x <= 65535.0 && static_cast<double>(static_cast<float>(x)) == x) {
                // 0.5 qualifies and takes four bytes; 0.1 does not, because narrowing it to float
                // changes its value.
                const float f = static_cast<float>(x);
                uint32_t bits = 0;
                std::memcpy(&bits, &f, sizeof(bits));
                out += static_cast<char>(TAG_REAL32);
                putLittleEndian(out, bits, 4);
                return true;
            }
            // The bit pattern is copied unchanged. NaN and the infinities land here too, since
            // they fail the range test above, as does 100000.0 although a float could hold it.
            uint64_t bits = 0;
            std::memcpy(&bits, &x, sizeof(bits));
            out += static_cast<char>(TAG_REAL64);
            putLittleEndian(out, bits, 8);
            return true;
        }
        case DT_STRING:
            return writeText(payload.s, TAG_STRING_EMPTY, out);
        case DT_CODE:
            return writeText(payload.s, TAG_CODE_EMPTY, out);
        case DT_DATA:
        case DT_DATAREF:
            // A node address is written as a copy of the node it points at.
            if (!payload.d) {
                out += static_cast<char>(TAG_DATA_EMPTY);
                return true;
            }
            // The reader builds an owned DT_DATA subtree for this tag, so a DT_DATAREF does not
            // come back as a reference.
            out += static_cast<char>(TAG_DATA);
            return writeNode(*payload.d, out, depth + 1);
        default:
            // Any other type keeps its property name but not its value; on reading, the DataVar
            // stays as it was constructed.
            out += static_cast<char>(TAG_NONE);
            return true;
    }
}

bool DataBufferCodec::writeNode(const Data& node, std::string& out, int depth) {
    // Deeper trees (and addresses that lead back up the tree) are refused, not written wrong.
    if (depth > kDataMaxDepth) return false;
    // The field order here is the format, and readNode must follow it exactly: keyword index,
    // property count, then name index and value for each property, child count, and the children
    // in turn.
    if (!nameIndex(node.keyword(), out)) return false;
    const size_t propertyCount = static_cast<size_t>(node.propertyCount());
    if (propertyCount > kMaxPropertyCount) return false;
    putVarint(out, static_cast<uint32_t>(propertyCount));
    for (auto it = node.const_property_begin(); it != node.const_property_end(); ++it) {
        if (!nameIndex(it->first, out) || !writeValue(it->second, out, depth)) return false;
    }
    const size_t childCount = static_cast<size_t>(node.count());
    // putVarint cannot represent a larger count.
    if (childCount > kMaxVarint) return false;
    putVarint(out, static_cast<uint32_t>(childCount));
    for (int i = 0; i < node.count(); ++i) {
        if (!writeNode(node.const_at(i), out, depth + 1)) return false;
    }
    return true;
}

bool DataBufferCodec::write(const Data& root, std::string& out) {
    if (!root.isValid()) return false;
    // The body is encoded before the table because the names are known only after the whole tree
    // has been walked, while the reader needs the table first.
    DataBufferCodec codec;
    std::string body;
    if (!codec.writeNode(root, body, 1)) return false;
    // A root "a" with one property n = 5 and no children gives the table 02 00, 01 00 61, 01 00 6E
    // and the body 00 01 01 0F 05 00: keyword 0, one property, name 1, TAG_INT8, 5, no children.
    putLittleEndian(out, codec.order_.size(), 2);
    for (const std::string* name : codec.order_) {
        putLittleEndian(out, name->size(), 2);
        out += *name;  // the local 8-bit code page is UTF-8
    }
    out += body;
    return true;
}

// ---- reading ----

uint64_t DataBufferCodec::readLittleEndian(int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        // The step through uint8_t keeps a byte of 0x80 or more from being sign-extended over the
        // higher bytes.
        v |= static_cast<uint64_t>(static_cast<uint8_t>(in_[pos_ + i])) << (8 * i);
    }
    pos_ += bytes;
    return v;
}

bool DataBufferCodec::readVarint(uint32_t& v) {
    if (remaining() < 1) return false;
    const uint8_t first = static_cast<uint8_t>(in_[pos_]);
    // A first byte of 0xC0 or more has no meaning in this form and is refused. pos_ moves only
    // after the full length is known to be present.
    const int length = first < 0x40 ? 1 : first < 0x80 ? 2 : first < 0xC0 ? 4 : 0;
    if (length == 0 || remaining() < static_cast<size_t>(length)) return false;
    // Masking removes the length bits: 0x41 0x2C starts as 1, then becomes 1 * 256 + 44 = 300.
    v = first & 0x3F;
    for (int i = 1; i < length; ++i) v = (v << 8) | static_cast<uint8_t>(in_[pos_ + i]);
    pos_ += length;
    return true;
}

bool DataBufferCodec::readTable() {
    if (remaining() < 2) return false;
    const size_t count = readLittleEndian(2);
    // Each entry needs at least its two length bytes, so an impossible count is refused before
    // memory is reserved for it.
    if (count * 2 > remaining()) return false;
    table_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (remaining() < 2) return false;
        const size_t length = readLittleEndian(2);
        if (length > remaining()) return false;
        table_.emplace_back(in_, pos_, length);
        pos_ += length;
    }
    return true;
}

bool DataBufferCodec::readName(std::string& name) {
    uint32_t index = 0;
    // An index must refer to a name already loaded, which is why readTable has to run before any
    // node is read.
    if (!readVarint(index) || index >= table_.size()) return false;
    name = table_[index];
    return true;
}

bool DataBufferCodec::readText(int lengthBytes, std::string& text) {
    if (remaining() < static_cast<size_t>(lengthBytes)) return false;
    const size_t length = readLittleEndian(lengthBytes);
    // The length comes from the input, so it is compared with what is left before any text is
    // copied.
    if (length > remaining()) return false;
    text.assign(in_, pos_, length);
    pos_ += length;
    return true;
}

bool DataBufferCodec::readValue(DataVar& value, int depth) {
    if (remaining() < 1) return false;
    const uint8_t tag = static_cast<uint8_t>(in_[pos_]);
    // Must come before the lookup below, which uses the tag as an array index.
    if (tag > TAG_DATA) return false;
    ++pos_;
    // Bytes that follow each tag, indexed by tag value, for numbers of fixed size. Texts and
    // subtrees have 0 here because readText and readNode check their own lengths. A new tag needs
    // an entry at its own position.
    static const uint8_t kFixedPayload[] = {0, 0, 0, 0, 8, 4, 0, 0, 0, 0, 0,
                                            0, 0, 0, 0, 1, 2, 4, 4, 8, 0, 0};
    // This one test covers the unchecked readLittleEndian calls in the numeric cases below.
    if (remaining() < kFixedPayload[tag]) return false;
    std::string text;
    switch (tag) {
        case TAG_NONE:
            return true;
        case TAG_TRUE:
        case TAG_FALSE:
            value.set(tag == TAG_TRUE);
            return true;
        case TAG_REAL_ZERO:
            value.set(0.0);
            return true;
        case TAG_REAL64: {
            const uint64_t bits = readLittleEndian(8);
            double x = 0;
            std::memcpy(&x, &bits, sizeof(x));
            value.set(x);
            return true;
        }
        case TAG_REAL32: {
            const uint32_t bits = static_cast<uint32_t>(readLittleEndian(4));
            float f = 0;
            std::memcpy(&f, &bits, sizeof(f));
            value.set(static_cast<double>(f));
            return true;
        }
        case TAG_STRING_EMPTY:
        case TAG_CODE_EMPTY:
            tag == TAG_STRING_EMPTY ? value.set(text) : value.setCode(text);
            return true;
        case TAG_STRING8:
        case TAG_STRING16:
        case TAG_STRING32:
        case TAG_CODE8:
        case TAG_CODE16:
        case TAG_CODE32: {
            const bool isCode = tag >= TAG_CODE_EMPTY;
            // Undoes the addition in writeText: TAG_CODE16 is 12, less TAG_CODE_EMPTY, 10, gives
            // step 2. Steps 1 and 2 equal the number of length bytes, while step 3 stands for
            // four.
            const int step = tag - (isCode ? TAG_CODE_EMPTY : TAG_STRING_EMPTY);
            if (!readText(step == 3 ? 4 : step, text)) return false;
            isCode ? value.setCode(text) : value.set(text);
            return true;
        }
        case TAG_INT_ZERO:
            value.set(0LL);
            return true;
        case TAG_INT8:
            // The cast to the signed type of the stored width restores the sign, so 0xFE becomes
            // -2. TAG_UINT32 below skips such a cast, so 40000 and 4294967295 stay positive.
            value.set(static_cast<long long>(static_cast<int8_t>(readLittleEndian(1))));
            return true;
        case TAG_INT16:
            value.set(static_cast<long long>(static_cast<int16_t>(readLittleEndian(2))));
            return true;
        case TAG_INT32:
            value.set(static_cast<long long>(static_cast<int32_t>(readLittleEndian(4))));
            return true;
        case TAG_UINT32:
            value.set(static_cast<long long>(readLittleEndian(4)));
            return true;
        case TAG_INT64:
            value.set(static_cast<long long>(readLittleEndian(8)));
            return true;
        case TAG_DATA_EMPTY:
            value.init(DT_DATA);
            return true;
        default: {
            Data* subtree = new Data();
            // The subtree is not attached until it is complete, so on failure it is still this
            // function's to delete.
            if (!readNode(*subtree, depth + 1, false)) {
                delete subtree;
                return false;
            }
            DataVar::Value payload;
            payload.d = subtree;
            value.attach(DT_DATA, payload);
            return true;
        }
    }
}

bool DataBufferCodec::readNode(Data& node, int depth, bool isRoot) {
    // Bounds the recursion through children and subtree values alike, with the same limit the
    // writer applies.
    if (depth > kDataMaxDepth) return false;
    std::string keyword;
    if (!readName(keyword)) return false;
    if (isRoot) {
        node.setKeyword(keyword);
    } else {
        node.keyword_ = keyword;  // a detached node: no keyword index to keep
    }
    uint32_t propertyCount = 0;
    // Each property takes at least two bytes: a name index and a tag.
    if (!readVarint(propertyCount) || propertyCount > remaining() / 2) return false;
    for (uint32_t i = 0; i < propertyCount; ++i) {
        std::string name;
        DataVar value;
        // The value is decoded even when its name turns out to be a duplicate, because its bytes
        // must be passed to reach the next property.
        if (!readName(name) || !readValue(value, depth)) return false;
        // When a name occurs twice the first value stays.
        auto added = node.propertyTable().emplace(std::move(name), DataVar());
        if (added.second) added.first->second.swap(value);
    }
    uint32_t childCount = 0;
    // Each child takes at least three bytes: keyword index and two counts.
    if (!readVarint(childCount) || childCount > remaining() / 3) return false;
    bool ok = true;
    for (uint32_t i = 0; i < childCount && ok; ++i) {
        Data* child = new Data();
        ok = readNode(*child, depth + 1, false);
        if (ok) {
            node.appendUnindexed(child);
        } else {
            // Only the child that failed is deleted; siblings appended before it stay in the node.
            delete child;
        }
    }
    // Runs after a failed child too, because the siblings already appended were added without
    // being indexed.
    node.rebuildKeywordIndex();
    return ok;
}

bool DataBufferCodec::read(Data& root, const std::string& in, int& pos) {
    if (!root.isValid()) return false;
    // Clearing comes before the position checks, so even a call refused for a bad pos leaves the
    // root emptied.
    root.clear();
    // The size limit lets the final position fit the int that is handed back.
    if (pos < 0 || static_cast<size_t>(pos) > in.size() || in.size() > INT_MAX) return false;
    // With no room for even the table count, the input counts as an empty tree: the call succeeds
    // and pos stays put.
    if (in.size() - static_cast<size_t>(pos) < 2) {
        root.setKeyword(std::string());
        return true;
    }
    DataBufferCodec codec(in, static_cast<size_t>(pos));
    const bool ok = codec.readTable() && codec.readNode(root, 1, true);
    // After success pos is just past this tree, so data that follows in the same string can be
    // read from there.
    pos = static_cast<int>(codec.pos_);
    return ok;
}

bool Data::writeToBuffer(std::string& out) const {
    return DataBufferCodec::write(*this, out);
}

bool Data::readFromBuffer(const std::string& in, int& pos) {
    return DataBufferCodec::read(*this, in, pos);
}

}  // namespace kx
