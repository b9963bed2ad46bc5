// The debugger and the debug project through the runtime: the settings file round trip, a
// missing file, the one debugger instance and the start and stop of remote debugging.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "kiv/base/textutils.h"
#include "kiv/component/icomponentwrapper.h"
#include "kiv/component/procedurecall.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/componentmanager.h"
#include "kivtest/bundlecomponenttest.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::callProcedure;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;

class DebugTest : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override {
        // A static initializer runs once per process, so the bundle root is appended a single time
        // although the hook is there for each test of the fixture.
        static const bool added = [] {
            const std::string run = KIV_BUNDLE_ROOT;
            kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
            return true;
        }();
        (void)added;
    }

    struct Settings {
        std::wstring path;
        std::wstring executer;
        std::string host;
        // Differs from the -1 that empty settings report, so a hostPort call that wrote nothing
        // cannot pass for a project without a port.
        int port = 0;
    };
    // Ignores the result codes: a getter that writes nothing leaves the default of its field, and
    // the caller's comparisons have to catch that.
    static Settings read(kiv::IComponent* project) {
        Settings settings;
        callProcedure(project, "path", settings.path);
        callProcedure(project, "executer", settings.executer);
        callProcedure(project, "hostPort", settings.host, settings.port);
        return settings;
    }
};

TEST_F(DebugTest, SavedSettingsReadBackInAFreshProject) {
    kivtest::TempDir dir;
    // The file name and the path value below hold non-ASCII characters, so the round trip also
    // covers the text conversion of both.
    const std::wstring file = kiv::toWString(dir.file("调试.kdbg"));
    kiv::IComponent* writer = make("kiv.debug.Project");
    std::wstring name = file;
    ASSERT_EQ(callProcedure(writer, "open", name), RESULT_OK);
    std::wstring path = L"/srv/应用";
    std::wstring executer = L"runner --debug";
    std::string host = "127.0.0.1";
    int port = 28890;
    callProcedure(writer, "setPath", path);
    callProcedure(writer, "setExecuter", executer);
    callProcedure(writer, "setHostPort", host, port);
    ASSERT_EQ(callProcedure(writer, "save"), RESULT_OK);

    // A second project that never saw the setters: the values it returns after load can only have
    // come through the file.
    kiv::IComponent* reader = make("kiv.debug.Project");
    callProcedure(reader, "open", name);
    ASSERT_EQ(callProcedure(reader, "load"), RESULT_OK);
    const Settings settings = read(reader);
    EXPECT_EQ(settings.path, path);
    EXPECT_EQ(settings.executer, executer);
    EXPECT_EQ(settings.host, host);
    EXPECT_EQ(settings.port, port);
}

TEST_F(DebugTest, AMissingOrForeignFileReadsAsEmptySettings) {
    kivtest::TempDir dir;
    // A readable file with another head name, to tell a foreign file apart from one that does not
    // exist.
    std::ofstream(dir.file("other.kdbg")) << "Other\n{\n}\n";
    for (const char* name : {"missing.kdbg", "other.kdbg"}) {
        kiv::IComponent* project = make("kiv.debug.Project");
        // Set before load so that the empty path afterwards shows that load clears old values. Had
        // load merely skipped the file, "/kept" would still be there.
        std::wstring path = L"/kept";
        callProcedure(project, "setPath", path);
        std::wstring file = kiv::toWString(dir.file(name));
        callProcedure(project, "open", file);
        // Neither case counts as a failure: load answers RESULT_OK and the settings show that
        // nothing was read.
        EXPECT_EQ(callProcedure(project, "load"), RESULT_OK) << name;
        const Settings settings = read(project);
        EXPECT_TRUE(settings.path.empty()) << name;
        EXPECT_TRUE(settings.executer.empty()) << name;
        EXPECT_TRUE(settings.host.empty()) << name;
        EXPECT_EQ(settings.port, -1) << name;
    }
}

TEST_F(DebugTest, SavingWithoutAnOpenFileFails) {
    // No open call comes first, so save has no file name to write to.
    kiv::IComponent* project = make("kiv.debug.Project");
    EXPECT_EQ(callProcedure(project, "save"), RESULT_NONE);
}

