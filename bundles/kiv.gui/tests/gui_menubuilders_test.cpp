// Menus from menu defines: the filter's separator and visibility rules, menus filled from the
// filtered record (shared actions, removed items, stale action numbers), and the pop-up menu
// service called by id, closed by choosing an item.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/menu/menublockfeature.h"
#include "kiv.gui/menu/menubuilders.h"
#include "kiv.gui/menu/uimenu.h"
#include "kiv.gui/signals.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/actionmap.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/feature.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace {

using guitest::call;
using guitest::Made;
using kiv::data::Record;

class CountingAction : public kiv::Action {
public:
    // The label is the widened id, so menu texts can be checked against the ids used in the short
    // forms.
    CountingAction(const std::string& id, bool visible) {
        create(id, std::wstring(id.begin(), id.end()), nullptr, "");
        setVisible(visible);
    }
    // Some tests end an action early with destroy while this object lives on. The check keeps the
    // destructor from destroying it a second time.
    ~CountingAction() override {
        if (actionValid()) destroy();
    }
    void onRun() override { ++runs; }
    int runs = 0;
};

// Actions by id: lower case visible, upper case hidden.
class Actions {
public:
    // Returns the same action whenever an id is asked for again, so "a" at the top level and "a"
    // inside a sub-menu share one run counter. The actions are held by pointer, so the addresses
    // put into the map stay valid while the vector grows.
    kiv::Action* get(const std::string& id) {
        for (auto& action : actions_) {
            if (action->id() == id) return action.get();
        }
        // The cast matters because islower is undefined for negative char values.
        bool visible = !id.empty() && std::islower(static_cast<unsigned char>(id[0]));
        actions_.push_back(std::make_unique<CountingAction>(id, visible));
        map_.add(id, actions_.back().get());
        return actions_.back().get();
    }
    const kiv::ActionMap& map() const { return map_; }

private:
    // Declared before the map so that it is destroyed after it; the map's pointers never outlive
    // the actions they name.
    std::vector<std::unique_ptr<CountingAction>> actions_;
    kiv::ActionMap map_;
};

// An ordered menu level from a short form: "-" a separator, "name[...]" a sub-menu, other
// words action ids; entries separated by blanks.
void build(Record& level, const std::string& text, size_t& at, Actions& actions, int& separators) {
    // The position is shared by reference over all levels: a nested call consumes its own "]" and
    // returns, and the outer loop goes on right behind it. The separator counter is shared too, so
    // "a - sub[ - c ]" gives the distinct keywords sep1 and sep2.
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        if (text[at] == ']') {
            ++at;
            return;
        }
        // A word ends at a blank or a bracket. A sub-menu is recognised by "[" directly behind its
        // name; with a blank between them the name would be taken for an action.
        size_t end = text.find_first_of(" []", at);
        std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end;
        if (word == "-") {
            level.push("sep" + std::to_string(++separators)).setValueByName("type", 3);
        } else if (at < text.size() && text[at] == '[') {
            ++at;
            Record& menu = level.push(word);
            menu.setValueByName("type", 1);
            menu.setValueByName("title", std::wstring(word.begin(), word.end()));
            // The path is only the menu's own name, also for nested menus. It has to be present,
            // since a sub-menu without "path" is not built into a menu.
            menu.setValueByName("path", word);
            build(menu, text, at, actions, separators);
        } else {
            // Called for its effect: it creates the action and enters it in the map, where the
            // filter looks up whether it is visible.
            actions.get(word);
            level.push(word).setValueByName("type", 2);
        }
    }
}

void ordered(Record& root, const std::string& text, Actions& actions) {
    size_t at = 0;
    int separators = 0;
    build(root, text, at, actions, separators);
}

// Separators are told by the keyword prefix "sep" that build gives them, not by their type, so an
// action id in a test case must not begin with "sep".
std::string renderItems(const Record& level) {
    std::string text;
    for (unsigned i = 0; i < level.count(); ++i) {
        const Record& child = level.const_at(i);
        if (!text.empty()) text += " ";
        text += child.keyword().rfind("sep", 0) == 0 ? "-" : child.keyword();
        if (child.count() != 0) text += "[" + renderItems(child) + "]";
    }
    return text;
}

