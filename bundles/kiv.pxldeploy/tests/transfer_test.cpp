// The file transfer after the tool's answer, server and client in one process on loopback:
// the designer's files and the library files they need arrive whole; a list naming a path
// out of the target, or a library URL out of its folder, ends the session with nothing written.

#include <filesystem>
#include <random>

#include "deploy_testkit.h"
#include "kiv/component/business.h"
#include "kiv/tasks/task.h"

namespace {

namespace fs = std::filesystem;
using deploytest::addEntry;
using deploytest::call;
using deploytest::drawing;
using deploytest::OwnedComponent;
using deploytest::wide;
using deploytest::writeFile;

void addFile(kiv::data::Record& list, const std::string& file, const std::wstring& path) {
    kiv::data::Record& entry = list.get("deployFiles").push(std::string());
    entry.setValueByName("file", kiv::toWString(file));
    entry.setValueByName("path", path);
}

class Transfer : public deploytest::DeployExchange {
protected:
    void SetUp() override {
        DeployExchange::SetUp();
        writeFile(lib_.file("part.pxl"), drawing(""));
        writeFile(sys_.file("base.pxl"), drawing(""));
        writeFile(project_.file("a.pxl"), drawing("insert{ block=\":lib/part.pxl\" } "
                                                  "insert{ block=\":sys/base.pxl\" }"));
        list_.setValueByName("projectRoot", wide(project_.path()));
        addEntry(list_, "externalPxlFileList", wide(project_.file("a.pxl")));
        addFile(list_, project_.file("a.pxl"), L"demo/画面/a.pxl");
    }
    // One whole exchange with its transfer, until the result was reported.
    bool transfer() {
        return exchange(list_) && serve([&] { return ended(); }, 2000);
    }
    bool ended() {
        return !reportStarting(L"发布成功").empty() || !reportStarting(L"发布失败").empty() ||
               !reportStarting(L"发布被拒绝").empty();
    }
    // A peer connected and named as the session, through a run-later "connected"; null when
    // the server did not take it.
    OwnedComponent connectedSession() {
        OwnedComponent raw = connectedPeer();
        if (raw == nullptr) return raw;
        const kiv::RMITaskRunLater connected(raw.get(), "kiv.pxldeploy.DeployServer.connected",
                                             kiv::BusinessObject(), std::string(), true);
        if (kiv::asyncall(connected) != kiv::RESULT_OK ||
            !serve([&] { return !reportStarting(L"发布工具已连接").empty(); }, 5000)) {
            raw.reset();
        }
        return raw;
    }
    // What the client shows the user.
    std::wstring progressText() {
        int done = 0;
        int total = 0;
        std::wstring text;
        bool ended = false;
        call(client_.get(), "getProgress", done, total, text, ended);
        return text;
    }
    std::string arrived(const std::string& path) {
        return kivtest::readWholeFile(target_.file(path));
    }
    kiv::data::Record list_;
};

TEST_F(Transfer, TheListedFilesAndTheLibraryFilesTheyNeedArriveWhole) {
    // Larger than a batch, so that it goes in several chunks under the window.
    std::string large(3 * 1024 * 1024 + 17, '\0');
    std::mt19937 random(126);
    for (char& c : large) c = static_cast<char>(random());
    writeFile(project_.file("data/large.bin"), large);
    addFile(list_, project_.file("data/large.bin"), L"demo/data/large.bin");
    writeFile(project_.file("empty"), "");
    addFile(list_, project_.file("empty"), L"demo/empty");
    ASSERT_TRUE(transfer());
    EXPECT_NE(reportStarting(L"发布成功"), L"") << kiv::toString(reportTexts().back());
    EXPECT_EQ(arrived("demo/画面/a.pxl"), kivtest::readWholeFile(project_.file("a.pxl")));
    EXPECT_EQ(arrived("demo/data/large.bin"), large);
    EXPECT_TRUE(fs::is_regular_file(target_.file("demo/empty")));
    EXPECT_EQ(arrived("pxl/lib/part.pxl"), kivtest::readWholeFile(lib_.file("part.pxl")));
    EXPECT_EQ(arrived("pxl/sys/base.pxl"), kivtest::readWholeFile(sys_.file("base.pxl")));
    EXPECT_EQ(trayCloses(), 1);
}

// The designer hears the size of what goes out: kilobytes below a megabyte, so that a small
// project is not "0.0 MB".
TEST_F(Transfer, TheStartReportGivesTheSizeInKilobytesBelowAMegabyte) {
    struct Case {
        std::size_t extra;  // bytes of one more file, none for 0
        std::wstring size;
    };
    const std::uint64_t small = fs::file_size(project_.file("a.pxl")) +
                                fs::file_size(lib_.file("part.pxl")) +
                                fs::file_size(sys_.file("base.pxl"));
    ASSERT_LT(small, 1024u);
    const std::vector<Case> cases = {
        {0, L"1 KB"},
        {100 * 1024 - small + 1, L"101 KB"},
        {1024 * 1024 - 1024 - small, L"1023 KB"},
        {1024 * 1024 - small - 1, L"1.0 MB"},
        {3 * 1024 * 1024 + 100 * 1024, L"3.1 MB"},
    };
    for (const Case& c : cases) {
        kiv::data::Record list;
        list.copyFrom(list_, true);
        if (c.extra > 0) {
            writeFile(project_.file("extra.bin"), std::string(c.extra, 'x'));
            addFile(list, project_.file("extra.bin"), L"demo/extra.bin");
        }
        call(designer_.get(), "clearReports");
        ASSERT_TRUE(exchange(list)) << c.extra;
        ASSERT_TRUE(serve([&] { return ended(); }, 5000)) << c.extra;
        const std::wstring files = c.extra > 0 ? L"4" : L"3";
        EXPECT_EQ(reportStarting(L"开始发布"), L"开始发布 " + files + L" 个文件（" + c.size + L"）")
            << c.extra;
    }
}

TEST_F(Transfer, APathOutOfTheTargetRefusesTheWholeList) {
    const kivtest::TempDir outside;
    for (const std::wstring& bad :
         {std::wstring(L"../escaped"), std::wstring(L"demo/../../escaped"),
          kiv::toWString(outside.file("escaped"))}) {
        kiv::data::Record list;
        list.copyFrom(list_, true);
        addFile(list, project_.file("a.pxl"), bad);
        ASSERT_TRUE(exchange(list)) << kiv::toString(bad);
        ASSERT_TRUE(serve([&] { return !reportStarting(L"发布被拒绝").empty(); }, 2000))
            << kiv::toString(bad);
        EXPECT_TRUE(fs::is_empty(target_.path())) << kiv::toString(bad);
        EXPECT_TRUE(fs::is_empty(outside.path()));
        EXPECT_FALSE(fs::exists(fs::path(target_.path()).parent_path() / "escaped"));
    }
}

// The tool names the files the drawings need; one out of the library folder is not read.
TEST_F(Transfer, ALibraryUrlOutOfItsFolderIsNotSent) {
    const kivtest::TempDir secret;
    writeFile(secret.file("key.pxl"), drawing(""));
    const std::string climb = "../" + fs::path(secret.path()).filename().string() + "/key.pxl";
    writeFile(project_.file("b.pxl"), drawing("insert{ block=\":lib/" + climb + "\" }"));
    addEntry(list_, "externalPxlFileList", wide(project_.file("b.pxl")));
    ASSERT_TRUE(transfer());
    EXPECT_EQ(reportStarting(L"发布成功"), L"");
    EXPECT_NE(reportStarting(L"发布失败"), L"");
    EXPECT_TRUE(fs::is_empty(target_.path()));
}

// The tool ends a run before its result (the user left it): the client logs how far it got
// and tells the designer as a failed result, which ends the session; a run with its result, or
// one not connected, tells the designer nothing.
TEST_F(Transfer, AnAbandonedRunTellsTheDesignerHowFarItGot) {
    const std::wstring how = L"用户退出了发布工具";
    const auto awaits = [&] {
        bool waiting = true;
        call(client_.get(), "awaitsDesigner", waiting);
        return waiting;
    };
    std::wstring text = how;

    // Connected, no file list received yet.
    ASSERT_TRUE(handOver(list_));
    startClient(token_);
    ASSERT_TRUE(serve([&] { return !reportStarting(L"发布工具已连接").empty(); }, 5000));
    ASSERT_EQ(call(client_.get(), "abandon", text), kiv::RESULT_OK);
    const std::wstring abandoned = L"发布已中止：用户退出了发布工具，尚未接收文件";
    EXPECT_EQ(progressText(), abandoned);
    EXPECT_TRUE(awaits());
    ASSERT_TRUE(serve([&] { return !awaits(); }, 5000));
    // The list may have been answered before; no file was taken after.
    EXPECT_EQ(reportTexts().back(), abandoned);
    EXPECT_EQ(trayCloses(), 1);
    EXPECT_TRUE(fs::is_empty(target_.path()));
    EXPECT_EQ(call(client_.get(), "abandon", text), kiv::RESULT_NONE);

    // After its result.
    call(designer_.get(), "clearReports");
    ASSERT_TRUE(transfer());
    const std::vector<std::wstring> reported = reportTexts();
    EXPECT_EQ(call(client_.get(), "abandon", text), kiv::RESULT_NONE);
    EXPECT_FALSE(awaits());
    EXPECT_EQ(progressText().rfind(L"发布成功", 0), 0u);
    serve([] { return false; }, 100);
    EXPECT_EQ(reportTexts(), reported);

    // Before it connected.
    ASSERT_TRUE(handOver(list_));
    startClient(token_);
    ASSERT_EQ(call(client_.get(), "abandon", text), kiv::RESULT_OK);
    EXPECT_FALSE(awaits());
    EXPECT_EQ(progressText(), abandoned);
    // Its first turn, and its release, connect nowhere after that.
    call(designer_.get(), "clearReports");
    serve([] { return false; }, 300);
    EXPECT_EQ(progressText(), abandoned);
    client_.reset();
    serve([] { return false; }, 300);
    EXPECT_EQ(reportTexts(), std::vector<std::wstring>{});
}

// The tool goes away (its connection closes) before it answered: the designer hears that the
// session failed; a session that ended hears nothing more when its connection closes.
TEST_F(Transfer, AToolThatGoesAwayBeforeItsResultFailsTheSession) {
    // A peer that connects and never answers the list.
    ASSERT_TRUE(handOver(list_));
    OwnedComponent raw = connectedSession();
    ASSERT_NE(raw, nullptr);
    call(raw.get(), "close");
    ASSERT_TRUE(serve([&] { return !reportStarting(L"发布失败").empty(); }, 5000));
    EXPECT_EQ(reportTexts().back(), L"发布失败：发布工具已断开连接");

    call(designer_.get(), "clearReports");
    ASSERT_TRUE(transfer());
    const std::vector<std::wstring> reported = reportTexts();
    ASSERT_NE(reportStarting(L"发布成功"), L"");
    client_.reset();
    serve([] { return false; }, 300);
    EXPECT_EQ(reportTexts(), reported);
}

// A tool's answer that comes after the server ended its session (it abandoned its run before
// the server's "finshed" reached it) is no second result for the designer.
TEST_F(Transfer, AnAnswerAfterTheSessionEndedIsNotReported) {
    ASSERT_TRUE(handOver(list_));
    OwnedComponent raw = connectedSession();
    ASSERT_NE(raw, nullptr);
    const kiv::RMITaskRunLater onStart(raw.get(), "kiv.pxldeploy.DeployServer.onStart",
                                       kiv::BusinessObject(), std::string(), true);
    const kiv::data::Record urls;
    const bool loaded = false;
    ASSERT_EQ(kiv::asyncall(onStart, kiv::VariantIO(loaded), kiv::VariantIO(urls)), kiv::RESULT_OK);
    ASSERT_TRUE(serve([&] { return !reportStarting(L"发布失败").empty(); }, 5000));
    const kiv::RMITaskRunLater onDeployed(raw.get(), "kiv.pxldeploy.DeployServer.onDeployed",
                                          kiv::BusinessObject(), std::string(), true);
    const std::wstring text = L"发布已中止：用户退出了发布工具，尚未接收文件";
    ASSERT_EQ(kiv::asyncall(onDeployed, kiv::VariantIO(loaded), kiv::VariantIO(text)),
              kiv::RESULT_OK);
    serve([] { return false; }, 300);
    EXPECT_EQ(reportStarting(L"发布已中止"), L"");
}

// A peer that answers its result and closes, by a plain call or a run-later one: the designer
// hears the result, not a lost connection. The run-later call and the close come through the
// same queue, so that peer closes at once; a plain call runs on the remote-call pool, which
// nothing orders with the close, so that peer closes once the server took its result.
TEST_F(Transfer, AResultFollowedByTheCloseIsNoFailure) {
    for (const bool plain : {true, false}) {
        call(designer_.get(), "clearReports");
        ASSERT_TRUE(handOver(list_));
        OwnedComponent raw = connectedSession();
        ASSERT_NE(raw, nullptr);
        const bool success = true;
        const std::wstring text = L"发布成功：1 个文件已写入 /x";
        const char* service = "kiv.pxldeploy.DeployServer.onDeployed";
        const kiv::RESULT sent =
            plain ? kiv::asyncall(kiv::RMITask(raw.get(), service, kiv::BusinessObject(),
                                               std::string(), true),
                                  kiv::VariantIO(success), kiv::VariantIO(text))
                  : kiv::asyncall(kiv::RMITaskRunLater(raw.get(), service, kiv::BusinessObject(),
                                                       std::string(), true),
                                  kiv::VariantIO(success), kiv::VariantIO(text));
        ASSERT_EQ(sent, kiv::RESULT_OK);
        if (plain) {
            ASSERT_TRUE(serve([&] { return !reportStarting(L"发布成功").empty(); }, 5000));
        }
        call(raw.get(), "close");
        serve([&] { return !reportStarting(L"发布成功").empty(); }, 5000);
        serve([] { return false; }, 200);
        EXPECT_EQ(reportStarting(L"发布成功"), text) << plain;
        EXPECT_EQ(reportStarting(L"发布失败"), L"") << plain;
    }
}

// The designer's next deploy restarts the server, which closes a session still open (a tool
// that hangs): that close is not reported as the new deploy's failure.
TEST_F(Transfer, ANewDeployDropsAnOpenSessionQuietly) {
    ASSERT_TRUE(handOver(list_));
    OwnedComponent raw = connectedSession();
    ASSERT_NE(raw, nullptr);
    call(designer_.get(), "clearReports");
    ASSERT_TRUE(transfer());
    EXPECT_EQ(reportStarting(L"发布失败"), L"");
    EXPECT_NE(reportStarting(L"发布成功"), L"");
}

// A peer built to the plain remote calls: "connected" and "onStart" run on the remote-call
// pool, and the server takes them to its own thread, reading the caller's session there.
TEST_F(Transfer, PlainRemoteCallsAreServedOnTheServersThread) {
    ASSERT_TRUE(handOver(list_));
    OwnedComponent raw = connectedPeer();
    ASSERT_NE(raw, nullptr);
    // The server's "start" reaches this process's client, which then says what it does.
    startClient("");
    const kiv::RMITask connected(raw.get(), "kiv.pxldeploy.DeployServer.connected",
                                 kiv::BusinessObject(), std::string(), true);
    ASSERT_EQ(kiv::asyncall(connected), kiv::RESULT_OK);
    ASSERT_TRUE(serve([&] { return progressText() == L"正在检查画面引用的文件"; }, 5000));
    const kiv::RMITask onStart(raw.get(), "kiv.pxldeploy.DeployServer.onStart",
                               kiv::BusinessObject(), std::string(), true);
    kiv::data::Record urls;
    ASSERT_EQ(kiv::asyncall(onStart, kiv::VariantIO(true), kiv::VariantIO(urls)), kiv::RESULT_OK);
    ASSERT_TRUE(serve([&] { return answerCount() == 1u; }, 5000));
    EXPECT_TRUE(answerSuccess(0));
    call(raw.get(), "close");
}

}  // namespace
