// Solutions through the manager on temporary folders: the new solution file, the refusals of
// new and opened solutions with nothing switched, companions by complete base name, and a
// failed write that leaves the solution record as it was.

#include <filesystem>

#include "designermanagertesting.h"

namespace {

using designertest::Journal;
using designertest::ManagerTest;
using designertest::readFile;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;

// The file a new solution "演示" gets, after its byte-order mark.
std::string goldenSolution(const std::string& file) {
    // Holds for a solution named "演示" only, as the name is fixed in the text; the file's full path
    // goes into "kslnurl", and the project list starts empty.
    return "Solution{\n\twstring kslnurl=\"" + file + "\"\n\twstring name=\"演示\"\n" +
           "\tstring version=\"1.0.0\"\n\n\tProjects{}\n}\n";
}

// Binary mode keeps each "\n" as one byte on every platform. The temporary stream closes at the
// semicolon, so the text is complete on disk when the solution is opened.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST_F(ManagerTest, ANewSolutionWritesItsFileAndShowsItsNode) {
    ASSERT_EQ(newSolution(dir.file("work"), L"演示"), RESULT_OK);
    const std::string file = dir.file("work/演示.ksln");
    EXPECT_EQ(readFile(file), "\xEF\xBB\xBF" + goldenSolution(file));
    // Compares the whole list, so a second setRecord would fail too. The empty brackets are a
    // solution node without projects.
    EXPECT_EQ(entriesOf("setRecord"), (Journal{"setRecord(klsn[];0)"}));
    // Remote debugging waits for the user's start.
    EXPECT_TRUE(enabled("atelix.debug.startdebug"));
    EXPECT_TRUE(enabled("atelix.solution.option"));
    EXPECT_FALSE(enabled("atelix.debug.stopdebug"));
    EXPECT_FALSE(enabled("atelix.debug.debugf10"));
}

// The solution node names the solution file itself, made or opened, whatever "kslnurl" says.
TEST_F(ManagerTest, TheSolutionNodeNamesTheRealSolutionFile) {
    // Reads what the view shows at path "0", the solution node, instead of asking the manager for
    // its file.
    auto shownUrl = [this] {
        std::string path = "0";
        std::string key = "resourceurl";
        std::wstring url;
        kiv::callProcedure(view, "shownText", path, key, url);
        return kiv::toString(url);
    };
    ASSERT_EQ(newSolution(dir.file("work"), L"s"), RESULT_OK);
    EXPECT_EQ(shownUrl(), dir.file("work/s.ksln"));
    ASSERT_EQ(closeSolution(), RESULT_OK);
    // Moving the closed file makes its stored "kslnurl" stale: it still says work/s.ksln, so a
    // node built from that text would show the wrong path after opening.
    std::filesystem::rename(dir.file("work/s.ksln"), dir.file("moved.ksln"));
    ASSERT_EQ(openSolution(dir.file("moved.ksln")), RESULT_OK);
    EXPECT_EQ(shownUrl(), dir.file("moved.ksln"));
    // The file keeps the url it was made with.
    EXPECT_NE(readFile(dir.file("moved.ksln")).find(dir.file("work/s.ksln")), std::string::npos);
}

// A project whose tree comes out of order (the double's "big" ones list their folders and files
// backwards) is shown sorted at every level, made and reopened.
TEST_F(ManagerTest, AProjectTreeOutOfOrderIsShownSorted) {
    // A path is a chain of child indexes from the solution node: "0.0.1" is the second child of
    // the first project.
    auto shownName = [this](const std::string& at) {
        std::string path = at;
        std::string key = "name";
        std::wstring name;
        kiv::callProcedure(view, "shownText", path, key, name);
        return kiv::toString(name);
    };
    // Names sort as text, not by number: d10 sits at index 2, straight after d1, and f10.jm
    // likewise. Folders come before files, so src at 50 precedes model.mdf at 51 although "m"
    // sorts before "s".
    auto expectSorted = [&] {
        EXPECT_EQ(shownName("0.0"), "big1");
        EXPECT_EQ(shownName("0.0.0"), "d0");
        EXPECT_EQ(shownName("0.0.1"), "d1");
        EXPECT_EQ(shownName("0.0.2"), "d10");
        EXPECT_EQ(shownName("0.0.50"), "src");
        EXPECT_EQ(shownName("0.0.51"), "model.mdf");
        EXPECT_EQ(shownName("0.0.0.0"), "f0.jm");
        EXPECT_EQ(shownName("0.0.0.2"), "f10.jm");
        EXPECT_EQ(shownName("0.0.49.98"), "f98.jm");
    };
    ASSERT_EQ(newSolution(dir.file("work"), L"s"), RESULT_OK);
    ASSERT_EQ(projectCall("newProject", L"big1"), RESULT_OK);
    expectSorted();
    ASSERT_EQ(closeSolution(), RESULT_OK);
    ASSERT_EQ(openSolution(dir.file("work/s.ksln")), RESULT_OK);
    expectSorted();
}

