// The application creator on fixture templates: which folders each kind makes, how template
// files and folders are named and filled, and the names and targets it refuses before writing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "designermanagertesting.h"
#include "kiv/base/textutils.h"
#include "kiv/component/order.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"

namespace {

using designertest::readFile;
using kiv::RESULT;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
namespace fs = std::filesystem;

// Makes the parent folders first, since a file stream creates none. Binary mode keeps the bytes as
// given, and the temporary stream closes at the end of the statement, so the creator finds the
// complete file.
void writeTemplateFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Every file and folder below the root, as relative paths, sorted.
std::vector<std::string> filesBelow(const std::string& root) {
    std::vector<std::string> out;
    std::error_code failure;
    // A missing root gives an empty list, just as an empty folder does. Tests that must tell the
    // two apart look at the parent, where a made folder shows up as "Tray/".
    if (!fs::exists(root, failure)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // The trailing slash marks folders, so a file "Con" and a folder "Con/" can't be confused
        // in an expected list.
        out.push_back(fs::relative(entry.path(), root).string() +
                      (entry.is_directory() ? "/" : ""));
    }
    // Directory iteration has no fixed order. The sort is by character code, so "Demo.ico" comes
    // before "Demo/" ('.' precedes '/') and "{{missing}}" comes after the letters.
    std::sort(out.begin(), out.end());
    return out;
}

// Builds a small template library in a temporary folder and points the creator's three locations
// at sibling folders there. Each test then calls create() and compares the folders on disk with
// the expected lists.
class AppCreatorTest : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override { designertest::useBundles(); }
    void SetUp() override {
        BundleComponentTest::SetUp();
        const std::string templates = dir.file("lib/templates_qt5/");
        // The dialog templates cover one case each: a filled file, a filled file with a key in its
        // name, a plain copy with a key in its name, a key without a value, a folder named by a
        // key, and a dot file.
        writeTemplateFile(templates + "dialogApp/C++/main.cpp.tmpl",
                          "int <TMPL_VAR name=\"appname\">;");
        writeTemplateFile(templates + "dialogApp/C++/{{appname}}.pro.tmpl",
                          "T=<TMPL_VAR name=\"apppath\">");
        writeTemplateFile(templates + "dialogApp/C++/{{appname}}.ico", "icon");
        writeTemplateFile(templates + "dialogApp/C++/{{missing}}.h.tmpl", "h");
        writeTemplateFile(templates + "dialogApp/C++/{{appname}}/inner.txt", "inner");
        writeTemplateFile(templates + "dialogApp/C++/.hidden", "hidden");
        writeTemplateFile(templates + "dialogApp/KSLN/{{appname}}.ksln.tmpl",
                          "ksln <TMPL_VAR name=\"appname\">");
        writeTemplateFile(templates + "dialogApp/KPJ/{{appname}}.kprj", "kprj");
        // The console kind has just a "C++" folder and the tray kind lacks "KSLN";
        // KindsMakeTheirFoldersOnly relies on both gaps.
        writeTemplateFile(templates + "consoleApp/C++/main.cpp", "console");
        writeTemplateFile(templates + "trayApp/C++/main.cpp", "tray");
        writeTemplateFile(templates + "trayApp/KPJ/p.txt", "project");
        // The creator is never handed a template folder; it finds "templates_qt5" through the
        // ":lib" alias set here.
        kiv::appendResourceAlias(L"lib", dir.wfile("lib"));
        creator = make("kiv.designer.AppCreator");
        ASSERT_NE(creator, nullptr);
        set("setBundleLocation", "bundles");
        set("setKSLNLocation", "solutions");
        set("setKPJLocation", "projects");
    }
    void set(const char* setter, const std::string& folder) {
        // The location folder exists before the creator hears of it, so a test sees just what
        // createApp adds below it.
        fs::create_directories(dir.file(folder));
        std::wstring location = dir.wfile(folder);
        kiv::callProcedure(creator, setter, location);
    }
    // name is the folder made in each location, while appName is the value of the "appname" key in
    // templates. They are separate arguments: create(L"consoleapp", L"Con") makes "Con" folders
    // with "appname" still "Demo".
    RESULT create(const std::wstring& kind, const std::wstring& name,
                  const std::wstring& appName = L"Demo") {
        kiv::data::Record params("param");
        params.setValueByName("appname", appName);
        params.setValueByName("apppath", std::wstring(L"/src/Demo"));
        std::wstring k = kind;
        std::wstring n = name;
        std::wstring path = L"/src/Demo";
        // A marker that shows whether the creator touched the message: still "before:" means it
        // said nothing, anything else means it gave a reason.
        error = L"before:";
        return kiv::callProcedure(creator, "createApp", k, n, path, params, error);
    }
    // Lists the bundle location alone, which is enough for the console kind, as that makes no
    // other folder.
    std::vector<std::string> everything() { return filesBelow(dir.path() + "/bundles"); }

