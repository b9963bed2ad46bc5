// kiv.tmk's local-folder explorer part on a real temporary folder: the file service lists, the
// directory monitors report, the run-later queue is served by the test's own loop.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "kiv.tmk/interfaces.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/procedurecall.h"
#include "kiv/tasks/runlater.h"
#include "kiv/tasks/task.h"
#include "kivtest/classroute.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "projecttool/support/nodekeyword.h"
#include "projecttool_optionsuite.h"

namespace {

using kiv::IComponent;
using kiv::tmk::ILocalFolderExplorerPart;
using projecttooltest::Journal;
using projecttooltest::makeOwned;
using projecttooltest::takeOptionJournal;

// Decodes with the toolkit's own converter, so malformed bytes come out in the same wide form that
// the keyword checks compare with. The size is passed along instead of relying on a terminator.
std::wstring wideOf(const std::string& utf8) {
    std::wstring wide;
    kiv::utf8ToUnicode(utf8.data(), static_cast<int>(utf8.size()), wide);
    return wide;
}

// The temporary stream closes before the function returns, so a caller can rename or remove the
// file at once. A file that exists is overwritten.
void touch(const std::string& path) {
    std::ofstream(path) << "x";
}

class LocalFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        projecttooltest::useProjectToolBundles();
        // Both bundles are loaded before a route takes one of their class ids.
        makeOwned("kiv.tmk.ProjectExplorerPart");
        // Taking the journal also empties it; entries left from making components would otherwise
        // show up in a test's comparison.
        takeOptionJournal();
        folder_ = std::filesystem::canonical(temp_.path()).string();
    }
    // The part goes before the handler, whose raw pointer it was given; the members' own
    // destructors would run the other way round, as handler_ is declared last. The queue is then
    // run once more while host_ still exists, and the journal is emptied last so that whatever
    // these steps wrote does not reach the next test.
    void TearDown() override {
        part_.reset();
        handler_.reset();
        kiv_runlater_run();
        takeOptionJournal();
    }
    // The part on the folder, its handler plugged, watching.
    void watch(bool monitoring = true) {
        part_ = makeOwned("kiv.tmk.LocalFolderExplorerPart");
        ASSERT_NE(part(), nullptr);
        handler_ = makeOwned("kiv.tmktest.ExplorerNodeHandler");
        part()->setNodeHandler(handler_.get());
        // The folder is set before monitoring starts; AFolderSetAfterTheStartIsStillWatched covers
        // the reverse order.
        part()->setMonitorPath(std::filesystem::path(folder_).wstring());
        // Without monitoring the disk changes unnoticed, and a test can hand the part listings and
        // reports itself.
        if (monitoring) part()->startMonitoring();
        takeOptionJournal();
    }
    ILocalFolderExplorerPart* part() const { return ILocalFolderExplorerPart::cast(part_.get()); }

    // The part's own count of the listings it has asked for. It stays -1 if the procedure cannot
    // be called, which no expected number matches.
    int listings() const {
        int count = -1;
        kiv::callProcedure(part_.get(), "listingCount", count);
        return count;
    }
    // Looks a node up by its url, so the name is given as it is on disk, without keyword escapes:
    // "sub/inner", "new.txt". A node below a sub-folder is known only once that sub-folder has
    // been listed.
    bool found(const std::string& relative) const {
        std::wstring url = std::filesystem::path(folder_ + "/" + relative).wstring();
        std::string path;
        return kiv::callProcedure(part_.get(), "findNodeByUrl", url, path) == kiv::RESULT_OK;
    }
    // Serves the queue until `done` holds (5 s at most).
    bool serveUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The condition is tested before the queue is served, so one that already holds returns at
        // once and leaves queued work where it is.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            kiv_runlater_run();
            // The pause gives the threads behind the file service and the monitors time to post
            // their results, which the next round then serves.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // Uses up the whole span whatever happens. It is for tests that expect nothing to happen,
    // where there is no condition to wait for.
    void serveFor(std::chrono::milliseconds span) {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            kiv_runlater_run();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Folds answer and count into one number. A listed node gives its count; a waiting one gives
    // NONE with -1, so -101; one whose listing could not be queued gives -100; an unknown path
    // leaves the count at -2, so -102. Asking has an effect: on an unlisted node it requests the
    // listing and gives 0, which looks like an empty folder.
    int countAt(const std::string& path) {
        int count = -2;
        const kiv::RESULT answer = part()->childCount(path, count);
        return answer == kiv::RESULT_OK ? count : -100 + count;
    }
    // Lists the node and waits for its entries.
    void listed(const std::string& path) {
        // This first call takes the OK with 0 that an unlisted node gives when its listing is
        // requested. Without it the first countAt below would return that 0 and the wait would end
        // before any entry had arrived.
        int count = -1;
        part()->childCount(path, count);
        ASSERT_TRUE(serveUntil([&] { return countAt(path) >= 0; })) << path;
    }

    // Declared first and therefore destroyed last, after the components that post to the run-later
    // queue.
    kivtest::RunLaterHost host_;
    kivtest::TempDir temp_;
    std::string folder_;
    kivtest::OwnedComponent part_;
    kivtest::OwnedComponent handler_;
};

