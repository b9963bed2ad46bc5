// The directory utility by procedure name on temporary trees: copies that keep the old target
// when they fail, path questions, text files, sizes that end at link loops, the dialogs
// offscreen, and folders listed as record trees and as table rows.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "kiv/data/variant.h"
#include "kiv/store/btable.h"
#include "kivtest/tempdir.h"
#include "utility_testsupport.h"

namespace {

namespace fs = std::filesystem;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kivtest::call;

// Creates the folders above the file too, so a test can lay out a tree by naming its files. The
// stream closes at the end of the statement, and the bytes are there for the next call. Without an
// argument the file is one byte long.
void writeFile(const fs::path& path, const std::string& bytes = "x") {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readBytes(const fs::path& path) {
    return utilitytest::fileBytes(path.string());
}

// Each test works in a temporary folder of its own and calls the component by procedure name.
// Paths go in as absolute wide strings built by at(), and the results are checked on the disk with
// std::filesystem.
class DirectoryUtil : public utilitytest::UtilityBundleTest {
protected:
    void SetUp() override {
        UtilityBundleTest::SetUp();
        util = make("kiv.utility.DirectoryUtil");
        // A fatal failure in SetUp keeps the test body from running, so no test calls through a
        // null pointer.
        ASSERT_NE(util, nullptr);
    }
    std::wstring at(const std::string& name) const { return (root / name).wstring(); }

    kivtest::TempDir temp;
    // Initialised from temp, which therefore has to be declared first: members are built in the
    // order of declaration.
    fs::path root{temp.path()};
    kiv::IComponent* util = nullptr;
};

TEST_F(DirectoryUtil, CopyFileReplacesAFileAndRefusesAFolderTarget) {
    writeFile(root / "a.txt", "new");
    writeFile(root / "b.txt", "old");
    fs::create_directories(root / "folder");
    std::wstring source = at("a.txt");
    std::wstring target = at("b.txt");
    bool copied = false;
    EXPECT_EQ(call(util, "copyFile", source, target, copied), RESULT_OK);
    EXPECT_TRUE(copied);
    EXPECT_EQ(readBytes(root / "b.txt"), "new");

    std::wstring folder = at("folder");
    // `copied` is still true from the call before, so the check below shows that a refusal resets
    // it.
    EXPECT_EQ(call(util, "copyFile", source, folder, copied), RESULT_NONE);
    EXPECT_FALSE(copied);
    EXPECT_TRUE(fs::is_directory(root / "folder"));

    // A missing source is noticed without harm to the target, which keeps the content of the first
    // copy.
    std::wstring missing = at("none.txt");
    EXPECT_EQ(call(util, "copyFile", missing, target, copied), RESULT_NONE);
    EXPECT_EQ(readBytes(root / "b.txt"), "new");
}

TEST_F(DirectoryUtil, ASourceThatFailsToReadKeepsTheOldTarget) {
    writeFile(root / "b.txt", "old");
    // The file opens but its first read fails, since nothing is mapped at address 0. The failure
    // thus comes after the source was opened, when a copy that had already emptied its target
    // would have lost the old content.
    std::wstring source = L"/proc/self/mem";  // reading at offset 0 fails
    std::wstring target = at("b.txt");
    bool copied = true;
    EXPECT_EQ(call(util, "copyFile", source, target, copied), RESULT_NONE);
    EXPECT_FALSE(copied);
    EXPECT_EQ(readBytes(root / "b.txt"), "old");
    // One entry means that the failed copy left no partial file beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(root), {}), 1);
}

TEST_F(DirectoryUtil, ACopyIntoAReadOnlyFolderKeepsTheOldTarget) {
    // Permission bits don't stop root, so the copy would succeed and the test would say nothing.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    writeFile(root / "a.txt", "new");
    writeFile(root / "locked" / "b.txt", "old");
    // The folder can be listed and entered, but no entry can be created, replaced or removed in
    // it. b.txt itself keeps its write permission, so the refusal depends on the copy needing to
    // change the folder and not just the file.
    fs::permissions(root / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    std::wstring source = at("a.txt");
    std::wstring target = at("locked/b.txt");
    bool copied = true;
    EXPECT_EQ(call(util, "copyFile", source, target, copied), RESULT_NONE);
    EXPECT_FALSE(copied);
    // Restored before the content is checked, and so that the temporary tree can be removed at the
    // end.
    fs::permissions(root / "locked", fs::perms::owner_all);
    EXPECT_EQ(readBytes(root / "locked" / "b.txt"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "locked"), {}), 1);
}

TEST_F(DirectoryUtil, TheAliasesOfTheDesignersReachTheSameOperations) {
    writeFile(root / "a.tar.gz");
    std::wstring path = at("a.tar.gz");
    // The complete suffix starts at the first dot of the name, giving tar.gz and not gz.
    std::wstring suffix;
    EXPECT_EQ(call(util, "completeSuffix", path, suffix), RESULT_OK);
    EXPECT_EQ(suffix, L"tar.gz");
    EXPECT_EQ(call(util, "removeFile", path), RESULT_OK);
    EXPECT_FALSE(fs::exists(root / "a.tar.gz"));
    EXPECT_EQ(call(util, "removeFile", path), RESULT_NONE);
    // A name without a dot is no failure. The suffix still holds tar.gz here, so the empty answer
    // must have been written.
    std::wstring plain = L"name";
    EXPECT_EQ(call(util, "suffix", plain, suffix), RESULT_OK);
    EXPECT_EQ(suffix, L"");
}

TEST_F(DirectoryUtil, ParentFolderFollowsTheLinuxRoot) {
    fs::create_directories(root / "a" / "b");
    writeFile(root / "f.txt");
    struct Case {
        std::wstring folder;
        kiv::RESULT result;
        std::wstring parent;
    };
    // Parents are expected in canonical form, with links resolved, so the comparison holds even
    // when the temporary folder is reached through a link.
    const std::wstring canonical = fs::canonical(root).wstring();
    const Case cases[] = {
        {at("a/b"), RESULT_OK, canonical + L"/a"},
        {at("a"), RESULT_OK, canonical},
        {L"/tmp", RESULT_OK, L"/"},
        {L"/", RESULT_NONE, L""},
        {at("f.txt"), RESULT_NONE, L""},
        {at("none"), RESULT_NONE, L""},
    };
    for (const Case& c : cases) {
        std::wstring folder = c.folder;
        // The failing rows expect an empty parent, so a failure has to clear this text and not
        // leave it.
        std::wstring parent = L"untouched";
        EXPECT_EQ(call(util, "parentFolder", folder, parent), c.result);
        EXPECT_EQ(parent, c.parent);
    }
}

TEST_F(DirectoryUtil, SecurityLevelsOfFileNames) {
    struct Case {
        std::wstring name;
        int level;
    };
    // The word right before the star decides: 秘密 gives 1, 机密 2 and 绝密 3. A star without such a
    // word gives 0, as does a name without a star. A mark at the very start of the name counts as
    // none, and with two marks 绝密 before 机密 gives 3.
    const Case cases[] = {
        {L"报告（秘密★5年）.doc", 1},
        {L"x绝密★机密★", 3},
        {L"绝密★报告.doc", 0},
        {L"报告★).doc", 0},
        {L"报告.doc", 0},
        {L"a机密★", 2},
        {L"a非密★b", 0},
    };
    for (const Case& c : cases) {
        std::wstring name = c.name;
        // Level 0 comes with RESULT_OK as well, so the start value of -1 tells a written 0 from no
        // answer.
        int level = -1;
        EXPECT_EQ(call(util, "securityLevel", name, level), RESULT_OK);
        EXPECT_EQ(level, c.level);
    }
}

TEST_F(DirectoryUtil, TextFilesRoundTripAndAMissingFileNamesItself) {
    std::wstring path = at("t.txt");
    std::wstring text = L"第一行\n第二行";
    bool ok = false;
    std::wstring error;
    // The text is written through one pair of names and read through readFile; the missing file
    // below uses readTextFile. All of them report through both `ok` and the result.
    EXPECT_EQ(call(util, "writeTextFile", path, text, ok, error), RESULT_OK);
    EXPECT_TRUE(ok);
    std::wstring back;
    ok = false;
    EXPECT_EQ(call(util, "readFile", path, back, ok, error), RESULT_OK);
    EXPECT_TRUE(ok);
    EXPECT_EQ(back, text);
    std::wstring missing = at("none.txt");
    // `ok` was true and `back` held the text. The failure must reset the first, leave the second
    // alone and put the full path into the message.
    EXPECT_EQ(call(util, "readTextFile", missing, back, ok, error), RESULT_NONE);
    EXPECT_FALSE(ok);
    EXPECT_EQ(back, text);
    EXPECT_EQ(error, L"打开" + missing + L"文件失败");
}

TEST_F(DirectoryUtil, RenameRefusesRelativePaths) {
    writeFile(root / "a.txt");
    std::wstring from = at("a.txt");
    std::wstring to = at("b.txt");
    std::wstring relative = L"c.txt";
    // The relative target must be refused before anything moves, so the source is still there for
    // the valid rename that follows.
    EXPECT_EQ(call(util, "rename", from, relative), RESULT_NONE);
    EXPECT_TRUE(fs::exists(root / "a.txt"));
    EXPECT_EQ(call(util, "rename", from, to), RESULT_OK);
    EXPECT_TRUE(fs::exists(root / "b.txt"));
}

TEST_F(DirectoryUtil, FolderSizeSkipsHiddenFilesAndEndsAtALinkLoop) {
    writeFile(root / "t" / "a", std::string(100, 'a'));
    writeFile(root / "t" / ".hidden", std::string(50, 'h'));
    writeFile(root / "t" / "s" / "b", std::string(20, 'b'));
    // The link leads back to the folder being measured, so following it would never end. The sum
    // is 100 + 20 = 120; the 50 bytes of the hidden file are left out.
    fs::create_directory_symlink(root / "t", root / "t" / "s" / "loop");
    std::wstring path = at("t");
    unsigned long long bytes = 0;
    EXPECT_EQ(call(util, "folderSize", path, bytes), RESULT_OK);
    EXPECT_EQ(bytes, 120u);
    std::wstring missing = at("none");
    // A missing folder counts as size 0 and succeeds, while a missing file below fails and leaves
    // its output alone.
    EXPECT_EQ(call(util, "folderSize", missing, bytes), RESULT_OK);
    EXPECT_EQ(bytes, 0u);
    long long size = 7;
    EXPECT_EQ(call(util, "fileSize", missing, size), RESULT_NONE);
    EXPECT_EQ(size, 7);
}

TEST_F(DirectoryUtil, EnvironmentAndProgramFolder) {
    // A variable set to the empty string and one that isn't set must be told apart: the first
    // succeeds with an empty value, the second fails and keeps the caller's text.
    setenv("KIV_UTILITY_TEST_VALUE", "", 1);
    unsetenv("KIV_UTILITY_TEST_UNSET");
    std::wstring set = L"KIV_UTILITY_TEST_VALUE";
    std::wstring unset = L"KIV_UTILITY_TEST_UNSET";
    std::wstring value = L"untouched";
    EXPECT_EQ(call(util, "environmentValue", set, value), RESULT_OK);
    EXPECT_EQ(value, L"");
    value = L"untouched";
    EXPECT_EQ(call(util, "environmentValue", unset, value), RESULT_NONE);
    EXPECT_EQ(value, L"untouched");
    std::wstring folder;
    EXPECT_EQ(call(util, "programFolder", folder), RESULT_OK);
    // Guards back() below, which is undefined on an empty string. The folder ends in a slash, so a
    // file name can be appended directly.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), L'/');
}

// Closes the next file dialog, choosing `name` when it is not empty.
void answerDialog(const QString& name) {
    // The dialog call blocks in its own event loop until the dialog closes, so the answer has to
    // be scheduled before that call. The timer then fires inside the dialog's loop.
    QTimer::singleShot(50, [name] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (dialog == nullptr || !dialog->isVisible()) continue;
            if (name.isEmpty()) {
                dialog->reject();
            } else {
                // Looks for the name field of Qt's own dialog by its object name. If it isn't
                // there, the dialog is accepted with whatever it already holds.
                if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                    edit->setText(name);
                }
                // accept() is protected in QFileDialog, so it is called by name. It is queued and
                // runs after this callback has returned.
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
            // One dialog has been answered, so the timer is not started again.
            return;
        }
        // No dialog is visible yet, so it tries again 50 ms later, and goes on until one appears.
        answerDialog(name);
    });
}

