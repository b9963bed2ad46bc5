#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "file_testkit.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/store/btable.h"
#include "record_testkit.h"
#include "tempdir.h"

using kiv::ByteArray;
using kiv::data::Record;
using kiv::data::Variant;
using namespace kiv::type;

namespace {

using kivtest::binaryOf;
using kivtest::kMark;
using kivtest::readText;
using kivtest::writeText;

// One property of every kind the text form carries, awkward names and nested records.
Record& fillEveryKind(Record& r) {
    Variant enumValue;
    enumValue.setAsEumn(7);
    std::string allBytes;
    for (int i = 0; i < 256; ++i) allBytes += static_cast<char>(i);
    ByteArray bytes;
    bytes.create(reinterpret_cast<const unsigned char*>(allBytes.data()), 256);
    // The handle that creates a table owns it: the record must hold that very handle.
    Variant table;
    table.create(TYPE_TABLE);
    table.toTable()->create(kiv::BTABLE_BASE);
    table.toTable()->setName(L"点表");
    r("table", true).swap(table);

    r.setValueByName("char", static_cast<char>(-128))
        .setValueByName("byte", static_cast<unsigned char>(255))
        .setValueByName("uint16", static_cast<unsigned short>(65535))
        .setValueByName("int16", static_cast<short>(-32768))
        .setValueByName("uint32", 4000000000u)
        .setValueByName("int32", -2147483647 - 1)
        .setValueByName("uint64", 18446744073709551615ull)
        .setValueByName("int64", std::numeric_limits<long long>::min())
        .setValueByName("bool", true)
        .setValueByName("double", 1e-7)
        .setValueByName("double third", 1.0 / 3)
        .setValueByName("float", 0.1f)
        .setValueByName("string", std::string("say \"hi\", it's C:\\dir; {x} // not a comment"))
        .setValueByName("string nul", std::string("a\0b", 3))
        .setValueByName("wstring", std::wstring(L"中文 \U0001F600 'q'"))
        .setValueByName("bytearray", bytes)
        .setValueByName("enum", enumValue)
        .setValueByName("date", kiv::Date(2024, 2, 29))
        .setValueByName("time", kiv::Time(23, 59, 58, 999))
        .setValueByName("datetime", kiv::DateTime(kiv::Date(1999, 12, 31), kiv::Time(1, 2, 3, 4)))
        .setValueByName("empty string", std::string());
    Record value("value:kw");
    value.setValueByName("inner", 1.5);
    value.push("value child").setValueByName("deep", 2);
    r.setValueByName("record", value);
    r.setValueByName("empty record", Record("e=k"));
    Record& child = r.push("child/1");
    child.setValueByName("x", 1);
    child.push("grandchild").push("great");
    r.push("child/1");
    r.push("");
    return r;
}

}  // namespace

TEST(RecordFile, EveryValueKindRoundTrips) {
    kivtest::TempDir dir;
    Record src("root node");
    fillEveryKind(src);
    ASSERT_TRUE(src.writeToRecordFile(dir.wfile("all.rec")));
    EXPECT_EQ(readText(dir.file("all.rec")).substr(0, 3), kMark);

    Record back("stale");
    back.setValueByName("stale", 1);
    back.push("stale");
    ASSERT_TRUE(back.loadFromRecordFile(dir.wfile("all.rec")));
    EXPECT_EQ(binaryOf(back), binaryOf(src));
    EXPECT_EQ(back("uint64").type(), TYPE_UINT64);
    EXPECT_EQ(back("uint64").toUInt64(), 18446744073709551615ull);
    EXPECT_EQ(back("double").toDouble(), 1e-7);
    EXPECT_EQ(back("string nul").toString(), std::string("a\0b", 3));
    ASSERT_NE(back("table").toTable(), nullptr);
    EXPECT_EQ(back("table").toTable()->name(), L"点表");
}

