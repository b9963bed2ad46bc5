// The symbol library folders on a real temporary tree: the regenerated index files, the
// library tree and its order, the two drawing file listings, and the entries a library list
// refuses.

#include <gtest/gtest.h>
#include <QImage>
#include <QListWidget>

#include <map>
#include <set>
#include <string>

#include "kiv.pxlt/library/libraryfolders.h"
#include "kiv.pxlt/library/symbollistitems.h"
#include "kiv.pxlt/library/symbollists.h"
#include "kiv.pxlt/library/thumbnails.h"
#include "kiv.pxlt/support/recordorders.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kivtest/tempdir.h"
#include "pxlttesting.h"
#include "symbollibrarytesting.h"

namespace {

using kiv::data::Record;
using kiv::pxlt::LibraryFolders;

// Goes through QString because the width of wchar_t differs between platforms. The UTF-8 result
// can be compared with narrow literals and printed in failure messages.
std::string folderUtf8(const std::wstring& text) {
    return QString::fromStdWString(text).toStdString();
}

// Gives an empty string when the value is missing, so callers cannot tell a missing value from an
// empty one.
std::wstring folderValue(const Record& node, const char* name) {
    std::wstring text;
    node.getValueByName(name, text);
    return text;
}

// One index entry as "keyword name label icon-summary".
std::string describeEntry(const Record& entry) {
    std::string text = entry.keyword() + " " + folderUtf8(folderValue(entry, "name")) + " " +
                       folderUtf8(folderValue(entry, "label"));
    kiv::ByteArray icon;
    // An entry without an icon ends after its label, as in "pxl s.pxl s". With one, the decoded
    // size is added, as in "pxl a.pxl a 40x20". Bytes that are no picture would show as 0x0,
    // because a null QImage has no size.
    if (entry.getValueByName("icon", icon)) {
        const QImage image = QImage::fromData(icon.getBuffer(), static_cast<int>(icon.size()));
        text += " " + std::to_string(image.width()) + "x" + std::to_string(image.height());
    }
    return text;
}

// The entries of an index file, whatever order the folder listing gave them.
std::set<std::string> indexEntries(const std::string& file, bool* readable = nullptr) {
    // A file that cannot be read and an index without entries both give an empty set, so a caller
    // that cares about the difference passes readable.
    Record index;
    const bool loaded = index.loadFromRecordFile(QString::fromStdString(file).toStdWString());
    if (readable) *readable = loaded;
    std::set<std::string> out;
    for (unsigned i = 0; i < index.count(); ++i) out.insert(describeEntry(index.at(i)));
    return out;
}

// Fixture with a library tree in which each folder stands for one case of the rules below. The
// expected sets name its files exactly, so adding a file here means updating several tests.
class LibraryFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        pxlttest::qtApplication();
        // Only a.pxl stores a thumbnail. The other drawings have none, so their index entries must
        // come without an icon.
        thumb = pxlttest::pngBytes(40, 20);
        ASSERT_TRUE(pxlttest::writeDrawing(dir.file("pumps.v2/a.pxl"), thumb));
        // The extension in capitals checks that the drawing listings compare it case-sensitively.
        ASSERT_TRUE(pxlttest::writeDrawing(dir.file("pumps.v2/b.PXL")));
        // Only the last extension may be cut off, so the label has to be "two.dots" and not "two".
        ASSERT_TRUE(pxlttest::writeDrawing(dir.file("pumps.v2/two.dots.pxl")));
        ASSERT_TRUE(pxlttest::writePng(dir.file("pumps.v2/pic.png"), 100, 50));
        ASSERT_TRUE(pxlttest::writePng(dir.file("pumps.v2/x.b.png"), 10, 10));
        ASSERT_TRUE(pxlttest::writeSvg(dir.file("pumps.v2/shape.svg"), 96, 96));
        ASSERT_TRUE(pxlttest::writeBytes(dir.file("pumps.v2/readme.txt"), "text"));
        // Neither group nor nested holds a file of its own, so they are plain folders above the
        // library lib1.
        ASSERT_TRUE(pxlttest::writeDrawing(dir.file("group/nested/lib1/s.pxl")));
        std::filesystem::create_directories(dir.file("group/empty"));
        std::filesystem::create_directories(dir.file("only"));
        // This folder has an index but no drawing or image beside it, so its index alone makes it
        // a library. Its sub-folder holds a drawing to show that the scan stops at the library.
        ASSERT_TRUE(Record("lib").writeToRecordFile(dir.wfile("only/_lib.info")));
        ASSERT_TRUE(pxlttest::writeDrawing(dir.file("only/sub/c.pxl")));
        // The capital letter separates byte order from alphabetical order, since "U" sorts before
        // "a" by its code.
        ASSERT_TRUE(pxlttest::writeDrawing(dir.file("Upper/u.pxl")));
        ASSERT_TRUE(pxlttest::writeDrawing(dir.file("caps/C.PXL")));
        ASSERT_TRUE(pxlttest::writeDrawing(dir.file("rootfile.pxl")));
        // Two folders that differ only after the dot. Cutting the name there would merge both
        // libraries into "a".
        ASSERT_TRUE(pxlttest::writeDrawing(dir.file("a.x/one.pxl")));
        ASSERT_TRUE(pxlttest::writeDrawing(dir.file("a.y/two.pxl")));
        root = QString::fromStdString(dir.path()).toStdWString();
    }

    bool rebuild(std::wstring& errors) {
        return LibraryFolders(root).writeIndexes(L"", errors, &kiv::pxlt::makeThumbnail);
    }

    kivtest::TempDir dir;
    std::wstring root;
    QByteArray thumb;
};