TEST_F(DirectoryUtil, DialogsOffscreenAnswerTheChoiceAndRefuseOtherThreads) {
    writeFile(root / "a.txt");
    std::wstring caption = L"选择";
    std::wstring start = fs::path(root).wstring();
    std::wstring filter = L"*.txt";
    std::wstring path = L"untouched";
    // Cancelling answers differently by procedure: getOpenFileName fails and leaves the path,
    // while getOpenFileNames succeeds with chosen set to false.
    answerDialog(QString());
    EXPECT_EQ(call(util, "getOpenFileName", caption, start, filter, path), RESULT_NONE);
    EXPECT_EQ(path, L"untouched");

    bool chosen = false;
    answerDialog(QString::fromStdWString(at("new.txt")));
    EXPECT_EQ(call(util, "getSaveFileName", caption, start, filter, chosen, path), RESULT_OK);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(fs::path(path).filename(), "new.txt");

    // Filled with another keyword and a property, so the checks show that the record is reset even
    // when the dialog is cancelled.
    Record files("old");
    files.setValueByName("x", 1, true);
    answerDialog(QString());
    EXPECT_EQ(call(util, "getOpenFileNames", caption, start, filter, chosen, files), RESULT_OK);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(files.keyword(), "files");
    EXPECT_EQ(files.count() + files.propertyCount(), 0u);

    // Widgets belong to the main thread, so a call from another one must return at once. No answer
    // is scheduled, and a dialog that did open would block the join. Starting from RESULT_OK shows
    // that the refusal was really returned.
    kiv::RESULT offThread = RESULT_OK;
    std::thread([&] {
        offThread = call(util, "getSaveFileName", caption, start, filter, chosen, path);
    }).join();
    EXPECT_EQ(offThread, RESULT_NONE);
}

