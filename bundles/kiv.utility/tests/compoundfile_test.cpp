// The compound file check on a small sound file built here and one table of single damages,
// each limit with a case just inside and just outside.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "kiv.utility/xl/compoundfile.h"
#include "kivtest/tempdir.h"

namespace compoundfiletest {

using Bytes = std::vector<unsigned char>;

// Special values from the compound file format stand in the tables where a sector number could
// stand: kEnd closes a chain, kFree marks an unallocated sector and kFatSector a sector that holds
// the FAT itself. None of them is a sector to follow.
constexpr std::uint32_t kEnd = 0xFFFFFFFE;
constexpr std::uint32_t kFree = 0xFFFFFFFF;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::size_t kSector = 512;

// Offsets in the sound file: sector n starts at (n + 1) * 512. Sector 0 holds the FAT, 1 the
// directory, 2 the mini FAT, 3 the mini stream, 4-11 the stream "Big".
std::size_t sectorAt(std::size_t sector) {
    return (sector + 1) * kSector;
}
std::size_t fatAt(std::size_t entry) {
    return sectorAt(0) + 4 * entry;
}
// A directory entry takes 128 bytes, so sector 1 has room for entries 0 to 3. entryAt(3) is 1024 +
// 384 = 1408, the last one; an index of 4 would land in the mini FAT.
std::size_t entryAt(std::size_t entry) {
    return sectorAt(1) + 128 * entry;
}
std::size_t miniFatAt(std::size_t entry) {
    return sectorAt(2) + 4 * entry;
}

// The format stores numbers with the low byte first, whatever the host does. Nothing here checks
// the range, so the buffer must already reach past `at`.
void put16(Bytes& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<unsigned char>(value);
    bytes[at + 1] = static_cast<unsigned char>(value >> 8);
}

void put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

void put64(Bytes& bytes, std::size_t at, std::uint64_t value) {
    put32(bytes, at, static_cast<std::uint32_t>(value));
    put32(bytes, at + 4, static_cast<std::uint32_t>(value >> 32));
}

// Fills only the fields the tests depend on and relies on a zeroed buffer for the rest, including
// the terminator after the name.
void putEntry(Bytes& bytes, std::size_t index, const std::u16string& name, unsigned char type,
              std::uint32_t start, std::uint64_t size) {
    const std::size_t at = entryAt(index);
    for (std::size_t i = 0; i < name.size(); ++i) put16(bytes, at + 2 * i, name[i]);
    // The stored length counts bytes and includes the terminator: "Small" gives 2 * (5 + 1) = 12.
    // A name is therefore even in length, and 64 bytes means 31 characters plus the terminator.
    put16(bytes, at + 64, static_cast<std::uint16_t>(2 * (name.size() + 1)));
    bytes[at + 66] = type;
    put32(bytes, at + 68, kFree);
    put32(bytes, at + 72, kFree);
    // The root points at entry 1 as its child, and no entry has siblings. "Big" is thus not linked
    // into the tree, and the read test finds it only if the lookup goes through the entries
    // themselves.
    put32(bytes, at + 76, index == 0 ? 1 : kFree);
    put32(bytes, at + 116, start);
    put64(bytes, at + 120, size);
}

// A version 3 file: the root with a mini stream of 8 mini sectors, "Small" (100 bytes in mini
// sectors 0 and 1), "Big" (4096 bytes in sectors 4-11) and an unused entry.
Bytes soundFile() {
    // The header and sectors 0 to 11 make 13 * 512 = 6656 bytes. "Big" ends exactly at the end of
    // the file, so dropping a single byte already cuts sector 11. The zero fill also makes entry 3
    // an unused one.
    Bytes bytes(13 * kSector, 0);
    const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(std::begin(signature), std::end(signature), bytes.begin());
    put16(bytes, 24, 0x3E);
    put16(bytes, 26, 3);
    put16(bytes, 28, 0xFFFE);
    // The sizes are stored as shifts: 1 << 9 gives sectors of 512 bytes, matching kSector, and 1
    // << 6 below gives mini sectors of 64.
    put16(bytes, 30, 9);
    put16(bytes, 32, 6);
    put32(bytes, 44, 1);     // FAT sectors
    put32(bytes, 48, 1);     // first directory sector
    put32(bytes, 56, 4096);  // mini stream cutoff
    put32(bytes, 60, 2);     // first mini FAT sector
    put32(bytes, 64, 1);     // mini FAT sectors
    put32(bytes, 68, kEnd);  // no DIFAT sectors
    // The header has 109 slots for FAT sector numbers, from offset 76 to its end at 512. The first
    // names sector 0, and the others stay free because 128 FAT entries cover this file.
    put32(bytes, 76, 0);
    for (std::size_t i = 1; i < 109; ++i) put32(bytes, 76 + 4 * i, kFree);
    for (std::size_t i = 0; i < 128; ++i) put32(bytes, fatAt(i), kFree);
    put32(bytes, fatAt(0), kFatSector);
    put32(bytes, fatAt(1), kEnd);
    put32(bytes, fatAt(2), kEnd);
    put32(bytes, fatAt(3), kEnd);
    // Links 4 to 5, 5 to 6 and so on up to 10 to 11; the next line ends the chain. Eight sectors
    // of 512 bytes hold the 4096 bytes of "Big" with nothing to spare.
    for (std::uint32_t s = 4; s < 11; ++s) put32(bytes, fatAt(s), s + 1);
    put32(bytes, fatAt(11), kEnd);
    for (std::size_t i = 0; i < 128; ++i) put32(bytes, miniFatAt(i), kFree);
    // "Small" runs through mini sectors 0 and 1, which hold 128 bytes for its 100. That slack is
    // why a size of 128 passes in the table below and 129 does not.
    put32(bytes, miniFatAt(0), 1);
    put32(bytes, miniFatAt(1), kEnd);
    putEntry(bytes, 0, u"Root Entry", 5, 3, 512);
    putEntry(bytes, 1, u"Small", 2, 0, 100);
    // A size of 4096 is not below the cutoff, so the start 4 is an ordinary sector. One byte less
    // and the same 4 would be read as a mini sector.
    putEntry(bytes, 2, u"Big", 2, 4, 4096);
    return bytes;
}

struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
    const char* error;  // a part of the message; empty: the file passes
};

