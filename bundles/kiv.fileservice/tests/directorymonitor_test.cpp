// Directory monitors end to end on temporary folders: the manager from the run tree, monitor
// agents and probe monitors, changes delivered through the run-later queue (waits bounded).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/supportbundles.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::IComponent;
using kivtest::call;
using kivtest::journalOf;

constexpr const char* kSlot = "Monitors";

void appendTo(const std::string& path, const std::string& content = std::string()) {
    std::FILE* file = std::fopen(path.c_str(), "ab");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
}

bool contains(const std::vector<std::wstring>& entries, const std::wstring& entry) {
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

size_t countOf(const std::vector<std::wstring>& entries, const std::wstring& entry) {
    return static_cast<size_t>(std::count(entries.begin(), entries.end(), entry));
}

class DirectoryMonitorTest : public kivtest::SupportBundleTest {
protected:
    void SetUp() override {
        SupportBundleTest::SetUp();
        manager = kiv::createComponent("kiv.fileservice.DirectoryMonitorManager", nullptr);
        ASSERT_NE(manager, nullptr);
        root = std::filesystem::canonical(dir.path()).wstring();
    }

    // A probe monitor wanting the folders (below the temporary folder).
    IComponent* monitor(std::initializer_list<std::string> folders) {
        IComponent* probe = make("kiv.supportprobe.Monitor");
        for (const std::string& folder : folders) {
            std::wstring path = dir.wfile(folder);
            call(probe, "watch", path);
        }
        return probe;
    }
    // Serves the run-later queue until the probe has noted the entry (10 s at most).
    bool waitFor(IComponent* probe, const std::wstring& entry) {
        return host.serveUntil([&] { return contains(journalOf(probe), entry); });
    }
    std::wstring in(const std::string& name = std::string()) {
        return name.empty() ? root : root + L"/" + std::wstring(name.begin(), name.end());
    }
    void clear(IComponent* probe) { call(probe, "clearJournal"); }

    kivtest::RunLaterHost host;
    kivtest::TempDir dir;
    std::wstring root;  // the canonical temporary folder
    IComponent* manager = nullptr;
};

TEST_F(DirectoryMonitorTest, AnAgentSignalsCreationWritingRenamingAndRemoval) {
    IComponent* agent = make("kiv.fileservice.MonitorAgent");
    IComponent* spy = make("kiv.supportprobe.Spy");
    ASSERT_NE(agent, nullptr);
    ASSERT_NE(spy, nullptr);
    const struct {
        const char* signal;
        const char* key;
        const char* slot;
    } connections[] = {
        {"kiv.fileservice.signal.monitor.added", "#C #C", "onAdded"},
        {"kiv.fileservice.signal.monitor.removed", "#C #C", "onRemoved"},
        {"kiv.fileservice.signal.monitor.modified", "#C #C", "onModified"},
        {"kiv.fileservice.signal.monitor.renamed", "#C #C #C", "onRenamed"},
    };
    for (const auto& c : connections) {
        ASSERT_TRUE(agent->runtimeData().connectEventListener(kiv::EventId(c.signal, c.key), spy,
                                                              c.slot, false));
    }
    std::wstring folder = dir.wfile("");
    ASSERT_EQ(call(agent, "addDirectory", folder), kiv::RESULT_OK);
    ASSERT_TRUE(manager->installPlugToSlot(kSlot, agent));
    EXPECT_TRUE(manager->isReady());

    appendTo(dir.file("a.txt"));
    EXPECT_TRUE(waitFor(spy, L"added|" + in() + L"|a.txt"));
    appendTo(dir.file("a.txt"), "more");
    EXPECT_TRUE(waitFor(spy, L"modified|" + in() + L"|a.txt"));
    std::filesystem::rename(dir.file("a.txt"), dir.file("b.txt"));
    EXPECT_TRUE(waitFor(spy, L"renamed|" + in() + L"|a.txt|b.txt"));
    std::filesystem::remove(dir.file("b.txt"));
    EXPECT_TRUE(waitFor(spy, L"removed|" + in() + L"|b.txt"));
    const std::vector<std::wstring> seen = journalOf(spy);
    EXPECT_FALSE(contains(seen, L"removed|" + in() + L"|a.txt"));  // the rename is one change
}

TEST_F(DirectoryMonitorTest, FoldersMadeAfterTheStartAreWatchedAndMovesPairedAcrossThem) {
    IComponent* probe = monitor({""});
    ASSERT_TRUE(manager->installPlugToSlot(kSlot, probe));
    std::filesystem::create_directories(dir.file("sub"));
    ASSERT_TRUE(waitFor(probe, L"added|" + in() + L"|sub"));
    appendTo(dir.file("sub/inner.txt"));
    EXPECT_TRUE(waitFor(probe, L"added|" + in() + L"|sub/inner.txt"));
    std::filesystem::rename(dir.file("sub/inner.txt"), dir.file("sub/renamed.txt"));
    EXPECT_TRUE(waitFor(probe, L"renamed|" + in() + L"|sub/inner.txt|sub/renamed.txt"));
    std::filesystem::rename(dir.file("sub"), dir.file("moved"));
    EXPECT_TRUE(waitFor(probe, L"renamed|" + in() + L"|sub|moved"));
    appendTo(dir.file("moved/after.txt"));  // the renamed folder is still watched, by its new name
    EXPECT_TRUE(waitFor(probe, L"added|" + in() + L"|moved/after.txt"));

    // Out of the tree and back in: a removal and an addition.
    kivtest::TempDir elsewhere;
    std::filesystem::rename(dir.file("moved/after.txt"), elsewhere.file("out.txt"));
    EXPECT_TRUE(waitFor(probe, L"removed|" + in() + L"|moved/after.txt"));
    std::filesystem::rename(elsewhere.file("out.txt"), dir.file("back.txt"));
    EXPECT_TRUE(waitFor(probe, L"added|" + in() + L"|back.txt"));
}

TEST_F(DirectoryMonitorTest, MonitorsNamingOneFolderDifferentlyShareItsChanges) {
    std::filesystem::create_directories(dir.file("w"));
    IComponent* first = monitor({"w"});
    IComponent* second = monitor({"w/", "w/../w/.", "w"});
    ASSERT_TRUE(manager->installPlugToSlot(kSlot, first));
    ASSERT_TRUE(manager->installPlugToSlot(kSlot, second));
    appendTo(dir.file("w/x"));
    ASSERT_TRUE(waitFor(first, L"added|" + in("w") + L"|x"));
    ASSERT_TRUE(waitFor(second, L"added|" + in("w") + L"|x"));
    appendTo(dir.file("w/y"));  // changes come in order: a second x would come before y
    ASSERT_TRUE(waitFor(second, L"added|" + in("w") + L"|y"));
    EXPECT_EQ(countOf(journalOf(second), L"added|" + in("w") + L"|x"), 1u);
    EXPECT_EQ(countOf(journalOf(second), L"started"), 1u);
}

TEST_F(DirectoryMonitorTest, AFolderAddedAfterPluggingIsWatchedAfterARestart) {
    std::filesystem::create_directories(dir.file("one"));
    std::filesystem::create_directories(dir.file("two"));
    IComponent* agent = make("kiv.fileservice.MonitorAgent");
    IComponent* spy = make("kiv.supportprobe.Spy");
    ASSERT_TRUE(agent->runtimeData().connectEventListener(
        kiv::EventId("kiv.fileservice.signal.monitor.added", "#C #C"), spy, "onAdded", false));
    std::wstring one = dir.wfile("one");
    std::wstring two = dir.wfile("two");
    call(agent, "addDirectory", one);
    ASSERT_TRUE(manager->installPlugToSlot(kSlot, agent));
    call(agent, "addDirectory", two);
    appendTo(dir.file("two/early"));
    appendTo(dir.file("one/mark"));
    ASSERT_TRUE(waitFor(spy, L"added|" + in("one") + L"|mark"));
    EXPECT_FALSE(contains(journalOf(spy), L"added|" + in("two") + L"|early"));

    EXPECT_EQ(call(manager, "restartMonitor", agent), kiv::RESULT_OK);
    appendTo(dir.file("two/late"));
    EXPECT_TRUE(waitFor(spy, L"added|" + in("two") + L"|late"));

    IComponent* stranger = spy;
    EXPECT_EQ(call(manager, "restartMonitor", stranger), kiv::RESULT_NONE);  // not plugged

    kiv::data::Record folders;
    kiv::Order order;
    EXPECT_EQ(agent->getProperty("directoryarray", folders, order), kiv::RESULT_OK);
    ASSERT_EQ(folders.countForKeyword("item"), 2u);
    std::wstring value;
    EXPECT_TRUE(folders.const_at("item", 1).getValueByName("value", value));
    EXPECT_EQ(value, two);
    EXPECT_EQ(agent->setProperty("DirectoryArray", folders, order), kiv::RESULT_NO_PROPERTY);
}

TEST_F(DirectoryMonitorTest, StopEndsTheWatchingAndPluggingAgainStartsAnew) {
    IComponent* probe = monitor({""});
    ASSERT_TRUE(manager->installPlugToSlot(kSlot, probe));
    EXPECT_TRUE(manager->isReady());
    EXPECT_EQ(call(manager, "stop"), kiv::RESULT_OK);
    EXPECT_FALSE(manager->isReady());
    std::vector<IComponent*> plugged;
    EXPECT_TRUE(manager->getPlugs("monitors", plugged));
    EXPECT_TRUE(plugged.empty());
    // Once for its folder, once more when it is unplugged.
    EXPECT_EQ(journalOf(probe), (std::vector<std::wstring>{L"started", L"stopped", L"stopped"}));

    clear(probe);
    ASSERT_TRUE(manager->installPlugToSlot(kSlot, probe));
    EXPECT_TRUE(manager->isReady());
    appendTo(dir.file("again"));
    EXPECT_TRUE(waitFor(probe, L"added|" + in() + L"|again"));
}

TEST_F(DirectoryMonitorTest, ClearTellsAMonitorOncePerFolderAndOnceMoreWhenUnplugged) {
    std::filesystem::create_directories(dir.file("a"));
    std::filesystem::create_directories(dir.file("b"));
    IComponent* probe = monitor({"a", "b"});
    ASSERT_TRUE(manager->installPlugToSlot(kSlot, probe));
    clear(probe);
    EXPECT_EQ(call(manager, "clear"), kiv::RESULT_OK);
    EXPECT_EQ(countOf(journalOf(probe), L"stopped"), 3u);
    EXPECT_TRUE(manager->isReady());  // the worker goes on
    std::vector<IComponent*> plugged;
    manager->getPlugs(kSlot, plugged);
    EXPECT_TRUE(plugged.empty());
}

TEST_F(DirectoryMonitorTest, TheSlotTakesOnlyMonitorsAndUnplugsByName) {
    IComponent* probe = monitor({""});
    IComponent* spy = make("kiv.supportprobe.Spy");
    EXPECT_FALSE(manager->installPlugToSlot(kSlot, spy));
    EXPECT_FALSE(manager->installPlugToSlot("monitors", probe));  // the name is exact
    EXPECT_TRUE(manager->installPlugToSlot(kSlot, probe));
    EXPECT_FALSE(manager->installPlugToSlot(kSlot, probe));
    std::vector<IComponent*> plugged;
    EXPECT_FALSE(manager->getPlugs("Other", plugged));
    manager->uninstallPlugFromSlot("Other", probe);
    EXPECT_TRUE(manager->getPlugs("MONITORS", plugged));
    EXPECT_EQ(plugged, std::vector<IComponent*>{probe});
    manager->uninstallPlugFromSlot("", nullptr);
    plugged.clear();
    manager->getPlugs(kSlot, plugged);
    EXPECT_TRUE(plugged.empty());
}

TEST_F(DirectoryMonitorTest, AReleasedMonitorLeavesWithoutBeingCalled) {
    IComponent* gone = monitor({""});
    IComponent* stays = monitor({""});
    ASSERT_TRUE(manager->installPlugToSlot(kSlot, gone));
    ASSERT_TRUE(manager->installPlugToSlot(kSlot, stays));
    appendTo(dir.file("before"));
    release(gone);  // with a change still queued for it
    std::vector<IComponent*> plugged;
    manager->getPlugs(kSlot, plugged);
    EXPECT_EQ(plugged, std::vector<IComponent*>{stays});
    EXPECT_TRUE(waitFor(stays, L"added|" + in() + L"|before"));
}

TEST_F(DirectoryMonitorTest, AWatchedFolderThatGoesIsToldAsStopped) {
    std::filesystem::create_directories(dir.file("doomed/inner"));
    IComponent* probe = monitor({"doomed"});
    ASSERT_TRUE(manager->installPlugToSlot(kSlot, probe));
    clear(probe);
    std::filesystem::remove_all(dir.file("doomed"));
    EXPECT_TRUE(waitFor(probe, L"stopped"));
    // Made again, it is watched again once the monitor is restarted.
    std::filesystem::create_directories(dir.file("doomed"));
    clear(probe);
    EXPECT_EQ(call(manager, "restartMonitor", probe), kiv::RESULT_OK);
    appendTo(dir.file("doomed/new"));
    EXPECT_TRUE(waitFor(probe, L"added|" + in("doomed") + L"|new"));
}

// While the changes told before wait to be taken, the worker lets the next ones gather: every
// file of a burst made without serving is still told, once.
TEST_F(DirectoryMonitorTest, ABurstMadeWhileNothingIsTakenTellsEveryFileOnce) {
    IComponent* probe = monitor({""});
    ASSERT_TRUE(manager->installPlugToSlot(kSlot, probe));
    clear(probe);
    constexpr int kFiles = 1000;
    for (int i = 0; i < kFiles; ++i) appendTo(dir.file("f" + std::to_string(i)));
    ASSERT_TRUE(waitFor(probe, L"added|" + in() + L"|f" + std::to_wstring(kFiles - 1)));
    const std::vector<std::wstring> seen = journalOf(probe);
    for (int i = 0; i < kFiles; ++i) {
        EXPECT_EQ(countOf(seen, L"added|" + in() + L"|f" + std::to_wstring(i)), 1u) << i;
    }
}

TEST_F(DirectoryMonitorTest, ABurstOfTenThousandFilesNeitherCrashesNorHangs) {
    IComponent* probe = monitor({""});
    ASSERT_TRUE(manager->installPlugToSlot(kSlot, probe));
    clear(probe);
    constexpr int kFiles = 10000;
    for (int i = 0; i < kFiles; ++i) appendTo(dir.file("f" + std::to_string(i)), "x");
    const std::wstring last = L"added|" + in() + L"|f" + std::to_wstring(kFiles - 1);
    // Every file is told, or the queue overflowed and the monitor was told to look again.
    EXPECT_TRUE(host.serveUntil([&] {
        const std::vector<std::wstring> seen = journalOf(probe);
        return contains(seen, last) || contains(seen, L"stopped");
    }));
    EXPECT_EQ(call(manager, "stop"), kiv::RESULT_OK);
}

}  // namespace