TEST(RecordFile, TextWithoutMarkReadsLikeTextWithMark) {
    kivtest::TempDir dir;
    const std::string text = "根{ 名 = '中文' int32 a = 1 子 { } }";
    writeText(dir.file("plain.rec"), text);
    writeText(dir.file("marked.rec"), kMark + text);
    Record plain;
    Record marked;
    ASSERT_TRUE(plain.loadFromRecordFile(dir.wfile("plain.rec")));
    ASSERT_TRUE(marked.loadFromRecordFile(dir.wfile("marked.rec")));
    EXPECT_EQ(binaryOf(plain), binaryOf(marked));
    EXPECT_EQ(marked.keyword(), "根");
    EXPECT_EQ(marked("名").toWString(), L"中文");
}

TEST(RecordFile, InvalidUtf8BecomesReplacementCharacter) {
    kivtest::TempDir dir;
    writeText(dir.file("bad.rec"), kMark + "r{ w = 'a\xFF' }");
    Record r;
    ASSERT_TRUE(r.loadFromRecordFile(dir.wfile("bad.rec")));
    EXPECT_EQ(r("w").toWString(), L"a\uFFFD");
}

// Narrow texts keep their bytes where they are well-formed and take U+FFFD where they are not,
// wherever the bad sequence stands, beside a zero byte included.
TEST(RecordFile, NarrowTextKeepsWellFormedBytesOnly) {
    struct Case {
        const char* name;
        std::string stored;
        std::string read;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"chinese and four-byte", "\xE4\xB8\xAD\xF0\x9F\x98\x80", "\xE4\xB8\xAD\xF0\x9F\x98\x80"},
        {"replacement itself", fffd, fffd},
        {"stray continuation", "a\x80z", "a" + fffd + "z"},
        {"encoded surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
        {"cut before the quote", "x\xE4\xB8", "x" + fffd},
        {"after a zero byte", std::string("a\0b\xFF", 4), std::string("a\0b", 3) + fffd},
    };
    kivtest::TempDir dir;
    for (const Case& c : cases) {
        writeText(dir.file("n.rec"), kMark + "r{ string s = '" + c.stored + "' }");
        Record r;
        ASSERT_TRUE(r.loadFromRecordFile(dir.wfile("n.rec"))) << c.name;
        EXPECT_EQ(r("s").toString(), c.read) << c.name;
    }
}

TEST(RecordFile, WrittenTextIsWellFormed) {
    kivtest::TempDir dir;
    Record r("r");
    r.setValueByName("ok", std::string("\xE4\xB8\xAD"));
    r.setValueByName("bad", std::string("a\xFFz"));
    ASSERT_TRUE(r.writeToRecordFile(dir.wfile("w.rec")));
    const std::string text = readText(dir.file("w.rec"));
    EXPECT_NE(text.find("\xE4\xB8\xAD"), std::string::npos);
    EXPECT_NE(text.find("a\xEF\xBF\xBDz"), std::string::npos);
    EXPECT_EQ(text.find('\xFF'), std::string::npos);
}

TEST(RecordFile, LoadFailures) {
    kivtest::TempDir dir;
    writeText(dir.file("mark-only.rec"), kMark);
    writeText(dir.file("empty.rec"), "");
    writeText(dir.file("broken.rec"), kMark + "cfg{ int32 a = 1 int32 b = x }");
    writeText(dir.file("broken-plain.rec"), "cfg{ int32 a = 1 int32 b = x }");
    for (const char* name : {"mark-only.rec", "empty.rec", "missing.rec"}) {
        Record r("old");
        r.setValueByName("old", 1);
        EXPECT_FALSE(r.loadFromRecordFile(dir.wfile(name))) << name;
        EXPECT_EQ(r.propertyCount(), 0u) << name;
    }
    for (const char* name : {"broken.rec", "broken-plain.rec"}) {
        Record r;
        EXPECT_FALSE(r.loadFromRecordFile(dir.wfile(name))) << name;
        EXPECT_EQ(r.keyword(), "cfg");
        EXPECT_EQ(r("a").toInt32(), 1) << name;
    }
    Record r("old");
    r.push("old");
    EXPECT_FALSE(r.loadFromRecordFile(L":nowhere/cfg.rec"));
    EXPECT_EQ(r.count(), 0u);
    EXPECT_FALSE(Record::nil().loadFromRecordFile(dir.wfile("broken.rec")));
}

