// The script table kx: result codes, logging, text splitting, resource paths, drawing files and
// the context menu.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>

#include "kx/base/appinfo.h"
#include "kx/base/encoding.h"
#include "kx/base/language.h"
#include "kx/base/runmode.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"
#include "kx/model/blockref.h"
#include "kx/value/objectref.h"
#include "log_testsupport.h"
#include "lua/luakx.h"
#include "lua/luaobject.h"
#include "script_snippet_support.h"

namespace {

using basetest::LogCatcher;

// The runner joins a snippet's results with ", ", so one string checks all eight codes and their
// order at once.
TEST(ScriptKx, ResultCodesHaveTheirValues) {
    scripttest::Snippets lua;
    EXPECT_EQ(lua.run("return kx.RES_ERROR, kx.RES_SUCCESS, kx.RES_PARAM_ERROR, "
                      "kx.RES_REENTRANT, kx.RES_UNDEFINE_COMMAND, kx.RES_UNDEFINE_PROPERTY, "
                      "kx.RES_INVALID_OBJECT, kx.RES_EDIT_MODE"),
              "0, 1, 2, 3, 4, 5, 6, 7");
    // The global kx and the entry in package.loaded must be one table, so that require('kx') hands
    // scripts the same functions and codes.
    EXPECT_EQ(lua.run("return package.loaded.kx == kx"), "true");
}

// The first argument becomes the log category and the second the text. A nil category is logged as
// an empty one, the number 12 as "12", and a missing message still writes a line with empty text.
// print has no category argument and uses the fixed "pxl_print".
TEST(ScriptKx, LogAndPrintWriteWithTheSourcePrefix) {
    struct Case {
        const char* code;
        const wchar_t* channel;
        const wchar_t* message;
    } cases[] = {
        {"kx.log('pump', 'started')", L"pump", L"started"},
        {"kx.log(nil, 'no channel')", L"", L"no channel"},
        {"kx.log('n', 12)", L"n", L"12"},
        {"kx.log('empty')", L"empty", L""},
        {"kx.print('shown')", L"pxl_print", L"shown"},
        {"kx.print('中文')", L"pxl_print", L"中文"},
    };
    scripttest::Snippets lua;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A fresh catcher for each case keeps the lines of earlier cases out of the count below.
        LogCatcher log;
        EXPECT_EQ(lua.run(c.code), "");
        const std::vector<LogCatcher::Line> lines = log.lines();
        // This must stop the test on failure, because the checks below read lines[0].
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].category, c.channel);
        EXPECT_EQ(lines[0].level, 3);
        const std::wstring& line = lines[0].text;
        // Only the start of the prefix is compared; what follows the comma is left open. The
        // message begins two characters after the closing bracket, past "] ", so "...] started"
        // gives "started".
        EXPECT_EQ(line.find(L"[bundles/libpxl/libpxl/lua_kx , "), 0u) << line;
        const size_t end = line.find(L"] ");
        ASSERT_NE(end, std::wstring::npos);
        EXPECT_EQ(line.substr(end + 2), c.message);
    }
}

// Only the first character of the separator counts: 'a,b;c' with ',;' gives "a" and "b;c". Numbers
// are taken as text, so 1213 split at "1" gives an empty part, which is dropped, then "2" and "3".
// When no part is left, or an argument is unusable, the answer is nil and not an empty table.
TEST(ScriptKx, SplitStringYieldsNonEmptyParts) {
    struct Case {
        const char* call;
        const char* expected;  // the parts joined by "|", or the result's text
    } cases[] = {
        {"kx.splitString('a,b,,c', ',')", "a|b|c"}, {"kx.splitString(',a,', ',')", "a"},
        {"kx.splitString('a,b;c', ',;')", "a|b;c"}, {"kx.splitString(1213, 1)", "2|3"},
        {"kx.splitString('abc', ',')", "abc"},      {"kx.splitString('', ',')", "nil"},
        {"kx.splitString(',,', ',')", "nil"},       {"kx.splitString('abc', '')", "nil"},
        {"kx.splitString(nil, ',')", "nil"},        {"kx.splitString('a,b')", "nil"},
        {"kx.splitString({}, ',')", "nil"},
    };
    scripttest::Snippets lua;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // When the result is no table the call is made again inside select('#', ...), which tells
        // an explicit nil (one result) from no result at all; the latter would answer 'count'.
        EXPECT_EQ(lua.run(std::string("local t = ") + c.call +
                          " if type(t) == 'table' then return table.concat(t, '|') end "
                          "if select('#', " +
                          c.call +
                          ") ~= 1 then return 'count' end "
                          "return t"),
                  c.expected);
    }
}

