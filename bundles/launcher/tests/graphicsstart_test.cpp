/*
 * Checks how the launcher ties the runtime to the graphics library: log records passed across,
 * translations looked up, and the library started and stopped. The tests share process-wide state,
 * namely a log channel, the loaded language, and kx's translate function, resource aliases and run
 * mode. The log and translation tests therefore clear what they set, and each start is paired with
 * a stop. Results of a start are read back through kx's own queries.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "kiv/base/textutils.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kiv/runtime/config.h"
#include "kiv/runtime/language.h"
#include "kivtest/tempdir.h"
#include "kx/base/language.h"
#include "kx/base/resource.h"
#include "kx/base/runmode.h"
#include "kx/data/data.h"
#include "kx/init.h"
#include "launcher/graphicsstart.h"

namespace {

using kiv::launcher::KivKxSystemEventHandle;

TEST(LogBridge, PassesRecordsOnWithTheirLevelAsAFloat) {
    const std::wstring channel = L"launcher_test.bridge";
    // Emptied first, so that the count of 1 expected below cannot include older records.
    kiv::logClearChannel(channel);
    KivKxSystemEventHandle& bridge = KivKxSystemEventHandle::instance();
    EXPECT_TRUE(bridge.onLog(channel, L"five", 5, true));
    ASSERT_EQ(kiv::logRecordCountOfChannel(channel), 1);
    std::wstring text;
    float level = 0;
    // Text and level come back through the reference arguments, so a failed read ends the test
    // before they are compared. The int 5 is exact as a float, which makes plain equality fit.
    ASSERT_TRUE(kiv::logGetRecordByIndex(channel, 0, text, level));
    EXPECT_EQ(text, L"five");
    EXPECT_EQ(level, 5.0f);

    // The runtime's answer comes back: a record above the log's level is refused, one without
    // the keep flag is written but not kept.
    EXPECT_FALSE(bridge.onLog(channel, L"nine", 9, true));
    EXPECT_TRUE(bridge.onLog(channel, L"not kept", 3, false));
    EXPECT_EQ(kiv::logRecordCountOfChannel(channel), 1);
    kiv::logClearChannel(channel);
}

TEST(RuntimeTranslation, TheGraphicsLibraryTranslatesThroughTheRuntimesLanguage) {
    kivtest::TempDir dir;
    kiv::data::Record language;
    language.setValueByName("name", std::string("English"));
    // The child record's name is the context: tr("main", ...) finds its entries here.
    kiv::data::Record& main = language.push("main");
    main.setValueByName("打开", std::wstring(L"Open"));
    main.setValueByName("保存", std::wstring(L"Save"));
    ASSERT_TRUE(language.writeToRecordFile(dir.wfile("en.rec")));
    ASSERT_TRUE(kiv::initLanguage(dir.wfile("en.rec")));

    kiv::launcher::installRuntimeTranslation();
    // Two answers in a row: each stays what it was when the next one is asked.
    const std::wstring open = kx::tr("main", L"打开");
    const std::wstring save = kx::tr("main", L"保存");
    EXPECT_EQ(open, L"Open");
    EXPECT_EQ(save, L"Save");
    // A miss gives back the source text, whether the context is unknown, as here, or the context
    // lacks the entry, as in the next line.
    EXPECT_EQ(kx::tr("menu", L"打开"), L"打开");
    EXPECT_EQ(kx::tr("main", L"关闭"), L"关闭");
    // The hook goes before the language, so kx cannot ask through it once the language is cleared.
    kx::setTranslateFunc(nullptr);
    kiv::clearLanguage();
}

TEST(LogBridge, AnswersEveryEventWithFalse) {
    kx::Data event;
    EXPECT_FALSE(KivKxSystemEventHandle::instance().onEvent("command", event));
    EXPECT_FALSE(KivKxSystemEventHandle::instance().onEvent("", event));
}

}  // namespace

namespace {

TEST(GraphicsStart, RegistersTheFoldersStartsInRunModeAndStopsOnce) {
    kivtest::TempDir library;
    kivtest::TempDir system;
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is looked up.
    std::ofstream(library.file("a.txt")) << "a";
    std::ofstream(system.file("b.txt")) << "b";
    kx::appendResourceAlias(L"launcher_early", kiv::toWString(system.path()));

    kiv::launcher::startGraphicsLibrary(kiv::toWString(library.path()),
                                        kiv::toWString(system.path()), L"launcher_test");
    std::wstring path;
    EXPECT_TRUE(kx::getResourceUrl(L":lib/a.txt", path));
    EXPECT_EQ(path, library.wfile("a.txt"));
    EXPECT_TRUE(kx::getResourceUrl(L":sys/b.txt", path));
    EXPECT_EQ(path, system.wfile("b.txt"));
    // An alias set before the start survives it.
    EXPECT_TRUE(kx::getResourceUrl(L":launcher_early/b.txt", path));
    EXPECT_TRUE(kx::runMode());
    EXPECT_EQ(kx::getConfigFolder(),
              kiv::getSystemUserDataFolder() + L"/" + kiv::toWString(kiv::applicationName()));

    kiv::launcher::stopGraphicsLibrary();
    EXPECT_FALSE(kx::runMode());
    kiv::launcher::stopGraphicsLibrary();  // a second stop does nothing
    EXPECT_FALSE(kx::runMode());
}

// The name only counts at the process's first start (the designers' process tests see it).
TEST(GraphicsStart, ADesignerStartsInDesignMode) {
    kivtest::TempDir library;
    // Set to true beforehand, so that the false expected below has to come from the start itself.
    kx::setRunMode(true);
    kiv::launcher::startGraphicsLibrary(kiv::toWString(library.path()),
                                        kiv::toWString(library.path()), L"launcher_test",
                                        {"pxlt", false});
    EXPECT_FALSE(kx::runMode());
    kiv::launcher::stopGraphicsLibrary();
}

}  // namespace