TEST_F(LocalFolderTest, ANodeGoesFromUnlistedThroughWaitingToItsEntries) {
    touch(folder_ + "/one.txt");
    std::filesystem::create_directory(folder_ + "/sub");
    watch();
    int count = -1;
    EXPECT_EQ(part()->childCount("", count), kiv::RESULT_OK) << "the listing was asked for";
    EXPECT_EQ(count, 0);
    // The second ask finds the request under way: NONE with -1 tells the tree to keep waiting, and
    // no second listing is requested.
    EXPECT_EQ(part()->childCount("", count), kiv::RESULT_NONE) << "waiting";
    EXPECT_EQ(count, -1);
    // countAt gives -101 while the answer is outstanding, so the wait ends only with the real
    // entries.
    ASSERT_TRUE(serveUntil([&] { return countAt("") == 2; }));
    EXPECT_EQ(listings(), 1);
    // Folders first, each kind in listing order; a file has no children at once.
    const Journal seen = takeOptionJournal();
    ASSERT_FALSE(seen.empty());
    // The root's path is the empty string, hence the two blanks. The folder "sub" comes first and
    // the file's dot is escaped.
    EXPECT_EQ(seen.back(), "setChildren  [sub,one%2Etxt]");
    EXPECT_EQ(countAt("one%2Etxt"), 0);
    // The count was left at its starting -2, which tells an unknown node (-102) from a waiting one
    // (-101).
    EXPECT_EQ(countAt("missing"), -100 - 2);
    EXPECT_EQ(listings(), 1);
}

TEST_F(LocalFolderTest, NamesGetDistinctKeywordsWhileLabelsAndUrlsKeepThem) {
    // The names are chosen to collide if escaping were incomplete: "a.b" becomes "a%2Eb", which is
    // also the literal name of the third file, so the percent sign must be escaped too.
    const std::vector<std::string> names = {"a.b", "a#b", "a%2Eb", "x@[y]"};
    for (const std::string& name : names) touch(folder_ + "/" + name);
    watch();
    listed("");
    for (const std::string& name : names) {
        // Widening char by char is enough here because these names are plain ASCII.
        const std::wstring wide(name.begin(), name.end());
        const std::string keyword = kiv::projecttool::nodeKeyword(wide);
        std::string path;
        std::wstring url = std::filesystem::path(folder_ + "/" + name).wstring();
        ASSERT_EQ(kiv::callProcedure(part_.get(), "findNodeByUrl", url, path), kiv::RESULT_OK)
            << name;
        EXPECT_EQ(path, keyword) << name;
        kivtest::OwnedComponent render = makeOwned("kiv.tmktest.TreeNodeRenderRecorder");
        takeOptionJournal();
        part()->fillRender(keyword, "", render.get());
        // The render gets the name as it is on disk for both icon and text; the keyword serves
        // only as the node's address.
        EXPECT_EQ(takeOptionJournal(), (Journal{"icon " + folder_ + "/" + name, "text " + name}))
            << name;
    }
    EXPECT_EQ(countAt(""), 4);
}

