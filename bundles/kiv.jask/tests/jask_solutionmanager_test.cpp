// The solution manager as the runtime makes it: the current workspace and its property, the
// application status kept from the designer's notifications and announced as a signal, and
// the companion programs it will and will not start.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "jasktesting.h"
#include "kiv.jask/ijask.h"
#include "kiv.jask/ksolutionmanagerimpl.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kivdeploy/programlauncher.h"
#include "kivtest/programfile.h"
#include "kivtest/tempdir.h"
#include "signaljournal.h"

namespace {

namespace fs = std::filesystem;
using kiv::data::Record;

jasktest::Owned makeManager() {
    jasktest::useBundles();
    return jasktest::Owned(kiv::createComponent(std::string("kiv.jask.KSolutionManager"), nullptr));
}

void notify(const char* id, const std::string& application) {
    Record record(application);
    void* args[] = {kiv::ProcArgs::countSlot(1), &record};
    kiv::sendNotify(kiv::EventId(id, "#x"), args);
}

TEST(SolutionManager, StartThenQuitSendsZeroThenOneAndLeavesFalse) {
    jasktest::Owned manager = makeManager();
    ASSERT_NE(manager.get(), nullptr);
    jasktest::SignalJournal journal;
    ASSERT_TRUE(journal.listenTo(manager.get()));
    notify(kiv::jask::kApplicationStartNotify, "plant");
    notify(kiv::jask::kApplicationQuitNotify, "plant");
    notify(kiv::jask::kApplicationChangedNotify, "boiler");
    EXPECT_EQ(journal.entries(),
              (std::vector<std::string>{"status 0 plant", "status 1 plant", "status 2 boiler"}));
    Record status("old");
    status.setValueByName("stale", true, true);
    ASSERT_EQ(kiv::callProcedure(manager.get(), "getApplicationStatus", status), kiv::RESULT_OK);
    bool running = true;
    EXPECT_TRUE(status.getValueByName("plant", running));
    EXPECT_FALSE(running);
    EXPECT_FALSE(status.getValueByName("boiler", running));
    EXPECT_FALSE(status.getValueByName("stale", running));
}

TEST(SolutionManager, TheWorkspaceIsStoredWithForwardSlashes) {
    jasktest::Owned manager = makeManager();
    ASSERT_NE(manager.get(), nullptr);
    for (const std::wstring root : {L"C:\\work\\roots\\", L"C:\\work\\roots"}) {
        std::wstring r = root;
        std::wstring n = L"ws";
        ASSERT_EQ(kiv::callProcedure(manager.get(), "setCurrentWorkspace", r, n), kiv::RESULT_OK);
        Record values;
        kiv::Order order;
        ASSERT_EQ(manager->getProperty("currentWorkspace", values, order), kiv::RESULT_OK);
        std::wstring stored;
        values.getValueByName("_workspaceRoot", stored);
        EXPECT_EQ(stored, kiv::replaceWString(root, L'\\', L'/'));
        EXPECT_EQ(order.string(), "_workspaceRoot,_workspaceName");
    }
}

TEST(SolutionManager, ThePropertyNeedsBothValuesAndFollowsTheOrder) {
    jasktest::Owned manager = makeManager();
    ASSERT_NE(manager.get(), nullptr);
    Record half;
    half.setValueByName("_workspaceRoot", std::wstring(L"/r"), true);
    EXPECT_EQ(manager->setProperty("CurrentWorkspace", half, kiv::Order()), kiv::RESULT_NONE);
    Record other;
    other.setValueByName("a", std::wstring(L"/roots"), true);
    other.setValueByName("b", std::wstring(L"plant"), true);
    EXPECT_EQ(manager->setProperty("CURRENTWORKSPACE", other, kiv::Order("a,b")), kiv::RESULT_OK);
    std::wstring root;
    std::wstring name;
    ASSERT_EQ(kiv::callProcedure(manager.get(), "getCurrentWorkspace", root, name), kiv::RESULT_OK);
    EXPECT_EQ(root, L"/roots");
    EXPECT_EQ(name, L"plant");
    EXPECT_EQ(manager->setProperty("Other", other, kiv::Order()), kiv::RESULT_NO_PROPERTY);
}

TEST(SolutionManager, NoScanWithoutAnExistingWorkspaceFolder) {
    jasktest::Owned manager = makeManager();
    ASSERT_NE(manager.get(), nullptr);
    Record result;
    EXPECT_EQ(kiv::callProcedure(manager.get(), "scanSolutions", result), kiv::RESULT_NONE);
    std::wstring root = L"/nonexistent/kiv/roots";
    std::wstring name = L"ws";
    kiv::callProcedure(manager.get(), "setCurrentWorkspace", root, name);
    EXPECT_EQ(kiv::callProcedure(manager.get(), "scanSolutions", result), kiv::RESULT_NONE);
}

// The manager made in this test binary, so that the launcher in place is the recording one.
class CompanionPrograms : public ::testing::Test {
protected:
    void SetUp() override {
        jasktest::useBundles();
        ASSERT_TRUE(kivtest::writeProgramFile(dir.file("x"), "#!/bin/sh\n"));
        std::ofstream(dir.file("plain")) << "data";
        kiv::deploy::platform::replaceLauncher(dir.path(),
                                               [this](const std::vector<std::string>& argv) {
                                                   started.push_back(argv);
                                                   return true;
                                               });
        meta = new kiv::MetaObject(nullptr, "kiv.jask.KSolutionManager",
                                   "kiv.jask.IKSolutionManager", nullptr, false);
        meta->incRef();
        manager = std::make_unique<kiv::jask::KSolutionManagerImpl>(meta, nullptr);
    }
    void TearDown() override {
        manager.reset();
        meta->decRef();
        kiv::deploy::platform::replaceLauncher(std::string(), nullptr);
    }

    kivtest::TempDir dir;
    std::vector<std::vector<std::string>> started;
    kiv::MetaObject* meta = nullptr;
    std::unique_ptr<kiv::jask::KSolutionManagerImpl> manager;
};

TEST_F(CompanionPrograms, OnlyABareNameOfTheProgramFolderStarts) {
    struct Case {
        const wchar_t* program;
        kiv::RESULT result;
    };
    const Case cases[] = {{L"x", kiv::RESULT_OK},         {L"../x", kiv::RESULT_NONE},
                          {L"/bin/sh", kiv::RESULT_NONE}, {L"a/b", kiv::RESULT_NONE},
                          {L"plain", kiv::RESULT_NONE},   {L"", kiv::RESULT_NONE},
                          {L"..", kiv::RESULT_NONE},      {L"a\\x", kiv::RESULT_NONE}};
    for (const Case& c : cases) {
        EXPECT_EQ(manager->startProgram(c.program), c.result) << kiv::toString(c.program);
    }
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], std::vector<std::string>{dir.file("x")});
}

}  // namespace
