// kiv.tmk's project manager with the folder project of kiv.tmktest: project files in record text
// and binary form, the messages of every refusal, the type registry, closing and destruction,
// and the parts a plugged project view shows.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "kiv.grid/itreenodeview.h"
#include "kiv.tmk/interfaces.h"
#include "kiv/base/bytearray.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kivtest/tempdir.h"
#include "projecttool_optionsuite.h"

namespace {

using kiv::IComponent;
using kiv::tmk::IProjectManager;
using kiv::tmk::ProjectTypeInfo;
using projecttooltest::Journal;
using projecttooltest::makeOwned;
using projecttooltest::takeOptionJournal;

std::wstring wide(const std::string& path) {
    return std::filesystem::path(path).wstring();
}

// Fixes the fields the tests do not vary. The fourth, 工程, and the name together form the key that
// findProjectTypeByWizard looks up, and the name also appears in the creation messages.
ProjectTypeInfo folderType(const std::string& type, const std::string& component,
                           const std::wstring& name = L"Folder") {
    return ProjectTypeInfo{type, "meta", component, L"工程", "icon", name, L"about", L"wizard"};
}

// The values of one project file. Tests fill it by position, as in {"p", L"P", "unknown"}, so the
// order of the members matters.
struct ProjectFile {
    std::string id;
    std::wstring label;
    std::string type = "folder";
    // Names the step at which the folder project of kiv.tmktest says no, such as "open", "nopart"
    // or "close"; empty lets every step pass.
    std::string refuse;
};

void fillProjectRecord(const ProjectFile& values, kiv::data::Record& record) {
    record.setValueByName("id", values.id);
    record.setValueByName("label", values.label);
    record.setValueByName("basenodetype", 1);
    record.setValueByName("extendtype", std::wstring());
    record.setValueByName("path", std::wstring(L"folder"));
    record.setValueByName("filename", values.label + L".prj");
    // An empty type leaves the field out altogether, so the NoType case is a file without a
    // project type and not one with a blank type.
    if (!values.type.empty()) record.setValueByName("projecttype", values.type);
    if (!values.refuse.empty()) record.setValueByName("refuse", values.refuse);
}

class ProjectManagerTest : public ::testing::Test {
protected:
    // Registers one type that works and three that fail later and in different ways. The order
    // matters to ATypeRegisteredTwiceIsListedTwiceWithItsLatestValues, which expects "folder"
    // first and the other three after it.
    void SetUp() override {
        projecttooltest::useProjectToolBundles();
        manager_ = makeOwned("kiv.tmk.ProjectManager");
        ASSERT_NE(manager(), nullptr);
        manager()->registerProjectType(folderType("folder", "kiv.tmktest.FolderProject"));
        manager()->registerProjectType(folderType("stranger", "kiv.tmktest.Stranger"));
        manager()->registerProjectType(folderType("notproject", "kiv.tmktest.NotAProject"));
        // Registration accepts a class that cannot be made; the failure shows when a project of
        // the type is opened.
        manager()->registerProjectType(folderType("nothing", "kiv.tmktest.NoSuchClass"));
        takeOptionJournal();
    }
    // The components are released here and not by the members' destructors, so that the journal is
    // emptied after whatever their release writes.
    void TearDown() override {
        view_.reset();
        manager_.reset();
        takeOptionJournal();
    }

    IProjectManager* manager() const { return IProjectManager::cast(manager_.get()); }