// The translator answers by reference, so the text lives in a static that the next call
// overwrites.
const std::wstring& translated(const std::string& context, const std::wstring& text) {
    static std::wstring answer;
    answer = kx::toWString(context) + L":" + text + L"!";
    return answer;
}

TEST(ScriptKx, SmallServices) {
    scripttest::Snippets lua;
    EXPECT_EQ(lua.run("return kx.runMode()"), kx::runMode() ? "true" : "false");
    // The translate function is shared by the whole process, so it is taken out again right after
    // the check.
    kx::setTranslateFunc(&translated);
    EXPECT_EQ(lua.run("return kx.tr('ctx', '中文')"), "ctx:中文!");
    kx::setTranslateFunc(nullptr);
    EXPECT_EQ(lua.run("return kx.initLanguage('')"), "false");
    EXPECT_EQ(lua.run("return kx.initLanguage('/nonexistent/lang.dat')"), "false");
    // The text before the comma is empty: a failed lookup gives an empty string and false, not nil
    // and false.
    EXPECT_EQ(lua.run("return kx.getResourceUrl()"), ", false");
    EXPECT_EQ(lua.run("return kx.getResourceUrl('/nonexistent/file.wav')"), ", false");
    // Bad arguments do nothing and raise nothing.
    EXPECT_EQ(lua.run("kx.sound(1.0, 0, 200) kx.sound('a') kx.playWav({}) "
                      "kx.playWav('/nonexistent.wav') return 1"),
              "1");
    // Without a widget application nothing is shown; with one (other suites may have made it)
    // the modal box is closed as soon as it shows.
    QTimer closer;
    // The message box blocks the snippet in its own event loop, so only a timer can close it. The
    // timer repeats because the box may not be active yet at the first tick.
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    // The cast gives null both when there is no application and when it is one without widgets,
    // and then the timer stays off.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) closer.start(10);
    EXPECT_EQ(lua.run("kx.showMessageBox('t', 'x') return 1"), "1");
}

// A resource root with a drawing file in the text form, and a folder outside it.
class ScriptKxFiles : public ::testing::Test {
protected:
    // The resource root is shared by the process: the old one is saved before the body replaces
    // it, and the destructor puts it back.
    ScriptKxFiles() : savedRoot_(kx::appInfo().resourceRoot) {
        root_ = dir_.path() + "/root";
        outside_ = dir_.path() + "/outside";
        QDir().mkpath(root_);
        QDir().mkpath(outside_);
        kx::appInfo().resourceRoot = root_.toStdWString();
        EXPECT_TRUE(tree_.readFromString("drawing{ class=\"demo\"; items{ a=1; b=\"text\" } }"));
        EXPECT_TRUE(kx::writePxlFile((root_ + "/in.pxl").toStdWString(), tree_, kx::PXL_TEXT));
        // This file really exists, so a failed read of it shows a refused path and not a missing
        // file.
        EXPECT_TRUE(kx::writePxlFile((outside_ + "/out.pxl").toStdWString(), tree_, kx::PXL_TEXT));
    }
    ~ScriptKxFiles() override { kx::appInfo().resourceRoot = savedRoot_; }

    std::wstring savedRoot_;
    QTemporaryDir dir_;
    QString root_;
    QString outside_;
    kx::Data tree_;
    scripttest::Snippets lua_;
};

TEST_F(ScriptKxFiles, ADrawingReadFromTheRootIsWrittenBackAsText) {
    EXPECT_EQ(lua_.run("local d, ok = kx.readPxlFile('in.pxl') "
                       "return ok, kx.writePxlFile('copy.pxl', d)"),
              "true, true");
    // The copy is read natively, which also yields the format found, and is then compared with the
    // source tree through their text forms.
    kx::Data copy;
    EXPECT_EQ(kx::readPxlFile((root_ + "/copy.pxl").toStdWString(), copy), kx::PXL_TEXT);
    std::string expected, written;
    ASSERT_TRUE(tree_.writeToString(expected));
    ASSERT_TRUE(copy.writeToString(written));
    EXPECT_EQ(written, expected);

    const QString absolute = root_ + "/in.pxl";
    // An absolute path is accepted as long as it lies inside the root; select(2, ...) keeps just
    // the success flag.
    EXPECT_EQ(lua_.run("return select(2, kx.readPxlFile('" + absolute.toStdString() + "'))"),
              "true");
}

