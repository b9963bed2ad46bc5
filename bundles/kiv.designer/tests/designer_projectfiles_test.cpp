// The project's file operations on temporary trees: a file copied in unless something is at its
// place already, and a folder tree deleted without following its links.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "kiv.designer/project/projectimport.h"
#include "kivdeploy/filedeletion.h"
#include "kivtest/tempdir.h"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << content;
}

std::string contentOf(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

// Whatever is at the target stays (a link is not written through) and counts as copied unless
// asked to fail; a source that is missing or no regular file (a FIFO is not waited on) fails
// unless the target is there and counts.
TEST(DesignerProjectFiles, AFileIsCopiedOnlyWhereNothingIsYet) {
    const struct {
        const char* what;
        void (*prepare)(const fs::path& root);
        bool copied;
        bool copiedWhenPresentFails;
        const char* source;
        std::string targetContent;  // what reads at the target afterwards; "-" for nothing
    } cases[] = {
        {"nothing at the target", [](const fs::path&) {}, true, true, "src/a.jm", "module"},
        {"a file at the target", [](const fs::path& root) { write(root / "dst/a.jm", "kept"); },
         true, false, "src/a.jm", "kept"},
        {"a link at the target",
         [](const fs::path& root) {
             write(root / "elsewhere.jm", "other");
             fs::create_directories(root / "dst");
             fs::create_symlink(root / "elsewhere.jm", root / "dst/a.jm");
         },
         true, false, "src/a.jm", "other"},
        {"a dangling link at the target",
         [](const fs::path& root) {
             fs::create_directories(root / "dst");
             fs::create_symlink(root / "gone.jm", root / "dst/a.jm");
         },
         true, false, "src/a.jm", "-"},
        {"a missing source", [](const fs::path&) {}, false, false, "src/none.jm", "-"},
        {"a missing source, the target there",
         [](const fs::path& root) { write(root / "dst/a.jm", "kept"); }, true, false, "src/none.jm",
         "kept"},
        {"a folder as source", [](const fs::path&) {}, false, false, "src", "-"},
        {"a FIFO as source",
         [](const fs::path& root) { ASSERT_EQ(::mkfifo((root / "src/pipe").c_str(), 0600), 0); },
         false, false, "src/pipe", "-"},
    };
    using kiv::designer::WhenPresent;
    for (const auto& c : cases) {
        for (const WhenPresent present : {WhenPresent::Copied, WhenPresent::Failed}) {
            SCOPED_TRACE(std::string(c.what) +
                         (present == WhenPresent::Failed ? ", present fails" : ""));
            kivtest::TempDir dir;
            const fs::path root = dir.path();
            write(root / "src/a.jm", "module");
            fs::create_directories(root / "dst");
            c.prepare(root);
            EXPECT_EQ(kiv::designer::copyUnlessPresent((root / c.source).wstring(),
                                                       (root / "dst/a.jm").wstring(), present),
                      present == WhenPresent::Copied ? c.copied : c.copiedWhenPresentFails);
            if (std::string(c.targetContent) == "-") {
                EXPECT_FALSE(fs::exists(root / "dst/a.jm"));
            } else {
                EXPECT_EQ(contentOf(root / "dst/a.jm"), c.targetContent);
            }
            EXPECT_FALSE(fs::exists(root / "gone.jm"));
            if (fs::exists(root / "elsewhere.jm")) {
                EXPECT_EQ(contentOf(root / "elsewhere.jm"), "other");
            }
        }
    }
}

// A deleted tree takes its links with it but not what they lead to; hidden entries go or stay
// as asked, and a folder that keeps one stays too.
TEST(DesignerProjectFiles, AFolderTreeIsDeletedWithoutFollowingItsLinks) {
    for (const auto hidden :
         {kiv::deploy::HiddenEntries::Remove, kiv::deploy::HiddenEntries::Keep}) {
        const bool keep = hidden == kiv::deploy::HiddenEntries::Keep;
        SCOPED_TRACE(keep ? "hidden kept" : "hidden removed");
        kivtest::TempDir dir;
        const fs::path root = dir.path();
        write(root / "outside/kept.jm", "x");
        write(root / "tree/a/b/c.jm", "x");
        write(root / "tree/a/.hidden", "x");
        write(root / "tree/d.jm", "x");
        fs::create_directory_symlink(root / "outside", root / "tree/a/linked");
        fs::create_symlink(root / "outside/kept.jm", root / "tree/file.jm");
        EXPECT_EQ(kiv::deploy::deleteFolderTree((root / "tree").wstring(), false, nullptr, hidden),
                  !keep);
        EXPECT_TRUE(fs::exists(root / "outside/kept.jm"));
        EXPECT_EQ(fs::exists(root / "tree/a/.hidden"), keep);
        EXPECT_EQ(fs::exists(root / "tree"), keep);
        EXPECT_FALSE(fs::exists(root / "tree/a/b"));
        EXPECT_FALSE(fs::exists(root / "tree/d.jm"));
        EXPECT_FALSE(fs::exists(fs::symlink_status(root / "tree/a/linked")));
    }
    kivtest::TempDir dir;
    EXPECT_FALSE(kiv::deploy::deleteFolderTree((fs::path(dir.path()) / "none").wstring(), false,
                                               nullptr, kiv::deploy::HiddenEntries::Remove));
}
