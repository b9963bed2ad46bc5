#include "kiv.utility/xl/biffcheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "kiv.utility/xl/bookreaders.h"
#include "kiv.utility/xl/littleendian.h"

namespace kiv::utility::xl {

namespace {

using Bytes = std::vector<unsigned char>;

constexpr unsigned kBof = 0x0809;
constexpr unsigned kDimensions = 0x0200;
constexpr unsigned kFormat = 0x041E;
constexpr unsigned kSst = 0x00FC;
constexpr unsigned kContinue = 0x003C;
constexpr unsigned kBiff8 = 0x0600;

struct Record {
    unsigned type;
    const unsigned char* data;
    std::size_t length;
};

// The bytes of a record and of the CONTINUE records after it, read as one run; a string's
// characters that reach a CONTINUE record start it with a fresh option byte.
class Segments {
public:
    void add(const Record& record) { parts_.push_back(record); }

    // Moves on `count` bytes; false past the last record.
    bool skip(std::uint64_t count) {
        while (count > 0) {
            if (!ensure()) return false;
            const std::size_t step = static_cast<std::size_t>(
                std::min<std::uint64_t>(count, parts_[part_].length - at_));
            at_ += step;
            count -= step;
        }
        return true;
    }

    bool read(unsigned char* out, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!ensure()) return false;
            out[i] = parts_[part_].data[at_++];
        }
        return true;
    }

    // The characters of a string: within a record at the width its option byte gives, and in
    // each CONTINUE record it reaches at the width of the option byte that opens that record.
    bool characters(std::uint32_t count, bool wide) {
        while (count > 0) {
            if (at_ == parts_[part_].length) {
                if (part_ + 1 == parts_.size()) return false;
                ++part_;
                at_ = 0;
                unsigned char options = 0;
                if (!read(&options, 1)) return false;
                wide = (options & 0x01) != 0;
            }
            const std::size_t width = wide ? 2 : 1;
            const std::size_t room = (parts_[part_].length - at_) / width;
            if (room == 0) return false;  // a character split across records
            const std::size_t take = std::min<std::size_t>(room, count);
            at_ += take * width;
            count -= static_cast<std::uint32_t>(take);
        }
        return true;
    }

private:
    bool ensure() {
        while (part_ < parts_.size() && at_ == parts_[part_].length) {
            if (part_ + 1 == parts_.size()) return false;
            ++part_;
            at_ = 0;
        }
        return part_ < parts_.size();
    }

    std::vector<Record> parts_;
    std::size_t part_ = 0;
    std::size_t at_ = 0;
};

// A BIFF8 shared-string table: every string's header, characters, formatting runs and
// extension inside the record and its CONTINUE records.
bool soundSharedStrings(Segments& sst) {
    unsigned char head[8];
    if (!sst.read(head, sizeof head)) return false;
    const std::uint32_t unique = le32(head + 4);
    for (std::uint32_t i = 0; i < unique; ++i) {
        unsigned char fields[3];
        if (!sst.read(fields, sizeof fields)) return false;
        const unsigned options = fields[2];
        std::uint32_t runs = 0;
        std::uint32_t extension = 0;
        unsigned char more[4];
        if ((options & 0x08) != 0) {
            if (!sst.read(more, 2)) return false;
            runs = le16(more);
        }
        if ((options & 0x04) != 0) {
            if (!sst.read(more, 4)) return false;
            extension = le32(more);
        }
        if (!sst.characters(le16(fields), (options & 0x01) != 0) ||
            !sst.skip(4ull * runs + extension)) {
            return false;
        }
    }
    return true;
}

// A FORMAT record's string: a 16-bit count and an option byte (BIFF8) or an 8-bit count.
bool soundFormat(const Record& record, bool biff8) {
    if (biff8) {
        if (record.length < 5) return false;
        const std::size_t width = (record.data[4] & 0x01) != 0 ? 2 : 1;
        return 5 + le16(record.data + 2) * width <= record.length;
    }
    return record.length >= 3 && 3u + record.data[2] <= record.length;
}

}  // namespace

bool checkBiffStream(const Bytes& stream, std::string& error) {
    std::vector<Record> records;
    for (std::size_t at = 0; at + 4 <= stream.size();) {
        const std::size_t length = le16(&stream[at + 2]);
        if (at + 4 + length > stream.size()) break;
        records.push_back({le16(&stream[at]), &stream[at + 4], length});
        at += 4 + length;
    }
    bool biff8 = false;
    long long cells = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record& record = records[i];
        if (record.type == kBof && record.length >= 2) {
            biff8 = le16(record.data) == kBiff8;
        } else if (record.type == kDimensions && record.length >= 14) {
            cells += static_cast<long long>(le32(record.data + 4)) * le16(record.data + 10);
        } else if (record.type == kDimensions && record.length >= 10) {  // the 16-bit form
            cells += static_cast<long long>(le16(record.data + 2)) * le16(record.data + 6);
        } else if (record.type == kFormat && !soundFormat(record, biff8)) {
            error = "a number format longer than its record";
            return false;
        } else if (record.type == kSst && biff8) {
            Segments sst;
            sst.add(record);
            for (std::size_t next = i + 1; next < records.size() && records[next].type == kContinue;
                 ++next) {
                sst.add(records[next]);
            }
            if (!soundSharedStrings(sst)) {
                error = "a shared string longer than its records";
                return false;
            }
        }
        if (cells > kMaxWorkbookCells) {
            error = "more than a million cells";
            return false;
        }
    }
    return true;
}

}  // namespace kiv::utility::xl