// A document table with every field the listings write.
void makeDocumentTable(kiv::BTable& table) {
    // A failed ASSERT leaves this helper but not the test that called it, which goes on with the
    // incomplete table.
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    // 审批单 is a string field and the other texts are wstring, so the tests read it into a
    // std::string.
    const std::pair<const wchar_t*, const wchar_t*> fields[] = {
        {L"审批单", L"string"},    {L"变更类型", L"int32"}, {L"fullpath", L"wstring"},
        {L"depth", L"int32"},      {L"name", L"wstring"},   {L"nodetype", L"int32"},
        {L"nodeIcon", L"wstring"}, {L"类型", L"wstring"},   {L"文档密级", L"int32"},
        {L"大小", L"wstring"},     {L"newURL", L"wstring"}, {L"上传者", L"wstring"},
        {L"上传日期", L"datetime"}};
    for (const auto& field : fields) {
        ASSERT_TRUE(table.setField(field.first, field.second, kiv::data::Variant(), L""));
    }
}

std::vector<std::wstring> pathsOf(const kiv::BTable& table) {
    // The paths keep the order of the rows, which lets the tests check order and content in one
    // comparison.
    std::vector<std::wstring> paths;
    for (int row = 0; row < table.count(); ++row) {
        std::wstring path;
        table.getValue(row, L"fullpath", path);
        paths.push_back(path);
    }
    return paths;
}