// Each row damages its own fresh copy of the sound file, so rows don't affect each other. The
// limits follow from the layout: sectors end at 11, so 12 is the first outside, and mini sectors
// end at 7, so 8 is. A size of 1 << 32 has a low word of zero and shows only when all 64 bits are
// read. A file of 512 bytes has a header but no sector for its one FAT sector, while 511 bytes is
// not even a header.
const Case kCases[] = {
    {"sound", [](Bytes&) {}, ""},
    {"name of 64 bytes", [](Bytes& b) { put16(b, entryAt(1) + 64, 64); }, ""},
    {"name of 66 bytes", [](Bytes& b) { put16(b, entryAt(1) + 64, 66); }, "longer than 64"},
    {"name of 65535 bytes", [](Bytes& b) { put16(b, entryAt(1) + 64, 0xFFFF); }, "longer than 64"},
    {"unused entry's name of 66 bytes", [](Bytes& b) { put16(b, entryAt(3) + 64, 66); },
     "longer than 64"},
    {"name of an odd length", [](Bytes& b) { put16(b, entryAt(1) + 64, 11); }, "odd length"},
    {"mini stream filled", [](Bytes& b) { put64(b, entryAt(1) + 120, 128); }, ""},
    {"mini stream one byte over", [](Bytes& b) { put64(b, entryAt(1) + 120, 129); },
     "larger than its chain"},
    {"stream filled", [](Bytes& b) { put64(b, entryAt(2) + 120, 4096); }, ""},
    {"stream one byte over", [](Bytes& b) { put64(b, entryAt(2) + 120, 4097); },
     "larger than its chain"},
    {"stream size in the high word", [](Bytes& b) { put64(b, entryAt(2) + 120, 1ull << 32); },
     "larger than its chain"},
    // Below the cutoff the same start is a mini sector, whose chain is free.
    {"stream just under the cutoff", [](Bytes& b) { put64(b, entryAt(2) + 120, 4095); },
     "outside the mini stream"},
    {"file one byte short", [](Bytes& b) { b.pop_back(); }, "outside the file"},
    {"chain past the file", [](Bytes& b) { put32(b, fatAt(11), 12); }, "outside the file"},
    {"chain into a special sector", [](Bytes& b) { put32(b, fatAt(11), kFatSector); },
     "outside the file"},
    {"cycle in a stream", [](Bytes& b) { put32(b, fatAt(11), 4); }, "cycle in a sector chain"},
    {"cycle in the directory", [](Bytes& b) { put32(b, fatAt(1), 1); }, "cycle in a sector chain"},
    {"cycle in a mini chain", [](Bytes& b) { put32(b, miniFatAt(1), 0); }, "cycle in a mini chain"},
    {"mini sector past the mini stream", [](Bytes& b) { put32(b, miniFatAt(1), 8); },
     "outside the mini stream"},
    {"mini stream past its chain", [](Bytes& b) { put64(b, entryAt(0) + 120, 513); },
     "mini stream larger"},
    {"mini FAT shorter than announced", [](Bytes& b) { put32(b, 64, 2); },
     "shorter than announced"},
    {"no signature", [](Bytes& b) { b[0] = 0; }, "no signature"},
    {"byte order", [](Bytes& b) { put16(b, 28, 0xFEFF); }, "byte order"},
    {"version 3 with 4096-byte sectors", [](Bytes& b) { put16(b, 30, 12); },
     "version or sector size"},
    {"sector shift 16", [](Bytes& b) { put16(b, 30, 16); }, "version or sector size"},
    {"mini sector shift 7", [](Bytes& b) { put16(b, 32, 7); }, "mini sector size"},
    {"mini cutoff 8192", [](Bytes& b) { put32(b, 56, 8192); }, "mini sector size"},
    {"no FAT", [](Bytes& b) { put32(b, 44, 0); }, "FAT size outside"},
    {"more FAT sectors than the file", [](Bytes& b) { put32(b, 44, 13); }, "FAT size outside"},
    {"FAT sector past the file", [](Bytes& b) { put32(b, 76, 12); }, "FAT sector outside"},
    {"root not first", [](Bytes& b) { b[entryAt(0) + 66] = 1; }, "root is not the first"},
    {"second root", [](Bytes& b) { b[entryAt(3) + 66] = 5; }, "root is not the first"},
    {"unknown entry type", [](Bytes& b) { b[entryAt(3) + 66] = 3; }, "unknown type"},
    {"header only", [](Bytes& b) { b.resize(512); }, "FAT size outside"},
    {"shorter than a header", [](Bytes& b) { b.resize(511); }, "too short"},
    // 237 FAT sectors: 109 in the header, then a DIFAT sector naming itself as the next.
    {"cycle in the DIFAT",
     [](Bytes& b) {
         // The file grows to 250 sectors so that 237 FAT sectors are plausible and the FAT size
         // check lets the file through to the DIFAT.
         b.resize(251 * kSector, 0);
         put32(b, 44, 237);
         // Every slot names sector 0, which exists. The zeroed entries of sector 12 do the same,
         // so no FAT sector lies outside the file and the cycle is the first thing wrong.
         for (std::size_t i = 0; i < 109; ++i) put32(b, 76 + 4 * i, 0);
         put32(b, 68, 12);
         // A DIFAT sector holds 127 numbers and a link. After the header 237 - 109 = 128 remain,
         // one too many for a single sector, so the link must be followed.
         put32(b, 72, 2);
         // The last four bytes of a DIFAT sector are the link to the next one.
         put32(b, sectorAt(12) + kSector - 4, 12);
     },
     "cycle in the DIFAT"},
};