    kiv::IComponent* creator = nullptr;
    std::wstring error;
    kivtest::TempDir dir;
};

TEST_F(AppCreatorTest, ADialogApplicationFillsItsThreeFoldersAndNamesFromTheParameters) {
    ASSERT_EQ(create(L"dialogapp", L"Demo"), RESULT_OK) << kiv::toString(error);
    // The first two "Demo" levels come from the application name, the third from the template
    // folder "{{appname}}". ".hidden" is absent because dot files are not copied.
    EXPECT_EQ(
        filesBelow(dir.file("bundles")),
        (std::vector<std::string>{"Demo/", "Demo/Demo/", "Demo/Demo/Demo.ico", "Demo/Demo/Demo.pro",
                                  "Demo/Demo/Demo/", "Demo/Demo/Demo/inner.txt",
                                  "Demo/Demo/main.cpp", "Demo/Demo/{{missing}}.h.tmpl"}));
    const std::string source = dir.file("bundles/Demo/Demo/");
    // The ".tmpl" suffix marks a file whose content is filled, and it is dropped from the target
    // name. "Demo.ico" had no suffix, so its name is filled but its content is copied as it is.
    EXPECT_EQ(readFile(source + "main.cpp"), "int Demo;");
    EXPECT_EQ(readFile(source + "Demo.pro"), "T=/src/Demo");
    EXPECT_EQ(readFile(source + "Demo.ico"), "icon");
    // A key without a value keeps the whole name; the file is still filled.
    EXPECT_EQ(readFile(source + "{{missing}}.h.tmpl"), "h");
    // Solution and project files sit directly in "Demo/", one level higher than the sources in
    // "Demo/Demo/".
    EXPECT_EQ(filesBelow(dir.file("solutions")),
              (std::vector<std::string>{"Demo/", "Demo/Demo.ksln"}));
    EXPECT_EQ(readFile(dir.file("solutions/Demo/Demo.ksln")), "ksln Demo");
    EXPECT_EQ(filesBelow(dir.file("projects")),
              (std::vector<std::string>{"Demo/", "Demo/Demo.kprj"}));
}

TEST_F(AppCreatorTest, KindsMakeTheirFoldersOnly) {
    // "appname" is "Demo" here, so "Con/Con/" shows that both source levels take the application
    // name and not the template key.
    ASSERT_EQ(create(L"consoleapp", L"Con"), RESULT_OK);
    EXPECT_EQ(filesBelow(dir.file("bundles")),
              (std::vector<std::string>{"Con/", "Con/Con/", "Con/Con/main.cpp"}));
    // Empty means that not even a "Con/" folder was made, unlike the tray kind below, whose
    // solution folder exists without files.
    EXPECT_TRUE(filesBelow(dir.file("solutions")).empty());
    EXPECT_TRUE(filesBelow(dir.file("projects")).empty());

    // Without "trayApp/KSLN" the solution folder is made and left empty.
    ASSERT_EQ(create(L"trayapp", L"Tray"), RESULT_OK);
    EXPECT_EQ(filesBelow(dir.file("solutions")), (std::vector<std::string>{"Tray/"}));
    EXPECT_EQ(filesBelow(dir.file("projects")), (std::vector<std::string>{"Tray/", "Tray/p.txt"}));

    // An unknown kind, or a known one in another case, does nothing and leaves the message.
    for (const wchar_t* kind : {L"DialogApp", L" dialogapp", L"other"}) {
        EXPECT_EQ(create(kind, L"X"), RESULT_NONE);
        EXPECT_EQ(error, L"before:");
    }
    EXPECT_FALSE(fs::exists(dir.file("bundles/X")));
}

TEST_F(AppCreatorTest, RefusesNamesValuesAndExistingTargetsBeforeWritingAnything) {
    struct Case {
        const wchar_t* name;
        const wchar_t* appName;
    };
    // The first three cases have a bad application name, the last two a bad "appname". The latter
    // matters because it becomes part of a path: with "..", the template folder "{{appname}}"
    // would name the parent folder.
    for (const Case& refused : {Case{L"../x", L"Demo"}, Case{L"a/b", L"Demo"}, Case{L"", L"Demo"},
                                Case{L"Demo", L"up/x"}, Case{L"Demo", L".."}}) {
        EXPECT_EQ(create(L"dialogapp", refused.name, refused.appName), RESULT_NONE)
            << kiv::toString(refused.name) << " " << kiv::toString(refused.appName);
        EXPECT_NE(error, L"before:");
        EXPECT_TRUE(filesBelow(dir.file("bundles")).empty());
        EXPECT_TRUE(filesBelow(dir.file("solutions")).empty());
        EXPECT_TRUE(filesBelow(dir.file("projects")).empty());
    }
    // Just the project folder exists beforehand. That the bundle and solution folders stay empty
    // shows that the targets are checked together before the first one is made.
    fs::create_directories(dir.file("projects/Demo"));
    EXPECT_EQ(create(L"dialogapp", L"Demo"), RESULT_NONE);
    // The whole message is compared: it replaces the "before:" marker and does not append to it.
    EXPECT_EQ(error, dir.wfile("projects") + L"/Demo已存在");
    EXPECT_TRUE(filesBelow(dir.file("bundles")).empty());
    EXPECT_TRUE(filesBelow(dir.file("solutions")).empty());
}