TEST_F(DirectoryUtil, TableRowsComeInPreOrderWithDepthAndSizeText) {
    // The size text follows Qt's default locale, and the comma in 1,205 comes from this one. The
    // default applies to the whole process, so it is set back at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    fs::create_directories(root / "F" / "S1" / "deep");
    writeFile(root / "F" / "S1" / "x.txt");
    fs::create_directories(root / "F" / "S2");
    writeFile(root / "F" / "f.doc", std::string(1234567, 'f'));
    writeFile(root / "F" / ".hidden");
    // A link to a file is not listed, nor is the hidden file. That leaves seven rows: F, S1, deep,
    // x.txt, S2, loop and f.doc.
    fs::create_symlink(root / "F" / "f.doc", root / "F" / "S2" / "link.doc");
    fs::create_directory_symlink(root / "F", root / "F" / "S2" / "loop");
    kiv::BTable table;
    makeDocumentTable(table);
    std::wstring uploader = L"张三";
    std::wstring folder = at("F");
    std::wstring parent;
    ASSERT_EQ(call(util, "loadFolderToTable", uploader, folder, parent, table), RESULT_OK);
    std::vector<std::wstring> paths = pathsOf(table);
    ASSERT_EQ(paths.size(), 7u);
    EXPECT_EQ(paths.front(), L"F");
    EXPECT_EQ(paths.back(), L"F/f.doc");
    // Gives the row number of a path. Within a folder the subfolders come before the files, each
    // followed at once by its own content, so deep comes straight after S1 and f.doc comes last.
    const auto position = [&](const std::wstring& path) {
        return std::find(paths.begin(), paths.end(), path) - paths.begin();
    };
    EXPECT_EQ(position(L"F/S1") + 1, position(L"F/S1/deep"));
    EXPECT_LT(position(L"F/S1/x.txt"), position(L"F/S2"));
    EXPECT_EQ(position(L"F/S2") + 1, position(L"F/S2/loop"));  // listed, not followed
    const int file = static_cast<int>(paths.size()) - 1;
    int depth = 0;
    std::wstring size;
    std::wstring who;
    table.getValue(file, L"depth", depth);
    table.getValue(file, L"大小", size);
    table.getValue(file, L"上传者", who);
    EXPECT_EQ(depth, 2);
    // 1234567 / 1024 is about 1205.6, and the fraction is cut, not rounded.
    EXPECT_EQ(size, L"1,205 KB");
    EXPECT_EQ(who, L"张三");
    QLocale::setDefault(QLocale::c());
}