TEST_F(LibraryFoldersTest, RebuildWritesOneIndexPerFolderWithFiles) {
    std::wstring errors;
    ASSERT_TRUE(rebuild(errors));
    EXPECT_TRUE(errors.empty());
    // Images are scaled to fit 48 by 48 with their proportions kept: 100x50 becomes 48x24 and
    // 96x96 becomes 48x48. The stored 40x20 thumbnail stays as it is. b.PXL, x.b.png and
    // readme.txt give no entry.
    EXPECT_EQ(indexEntries(dir.file("pumps.v2/_lib.info")),
              (std::set<std::string>{"pxl a.pxl a 40x20", "pxl two.dots.pxl two.dots",
                                     "image pic.png pic 48x24", "image shape.svg shape 48x48"}));
    EXPECT_EQ(indexEntries(dir.file("group/nested/lib1/_lib.info")),
              std::set<std::string>{"pxl s.pxl s"});
    EXPECT_EQ(indexEntries(dir.file("only/sub/_lib.info")), std::set<std::string>{"pxl c.pxl c"});
    // A capitalised extension is listed but gives no entry: the library's index is empty.
    bool readable = false;
    EXPECT_TRUE(indexEntries(dir.file("caps/_lib.info"), &readable).empty());
    EXPECT_TRUE(readable);
    // The root gets no index although it holds rootfile.pxl, and neither do folders that hold only
    // sub-folders or nothing at all.
    EXPECT_FALSE(std::filesystem::exists(dir.file("_lib.info")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("group/_lib.info")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("group/empty/_lib.info")));
    // The stored thumbnail is copied byte for byte.
    Record index;
    ASSERT_TRUE(index.loadFromRecordFile(dir.wfile("pumps.v2/_lib.info")));
    // The order of entries follows the folder listing, so the drawing has to be looked up by name
    // and not by position.
    for (unsigned i = 0; i < index.count(); ++i) {
        if (folderValue(index.at(i), "name") != L"a.pxl") continue;
        kiv::ByteArray icon;
        ASSERT_TRUE(index.at(i).getValueByName("icon", icon));
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(icon.getBuffer()),
                             static_cast<int>(icon.size())),
                  thumb);
    }
}

