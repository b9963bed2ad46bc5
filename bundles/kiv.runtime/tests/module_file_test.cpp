#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/module/modulefile.h"
#include "kivtest/tempdir.h"
#include "platform/fileio.h"
#include "record_testkit.h"

namespace {

using kivtest::binaryOf;
using kivtest::kMark;

using kiv::ByteArray;
using kiv::data::Record;

// A record read from its text form.
class Parsed : public Record {
public:
    explicit Parsed(const std::string& text) { EXPECT_TRUE(loadFromString(text)) << text; }
};

ByteArray bytesOf(const std::string& s) {
    ByteArray bytes;
    bytes.create(reinterpret_cast<const unsigned char*>(s.data()), static_cast<unsigned>(s.size()));
    return bytes;
}

bool readBytes(const std::string& s, Record& out) {
    return kiv::readModuleBytes(bytesOf(s), out);
}

std::string complemented(std::string s) {
    for (char& c : s) c = static_cast<char>(~c);
    return s;
}

// A module with a script: the script child sits under extend/script, named by "type".
class Scripted : public Parsed {
public:
    Scripted()
        : Parsed(
              "mod{ bool valid=true; string guid=\"g-1\";"
              " extend{ script{ string type=\"lua\"; lua{ } } }"
              " content{ components{ a{ string component=\"kiv.x.A\"; } } } }") {
        at("extend").at("script").at("lua").setValueByName(
            "main", std::string("function f()\n  return '名'\nend\n"));
    }
};
const char* const kPlain = "mod{ bool valid=true; content{ } }";

class ModuleFileTest : public ::testing::Test {
protected:
    std::string fileBytes(const char* name) {
        std::string out;
        EXPECT_TRUE(kiv::platform::readFile(dir.file(name), out));
        return out;
    }
    bool save(const Record& r, const char* name, bool text) {
        return kiv::saveModuleFile(dir.wfile(name), r, text);
    }

    kivtest::TempDir dir;
};

TEST_F(ModuleFileTest, TextFormWithScriptIsRecordTextThenScriptText) {
    ASSERT_TRUE(save(Scripted(), "a.jm", true));
    EXPECT_EQ(fileBytes("a.jm"), kMark +
                                     "v0001t\n"
                                     "mod{\n"
                                     "\tstring guid=\"g-1\"\n"
                                     "\tbool valid=true\n"
                                     "\n"
                                     "\textend{\n"
                                     "\t\tscript{ string type=\"lua\";}\n"
                                     "\t}\n"
                                     "\tcontent{\n"
                                     "\t\tcomponents{\n"
                                     "\t\t\ta{ string component=\"kiv.x.A\";}\n"
                                     "\t\t}\n"
                                     "\t}\n"
                                     "}\n"
                                     "function f()\n  return '名'\nend\n");
}

TEST_F(ModuleFileTest, TextFormWithoutScriptEndsWithTheClosingBrace) {
    ASSERT_TRUE(save(Parsed(kPlain), "a.jm", true));
    EXPECT_EQ(fileBytes("a.jm"), kMark + "v0001t\nmod{\n\tbool valid=true\n\n\tcontent{}\n}");

    // A one-character script counts as none: nothing is split off.
    Parsed tiny(kPlain);
    tiny.get("extend").get("script").setValueByName("type", std::string("lua"));
    tiny.at("extend").at("script").get("lua").setValueByName("main", std::string("x"));
    ASSERT_TRUE(save(tiny, "b.jm", true));
    const std::string bytes = fileBytes("b.jm");
    EXPECT_EQ(bytes.back(), '}');
    EXPECT_NE(bytes.find("main=\"x\""), std::string::npos);
}

TEST_F(ModuleFileTest, BinaryFormIsTheComplementedRecordBehindItsHeader) {
    const Scripted r;
    ASSERT_TRUE(save(r, "a.jm", false));
    const std::string bytes = fileBytes("a.jm");
    ASSERT_GT(bytes.size(), 6u);
    EXPECT_EQ(bytes.substr(0, 6), "v0001b");
    EXPECT_EQ(complemented(bytes.substr(6)), binaryOf(r));

    // The smallest module pinned byte for byte.
    ASSERT_TRUE(save(Record("m"), "m.jm", false));
    EXPECT_EQ(fileBytes("m.jm"),
              std::string("v0001b\xFD\xFF\xFF\xFF\x92\xFF", 12) +
                  std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 12));
}

