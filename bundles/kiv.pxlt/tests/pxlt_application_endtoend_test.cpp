// The component designer end to end, offscreen: the application made by id under a workbench
// double, the workbench's calls by name, actions run through their exec signal, a new file from
// the shipped module, the symbol deploy into a temporary folder, and the deployment tool started
// as a recording program whose token lets the tool's client (the real one, with the deploy test
// bundle's tray) answer the application's real server; the answer comes back from the
// application as its own signal.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kiv.pxlt/app/applicationimpl.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/rmi/rmi.h"
#include "kiv/runtime/config.h"
#include "kiv/tasks/task.h"
#include "kivdeploy/programlauncher.h"
#include "kivtest/bundletesting.h"
#include "kivtest/classroute.h"
#include "kivtest/dialoganswer.h"
#include "kivtest/programfile.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"
#include "pxlttesting.h"

namespace {

namespace fs = std::filesystem;
using kiv::IComponent;
using kiv::data::Record;
using kivtest::OwnedComponent;
using Lines = std::vector<std::string>;

// The path as wide text (the tests' C++ locale converts ASCII only).
std::wstring widePath(const fs::path& path) {
    return QString::fromStdString(path.string()).toStdWString();
}

void writeDrawingFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    kx::Data tree;
    ASSERT_TRUE(tree.readFromString("r{ define{ singleton=false } content{ " + content + " } }"));
    ASSERT_TRUE(kx::writePxlFile(widePath(path), tree, kx::PXL_TEXT));
}

// The deployment tool's stand-in: a program of the program folder that writes its token, port
// and arguments, one a line, and renames the file into place once it is whole.
void writeRecordingTool(const fs::path& folder) {
    const fs::path tool = folder / "pxldeployer";
    const std::string marker = (folder / "started").string();
    ASSERT_TRUE(kivtest::writeProgramFile(
        tool.string(),
        "#!/bin/sh\nprintf '%s\\n' \"$KIV_DEPLOY_TOKEN\" \"$KIV_DEPLOY_PORT\" \"$@\" > '" + marker +
            ".part' && mv '" + marker + ".part' '" + marker + "'\n"));
}

Lines fileLines(const fs::path& file) {
    Lines lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class ApplicationEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        pxlttest::qtApplication();
        // A singleton another test made stays until its bundle goes and would stand in for
        // every route of its class (the real workbench a library browser makes): this test
        // starts from bundles no one has made anything of.
        kiv::BundleManager::instance().unloadAll();
        pxlttest::useBundles();
        kivtest::useRunTreeLibrary();
        kiv::startTaskManage();
        kiv::rmi::RMI::instance().start();
        // The application's folder below the data folder keeps the deploy configuration.
        static const bool named = kiv::loadConfig("kiv_pxlt_apptest") || true;
        (void)named;
        // In the configuration just loaded: a free port, never one a designer already holds.
        Record server;
        server.setValueByName("port", 0);
        kiv::writeConfig("kiv.pxldeploy", server);
        fs::create_directories(library);
        fs::create_directories(system);
        fs::create_directories(documents);
        fs::create_directories(programs);
        OwnedComponent util(kiv::createComponent(std::string("kiv.pxlt.PxlUtil"), nullptr));
        std::wstring lib = widePath(library);
        std::wstring sys = widePath(system);
        kiv::callProcedure(util.get(), "writeLibraryPaths", lib, sys);
        Record options;
        kiv::readConfig("kiv.pxlt.option", options);
        options.setValueByName("lastPxlPath", widePath(documents));
        kiv::writeConfig("kiv.pxlt.option", options);
    }
    void TearDown() override {
        // The deploy folder this test stored leaves the user's deploy configuration with it.
        if (typed() != nullptr && !typed()->deployConfigPath().empty()) {
            std::error_code ignored;
            fs::remove(fs::path(typed()->deployConfigPath()), ignored);
        }
        app.reset();
        workbench.reset();
        kiv::deploy::platform::replaceLauncher(std::string(), nullptr);
        Record options;
        kiv::readConfig("kiv.pxlt.option", options);
        options.setValueByName("lastPxlPath", std::wstring());
        kiv::writeConfig("kiv.pxlt.option", options);
        kiv::deleteConfig("kiv.pxldeploy");
        kiv::stopTaskManage();
        kiv::startTaskManage();
        kiv::BundleManager::instance().unloadAll();
    }

    kiv::pxlt::ApplicationImpl* typed() const {
        return dynamic_cast<kiv::pxlt::ApplicationImpl*>(app.get());
    }
    // What the recording tool wrote at its last start (empty after 20 s without one); the
    // marker is taken away for the next start.
    Lines startedTool() {
        const fs::path marker = programs / "started";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(marker) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const Lines lines = fileLines(marker);
        fs::remove(marker);
        return lines;
    }
    void runAction(const char* id) {
        IComponent* action = typed()->action(id);
        ASSERT_NE(action, nullptr) << id;
        kiv::callProcedure(action, "runAction");
    }

    kivtest::RunLaterHost host;
    kivtest::TempDir temp;
    fs::path root{temp.path()};
    // Blanks and a quote in the library folder travel as one argument each.
    fs::path library = root / "图 \"库\" lib";
    fs::path system = root / "sys";
    fs::path documents = root / "文档";
    fs::path programs = root / "bin";
    fs::path deployed = root / "发布 目录";
    OwnedComponent workbench;
    OwnedComponent app;
};