    // <temp>/projects/<folder>/<name>.prj, as record text or in the binary form.
    std::wstring writeProject(const ProjectFile& values, const std::string& folder,
                              bool binary = false) {
        // The folder name serves as file name too: "p" gives projects/p/p.prj. Two projects can
        // thus share an id and still be separate files.
        const std::string dir = temp_.path() + "/projects/" + folder;
        QDir().mkpath(QString::fromStdString(dir));
        const std::wstring path = wide(dir + "/" + folder + ".prj");
        kiv::data::Record record;
        fillProjectRecord(values, record);
        if (binary) {
            // The binary form goes through a byte array written as it is, while writeToRecordFile
            // writes the text form; both come from the same record.
            kiv::ByteArray bytes;
            EXPECT_TRUE(record.write(bytes));
            EXPECT_TRUE(bytes.writeToFile(path));
        } else {
            EXPECT_TRUE(record.writeToRecordFile(path));
        }
        return path;
    }
    // Writes content as it stands, for files that no record would produce. The QFile closes when
    // the function returns, so the bytes are on disk before a test opens the path.
    std::wstring writeBytes(const std::string& folder, const QByteArray& bytes) {
        const std::string dir = temp_.path() + "/projects/" + folder;
        QDir().mkpath(QString::fromStdString(dir));
        QFile file(QString::fromStdString(dir + "/" + folder + ".prj"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QFileInfo(file).absoluteFilePath().toStdWString();
    }

    kiv::RESULT open(const std::wstring& path, std::wstring& error) {
        // Starts as true, so a refused open has to set it to false; the check below ties the flag
        // to the result in each test that opens a file.
        bool opened = true;
        error.clear();
        const kiv::RESULT result = manager()->openProjectFile(path, opened, error);
        EXPECT_EQ(opened, result == kiv::RESULT_OK);
        return result;
    }
    bool create(const std::wstring& name, const std::string& refuse, std::wstring& error,
                const ProjectTypeInfo& type) {
        kiv::data::Record data;
        data.setValueByName("projectName", name);
        // The project file is expected under this folder as <name>.prj, for example new/dup.prj.
        data.setValueByName("folder", wide(temp_.path() + "/new"));
        if (!refuse.empty()) data.setValueByName("refuse", refuse);
        bool created = false;
        error.clear();
        // Unlike openProjectFile, a refused creation still answers OK; the refusal is told by the
        // flag and the message alone.
        EXPECT_EQ(manager()->createProject(type, data, created, error), kiv::RESULT_OK);
        return created;
    }
    // Asks the probe of kiv.tmktest for the folder project. The tests rely on null once that
    // project has been released.
    static IComponent* lastProject() {
        IComponent* project = nullptr;
        IComponent* probe = kiv::createComponent(std::string("kiv.tmktest.ProjectProbe"), nullptr);
        kiv::callProcedure(probe, "lastProject", project);
        return project;
    }
    // Only the manager is given its partner here; the view's setProjectManager and createView are
    // not called, and its explorer still receives the branches.
    void plugView() {
        view_ = makeOwned("kiv.tmk.ProjectView");
        ASSERT_TRUE(manager()->setProjectView(view_.get()));
    }
    // The top-level branches of the view's explorer.
    int branches() const {
        IComponent* explorer = nullptr;
        kiv::callProcedure(view_.get(), "explorer", explorer);
        auto* tree = kiv::grid::ITreeNodeView::cast(
            explorer != nullptr ? explorer->getPlug("treeNodeView") : nullptr);
        // Stays -1 when there is no explorer or tree, so a missing view is not mistaken for an
        // empty one.
        int count = -1;
        if (tree != nullptr) tree->childNodeCount("", count);
        return count;
    }

    // Declared first, so the folder is removed only after the manager and its projects are gone.
    kivtest::TempDir temp_;
    kivtest::OwnedComponent manager_;
    // Empty unless a test calls plugView(); most tests run the manager without a view.
    kivtest::OwnedComponent view_;
};

struct OpenFailure {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    ProjectFile file;
    // The message with "%p" for the path.
    std::wstring message;
    kiv::RESULT result;
};

// Each row of the table runs as a test of its own with a new manager and temporary folder, which
// is why all rows can use the same id and file name.
class ProjectFileRefusal : public ProjectManagerTest,
                           public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(ProjectFileRefusal, ReportsWhyAndKeepsNothingOpen) {
    const OpenFailure& failure = GetParam();
    const std::wstring path = writeProject(failure.file, "p");
    std::wstring error;
    EXPECT_EQ(open(path, error), failure.result);
    std::wstring expected = failure.message;
    // The path is known only at run time, as it contains the temporary folder, so the table
    // carries "%p" and the real path is put in here.
    const size_t at = expected.find(L"%p");
    if (at != std::wstring::npos) expected.replace(at, 2, path);
    EXPECT_EQ(error, expected);
    EXPECT_EQ(lastProject(), nullptr) << "a refused project is released";
}

// The rows go through the opening in order: finding the type, making the component, using it as a
// project, opening it and getting its explorer part. Whichever step fails, the user sees the same
// message.
INSTANTIATE_TEST_SUITE_P(
    Messages, ProjectFileRefusal,
    ::testing::Values(
        OpenFailure{"UnknownType", {"p", L"P", "unknown"}, L"打开%p工程失败！", kiv::RESULT_NONE},
        OpenFailure{"NoType", {"p", L"P", ""}, L"打开%p工程失败！", kiv::RESULT_NONE},
        OpenFailure{"NoComponent", {"p", L"P", "nothing"}, L"打开%p工程失败！", kiv::RESULT_NONE},
        OpenFailure{"NotAProject", {"p", L"P", "stranger"}, L"打开%p工程失败！", kiv::RESULT_NONE},
        OpenFailure{
            "AnswersTheIdOnly", {"p", L"P", "notproject"}, L"打开%p工程失败！", kiv::RESULT_NONE},
        OpenFailure{
            "OpenRefused", {"p", L"P", "folder", "open"}, L"打开%p工程失败！", kiv::RESULT_NONE},
        OpenFailure{
            "NoPart", {"p", L"P", "folder", "nopart"}, L"打开%p工程失败！", kiv::RESULT_NONE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectManagerTest, AMissingFileIsReportedByItsPath) {
    const std::wstring path = wide(temp_.path() + "/none/x.prj");
    std::wstring error;
    EXPECT_EQ(open(path, error), kiv::RESULT_NONE);
    // A missing file has a message of its own, apart from the load and open failures.
    EXPECT_EQ(error, L"工程文件" + path + L"不存在");
}

TEST_F(ProjectManagerTest, UnreadableAndUnparsableFilesFailToLoad) {
    // A folder named like a project file cannot be read.
    const std::string folder = temp_.path() + "/projects/d/d.prj";
    // The path exists, so the check for a missing file passes and the failure comes from reading.
    QDir().mkpath(QString::fromStdString(folder));
    const std::wstring unreadable = wide(folder);
    // The length is given because the content is raw bytes: four written as escapes and the seven
    // letters of "garbage" make 11.
    const std::wstring garbage = writeBytes("g", QByteArray("\xff\xfe\x07\x01garbage", 11));
    for (const std::wstring& path : {unreadable, garbage}) {
        std::wstring error;
        EXPECT_EQ(open(path, error), kiv::RESULT_NONE);
        EXPECT_EQ(error, L"工程" + path + L"加载失败！");
    }
    // Both files fail before any project type is looked at, so the journal stays empty.
    EXPECT_EQ(takeOptionJournal(), Journal{}) << "no component is made";
}

TEST_F(ProjectManagerTest, MarkupOfTheOtherEditionIsRefusedBeforeAnyComponentIsMade) {
    // The blanks before the markup check that it is also recognised when it does not start at the
    // first byte.
    const std::wstring path =
        writeBytes("x", QByteArray("  <?xml version=\"1.0\"?><project id=\"p\"/>"));
    std::wstring error;
    EXPECT_EQ(open(path, error), kiv::RESULT_NONE);
    // The message is that of a refused open and not the load failure that garbage gets, so the
    // file was recognised for what it is.
    EXPECT_EQ(error, L"打开" + path + L"工程失败！");
    EXPECT_EQ(takeOptionJournal(), Journal{});
}

TEST_F(ProjectManagerTest, TextAndBinaryFilesWithEqualValuesOpenAlike) {
    for (const bool binary : {false, true}) {
        const std::string folder = binary ? "binary" : "text";
        const std::wstring path = writeProject({folder, L"标签", "folder"}, folder, binary);
        std::wstring error;
        ASSERT_EQ(open(path, error), kiv::RESULT_OK) << folder;
        EXPECT_TRUE(error.empty());
        // The location handed to the project is two levels above its file: for
        // projects/text/text.prj it is projects.
        const std::string projects =
            QDir(QString::fromStdString(temp_.path() + "/projects")).absolutePath().toStdString();
        // The order is part of the check: the project learns its location before it is opened, and
        // is marked as opened only after that succeeded.
        EXPECT_EQ(takeOptionJournal(),
                  (Journal{"setLocation " + projects, "open " + folder, "setOpened true"}))
            << folder;
        EXPECT_NE(lastProject(), nullptr);
    }
}

TEST_F(ProjectManagerTest, AnOpenIdIsRefusedWithTheNewFilesLabel) {
    std::wstring error;
    ASSERT_EQ(open(writeProject({"same", L"first"}, "a"), error), kiv::RESULT_OK);
    IComponent* first = lastProject();
    // Drops the entries of the first opening, so that the empty journal below speaks for the
    // second file alone.
    takeOptionJournal();
    EXPECT_EQ(open(writeProject({"same", L"second"}, "b"), error), kiv::RESULT_NONE);
    // The label comes from the refused file and not from the open project, which is called
    // "first".
    EXPECT_EQ(error, L"工程second已被打开！");
    EXPECT_EQ(takeOptionJournal(), Journal{}) << "no second component";
    EXPECT_EQ(lastProject(), first);
}

TEST_F(ProjectManagerTest, CreationRefusalsReleaseTheNewComponent) {
    struct Case {
        std::string refuse;
        std::wstring message;
    };
    // Only "taken" gets a message with the project's name; the other two refusals give the general
    // one, which begins with the name of the type.
    const Case cases[] = {
        {"taken", L"错误：工程新工程已经存在，请重新输入。"},
        {"exists", L"Folder工程创建失败！"},
        {"create", L"Folder工程创建失败！"},
    };
    for (const Case& each : cases) {
        std::wstring error;
        EXPECT_FALSE(create(L"新工程", each.refuse, error,
                            folderType("folder", "kiv.tmktest.FolderProject")))
            << each.refuse;
        EXPECT_EQ(error, each.message) << each.refuse;
        EXPECT_EQ(lastProject(), nullptr) << each.refuse;
    }
    std::wstring error;
    // The same type id is registered under the name Folder, yet the message says S: createProject
    // works with the type it is given, not with the registered entry.
    EXPECT_FALSE(create(L"x", "", error, folderType("stranger", "kiv.tmktest.Stranger", L"S")));
    EXPECT_EQ(error, L"S工程创建失败！");
}

TEST_F(ProjectManagerTest, CreatingAProjectWhoseIdIsOpenKeepsTheOpenOne) {
    plugView();
    std::wstring error;
    const ProjectTypeInfo type = folderType("folder", "kiv.tmktest.FolderProject");
    ASSERT_TRUE(create(L"dup", "", error, type));
    IComponent* first = lastProject();
    kiv::ComponentWeakHandle held(first);
    // The name serves as the id, so a second project called "dup" collides with the open one.
    EXPECT_FALSE(create(L"dup", "", error, type));
    EXPECT_EQ(error, L"工程dup已被打开！");
    // The refused component must be released without touching the project that already holds the
    // id.
    EXPECT_EQ(held.get(), first) << "the open project stays";
    EXPECT_EQ(branches(), 1);
    // The project wrote its file as record text.
    kiv::data::Record file;
    EXPECT_TRUE(file.loadFromRecordFile(wide(temp_.path() + "/new/dup.prj")));
    std::string id;
    file.getValueByName("id", id);
    // The file is read back from disk, which shows that the id was saved and that it equals the
    // name given at creation.
    EXPECT_EQ(id, "dup");
}

TEST_F(ProjectManagerTest, ATypeRegisteredTwiceIsListedTwiceWithItsLatestValues) {
    manager()->registerProjectType(folderType("folder", "kiv.tmktest.FolderProject", L"Later"));
    kiv::tmk::ProjectTypeList types;
    EXPECT_EQ(manager()->projectTypes(types), kiv::RESULT_OK);
    std::vector<std::wstring> names;
    // Entries of other types are reduced to a dash, so the comparison shows the positions of both
    // "folder" entries and the name each carries.
    for (const auto& type : types) names.push_back(type.projectType == "folder" ? type.name : L"-");
    // Four types from SetUp and one more make five. The first entry shows the new name as well:
    // registering again updates the values behind both.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Later", L"-", L"-", L"-", L"Later"}));
    ProjectTypeInfo found;
    EXPECT_EQ(manager()->findProjectType("folder", found), kiv::RESULT_OK);
    EXPECT_EQ(found.name, L"Later");
    // Filled beforehand to show that a failed search leaves the caller's value alone.
    ProjectTypeInfo untouched = folderType("kept", "kept");
    EXPECT_EQ(manager()->findProjectType("Folder", untouched), kiv::RESULT_NONE);
    EXPECT_EQ(untouched.projectType, "kept");
}

TEST_F(ProjectManagerTest, AWizardKeyMatchesExactlyAndWithCase) {
    manager()->registerProjectType(folderType("named", "kiv.tmktest.FolderProject", L"Name.A"));
    ProjectTypeInfo found;
    // The key is the fourth field and the name, joined by a dot. A dot inside the name is escaped,
    // so Name.A is looked up as "工程.Name%2EA".
    EXPECT_EQ(manager()->findProjectTypeByWizard("工程.Name%2EA", found), kiv::RESULT_OK);
    EXPECT_EQ(found.projectType, "named");
    // Each key misses by one thing: a lower-case letter, an unescaped dot, a trailing blank, or
    // having no content at all.
    for (const char* key : {"工程.name%2Ea", "工程.Name.A", "工程.Name%2EA ", ""}) {
        EXPECT_EQ(manager()->findProjectTypeByWizard(key, found), kiv::RESULT_NONE) << key;
    }
}

TEST_F(ProjectManagerTest, TheProjectsFolderMovesWithEveryOpenAndIsMadeOnlyThen) {
    const std::string projects = temp_.path() + "/projects";
    EXPECT_EQ(manager()->setAppConfig(L"org", L"app"), kiv::RESULT_OK);
    // No project has been opened yet, so the manager has no projects folder to make.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(projects)));
    std::wstring organization;
    std::wstring application;
    manager()->appConfig(organization, application);
    EXPECT_EQ(organization + L"/" + application, L"org/app");
    // A failed open still moves the projects folder; a later configuration makes it again.
    std::wstring error;
    EXPECT_EQ(open(writeProject({"p", L"P", "unknown"}, "p"), error), kiv::RESULT_NONE);
    // Writing the project file had created the folder, so it is removed first; if it exists
    // afterwards, setAppConfig made it.
    QDir(QString::fromStdString(projects)).removeRecursively();
    manager()->setAppConfig(L"org", L"app");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(projects)).isDir());
}

TEST_F(ProjectManagerTest, ARefusedCloseKeepsTheProjectAndItsBranch) {
    plugView();
    std::wstring error;
    // Refusing "close" does not hinder the opening; it takes effect only when the manager tries to
    // close the project.
    ASSERT_EQ(open(writeProject({"stays", L"S", "folder", "close"}, "s"), error), kiv::RESULT_OK);
    IComponent* project = lastProject();
    EXPECT_EQ(branches(), 1);
    EXPECT_EQ(manager()->closeProject(project), kiv::RESULT_NONE);
    EXPECT_EQ(lastProject(), project);
    EXPECT_EQ(branches(), 1);
    EXPECT_EQ(manager()->closeProject(nullptr), kiv::RESULT_NONE);

    ASSERT_EQ(open(writeProject({"goes", L"G"}, "g"), error), kiv::RESULT_OK);
    IComponent* closing = lastProject();
    // The project that refused to close still has its branch, so the second one makes two.
    EXPECT_EQ(branches(), 2);
    kiv::ComponentWeakHandle held(closing);
    EXPECT_EQ(manager()->closeProject(closing), kiv::RESULT_OK);
    // closeProject destroys the project before it returns; the raw pointer must not be used from
    // here on.
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_EQ(branches(), 1);
    // A project the manager does not hold is neither closed nor released.
    kivtest::OwnedComponent stranger = makeOwned("kiv.tmktest.FolderProject");
    EXPECT_EQ(manager()->closeProject(stranger.get()), kiv::RESULT_NONE);
}

TEST_F(ProjectManagerTest, DestructionReleasesEveryOpenProject) {
    std::wstring error;
    ASSERT_EQ(open(writeProject({"one", L"1"}, "one"), error), kiv::RESULT_OK);
    kiv::ComponentWeakHandle first(lastProject());
    ASSERT_EQ(open(writeProject({"two", L"2"}, "two"), error), kiv::RESULT_OK);
    kiv::ComponentWeakHandle second(lastProject());
    // Makes sure the handles follow two separate projects, so the null checks below stand for two
    // releases.
    ASSERT_NE(first.get(), second.get());
    // Both projects are still open here: no closeProject comes first, so the manager's destruction
    // alone has to release them.
    manager_.reset();
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(second.get(), nullptr);
}

TEST_F(ProjectManagerTest, AProjectOpenedBeforeTheViewShowsOnceTheViewIsPlugged) {
    std::wstring error;
    ASSERT_EQ(open(writeProject({"early", L"E"}, "e"), error), kiv::RESULT_OK);
    // Plugging the view has to bring in the parts of projects already open, as no later event
    // would announce them.
    plugView();
    EXPECT_EQ(branches(), 1);
    EXPECT_EQ(manager()->projectView(), view_.get());
    EXPECT_EQ(manager_->getPlug("projectView"), view_.get());
    // Plug names are matched with case, so the capitalised form finds nothing.
    EXPECT_EQ(manager_->getPlug("ProjectView"), nullptr);
}

}  // namespace