TEST_F(ModuleFileTest, EveryFormReadsBackTheSameRecord) {
    const Scripted r;
    ASSERT_TRUE(save(r, "text.jm", true));
    ASSERT_TRUE(save(r, "binary.jm", false));

    Record fromBinary;
    ASSERT_TRUE(kiv::loadModuleFile(dir.wfile("binary.jm"), fromBinary));
    EXPECT_EQ(binaryOf(fromBinary), binaryOf(r));  // the script child included

    Record fromText;
    ASSERT_TRUE(kiv::loadModuleFile(dir.wfile("text.jm"), fromText));
    EXPECT_EQ(binaryOf(fromText), binaryOf(r));  // the script child is last and holds only main
    const Record& script = fromText.at("extend").at("script");
    ASSERT_EQ(script.count(), 1u);
    EXPECT_EQ(script.const_at("lua").getValueByName("main").type(), kiv::type::TYPE_STR);

    // text -> binary -> text
    ASSERT_TRUE(save(fromText, "again.jm", false));
    Record again;
    ASSERT_TRUE(kiv::loadModuleFile(dir.wfile("again.jm"), again));
    ASSERT_TRUE(save(again, "final.jm", true));
    EXPECT_EQ(fileBytes("final.jm"), fileBytes("text.jm"));
}

TEST_F(ModuleFileTest, TextFormLoadsTheScriptAsTheLastChildOfItsType) {
    const Parsed r(
        "mod{ extend{ script{ wstring type=\"lua\"; lua{ int32 keep=1; } other{ } } } }");
    ASSERT_TRUE(save(r, "a.jm", true));
    std::string bytes = fileBytes("a.jm");
    bytes += "\nprint(1)";  // script text behind a record that already holds the script child
    Record loaded;
    ASSERT_TRUE(readBytes(bytes, loaded));
    const Record& script = loaded.at("extend").at("script");
    ASSERT_EQ(script.count(), 3u);
    EXPECT_EQ(script.const_at(2u).keyword(), "lua");
    EXPECT_EQ(script.const_at(2u).getValueByName("main").toString(), "print(1)");
    EXPECT_EQ(script.const_at(0u).getValueByName("keep").toInt32(), 1);
}

TEST_F(ModuleFileTest, LoaderCases) {
    const std::string plainText = "v0001t\nmod{ int32 a=1; }";
    std::string longKeyword(238, 'k');  // its binary form begins EF 00 00 00
    const std::string plainBinary = binaryOf(Parsed(longKeyword + "{ int32 a=1; }"));
    ASSERT_EQ(plainBinary.substr(0, 2), std::string("\xEF\x00", 2));
    struct Case {
        const char* what;
        std::string bytes;
        bool loads;
        int a;  // the value of "a" when it loads
    };
    const Case cases[] = {
        {"text form without mark", plainText, true, 1},
        {"text form with mark", kMark + plainText, true, 1},
        {"version digits are not checked", "v9x9zt\nmod{ int32 a=2; }", true, 2},
        {"binary record behind EF 00", plainBinary, true, 1},
        {"plain binary record", binaryOf(Parsed("m{ int32 a=3; }")), true, 3},
        {"binary form", "v0001b" + complemented(binaryOf(Parsed("m{ int32 a=4; }"))), true, 4},
        {"header alone", "v0001t\n", false, 0},
        {"six bytes", "v0001t", false, 0},
        {"unknown form letter", "v0001x\nmod{ int32 a=1; }", false, 0},
        {"mark without v", kMark + "x0001t\nmod{}", false, 0},
        {"mark and eight bytes", kMark + "v0001", false, 0},
        {"mark, text cut short by a zero",
         kMark + std::string("v00\0"
                             "1t\nmod{}",
                             11),
         false, 0},
        {"mark and an empty binary form", kMark + "v0001b", false, 0},
        {"unbalanced record text", "v0001t\nmod{ int32 a=1; ", false, 0},
        {"binary form cut",
         "v0001b" + complemented(binaryOf(Parsed("m{ int32 a=4; }"))).substr(0, 5), false, 0},
    };
    for (const Case& c : cases) {
        Record r;
        EXPECT_EQ(readBytes(c.bytes, r), c.loads) << c.what;
        if (c.loads) {
            EXPECT_EQ(r.getValueByName("a").toInt32(), c.a) << c.what;
        }
    }
}

TEST_F(ModuleFileTest, MarkedTextIsConvertedFromUtf8) {
    // A malformed byte becomes the replacement character; well-formed text passes unchanged.
    Record r;
    ASSERT_TRUE(readBytes(kMark + "v0001t\nmod{ string s=\"名\xFFx\"; }", r));
    EXPECT_EQ(r.getValueByName("s").toString(), "名\xEF\xBF\xBDx");
}

TEST_F(ModuleFileTest, UnreadableFileIsLoggedAndRefused) {
    Record r;
    EXPECT_FALSE(kiv::loadModuleFile(dir.wfile("missing.jm"), r));
    ASSERT_TRUE(kiv::platform::writeFileAtomic(dir.file("short.jm"), "v0001", 5));
    EXPECT_FALSE(kiv::loadModuleFile(dir.wfile("short.jm"), r));
}

