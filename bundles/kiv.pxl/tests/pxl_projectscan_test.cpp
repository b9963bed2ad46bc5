// The project manager's list: folders under the project root with a readable project file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "kiv.pxl/project/projectscan.h"
#include "kiv/data/record.h"

namespace {

// Lays out good and bad project folders under a temporary root, scans it and checks which are
// listed and with what values. Each project found becomes a child of the record passed in, keyed
// by its full folder path, and earlier children are dropped. A failed ASSERT in this helper
// returns from the helper alone; the calling test runs on.
void writeProject(const QString& folder, const kiv::data::Record& values) {
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(values.writeToRecordFile((folder + "/project.pxlprj").toStdWString()));
}

TEST(ProjectScanTest, ListsFoldersWithAProjectFile) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    kiv::data::Record full("project");
    full.setValueByName("width", 1920);
    full.setValueByName("height", 1080);
    full.setValueByName("description", std::wstring(L"一号线"));
    writeProject(root.filePath("站台.v2"), full);
    kiv::data::Record textual("project");
    // Width as text and no height: the scan reads the text as 800 and takes 0 for the absent
    // value, giving "800*0" below.
    textual.setValueByName("width", std::wstring(L"800"));
    writeProject(root.filePath("plain"), textual);
    ASSERT_TRUE(QDir().mkpath(root.filePath("empty")));
    QFile broken(root.filePath("broken/project.pxlprj"));
    ASSERT_TRUE(QDir().mkpath(root.filePath("broken")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("project{ int32 width = ");
    broken.close();
    // Lies in the root itself, not in a project folder, so it must not be listed.
    QFile stray(root.filePath("stray.pxlprj"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));

    kiv::data::Record solution("solution");
    solution.push("left over");
    kiv::pxl::scanProjects(root.path().toStdWString(), solution);

    // 站台.v2 and plain remain; "empty" has no project file, the one in "broken" stops mid-value,
    // and "left over" is cleared.
    ASSERT_EQ(solution.count(), 2u);
    const std::string fullPath = root.filePath("站台.v2").toStdString();
    const kiv::data::Record& first = solution.find(fullPath);
    ASSERT_TRUE(first.isValid());
    // The name drops the folder's ".v2" ending, while the path keeps it.
    EXPECT_EQ(first.getValueByName("name").toWString(), L"站台");
    EXPECT_EQ(first.getValueByName("path").toWString(),
              QString::fromStdString(fullPath).toStdWString());
    EXPECT_EQ(first.getValueByName("width").toInt32(), 1920);
    EXPECT_EQ(first.getValueByName("height").toInt32(), 1080);
    EXPECT_EQ(first.getValueByName("resolution").toWString(), L"1920*1080");
    EXPECT_EQ(first.getValueByName("description").toWString(), L"一号线");

    const kiv::data::Record& second = solution.find(root.filePath("plain").toStdString());
    ASSERT_TRUE(second.isValid());
    EXPECT_EQ(second.getValueByName("resolution").toWString(), L"800*0");
    EXPECT_EQ(second.getValueByName("description").toWString(), L"");
}

TEST(ProjectScanTest, AMissingRootGivesAnEmptyList) {
    kiv::data::Record solution("solution");
    solution.push("left over");
    kiv::pxl::scanProjects(L"/nonexistent/kiv/projects", solution);
    EXPECT_EQ(solution.count(), 0u);
    // QDir takes an empty path as the current directory, but the scan must find nothing for it.
    kiv::pxl::scanProjects(L"", solution);
    EXPECT_EQ(solution.count(), 0u);
}

}  // namespace