TEST_F(DebugTest, StartingRemoteDebugListensWithoutASessionAndStoppingSucceeds) {
    kiv::IComponent* project = make("kiv.debug.Project");
    // Neither a host nor a port was set, so the start has to work from the project's defaults.
    EXPECT_EQ(callProcedure(project, "startRemoteDebug"), RESULT_OK);
    kiv::IComponent* debugger = kiv::createComponent("kiv.debug.Debugger", nullptr);
    // Listening alone is not a session: isDebugging stays RESULT_NONE as long as no runner has
    // connected.
    EXPECT_EQ(callProcedure(debugger, "isDebugging"), RESULT_NONE);
    EXPECT_EQ(callProcedure(project, "stopRemoteDebug"), RESULT_OK);
}

TEST_F(DebugTest, APortThatIsTakenFailsTheStartOfRemoteDebugging) {
    // A listening socket of this process holds the port.
    const int taken = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(taken, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // sin_port is still zero from the initializer, so the system picks a free port and the test
    // depends on no fixed number.
    ASSERT_EQ(::bind(taken, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(taken, 1), 0);
    socklen_t length = sizeof address;
    // Overwrites address with the bound one, which is the only way to learn the port that was
    // picked.
    ASSERT_EQ(::getsockname(taken, reinterpret_cast<sockaddr*>(&address), &length), 0);
    kiv::IComponent* project = make("kiv.debug.Project");
    std::string host = "127.0.0.1";
    // The port is stored in network byte order. Port 28890 is 0x70DA; read without ntohs on a
    // little-endian machine it would come out as 0xDA70, or 55920.
    int port = ntohs(address.sin_port);
    callProcedure(project, "setHostPort", host, port);
    EXPECT_EQ(callProcedure(project, "startRemoteDebug"), RESULT_NONE);
    ::close(taken);
    // The same project and port succeed once the socket is closed, so the failed start left
    // nothing behind that blocks a retry.
    EXPECT_EQ(callProcedure(project, "startRemoteDebug"), RESULT_OK);
    EXPECT_EQ(callProcedure(project, "stopRemoteDebug"), RESULT_OK);
}

TEST_F(DebugTest, TheDebuggerIsOneInstanceThatIsNotDebuggingWithoutARunner) {
    kiv::IComponent* first = kiv::createComponent("kiv.debug.Debugger", nullptr);
    kiv::IComponent* second = kiv::createComponent("kiv.debug.Debugger", nullptr);
    ASSERT_NE(first, nullptr);
    // Both calls must give the same pointer, which is why a project set through first is visible
    // through second below.
    EXPECT_EQ(first, second);
    EXPECT_EQ(callProcedure(first, "isDebugging"), RESULT_NONE);
    kiv::IComponent* project = make("kiv.debug.Project");
    ASSERT_EQ(callProcedure(first, "setProject", project), RESULT_OK);
    EXPECT_EQ(second->getPlug("project"), project);
    // Releasing the project must also empty the debugger's plug, or the debugger would keep a
    // pointer to a component that is gone.
    release(project);
    EXPECT_EQ(first->getPlug("project"), nullptr);
}

// The executer's transport client calls it on the transport's thread until it ends: a
// released executer ends it before its own teardown begins.
TEST_F(DebugTest, AReleasedExecuterEndsItsTransportBeforeItsTeardown) {
    // Records how many components are live at the moment the executer's release is announced, a
    // point that cannot be observed from outside the release call.
    struct Watch : kiv::IComponentWrapper {
        void onComponentRelease(kiv::IComponent*) override {
            liveThen = kiv::ComponentManager::instance().count();
        }
        size_t liveThen = 0;
    } watch;
    kiv::IComponent* executer = make("kiv.debug.Executer");
    ASSERT_NE(executer, nullptr);
    // Without this connection onComponentRelease would not reach the watch and liveThen would stay
    // 0.
    ASSERT_TRUE(executer->runtimeData().connect(&watch));
    // Counted with the executer complete, so the difference seen later comes from the release
    // alone.
    const size_t live = kiv::ComponentManager::instance().count();
    release(executer);
    // One component fewer at the announcement is the transport client: if 7 were live before, the
    // watch must see 6. Seeing 7 would mean that the client was still there when the teardown
    // began.
    EXPECT_EQ(watch.liveThen, live - 1);
}

}  // namespace