TEST_F(ModuleFileTest, TruncatedAndDamagedFilesFailCleanly) {
    const Scripted scripted;
    ASSERT_TRUE(save(scripted, "t.jm", true));
    ASSERT_TRUE(save(scripted, "b.jm", false));
    const std::vector<std::string> samples = {fileBytes("t.jm"), fileBytes("b.jm"),
                                              fileBytes("t.jm").substr(3), binaryOf(scripted)};
    for (const std::string& sample : samples) {
        for (std::size_t n = 0; n <= sample.size(); ++n) {
            Record r;
            readBytes(sample.substr(0, n), r);
        }
    }
    std::mt19937 random(20240531);
    for (int round = 0; round < 400; ++round) {
        std::string bytes = samples[round % samples.size()];
        const int flips = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < flips; ++i) {
            bytes[random() % bytes.size()] = static_cast<char>(random() & 0xFF);
        }
        Record r;
        readBytes(bytes, r);
    }
    for (int round = 0; round < 200; ++round) {
        std::string bytes(random() % 64, '\0');
        for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
        const char* heads[] = {"", "v0001t", "v0001b", "\xEF\xBB\xBFv0001t", "\xEF\xBB\xBFv0001b"};
        Record r;
        readBytes(heads[round % 5] + bytes, r);
    }
    // A few of them through the file reader itself.
    for (std::size_t n : {7u, 12u, 40u}) {
        const std::string cut = samples[0].substr(0, n);
        ASSERT_TRUE(kiv::platform::writeFileAtomic(dir.file("cut.jm"), cut.data(), cut.size()));
        Record r;
        kiv::loadModuleFile(dir.wfile("cut.jm"), r);
    }
}

TEST(ModuleFileBuffer, ReadsOneRecordAtThePosition) {
    const ByteArray bytes = bytesOf("xx a{ int32 v=1; } b{ }");
    int pos = 2;
    Record r;
    ASSERT_TRUE(kiv::readRecordFromBuffer(bytes, pos, r));
    EXPECT_EQ(r.keyword(), "a");
    EXPECT_EQ(pos, 18);
    ASSERT_TRUE(kiv::readRecordFromBuffer(bytes, pos, r));
    EXPECT_EQ(r.keyword(), "b");
    pos = 3;
    EXPECT_FALSE(kiv::readRecordFromBuffer(bytesOf("m{ int32 = }"), pos, r));
}

TEST(ModuleVerification, EntriesWithoutPartNeedTheScript) {
    const std::string script =
        " extend{ script{ string type=\"lua\"; pl{ p{ } } ss{ s{ } } pr{ v{ } } se{ f{ } } } }";
    struct Case {
        const char* what;
        std::string text;
        bool verified;
    };
    const Case cases[] = {
        {"no moduledefine", "m{ }", false},
        {"moduledefine without lists", "m{ moduledefine{ } }", true},
        {"entries with componentid need nothing",
         "m{ moduledefine{ plugs{ x{ string name=\"zz\"; int32 componentid=1; } } } }", true},
        {"plug declared by the script",
         "m{ moduledefine{ plugs{ x{ string name=\"p\"; } } }" + script + "}", true},
        {"plug the script lacks",
         "m{ moduledefine{ plugs{ x{ string name=\"q\"; } } }" + script + "}", false},
        {"plug slot with a script", "m{ moduledefine{ plugslots{ x{ } } }" + script + "}", true},
        {"plug slot without script", "m{ moduledefine{ plugslots{ x{ } } } }", false},
        {"signal without script", "m{ moduledefine{ signals{ x{ } } } }", false},
        {"signal slot declared",
         "m{ moduledefine{ signalslots{ x{ string name=\"s\"; } } }" + script + "}", true},
        {"property the script lacks",
         "m{ moduledefine{ properties{ x{ string name=\"w\"; } } }" + script + "}", false},
        {"property declared",
         "m{ moduledefine{ properties{ x{ string name=\"v\"; } } }" + script + "}", true},
        {"service declared",
         "m{ moduledefine{ services{ x{ string name=\"f\"; } } }" + script + "}", true},
        {"service ignored whatever its value",
         "m{ moduledefine{ services{ x{ string name=\"g\"; bool ignored=false; } } } }", true},
        {"service neither declared nor ignored",
         "m{ moduledefine{ services{ x{ string name=\"g\"; } } }" + script + "}", false},
        {"a wide name is no name",
         "m{ moduledefine{ services{ x{ wstring name=\"f\"; } } }" + script + "}", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kiv::verifyModule(Parsed(c.text)), c.verified) << c.what;
    }
}

}  // namespace
