/*
 * Walks the structure of a compound file through positioned reads and, on request, hands out one
 * of its streams. Checker does the work in a fixed order: the header gives the sector size, the
 * FAT's sector list gives the FAT, the FAT gives the directory, and the directory's root entry
 * gives the mini stream, after which each stream's chain is measured. Each step relies on what the
 * earlier ones stored, and the first failure stops the run with its message in error_. The tables
 * stay in memory, so a stream can be read after the check without parsing them again.
 */
#include "kiv.utility/xl/compoundfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kiv.utility/xl/littleendian.h"

namespace kiv::utility::xl {

namespace {

using Bytes = std::vector<unsigned char>;

constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::size_t kHeaderBytes = 512;
constexpr std::size_t kEntryBytes = 128;
constexpr std::size_t kHeaderFatSlots = 109;
// Streams below this size live in 64-byte mini sectors, the others in whole sectors; streams() and
// read() must draw the line at the same place.
constexpr std::uint32_t kMiniCutoff = 4096;
constexpr std::uint32_t kMiniSectorBytes = 64;
constexpr unsigned kMaxNameBytes = 64;

enum EntryType : unsigned char { kUnused = 0, kStorage = 1, kStream = 2, kRoot = 5 };

class Checker {
public:
    Checker(int fd, std::uint64_t size) : fd_(fd), size_(size) {}

    bool run() {
        // The order matters: each step uses sizes and tables filled by those before it, and &&
        // keeps a later step from running on incomplete ones.
        return header() && fatSectors() && fatTable() && directory() && miniStream() && streams();
    }
    const std::string& error() const { return error_; }

    // The bytes of the first stream named in `names`; run() has passed.
    bool streamBytes(const std::vector<std::u16string>& names, Bytes& out) {
        out.clear();
        // The outer loop goes over the names, so their order is the order of preference, wherever
        // the streams stand in the directory. The entries are searched as a flat list, without
        // regard to the storage that holds them, and names compare exactly.
        for (const std::u16string& name : names) {
            for (std::size_t at = kEntryBytes; at < entries_.size(); at += kEntryBytes) {
                const unsigned char* entry = &entries_[at];
                if (entry[66] == kStream && nameOf(entry) == name) return read(entry, out);
            }
        }
        return true;
    }

private:
    // Returns false in every case, so that a check can report and leave in one statement.
    bool fail(const char* what) {
        error_ = std::string("not a sound compound file: ") + what;
        return false;
    }

    bool readAt(std::uint64_t offset, std::size_t count, Bytes& out) {
        out.resize(count);
        std::size_t done = 0;
        // pread may return fewer bytes than asked for. A result of 0, the end of the file, counts
        // as a failure, so a true answer means that all count bytes are there.
        while (done < count) {
            const ssize_t got =
                ::pread(fd_, out.data() + done, count - done, static_cast<off_t>(offset + done));
            if (got <= 0) return fail("the file cannot be read");
            done += static_cast<std::size_t>(got);
        }
        return true;
    }

    bool readSector(std::uint32_t sector, Bytes& out) {
        // The header takes the place of one sector, hence the + 1: with 512-byte sectors, sector 2
        // starts at 1536. Widening to 64 bits first keeps the product from wrapping.
        return readAt((static_cast<std::uint64_t>(sector) + 1) * sectorBytes_, sectorBytes_, out);
    }

    bool header() {
        if (size_ < kHeaderBytes || !readAt(0, kHeaderBytes, header_)) return fail("too short");
        if (std::memcmp(header_.data(), kSignature, sizeof kSignature) != 0) {
            return fail("no signature");
        }
        if (le16(&header_[28]) != 0xFFFE) return fail("unknown byte order");
        const unsigned major = le16(&header_[26]);
        const unsigned shift = le16(&header_[30]);
        // The shift is the power of two of the sector size: 9 gives 512 bytes, 12 gives 4096. Only
        // these two pairs pass, so later code can count on a sector size divisible by 4, 64 and
        // 128.
        if (!((major == 3 && shift == 9) || (major == 4 && shift == 12))) {
            return fail("unknown version or sector size");
        }
        if (le16(&header_[32]) != 6 || le32(&header_[56]) != kMiniCutoff) {
            return fail("unknown mini sector size");
        }
        sectorBytes_ = 1u << shift;
        // Sector n starts at (n + 1) sectors; only whole sectors count.
        const std::uint64_t whole = size_ / sectorBytes_;
        // A file of 2100 bytes with 512-byte sectors has 4 whole ones, less the header's makes 3.
        // The upper cap keeps kEndOfChain out of the range of valid sector numbers.
        sectorCount_ =
            whole > 1
                ? static_cast<std::uint32_t>(std::min<std::uint64_t>(whole - 1, kEndOfChain - 6))
                : 0;
        return true;
    }

    bool inFile(std::uint32_t sector) const { return sector < sectorCount_; }