TEST(GuiMenuBuilders, TheFilterDropsHiddenItemsEmptyMenusAndStraySeparators) {
    struct Case {
        const char* define;
        const char* shown;
    };
    const Case cases[] = {
        {"- a - - B -", "a"},
        {"a - sub[ B ] - b", "a - b"},
        {"A B", ""},
        {"- -", ""},
        {"a sub[ - c - ] - d", "a sub[c] - d"},
        {"a - outer[ inner[ H ] ] - b", "a - b"},
    };
    // In "a - sub[ B ] - b" the hidden B leaves the sub-menu empty, so it is dropped; the
    // separators around it then meet and only one stays, giving "a - b". In "a - outer[ inner[ H ]
    // ] - b" the same happens over two levels. Separators at the start or end of a level vanish as
    // well.
    for (const Case& c : cases) {
        Actions actions;
        Record source;
        ordered(source, c.define, actions);
        Record out;
        bool kept = kiv::gui::filterMenuDefine(source, actions.map(), out);
        EXPECT_EQ(renderItems(out), c.shown) << c.define;
        // The return value has to agree with the record: true exactly when at least one entry is
        // left.
        EXPECT_EQ(kept, out.count() != 0) << c.define;
    }
}

TEST(GuiMenuBuilders, AMenuSharesActionsAndLosesItemsWhoseActionEnds) {
    guitest::application();
    Actions actions;
    Record source;
    ordered(source, "a - sub[ a b ] c", actions);
    Record& untitled = source.push("nopath");  // a sub-menu without "path" is not built
    untitled.setValueByName("type", 1);
    untitled.setValueByName("title", std::wstring(L"No path"));
    untitled.push("a").setValueByName("type", 2);
    Record filtered;
    kiv::gui::filterMenuDefine(source, actions.map(), filtered);
    // Added after filtering, with an action number that matches no live action. fillMenu has to
    // skip it, so it is not among the five entries counted below.
    filtered.push("forged").setValueByName("type", 2);
    filtered.at("forged").setValueByName("action", 0x7fffffffffffULL);  // names no live action

    kiv::gui::UiMenu menu(nullptr, nullptr);
    // An entry placed beforehand shows that fillMenu appends to the menu and does not clear it
    // first.
    menu.addAction(QStringLiteral("kept"));
    ASSERT_TRUE(kiv::gui::fillMenu(&menu, filtered));
    QList<QAction*> entries = menu.actions();
    ASSERT_EQ(entries.size(), 5);  // kept, a, separator, sub, c
    EXPECT_EQ(entries[0]->text(), QStringLiteral("kept"));
    // The action's label is "a"; the entry shows it with a blank on either side.
    EXPECT_EQ(entries[1]->text(), QStringLiteral(" a "));
    EXPECT_TRUE(entries[2]->isSeparator());
    QMenu* sub = entries[3]->menu();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->title(), QStringLiteral("sub"));
    ASSERT_EQ(sub->actions().size(), 2);

    entries[1]->trigger();
    sub->actions()[0]->trigger();
    auto* a = static_cast<CountingAction*>(actions.get("a"));
    EXPECT_EQ(a->runs, 2);  // both entries run the one action

    actions.get("c")->destroy();
    QCoreApplication::processEvents();
    // Qt leaves objects marked with deleteLater alone in processEvents at this level, so the
    // deferred deletes have to be sent explicitly before the entry count drops from 5 to 4.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(menu.actions().size(), 4);
    menu.clearItems();
    EXPECT_TRUE(menu.actions().isEmpty());
    actions.get("b")->destroy();  // after clearing: touches no entry
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A UI definition holding the menu define "" with the entries and the actions given.
struct PopupDefine {
    Made ui{"kiv.gui.UiDefine"};
    // The actions must be added to the UI definition as well as to the menu: the menu keeps only
    // ids, which are looked up among the definition's actions. The actions stay with the caller,
    // so tests declare them before this object and they outlive it.
    explicit PopupDefine(const std::vector<kiv::Action*>& actions) {
        kiv::IComponent* resource = ui->getPlug("resource");
        std::string name;
        kiv::IComponent* menu = nullptr;
        call(resource, "createMenuDefine", {&name, &menu});
        for (kiv::Action* action : actions) {
            kiv::Action* handle = action;
            call(ui.get(), "addAction", {&handle});
            std::string path, id = action->id();
            call(menu, "appendAction", {&path, &id});
        }
    }
};

// allWidgets also returns hidden widgets, so a menu that was closed but not yet deleted still
// counts.
int menusAlive() {
    int count = 0;
    for (QWidget* widget : QApplication::allWidgets())
        count += qobject_cast<QMenu*>(widget) != nullptr;
    return count;
}

// The order of the pushes is the service's parameter order: parent, x, y, UI definition, menu
// name. The addresses point to locals that live until the call returns.
kiv::RESULT popup(kiv::IComponent* ui, int x, int y) {
    kiv::IComponent* parent = nullptr;
    std::string name;
    kiv::ProcArgs args;
    args.push(&parent);
    args.push(&x);
    args.push(&y);
    args.push(&ui);
    args.push(&name);
    return kiv::callStaticService("kiv.gui.service.Menu.popup", args.data());
}

