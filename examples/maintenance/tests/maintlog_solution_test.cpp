// The example's solution as the application designer opens it: the project file holds the
// project node (its name and kind) with a file node for every file of the project folder, each
// pointing at its file through the alias "prj" on the examples folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "kiv/base/textutils.h"
#include "kiv/data/record.h"

namespace {

namespace fs = std::filesystem;

const fs::path kProjectFolder = fs::u8path(KIV_EXAMPLES_DIR "/maintenance/维护日志");

TEST(MaintenanceSolution, TheProjectFileListsEveryFileOfTheProjectAsTheDesignerReadsIt) {
    kiv::data::Record document;
    ASSERT_TRUE(
        document.loadFromRecordFile(kiv::toWString((kProjectFolder / "维护日志.kprj").u8string())));
    const kiv::data::Record& project = document.const_at(0u);
    ASSERT_EQ(project.keyword(), "Project");
    std::wstring name;
    ASSERT_TRUE(project.getValueByName("name", name));
    EXPECT_EQ(name, L"维护日志");
    int kind = -1;
    EXPECT_TRUE(project.getValueByName("nodetype", kind));
    EXPECT_EQ(kind, 3) << "a project node";

    std::set<std::string> listed;
    for (unsigned int i = 0; i < project.count(); ++i) {
        const kiv::data::Record& file = project.const_at(i);
        std::wstring fileName;
        std::wstring url;
        int fileKind = -1;
        ASSERT_TRUE(file.getValueByName("name", fileName)) << i;
        ASSERT_TRUE(file.getValueByName("resourceurl", url)) << i;
        EXPECT_TRUE(file.getValueByName("nodetype", fileKind));
        EXPECT_EQ(fileKind, 1) << "a file node";
        const std::string utf8Name = kiv::toString(fileName);
        EXPECT_EQ(kiv::toString(url), ":prj/maintenance/维护日志/" + utf8Name);
        EXPECT_TRUE(fs::exists(kProjectFolder / fs::u8path(utf8Name))) << utf8Name;
        listed.insert(utf8Name);
    }
    std::set<std::string> present;
    for (const fs::directory_entry& entry : fs::directory_iterator(kProjectFolder)) {
        if (entry.path().extension() != ".kprj") present.insert(entry.path().filename().u8string());
    }
    EXPECT_EQ(listed, present);
}

}  // namespace