TEST_F(LibraryFoldersTest, AnUnwritableFolderIsReportedAndTheOthersStillIndexed) {
    // A folder that is not empty occupies the name of the index file, so writing it fails on every
    // platform. Taking away permissions would not stop a test run by an administrator.
    std::filesystem::create_directories(dir.file("locked/_lib.info/blocker"));
    ASSERT_TRUE(pxlttest::writeDrawing(dir.file("locked/l.pxl")));
    std::wstring errors;
    EXPECT_FALSE(rebuild(errors));
    // The message names the folder that failed, and one failure gives exactly this text. The
    // others are still written, so false means that at least one index is missing, not that none
    // was made.
    EXPECT_EQ(folderUtf8(errors), "save lib.info in " + dir.file("locked") + " error");
    EXPECT_TRUE(std::filesystem::exists(dir.file("pumps.v2/_lib.info")));
    std::wstring none;
    // An empty root is refused without a message, so a caller has to look at the result and not
    // only at the error text.
    EXPECT_FALSE(LibraryFolders(L"").writeIndexes(L"", none, nullptr));
    EXPECT_TRUE(none.empty());
}

TEST_F(LibraryFoldersTest, ScanFindsLibrariesAndSortedCopyPutsFoldersFirst) {
    std::wstring errors;
    // The scan knows a library by its index file, so the indexes have to be written before it can
    // find the folders.
    ASSERT_TRUE(rebuild(errors));
    Record tree("libs");
    std::map<std::string, kiv::pxlt::FoundLibrary> found;
    // The scan reports in two ways at once: it fills the tree for display and calls back for each
    // library, with its path below the root as the id.
    ASSERT_TRUE(LibraryFolders(root).scan(
        L"", tree, [&](const kiv::pxlt::FoundLibrary& lib) { found[lib.id] = lib; }));
    std::set<std::string> ids;
    for (const auto& [id, lib] : found) ids.insert(id);
    // only/sub has an index as well, but it is missing here because the folder above it is already
    // a library. caps is found although its index has no entries.
    EXPECT_EQ(ids, (std::set<std::string>{"Upper", "a.x", "a.y", "caps", "group/nested/lib1",
                                          "only", "pumps.v2"}));
    EXPECT_EQ(found["pumps.v2"].name, L"pumps.v2");
    EXPECT_EQ(found["pumps.v2"].indexFile, root + L"/pumps.v2/_lib.info");
    // Stored order: byte order of the names, libraries and folders mixed.
    std::string stored;
    for (unsigned i = 0; i < tree.count(); ++i)
        stored += folderUtf8(folderValue(tree.at(i), "name")) + " ";
    EXPECT_EQ(stored, "Upper a.x a.y caps group only pumps.v2 ");

    Record sorted;
    // Sorting works on a copy, so the tree keeps its stored order for the checks that follow.
    sorted.copyFrom(tree);
    kiv::pxlt::DirSort order;
    sorted.sort(&order, true);
    std::string listed;
    for (unsigned i = 0; i < sorted.count(); ++i) {
        listed +=
            sorted.at(i).keyword() + ":" + folderUtf8(folderValue(sorted.at(i), "name")) + " ";
    }
    // The plain folder moves to the front, and the libraries keep the order of their names among
    // themselves.
    EXPECT_EQ(listed, "folder:group lib:Upper lib:a.x lib:a.y lib:caps lib:only lib:pumps.v2 ");
    // The suffix selects access by position. A plain 0 could also be converted to a pointer and so
    // be taken for a name.
    const Record& group = sorted.at(0u);
    ASSERT_EQ(group.count(), 2u);
    // A folder without any library in it still stays in the tree. Beside it, nested leads to lib1,
    // whose path is given from the root and not from its parent.
    EXPECT_EQ(folderUtf8(folderValue(group.at(0u), "name")), "empty");
    EXPECT_EQ(group.at(1u).at(0u).keyword(), "lib");
    EXPECT_EQ(folderUtf8(folderValue(group.at(1u).at(0u), "path")), "group/nested/lib1");
    // A library's own sub-folders are not scanned.
    for (unsigned i = 0; i < tree.count(); ++i) {
        if (folderValue(tree.at(i), "name") == L"only") {
            EXPECT_EQ(tree.at(i).count(), 0u);
        }
    }
}