TEST_F(ApplicationEndToEnd, MadeByIdItCreatesFilesDeploysSymbolsAndHearsTheDeployTool) {
    kivtest::ClassRoute route("kiv.workbench.Workbench", "kiv.pxltest.Workbench",
                              "kiv.workbench.IWorkbench");
    workbench.reset(kiv::createComponent(std::string("kiv.workbench.Workbench"), nullptr));
    ASSERT_NE(workbench, nullptr);
    app.reset(kiv::createComponent(std::string("kiv.pxlt.Application"), workbench.get()));
    ASSERT_NE(typed(), nullptr);

    // The workbench's two calls.
    OwnedComponent registry(
        kiv::createComponent(std::string("kiv.pxltest.SharedRegistry"), nullptr));
    OwnedComponent ui(kiv::createComponent(std::string("kiv.workbenchtest.Ui"), nullptr));
    ASSERT_NE(registry, nullptr);
    ASSERT_NE(ui, nullptr);
    IComponent* shared = registry.get();
    IComponent* desktop = ui.get();
    EXPECT_EQ(kiv::callProcedure(app.get(), "createViews", shared), kiv::RESULT_OK);
    EXPECT_EQ(kiv::callProcedure(app.get(), "createActions", shared, desktop), kiv::RESULT_OK);
    Lines registered;
    kiv::callProcedure(registry.get(), "journal", registered);
    EXPECT_EQ(registered.size(), 6u);

    // A new file through the shipped module's dialog opens in the workbench.
    {
        kivtest::DialogAnswer answer({QString::fromUtf8("阀门")}, QString::fromUtf8("确定"));
        runAction("application.newpxl");
        EXPECT_EQ(answer.answered(), 1);
    }
    Lines opened;
    kiv::callProcedure(typed()->workbench(), "takeOpened", opened);
    EXPECT_EQ(opened, Lines{"pxl " + (documents / "阀门.pxl").string() + " 阀门.pxl"});
    ASSERT_TRUE(fs::exists(documents / "阀门.pxl"));

    // The symbol deploy by name: the new file as a widget, a library drawing and its part.
    writeDrawingFile(library / "a.pxl", "insert{ block=\":lib/part.pxl\" }");
    writeDrawingFile(library / "part.pxl", "");
    Record config("config");
    config.setValueByName("deployPath", widePath(deployed));
    config.push("externalPxlFileList").push("阀门.pxl").setValueByName("root", widePath(documents));
    config.push("pxlLibFileList").push("a").setValueByName("url", std::wstring(L":lib/a.pxl"));
    config.push("dependPxlLibFileList");
    ASSERT_EQ(kiv::callProcedure(app.get(), "setDeployConfig", config), kiv::RESULT_OK);
    OwnedComponent listener(kiv::createComponent(std::string("kiv.pxltest.Listener"), nullptr));
    ASSERT_NE(listener, nullptr);
    kiv::connectSignal(app.get(), kiv::EventId("kiv.pxldeploy.signal.deploy.processLog", "#C"),
                       listener.get(), "onProcessLog", false);
    kiv::connectSignal(app.get(), kiv::EventId("kiv.pxldeploy.signal.deploy.processChanged", "!l"),
                       listener.get(), "onProcessChanged", false);
    auto heard = [&] {
        Lines journal;
        kiv::callProcedure(listener.get(), "journal", journal);
        return journal;
    };
    auto finished = [&] {
        const Lines journal = heard();
        return std::any_of(journal.begin(), journal.end(), [](const std::string& line) {
            return line.rfind("log(系统发布", 0) == 0;
        });
    };
    ASSERT_EQ(kiv::callProcedure(app.get(), "startSymbolDeploy"), kiv::RESULT_OK);
    ASSERT_TRUE(host.serveUntil(finished));
    const Lines journal = heard();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "log(系统发布成功)"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "process(100)"), journal.end());
    for (const char* file : {"pxl/wgt/阀门.pxl", "pxl/lib/a.pxl"}) {
        EXPECT_TRUE(fs::exists(deployed / file)) << file;
    }

    // The deployment tool: started with its argument vector and a fresh token, whose client
    // answers the application's server; the answer is the application's own signal. The
    // program folder and launcher are replaced in this binary's copy of the launcher only, so
    // the application is now made here from its class, with the same constructor and workbench.
    app.reset();
    kiv::MetaObject* meta =
        kiv::ComponentFactory::instance().findMetaObject("kiv.pxlt.Application");
    ASSERT_NE(meta, nullptr);
    app.reset(new kiv::pxlt::ApplicationImpl(meta, workbench.get()));
    // Without the program in the program folder nothing starts.
    kiv::deploy::platform::replaceLauncher(programs.string(), nullptr);
    EXPECT_EQ(kiv::callProcedure(app.get(), "startDeployTool"), kiv::RESULT_NONE);
    writeRecordingTool(programs);
    OwnedComponent sink(kiv::createComponent(std::string("kiv.pxldeploytest.Designer"), nullptr));
    ASSERT_NE(sink, nullptr);
    kiv::connectSignal(app.get(),
                       kiv::EventId("kiv.pxldeploy.signal.deploy.prepareDeployEnd", "!7 #x"),
                       sink.get(), "onPrepareDeployEnd", false);
    ASSERT_EQ(kiv::callProcedure(app.get(), "startDeployTool"), kiv::RESULT_OK);
    const Lines started = startedTool();
    ASSERT_EQ(started.size(), 8u);
    EXPECT_FALSE(started[0].empty()) << "the token";
    // The deploy folder of the configuration is the tool's target.
    EXPECT_EQ(Lines(started.begin() + 2, started.end()),
              (Lines{"-pxllib", library.string(), "-pxlsys", system.string(), "-target",
                     deployed.string()}));

    OwnedComponent client(kiv::createComponent(std::string("kiv.pxldeploy.DeployClient"), nullptr));
    OwnedComponent tray(kiv::createComponent(std::string("kiv.pxldeploytest.Tray"), nullptr));
    ASSERT_NE(client, nullptr);
    ASSERT_NE(tray, nullptr);
    std::string token = started[0];
    std::string port = started[1];
    kiv::callProcedure(client.get(), "setAccessToken", token);
    kiv::callProcedure(client.get(), "setServerPort", port);
    ASSERT_TRUE(client->installPlugToSlot("trayIcon", tray.get()));
    Record answers;
    ASSERT_TRUE(host.serveUntil([&] {
        kiv::callProcedure(sink.get(), "answers", answers);
        return answers.count() > 0;
    }));
    ASSERT_EQ(answers.count(), 1u);
    bool success = false;
    answers.const_at(0u).getValueByName("success", success);
    EXPECT_TRUE(success);
    const Record& urls = answers.const_at(0u).const_at(0u);
    ASSERT_EQ(urls.count(), 1u);
    std::wstring url;
    urls.const_at(0u).getValueByName("url", url);
    EXPECT_EQ(url, L":lib/part.pxl");
    client.reset();
    tray.reset();

    // Each start hands the tool a new token.
    ASSERT_EQ(kiv::callProcedure(app.get(), "startDeployTool"), kiv::RESULT_OK);
    const Lines again = startedTool();
    ASSERT_EQ(again.size(), 8u);
    EXPECT_NE(again[0], started[0]);
}