TEST_F(DirectoryUtil, AnEmptyFolderListsItsOwnRowOnlyAndNoRecords) {
    fs::create_directories(root / "E");
    kiv::BTable table;
    makeDocumentTable(table);
    std::wstring uploader;
    std::wstring folder = at("E");
    std::wstring parent;
    ASSERT_EQ(call(util, "loadFolderToTable", uploader, folder, parent, table), RESULT_OK);
    // The table lists the folder itself, at depth 1 and as node type 0. The record tree below
    // holds just what is inside, so for the same folder it stays empty.
    ASSERT_EQ(table.count(), 1);
    int depth = 0;
    int type = -1;
    table.getValue(0, L"depth", depth);
    table.getValue(0, L"nodetype", type);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(type, 0);
    Record tree("tree");
    EXPECT_EQ(call(util, "loadFolder", folder, tree), RESULT_OK);
    EXPECT_EQ(tree.count(), 0u);
}

TEST_F(DirectoryUtil, RecordTreesStartWithASeparatorAndAnUnlevelledMarkFails) {
    writeFile(root / "R" / "a.txt", std::string(1023, 'a'));
    // The name has a star without a level word before it. securityLevel answers 0 for such a name,
    // but here it makes the whole listing return RESULT_NONE.
    writeFile(root / "R" / "sub" / "b报告★).doc");
    fs::create_directory_symlink(root / "R", root / "R" / "sub" / "loop");
    Record tree("tree");
    std::wstring folder = at("R");
    EXPECT_EQ(call(util, "loadFolder", folder, tree), RESULT_NONE);
    // The tree is filled despite the failure, so a caller can't take RESULT_NONE to mean that
    // nothing was listed.
    ASSERT_EQ(tree.count(), 2u);
    Record* file = nullptr;
    Record* sub = nullptr;
    // The nodes are told apart by keyword, so the test doesn't depend on their order.
    for (unsigned i = 0; i < tree.count(); ++i) {
        Record& node = tree.at(i);
        (node.keyword() == "file" ? file : sub) = &node;
    }
    ASSERT_TRUE(file != nullptr && sub != nullptr);
    std::wstring url;
    std::wstring size;
    file->getValueByName("URL", url);
    file->getValueByName("大小", size);
    // The URL begins with a separator and leaves out the listed folder, unlike the table rows,
    // which begin with the folder's name.
    EXPECT_EQ(url, L"/a.txt");
    // 1023 bytes are one short of a full KB, and the fraction is cut to 0.
    EXPECT_EQ(size, L"0 KB");
    EXPECT_EQ(sub->keyword(), "folder");
    EXPECT_EQ(sub->count(), 2u);  // the marked file and the loop, which is not followed
}

