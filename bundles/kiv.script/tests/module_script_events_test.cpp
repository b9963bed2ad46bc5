// The script's wiring of parts' signals: the "event" entries a module's script keeps, and the
// module script editor that adds one with its function and shows it, on a real design widget.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <string>
#include <vector>

#include "kiv.gui/iteminfo.h"
#include "kiv.gui/widget/nativewidget.h"
#include "kiv.script/modulescript.h"
#include "kiv.script/modulescriptevents.h"
#include "kiv.script/qsciheaders.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/action.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/feature.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_OK;
using kiv::data::Record;

constexpr const char* kClicked = "kiv.gui.signal.button.clicked";

// A value that is not there leaves the string empty, so callers cannot tell missing from empty
// here.
std::string textOf(const Record& record, const char* name) {
    std::string text;
    record.getValueByName(name, text);
    return text;
}

// The name is the sender, an underscore and the last dotted part of the signal: "ok" and
// "kiv.gui.signal.button.clicked" give "ok_clicked". Characters a Lua name may not hold become
// underscores and a leading digit gets one in front, so "1 ok-b" with "changed" gives
// "_1_ok_b_changed".
TEST(ModuleScriptEventsTest, AnEntryIsNamedAfterItsSenderAndSignalAndAddedOnce) {
    const struct {
        const char* name;
        const char* sender;
        const char* signal;
        const char* taken;  // a member of the script of that name, in list "ss"
        const char* expect;
    } cases[] = {
        {"plain", "ok", kClicked, nullptr, "ok_clicked"},
        {"name taken by a slot", "ok", kClicked, "ok_clicked", "ok_clicked2"},
        {"no Lua name", "1 ok-b", "changed", nullptr, "_1_ok_b_changed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Record script("script");
        // Occupies the name in another list of the script. Functions share one namespace there, so
        // the new entry must step aside to "ok_clicked2" although "event" itself is still empty.
        if (c.taken != nullptr) script.get("ss").get(c.taken).setValueByName("key", "!7");
        bool added = false;
        EXPECT_EQ(kiv::script::addEvent(script, c.sender, c.signal, "!7", added), c.expect);
        EXPECT_TRUE(added);
        const Record& entry = script.const_at(std::string("event")).const_at(std::string(c.expect));
        ASSERT_TRUE(entry.isValid());
        // The entry keeps the sender and the full signal name as they were given; only the
        // function name is shortened and cleaned up.
        EXPECT_EQ(textOf(entry, "sender"), c.sender);
        EXPECT_EQ(textOf(entry, "type"), c.signal);
        EXPECT_EQ(textOf(entry, "key"), "!7");
        EXPECT_EQ(kiv::script::eventFunction(script, c.sender, c.signal), c.expect);
        // Asked again: the same function, no second entry.
        EXPECT_EQ(kiv::script::addEvent(script, c.sender, c.signal, "!7", added), c.expect);
        // The return value is the same for a new and an existing entry, so only this flag tells
        // the caller whether the script was changed.
        EXPECT_FALSE(added);
        EXPECT_EQ(script.const_at(std::string("event")).count(), 1u);
    }
    Record script("script");
    // An unwired signal gives an empty name, and asking on a script with no "event" list at all is
    // allowed.
    EXPECT_EQ(kiv::script::eventFunction(script, "ok", kClicked), "");
}

TEST(ModuleScriptEventsTest, AnEntryFollowsItsSendersRenameAndRemoval) {
    Record script("script");
    bool added = false;
    kiv::script::addEvent(script, "ok", kClicked, "!7", added);
    kiv::script::addEvent(script, "ok", "kiv.gui.signal.button.toggled", "!7", added);
    kiv::script::addEvent(script, "no", kClicked, "!7", added);
    // The result says whether any entry was changed; an unknown sender gives false.
    EXPECT_FALSE(kiv::script::renameEventSender(script, "gone", "go"));
    EXPECT_TRUE(kiv::script::renameEventSender(script, "ok", "go"));
    // Only the sender inside the entry changes. The function keeps the name ok_clicked, since the
    // script's text still defines it under that name.
    EXPECT_EQ(kiv::script::eventFunction(script, "go", kClicked), "ok_clicked");
    EXPECT_EQ(kiv::script::eventFunction(script, "go", "kiv.gui.signal.button.toggled"),
              "ok_toggled");
    EXPECT_EQ(kiv::script::eventFunction(script, "ok", kClicked), "");
    // After the rename no entry belongs to "ok" any more, while removing "go" takes both of its
    // entries in one call.
    EXPECT_FALSE(kiv::script::removeEventSender(script, "ok"));
    EXPECT_TRUE(kiv::script::removeEventSender(script, "go"));
    const Record& events = script.const_at(std::string("event"));
    ASSERT_EQ(events.count(), 1u);
    EXPECT_EQ(events.const_at(0u).keyword(), "no_clicked");
}

TEST(ModuleScriptEventsTest, TheFunctionsLineIsFoundByItsDefinitionOnly) {
    // The result is a row counted from zero, or -1 when there is no definition. A mention in a
    // comment, a plain call and a longer name that merely begins alike do not count, while "local"
    // and a space before the parenthesis are accepted.
    const struct {
        const char* text;
        int expect;
    } cases[] = {
        {"function ok_clicked(m)\nend\n", 0},
        {"-- ok_clicked(m)\nlocal function ok_clicked (m, on)\nend\n", 1},
        {"function ok_clicked2(m)\nend\n", -1},
        {"x = ok_clicked(m)\n", -1},
        {"", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kiv::script::functionLine(c.text, "ok_clicked"), c.expect);
    }
    const std::string text = "local a = 1";
    // The stub depends on the text it will be appended to. Here the last line has no line end, so
    // the stub begins with one to finish it and another for a blank line; after empty text it
    // begins directly with the function.
    const std::string joined = text + kiv::script::functionStub(text, "f");
    EXPECT_EQ(joined, "local a = 1\n\nfunction f(m, ...)\n\nend\n");
    EXPECT_EQ(kiv::script::functionStub("", "f"), "function f(m, ...)\n\nend\n");
}

// Works on the editor inside a real design widget, because the wiring follows actions on the UI
// view and is saved through the widget.
class ModuleScriptEditorEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool added = [] {
            const std::string run = KIV_BUNDLE_ROOT;
            kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
            return true;
        }();
        (void)added;
        ASSERT_NE(kiv::createComponent(std::string("kiv.gui.Application"), nullptr), nullptr);
        design = kiv::createComponent(std::string("kiv.gui.DesignWidget"), nullptr);
        ASSERT_NE(design, nullptr);
        // The editor is a plug of the design widget, so it is only borrowed here; releasing the
        // widget is all that TearDown does for both.
        editor = design->getPlug("scriptEditor");
        ASSERT_NE(editor, nullptr);
    }
    void TearDown() override {
        if (design != nullptr) design->release();
        kiv::BundleManager::instance().unloadAll();
    }
    // Asks the editor to show the function for a signal, adding the entry and the function where
    // they are missing. The last argument is stored as the entry's "key".
    kiv::RESULT open(std::string sender, std::string signal, std::string key) {
        return kiv::callProcedure(editor, "openEvent", sender, signal, key);
    }
    // The functions the sender's signals call, "name=type" each.
    std::vector<std::string> functionsOf(std::string sender) {
        Record out("functions");
        EXPECT_EQ(kiv::callProcedure(editor, "eventFunctions", sender, out), RESULT_OK);
        std::vector<std::string> names;
        for (unsigned i = 0; i < out.count(); ++i)
            names.push_back(out.const_at(i).keyword() + "=" + textOf(out.const_at(i), "type"));
        return names;
    }
    // A module whose script wires one clicked signal of each sender.
    kiv::RESULT loadWired(const std::vector<std::string>& senders) {
        // Each entry is named after its sender, so "ok" gets "ok_clicked". The script's text stays
        // empty, which keeps these tests to the wiring alone.
        Record module("m");
        Record& script = module.get("extend").get("script");
        script.setValueByName("type", "lua");
        script.get("lua").setValueByName("main", std::string());
        for (const std::string& sender : senders) {
            Record& entry = script.get("event").get(sender + "_clicked");
            entry.setValueByName("sender", sender);
            entry.setValueByName("type", std::string(kClicked));
            entry.setValueByName("key", std::string("!7"));
        }
        return kiv::callProcedure(design, "load", module);
    }
    // A part of that class on the UI view.
    kiv::RESULT addPart(std::string path, const char* classId) {
        IComponent* ui = design->getPlug("uiView");
        // Without a UI view the call returns RESULT_NONE, which the callers' comparison with
        // RESULT_OK turns into a failure.
        if (ui == nullptr) return kiv::RESULT_NONE;
        kiv::gui::ItemInfo what;
        what.classId = classId;
        Record properties;
        // The id is what follows the last dot: "scene.panel.ok" gives "ok". For a path without a
        // dot, rfind gives npos, which wraps to 0 when one is added, and the whole path is the id.
        properties.setValueByName("id", path.substr(path.rfind('.') + 1));
        int index = -1;
        IComponent* created = nullptr;
        return kiv::callProcedure(ui, "addComponent", path, what, properties, index, created);
    }
    // The senders whose signals the saved script still wires, in its order.
    std::vector<std::string> wiredSenders() {
        // Goes through a full save, so it shows what a module file would hold, whereas functionsOf
        // asks the editor for its current state.
        Record out;
        saveDesign(out);
        const Record& events = out.const_at(std::string("extend"))
                                   .const_at(std::string("script"))
                                   .const_at(std::string("event"));
        std::vector<std::string> senders;
        for (unsigned i = 0; i < events.count(); ++i)
            senders.push_back(textOf(events.const_at(i), "sender"));
        return senders;
    }
    std::string text() {
        std::string out;
        kiv::callProcedure(editor, "scriptText", out);
        return out;
    }
    // The design widget's save: the module view writes the definition afresh, then the editor.
    void saveDesign(Record& module) {
        // The record is emptied first, so any wiring in the result was put there by this save and
        // not left by an earlier one.
        module.clear();
        module.setKeyword("module");
        EXPECT_EQ(kiv::callProcedure(design, "save", module), RESULT_OK);
    }

    IComponent* design = nullptr;
    IComponent* editor = nullptr;
};

