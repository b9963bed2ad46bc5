// The record binary form: keyword, properties, array properties and children, recursively.

#include <algorithm>
#include <tuple>
#include <utility>

#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"
#include "kiv/data/recordchildlist.h"
#include "kiv/data/variant.h"

namespace kiv::data {

namespace {

// Records nest through children and through record values; input deeper than this is refused.
constexpr int kMaxReadDepth = 512;
thread_local int readDepth = 0;

// The shortest record form: an empty keyword (count and NUL) and three zero counts.
constexpr unsigned kMinRecordBytes = 17;
// The shortest property: an empty name and a kind byte.
constexpr unsigned kMinPropertyBytes = 6;

// Counts one level of nesting for the lifetime of a record read.
class ReadDepthGuard {
public:
    ReadDepthGuard() { ++readDepth; }
    ~ReadDepthGuard() { --readDepth; }
    ReadDepthGuard(const ReadDepthGuard&) = delete;
    ReadDepthGuard& operator=(const ReadDepthGuard&) = delete;
    bool tooDeep() const { return readDepth > kMaxReadDepth; }
};

bool readCount(const ByteArray& in, unsigned& count) {
    return in.remaining() >= 4 && in.read(&count) == 4;
}

}  // namespace

bool Record::write(ByteArray& out) const {
    if (!isValid()) return out.writeString(std::string()) != 0 && out.write(-1) != 0;
    if (out.writeString(keyword_) == 0) return false;

    if (out.write(properties_ != nullptr ? static_cast<unsigned>(properties_->map().size()) : 0u) ==
        0) {
        return false;
    }
    if (properties_ != nullptr) {
        for (const auto& entry : properties_->map()) {
            if (out.writeString(entry.first) == 0 || !entry.second.write(out)) return false;
        }
    }

    if (out.write(arrays_ != nullptr ? static_cast<unsigned>(arrays_->size()) : 0u) == 0) {
        return false;
    }
    if (arrays_ != nullptr) {
        for (const auto& entry : *arrays_) {
            if (out.writeString(entry.first) == 0) return false;
            if (out.write(static_cast<unsigned>(entry.second.size())) == 0) return false;
            for (const Variant& value : entry.second) {
                if (!value.write(out)) return false;
            }
        }
    }

    if (out.write(count()) == 0) return false;
    if (childrenMade_) {
        for (const Record* child : children_.ordered()) {
            if (!child->write(out)) return false;
        }
    }
    return true;
}

bool Record::read(const ByteArray& in) {
    bool isNull = false;
    return readImpl(in, isNull);
}

bool Record::read_c(const ByteArray& in, bool& isNull) {
    bool wasNull = isNull;
    if (!readImpl(in, wasNull)) return false;
    isNull = wasNull;
    return true;
}

bool Record::readImpl(const ByteArray& in, bool& isNull) {
    if (!isValid()) return false;
    ReadDepthGuard depth;
    if (depth.tooDeep()) return false;
    changed();

    if (properties_ != nullptr || arrays_ != nullptr || childrenMade_) {
        clearChildren();
        clearProperty();
    }
    if (!in.readString(keyword_)) return false;

    int32_t propertyCount = 0;
    if (in.remaining() < 4 || in.read(&propertyCount) != 4) return false;
    if (propertyCount == -1) {
        isNull = true;
        return true;
    }
    const unsigned n = static_cast<unsigned>(propertyCount);
    if (n > 0 && properties_ == nullptr) {
        // Room for all of them in one block, but only as many as the bytes left can hold.
        properties_ = PropertyStore::create(std::min(n, in.remaining() / kMinPropertyBytes));
    }
    std::string name;
    for (unsigned i = 0; i < n; ++i) {
        if (!in.readString(name)) return false;
        Variant value;
        if (!value.read(in)) return false;
        PropertyMap& map = properties_->map();
        // Written in name order, so each name normally goes last (the hint costs one compare
        // then); a repeated name keeps the first value.
        const std::size_t before = map.size();
        const auto at = map.emplace_hint(map.end(), std::piecewise_construct,
                                         std::forward_as_tuple(name), std::tuple<>());
        if (map.size() == before) continue;
        properties_->touch();
        value.detach(at->second);
    }

    unsigned arrayCount = 0;
    if (!readCount(in, arrayCount)) return false;
    for (unsigned i = 0; i < arrayCount; ++i) {
        std::string name;
        if (!in.readString(name)) return false;
        _checkMultiValueMap(true);
        auto entry = arrays_->emplace(std::move(name), std::vector<Variant>());
        if (!entry.second) return false;
        std::vector<Variant>& list = entry.first->second;
        unsigned valueCount = 0;
        // Every value takes at least its kind byte, so a larger count cannot be satisfied.
        if (!readCount(in, valueCount) || valueCount > in.remaining()) {
            arrays_->erase(entry.first);
            return false;
        }
        for (unsigned k = 0; k < valueCount; ++k) {
            list.emplace_back();
            if (!list.back().read(in)) {
                arrays_->erase(entry.first);
                return false;
            }
        }
    }

    unsigned childCount = 0;
    if (!readCount(in, childCount)) return false;
    if (childCount > 1) {
        childrenMade_ = true;
        // Only as many as the bytes left can hold.
        children_.reserve(count() + std::min(childCount, in.remaining() / kMinRecordBytes));
    }
    bool failed = false;
    children_.appendMade(childCount, [&](std::size_t) -> Record* {
        Record* child = new Record();
        bool childIsNull = false;
        if (!child->readImpl(in, childIsNull)) {
            delete child;
            failed = true;
            return nullptr;
        }
        child->parent_ = this;
        if (watched_) child->watchSubtree();
        childrenMade_ = true;
        return child;
    });
    if (failed) return false;
    isNull = false;
    return true;
}

}  // namespace kiv::data

namespace kiv {

unsigned ByteArray::write(const data::Record& record) {
    unsigned start = getPosition();
    unsigned oldLength = getLength();
    if (record.write(*this)) return getPosition() - start;
    // Leaves no partial record behind the data that was there before.
    if (getLength() > oldLength) resize(oldLength);
    setPosition(start);
    return 0;
}

unsigned ByteArray::read(data::Record& record) const {
    unsigned start = getPosition();
    if (record.read(*this)) return getPosition() - start;
    setPosition(start);
    return 0;
}

}  // namespace kiv
