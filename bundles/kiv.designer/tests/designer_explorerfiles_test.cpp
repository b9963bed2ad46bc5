// The solution explorer's record view over application projects read from their files: an
// opened solution reads each project file to its project node, and a project's tree when it is
// opened or a command runs in it, from the bytes read at the open; and the start of a project
// file read as its head.

#include <fstream>
#include <string>
#include <vector>

#include "designerprojecttesting.h"
#include "kiv.designer/project/projectdocument.h"
#include "kiv.designer/project/projectfilehead.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/data/recordref.h"
#include "kiv/runtime/logcomponent.h"
#include "kiv/store/btree.h"
#include "kivtest/loglistener.h"
#include "kivtest/runlaterhost.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
namespace fs = std::filesystem;

// The project node's name and child count from a head text; "-" for no head.
std::string headOf(const std::string& text) {
    std::string head;
    if (!kiv::designer::projectHeadText(text, head)) return "-";
    Record document;
    if (!document.loadFromString(head) || document.count() != 1) return "unparsed";
    std::wstring name;
    document.const_at(0u).getValueByName("name", name);
    return kiv::toString(name) + "/" + std::to_string(document.const_at(0u).count());
}

TEST(DesignerProjectFileHead, TheHeadStopsBeforeTheProjectNodesFirstChild) {
    const struct {
        const char* what;
        const char* text;
        const char* head;
    } cases[] = {
        {"children on their lines",
         "{\n\t'P'{\n\t\twstring name=\"P\"\n\t\tint32 nodetype=3\n\n\t\td0{\n\t\t\twstring "
         "name=\"d0\"\n\t\t}\n\t}\n}\n",
         "P/0"},
        {"no children, one line",
         "root{\n\tProject{ wstring name=\"甲\"; int32 nodetype=3; string version=\"1\";}\n}\n",
         "甲/0"},
        {"a quoted child keyword", "{ 'P'{ wstring name=\"P\"; 'a b'{ wstring name=\"x\";} } }",
         "P/0"},
        {"braces and slashes inside quotes",
         "{ P{ wstring name=\"{a}/*b*/\"; wstring q='it\\'s {'; c{} } }", "{a}/*b*//0"},
        {"a comment before the cut", "{ P{ // note\n wstring name=\"P\"; c{} } }", "-"},
        {"a record value before the children", "{ P{ record r{ int32 x=1; } c{} } }", "-"},
        {"a child on the line of a value", "{ P{ wstring name=\"P\" c{} } }", "-"},
        {"no project node", "{ }", "-"},
        {"cut off before any child", "{ P{ wstring name=\"P\";", "-"},
        {"a block without a keyword", "{ P{ wstring name=\"P\"; = { } } }", "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(headOf(c.text), c.head) << c.what;
}

// A file marked as UTF-8 is read by its head only while the head needs no conversion, so the
// head says what the whole read says.
TEST(DesignerProjectFileHead, AMarkedFileIsReadByItsHeadOnlyAsUtf8) {
    const std::string body =
        "{ P{ wstring name=\"甲\"; wstring resourceurl=\":lib/P/P.kprj\"; c{} } }";
    const struct {
        const char* what;
        std::string text;
        bool head;
    } cases[] = {
        {"marked, UTF-8", "\xEF\xBB\xBF" + body, true},
        {"not marked", body, true},
        {"marked, a byte that is no UTF-8",
         "\xEF\xBB\xBF{ P{ wstring name=\"\xB1\"; wstring resourceurl=\":lib/P/P.kprj\"; c{} } }",
         false},
    };
    for (const auto& c : cases) {
        Record document;
        EXPECT_EQ(kiv::designer::readProjectFileHead(c.text, L"P.kprj", document), c.head)
            << c.what;
        if (c.head) {
            std::wstring name;
            document.const_at(0u).getValueByName("name", name);
            EXPECT_EQ(name, L"甲") << c.what;
        }
    }
}

// The application project with the explorer's record view plugged into the solution manager.
class ExplorerFilesTest : public designertest::ProjectTest {
protected:
    void prepareBundles() override {
        ProjectTest::prepareBundles();
        designertest::writeManagerClasses("kiv.designer.JaskoProject");
    }
    void SetUp() override {
        ProjectTest::SetUp();
        manager->uninstallPlugFromSlot("RecordView", view);
        recordView = make("kiv.grid3.RecordView");
        ASSERT_NE(recordView, nullptr);
        ASSERT_TRUE(manager->installPlugToSlot("RecordView", recordView));
    }
    // The project file below the working location with a file node "late.jm" added at its
    // project node, as another writer leaves it.
    void addLateModule(const std::string& name) {
        const std::wstring file = kiv::toWString(at(name + "/" + name + ".kprj"));
        Record document;
        ASSERT_TRUE(document.loadFromRecordFile(file));
        kiv::designer::appendFileNode(document.at(0u), kiv::toWString(name), L"late.jm");
        ASSERT_TRUE(document.writeToRecordFile(file));
    }
    // The names below the shown node of the index path, read from the view's record.
    std::vector<std::wstring> shownNames(const std::string& indexPath) {
        kiv::data::RecordRef shown;
        kiv::callProcedure(recordView, "record", shown);
        std::vector<std::wstring> names;
        const Record& node = shown.record().const_atIndexPath(indexPath);
        for (unsigned int i = 0; i < node.count(); ++i) {
            std::wstring name;
            node.const_at(i).getValueByName("name", name);
            names.push_back(name);
        }
        return names;
    }
    bool expanded(const std::string& key) {
        kiv::BTree tree;
        kiv::callProcedure(recordView, "getTree", tree);
        return tree.find(key).isValid() && tree.find(key).isExpand();
    }

    kivtest::RunLaterHost host;
    kiv::IComponent* recordView = nullptr;
};

// Each file is changed on disk after the open: what a project shows once opened is the file as
// it was at the open, though its tree is read when the project opens; a file removed in the
// opened project leaves its rows and its saved file, and the other project's file stays as the
// other writer left it.
TEST_F(ExplorerFilesTest, AnOpenedSolutionShowsEachProjectAsItsFileWasAtTheOpen) {
    ASSERT_EQ(newSolution(work, L"s"), RESULT_OK);
    ASSERT_EQ(projectCall("newProject", L"A"), RESULT_OK);
    ASSERT_EQ(projectCall("newProject", L"B"), RESULT_OK);
    ASSERT_EQ(closeSolution(), RESULT_OK);
    {
        const std::wstring file = kiv::toWString(at("A/A.kprj"));
        Record document;
        ASSERT_TRUE(document.loadFromRecordFile(file));
        Record& project = document.at(0u);
        Record& src = kiv::designer::appendFolderNode(project, L"A", L"src");
        kiv::designer::appendFileNode(src, L"A/src", L"main.jm");
        kiv::designer::appendFileNode(project, L"A", L"model.mdf");
        ASSERT_TRUE(document.writeToRecordFile(file));
    }
    ASSERT_EQ(openSolution(work + "/s.ksln"), RESULT_OK);
    kiv_runlater_run();
    addLateModule("A");
    addLateModule("B");
    const std::string before = designertest::readFile(at("B/B.kprj"));

    std::string project = "0.0";
    ASSERT_EQ(kiv::callProcedure(recordView, "expandNode", project), RESULT_OK);
    kiv_runlater_run();
    runOn("atelix.project.remove", "0.0.1");
    kiv_runlater_run();
    EXPECT_TRUE(expanded("0.0"));
    EXPECT_EQ(shownNames("0.0"), (std::vector<std::wstring>{L"src"}));
    EXPECT_EQ(shownNames("0.0.0"), (std::vector<std::wstring>{L"main.jm"}));
    Record saved;
    ASSERT_TRUE(saved.loadFromRecordFile(kiv::toWString(at("A/A.kprj"))));
    std::vector<std::wstring> names;
    for (unsigned int i = 0; i < saved.const_at(0u).count(); ++i) {
        names.push_back(kiv::designer::nodeText(saved.const_at(0u).const_at(i), "name"));
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"src"}));
    EXPECT_EQ(designertest::readFile(at("B/B.kprj")), before);
    // The other project, read for the whole record, shows its file as it was at the open too;
    // the project nodes keep their icons.
    EXPECT_EQ(shownNames("0.1"), std::vector<std::wstring>{});
    kiv::data::RecordRef shown;
    kiv::callProcedure(recordView, "record", shown);
    EXPECT_EQ(kiv::designer::nodeText(shown.record().const_atIndexPath("0.1"), "nodeicon"),
              kiv::designer::kProjectIcon);
}