// A module without a script: the wiring makes one, with the entry and the function's stub, and
// the Script page shows the caret in its body; the save action marks the module modified.
TEST_F(ModuleScriptEditorEventsTest, WiringASignalOfAModuleWithoutScriptMakesTheScript) {
    Record module("m");
    module.setValueByName("guid", "{events}");
    ASSERT_EQ(kiv::callProcedure(design, "load", module), RESULT_OK);
    kiv::Action* save = kiv::actionOfFeature(
        kiv::Feature("kiv.common.feature.Action", editor->getPlug("saveAction")));
    ASSERT_NE(save, nullptr);
    // Switched off so that the check after opening the event shows the wiring itself enabled it,
    // with nothing typed by a user.
    save->setEnabled(false);
    auto* tabs = qobject_cast<QTabWidget*>(kiv::gui::nativeWidget(design));
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(tabs->currentIndex(), 2);
    // A sender without wiring gives an empty list and still RESULT_OK, which functionsOf checks
    // itself.
    EXPECT_TRUE(functionsOf("ok").empty());

    ASSERT_EQ(open("ok", kClicked, "!7"), RESULT_OK);
    EXPECT_EQ(text(), "function ok_clicked(m, ...)\n\nend\n");
    EXPECT_TRUE(save->enabled());
    EXPECT_EQ(tabs->currentIndex(), 2);
    int line = -1;
    int index = -1;
    qobject_cast<QsciScintilla*>(kiv::gui::nativeWidget(editor))->getCursorPosition(&line, &index);
    // The stub is "function", an empty line and "end", so row 1 is the empty line where the user
    // would start writing.
    EXPECT_EQ(line, 1) << "in the body";
    EXPECT_EQ(functionsOf("ok"), std::vector<std::string>{std::string("ok_clicked=") + kClicked});
    EXPECT_TRUE(functionsOf("other").empty());

    Record module2;
    saveDesign(module2);
    // The loaded module had only a guid, so the type, the entry and the text checked here were all
    // made by opening the event.
    const Record& script = module2.const_at(std::string("extend")).const_at(std::string("script"));
    EXPECT_EQ(textOf(script, "type"), "lua");
    const Record& entry = script.const_at(std::string("event")).const_at(std::string("ok_clicked"));
    EXPECT_EQ(textOf(entry, "sender"), "ok");
    EXPECT_EQ(textOf(entry, "type"), kClicked);
    EXPECT_EQ(textOf(entry, "key"), "!7");
    std::string type;
    std::string main;
    ASSERT_TRUE(kiv::script::readModuleScript(module2, type, main));
    EXPECT_EQ(main, "function ok_clicked(m, ...)\n\nend\n");
}

