/*
 * Pins down a growable byte buffer with a read/write position: its stored encodings, its limits
 * and who owns its block. Writes and reads go through the one position, so values come back by
 * rewinding and reading in the order written; the data carries no type marks. Texts and nested
 * arrays have a four-byte count in front, which is checked against the bytes present. A block may
 * be owned, borrowed from another array, adopted from malloc or handed to the caller, and the
 * tests follow it through growth, copies and moves. The shared nil array refuses changes
 * throughout.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bytes_testkit.h"
#include "kiv/base/bytearray.h"
#include "platform/fileio.h"
#include "tempdir.h"

namespace {

using kivtest::arrayOf;
using kivtest::bytesOf;

using kiv::ByteArray;
using Bytes = std::vector<unsigned char>;

struct Encoding {
    const char* name;
    unsigned (*write)(ByteArray&);
    // The write's return value, which is not the stored size for counted data: the four count
    // bytes are left out, so "ab" returns 3 but stores 7 bytes.
    unsigned returned;
    Bytes bytes;
};

TEST(BaseByteArray, TypedWritesUseTheFixedLittleEndianEncodings) {
    // A text's count includes its terminator. A std::string is cut at its first NUL, so "a\0b"
    // stores count 2, whereas the pointer and length form keeps the NUL and stores count 4. An
    // empty byte array returns 1 although four count bytes are the whole output, so its result
    // differs from the 0 of a refused write.
    const Encoding cases[] = {
        {"bool", [](ByteArray& a) { return a.write(true); }, 1, {0x01}},
        {"char", [](ByteArray& a) { return a.write('A'); }, 1, {0x41}},
        {"short", [](ByteArray& a) { return a.write(short(-2)); }, 2, {0xFE, 0xFF}},
        {"int", [](ByteArray& a) { return a.write(1); }, 4, {0x01, 0, 0, 0}},
        {"long long",
         [](ByteArray& a) { return a.write(0x0102030405060708LL); },
         8,
         {8, 7, 6, 5, 4, 3, 2, 1}},
        {"int64_t", [](ByteArray& a) { return a.write(int64_t(-1)); }, 8, Bytes(8, 0xFF)},
        {"float", [](ByteArray& a) { return a.write(1.0f); }, 4, {0, 0, 0x80, 0x3F}},
        {"double", [](ByteArray& a) { return a.write(1.0); }, 8, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"string",
         [](ByteArray& a) { return a.writeString(std::string("ab")); },
         3,
         {3, 0, 0, 0, 'a', 'b', 0}},
        {"empty string",
         [](ByteArray& a) { return a.writeString(std::string()); },
         1,
         {1, 0, 0, 0, 0}},
        {"string cut at NUL",
         [](ByteArray& a) { return a.writeString(std::string("a\0b", 3)); },
         2,
         {2, 0, 0, 0, 'a', 0}},
        {"counted string keeps NUL",
         [](ByteArray& a) { return a.writeString("a\0b", 3); },
         4,
         {4, 0, 0, 0, 'a', 0, 'b', 0}},
        {"wide string as UTF-8",
         [](ByteArray& a) { return a.writeString(std::wstring(L"中")); },
         4,
         {4, 0, 0, 0, 0xE4, 0xB8, 0xAD, 0}},
        {"byte array",
         [](ByteArray& a) {
             return a.write(arrayOf({9, 8}));
         },
         2,
         {2, 0, 0, 0, 9, 8}},
        {"empty byte array", [](ByteArray& a) { return a.write(ByteArray()); }, 1, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        ByteArray a;
        EXPECT_EQ(c.write(a), c.returned) << c.name;
        EXPECT_EQ(bytesOf(a), c.bytes) << c.name;
        EXPECT_EQ(a.getPosition(), c.bytes.size()) << c.name;
    }
}

TEST(BaseByteArray, ValuesReadBackInOrderAndReadsStopAtTheEnd) {
    ByteArray a;
    a.write(true);
    a.write(static_cast<unsigned char>(200));
    a.write(static_cast<unsigned short>(65000));
    a.write(-123456);
    a.write(uint64_t(0xFFFFFFFFFFFFFFFFull));
    a.write(2.5f);
    a.write(-0.1);
    a.writeString(std::wstring(L"温度\U0001F600"));
    a.writeString(std::string("text"));
    a.write(arrayOf({1, 2, 3}));
    // Writing leaves the position behind the last byte, so reading has to start with a rewind.
    ASSERT_TRUE(a.setPosition(0));

    bool b = false;
    unsigned char uc = 0;
    unsigned short us = 0;
    int i = 0;
    uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    std::wstring ws;
    std::string s;
    ByteArray inner;
    EXPECT_EQ(a.read(&b), 1u);
    EXPECT_EQ(a.read(&uc), 1u);
    EXPECT_EQ(a.read(&us), 2u);
    EXPECT_EQ(a.read(&i), 4u);
    EXPECT_EQ(a.read(&u64), 8u);
    EXPECT_EQ(a.read(&f), 4u);
    EXPECT_EQ(a.read(&d), 8u);
    // For a wide text the result is a plain 1 for success, not a byte count. The byte array
    // further down does return bytes, 4 for the count plus 3 of data.
    EXPECT_EQ(a.read(ws), 1u);
    EXPECT_TRUE(a.readString(s));
    EXPECT_EQ(a.read(inner), 7u);
    EXPECT_TRUE(b);
    EXPECT_EQ(uc, 200);
    EXPECT_EQ(us, 65000);
    EXPECT_EQ(i, -123456);
    EXPECT_EQ(u64, 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(d, -0.1);
    EXPECT_EQ(ws, L"温度\U0001F600");
    EXPECT_EQ(s, "text");
    EXPECT_EQ(bytesOf(inner), (Bytes{1, 2, 3}));

    // Reads at the end return 0 or false and leave the position where it was, so a caller can stop
    // there without losing its place.
    const unsigned end = a.getPosition();
    EXPECT_EQ(end, a.getLength());
    EXPECT_EQ(a.read(&i), 0u);
    EXPECT_EQ(a.read(&b), 0u);
    EXPECT_FALSE(a.readString(s));
    EXPECT_EQ(a.getPosition(), end);
}

TEST(BaseByteArray, WriteInsideTheDataOverwritesInPlace) {
    ByteArray a;
    a.write(1);
    ASSERT_TRUE(a.setPosition(0));
    // Replaces the two low bytes of the stored int 1, giving 02 00 00 00. The length stays 4, and
    // the position moves by the two bytes written.
    EXPECT_EQ(a.write(short(2)), 2u);
    EXPECT_EQ(bytesOf(a), (Bytes{2, 0, 0, 0}));
    EXPECT_EQ(a.getPosition(), 2u);
    int v = 0;
    ASSERT_TRUE(a.setPosition(0));
    EXPECT_EQ(a.read(&v), 4u);
    EXPECT_EQ(v, 2);
}

TEST(BaseByteArray, AnyNonZeroByteReadsAsTrue) {
    // The byte 0x02 has to be compared with zero. Copying it straight into a bool would give an
    // object without a valid bool value.
    ByteArray a = arrayOf({0x02, 0x00});
    bool first = false, second = true;
    EXPECT_EQ(a.read(&first), 1u);
    EXPECT_EQ(a.read(&second), 1u);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
}

struct StringCase {
    const char* name;
    Bytes stored;
    bool ok;
    std::string text;
    // Shows how much a read consumes even when it fails: the four count bytes are gone if they
    // could be read, and nothing is gone if they could not.
    unsigned positionAfter;
};

TEST(BaseByteArray, ReadStringHandlesCountsAndTerminators) {
    // A count may exceed the data by one, the missing terminator: count 3 with two bytes left
    // reads "ab", but count 9 fails. A text is cut at a NUL, except that a leading one is kept
    // when no other precedes the terminator: 0 'a' 0 gives two characters, 0 'a' 0 0 gives an
    // empty text.
    const StringCase cases[] = {
        {"plain", {3, 0, 0, 0, 'a', 'b', 0}, true, "ab", 7},
        {"empty", {1, 0, 0, 0, 0}, true, "", 5},
        {"count 1 at the very end", {1, 0, 0, 0}, true, "", 4},
        {"count 0", {0, 0, 0, 0, 'x'}, false, "", 4},
        {"count beyond the data", {9, 0, 0, 0, 'a', 'b'}, false, "", 4},
        {"terminator missing at the end", {3, 0, 0, 0, 'a', 'b'}, true, "ab", 6},
        {"inner NUL cuts the text", {4, 0, 0, 0, 'a', 0, 'b', 0}, true, "a", 8},
        {"lone leading NUL is kept", {3, 0, 0, 0, 0, 'a', 0}, true, std::string("\0a", 2), 7},
        {"leading NUL with an inner one", {4, 0, 0, 0, 0, 'a', 0, 0}, true, "", 8},
        {"short count", {1, 0}, false, "", 0},
    };
    for (const auto& c : cases) {
        ByteArray a = arrayOf(c.stored);
        // The old content makes the effect of failure visible: a failed narrow read empties its
        // target.
        std::string out = "old";
        EXPECT_EQ(a.readString(out), c.ok) << c.name;
        EXPECT_EQ(out, c.text) << c.name;
        EXPECT_EQ(a.getPosition(), c.positionAfter) << c.name;
    }
}

// A wide target keeps its text when the read fails, in contrast to the narrow one above.
TEST(BaseByteArray, FailedWideReadLeavesTheTargetAlone) {
    ByteArray a = arrayOf({0, 0, 0, 0});
    std::wstring out = L"keep";
    EXPECT_FALSE(a.readString(out));
    EXPECT_EQ(out, L"keep");
}

TEST(BaseByteArray, ByteArrayCountBeyondTheDataAllocatesNothing) {
    ByteArray a = arrayOf({0xFF, 0xFF, 0xFF, 0x7F, 1, 2});
    ByteArray out = arrayOf({5});
    // The count claims 0x7FFFFFFF bytes and two are there. The 4 returned covers the count alone,
    // and the target is emptied. A result of 4 can thus mean an empty array or a rejected count.
    EXPECT_EQ(a.read(out), 4u);
    EXPECT_EQ(a.getPosition(), 4u);
    EXPECT_EQ(out.getLength(), 0u);

    ByteArray shortCount = arrayOf({1, 0});
    // With two of the four count bytes present, nothing is consumed.
    EXPECT_EQ(shortCount.read(out), 0u);
    EXPECT_EQ(shortCount.getPosition(), 0u);
}

TEST(BaseByteArray, WritingFarBeyondTheLengthGrowsToCoverTheWrite) {
    ByteArray a(8, 0);  // no growth step: the block grows by exactly what is asked
    a.reset();          // length 0, capacity 8
    ASSERT_TRUE(a.setPosition(8));
    // The write starts at 8 while the length is 0, so the block must reach 8 + 8 = 16 bytes.
    // Growing from the length instead would give 0 + 8 and leave no room for the value.
    EXPECT_EQ(a.write(0x1122334455667788LL), 8u);
    EXPECT_EQ(a.getLength(), 16u);
    ASSERT_TRUE(a.setPosition(8));
    long long v = 0;
    EXPECT_EQ(a.read(&v), 8u);
    EXPECT_EQ(v, 0x1122334455667788LL);

    ByteArray b(4, 0);
    ASSERT_TRUE(b.setPosition(4));
    EXPECT_EQ(b.writeString(std::string(100, 'x')), 101u);
    // Start position, count, text and terminator add up to 109 bytes; the 101 returned above
    // leaves out the first two parts.
    EXPECT_EQ(b.getLength(), 4u + 4 + 100 + 1);
}

TEST(BaseByteArray, SetPositionAcceptsOffsetsUpToTheCapacity) {
    // Four bytes of data and a growth step of 16. The position is limited by the capacity, not the
    // length, so it may stand behind the data; a read from there returns 0.
    ByteArray a(4, 16);
    EXPECT_TRUE(a.setPosition(4));
    EXPECT_FALSE(a.setPosition(5));
    a.write(char(1));  // grows to 4 + 16 + 1
    EXPECT_TRUE(a.setPosition(21));
    EXPECT_FALSE(a.setPosition(22));
    int v;
    EXPECT_EQ(a.read(&v), 0u);
    EXPECT_EQ(a.getPosition(), 21u);
    // Without a block even offset 0 is refused, so a rewind of an empty array reports failure.
    EXPECT_FALSE(ByteArray().setPosition(0));
}

TEST(BaseByteArray, WritingItsOwnBytesSurvivesTheBlockMoving) {
    ByteArray a(0, 0);
    a.writeBytes("abcd", 4);
    // The source pointer lies in the block that growth replaces. The bytes must be taken over
    // before the old block is released.
    EXPECT_EQ(a.writeBytes(a.getBuffer(), 4), 4u);  // the block must grow and move
    EXPECT_EQ(std::string(reinterpret_cast<char*>(a.getBuffer()), a.getLength()), "abcdabcd");
    // Writing the array into itself must use the length from before the write: a count of 8 and
    // eight bytes join the eight already there, 8 + 4 + 8 = 20.
    EXPECT_EQ(a.write(a), 8u);
    EXPECT_EQ(a.getLength(), 20u);
    ASSERT_TRUE(a.setPosition(8));
    ByteArray back;
    EXPECT_EQ(a.read(back), 12u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back.getBuffer()), back.getLength()), "abcdabcd");
}

TEST(BaseByteArray, GetBufferHandsTheBlockOver) {
    ByteArray a = arrayOf({1, 2, 3});
    const unsigned char* before = a.getBuffer();
    // A non-null start value proves that getBuffer writes the pointer, here and with null for the
    // nil array below.
    unsigned char* taken = reinterpret_cast<unsigned char*>(1);
    // Passing an address transfers ownership: the same block is handed out without a copy and the
    // array is left empty. The block must be released with std::free, not delete.
    a.getBuffer(&taken);
    ASSERT_EQ(taken, before);
    EXPECT_EQ(taken[2], 3);
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(a.getLength(), 0u);
    std::free(taken);  // the caller owns it now

    ByteArray::nil().getBuffer(&taken);
    EXPECT_EQ(taken, nullptr);
}

TEST(BaseByteArray, AttachedViewNeverFreesOrMovesTheOwnersBlock) {
    ByteArray owner = arrayOf({1, 2, 3, 4});
    {
        ByteArray view;
        view.attach(&owner);
        EXPECT_EQ(view.getBuffer(), owner.getBuffer());
        EXPECT_EQ(view.getLength(), 4u);
        int v = 0;
        EXPECT_EQ(view.read(&v), 4u);
        // The four bytes are read lowest first, and the position now stands at the end of the
        // borrowed data, so the next write has to grow.
        EXPECT_EQ(v, 0x04030201);
        // Growing the view moves its data into a block of its own.
        EXPECT_EQ(view.write(5), 4u);
        EXPECT_NE(view.getBuffer(), owner.getBuffer());
        EXPECT_EQ(view.getLength(), 8u);
    }  // destroying the view leaves the owner's block alone
    EXPECT_EQ(bytesOf(owner), (Bytes{1, 2, 3, 4}));

    ByteArray again;
    again.attach(&owner);
    unsigned char* handed = nullptr;
    again.getBuffer(&handed);  // a borrowed block is copied before it is handed over
    ASSERT_NE(handed, nullptr);
    EXPECT_NE(handed, owner.getBuffer());
    // The copy belongs to the caller, while the owner still frees its own block.
    std::free(handed);
    EXPECT_EQ(bytesOf(owner), (Bytes{1, 2, 3, 4}));
}

TEST(BaseByteArray, AttachedPartBorrowsOnlyBytesThatAreThere) {
    const ByteArray owner = arrayOf({1, 2, 3, 4, 5});
    struct Case {
        unsigned offset;
        unsigned n;
        Bytes seen;  // empty: nothing borrowed
    };
    // The range must fit in the owner's five bytes. In the last case 1 + 0xffffffff wraps to 0 in
    // 32 bits, so a plain check of the sum against the length would let it through.
    const Case cases[] = {
        {0, 5, {1, 2, 3, 4, 5}},
        {1, 3, {2, 3, 4}},
        {4, 1, {5}},
        {5, 0, {}},
        {2, 0, {}},
        {4, 2, {}},
        {6, 1, {}},
        {1, 0xffffffffu, {}},
    };
    for (const Case& c : cases) {
        // The two bytes already there show that a refused range also drops the old content instead
        // of leaving it to be mistaken for borrowed data.
        ByteArray part = arrayOf({9, 9});
        part.attach(owner, c.offset, c.n);
        EXPECT_EQ(bytesOf(part), c.seen) << c.offset << "+" << c.n;
        EXPECT_EQ(part.getPosition(), 0u);
        if (!c.seen.empty()) {
            EXPECT_EQ(part.getBuffer(), owner.getBuffer() + c.offset);
        }
    }
    {
        ByteArray part;
        part.attach(owner, 1, 2);
        // Stands at the end of the two borrowed bytes. The owner has a 4 right behind them, which
        // the write must not overwrite even though that memory exists.
        part.setPosition(2);
        EXPECT_EQ(part.write(static_cast<unsigned char>(8)), 1u);  // grows into its own block
        EXPECT_NE(part.getBuffer(), owner.getBuffer() + 1);
        EXPECT_EQ(bytesOf(part), (Bytes{2, 3, 8}));
    }  // destroying the part leaves the owner's block alone
    EXPECT_EQ(bytesOf(owner), (Bytes{1, 2, 3, 4, 5}));
}

TEST(BaseByteArray, AttachAdoptsAndDetachReleasesABlock) {
    // An adopted block is later freed by the array with free, so it has to come from malloc.
    auto* block = static_cast<unsigned char*>(std::malloc(3));
    block[0] = 7;
    ByteArray a;
    a.attach(block, 3);
    EXPECT_EQ(a.getBuffer(), block);
    EXPECT_EQ(a.getLength(), 3u);
    a.detach();
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(block[0], 7);  // not freed by detach
    // After detach the test owned the block again; attaching it once more leaves the release to
    // the destructor.
    a.attach(block, 3);      // freed by the array from now on
}

TEST(BaseByteArray, CopiesAreIndependentValues) {
    ByteArray a(0, 64);
    a.writeString(std::string("abc"));
    ByteArray b(a);
    // The copy constructor takes over the growth step but starts at position 0, although a stands
    // behind its text. Assignment, tested below, keeps the target's own step of 8.
    EXPECT_EQ(b.getMemoryStep(), 64u);
    EXPECT_EQ(b.getPosition(), 0u);
    // Index 4 is the first character, as the count fills 0 to 3. The change must not reach a's
    // block.
    b[4] = 'X';
    EXPECT_EQ(a[4], 'a');

    ByteArray c(0, 8);
    c = a;
    EXPECT_EQ(c.getMemoryStep(), 8u);
    EXPECT_EQ(bytesOf(c), bytesOf(a));
    c = c;
    EXPECT_EQ(bytesOf(c), bytesOf(a));

    // Creating an array from the start of its own block is refused and changes nothing: the length
    // stays 4 + 3 + 1 = 8. A source further inside the block is accepted and must be read before
    // that block is given up.
    EXPECT_FALSE(a.create(a.getBuffer(), 2));
    EXPECT_EQ(a.getLength(), 8u);
    EXPECT_TRUE(a.create(a.getBuffer() + 4, 3));  // from inside its own block
    EXPECT_EQ(std::string(reinterpret_cast<char*>(a.getBuffer()), 3), "abc");
}

// A copy into an owned block with room keeps the block; too little room, or bytes from inside
// the block itself, give a block of their own. The position goes back to the start.
TEST(BaseByteArray, CopyFromKeepsAnOwnedBlockWithRoom) {
    struct Case {
        const char* name;
        Bytes source;
        int viewAt;  // >= 0: the source is `viewLength` of the target's own bytes from here
        unsigned viewLength;
        Bytes copied;
        bool sameBlock;
    };
    // The target holds six bytes. Up to six foreign bytes reuse its block, seven need a new one. A
    // view of its head also keeps the block, since shortening is enough; views starting at 1 or 2
    // do not. An empty source gives up the block.
    const Case cases[] = {
        {"shorter", {7, 8, 9}, -1, 0, {7, 8, 9}, true},
        {"as long", {9, 8, 7, 6, 5, 4}, -1, 0, {9, 8, 7, 6, 5, 4}, true},
        {"longer", {1, 1, 1, 1, 1, 1, 1}, -1, 0, {1, 1, 1, 1, 1, 1, 1}, false},
        {"its own bytes", {}, 2, 3, {3, 4, 5}, false},
        {"its own tail", {}, 1, 5, {2, 3, 4, 5, 6}, false},
        {"its own head", {}, 0, 3, {1, 2, 3}, true},
        {"nothing", {}, -1, 0, {}, false},
    };
    for (const Case& c : cases) {
        ByteArray target = arrayOf({1, 2, 3, 4, 5, 6});
        target.setPosition(4);
        const unsigned char* block = target.getBuffer();
        ByteArray source = arrayOf(c.source);
        // The source now borrows from the target, and the copy may release that block, so source
        // is not read again afterwards.
        if (c.viewAt >= 0) source.attach(target, static_cast<unsigned>(c.viewAt), c.viewLength);
        EXPECT_TRUE(target.copyFrom(source)) << c.name;
        EXPECT_EQ(bytesOf(target), c.copied) << c.name;
        EXPECT_EQ(target.getPosition(), 0u) << c.name;
        EXPECT_EQ(target.getBuffer() == block, c.sameBlock) << c.name;
    }

    // A borrowed view never writes into its owner's block.
    ByteArray owner = arrayOf({1, 2, 3, 4});
    ByteArray view;
    // Two bytes would fit in the borrowed block of four, but room counts for nothing when the
    // block belongs to someone else.
    view.attach(&owner);
    EXPECT_TRUE(view.copyFrom(arrayOf({9, 9})));
    EXPECT_EQ(bytesOf(view), (Bytes{9, 9}));
    EXPECT_NE(view.getBuffer(), owner.getBuffer());
    EXPECT_EQ(bytesOf(owner), (Bytes{1, 2, 3, 4}));
}

TEST(BaseByteArray, ResizeKeepsDataAndClampsThePosition) {
    ByteArray a = arrayOf({1, 2, 3, 4});
    ASSERT_TRUE(a.setPosition(4));
    EXPECT_TRUE(a.resize(2));
    EXPECT_EQ(a.getLength(), 2u);
    // Shrinking from 4 to 2 cuts off the place where the position stood, so it moves back to the
    // new end.
    EXPECT_EQ(a.getPosition(), 2u);
    ASSERT_TRUE(a.setPosition(0));
    EXPECT_TRUE(a.resize(1000));
    EXPECT_EQ(a.getLength(), 1000u);
    a[999] = 9;  // the block covers the new length
    EXPECT_EQ(a[1], 2);
}

TEST(BaseByteArray, RangeCopies) {
    ByteArray a = arrayOf({1, 2, 3, 4, 5});
    ByteArray out;
    ASSERT_TRUE(a.setPosition(1));
    // The offset counts from the position: 1 + 1 = 2 is the first byte taken, and two bytes later
    // the position is 4.
    EXPECT_EQ(a.readBytes(out, 1, 2), 2u);
    EXPECT_EQ(bytesOf(out), (Bytes{3, 4}));
    EXPECT_EQ(a.getPosition(), 4u);
    ASSERT_TRUE(a.setPosition(0));
    // A length of 0 means the rest, here the two bytes from index 3. The position moves by the
    // offset alone and ends at 3, not behind the copied bytes.
    EXPECT_EQ(a.readBytes(out, 3, 0), 2u);
    EXPECT_EQ(bytesOf(out), (Bytes{4, 5}));
    EXPECT_EQ(a.getPosition(), 3u);
    // Starting at 3 + 1 = 4 leaves one byte where five are wanted. Nothing is copied, and the
    // target keeps its content.
    EXPECT_EQ(a.readBytes(out, 1, 5), 0u);
    EXPECT_EQ(bytesOf(out), (Bytes{4, 5}));

    ByteArray target = arrayOf({0, 0, 0, 0});
    // The offset applies to the target and the length to the source, whose bytes are taken from
    // its start even though its position is 3.
    EXPECT_EQ(target.writeBytes(a, 1, 2), 2u);
    EXPECT_EQ(bytesOf(target), (Bytes{0, 1, 2, 0}));
    EXPECT_EQ(target.writeBytes(a, 0, 6), 0u);  // more than the source holds
}

TEST(BaseByteArray, CheckedAccessAndComparison) {
    ByteArray a = arrayOf({1, 2});
    unsigned char b = 0;
    EXPECT_TRUE(a.setAt(1, 9));
    EXPECT_FALSE(a.setAt(2, 9));
    EXPECT_FALSE(a.getAt(-1, b));
    EXPECT_TRUE(a.getAt(1, b));
    EXPECT_EQ(b, 9);
    const unsigned char same[] = {1, 9};
    EXPECT_TRUE(a.equal(same, 2));
    EXPECT_FALSE(a.equal(same, 1));
    EXPECT_TRUE(ByteArray().equal(nullptr, 0));
    EXPECT_EQ(*a.getLast(), 9);
    EXPECT_EQ(ByteArray().getLast(), nullptr);

    ByteArray c(1);
    // reset sets the length to 0 but keeps the block. isEmpty asks about the block and so says
    // false, while getLast goes by the length and gives null.
    c.reset();
    EXPECT_FALSE(c.isEmpty());
    EXPECT_EQ(c.getLast(), nullptr);
}

TEST(BaseByteArray, Crc32IsTheStandardOne) {
    ByteArray a;
    a.writeBytes("123456789", 9);
    // This is the well-known check value of CRC-32 for the digits 1 to 9. A different polynomial,
    // start value or final xor would not produce it.
    EXPECT_EQ(a.getCRC32(), 0xCBF43926u);
    EXPECT_EQ(ByteArray().getCRC32(), 0u);
    EXPECT_EQ(ByteArray::nil().getCRC32(), 0u);
}

// The nil array is one shared object, so a change that got through would be seen wherever it is
// used. Writers report 0 or false; assignment, attach and setMemoryStep have no result and must
// simply do nothing.
TEST(BaseByteArray, TheNilArrayRefusesEveryChange) {
    ByteArray& nil = ByteArray::nil();
    const ByteArray source = arrayOf({1, 2, 3});
    EXPECT_FALSE(nil.isValid());
    EXPECT_TRUE(ByteArray().isValid());
    EXPECT_FALSE(nil.create(4u));
    EXPECT_FALSE(nil.create(source.getBuffer(), 3));
    EXPECT_FALSE(nil.create(&source));
    EXPECT_FALSE(nil.copyFrom(source));
    EXPECT_FALSE(nil.resize(10));
    EXPECT_EQ(nil.write(1), 0u);
    EXPECT_EQ(nil.writeBytes("ab", 2), 0u);
    EXPECT_EQ(nil.writeString(std::string("x")), 0u);
    EXPECT_EQ(nil.write(source), 0u);
    nil = source;
    nil.attach(&source);
    auto* block = static_cast<unsigned char*>(std::malloc(1));
    nil.attach(block, 1);
    // nil did not adopt the block, so the test still has to free it. Had it been adopted, it would
    // be freed while still in use.
    std::free(block);
    nil.setMemoryStep(1);
    EXPECT_TRUE(nil.isEmpty());
    EXPECT_EQ(nil.getLength(), 0u);
    EXPECT_EQ(nil.getMemoryStep(), 512u);
    EXPECT_FALSE(nil.loadFromFile(L"/etc/hostname"));
    EXPECT_FALSE(nil.writeToFile(L"/tmp/never-written"));

    ByteArray copy(nil);  // a copy of nil is an ordinary empty array
    EXPECT_TRUE(copy.isValid());
    EXPECT_EQ(copy.write(1), 4u);
}

TEST(BaseByteArray, FilesRoundTripAndFailuresAreReported) {
    kivtest::TempDir dir;
    const std::wstring path = dir.wfile("data.bin");
    ByteArray a;
    a.writeString(std::string("payload"));
    ASSERT_TRUE(a.writeToFile(path));

    ByteArray loaded(path);
    EXPECT_EQ(bytesOf(loaded), bytesOf(a));
    EXPECT_EQ(loaded.getPosition(), 0u);

    ByteArray kept = arrayOf({1});
    // A file that cannot be opened leaves the content alone. An empty file, tried below, also
    // reports failure but does clear the array, so false alone does not tell whether the old data
    // is still there.
    EXPECT_FALSE(kept.loadFromFile(dir.wfile("missing.bin")));
    EXPECT_EQ(bytesOf(kept), Bytes{1});

    // Writing an array without a block succeeds and creates the file, although loading that file
    // reports failure.
    ASSERT_TRUE(ByteArray().writeToFile(dir.wfile("empty.bin")));
    EXPECT_FALSE(kept.loadFromFile(dir.wfile("empty.bin")));
    EXPECT_TRUE(kept.isEmpty());

    EXPECT_FALSE(a.loadFromFile(L""));
    EXPECT_FALSE(a.writeToFile(L""));
    EXPECT_FALSE(a.writeToFile(dir.wfile("no/such/folder.bin")));
    // A path starting with ':' names an alias; an unknown alias fails for both directions.
    EXPECT_FALSE(a.loadFromFile(L":nosuchalias/file.bin"));
    EXPECT_FALSE(a.writeToFile(L":nosuchalias/file.bin"));
}

TEST(BaseByteArray, MovedFromArrayIsEmpty) {
    ByteArray a = arrayOf({1, 2});
    a.setPosition(1);
    const unsigned char* block = a.getBuffer();
    ByteArray b(std::move(a));
    // The block changes hands without being copied, and the position comes along. The emptied
    // source stays usable, as the assignment back into it shows.
    EXPECT_EQ(b.getBuffer(), block);
    EXPECT_EQ(b.size(), 2u);
    EXPECT_EQ(b.getPosition(), 1u);
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(a.size(), 0u);
    a = std::move(b);
    EXPECT_EQ(a.getBuffer(), block);
}

TEST(BaseByteArray, MovingABorrowedViewCopiesTheBytesIntoABlockOfItsOwn) {
    for (const bool assign : {false, true}) {
        // The optional is filled inside the inner scope but outlives it, so the bytes are compared
        // after the owner has released its block. Moving just the pointer would leave the result
        // pointing at freed memory.
        std::optional<ByteArray> moved;
        {
            ByteArray owner = arrayOf({1, 2, 3, 4});
            ByteArray view;
            view.attach(&owner);
            view.setPosition(2);
            if (assign) {
                // Starts with a byte of its own, so that the assignment has content to replace;
                // the other branch covers the move constructor.
                moved.emplace(arrayOf({9}));
                *moved = std::move(view);
            } else {
                moved.emplace(std::move(view));
            }
            EXPECT_NE(moved->getBuffer(), owner.getBuffer()) << assign;
            EXPECT_TRUE(view.isEmpty());
        }  // the owner's block is gone, the moved bytes stay
        EXPECT_EQ(bytesOf(*moved), (Bytes{1, 2, 3, 4})) << assign;
        EXPECT_EQ(moved->getPosition(), 2u) << assign;
    }
}

}  // namespace

TEST(BaseByteArray, WideStringsAreDecodedFromTheStoredUtf8) {
    const std::string longCjk = [] {
        std::string text;
        for (int i = 0; i < 100; ++i) text += "\xE6\xB8\xA9";  // 300 bytes, 100 characters
        return text;
    }();
    struct WideCase {
        const char* name;
        std::string utf8;
        std::wstring text;
    };
    // Sizes are counted in bytes when stored but in characters when decoded: 300 bytes of
    // three-byte characters give 100. A malformed byte becomes U+FFFD and decoding goes on with
    // the '-'. Unlike in the narrow read, a leading NUL gives an empty text.
    const WideCase cases[] = {
        {"empty", "", L""},
        {"ASCII", "EQ-12", L"EQ-12"},
        {"CJK", "\xE6\xA3\x80\xE4\xBF\xAE", L"检修"},
        {"four-byte character", "a\xF0\x9F\x98\x80", L"a\U0001F600"},
        {"inner NUL ends the text", std::string("\xE5\x90\x8D\0b", 5), L"名"},
        {"leading NUL", std::string("\0ab", 3), L""},
        {"malformed byte", "a\xFF-", L"a\uFFFD-"},
        {"256 ASCII bytes", std::string(256, 'x'), std::wstring(256, L'x')},
        {"257 ASCII bytes", std::string(257, 'y'), std::wstring(257, L'y')},
        {"300 bytes of CJK", longCjk, std::wstring(100, L'温')},
    };
    for (const auto& c : cases) {
        ByteArray a;
        // The pointer and length form stores the NULs inside the text too, so that the decoder is
        // the one that has to stop at them.
        ASSERT_NE(a.writeString(c.utf8.data(), static_cast<unsigned>(c.utf8.size())), 0u) << c.name;
        // The 7 behind the text proves that the read consumes the full count, not just the decoded
        // part. With five bytes and an inner NUL the count is 6, so the next value starts at 4 + 6
        // = 10.
        a.write(7);
        a.setPosition(0);
        std::wstring out = L"old";
        EXPECT_TRUE(a.readString(out)) << c.name;
        EXPECT_EQ(out, c.text) << c.name;
        int after = 0;
        EXPECT_EQ(a.read(&after), 4u) << c.name;
        EXPECT_EQ(after, 7) << c.name;
    }
    // A text cut short by the end of the data leaves the target as it was.
    ByteArray cut = arrayOf({9, 0, 0, 0, 'a', 'b'});
    std::wstring out = L"keep";
    EXPECT_FALSE(cut.readString(out));
    EXPECT_EQ(out, L"keep");
}

TEST(BaseByteArray, WideWritesStoreTheUtf8FormWhereverTheyLand) {
    struct WideCase {
        const char* name;
        std::wstring text;
        std::string utf8;
    };
    // The count has to be that of the UTF-8 bytes, not of the wide characters: two CJK characters
    // give 6 bytes and count 7. A lone surrogate has no UTF-8 form and is stored as U+FFFD.
    const WideCase cases[] = {
        {"empty", L"", ""},
        {"ASCII", L"EQ-12", "EQ-12"},
        {"CJK", L"检修", "\xE6\xA3\x80\xE4\xBF\xAE"},
        {"four-byte character", L"a\U0001F600", "a\xF0\x9F\x98\x80"},
        {"inner NUL ends the text", std::wstring(L"名\0b", 3), "\xE5\x90\x8D"},
        {"lone surrogate", std::wstring(1, static_cast<wchar_t>(0xD800)), "\xEF\xBF\xBD"},
        {"300 CJK characters", std::wstring(300, L'温'),
         [] {
             std::string text;
             for (int i = 0; i < 300; ++i) text += "\xE6\xB8\xA9";
             return text;
         }()},
    };
    for (const auto& c : cases) {
        // The expected layout is a marker byte, the count lowest byte first, the text and its NUL.
        // For 300 CJK characters the count is 900 + 1 = 901, stored as 85 03 00 00. The marker
        // shows that earlier data survives the growth.
        Bytes expected = {0xAA};
        const auto count = static_cast<unsigned>(c.utf8.size() + 1);
        for (int shift = 0; shift < 32; shift += 8) {
            expected.push_back(static_cast<unsigned char>(count >> shift));
        }
        expected.insert(expected.end(), c.utf8.begin(), c.utf8.end());
        expected.push_back(0);
        // Into a block with no room left, and over longer data already there.
        ByteArray full(0, 1);
        full.write(static_cast<unsigned char>(0xAA));
        EXPECT_EQ(full.writeString(c.text), count) << c.name;
        EXPECT_EQ(bytesOf(full), expected) << c.name;
        EXPECT_EQ(full.getPosition(), expected.size()) << c.name;

        ByteArray over(0, 1);
        // The old data is three bytes longer than what gets written. Those last three must
        // survive, so the write may not use space behind its own terminator or shorten the array.
        over.writeBytes(std::string(expected.size() + 3, 'z').data(),
                        static_cast<unsigned>(expected.size() + 3));
        over.setPosition(0);
        over.write(static_cast<unsigned char>(0xAA));
        EXPECT_EQ(over.writeString(c.text), count) << c.name;
        Bytes overExpected = expected;
        overExpected.insert(overExpected.end(), 3, 'z');
        EXPECT_EQ(bytesOf(over), overExpected) << c.name;
        EXPECT_EQ(over.getPosition(), expected.size()) << c.name;
    }
    EXPECT_EQ(ByteArray::nil().writeString(std::wstring(L"x")), 0u);
    EXPECT_EQ(ByteArray::nil().getLength(), 0u);
}