TEST(GuiMenuBuilders, ThePopupServiceRunsTheChosenItemOnceAndLeavesNothing) {
    guitest::application();
    CountingAction first("first", true), second("second", true);
    PopupDefine define({&first, &second});
    // Menus left for deferred deletion by earlier tests would otherwise be counted now and be gone
    // at the end, making the two counts differ for no reason of this test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int before = menusAlive();
    bool chosen = false;
    // The popup call returns only when its menu is closed, so the choice has to be queued
    // beforehand. The timer fires once the menu's own event loop runs.
    QTimer::singleShot(0, [&chosen] {
        QWidget* shown = QApplication::activePopupWidget();
        auto* menu = qobject_cast<QMenu*>(shown);
        if (menu == nullptr || menu->actions().isEmpty()) return;
        chosen = true;
        menu->actions().first()->trigger();
        // Triggering an action from code does not close the menu, so without this line the popup
        // call would keep waiting.
        menu->close();
    });
    EXPECT_EQ(popup(define.ui.get(), 10, 10), kiv::RESULT_OK);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(second.runs, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(menusAlive(), before);
}

TEST(GuiMenuBuilders, ThePopupServiceShowsNothingWithoutAVisibleItem) {
    guitest::application();
    CountingAction hidden("hidden", false);
    PopupDefine define({&hidden});
    EXPECT_EQ(popup(define.ui.get(), 0, 0), kiv::RESULT_NONE);
    // A missing UI definition gives the same answer as a menu whose entries are all hidden, so a
    // caller cannot tell the two apart by the result.
    EXPECT_EQ(popup(nullptr, 0, 0), kiv::RESULT_NONE);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Chooses the first entry of the menu that pops up next; tells whether one popped up.
void chooseFirstEntryOfNextPopup(bool& chosen) {
    // The flag is captured by reference and must live until the timer has fired. The tests keep it
    // in a local variable and make the popup call right after this one.
    QTimer::singleShot(0, [&chosen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || menu->actions().isEmpty()) return;
        chosen = true;
        menu->actions().first()->trigger();
        menu->close();
    });
}

kiv::IComponent* actionBlock(Made& block, const std::string& id) {
    block->setProperty("Id", guitest::Values("_id", id).record, kiv::Order::nil());
    return block.get();
}

TEST(GuiMenuBuilders, APopupBlockShowsItsSelectedChain) {
    guitest::application();
    Made popupBlock("kiv.gui.PopupMenuBlock");
    Made first("kiv.gui.MenuBlock"), second("kiv.gui.MenuBlock");
    ASSERT_TRUE(popupBlock->installPlugToSlot("MenuBlocks", actionBlock(first, "first")));
    ASSERT_TRUE(popupBlock->installPlugToSlot("MenuBlocks", actionBlock(second, "second")));
    Made spy("kiv.guitest.Spy");
    for (kiv::IComponent* block : {first.get(), second.get()}) {
        ASSERT_TRUE(kiv::connectSignal(
            block, kiv::EventId(kiv::gui::kActionExecSignal.id, kiv::gui::kActionExecSignal.key),
            spy.get(), "onActionExec", false));
    }
    kiv::IComponent* none = nullptr;
    int x = 5, y = 5;
    bool chosen = false;
    chooseFirstEntryOfNextPopup(chosen);
    EXPECT_EQ(call(popupBlock.get(), "popup", {&none, &x, &y}), kiv::RESULT_OK);
    EXPECT_TRUE(chosen);
    // The block to show is chosen by wrapping it in a feature; reading the current block back
    // confirms the switch before the second popup.
    kiv::Feature selected(kiv::gui::feature::kMenuBlock, second.get());
    EXPECT_EQ(call(popupBlock.get(), "selectMenuBlock", {&selected}), kiv::RESULT_OK);
    kiv::Feature current;
    call(popupBlock.get(), "currentMenuBlock", {&current});
    EXPECT_EQ(current.component(), second.get());
    chosen = false;
    chooseFirstEntryOfNextPopup(chosen);
    EXPECT_EQ(call(popupBlock.get(), "popup", {&none, &x, &y}), kiv::RESULT_OK);
    EXPECT_TRUE(chosen);
    // Both blocks report to one spy, so the total of 2 stands for one signal from each popup.
    EXPECT_EQ(guitest::records(spy.get()).size(), 2u);

    // The selected block is taken away while the first is still plugged in. The popup does not
    // fall back to the remaining chain; it answers RESULT_NONE and shows nothing.
    popupBlock->uninstallPlugFromSlot("MenuBlocks", second.get());
    EXPECT_EQ(call(popupBlock.get(), "popup", {&none, &x, &y}), kiv::RESULT_NONE);
}

}  // namespace