TEST_F(ManagerTest, ClosingAndReopeningGivesTheSameTree) {
    ASSERT_EQ(newSolution(dir.file("work"), L"演示"), RESULT_OK);
    ASSERT_EQ(projectCall("newProject", L"beta"), RESULT_OK);
    ASSERT_EQ(projectCall("newProject", L"alpha"), RESULT_OK);
    // Copied before closing, because the close adds its own entry, an empty record, and the
    // journal is cleared later. The projects were made as beta, then alpha, yet the last entry
    // lists alpha first.
    const Journal made = entriesOf("setRecord");
    ASSERT_FALSE(made.empty());
    ASSERT_EQ(closeSolution(), RESULT_OK);
    EXPECT_EQ(entriesOf("setRecord").back(), "setRecord(;0)");
    EXPECT_FALSE(enabled("atelix.solution.option"));
    EXPECT_TRUE(resourceUrls(L"jm").empty());
    clearJournal();
    ASSERT_EQ(openSolution(dir.file("work/演示.ksln")), RESULT_OK);
    // Reopened, the same tree is shown folded below the solution node.
    EXPECT_EQ(made.back(), "setRecord(klsn[alpha,beta];0)");
    EXPECT_EQ(entriesOf("setRecord").back(), "setRecordOnDemand(klsn[alpha,beta];0;1)");
    EXPECT_EQ(resourceUrls(L"jm"),
              (std::vector<std::wstring>{L":lib/alpha/src/main.jm", L":lib/beta/src/main.jm"}));
}

// Two kinds of refusal: a bad name is turned down silently, with nothing in the journal, while an
// existing solution is reported in a message. Both answer RESULT_NONE.
TEST_F(ManagerTest, NewSolutionRefusesBadNamesAndAnExistingSolution) {
    ASSERT_EQ(newSolution(dir.file("work"), L"taken"), RESULT_OK);
    const std::string before = readFile(dir.file("work/taken.ksln"));
    clearJournal();
    for (const wchar_t* name : {L"", L"..", L"a/b", L"a\\b"}) {
        EXPECT_EQ(newSolution(dir.file("work"), name), RESULT_NONE);
    }
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(newSolution(dir.file("work"), L"taken"), RESULT_NONE);
    const std::string taken = dir.file("work/taken.ksln");
    EXPECT_EQ(entries(), (Journal{"information(错误,解决方案" + taken + "已存在)"}));
    EXPECT_EQ(readFile(taken), before);
    // Counts the entries of the folder; one means the refused attempts left no extra file or
    // folder beside taken.ksln.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("work")),
                            std::filesystem::directory_iterator()),
              1);
    // The open solution's file still takes the projects.
    ASSERT_EQ(projectCall("newProject", L"p"), RESULT_OK);
    EXPECT_NE(readFile(taken).find(":lib/p/p.kprj"), std::string::npos);
}

TEST_F(ManagerTest, ARejectedSolutionFileSwitchesNothing) {
    ASSERT_EQ(newSolution(dir.file("work"), L"good"), RESULT_OK);
    ASSERT_EQ(projectCall("newProject", L"p"), RESULT_OK);
    // Taken while the good solution is open; every rejected file below must leave this list
    // unchanged.
    const std::vector<std::wstring> urls = resourceUrls(L"jm");
    struct Case {
        const char* file;
        // Null means that no file is written, which makes the path a missing one.
        const char* text;
        const wchar_t* message;
    };
    // A root name in lower case, a missing "kslnurl" and a string cut off before its closing quote
    // all give the format message; only the absent file gets its own.
    const Case cases[] = {
        {"lower.ksln", "solution{\n\twstring kslnurl=\"/x.ksln\"\n\twstring name=\"x\"\n}\n",
         L"解决方案文件%s格式错误！"},
        {"nourl.ksln", "Solution{\n\twstring name=\"x\"\n\tProjects{}\n}\n",
         L"解决方案文件%s格式错误！"},
        {"broken.ksln", "Solution{\n\twstring name=\"x", L"解决方案文件%s格式错误！"},
        {"missing.ksln", nullptr, L"解决方案文件%s不存在"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.file);
        if (c.text != nullptr) writeText(path, c.text);
        clearJournal();
        std::wstring message;
        EXPECT_EQ(openSolution(path, &message), RESULT_NONE) << c.file;
        std::wstring expected = c.message;
        // Puts the path in place of the two characters "%s". Each message in the table contains
        // them, so the search always finds a position.
        expected.replace(expected.find(L"%s"), 2, kiv::toWString(path));
        EXPECT_EQ(message, expected) << c.file;
        EXPECT_TRUE(entriesOf("setRecord").empty()) << c.file;
        EXPECT_EQ(resourceUrls(L"jm"), urls) << c.file;
    }
    // The solution file in use is still the good one.
    ASSERT_EQ(projectCall("newProject", L"q"), RESULT_OK);
    // The new project landing in good.ksln shows that the rejected paths never became the file to
    // save to.
    EXPECT_NE(readFile(dir.file("work/good.ksln")).find(":lib/q/q.kprj"), std::string::npos);
}