// A module with a script: a second signal gets its entry beside the first, a function the user
// wrote already is used as it is, and the script's other lists stay.
TEST_F(ModuleScriptEditorEventsTest, WiringKeepsTheScriptsEntriesAndItsWrittenFunctions) {
    // The definition of ok_toggled stands on row 3 and its body begins on row 4, which is where
    // the caret is expected. There is deliberately no ok_clicked in the text, although the script
    // wires it.
    const std::string kText =
        "function onModuleInit(m)\nend\n\nfunction ok_toggled(m, on)\n  m.x = on\nend\n";
    Record module("m");
    Record& script = module.get("extend").get("script");
    script.setValueByName("type", "lua");
    script.get("lua").setValueByName("main", kText);
    script.get("ss").get("onBegin").setValueByName("key", "!7");
    Record& first = script.get("event").get("ok_clicked");
    first.setValueByName("sender", "ok");
    first.setValueByName("type", kClicked);
    first.setValueByName("key", "!7");
    ASSERT_EQ(kiv::callProcedure(design, "load", module), RESULT_OK);

    // The signal has no entry yet but its function is already written under the name the entry
    // will get. Only the entry is added and the text stays as it is.
    ASSERT_EQ(open("ok", "kiv.gui.signal.button.toggled", "!7"), RESULT_OK);
    EXPECT_EQ(text(), kText) << "the written function is the one";
    int line = -1;
    int index = -1;
    qobject_cast<QsciScintilla*>(kiv::gui::nativeWidget(editor))->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 4);
    // Asked for the wired one: its function gets the stub the text lacks.
    ASSERT_EQ(open("ok", kClicked, "!7"), RESULT_OK);
    // The text already ends with a line end, so the stub adds just one more for a blank line
    // between the functions.
    EXPECT_EQ(text(), kText + "\nfunction ok_clicked(m, ...)\n\nend\n");
    EXPECT_EQ(functionsOf("ok").size(), 2u);

    Record out;
    saveDesign(out);
    const Record& kept = out.const_at(std::string("extend")).const_at(std::string("script"));
    const Record& events = kept.const_at(std::string("event"));
    ASSERT_EQ(events.count(), 2u);
    // The entry that was loaded stays first and the new one is appended behind it.
    EXPECT_EQ(events.const_at(0u).keyword(), "ok_clicked");
    EXPECT_EQ(events.const_at(1u).keyword(), "ok_toggled");
    EXPECT_TRUE(kept.const_at(std::string("ss")).const_at(std::string("onBegin")).isValid());
    // An entry without a sender could never be matched to a part, so the request is turned down
    // with RESULT_NONE.
    EXPECT_EQ(open("", kClicked, "!7"), kiv::RESULT_NONE) << "no sender";
}