TEST_F(AppCreatorTest, TwoTemplateEntriesOfOneTargetNameAreRefusedBeforeWritingAnything) {
    const std::string console = dir.file("lib/templates_qt5/consoleApp/C++/");
    // Each second file ends on a name already taken: "main.cpp.tmpl" loses its suffix and meets
    // "main.cpp", while the other two become "Con.cpp" and meet the plain "Con.cpp".
    for (const char* second : {"main.cpp.tmpl", "{{appname}}.cpp", "{{appname}}.cpp.tmpl"}) {
        // Clears the previous round. A leftover "main.cpp.tmpl" would clash on its own and hide
        // whether the next pair is refused.
        fs::remove_all(console);
        writeTemplateFile(console + "Con.cpp", "console");
        writeTemplateFile(console + second, "second");
        writeTemplateFile(console + "main.cpp", "console");
        // "appname" has to be "Con" here; with the default "Demo" the template would become
        // "Demo.cpp" and nothing would collide.
        EXPECT_EQ(create(L"consoleapp", L"Con", L"Con"), RESULT_NONE) << second;
        EXPECT_NE(error, L"before:") << second;
        EXPECT_TRUE(everything().empty()) << second;
    }
    // A folder and a file of one name collide too.
    fs::remove_all(console);
    writeTemplateFile(console + "Con", "file");
    writeTemplateFile(console + "{{appname}}/inner.txt", "inner");
    EXPECT_EQ(create(L"consoleapp", L"Con", L"Con"), RESULT_NONE);
    EXPECT_TRUE(everything().empty());
}

// The solution and the project share a folder: their files meet in one target folder, and
// a name both templates hold fails instead of leaving the first one's file for the second's.
TEST_F(AppCreatorTest, OneFolderForSolutionAndProjectRefusesAFileNameBothTemplatesHold) {
    set("setKSLNLocation", "shared");
    set("setKPJLocation", "shared");
    ASSERT_EQ(create(L"dialogapp", L"Demo"), RESULT_OK) << kiv::toString(error);
    // Sharing a location is allowed as such: the folder made for the solution does not count as an
    // existing target for the project.
    EXPECT_EQ(filesBelow(dir.file("shared")),
              (std::vector<std::string>{"Demo/", "Demo/Demo.kprj", "Demo/Demo.ksln"}));

    // Copied or filled, one file from both templates is refused before anything is made.
    const std::string templates = dir.file("lib/templates_qt5/dialogApp/");
    const struct {
        const char* solution;
        const char* project;
    } clashes[] = {{"same.txt", "same.txt"},
                   {"same.txt", "same.txt.tmpl"},
                   {"same.txt.tmpl", "same.txt.tmpl"}};
    for (const auto& c : clashes) {
        SCOPED_TRACE(std::string(c.solution) + " and " + c.project);
        writeTemplateFile(templates + "KSLN/" + c.solution, "solution");
        writeTemplateFile(templates + "KPJ/" + c.project, "project");
        // Uses a new name because "Demo" was made above and would be refused as existing, before
        // the clash could show.
        EXPECT_EQ(create(L"dialogapp", L"Two"), RESULT_NONE);
        // The message names the target file, so the reported name is "same.txt" even when both
        // templates end in ".tmpl".
        EXPECT_EQ(error, L"创建" + dir.wfile("shared") + L"/Two/same.txt失败, ");
        EXPECT_FALSE(fs::exists(dir.file("shared/Two")));
        // Both files go again, or the project's "same.txt" from the first round would still clash
        // in the second.
        fs::remove(templates + "KSLN/" + c.solution);
        fs::remove(templates + "KPJ/" + c.project);
    }
}

TEST_F(AppCreatorTest, LocationsAreProperties) {
    kiv::data::Record values;
    values.setValueByName("_kpjLocation", std::wstring(L"/p"));
    // Set as "kpjlocation" and read as "KPJLocation": the property name ignores case, while the
    // value travels in the record under the field "_kpjLocation".
    EXPECT_EQ(creator->setProperty("kpjlocation", values, kiv::Order()), RESULT_OK);
    // A separate record for reading, so the value found in it can't be the one put into values
    // above.
    kiv::data::Record out;
    kiv::Order order;
    EXPECT_EQ(creator->getProperty("KPJLocation", out, order), RESULT_OK);
    std::wstring location;
    EXPECT_TRUE(out.getValueByName("_kpjLocation", location));
    EXPECT_EQ(location, L"/p");
    EXPECT_EQ(creator->getProperty("Other", out, order), RESULT(17));
}

}  // namespace