// Refused paths answer like missing files, whether they are absolute or climb out with "..", so a
// script gets no error to catch.
TEST_F(ScriptKxFiles, PathsOutsideTheRootsAreRefused) {
    const std::string outside = outside_.toStdString();
    struct Case {
        std::string code;
        std::string expected;
    } cases[] = {
        {"return kx.readPxlFile('missing.pxl')", "nil, false"},
        {"return kx.readPxlFile('" + outside + "/out.pxl')", "nil, false"},
        {"return kx.readPxlFile('../outside/out.pxl')", "nil, false"},
        {"return kx.readPxlFile()", "nil, false"},
        {"return kx.writePxlFile('" + outside + "/new.pxl', Data.new())", "false"},
        {"return kx.writePxlFile('../outside/new.pxl', Data.new())", "false"},
        {"return kx.writePxlFile(nil, Data.new())", "false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(lua_.run(c.code), c.expected);
    }
    // A false answer is not enough: nothing may have been created outside the root either.
    EXPECT_FALSE(QFile::exists(outside_ + "/new.pxl"));
    // A second argument that is no tree raises an error, unlike a bad path, and must not leave an
    // empty file behind.
    EXPECT_NE(lua_.run("return kx.writePxlFile('x.pxl', 5)").find("error: "), std::string::npos);
    EXPECT_FALSE(QFile::exists(root_ + "/x.pxl"));
}

// Records the menu request of the last call and picks the given command.
struct MenuProbe {
    // Stands in for the user's choice: an empty pick means the menu was closed without a command.
    // The state is static because the handler is installed as a plain function.
    static bool show(const QPointF& point, const kx::Data& items, std::string& command) {
        shownAt = point;
        command = pick;
        return !pick.empty();
    }
    static QPointF shownAt;
    static std::string pick;
};
QPointF MenuProbe::shownAt;
std::string MenuProbe::pick;

TEST(ScriptKx, PopupMenuNeedsAViewALiveObjectAPointAndATree) {
    scripttest::Snippets lua;
    auto object = std::make_unique<kx::BlockRef>();
    lua::pushObject(lua.state(), kx::DbObjectReader(object.get()));
    lua_setglobal(lua.state(), "o");
    const std::string call = "return kx.popupMenu(o, Point.new(1.5, 2), Data.new('m'))";

    // With no handler installed even a correct call answers false.
    lua::setScriptMenuHandler(nullptr);
    EXPECT_EQ(lua.run(call), "false");
    EXPECT_EQ(lua.run("return kx.popupMenu(1, 2, 3)"), "false");

    lua::setScriptMenuHandler(&MenuProbe::show);
    MenuProbe::pick = "open";
    EXPECT_EQ(lua.run(call), "true, open");
    EXPECT_EQ(MenuProbe::shownAt, QPointF(1.5, 2));
    // With nothing picked the script gets a single false, without a command text.
    MenuProbe::pick.clear();
    EXPECT_EQ(lua.run(call), "false");
    EXPECT_EQ(lua.run("return kx.popupMenu({}, Point.new(1, 2), Data.new())"), "false");
    EXPECT_EQ(lua.run("return kx.popupMenu(o, Point.new(1, 2), Data.none())"), "false");
    // A point or tree of the wrong type raises an error, while a wrong object or an empty tree
    // above merely answers false.
    EXPECT_NE(lua.run("return kx.popupMenu(o, 1, Data.new())").find("error: "), std::string::npos);
    EXPECT_NE(lua.run("return kx.popupMenu(o, Point.new(), 1)").find("error: "), std::string::npos);

    // The Lua global o outlives the object. As the probe would now pick "open", the false below
    // shows that the call stopped before reaching the handler.
    object.reset();
    MenuProbe::pick = "open";
    EXPECT_EQ(lua.run(call), "false");
    // The handler is not tied to this test's machine, so it is removed for the tests that follow.
    lua::setScriptMenuHandler(nullptr);
}

}  // namespace
