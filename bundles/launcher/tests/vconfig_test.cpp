/*
 * Checks how VConfig turns a settings file into folder names and a configure record, and what it
 * refuses. The fixture writes atelix.cfg into a temporary folder, and constructing a VConfig on
 * that path loads it at once; isLoaded tells how the latest load ended. The refusals covered are
 * missing or empty required values, malformed text, an absent file, and a file or folder that
 * others can write.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "config_testsupport.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kivtest/tempdir.h"
#include "launcher/vconfig.h"

namespace {

using launchertest::textOf;

using kiv::launcher::VConfig;

// Backslashes are doubled: the record text form escapes with them.
const char* const kComplete = R"(cfg{ atelix='C:\\ide\\atelix' pxltlib='/w/pxltlib' root='D:\\work'
    workspace='ws1' ksln='/w/ksln' kprj='/w/kprj' cprj='/w/cprj' pxlprj='/w/pxlprj'
    tulkprj='/w/tulkprj' bundlesdefine='/w/bd' })";

// The text as a quoted value of the record text form.
std::string quoted(const std::string& text) {
    // C:\r comes out as 'C:\\r'; an unescaped quote would end the value early.
    std::string out = "'";
    for (char c : text) {
        if (c == '\\' || c == '\'') out += '\\';
        out += c;
    }
    return out + "'";
}

class VConfigTest : public ::testing::Test {
protected:
    // Rewrites the same file on each call, so a second write changes what an existing VConfig
    // reads on reload. The temporary stream closes at the end of its statement, so the text is
    // written out before the path is returned.
    std::wstring write(const std::string& text) {
        const std::string path = folder_.file("atelix.cfg");
        std::ofstream(path) << text;
        ::chmod(path.c_str(), 0600);
        return kiv::toWString(path);
    }

    kivtest::TempDir folder_;
};

TEST_F(VConfigTest, BuildsTheConfigureRecordFromACompleteFile) {
    VConfig config(write(kComplete));
    ASSERT_TRUE(config.isLoaded());
    // Backslashes become slashes, and the ide folder gains a closing slash that the workspace and
    // release folders don't have.
    EXPECT_EQ(config.ideFolder(), L"C:/ide/atelix/");
    EXPECT_EQ(config.workspaceFolder(), L"D:/work/ws1");
    EXPECT_EQ(config.releaseFolder(), L"D:/work/ws1/kivcomponent/bundles/linux/release");

    kiv::data::Record& record = config.configure();
    EXPECT_EQ(record.keyword(), "configure");
    const kiv::data::Record& alias = record.const_at("aliases").const_at("alias", 0);
    EXPECT_EQ(textOf(alias, "name"), L"lib");
    EXPECT_EQ(textOf(alias, "path"), L"/w/kprj");
    const kiv::data::Record& bundles = record.const_at("bundles");
    ASSERT_EQ(bundles.countForKeyword("bundle"), 2u);
    EXPECT_EQ(textOf(bundles.const_at("bundle", 0), "path"), L"C:/ide/atelix/");
    EXPECT_EQ(textOf(bundles.const_at("bundle", 1), "path"), config.releaseFolder());
    EXPECT_EQ(textOf(record, "pxlprj"), L"/w/pxlprj");
    EXPECT_EQ(textOf(record, "pxltlib"), L"/w/pxltlib");
    EXPECT_EQ(textOf(record, "atelix"), L"C:/ide/atelix/");
}

TEST_F(VConfigTest, FoldersAreJoinedWithOneSeparator) {
    struct Case {
        std::string atelix, root, workspace;
        std::wstring ide, release;
    };
    // Covers a slash already present, which isn't doubled, and a leading double backslash, which
    // survives as //.
    const Case cases[] = {
        {"/ide/", "/r/", "w", L"/ide/", L"/r/w/kivcomponent/bundles/linux/release"},
        {"\\\\srv\\ide", "C:\\r", "w", L"//srv/ide/", L"C:/r/w/kivcomponent/bundles/linux/release"},
        // Without a workspace the release folder starts at the bundles part.
        {"/ide", "/r", "", L"/ide/", L"/kivcomponent/bundles/linux/release"},
    };
    for (const Case& c : cases) {
        std::string text = "cfg{ atelix=" + quoted(c.atelix) + " root=" + quoted(c.root) +
                           " workspace=" + quoted(c.workspace) +
                           " pxltlib='l' ksln='s' kprj='k' cprj='c' pxlprj='p' tulkprj='t'"
                           " bundlesdefine='b' }";
        VConfig config(write(text));
        ASSERT_TRUE(config.isLoaded()) << text;
        EXPECT_EQ(config.ideFolder(), c.ide) << text;
        EXPECT_EQ(config.releaseFolder(), c.release) << text;
    }
}

TEST_F(VConfigTest, AMissingOrEmptyRequiredFolderLeavesItNotLoaded) {
    // root and workspace aren't in this list; an empty workspace still loads, as the cases above
    // show.
    for (const char* key :
         {"atelix", "pxltlib", "ksln", "kprj", "cprj", "pxlprj", "tulkprj", "bundlesdefine"}) {
        for (const char* replacement : {"", "absent"}) {
            std::string text = kComplete;
            // kprj=' also occurs inside tulkprj=', but the kprj entry stands first in kComplete,
            // so find hits the right one.
            const std::size_t at = text.find(std::string(key) + "='");
            ASSERT_NE(at, std::string::npos);
            // The inner find gives the opening quote, the outer one the closing quote;
            // ksln='/w/ksln' then becomes ksln='' or vanishes whole.
            const std::size_t end = text.find('\'', text.find('\'', at) + 1);
            text.replace(at, end + 1 - at,
                         std::string(replacement) == "" ? std::string(key) + "=''" : "");
            VConfig config(write(text));
            EXPECT_FALSE(config.isLoaded()) << key << " " << replacement;
            EXPECT_EQ(config.configure().count(), 0u) << key;
        }
    }
}

TEST_F(VConfigTest, AFailedReloadKeepsTheEarlierRecord) {
    const std::wstring path = write(kComplete);
    VConfig config(path);
    ASSERT_TRUE(config.isLoaded());
    // Same path, now incomplete: the load fails and isLoaded turns false, yet the record built
    // before stays available.
    write("cfg{ atelix='' }");
    EXPECT_FALSE(config.load());
    EXPECT_FALSE(config.isLoaded());
    EXPECT_EQ(config.configure().countForKeyword("bundles"), 1u);
}

TEST_F(VConfigTest, AFileOthersCanWriteOrAMissingFileIsNotRead) {
    const std::wstring path = write(kComplete);
    ::chmod(kiv::toString(path).c_str(), 0666);
    EXPECT_FALSE(VConfig(path).isLoaded());
    ::chmod(kiv::toString(path).c_str(), 0600);
    ::chmod(folder_.path().c_str(), 0777);
    // The file is private again, but a folder that everyone can write is enough for a refusal.
    EXPECT_FALSE(VConfig(path).isLoaded());
    ::chmod(folder_.path().c_str(), 0700);
    // With both modes restored the same file loads, so the permissions alone caused the refusals.
    EXPECT_TRUE(VConfig(path).isLoaded());
    EXPECT_FALSE(VConfig(kiv::toWString(folder_.file("none.cfg"))).isLoaded());
    // write puts the mode back to 0600, so this refusal comes from the text.
    write("not a record {");
    EXPECT_FALSE(VConfig(path).isLoaded());
}

}  // namespace