// A listing's names come as UTF-8 bytes; a malformed one is read as its wide form (U+FFFD for
// the bad bytes), and its keyword and url are that form's.
TEST_F(LocalFolderTest, AListedNameIsKeyedByItsWideFormEvenWhenItsBytesAreMalformed) {
    // The names below are handed over directly and never created on disk, so no monitor may report
    // on the folder meanwhile.
    watch(false);
    const std::wstring root = std::filesystem::path(folder_).wstring();
    const std::vector<std::string> names = {"功能.模型", "bad\xFF.txt", "a/b"};
    kiv::ByteArray files;
    for (const std::string& name : names) files.writeString(name);
    // Plays the file service's answer for the root node: no sub-folders, three files.
    ASSERT_EQ(part()->onRequestSubFoldersAndFiles("", root, kiv::ByteArray(), files),
              kiv::RESULT_OK);
    EXPECT_EQ(countAt(""), 3);
    for (const std::string& name : names) {
        const std::wstring wide = wideOf(name);
        // For "a/b" this url reads like a file in a sub-folder "a", yet it must lead to a direct
        // child of the root whose keyword covers the whole name.
        std::wstring url = root + L"/" + wide;
        std::string path;
        ASSERT_EQ(kiv::callProcedure(part_.get(), "findNodeByUrl", url, path), kiv::RESULT_OK)
            << name;
        EXPECT_EQ(path, kiv::projecttool::nodeKeyword(wide)) << name;
    }
    // The single bad byte becomes U+FFFD, three bytes in UTF-8, and only the dot is escaped.
    EXPECT_EQ(kiv::projecttool::nodeKeyword(wideOf("bad\xFF.txt")), "bad\xEF\xBF\xBD%2Etxt");
}

// Two malformed names read as one wide name: listed again, the folder keeps two records and
// the one that is not kept goes (a leak under the leak checker otherwise).
TEST_F(LocalFolderTest, NamesSharingAKeywordSurviveASecondListing) {
    watch(false);
    const std::wstring root = std::filesystem::path(folder_).wstring();
    kiv::ByteArray files;
    // Neither 0xFF nor 0xFE can occur in UTF-8, so both names decode to "x" followed by U+FFFD and
    // get the same keyword.
    for (const char* name : {"x\xFF", "x\xFE"}) files.writeString(name);
    // The first round fills an empty node; the second has to match new names against records that
    // already share a keyword.
    for (int listing = 0; listing < 2; ++listing) {
        ASSERT_EQ(part()->onRequestSubFoldersAndFiles("", root, kiv::ByteArray(), files),
                  kiv::RESULT_OK);
        EXPECT_EQ(countAt(""), 2) << "listing " << listing;
    }
}

TEST_F(LocalFolderTest, ABurstInOneFolderCostsOneListing) {
    // Unwatched: the three reports are the agent's signals, all in one run-later batch.
    watch(false);
    // Listed while still empty, so that the first listing is not counted among those the reports
    // cause.
    listed("");
    const int before = listings();
    std::wstring folder = std::filesystem::path(folder_).wstring();
    for (const char* name : {"n1", "n2", "n3"}) {
        touch(folder_ + "/" + name);
        // Each name has two characters, hence the range of two.
        std::wstring added(name, name + 2);
        ASSERT_EQ(kiv::callProcedure(part_.get(), "onMonitorPathAdded", folder, added),
                  kiv::RESULT_OK);
    }
    ASSERT_TRUE(serveUntil([&] { return countAt("") == 3; }));
    // Three reports, one listing: the difference would be 3 if each report asked for its own.
    EXPECT_EQ(listings() - before, 1);
}

