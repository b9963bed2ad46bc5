// The BIFF stream check over streams built here: shared strings within and across CONTINUE
// records, number formats, and the cells sheets announce, each limit just inside and outside.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kiv.utility/xl/biffcheck.h"

namespace biffchecktest {

using Bytes = std::vector<unsigned char>;

// Low byte first, and bits above the sixteenth are dropped: 0x0809 goes out as 09 08.
void put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

// The low half goes first, which keeps all four bytes little-endian.
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// The length field is taken from the data and has 16 bits, so one record can describe at most
// 65535 bytes; longer content has to be split into CONTINUE records by the caller.
Bytes record(unsigned type, const Bytes& data) {
    Bytes out;
    put16(out, type);
    put16(out, static_cast<unsigned>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// The version decides how later format records are laid out: the 0x0600 cases give a two-byte
// count and an option byte, the 0x0500 cases a one-byte count followed directly by the characters.
Bytes bof(unsigned version) {
    Bytes data;
    put16(data, version);
    put16(data, 0x0005);
    return record(0x0809, data);
}

// A shared string's header: character count and option byte (0x01 wide, 0x04 extension,
// 0x08 runs), then the runs' and the extension's sizes where the options name them.
Bytes stringHead(unsigned count, unsigned options, unsigned runs = 0, std::uint32_t ext = 0) {
    // Only the header is built. The announced sizes are not checked against what the caller
    // appends, which is how the failing cases are made.
    Bytes b;
    put16(b, count);
    b.push_back(static_cast<unsigned char>(options));
    if (options & 0x08) put16(b, runs);
    if (options & 0x04) put32(b, ext);
    return b;
}

// The total and the unique count are both set to the same number.
Bytes sstHead(std::uint32_t unique) {
    Bytes b;
    put32(b, unique);
    put32(b, unique);
    return b;
}

// The left side is taken by value, so a chain of pieces grows one buffer and leaves named operands
// unchanged.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Counts bytes, not characters: a wide string of 2 characters needs chars(4).
Bytes chars(std::size_t n) {
    return Bytes(n, 'a');
}

// The announced count and the bytes that follow are separate arguments, so they can disagree: 3
// wide characters need 6 bytes, and passing 5 makes the record one short.
Bytes format(unsigned count, unsigned options, std::size_t bytes) {
    Bytes data;
    put16(data, 164);
    put16(data, count);
    data.push_back(static_cast<unsigned char>(options));
    return record(0x041E, data + chars(bytes));
}

// Both ranges start at 0, so the sheet announces rows times columns cells: 4000 by 250 is exactly
// a million. The two-sheet case adds 250000, 750000 and 1 to pass the limit by one.
Bytes dimensions(std::uint32_t rows, unsigned columns) {
    Bytes data;
    put32(data, 0);
    put32(data, rows);
    put16(data, 0);
    put16(data, columns);
    put16(data, 0);
    return record(0x0200, data);
}

struct Case {
    const char* name;
    Bytes stream;
    const char* error;  // a part of the message; empty: the stream passes
};

// Failing cases mostly sit one step from a passing twin. Two runs of 4 bytes and an extension of 3
// need 11 bytes after the character: 5 in the first record and 6 in the CONTINUE record pass, 5
// and 5 do not. In the continued string, 2 narrow characters leave 3 wide ones, so 6 bytes must
// follow the new option byte.
const std::vector<Case>& cases() {
    static const std::vector<Case> kCases = {
        {"two strings",
         bof(0x0600) +
             record(0x00FC, sstHead(2) + stringHead(3, 0) + chars(3) + stringHead(2, 1) + chars(4)),
         ""},
        {"a string one character too long",
         bof(0x0600) + record(0x00FC, sstHead(1) + stringHead(4, 0) + chars(3)), "shared string"},
        {"a wide string one byte short",
         bof(0x0600) + record(0x00FC, sstHead(1) + stringHead(2, 1) + chars(3)), "shared string"},
        {"more strings announced than held",
         bof(0x0600) + record(0x00FC, sstHead(3) + stringHead(1, 0) + chars(1)), "shared string"},
        // The characters go on in a CONTINUE record, which opens with its own option byte.
        {"a string continued, wide after the break",
         bof(0x0600) + record(0x00FC, sstHead(1) + stringHead(5, 0) + chars(2)) +
             record(0x003C, Bytes{0x01} + chars(6)),
         ""},
        {"a string continued past its last record",
         bof(0x0600) + record(0x00FC, sstHead(1) + stringHead(5, 0) + chars(2)) +
             record(0x003C, Bytes{0x01} + chars(5)),
         "shared string"},
        {"runs and extension inside the records",
         bof(0x0600) +
             record(0x00FC, sstHead(1) + stringHead(1, 0x0C, 2, 3) + chars(1) + chars(5)) +
             record(0x003C, chars(6)),
         ""},
        {"runs and extension one byte past them",
         bof(0x0600) +
             record(0x00FC, sstHead(1) + stringHead(1, 0x0C, 2, 3) + chars(1) + chars(5)) +
             record(0x003C, chars(5)),
         "shared string"},
        {"a count of 0xFFF8 wide characters",
         bof(0x0600) + record(0x00FC, sstHead(1) + stringHead(0xFFF8, 1) + chars(8)),
         "shared string"},
        {"a format that fits", bof(0x0600) + format(3, 0, 3), ""},
        {"a wide format that fits", bof(0x0600) + format(3, 1, 6), ""},
        {"a format one byte short", bof(0x0600) + format(3, 1, 5), "number format"},
        {"a format of 0xFFF8 wide characters", bof(0x0600) + format(0xFFF8, 1, 7), "number format"},
        {"a format without its count", bof(0x0600) + record(0x041E, Bytes{1, 0, 3}),
         "number format"},
        {"an older format that fits", bof(0x0500) + record(0x041E, Bytes{1, 0, 2, 'a', 'b'}), ""},
        {"an older format one byte short", bof(0x0500) + record(0x041E, Bytes{1, 0, 3, 'a', 'b'}),
         "number format"},
        {"a million cells", bof(0x0600) + dimensions(4000, 250), ""},
        {"a million and one cells over two sheets",
         bof(0x0600) + dimensions(1000, 250) + bof(0x0600) + dimensions(3000, 250) +
             dimensions(1, 1),
         "million cells"},
        {"rows without columns", bof(0x0600) + dimensions(0xF0000000u, 0), ""},
        {"a record cut short at the end", bof(0x0600) + Bytes{0xFC, 0x00, 0x40, 0x00, 1, 2}, ""},
    };
    return kCases;
}

// Expectations rather than assertions let the remaining cases run after one fails, and the case
// name in each message tells which it was.
TEST(BiffCheck, EachStreamPassesOrIsRefusedWithWhatIsWrong) {
    for (const Case& c : cases()) {
        std::string error;
        const bool ok = kiv::utility::xl::checkBiffStream(c.stream, error);
        if (*c.error == '\0') {
            EXPECT_TRUE(ok) << c.name << ": " << error;
        } else {
            // Refusal alone is not enough: the message must also name the expected problem, so a
            // stream turned down for another reason still fails the test.
            EXPECT_FALSE(ok) << c.name;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        }
    }
}

}  // namespace biffchecktest