    // The FAT's own sectors: 109 in the header, the rest in the DIFAT chain.
    bool fatSectors() {
        const std::uint32_t count = le32(&header_[44]);
        // Bounding the count by the file's sectors also bounds the memory and the reads that
        // follow.
        if (count == 0 || count > sectorCount_) return fail("a FAT size outside the file");
        for (std::size_t i = 0; i < kHeaderFatSlots && fatSectors_.size() < count; ++i) {
            fatSectors_.push_back(le32(&header_[76 + 4 * i]));
        }
        std::uint32_t next = le32(&header_[68]);
        std::vector<bool> seen(sectorCount_);
        // The last four bytes of a DIFAT sector name the next one, which leaves 127 slots in a
        // 512-byte sector. With 200 FAT sectors, the header lists 109 and a single DIFAT sector
        // the other 91.
        const std::size_t slots = sectorBytes_ / 4 - 1;
        Bytes sector;
        while (fatSectors_.size() < count) {
            if (!inFile(next)) return fail("a DIFAT chain outside the file");
            if (seen[next]) return fail("a cycle in the DIFAT chain");
            seen[next] = true;
            if (!readSector(next, sector)) return false;
            for (std::size_t i = 0; i < slots && fatSectors_.size() < count; ++i) {
                fatSectors_.push_back(le32(&sector[4 * i]));
            }
            next = le32(&sector[4 * slots]);
        }
        // Checked once for the entries of both sources, before fatTable reads any of them.
        for (const std::uint32_t fatSector : fatSectors_) {
            if (!inFile(fatSector)) return fail("a FAT sector outside the file");
        }
        return true;
    }

    bool fatTable() {
        Bytes sector;
        fat_.reserve(fatSectors_.size() * (sectorBytes_ / 4));
        for (const std::uint32_t fatSector : fatSectors_) {
            if (!readSector(fatSector, sector)) return false;
            // The FAT sectors are joined in list order, so fat_[n] is the sector that follows
            // sector n in its chain.
            for (std::size_t i = 0; i < sectorBytes_; i += 4) fat_.push_back(le32(&sector[i]));
        }
        return true;
    }

    // The sectors from `start` to the end of its chain in `table`, each below `limit`, none
    // twice.
    bool chain(const std::vector<std::uint32_t>& table, std::uint32_t limit, std::uint32_t start,
               std::vector<std::uint32_t>& sectors, const char* outside, const char* cycle) {
        sectors.clear();
        // The smaller of both sizes, so that a sector passing the test below is a valid index into
        // the table and also exists in the file or mini stream.
        const std::size_t bound = std::min<std::size_t>(table.size(), limit);
        std::vector<bool> seen(bound);
        // A start of kEndOfChain gives an empty chain and succeeds; callers that need a sector
        // must test for that. Since no sector may come twice, the loop ends after at most bound
        // steps.
        for (std::uint32_t sector = start; sector != kEndOfChain; sector = table[sector]) {
            if (sector >= bound) return fail(outside);
            if (seen[sector]) return fail(cycle);
            seen[sector] = true;
            sectors.push_back(sector);
        }
        return true;
    }

    bool fatChain(std::uint32_t start, std::vector<std::uint32_t>& sectors) {
        return chain(fat_, sectorCount_, start, sectors, "a sector chain outside the file",
                     "a cycle in a sector chain");
    }

    bool directory() {
        std::vector<std::uint32_t> sectors;
        if (!fatChain(le32(&header_[48]), sectors)) return false;
        // miniStream and read take the root from the front of entries_, so the directory must not
        // be empty.
        if (sectors.empty()) return fail("no directory");
        Bytes sector;
        for (const std::uint32_t at : sectors) {
            if (!readSector(at, sector)) return false;
            entries_.insert(entries_.end(), sector.begin(), sector.end());
        }
        const std::size_t count = entries_.size() / kEntryBytes;
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* entry = &entries_[i * kEntryBytes];
            // Within an entry, the name's length in bytes is at 64, the type at 66, the first
            // sector at 116 and the size at 120.
            const unsigned nameBytes = le16(entry + 64);
            if (nameBytes > kMaxNameBytes) return fail("a directory name longer than 64 bytes");
            if (nameBytes % 2 != 0) return fail("a directory name of an odd length");
            const unsigned char type = entry[66];
            if (type != kUnused && type != kStorage && type != kStream && type != kRoot) {
                return fail("a directory entry of an unknown type");
            }
            // Fails both for a first entry of another type and for a root found later on.
            if ((i == 0) != (type == kRoot)) return fail("the root is not the first entry");
        }
        return true;
    }

    // The mini FAT and the mini stream the root entry holds.
    bool miniStream() {
        std::vector<std::uint32_t> sectors;
        if (!fatChain(le32(&header_[60]), sectors)) return false;
        // A chain longer than the header announces is accepted; only a shorter one fails.
        if (sectors.size() < le32(&header_[64])) return fail("a mini FAT shorter than announced");
        Bytes sector;
        for (const std::uint32_t at : sectors) {
            if (!readSector(at, sector)) return false;
            for (std::size_t i = 0; i < sectorBytes_; i += 4) miniFat_.push_back(le32(&sector[i]));
        }
        const unsigned char* root = entries_.data();
        // The root's own chain runs through the normal FAT and holds the mini sectors of all small
        // streams.
        if (!fatChain(le32(root + 116), sectors)) return false;
        const std::uint64_t rootSize = le64(root + 120);
        if (rootSize > static_cast<std::uint64_t>(sectors.size()) * sectorBytes_) {
            return fail("a mini stream larger than its chain");
        }
        // Rounded down to whole mini sectors: a root size of 200 bytes gives 3. Mini chains may
        // name only these, which keeps read() inside the root's chain.
        miniSectorCount_ = static_cast<std::uint32_t>(rootSize / kMiniSectorBytes);
        return true;
    }

