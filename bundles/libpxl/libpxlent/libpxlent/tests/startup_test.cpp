// Start-up of the entity library: resource roots, commands, font and the start-up definition.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontDatabase>
#include <string>
#include <vector>

#include "entity_testsupport.h"
#include "kx/base/resource.h"
#include "kx/base/systemevent.h"
#include "kx/edit/command.h"
#include "kx/init.h"
#include "libpxlent/commands/commands.h"
#include "libpxlent/libpxlent.h"

namespace {

struct RecordingEvents : kx::SystemEventHandler {
    bool onLog(const std::wstring& category, const std::wstring& text, int, bool) override {
        if (category == L"log") lines.push_back(text);
        return true;
    }
    bool onEvent(const std::string&, const kx::Data&) override { return true; }
    std::vector<std::wstring> lines;
};

std::wstring resolved(const std::wstring& url) {
    std::wstring path;
    return kx::getResourceUrl(url, path) ? path : std::wstring();
}

// Starts the library through kx::initPxlApp and leaves it started without the handler, in
// design mode, as the other tests expect it.
std::vector<std::wstring> startWith(kx::AppDefine define) {
    RecordingEvents events;
    define.eventHandler = &events;
    kx::initPxlApp(define);
    kx::stop();
    kx::init("pxlent_tests", L"", L"", L"", L"", false, nullptr, false);
    return events.lines;
}

bool endsWith(const std::wstring& text, const std::wstring& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(EntityLibStartup, EmptyRootsMapUnderTheProgramFolderAndAreLogged) {
    entitytest::ensureGuiApplication();
    const std::wstring program = QCoreApplication::applicationDirPath().toStdWString();
    const std::vector<std::wstring> lines = startWith(kx::AppDefine());

    EXPECT_EQ(resolved(L":lib"), program + L"/pxl/lib");
    EXPECT_EQ(resolved(L":sys"), program + L"/pxl/sys");
    EXPECT_EQ(resolved(L":prj"), program + L"/pxl/prj");
    EXPECT_EQ(resolved(L":wgt"), program + L"/pxl/wgt");
    ASSERT_EQ(lines.size(), 4u);
    const wchar_t* labels[] = {L"pxl lib:", L"pxl sys:", L"projects root:", L"widgets root:"};
    const wchar_t* suffixes[] = {L"/pxl/lib", L"/pxl/sys", L"/pxl/prj", L"/pxl/wgt"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(lines[i].find(labels[i]), std::wstring::npos) << lines[i];
        EXPECT_TRUE(endsWith(lines[i], program + suffixes[i])) << lines[i];
        EXPECT_EQ(lines[i].rfind(L"[", 0), 0u) << "origin prefix: " << lines[i];
    }
}

TEST(EntityLibStartup, AGivenRootIsUsedUnchangedAndTheOthersDefault) {
    entitytest::ensureGuiApplication();
    const std::wstring program = QCoreApplication::applicationDirPath().toStdWString();
    kx::AppDefine define;
    define.libFolder = L"/tmp/pxlent_lib_root";
    startWith(define);
    EXPECT_EQ(resolved(L":lib"), L"/tmp/pxlent_lib_root");
    EXPECT_EQ(resolved(L":sys"), program + L"/pxl/sys");
}

int hostRuns = 0;
kx::CommandResult hostLine(kx::Command&) {
    ++hostRuns;
    return kx::CommandDone;
}

TEST(EntityLibStartup, CommandsAreRegisteredInOrderAndAHostCommandIsKept) {
    entitytest::ensureGuiApplication();
    int count = 0;
    const kx::EntityCommand* table = kx::entityCommands(count);
    ASSERT_EQ(count, 32);
    EXPECT_STREQ(table[0].name, "line");
    EXPECT_STREQ(table[22].name, "option");
    EXPECT_STREQ(table[31].name, "subtracted");

    kx::Command::unreg("line");
    ASSERT_TRUE(kx::Command::reg("line", &hostLine));
    kx::initEntityLib();
    for (int i = 0; i < count; ++i) EXPECT_TRUE(kx::Command::has(table[i].name)) << table[i].name;
    kx::Data data;
    hostRuns = 0;
    kx::Command::run("line", data);
    EXPECT_EQ(hostRuns, 1);

    // Put the library's own command back for the other tests.
    kx::Command::unreg("line");
    kx::initEntityLib();
    EXPECT_TRUE(kx::Command::has("line"));
}

TEST(EntityLibStartup, TheSevenSegmentFontIsInstalled) {
    entitytest::ensureGuiApplication();
    kx::addFonts();
    EXPECT_TRUE(QFontDatabase().families().contains(QStringLiteral("DSEG7 Classic")));
}

struct NullHandler : kx::SystemEventHandler {
    bool onLog(const std::wstring&, const std::wstring&, int, bool) override { return true; }
    bool onEvent(const std::string&, const kx::Data&) override { return true; }
};

TEST(EntityLibStartup, AMovedDefinitionKeepsFlagAndHandlerButLosesItsStrings) {
    NullHandler handler;
    kx::AppDefine source(&handler);
    source.name = "app";
    source.wideName = L"应用";
    source.libFolder = L"/lib";
    source.logFileName = L"app.log";
    source.appendLog = true;

    const kx::AppDefine copy = source;
    EXPECT_EQ(copy.libFolder, L"/lib");
    EXPECT_EQ(source.name, "app");

    kx::AppDefine moved(std::move(source));
    EXPECT_EQ(moved.name, "app");
    EXPECT_EQ(moved.wideName, L"应用");
    EXPECT_EQ(moved.logFileName, L"app.log");
    EXPECT_TRUE(source.name.empty());          // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(source.libFolder.empty());     // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(source.appendLog);             // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(source.eventHandler, &handler);  // NOLINT(bugprone-use-after-move)

    kx::AppDefine assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.libFolder, L"/lib");
    EXPECT_TRUE(moved.wideName.empty());      // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(moved.eventHandler, &handler);  // NOLINT(bugprone-use-after-move)
}

}  // namespace