TEST_F(ManagerTest, AnyVersionOrNoneOpensAndEveryListedEntryIsOpened) {
    const std::string path = dir.file("old.ksln");
    // No version is given, and the four entries differ: a normal one, one under another node name,
    // one without a url and one with a bad project. Opening still succeeds.
    writeText(path,
              "Solution{\n\twstring kslnurl=\"/elsewhere/old.ksln\"\n\twstring name=\"old\"\n"
              "\tProjects{\n\t\tProject{ wstring kprjurl=\":lib/a/a.kprj\" }\n"
              "\t\tOther{ wstring kprjurl=\":lib/b/b.kprj\" }\n\t\tProject{}\n"
              "\t\tProject{ wstring kprjurl=\":lib/bad/bad.kprj\" }\n\t}\n}\n");
    ASSERT_EQ(openSolution(path), RESULT_OK);
    // Only a and b arrive: the node name "Other" does not matter, and the entries that give no
    // project are passed over without stopping the rest.
    EXPECT_EQ(resourceUrls(L"mdf"),
              (std::vector<std::wstring>{L":lib/a/model.mdf", L":lib/b/model.mdf"}));
    // The solution node names the file that was opened.
    EXPECT_EQ(entriesOf("setRecord").back(), "setRecordOnDemand(klsn[a,b];0;1)");
}

// Only the last extension is cut from "a.b.ksln", giving "a.b.kdbg". Cutting at the first dot
// would give "a.kdbg", a name that a solution "a" would share.
TEST_F(ManagerTest, ASolutionNamedWithADotKeepsItsCompanionsTogether) {
    ASSERT_EQ(newSolution(dir.file("work"), L"a.b"), RESULT_OK);
    EXPECT_TRUE(std::filesystem::exists(dir.file("work/a.b.ksln")));
    kiv::IComponent* debug = manager->getPlug("DebugProject");
    ASSERT_NE(debug, nullptr);
    std::wstring executer = L"runner";
    kiv::callProcedure(debug, "setExecuter", executer);
    ASSERT_EQ(kiv::callProcedure(debug, "save"), RESULT_OK);
    EXPECT_TRUE(std::filesystem::exists(dir.file("work/a.b.kdbg")));
    ASSERT_EQ(closeSolution(), RESULT_OK);
    ASSERT_EQ(openSolution(dir.file("work/a.b.ksln")), RESULT_OK);
    std::wstring read;
    // Asked of the same plug that was fetched before the close, now after the solution has been
    // reopened.
    kiv::callProcedure(debug, "executer", read);
    EXPECT_EQ(read, L"runner");
}

TEST_F(ManagerTest, AFailedSolutionWriteIsReportedAndUndone) {
    ASSERT_EQ(newSolution(dir.file("work"), L"s"), RESULT_OK);
    const std::string file = dir.file("work/s.ksln");
    const std::string before = readFile(file);
    // A folder where the file was: the atomic rename over it fails, for any user.
    std::filesystem::remove(file);
    // The folder takes the solution file's exact path, so making the project goes ahead until the
    // solution has to be saved.
    std::filesystem::create_directory(file);
    clearJournal();
    std::wstring message;
    EXPECT_EQ(projectCall("newProject", L"p", &message), RESULT_NONE);
    EXPECT_EQ(entriesOf("information"), (Journal{"information(错误,保存" + file + "文件失败！)"}));
    // The project whose entry could not be saved must not stay in the tree either.
    EXPECT_TRUE(resourceUrls(L"jm").empty());
    // Removes the empty folder, so the path can be written again.
    std::filesystem::remove(file);
    // The next write holds only what was added since.
    ASSERT_EQ(projectCall("newProject", L"q"), RESULT_OK);
    const std::string after = readFile(file);
    // Had the failed entry stayed in the record, this later save would have written p along with
    // q.
    EXPECT_EQ(after.find(":lib/p/p.kprj"), std::string::npos);
    EXPECT_NE(after.find(":lib/q/q.kprj"), std::string::npos);
}

// The counterpart of the failed addition: here undoing means putting the project back, both in the
// tree and in the record.
TEST_F(ManagerTest, AProjectWhoseRemovalCannotBeWrittenStays) {
    ASSERT_EQ(newSolution(dir.file("work"), L"s"), RESULT_OK);
    ASSERT_EQ(projectCall("newProject", L"p"), RESULT_OK);
    const std::string file = dir.file("work/s.ksln");
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    clearJournal();
    // "0.0" is the first project below the solution node, here p, the only one.
    runOn("atelix.project.removeproject", "0.0");
    EXPECT_EQ(entriesOf("information"), (Journal{"information(错误,保存" + file + "文件失败！)"}));
    EXPECT_EQ(resourceUrls(L"jm"), (std::vector<std::wstring>{L":lib/p/src/main.jm"}));
    std::filesystem::remove(file);
    // The record still lists the project: the next write keeps it.
    ASSERT_EQ(projectCall("newProject", L"q"), RESULT_OK);
    EXPECT_NE(readFile(file).find(":lib/p/p.kprj"), std::string::npos);
}

}  // namespace