TEST_F(LibraryFoldersTest, DrawingFilesAreKeyedRelativeToTheNormalisedRoot) {
    // Drawings are collected at any depth, including the root itself and folders below a library.
    // b.PXL and C.PXL are missing because of their capitals.
    const std::set<std::string> expected{"pumps.v2/a.pxl",
                                         "pumps.v2/two.dots.pxl",
                                         "group/nested/lib1/s.pxl",
                                         "only/sub/c.pxl",
                                         "Upper/u.pxl",
                                         "rootfile.pxl",
                                         "a.x/one.pxl",
                                         "a.y/two.pxl"};
    // Three spellings of one folder: plain, with a trailing slash, and with a detour through "..".
    // Keys cut from the unresolved text would differ between them.
    for (const std::string& given : {dir.path(), dir.path() + "/", dir.path() + "/group/.."}) {
        Record out;
        const std::wstring folder = QString::fromStdString(given).toStdWString();
        LibraryFolders::appendDrawingFiles(folder, out);
        std::set<std::string> keys;
        for (unsigned i = 0; i < out.count(); ++i) {
            keys.insert(out.at(i).keyword());
            // The root is stored exactly as given, while the keys are relative to its resolved
            // form. Joined, the two still lead to the file.
            EXPECT_EQ(folderValue(out.at(i), "root"), folder);
        }
        EXPECT_EQ(keys, expected) << given;
    }
}

TEST_F(LibraryFoldersTest, FileTreeListsFoldersAndDrawingsOnly) {
    Record tree;
    LibraryFolders(root).appendFileTree(tree);
    // The keyword loses what follows the last dot for folders as well as files, so pumps.v2 is
    // found as "pumps".
    const Record& pumps = tree.at("pumps");
    ASSERT_TRUE(pumps.isValid());
    EXPECT_EQ(folderUtf8(folderValue(pumps, "*")), "文件夹");
    std::set<std::string> files;
    for (unsigned i = 0; i < pumps.count(); ++i) {
        files.insert(pumps.at(i).keyword());
        // Starts at -1, so a missing node type fails the check instead of passing by chance.
        int type = -1;
        pumps.at(i).getValueByName("nodetype", type);
        EXPECT_EQ(type, 1);
    }
    // Images, the text file and b.PXL are left out, which leaves the two drawings without their
    // extension.
    EXPECT_EQ(files, (std::set<std::string>{"a", "two.dots"}));
    EXPECT_TRUE(tree.at("rootfile").isValid());
    Record none;
    // With an empty root nothing is added, so the listing does not fall back to the current
    // directory.
    LibraryFolders(L"").appendFileTree(none);
    EXPECT_EQ(none.count(), 0u);
}