// Renaming a button on the UI view moves its wiring to the new name; removing one drops its
// entries, while the text keeps its functions and other parts' entries stay.
TEST_F(ModuleScriptEditorEventsTest, TheWiringFollowsAPartRenamedOrRemovedOnTheUiView) {
    const std::string kText = "function ok_clicked(m, ...)\nend\n";
    Record module("m");
    Record& script = module.get("extend").get("script");
    script.setValueByName("type", "lua");
    script.get("lua").setValueByName("main", kText);
    const struct {
        const char* name;
        const char* sender;
    } wired[] = {{"ok_clicked", "ok"}, {"no_clicked", "no"}, {"timer_tick", "timer"}};
    // Three senders are wired but only "ok" and "no" become parts of the view below. "timer" has
    // no part there, and its entry has to survive both the rename and the removal.
    for (const auto& w : wired) {
        Record& entry = script.get("event").get(w.name);
        entry.setValueByName("sender", w.sender);
        entry.setValueByName("type", kClicked);
        entry.setValueByName("key", "!7");
    }
    ASSERT_EQ(kiv::callProcedure(design, "load", module), RESULT_OK);
    IComponent* ui = design->getPlug("uiView");
    ASSERT_NE(ui, nullptr);
    // The parts are added after the load, under names that the wiring already uses, so the test
    // also shows that adding a part does not touch existing entries.
    for (const char* name : {"ok", "no"}) {
        std::string path = std::string("scene.") + name;
        kiv::gui::ItemInfo what;
        what.classId = "kiv.gui.Button";
        Record properties;
        properties.setValueByName("id", std::string(name));
        int index = -1;
        IComponent* created = nullptr;
        ASSERT_EQ(kiv::callProcedure(ui, "addComponent", path, what, properties, index, created),
                  RESULT_OK);
    }

    std::string path = "scene.ok";
    std::string name = "go";
    ASSERT_EQ(kiv::callProcedure(design, "renameItem", path, name), RESULT_OK);
    // The sender is now "go", but the function is still ok_clicked, as the text defines it.
    EXPECT_EQ(functionsOf("go"), std::vector<std::string>{std::string("ok_clicked=") + kClicked});
    EXPECT_TRUE(functionsOf("ok").empty());
    path = "scene.no";
    ASSERT_EQ(kiv::callProcedure(ui, "removeItem", path), RESULT_OK);
    // Gives queued calls and Qt events several rounds to run after the removal before the wiring
    // is read. The rename above is read back at once.
    for (int i = 0; i < 4; ++i) {
        kiv_runlater_run();
        QApplication::processEvents();
    }
    EXPECT_TRUE(functionsOf("no").empty());

    Record out;
    saveDesign(out);
    const Record& events = out.const_at(std::string("extend"))
                               .const_at(std::string("script"))
                               .const_at(std::string("event"));
    ASSERT_EQ(events.count(), 2u);
    // The entry is still found under its old name, with only the sender in it changed; the text
    // checked last is the loaded one, unused functions included.
    EXPECT_EQ(textOf(events.const_at(std::string("ok_clicked")), "sender"), "go");
    EXPECT_EQ(textOf(events.const_at(std::string("timer_tick")), "sender"), "timer");
    EXPECT_EQ(text(), kText);
}