TEST_F(DirectoryUtil, ApprovalRowsCarryTheFormAndSingleFilesTheirParentPath) {
    fs::create_directories(root / "A" / "v1.2");
    writeFile(root / "A" / "f.txt");
    kiv::BTable table;
    makeDocumentTable(table);
    // Without the clearing this row would come first and the list of three paths below would not
    // match.
    table.append();  // cleared by the approval listing
    std::wstring uploader = L"李四";
    std::wstring folder = at("A");
    std::wstring parent = L"P";
    std::string form = "表";
    ASSERT_EQ(call(util, "loadApprovalFolderToTable", uploader, folder, parent, table, form),
              RESULT_OK);
    EXPECT_EQ(pathsOf(table), (std::vector<std::wstring>{L"P/A", L"P/A/v1.2", L"P/A/f.txt"}));
    std::wstring type;
    std::string stored;
    int change = -1;
    table.getValue(1, L"类型", type);
    table.getValue(1, L"审批单", stored);
    table.getValue(1, L"变更类型", change);
    // The folder v1.2 is treated like a file name: what follows the dot becomes its type.
    EXPECT_EQ(type, L"2");  // a folder's suffix in approval rows
    EXPECT_EQ(stored, "表");
    EXPECT_EQ(change, 0);

    // With false the three rows of the folder are appended to the three already there, making six.
    bool clearFirst = false;
    std::wstring empty;
    ASSERT_EQ(call(util, "addFolderToTable", uploader, folder, empty, table, clearFirst),
              RESULT_OK);
    EXPECT_EQ(table.count(), 6);
    std::wstring file = at("A/f.txt");
    ASSERT_EQ(call(util, "addFileToTable", uploader, file, parent, table), RESULT_OK);
    ASSERT_EQ(call(util, "addApprovalFileToTable", uploader, file, empty, table, form), RESULT_OK);
    // The missing file adds no row, so two more files bring the table from six to eight.
    std::wstring missing = at("none");
    EXPECT_EQ(call(util, "addFileToTable", uploader, missing, parent, table), RESULT_NONE);
    const std::vector<std::wstring> paths = pathsOf(table);
    ASSERT_EQ(paths.size(), 8u);
    EXPECT_EQ(paths[6], L"P/f.txt");
    // With an empty parent the path is the bare name, without a separator in front.
    EXPECT_EQ(paths[7], L"f.txt");
    int depth = 0;
    table.getValue(6, L"depth", depth);
    EXPECT_EQ(depth, 2);
}

TEST_F(DirectoryUtil, TheFolderOfAFileListsTheFileAmongItsNeighbours) {
    writeFile(root / "B" / "a.txt");
    writeFile(root / "B" / "b.txt");
    Record tree("tree");
    // Given a file, the listing covers the folder around it, including the file itself. Given a
    // folder, the call below fails and leaves the record empty.
    std::wstring file = at("B/a.txt");
    bool flag = true;
    EXPECT_EQ(call(util, "loadFolderOfFile", file, flag, tree), RESULT_OK);
    EXPECT_EQ(tree.count(), 2u);
    std::wstring folder = at("B");
    Record untouched("tree");
    EXPECT_EQ(call(util, "loadFolderOfFile", folder, flag, untouched), RESULT_NONE);
    EXPECT_EQ(untouched.count(), 0u);
}

TEST_F(DirectoryUtil, RemoveFromTableTakesThePathAndWhatIsBelowIt) {
    kiv::BTable table;
    makeDocumentTable(table);
    // "ab/c" begins with the same letter but lies outside "a", so the prefix has to end at a
    // separator to match.
    for (const wchar_t* path : {L"a", L"a/b", L"ab/c", L"b"}) {
        const int row = table.append();
        table.setValue(row, L"fullpath", std::wstring(path));
    }
    std::wstring ignored;
    std::wstring prefix = L"a";
    EXPECT_EQ(call(util, "removeFromTable", ignored, prefix, table), RESULT_OK);
    EXPECT_EQ(pathsOf(table), (std::vector<std::wstring>{L"ab/c", L"b"}));
    // An empty path stands for everything, so the table is emptied.
    std::wstring all;
    EXPECT_EQ(call(util, "removeFromTable", ignored, all, table), RESULT_OK);
    EXPECT_EQ(table.count(), 0);
}

TEST_F(DirectoryUtil, TheFileItselfIsLeftOutOnlyWhenAskedWithItsCanonicalPath) {
    writeFile(root / "D" / "keep.txt");
    writeFile(root / "D" / "self.txt");
    kiv::BTable table;
    makeDocumentTable(table);
    std::wstring uploader;
    // The file is given by its canonical path, the form in which it is recognised among the
    // folder's entries.
    std::wstring file = fs::canonical(root / "D" / "self.txt").wstring();
    std::string form = "审批单1";
    bool include = false;
    EXPECT_EQ(call(util, "loadFolderOfFileToTable", uploader, file, include, table, form),
              RESULT_OK);
    // The paths are bare names here, and the folder gets no row of its own.
    EXPECT_EQ(pathsOf(table), (std::vector<std::wstring>{L"keep.txt"}));
    std::string stored;
    table.getValue(0, L"审批单", stored);
    EXPECT_EQ(stored, form);
    include = true;
    EXPECT_EQ(call(util, "loadFolderOfFileToTable", uploader, file, include, table, form),
              RESULT_OK);
    // The second call finds one row in the table and still ends with two, so it replaces the old
    // rows and doesn't append.
    EXPECT_EQ(table.count(), 2);
}

}  // namespace