// A loopback port another socket listens on while the holder lives.
class HeldPort {
public:
    HeldPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket_ >= 0 && ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::listen(socket_, 1) == 0 &&
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port_ = ntohs(address.sin_port);
        }
    }
    ~HeldPort() {
        if (socket_ >= 0) ::close(socket_);
    }
    int port() const { return port_; }

private:
    int socket_;
    int port_ = 0;
};

TEST_F(ApplicationEndToEnd, TheDeployToolStartsOnlyWithAServerThatListens) {
    // The library browser makes its own workbench: without the route the real one, a singleton
    // that would outlive the test and stand in for every later route.
    kivtest::ClassRoute bench("kiv.workbench.Workbench", "kiv.pxltest.Workbench",
                              "kiv.workbench.IWorkbench");
    writeRecordingTool(programs);
    std::vector<Lines> started;
    kiv::deploy::platform::replaceLauncher(programs.string(), [&](const Lines& argv) {
        started.push_back(argv);
        return true;
    });
    kiv::MetaObject* meta =
        kiv::ComponentFactory::instance().findMetaObject("kiv.pxlt.Application");
    ASSERT_NE(meta, nullptr);
    {
        HeldPort held;
        ASSERT_NE(held.port(), 0);
        Record server;
        server.setValueByName("port", held.port());
        kiv::writeConfig("kiv.pxldeploy", server);
        app.reset(new kiv::pxlt::ApplicationImpl(meta, nullptr, "kiv.pxltest.Workbench"));
        EXPECT_EQ(kiv::callProcedure(app.get(), "startDeployTool"), kiv::RESULT_NONE);
        EXPECT_TRUE(started.empty()) << "started without a listening server";
    }
    // A tool that does not start gives the fixed port back at once: another server takes it.
    int fixed = 0;
    {
        HeldPort probe;
        fixed = probe.port();
    }
    ASSERT_NE(fixed, 0);
    Record server;
    server.setValueByName("port", fixed);
    kiv::writeConfig("kiv.pxldeploy", server);
    kiv::deploy::platform::replaceLauncher(programs.string(), [](const Lines&) { return false; });
    EXPECT_EQ(kiv::callProcedure(app.get(), "startDeployTool"), kiv::RESULT_NONE);
    OwnedComponent other(kiv::createComponent(std::string("kiv.pxldeploy.DeployServer"), nullptr));
    ASSERT_NE(other, nullptr);
    std::string token;
    int port = 0;
    EXPECT_EQ(kiv::callProcedure(other.get(), "issueToken", token, port), kiv::RESULT_OK)
        << "the port is still held";
    other.reset();
    kiv::deploy::platform::replaceLauncher(programs.string(), [&](const Lines& argv) {
        started.push_back(argv);
        return true;
    });

    // The port free again: the same application starts the tool.
    EXPECT_EQ(kiv::callProcedure(app.get(), "startDeployTool"), kiv::RESULT_OK);
    ASSERT_EQ(started.size(), 1u);
    // No folder of the user's: the tool's own default folder, named.
    const std::string target =
        (fs::path(kiv::appUserDataFolder()).parent_path() / "pxldeployer" / "deploy").string();
    EXPECT_EQ(started[0], (Lines{(programs / "pxldeployer").string(), "-pxllib", library.string(),
                                 "-pxlsys", system.string(), "-target", target}));

    // A server on another address than the tool's default: the tool is told where.
    Record elsewhere;
    elsewhere.setValueByName("port", 0);
    elsewhere.setValueByName("address", std::string("127.0.0.2"));
    kiv::writeConfig("kiv.pxldeploy", elsewhere);
    app.reset(new kiv::pxlt::ApplicationImpl(meta, nullptr, "kiv.pxltest.Workbench"));
    EXPECT_EQ(kiv::callProcedure(app.get(), "startDeployTool"), kiv::RESULT_OK);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1],
              (Lines{(programs / "pxldeployer").string(), "-pxllib", library.string(), "-pxlsys",
                     system.string(), "-target", target, "-server", "127.0.0.2"}));

    // No deployment server at all.
    app.reset();
    {
        kivtest::ClassRoute none("kiv.pxldeploy.DeployServer", "kiv.pxltest.NoSuchServer",
                                 "kiv.pxldeploy.IDeployServer");
        app.reset(new kiv::pxlt::ApplicationImpl(meta, nullptr, "kiv.pxltest.Workbench"));
    }
    EXPECT_EQ(kiv::callProcedure(app.get(), "startDeployTool"), kiv::RESULT_NONE);
    EXPECT_EQ(started.size(), 2u);
}

}  // namespace