    bool streams() {
        std::vector<std::uint32_t> sectors;
        for (std::size_t at = kEntryBytes; at < entries_.size(); at += kEntryBytes) {
            const unsigned char* entry = &entries_[at];
            if (entry[66] != kStream) continue;
            const std::uint64_t size = le64(entry + 120);
            // An empty stream needs no chain, so its start sector is not looked at.
            if (size == 0) continue;
            const std::uint32_t start = le32(entry + 116);
            std::uint64_t covered = 0;
            if (size < kMiniCutoff) {
                if (!chain(miniFat_, miniSectorCount_, start, sectors,
                           "a mini chain outside the mini stream", "a cycle in a mini chain")) {
                    return false;
                }
                covered = static_cast<std::uint64_t>(sectors.size()) * kMiniSectorBytes;
            } else {
                if (!fatChain(start, sectors)) return false;
                covered = static_cast<std::uint64_t>(sectors.size()) * sectorBytes_;
            }
            // A stream of 100 bytes needs two mini sectors, 2 * 64 = 128; with one it fails here.
            if (size > covered) return fail("a stream larger than its chain");
        }
        return true;
    }

    static std::u16string nameOf(const unsigned char* entry) {
        std::u16string name;
        const unsigned units = le16(entry + 64) / 2;
        // The stored length counts the closing zero, which is left out: 18 bytes are 9 units and
        // give 8 characters. An entry with length 0 gives an empty name.
        for (unsigned i = 0; i + 1 < units; ++i) name.push_back(le16(entry + 2 * i));
        return name;
    }

    // A stream's bytes from its sectors, or from its mini sectors inside the root's chain.
    bool read(const unsigned char* entry, Bytes& out) {
        const std::uint64_t size = le64(entry + 120);
        const std::uint32_t start = le32(entry + 116);
        std::vector<std::uint32_t> sectors;
        Bytes sector;
        if (size >= kMiniCutoff) {
            if (!fatChain(start, sectors)) return false;
            for (const std::uint32_t at : sectors) {
                if (!readSector(at, sector)) return false;
                out.insert(out.end(), sector.begin(), sector.end());
            }
        } else if (size > 0) {
            std::vector<std::uint32_t> rootSectors;
            if (!fatChain(le32(entries_.data() + 116), rootSectors)) return false;
            if (!chain(miniFat_, miniSectorCount_, start, sectors,
                       "a mini chain outside the mini stream", "a cycle in a mini chain")) {
                return false;
            }
            // With 512-byte sectors, 8 mini sectors fit in one. Mini sector 10 lies in the root
            // chain's sector at index 1, 2 * 64 = 128 bytes in; if that is sector 5, the offset is
            // 6 * 512 + 128 = 3200.
            const std::uint32_t perSector = sectorBytes_ / kMiniSectorBytes;
            for (const std::uint32_t mini : sectors) {
                const std::uint64_t offset =
                    (static_cast<std::uint64_t>(rootSectors[mini / perSector]) + 1) * sectorBytes_ +
                    static_cast<std::uint64_t>(mini % perSector) * kMiniSectorBytes;
                if (!readAt(offset, kMiniSectorBytes, sector)) return false;
                out.insert(out.end(), sector.begin(), sector.end());
            }
        }
        // Whole sectors were appended, so this cuts off the padding after the stream's last byte.
        out.resize(static_cast<std::size_t>(size));
        return true;
    }

    // Borrowed from the caller; Checker does not close it.
    const int fd_;
    const std::uint64_t size_;
    Bytes header_;
    std::uint32_t sectorBytes_ = 0;
    std::uint32_t sectorCount_ = 0;
    std::vector<std::uint32_t> fatSectors_;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> miniFat_;
    std::uint32_t miniSectorCount_ = 0;
    Bytes entries_;
    std::string error_;
};

}  // namespace

bool checkCompoundFile(int fd, std::string& error) {
    std::vector<unsigned char> none;
    // With no names there is nothing to look up, so only the check remains and the vector stays
    // empty.
    return readCheckedStream(fd, {}, none, error);
}

bool readCheckedStream(int fd, const std::vector<std::u16string>& names,
                       std::vector<unsigned char>& bytes, std::string& error) {
    struct stat info {};
    // Only a regular file has a size that the sector count can be built on.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return false;
    }
    Checker checker(fd, static_cast<std::uint64_t>(info.st_size));
    // If the check itself fails, bytes is left as the caller passed it.
    if (checker.run() && checker.streamBytes(names, bytes)) return true;
    error = checker.error();
    return false;
}

}  // namespace kiv::utility::xl
