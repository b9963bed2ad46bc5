// A new symbol of a library: its drawing file, its entry in "_lib.info", and the names and
// index files that make the creation refuse.

#include <gtest/gtest.h>
#include <QFile>

#include <filesystem>
#include <string>

#include "kiv.pxlt/library/newsymbol.h"
#include "kiv/data/record.h"
#include "kivtest/tempdir.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"
#include "symbollibrarytesting.h"

namespace {

using kiv::data::Record;
using kiv::pxlt::NewSymbolOutcome;

// A file that cannot be opened yields an empty array, just like an empty file. Comparisons of two
// results therefore need one side known to be non-empty.
QByteArray fileBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::wstring entryValue(const Record& entry, const char* name) {
    std::wstring text;
    entry.getValueByName(name, text);
    return text;
}

class NewSymbolTest : public ::testing::Test {
protected:
    std::wstring folder() const { return QString::fromStdString(dir.file("lib")).toStdWString(); }
    // Makes the folder first, which does nothing when it already exists, and leaves the resulting
    // file path in the fixture's path member for the test to read.
    NewSymbolOutcome create(const std::wstring& name) {
        std::filesystem::create_directories(dir.file("lib"));
        return kiv::pxlt::createSymbolFile(folder(), name, path);
    }

    kivtest::TempDir dir;
    std::wstring path;
};

TEST_F(NewSymbolTest, WritesTheInitialDrawingAndAppendsItsEntry) {
    // The old index is written before create() is called for the first time, so the folder has to
    // be made here.
    std::filesystem::create_directories(dir.file("lib"));
    Record old("lib");
    Record& kept = old.push("image");
    kept.setValueByName("name", std::wstring(L"pic.png"));
    kept.setValueByName("label", std::wstring(L"pic"));
    ASSERT_TRUE(old.writeToRecordFile(dir.wfile("lib/_lib.info")));

    ASSERT_EQ(create(L"a.b"), NewSymbolOutcome::Created);
    // The dot in "a.b" is not taken as an extension: ".pxl" is appended to the whole name. The
    // drawing's own label stops at the dot and is "a", while the index entry further down keeps
    // "a.b" as its label.
    EXPECT_EQ(path, dir.wfile("lib/a.b.pxl"));
    kx::Data drawing;
    ASSERT_EQ(kx::readPxlFile(path, drawing), kx::PXL_TEXT);
    // The four blocks are checked by position, so their order in the file counts as well as their
    // presence.
    ASSERT_EQ(drawing.count(), 4);
    EXPECT_EQ(drawing.at(0).keyword(), "define");
    EXPECT_EQ(drawing.at(0).getString("label", ""), "a");
    EXPECT_TRUE(drawing.at(0).getValue("autoname").toBool());
    EXPECT_EQ(drawing.at(0).getString("prefix", ""), "entity");
    EXPECT_EQ(drawing.at(1).keyword(), "interface");
    EXPECT_EQ(drawing.at(2).keyword(), "content");
    const kx::Data* offset = drawing.at(2).getValue("offset").toDataPtr();
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->getValue("x").toInt(), 512);
    EXPECT_EQ(offset->getValue("y").toInt(), 384);
    EXPECT_EQ(drawing.at(3).keyword(), "script");
    EXPECT_EQ(drawing.at(3).getString("type", ""), "lua");

    Record index;
    ASSERT_TRUE(index.loadFromRecordFile(dir.wfile("lib/_lib.info")));
    // The new entry goes behind the existing one, which must survive the rewriting of the index.
    ASSERT_EQ(index.count(), 2u);
    EXPECT_EQ(entryValue(index.at(0u), "name"), L"pic.png");
    EXPECT_EQ(index.at(1u).keyword(), "pxl");
    EXPECT_EQ(entryValue(index.at(1u), "name"), L"a.b.pxl");
    EXPECT_EQ(entryValue(index.at(1u), "label"), L"a.b");
}

TEST_F(NewSymbolTest, AFolderWithoutIndexGetsOneWithTheNewEntryOnly) {
    ASSERT_EQ(create(L"pump"), NewSymbolOutcome::Created);
    // The drawing is compared byte for byte with a stored file, so a change in spacing, key order
    // or defaults of the writer shows up here even when the drawing would still load the same.
    const QByteArray golden =
        fileBytes(std::string(KIV_SOURCE_DIR) + "/bundles/kiv.pxlt/tests/golden/newsymbol.pxl");
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(fileBytes(dir.file("lib/pump.pxl")), golden);
    Record index;
    ASSERT_TRUE(index.loadFromRecordFile(dir.wfile("lib/_lib.info")));
    ASSERT_EQ(index.count(), 1u);
    EXPECT_EQ(entryValue(index.at(0u), "name"), L"pump.pxl");
}

TEST_F(NewSymbolTest, RefusesBadNamesExistingSymbolsAndUnreadableIndexes) {
    // Covers the empty name, both ways of leaving the folder, a separator inside the name, and a
    // quotation mark.
    for (const wchar_t* name : {L"", L"../a", L"a/b", L"..", L"a\"b"}) {
        EXPECT_EQ(create(name), NewSymbolOutcome::BadName)
            << QString::fromWCharArray(name).toStdString();
    }
    // From inside "lib", the name "../a" would have produced this file one level up.
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.pxl")));

    // The folder exists by now because create() makes it even for a name that is then refused.
    ASSERT_TRUE(pxlttest::writeDrawing(dir.file("lib/old.pxl")));
    const QByteArray drawing = fileBytes(dir.file("lib/old.pxl"));
    EXPECT_EQ(create(L"old"), NewSymbolOutcome::Exists);
    EXPECT_EQ(fileBytes(dir.file("lib/old.pxl")), drawing);

    // The index breaks off in the middle of an entry. The length 15 counts the characters without
    // the terminating zero.
    const QByteArray broken("lib{ pxl{ name=", 15);
    ASSERT_TRUE(pxlttest::writeBytes(dir.file("lib/_lib.info"), broken));
    EXPECT_EQ(create(L"fresh"), NewSymbolOutcome::IndexUnreadable);
    // An index that cannot be read must not be replaced, since that would lose whatever entries it
    // still holds. No drawing may stay behind either, or the folder would hold a symbol that its
    // index does not list.
    EXPECT_EQ(fileBytes(dir.file("lib/_lib.info")), broken);
    EXPECT_FALSE(std::filesystem::exists(dir.file("lib/fresh.pxl")));
}

}  // namespace