TEST_F(LocalFolderTest, ASettledTreeAsksForNoListing) {
    touch(folder_ + "/f");
    std::filesystem::create_directory(folder_ + "/d");
    watch();
    listed("");
    listed("d");
    const int settled = listings();
    // The tree asks again and again, as a painting view does.
    for (int i = 0; i < 20; ++i) {
        countAt("");
        countAt("d");
        // Twenty rounds of 100 ms give two seconds in which a late report or a self-renewing
        // request would raise the count.
        serveFor(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(listings(), settled);
}

TEST_F(LocalFolderTest, ARenameKeepsAnExpandedSubFolderAndItsChildren) {
    touch(folder_ + "/old.txt");
    std::filesystem::create_directory(folder_ + "/sub");
    touch(folder_ + "/sub/inner");
    watch();
    listed("");
    listed("sub");
    std::filesystem::rename(folder_ + "/old.txt", folder_ + "/new.txt");
    // Waits for both effects, since the new name may be known while the old one is still there.
    ASSERT_TRUE(serveUntil([&] { return found("new.txt") && !found("old.txt"); }));
    EXPECT_TRUE(found("sub/inner"));
    // A count of 1 also shows that "sub" is still listed: a record made anew for it would answer 0
    // and request a listing.
    EXPECT_EQ(countAt("sub"), 1);
    // A move into the sub-folder leaves nothing behind in the folder it left.
    std::filesystem::rename(folder_ + "/new.txt", folder_ + "/sub/moved.txt");
    ASSERT_TRUE(serveUntil([&] { return found("sub/moved.txt") && !found("new.txt"); }));
    EXPECT_TRUE(found("sub/inner"));
}

TEST_F(LocalFolderTest, RemovingAFileLeavesTheOneThatDiffersInCase) {
    touch(folder_ + "/A.txt");
    // Needs a file system that tells upper from lower case; elsewhere this would write to the
    // first file again.
    touch(folder_ + "/a.txt");
    watch();
    listed("");
    ASSERT_TRUE(found("A.txt"));
    std::filesystem::remove(folder_ + "/A.txt");
    ASSERT_TRUE(serveUntil([&] { return !found("A.txt"); }));
    EXPECT_TRUE(found("a.txt"));
    EXPECT_EQ(countAt(""), 1);
}

TEST_F(LocalFolderTest, AFolderThatCannotBeListedHasNoEntries) {
    std::filesystem::create_directory(folder_ + "/gone");
    // A monitor would report the removal and take the node away, and the case under test needs the
    // node to stay.
    watch(false);
    listed("");
    // Unwatched, the node stays after its folder went: asked, it gets 0 entries, no spinner.
    std::filesystem::remove(folder_ + "/gone");
    int count = -1;
    // The node was never listed, so this ask answers like any first one; the wait that follows
    // looks for the settled 0.
    EXPECT_EQ(part()->childCount("gone", count), kiv::RESULT_OK);
    ASSERT_TRUE(serveUntil([&] { return countAt("gone") == 0; }));
    // The one listing is the root's.
    EXPECT_EQ(listings(), 1) << "the file service was not asked";
}

TEST_F(LocalFolderTest, ActivationOpensAFileInTheEditorOfItsLowerCasedSuffix) {
    touch(folder_ + "/Note.TXT");
    std::filesystem::create_directory(folder_ + "/dir");
    // While the route is in scope, the desk double is made in place of the workbench and writes to
    // the journal what it is asked to open.
    kivtest::ClassRoute workbench("kiv.workbench.Workbench", "kiv.tmktest.Desk", "kiv.IComponent");
    watch();
    listed("");
    // Drops what the listing wrote, so that the comparison below holds only what the activations
    // did.
    takeOptionJournal();
    EXPECT_EQ(part()->activateCell("Note%2ETXT", "", 0), kiv::RESULT_OK);
    EXPECT_EQ(part()->activateCell("dir", "", 0), kiv::RESULT_OK);
    EXPECT_EQ(part()->activateCell("missing", "", 0), kiv::RESULT_NONE);
    // One entry for three activations: the folder answers OK without opening anything, and the
    // missing node answers NONE. Only the editor suffix is lower-cased; path and title keep
    // "Note.TXT".
    EXPECT_EQ(takeOptionJournal(), Journal{"openDocument txt " + folder_ + "/Note.TXT Note.TXT"});
}

TEST_F(LocalFolderTest, AFileNoEditorTakesGoesToTheShell) {
    touch(folder_ + "/plain");
    // The part takes its shell tool when it is made; the workbench has no editor of "". One
    // desk double stands for both; the shell tool's singleton made by earlier tests goes first.
    kiv::BundleManager::instance().unloadAll();
    // Brings the bundle back after the unloading, before the routes below take over class ids.
    makeOwned("kiv.tmk.ProjectExplorerPart");
    takeOptionJournal();
    kivtest::ClassRoute shell("kiv.tmk.AppShellTool", "kiv.tmktest.Desk", "kiv.IComponent");
    kivtest::ClassRoute workbench("kiv.workbench.Workbench", "kiv.tmktest.Desk", "kiv.IComponent");
    watch();
    listed("");
    takeOptionJournal();
    EXPECT_EQ(part()->activateCell("plain", "", 0), kiv::RESULT_OK);
    // The workbench is asked first, with an empty suffix, hence the two blanks; the shell is the
    // second choice.
    EXPECT_EQ(takeOptionJournal(), (Journal{"openDocument  " + folder_ + "/plain plain",
                                            "shellOpen " + folder_ + "/plain"}));
}

TEST_F(LocalFolderTest, AFolderSetAfterTheStartIsStillWatched) {
    part_ = makeOwned("kiv.tmk.LocalFolderExplorerPart");
    handler_ = makeOwned("kiv.tmktest.ExplorerNodeHandler");
    part()->setNodeHandler(handler_.get());
    // Started with no folder set: the part has to remember that it is monitoring and watch the
    // folder once it comes.
    part()->startMonitoring();
    part()->setMonitorPath(std::filesystem::path(folder_).wstring());
    listed("");
    touch(folder_ + "/late");
    // Nothing here asks for a new listing, so only a monitor's report can bring the node in.
    ASSERT_TRUE(serveUntil([&] { return found("late"); }));
}

}  // namespace

namespace {

TEST_F(LocalFolderTest, AnotherFolderReplacesTheWatchedOneAndItsTree) {
    const std::string first = folder_ + "/first";
    const std::string second = folder_ + "/second";
    std::filesystem::create_directory(first);
    std::filesystem::create_directory(second);
    touch(first + "/old");
    // watch() and found() build their paths from folder_, so it is moved along with the folder
    // under test.
    folder_ = first;
    watch();
    listed("");
    ASSERT_TRUE(found("old"));
    part()->setMonitorPath(std::filesystem::path(second).wstring());
    // No queue run lies between the call and this check: setMonitorPath itself has to drop the old
    // nodes.
    EXPECT_FALSE(found("old")) << "the first folder's nodes went";
    folder_ = second;
    listed("");
    EXPECT_EQ(countAt(""), 0);
    // Written before "seen", so a watch still held on the first folder would have had its chance
    // to report by the time "seen" is found.
    touch(first + "/unseen");
    touch(second + "/seen");
    ASSERT_TRUE(serveUntil([&] { return found("seen"); }));
    EXPECT_EQ(countAt(""), 1);
}

}  // namespace

namespace {

TEST_F(LocalFolderTest, OnlyFoldersWaitingForTheirListingShowTheAnimation) {
    touch(folder_ + "/f.txt");
    std::filesystem::create_directory(folder_ + "/sub");
    watch();
    kivtest::OwnedComponent render = makeOwned("kiv.tmktest.TreeNodeRenderRecorder");
    // Empties the journal before drawing, so each result holds one node's entries although all the
    // draws share one recorder.
    const auto drawn = [&](const std::string& path) {
        takeOptionJournal();
        EXPECT_EQ(part()->fillRender(path, "", render.get()), kiv::RESULT_OK) << path;
        return takeOptionJournal();
    };
    // Nobody has asked for the root's children yet, and an unlisted folder already shows the
    // animation. There is no text entry while the label is empty.
    EXPECT_EQ(drawn(""), (Journal{"image kiv.tmk.image.folder", "animation wait"}));
    part()->setLabel(L"根");
    part()->setImageId("kiv.tmk.image.project");
    listed("");
    EXPECT_EQ(drawn(""), (Journal{"image kiv.tmk.image.project", "text 根"}));
    EXPECT_EQ(drawn("sub"), (Journal{"image kiv.tmk.image.folder", "text sub", "animation wait"}));
    EXPECT_EQ(drawn("f%2Etxt"), (Journal{"icon " + folder_ + "/f.txt", "text f.txt"}));
    listed("sub");
    EXPECT_EQ(drawn("sub"), (Journal{"image kiv.tmk.image.folder", "text sub"}));
    // An unknown node is answered with OK, as drawn() checks, but draws nothing.
    EXPECT_EQ(drawn("missing"), Journal{});
    std::wstring label;
    part()->label(label);
    EXPECT_EQ(label, L"根");
}

}  // namespace

namespace {

TEST_F(LocalFolderTest, AListingThatCannotBeQueuedIsAskedForAgain) {
    touch(folder_ + "/f");
    watch(false);
    kiv::startTaskManage();  // a stop acts on started managers only
    kiv::stopTaskManage();
    // Starts at a value the part would not give, so the 0 below is known to have been written.
    int count = 5;
    // NONE with 0 differs from the waiting answer, NONE with -1: the request failed and the node
    // may ask again.
    EXPECT_EQ(part()->childCount("", count), kiv::RESULT_NONE);
    EXPECT_EQ(count, 0) << "no spinner: the node stays unlisted";
    // The same answer a second time shows that the failed request did not leave the node waiting
    // for a result that will not come.
    EXPECT_EQ(part()->childCount("", count), kiv::RESULT_NONE);
    EXPECT_EQ(count, 0);
    // Also leaves the task managers running for the tests that follow.
    kiv::startTaskManage();
    EXPECT_EQ(part()->childCount("", count), kiv::RESULT_OK);
    ASSERT_TRUE(serveUntil([&] { return countAt("") == 1; }));
    // The two failed attempts are not counted as listings.
    EXPECT_EQ(listings(), 1);
}

}  // namespace