TEST(RecordFile, FailedWritesAreReported) {
    kivtest::TempDir dir;
    Record r("r");
    r.setValueByName("a", 1);
    EXPECT_FALSE(r.writeToRecordFile(dir.wfile("no/such/folder/r.rec")));
    std::filesystem::create_directory(dir.file("folder.rec"));
    EXPECT_FALSE(r.writeToRecordFile(dir.wfile("folder.rec")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder.rec")));
    EXPECT_FALSE(r.writeToRecordFile(L":nowhere/r.rec"));
    EXPECT_FALSE(Record::nil().writeToRecordFile(dir.wfile("nil.rec")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("nil.rec")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);  // no temporary file left behind
}

TEST(RecordFile, WriteReplacesTheWholeFile) {
    kivtest::TempDir dir;
    Record big("big");
    fillEveryKind(big);
    ASSERT_TRUE(big.writeToRecordFile(dir.wfile("r.rec")));
    Record small("small");
    ASSERT_TRUE(small.writeToRecordFile(dir.wfile("r.rec")));
    EXPECT_EQ(readText(dir.file("r.rec")), kMark + "small{}\n");
}

namespace {

// The file a record's text makes: the mark, then the text.
std::string expectedFile(const Record& r) {
    std::string text;
    EXPECT_TRUE(r.writeToString(text));
    return kMark + text;
}

void sized(Record& r, std::size_t bytes, char fill) {
    r.setValueByName("v", std::string(bytes, fill));
}

}  // namespace

TEST(RecordFile, FilesInTurnAcrossTheKeptBoundAndFailuresStayWhole) {
    kivtest::TempDir dir;
    const std::size_t sizes[] = {10, 3u << 20, 5u << 20, 20, 4u << 20, 0, 9u << 20, 1};
    int n = 0;
    for (std::size_t size : sizes) {
        Record r("s");
        sized(r, size, static_cast<char>('a' + n % 26));
        ASSERT_TRUE(r.writeToRecordFile(dir.wfile("r.rec")));
        EXPECT_EQ(readText(dir.file("r.rec")), expectedFile(r)) << size;
        EXPECT_FALSE(r.writeToRecordFile(dir.wfile("no/such/r.rec")));
        EXPECT_FALSE(Record::nil().writeToRecordFile(dir.wfile("nil.rec")));
        EXPECT_EQ(readText(dir.file("r.rec")), expectedFile(r)) << size;
        ++n;
    }
}

TEST(RecordFile, ThreadsWriteTheirOwnFiles) {
    kivtest::TempDir dir;
    std::vector<std::thread> threads;
    std::atomic<int> bad{0};
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 40; ++i) {
                Record r("s");
                sized(r, (i * 7919 + t * 104729) % 300000, static_cast<char>('a' + t));
                const std::wstring path = dir.wfile("t" + std::to_string(t) + ".rec");
                if (!r.writeToRecordFile(path) ||
                    readText(dir.file("t" + std::to_string(t) + ".rec")) != expectedFile(r))
                    ++bad;
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(bad.load(), 0);
}

namespace {

// Writes a record file when its thread ends, after the thread's other storage may have gone.
struct WritesAtThreadEnd {
    std::wstring path;
    bool* ok = nullptr;
    ~WritesAtThreadEnd() {
        Record r("late");
        r.setValueByName("v", std::string(100, 'x'));
        *ok = r.writeToRecordFile(path);
    }
};

}  // namespace

TEST(RecordFile, AWriteAsItsThreadEndsStillWritesTheFile) {
    kivtest::TempDir dir;
    bool ok = false;
    std::thread([&] {
        thread_local WritesAtThreadEnd late;
        late.path = dir.wfile("late.rec");
        late.ok = &ok;
        Record first("first");
        first.setValueByName("v", std::string(1000, 'y'));  // the kept buffer made after `late`
        ASSERT_TRUE(first.writeToRecordFile(dir.wfile("first.rec")));
    }).join();
    EXPECT_TRUE(ok);
    Record back;
    EXPECT_TRUE(back.loadFromRecordFile(dir.wfile("late.rec")));
    EXPECT_EQ(back.keyword(), "late");
}