// A view unplugged from the manager of an open solution is given every tree then: it asks the
// manager nothing later, not even once the solution is closed.
TEST_F(ExplorerFilesTest, AnUnpluggedViewHoldsEveryTreeAndAsksNoMore) {
    ASSERT_EQ(newSolution(work, L"s"), RESULT_OK);
    ASSERT_EQ(projectCall("newProject", L"A"), RESULT_OK);
    ASSERT_EQ(closeSolution(), RESULT_OK);
    addLateModule("A");
    ASSERT_EQ(openSolution(work + "/s.ksln"), RESULT_OK);
    kiv_runlater_run();
    manager->uninstallPlugFromSlot("RecordView", recordView);
    // The manager holds no project any more: only a view that asks nothing still shows it.
    ASSERT_EQ(closeSolution(), RESULT_OK);
    std::string project = "0.0";
    ASSERT_EQ(kiv::callProcedure(recordView, "expandNode", project), RESULT_OK);
    kiv_runlater_run();
    EXPECT_EQ(shownNames("0.0"), (std::vector<std::wstring>{L"late.jm"}));
}

// A project opened from a file that is removed, or rewritten with another project, before its
// tree is first read: the project node and the tree are the ones opened, and the save writes
// them back.
TEST_F(ExplorerFilesTest, AProjectReadsItsTreeFromTheFileAsItWasOpened) {
    const std::wstring file = kiv::toWString(at("P/P.kprj"));
    const struct {
        const char* what;
        bool rewritten;
    } cases[] = {{"removed", false}, {"rewritten with another project", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(at("P"));
        Record written;
        kiv::designer::initProjectTree(written, L"P");
        Record& src = kiv::designer::appendFolderNode(written.at(0u), L"P", L"src");
        kiv::designer::appendFileNode(src, L"P/src", L"main.jm");
        ASSERT_TRUE(written.writeToRecordFile(file));
        auto* opened = makeProject();
        ASSERT_EQ(opened->open(file), RESULT_OK);
        ASSERT_EQ(opened->document().const_at(0u).count(), 0u) << "the head alone is read";
        if (c.rewritten) {
            Record other;
            kiv::designer::initProjectTree(other, L"Q");
            kiv::designer::appendFileNode(other.at(0u), L"Q", L"other.jm");
            ASSERT_TRUE(other.writeToRecordFile(file));
        } else {
            ASSERT_TRUE(fs::remove(at("P/P.kprj")));
        }
        kiv::data::RecordRef root;
        ASSERT_EQ(opened->getProjectRoot(root), RESULT_OK);
        std::string asOpened;
        std::string asRead;
        ASSERT_TRUE(written.writeToString(asOpened));
        ASSERT_TRUE(opened->document().writeToString(asRead));
        EXPECT_EQ(asRead, asOpened);
        EXPECT_EQ(kiv::designer::nodeText(root.record(), "name"), L"P");
        ASSERT_EQ(opened->save(), RESULT_OK);
        Record saved;
        ASSERT_TRUE(saved.loadFromRecordFile(file));
        std::string asSaved;
        ASSERT_TRUE(saved.writeToString(asSaved));
        EXPECT_EQ(asSaved, asOpened);
    }
}

// A project whose file no longer reads past its head when its tree is first asked for logs
// the reader's error as a whole read at the open logs it, and keeps its project node.
TEST_F(ExplorerFilesTest, AProjectFileThatFailsLaterSaysWhatAFailedOpenSays) {
    const std::string file = at("P/P.kprj");
    fs::create_directories(at("P"));
    std::ofstream(file, std::ios::binary)
        << "{\n\t'P'{\n\t\twstring name=\"P\"\n\t\twstring resourceurl=\":lib/P/P.kprj\"\n\n"
           "\t\td0{ wstring name=\"d0\"; = }\n\t}\n}\n";
    kivtest::LogListener log(kiv::Log::instance());
    ASSERT_TRUE(log.connectAll());
    const auto recordTexts = [&log] {
        std::vector<std::wstring> texts;
        for (const auto& event : log.events) {
            if (event.kind == "add" && event.channel == L"record") texts.push_back(event.text);
        }
        return texts;
    };
    Record whole;
    ASSERT_FALSE(whole.loadFromRecordFile(kiv::toWString(file)));
    const std::vector<std::wstring> atOpen = recordTexts();
    ASSERT_EQ(atOpen.size(), 1u);
    auto* opened = makeProject();
    ASSERT_EQ(opened->open(kiv::toWString(file)), RESULT_OK);
    std::string id;
    opened->getId(id);
    EXPECT_EQ(id, ":lib/P/P.kprj");
    EXPECT_EQ(recordTexts(), atOpen) << "the head alone reads cleanly";
    kiv::data::RecordRef root;
    ASSERT_EQ(opened->getProjectRoot(root), RESULT_OK);
    EXPECT_EQ(recordTexts(), (std::vector<std::wstring>{atOpen[0], atOpen[0]}));
    EXPECT_EQ(root.record().count(), 0u);
    EXPECT_EQ(kiv::designer::nodeText(root.record(), "name"), L"P");
    // The node alone is never written over the file it failed to read.
    const std::string before = designertest::readFile(file);
    EXPECT_EQ(opened->save(), RESULT_NONE);
    EXPECT_EQ(designertest::readFile(file), before);
}

}  // namespace