// A container renamed keeps its parts' wiring (a sender is the part's own name, not its path);
// removed, it takes the wiring of every part below it along with its own.
TEST_F(ModuleScriptEditorEventsTest, TheWiringOfAContainersPartsGoesWithTheContainer) {
    // The order matters for the comparisons below, because wiredSenders lists the entries as they
    // stand in the script. "no" is the only part that will lie outside the container.
    ASSERT_EQ(loadWired({"panel", "ok", "box", "deep", "no"}), RESULT_OK);
    // Containers are added before the parts inside them, since each path names its parent. "deep"
    // ends up two levels below "panel".
    ASSERT_EQ(addPart("scene.panel", "kiv.gui.GroupBox"), RESULT_OK);
    ASSERT_EQ(addPart("scene.panel.ok", "kiv.gui.Button"), RESULT_OK);
    ASSERT_EQ(addPart("scene.panel.box", "kiv.gui.GroupBox"), RESULT_OK);
    ASSERT_EQ(addPart("scene.panel.box.deep", "kiv.gui.Button"), RESULT_OK);
    ASSERT_EQ(addPart("scene.no", "kiv.gui.Button"), RESULT_OK);

    std::string path = "scene.panel";
    std::string name = "group";
    ASSERT_EQ(kiv::callProcedure(design, "renameItem", path, name), RESULT_OK);
    for (int i = 0; i < 4; ++i) {
        kiv_runlater_run();
        QApplication::processEvents();
    }
    // Only the container's own entry has a new sender. The paths of "ok", "box" and "deep" now
    // begin with scene.group, but their entries hold plain names and need no change.
    EXPECT_EQ(wiredSenders(), (std::vector<std::string>{"group", "ok", "box", "deep", "no"}));
    EXPECT_EQ(functionsOf("deep"),
              std::vector<std::string>{std::string("deep_clicked=") + kClicked});

    // The container is addressed by its new name from here on.
    path = "scene.group";
    ASSERT_EQ(kiv::callProcedure(design->getPlug("uiView"), "removeItem", path), RESULT_OK);
    for (int i = 0; i < 4; ++i) {
        kiv_runlater_run();
        QApplication::processEvents();
    }
    // "deep" is the telling one: it sits inside "box", so a removal that looked only at direct
    // children would leave its wiring behind.
    for (const char* gone : {"group", "ok", "box", "deep"}) {
        SCOPED_TRACE(gone);
        EXPECT_TRUE(functionsOf(gone).empty());
    }
    // The saved script must agree with the editor's answers above, with the entry of the part
    // outside the container as the only one left.
    EXPECT_EQ(wiredSenders(), std::vector<std::string>{"no"});
}

}  // namespace
