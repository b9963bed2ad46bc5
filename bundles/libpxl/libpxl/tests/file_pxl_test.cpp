/*
 * Checks reading, writing and format detection of drawing files, partly against bytes assembled by
 * hand and partly by writing a tree and reading it back. A binary file starts with 0x20 0x10 0x01
 * and a flag byte, followed by the tree's buffer form, which is scrambled when the flag is 0 and
 * plain for the non-zero flags tried here. Tests compose such files from the byte helpers or start
 * from one sample tree, and compare the result with the tree they began with. The fixture gives
 * each test its own temporary folder, while the resource alias and the service table used by two
 * tests are global.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <random>
#include <string>
#include <vector>

#include "kx/base/base64.h"
#include "kx/base/resource.h"
#include "kx/base/services.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"
#include "kx/model/drawingfilecache.h"

using kx::Data;
using kx::PxlFormat;

namespace {

// Appends value by value, so zero bytes are kept where a C string would end. Taking int lets
// callers write 0xFF without a narrowing error.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

// Buffer form of a root with an empty keyword and the property v=7.
const std::string plainBody = bytes({2, 0, 0, 0, 1, 0, 'v', 0, 1, 1, 15, 7, 0});

// Works on each byte alone, so the length stays the same. The cast to unsigned char keeps bytes
// above 0x7F from being passed on as negative values. It relies on the library's own function,
// which the fixed table in the PxlScramble test pins down independently.
std::string scrambled(const std::string& plain) {
    std::string out = plain;
    for (char& c : out) c = static_cast<char>(kx::scramblePxlByte(static_cast<unsigned char>(c)));
    return out;
}

// A small drawing tree: class header, a property, content with objects and a preview.
void fillDrawing(Data& root) {
    // The values mix non-ASCII text, a boolean, whole and fractional numbers, code, nested objects
    // and a property that is itself a tree, so a round trip has to carry each of these kinds.
    Data& define = root.push("define");
    define.setValue("label", "泵站").setValue("autoname", true).setValue("prefix", "pump");
    root.push("interface").push("property").setValue("name", "speed");
    root.setCode("script", "return 1");
    root.setValue("speed", 12.5);
    Data& content = root.push("content");
    content.push("line").setValue("id", 1).setValue("x", 0.1);
    Data& set = content.push("set");
    set.setValue("id", 2);
    set.push("content").push("rect").setValue("id", 3);
    Data offset;
    offset.setValue("x", 4.0).setValue("y", -2.5);
    content.setValue("offset", offset);
}

class PxlFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    std::wstring path(const std::string& name) const {
        return dir_.filePath(QString::fromStdString(name)).toStdWString();
    }

    // Replaces an existing file, so loops can reuse one name, and returns the full path for direct
    // use in a reader call. It uses EXPECT_* because ASSERT_* needs a function returning void.
    std::wstring put(const std::string& name, const std::string& content) const {
        QFile file(QString::fromStdWString(path(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(content.data(), static_cast<qint64>(content.size())),
                  static_cast<qint64>(content.size()));
        return path(name);
    }

    std::string contents(const std::wstring& file) const {
        QFile in(QString::fromStdWString(file));
        if (!in.open(QIODevice::ReadOnly)) return "<missing>";
        return in.readAll().toStdString();
    }

    QTemporaryDir dir_;
};

}  // namespace

TEST(PxlScramble, ComplementsThenRotatesLeftByThreeBits) {
    const struct {
        // Traced for 0x5A: the complement is 0xA5, 10100101 in bits; rotating left by three moves
        // the leading 101 to the end and gives 00101101, or 0x2D.
        int plain, stored;
    } cases[] = {{0x00, 0xFF}, {0xFF, 0x00}, {0x01, 0xF7},
                 {0x80, 0xFB}, {0x20, 0xFE}, {0x5A, 0x2D}};
    for (const auto& c : cases) {
        EXPECT_EQ(kx::scramblePxlByte(static_cast<unsigned char>(c.plain)), c.stored) << c.plain;
        EXPECT_EQ(kx::unscramblePxlByte(static_cast<unsigned char>(c.stored)), c.plain) << c.plain;
    }
    // The counter is an int because an unsigned char could never reach 256 and the loop would not
    // end.
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(kx::unscramblePxlByte(kx::scramblePxlByte(byte)), byte);
    }
}

TEST_F(PxlFile, ReadsBinaryFilesAssembledByteByByte) {
    const struct {
        int flag;
        // Flag 0 marks a scrambled body. The other values show that any of them, not just 1, is
        // read as plain, including 0xFF, which is negative where char is signed.
        std::string body;
    } cases[] = {{0, scrambled(plainBody)}, {1, plainBody}, {0x7F, plainBody}, {0xFF, plainBody}};
    for (const auto& c : cases) {
        const std::wstring file = put("b.pxl", bytes({0x20, 0x10, 0x01, c.flag}) + c.body);
        Data tree;
        EXPECT_EQ(kx::readPxlFile(file, tree), kx::PXL_BINARY) << c.flag;
        EXPECT_EQ(tree.getInt("v", 0), 7) << c.flag;
        EXPECT_EQ(kx::getPxlFileFormat(file), kx::PXL_BINARY);
    }
}

TEST_F(PxlFile, ScrambledFlagOnPlainBodyIsNotReadAsBinary) {
    const std::wstring file = put("b.pxl", bytes({0x20, 0x10, 0x01, 0}) + plainBody);
    Data tree;
    // Unscrambling a plain body yields bytes that don't decode. The check only rules out the
    // binary result, leaving open what the text reader makes of the file.
    EXPECT_NE(kx::readPxlFile(file, tree), kx::PXL_BINARY);
    EXPECT_EQ(tree.getInt("v", 0), 0);
}

TEST_F(PxlFile, BinaryWriterScramblesBufferFormAndReadsBackEqual) {
    Data tree;
    fillDrawing(tree);
    std::string buffer;
    ASSERT_TRUE(tree.writeToBuffer(buffer));
    // PXL_NONE and the undefined value 7 are written as binary too: the writer does not reject a
    // format it doesn't know.
    for (PxlFormat format : {kx::PXL_BINARY, kx::PXL_NONE, static_cast<PxlFormat>(7)}) {
        const std::wstring file = path("w.pxl");
        ASSERT_TRUE(kx::writePxlFile(file, tree, format)) << format;
        // The writer sets flag 0 and scrambles, so the file is exactly four bytes longer than the
        // tree's buffer form.
        EXPECT_EQ(contents(file), bytes({0x20, 0x10, 0x01, 0x00}) + scrambled(buffer)) << format;
        Data back;
        EXPECT_EQ(kx::readPxlFile(file, back), kx::PXL_BINARY);
        EXPECT_TRUE(back.as(tree));
    }
}

TEST_F(PxlFile, TextWriterWritesWhatTheTreeSaves) {
    Data tree;
    fillDrawing(tree);
    std::string text;
    ASSERT_TRUE(tree.writeToString(text));
    const std::wstring file = path("t.pxl");
    ASSERT_TRUE(kx::writePxlFile(file, tree, kx::PXL_TEXT));
    // The text form has no header or other additions: the file is the saved string byte for byte.
    EXPECT_EQ(contents(file), text);
    EXPECT_EQ(kx::getPxlFileFormat(file), kx::PXL_TEXT);
    Data back;
    EXPECT_EQ(kx::readPxlFile(file, back), kx::PXL_TEXT);
    EXPECT_TRUE(back.as(tree));
}

TEST_F(PxlFile, ReadsHandWrittenTextDrawing) {
    // The line "level=3" has no semicolon, so the reader must also accept a value that ends with
    // its line.
    const std::wstring file = put("h.pxl",
                                  "{\n"
                                  "\tdefine{ label=\"Tank\"; autoname=true;}\n"
                                  "\tlevel=3\n"
                                  "\tcontent{\n"
                                  "\t\tcurve{ id=1; x=0.5;}\n"
                                  "\t\tinsert{ id=2; class=\":lib/valve.pxl\";}\n"
                                  "\t}\n"
                                  "}\n");
    Data tree;
    ASSERT_EQ(kx::readPxlFile(file, tree), kx::PXL_TEXT);
    EXPECT_EQ(tree.getInt("level", 0), 3);
    EXPECT_EQ(tree.get("define").getString("label", ""), "Tank");
    Data& content = tree.get("content");
    // Fatal on purpose, since the lines below index both children.
    ASSERT_EQ(content.count(), 2);
    EXPECT_EQ(content.at(0).keyword(), "curve");
    EXPECT_EQ(content.at(1).getString("class", ""), ":lib/valve.pxl");
}

TEST_F(PxlFile, FormatDetectionByLengthAndSignature) {
    // Detection goes by length and the first three bytes and does not look at the body. Six bytes,
    // the header plus two more, are the least that counts as binary; with five, the signature is
    // ignored. An empty file is text, and only a file that can't be found gives PXL_NONE.
    const struct {
        const char* name;
        std::string content;
        PxlFormat format;
    } cases[] = {
        {"empty", "", kx::PXL_TEXT},
        {"five bytes with signature", bytes({0x20, 0x10, 0x01, 0, 0}), kx::PXL_TEXT},
        {"six bytes with signature", bytes({0x20, 0x10, 0x01, 9, 9, 9}), kx::PXL_BINARY},
        {"other signature", bytes({0x20, 0x10, 0x02, 0, 0, 0, 0}), kx::PXL_TEXT},
        {"text", "a{ b=1;}\n", kx::PXL_TEXT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kx::getPxlFileFormat(put("f.pxl", c.content)), c.format) << c.name;
    EXPECT_EQ(kx::getPxlFileFormat(path("missing.pxl")), kx::PXL_NONE);
    Data tree;
    EXPECT_EQ(kx::readPxlFile(path("missing.pxl"), tree), kx::PXL_NONE);
}

TEST_F(PxlFile, ShortOrUndecodableBinaryFallsToTextReader) {
    Data tree;
    // Five bytes are never binary; a signed file with a broken body is not binary either.
    EXPECT_EQ(kx::readPxlFile(put("s.pxl", bytes({0x20, 0x10, 0x01, 1, 0})), tree), kx::PXL_NONE);
    // Cuts the 13-byte body to 10, just after the property's name and the two bytes behind it.
    // With the header the file has 14 bytes, so it passes the length test and fails in decoding.
    const std::string broken = plainBody.substr(0, plainBody.size() - 3);
    EXPECT_EQ(kx::readPxlFile(put("s.pxl", bytes({0x20, 0x10, 0x01, 1}) + broken), tree),
              kx::PXL_NONE);
    // The expected value comes from Data::load on the same empty file: 1 if it accepts the file, 0
    // if not.
    EXPECT_EQ(kx::readPxlFile(put("e.pxl", ""), tree), tree.load(path("e.pxl")) ? 1 : 0);
}

TEST_F(PxlFile, ResourceUrlsResolveForReadersAndTextWriterOnly) {
    // From here on ":pxlfiletest/u.pxl" stands for u.pxl in the temporary folder.
    ASSERT_TRUE(kx::appendResourceAlias(L"pxlfiletest", dir_.path().toStdWString()));
    Data tree;
    tree.setValue("v", 5);
    put("u.pxl", "old{}\n");  // a URL resolves to existing files only
    ASSERT_TRUE(kx::writePxlFile(L":pxlfiletest/u.pxl", tree, kx::PXL_TEXT));
    Data back;
    EXPECT_EQ(kx::readPxlFile(L":pxlfiletest/u.pxl", back), kx::PXL_TEXT);
    EXPECT_EQ(back.getInt("v", 0), 5);

    put("b.pxl", bytes({0x20, 0x10, 0x01, 1}) + plainBody);
    EXPECT_EQ(kx::getPxlFileFormat(L":pxlfiletest/b.pxl"), kx::PXL_BINARY);
    EXPECT_EQ(kx::readPxlFile(L":pxlfiletest/b.pxl", back), kx::PXL_BINARY);
    // The tree still held 5 from the text file, so 7 shows that reading replaced the old value.
    EXPECT_EQ(back.getInt("v", 0), 7);

    // The binary writer takes the URL text as a file path: the alias folder is not touched.
    const std::string before = contents(path("b.pxl"));
    // The result is ignored, as creating a file with this literal name depends on the platform and
    // working folder. The tree holds v=5 and the existing file v=7, so a write through the alias
    // would show in the bytes.
    kx::writePxlFile(L":pxlfiletest/b.pxl", tree, kx::PXL_BINARY);
    EXPECT_EQ(contents(path("b.pxl")), before);
}

TEST_F(PxlFile, BinaryWriterFailsOnUnwritablePathAndKeepsExistingFile) {
    Data tree;
    tree.setValue("v", 1);
    // The writer does not create missing folders.
    EXPECT_FALSE(kx::writePxlFile(path("no/such/folder/x.pxl"), tree, kx::PXL_BINARY));
    EXPECT_FALSE(kx::writePxlFile(L"", tree, kx::PXL_BINARY));
    EXPECT_FALSE(kx::writePxlFile(path("n.pxl"), Data::none(), kx::PXL_BINARY));
    EXPECT_FALSE(QFile::exists(QString::fromStdWString(path("n.pxl"))));
    const std::wstring kept = put("k.pxl", "k{}\n");
    // The none tree has to be turned down before the file is opened for writing, or the existing
    // content would already be cut off.
    EXPECT_FALSE(kx::writePxlFile(kept, Data::none(), kx::PXL_BINARY));
    EXPECT_EQ(contents(kept), "k{}\n");
}

TEST(PxlThumbnail, DecodesPreviewOnlyFromDataSubtreeWithTextBits) {
    // The zero byte and 0xFF make sure the decoded data is handled by length. Six bytes are no
    // complete image, so the function evidently returns what it decodes without checking it.
    const std::string png = bytes({0x89, 'P', 'N', 'G', 0, 0xFF});
    std::string encoded;
    kx::Base64Encode(png.data(), static_cast<uint32_t>(png.size()), encoded);

    Data good;
    Data preview;
    preview.setValue("bits", encoded);
    good.setValue("_thumbnail", preview);
    std::string out = "old";
    EXPECT_TRUE(kx::readThumbnail(good, out));
    EXPECT_EQ(out, png);

    // Four trees that must fail: no preview, the text directly in "_thumbnail", a number as
    // "bits", and a pushed child named "thumbnail" in place of the "_thumbnail" property. Each
    // must leave the output string as it was.
    Data absent;
    Data asText;
    asText.setValue("_thumbnail", encoded);
    Data intBits;
    Data numeric;
    numeric.setValue("bits", 12);
    intBits.setValue("_thumbnail", numeric);
    Data oldPlace;
    oldPlace.push("thumbnail").setValue("bits", encoded);
    for (const Data* tree : {&absent, &asText, &intBits, &oldPlace}) {
        out = "old";
        EXPECT_FALSE(kx::readThumbnail(*tree, out));
        EXPECT_EQ(out, "old");
    }
}

TEST_F(PxlFile, ThumbnailFromFileInBothForms) {
    // Ends in 13 and 10, bytes that line-end handling in a text file could alter; as Base64 they
    // don't appear there raw.
    const std::string png = bytes({0x89, 'P', 'N', 'G', 13, 10});
    std::string encoded;
    kx::Base64Encode(png.data(), static_cast<uint32_t>(png.size()), encoded);
    Data tree;
    fillDrawing(tree);
    Data preview;
    preview.setValue("bits", encoded);
    tree.setValue("_thumbnail", preview);
    for (PxlFormat format : {kx::PXL_TEXT, kx::PXL_BINARY}) {
        ASSERT_TRUE(kx::writePxlFile(path("p.pxl"), tree, format));
        std::string out;
        EXPECT_TRUE(kx::readThumbnail(path("p.pxl"), out)) << format;
        EXPECT_EQ(out, png);
    }
    std::string out = "old";
    EXPECT_FALSE(kx::readThumbnail(path("missing.pxl"), out));
    EXPECT_EQ(out, "old");
}

TEST_F(PxlFile, InstalledServicesReadAndWriteBothForms) {
    kx::LibraryServices& services = kx::libraryServices();
    // A copy, not a reference: installing overwrites the global table, and the last line assigns
    // this copy back for the tests that follow.
    const kx::LibraryServices saved = services;
    kx::installPxlFileServices();
    Data tree;
    fillDrawing(tree);
    // In this interface the format is a plain number: 2 gives binary and 1 gives text.
    EXPECT_TRUE(kx::writeDrawingTree(path("a.pxl"), tree, 2));
    EXPECT_EQ(kx::getPxlFileFormat(path("a.pxl")), kx::PXL_BINARY);
    EXPECT_TRUE(kx::writeDrawingTree(path("b.pxl"), tree, 1));
    EXPECT_EQ(kx::getPxlFileFormat(path("b.pxl")), kx::PXL_TEXT);
    for (const char* name : {"a.pxl", "b.pxl"}) {
        Data back;
        EXPECT_TRUE(kx::readDrawingTree(path(name), back)) << name;
        EXPECT_TRUE(back.as(tree)) << name;
    }
    Data none;
    EXPECT_FALSE(kx::readDrawingTree(path("missing.pxl"), none));
    services = saved;
}

TEST_F(PxlFile, FuzzedFilesNeverCrashTheReaders) {
    Data tree;
    fillDrawing(tree);
    std::string buffer;
    ASSERT_TRUE(tree.writeToBuffer(buffer));
    std::string text;
    ASSERT_TRUE(tree.writeToString(text));
    const std::vector<std::string> seeds = {
        bytes({0x20, 0x10, 0x01, 0}) + scrambled(buffer),
        bytes({0x20, 0x10, 0x01, 1}) + buffer,
        text,
    };
    const std::wstring file = path("z.pxl");
    // The fixed seed makes each run produce the same mutations, so a failing round can be
    // repeated.
    std::mt19937 random(20261217);
    for (const std::string& seed : seeds) {
        Data whole;
        // An intact seed must be readable; otherwise the damaged variants would test little beyond
        // early rejection.
        EXPECT_NE(kx::readPxlFile(put("z.pxl", seed), whole), kx::PXL_NONE);
        EXPECT_TRUE(whole.as(tree));
        // The step is larger than a 64th of the size, so there are at most 64 cuts: 640 bytes give
        // a step of 11 and 59 cuts, starting with the empty file.
        for (size_t cut = 0; cut < seed.size(); cut += 1 + seed.size() / 64) {
            Data back;
            kx::readPxlFile(put("z.pxl", seed.substr(0, cut)), back);
        }
        for (int round = 0; round < 80; ++round) {
            std::string mutated = seed;
            const int edits = 1 + static_cast<int>(random() % 4);
            for (int e = 0; e < edits; ++e) {
                // Picks a position from 4 to the last byte. This leaves signature and flag whole,
                // so damaged binary files still reach the decoder.
                const size_t at = 4 + random() % (mutated.size() - 4);
                mutated[at] = static_cast<char>(random() & 0xFF);
            }
            put("z.pxl", mutated);
            Data back;
            // Results are ignored because damage may leave a readable file; what counts is that
            // the calls return.
            kx::readPxlFile(file, back);
            std::string out;
            kx::readThumbnail(file, out);
            kx::getPxlFileFormat(file);
        }
    }
}
