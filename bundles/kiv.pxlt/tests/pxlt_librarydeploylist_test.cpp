// The component designer's list for the deployment tool: the configured files where it names
// some, else the whole library folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "kiv.pxlt/deploy/librarydeploylist.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kivtest/tempdir.h"
#include "kx/base/resource.h"

namespace {

namespace fs = std::filesystem;
using kiv::data::Record;

// Creates the parent folders first, because an output stream does not make them. The temporary
// stream closes at the end of its statement, so the file is complete on return.
void writeLibraryFile(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << "x";
}

// The "deployFiles" list as target path -> source, and the drawings of one list, in order.
std::map<std::wstring, std::wstring> sent(const Record& fileList) {
    // The map sorts by target path, which makes the comparison independent of the order in which
    // folders were read. Two entries with the same target would collapse into one.
    std::map<std::wstring, std::wstring> files;
    const Record& list = fileList.const_at("deployFiles");
    for (unsigned int i = 0; i < list.count(); ++i) {
        // Fresh strings for each entry keep a missing field from showing the value of the entry
        // before it.
        std::wstring file;
        std::wstring path;
        list.const_at(i).getValueByName("file", file);
        list.const_at(i).getValueByName("path", path);
        files[path] = file;
    }
    return files;
}

// Unlike sent(), this keeps the order and any duplicates, so the tests compare the list exactly as
// it was built.
std::vector<std::wstring> urls(const Record& fileList, const char* name) {
    std::vector<std::wstring> found;
    const Record& list = fileList.const_at(name);
    for (unsigned int i = 0; i < list.count(); ++i) {
        std::wstring url;
        list.const_at(i).getValueByName("url", url);
        found.push_back(url);
    }
    return found;
}

// Fixture with a drawing and an image in the library and one drawing outside it. The names outside
// ASCII check that paths survive the conversions between narrow and wide text.
class LibraryDeployList : public ::testing::Test {
protected:
    void SetUp() override {
        writeLibraryFile(library() / "泵" / "离心泵.pxl");
        writeLibraryFile(library() / "icons" / "a.png");
        writeLibraryFile(external() / "阀门.pxl");
        // Paths starting with ":lib" resolve through this alias, so it has to point at the
        // temporary library before a list is built.
        kx::appendResourceAlias(L"lib", kiv::toWString(library().string()));
    }
    fs::path library() const { return fs::path(root_.path()) / "lib"; }
    fs::path external() const { return fs::path(root_.path()) / "外部"; }
    kivtest::TempDir root_;
};

TEST_F(LibraryDeployList, AConfigurationWithoutFilesSendsTheWholeLibrary) {
    // Both lists are present but empty, which has to count the same as naming no files.
    Record config;
    config.push("externalPxlFileList");
    config.push("pxlLibFileList");
    ASSERT_TRUE(kiv::pxlt::listsNoFiles(config));
    Record fileList;
    // The answer is the number of files to send: the two in the library. The drawing outside is
    // not counted, because only a configuration can bring it in.
    EXPECT_EQ(kiv::pxlt::libraryDeployList(config, fileList), 2);
    const std::wstring lib = kiv::toWString(library().string());
    EXPECT_EQ(sent(fileList), (std::map<std::wstring, std::wstring>{
                                  {L"pxl/lib/icons/a.png", lib + L"/icons/a.png"},
                                  {L"pxl/lib/泵/离心泵.pxl", lib + L"/泵/离心泵.pxl"}}));
    // The image is sent but not listed here, since this list holds drawings only. Their urls keep
    // the alias form and not the path on disk.
    EXPECT_EQ(urls(fileList, "pxlLibFileList"), std::vector<std::wstring>{L":lib/泵/离心泵.pxl"});
}

TEST_F(LibraryDeployList, TheConfiguredFilesGoBelowWidgetsAndLibrary) {
    Record config;
    // For an external drawing the keyword is the file name and "root" its folder. The two joined
    // give the source, and the target goes below pxl/wgt.
    config.push("externalPxlFileList")
        .push("阀门.pxl")
        .setValueByName("root", kiv::toWString(external().string()));
    // A library file is found by its url alone. The keyword "a" appears nowhere in the result.
    config.push("pxlLibFileList")
        .push("a")
        .setValueByName("url", std::wstring(L":lib/icons/a.png"));
    ASSERT_FALSE(kiv::pxlt::listsNoFiles(config));
    Record fileList;
    // One external and one library file make 2. The pump drawing is in the library too, but it is
    // not sent because the configuration does not name it.
    EXPECT_EQ(kiv::pxlt::libraryDeployList(config, fileList), 2);
    const std::wstring outside = kiv::toWString(external().string());
    EXPECT_EQ(sent(fileList),
              (std::map<std::wstring, std::wstring>{
                  {L"pxl/wgt/阀门.pxl", outside + L"/阀门.pxl"},
                  {L"pxl/lib/icons/a.png", kiv::toWString(library().string()) + L"/icons/a.png"}}));
    // An external drawing has no alias, so its url is the full path, unlike the ":lib" urls of
    // library drawings.
    EXPECT_EQ(urls(fileList, "externalPxlFileList"),
              std::vector<std::wstring>{outside + L"/阀门.pxl"});
    std::wstring root;
    fileList.getValueByName("projectRoot", root);
    // The project root is taken from the "root" value of the external entry.
    EXPECT_EQ(root, outside);
}

}  // namespace