class CompoundFiles : public testing::TestWithParam<Case> {
protected:
    // Returns the message, empty when the file passed, after checking that the result and the
    // message agree.
    std::string check(const Bytes& bytes) {
        const std::string path = temp.file("book.xls");
        // The stream is a temporary and closes at the end of this statement, so all bytes are in
        // the file before it is opened for reading.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_GE(fd, 0);
        std::string error;
        const bool ok = kiv::utility::xl::checkCompoundFile(fd, error);
        ::close(fd);
        EXPECT_EQ(ok, error.empty()) << error;
        return error;
    }

    kivtest::TempDir temp;
};

TEST_P(CompoundFiles, ADamagedFileIsRefusedWithWhatIsWrong) {
    Bytes bytes = soundFile();
    GetParam().damage(bytes);
    const std::string error = check(bytes);
    // An empty text is found in any string, so the passing rows need an exact comparison; the
    // search below would accept every message for them.
    if (*GetParam().error == '\0') {
        EXPECT_EQ(error, "");
    } else {
        EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    }
}

// Test names may not contain spaces or punctuation, so these are dropped: "name of 64 bytes"
// becomes nameof64bytes. Names must still differ afterwards, because duplicates are rejected.
INSTANTIATE_TEST_SUITE_P(Cases, CompoundFiles, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

// A stream's bytes come from its own sectors, or from its mini sectors inside the root's
// chain; the first of the names the directory holds is read, none gives no bytes.
TEST(CompoundFile, AStreamReadsBackFromItsSectorsOrMiniSectors) {
    Bytes bytes = soundFile();
    // Both mini sectors are filled, 128 bytes, while the stream is 100 long. The 28 bytes after it
    // must not come back.
    for (std::size_t i = 0; i < 128; ++i) bytes[sectorAt(3) + i] = static_cast<unsigned char>(i);
    // Dividing by 7 makes neighbouring sectors differ, starting with 0, 73 and 146. With plain i
    // each 512-byte sector would look the same, and a wrong order would go unnoticed.
    for (std::size_t i = 0; i < 4096; ++i)
        bytes[sectorAt(4) + i] = static_cast<unsigned char>(i / 7);
    kivtest::TempDir temp;
    const std::string path = temp.file("book.xls");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    struct Case {
        std::vector<std::u16string> names;
        Bytes expected;
    };
    Bytes small(100), big(4096);
    for (std::size_t i = 0; i < small.size(); ++i) small[i] = static_cast<unsigned char>(i);
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<unsigned char>(i / 7);
    // "Sma" is the beginning of an existing name and must not match. A name that isn't there is no
    // error: the call still succeeds.
    const Case cases[] = {
        {{u"Small"}, small}, {{u"Big"}, big}, {{u"None", u"Big"}, big}, {{u"Sma"}, {}}, {{}, {}}};
    for (const Case& c : cases) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        // Starts with content, so the cases without a match show that old bytes are cleared.
        Bytes read = {1, 2, 3};
        std::string error;
        EXPECT_TRUE(kiv::utility::xl::readCheckedStream(fd, c.names, read, error)) << error;
        EXPECT_EQ(read, c.expected) << c.names.size();
        ::close(fd);
    }
}

TEST(CompoundFile, ADirectoryIsRefused) {
    kivtest::TempDir temp;
    // A directory can be opened for reading, so the descriptor is valid and the refusal has to
    // come from the check itself.
    const int fd = ::open(temp.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::string error;
    EXPECT_FALSE(kiv::utility::xl::checkCompoundFile(fd, error));
    EXPECT_EQ(error, "not a regular file");
    ::close(fd);
}

}  // namespace compoundfiletest