TEST_F(LibraryFoldersTest, LibraryListRefusesEntriesOutsideItsFolder) {
    Record index("lib");
    // These names would lead to the parent folder, into a sub-folder, or to the parent itself. An
    // index entry may only name a file directly beside the index.
    for (const wchar_t* name : {L"../x.pxl", L"a/b.pxl", L".."}) {
        index.push("pxl").setValueByName("name", std::wstring(name));
    }
    index.push("image").setValueByName("name", std::wstring(L"ok.png"));
    // Position 3 is the image, after the three refused entries at 0 to 2.
    index.at(3u).setValueByName("label", std::wstring(L"ok"));
    // An entry without a name is refused as well, even though it has a label. The entry after it
    // has a name but no label and is kept.
    index.push("pxl").setValueByName("label", std::wstring(L"no name"));
    index.push("pxl").setValueByName("name", std::wstring(L"fine.pxl"));
    std::filesystem::create_directories(dir.file("bad"));
    ASSERT_TRUE(index.writeToRecordFile(dir.wfile("bad/_lib.info")));
    kiv::pxlt::QLibListWidget list;
    // The id has to be set before loading, because it becomes the front part of each item's path,
    // as in "bad/ok.png".
    list.libID = "bad";
    ASSERT_TRUE(kiv::pxlt::loadLibList(&list, dir.wfile("bad/_lib.info")));
    // Six entries were written and four are refused. Neither ok.png nor fine.pxl exists in the
    // folder, so an item does not depend on its file being there.
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->data(kiv::pxlt::LibPathRole).toString(), "bad/ok.png");
    EXPECT_EQ(list.item(0)->data(kiv::pxlt::LibKindRole).toString(), "image");
    // A missing label stays empty instead of taking the previous entry's.
    EXPECT_EQ(list.item(1)->text(), "");
    EXPECT_EQ(list.item(1)->data(kiv::pxlt::LibPathRole).toString(), "bad/fine.pxl");
    EXPECT_FALSE(kiv::pxlt::loadLibList(&list, dir.wfile("missing/_lib.info")));
    // A failed load also removes the two items of the earlier one, so the list never shows the
    // contents of another library.
    EXPECT_EQ(list.count(), 0);
}

TEST_F(LibraryFoldersTest, EntityListEntriesMissingAPropertyGetEmptyValues) {
    ASSERT_TRUE(pxlttest::writePng(dir.file("entities/gauge.png"), 20, 20));
    Record library("root");
    Record& gauge = library.push("e");
    gauge.setValueByName("name", std::wstring(L"表"));
    gauge.setValueByName("icon", std::wstring(L"gauge.png"));
    gauge.setValueByName("entity", std::string("Gauge"));
    // This entry has neither an icon nor an entity, and it follows a complete one, so any value
    // carried over from the first would show.
    library.push("e").setValueByName("name", std::wstring(L"second"));
    ASSERT_TRUE(library.writeToRecordFile(dir.wfile("entities/lib.conf")));
    kiv::pxlt::QEntityListWidget list(nullptr, nullptr);
    ASSERT_TRUE(kiv::pxlt::loadEntityListLocal(&list, dir.wfile("entities/lib.conf")));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->text(), QString::fromUtf8("表"));
    EXPECT_EQ(list.item(0)->data(kiv::pxlt::EntityRole).toString(), "Gauge");
    // The icon is given as a bare file name and found in the folder of lib.conf, not in the
    // working directory.
    EXPECT_FALSE(list.item(0)->icon().isNull());
    EXPECT_EQ(list.item(1)->data(kiv::pxlt::EntityRole).toString(), "");
    EXPECT_TRUE(list.item(1)->icon().isNull());
    // The size is the same whether or not an icon was found, which keeps the grid even.
    EXPECT_EQ(list.item(1)->sizeHint(), QSize(60, 80));
    // Only the length of the style sheet is compared, so changing its text usually means changing
    // this number too.
    EXPECT_EQ(list.styleSheet().size(), 148);
}

TEST(FolderNamesTest, PlainEntryNamesStayInTheirFolder) {
    // The name "...pxl" begins with two dots but is an ordinary file name, so a test for a leading
    // ".." would refuse too much.
    for (const wchar_t* good : {L"a.pxl", L"two.dots.pxl", L"...pxl", L"图元.pxl"}) {
        EXPECT_TRUE(kiv::pxlt::isPlainEntryName(good)) << folderUtf8(good);
    }
    // The backslash is refused on every platform, including those where it may be part of a name,
    // because a library can be moved to one where it separates folders. The empty name is refused
    // since it would stand for the folder itself.
    for (const wchar_t* bad : {L"", L".", L"..", L"../x.pxl", L"a/b.pxl", L"a\\b.pxl", L"/abs"}) {
        EXPECT_FALSE(kiv::pxlt::isPlainEntryName(bad)) << folderUtf8(bad);
    }
}

}  // namespace
