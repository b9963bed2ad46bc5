// The menu, tool-bar and status-bar defines: golden display orders of appends and "before"
// inserts, entries defined once (6), unplaced path steps, replays into another define where the
// first definition of an entry wins, and the tool bar's options.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace {

using guitest::call;
using guitest::Made;
using kiv::data::Record;

// "a,b(c,d)": the keywords of an ordered record, sub-levels in brackets.
std::string render(const Record& level) {
    std::string text;
    // The walk follows the record's own order, so the text shows display order as the define built
    // it.
    for (unsigned i = 0; i < level.count(); ++i) {
        const Record& child = level.const_at(i);
        if (!text.empty()) text += ",";
        text += child.keyword();
        // A level without children gets no brackets, so an empty sub-menu reads just like a plain
        // entry.
        if (child.count() != 0) text += "(" + render(child) + ")";
    }
    return text;
}

// One define operation by name with narrow texts; "title" arguments are given as wide texts.
struct Op {
    const char* name;
    // The texts stand in the order of the operation's arguments; for the menu inserts, the sibling
    // to go before is the last one.
    std::vector<std::string> texts;
};

// wideAt lists the argument positions that are passed as wide texts. The arguments travel as
// untyped pointers, so nothing converts a string of the wrong kind, and the positions must match
// the operation called.
kiv::RESULT run(kiv::IComponent* define, const Op& op, const std::vector<int>& wideAt = {}) {
    std::vector<std::string> narrow(op.texts.begin(), op.texts.end());
    // Both vectors get their full size before the loop because args keeps pointers to their
    // elements. Growing either one later could move the strings and leave those pointers dangling.
    std::vector<std::wstring> wide(narrow.size());
    std::vector<void*> args;
    for (size_t i = 0; i < narrow.size(); ++i) {
        bool isWide = false;
        for (int at : wideAt) isWide = isWide || at == static_cast<int>(i);
        if (isWide) {
            // Each char is widened by itself, which is right for the ASCII titles used here but
            // would garble multi-byte text.
            wide[i] = std::wstring(narrow[i].begin(), narrow[i].end());
            args.push_back(&wide[i]);
        } else {
            args.push_back(&narrow[i]);
        }
    }
    kiv::ProcArgs procArgs;
    for (void* arg : args) procArgs.push(arg);
    // The strings behind the pointers are locals, so they live until the call returns and no
    // longer.
    return define->kpc(op.name, procArgs.data());
}

// Menu define operations: the title of a sub-menu is the second argument.
kiv::RESULT menuOp(kiv::IComponent* define, const Op& op) {
    std::string name = op.name;
    bool menu = name == "appendMenu" || name == "insertMenu";
    // Position 1 is the title in both sub-menu operations; actions and separators have no wide
    // argument.
    return run(define, op, menu ? std::vector<int>{1} : std::vector<int>{});
}

// Builds the define and renders what it placed. The result is passed on only when asked for,
// because a build can yield a text and still report RESULT_NONE for steps that were never placed.
std::string ordered(kiv::IComponent* define, kiv::RESULT* result = nullptr) {
    Record out;
    kiv::RESULT r = call(define, "build", {&out});
    if (result != nullptr) *result = r;
    return render(out);
}

// A "before" is looked up when the insert runs. In the first case A,B becomes C,A,B. In the second
// B is unknown at that moment, so C goes to the front, and the later append of B does not move it.
TEST(GuiDefines, MenuEntriesOrderByAppendAndBefore) {
    guitest::application();
    struct Case {
        std::vector<Op> ops;
        std::string order;
    };
    const Case cases[] = {
        // Appends keep their order; an insert goes before its placed sibling.
        {{{"appendAction", {"", "A"}},
          {"appendAction", {"", "B"}},
          {"insertAction", {"", "C", "A"}}},
         "C,A,B"},
        // An insert naming a sibling not placed yet lands at the front and stays there.
        {{{"appendAction", {"", "A"}},
          {"insertAction", {"", "C", "B"}},
          {"appendAction", {"", "B"}}},
         "C,A,B"},
        // A "before" that names nothing goes to the front.
        {{{"appendAction", {"", "A"}}, {"insertSeparator", {"", "s", "nothing"}}}, "s,A"},
        // Sub-menus hold their entries, ordered the same way.
        {{{"appendMenu", {"file", "File"}},
          {"appendAction", {"file", "open"}},
          {"appendSeparator", {"file", "s1"}},
          {"insertAction", {"file", "new", "open"}},
          {"appendMenu", {"file/recent", "Recent"}},
          {"appendAction", {"file.recent", "r1"}},
          {"appendMenu", {"edit", "Edit"}},
          {"insertMenu", {"view", "View", "edit"}}},
         "file(new,open,s1,recent(r1)),view,edit"},
        // An entry id is one key, dots and all; a menu path is split at "." as at "/".
        {{{"appendMenu", {"file", "File"}},
          {"appendAction", {"file", "application.quit"}},
          {"appendSeparator", {"file", "file.recent.sp1"}},
          {"appendMenu", {"file.recentfile", "Recent"}},
          {"appendAction", {"file.recentfile", "r.1"}}},
         "file(application.quit,file.recent.sp1,recentfile(r.1))"},
    };
    for (const Case& c : cases) {
        // Each case starts from its own define, since an entry id left over from another case
        // would be refused.
        Made define("kiv.gui.MenuDefine");
        for (const Op& op : c.ops) {
            EXPECT_EQ(menuOp(define.get(), op), kiv::RESULT_OK) << op.name;
        }
        kiv::RESULT result = kiv::RESULT_NONE;
        EXPECT_EQ(ordered(define.get(), &result), c.order);
        EXPECT_EQ(result, kiv::RESULT_OK);
    }
}

// An entry may be added under a menu that is not defined yet: x goes under m first, and appendMenu
// then defines m around it. A second definition answers 6, whether it comes as an append or as an
// insert, and for menus as well as entries.
TEST(GuiDefines, AMenuEntryIsDefinedOnceAndAnEmptyMenuPathIsRefused) {
    guitest::application();
    Made define("kiv.gui.MenuDefine");
    EXPECT_EQ(menuOp(define.get(), {"appendMenu", {"", "Nothing"}}), kiv::RESULT_NONE);
    EXPECT_EQ(menuOp(define.get(), {"appendAction", {"m", "x"}}), kiv::RESULT_OK);
    EXPECT_EQ(menuOp(define.get(), {"insertAction", {"m", "x", "y"}}), kiv::RESULT(6));
    EXPECT_EQ(menuOp(define.get(), {"appendMenu", {"m", "First"}}), kiv::RESULT_OK);
    EXPECT_EQ(menuOp(define.get(), {"insertMenu", {"m", "Second", "z"}}), kiv::RESULT(6));
    Record out;
    call(define.get(), "build", {&out});
    std::wstring title;
    EXPECT_TRUE(out.at("m").getValueByName("title", title));
    EXPECT_EQ(title, L"First");
    std::string before;
    // The refused insert of x named y as its "before"; the key must be absent, which shows that
    // the refusal left the first definition as it was.
    EXPECT_FALSE(out.at("m").at("x").getValueByName("before", before));
    EXPECT_EQ(render(out), "m(x)");
}

// Adding x at a/b creates the steps a and b without defining them. build leaves such steps out
// along with everything below them, and says so by returning RESULT_NONE.
TEST(GuiDefines, PathStepsNeverDefinedAreUnresolvedUntilDefined) {
    guitest::application();
    Made define("kiv.gui.MenuDefine");
    ASSERT_EQ(menuOp(define.get(), {"appendAction", {"a/b", "x"}}), kiv::RESULT_OK);
    kiv::RESULT result = kiv::RESULT_OK;
    EXPECT_EQ(ordered(define.get(), &result), "");
    EXPECT_EQ(result, kiv::RESULT_NONE);
    Record unresolved;
    ASSERT_EQ(call(define.get(), "unresolved", {&unresolved}), kiv::RESULT_OK);
    // Only the outermost undefined step is listed. The step b below it was not defined either, but
    // does not appear.
    EXPECT_EQ(render(unresolved), "a");

    // With none left empty, contains asks about the menu path itself rather than about an entry in
    // it.
    std::string path = "q", none;
    EXPECT_EQ(call(define.get(), "contains", {&path, &none}), kiv::RESULT_NONE);
    EXPECT_EQ(ordered(define.get()), "");  // contains created nothing
    ASSERT_EQ(menuOp(define.get(), {"appendMenu", {"a", "A"}}), kiv::RESULT_OK);
    // Defining the steps afterwards keeps what they already hold, so x turns up under b without
    // being added again.
    ASSERT_EQ(menuOp(define.get(), {"appendMenu", {"a/b", "B"}}), kiv::RESULT_OK);
    EXPECT_EQ(ordered(define.get(), &result), "a(b(x))");
    EXPECT_EQ(result, kiv::RESULT_OK);
    path = "a";
    EXPECT_EQ(call(define.get(), "contains", {&path, &none}), kiv::RESULT_OK);
    // The dotted path finds the menu that was defined as a/b, because both separators split a path
    // alike.
    path = "a.b";
    std::string x = "x";
    EXPECT_EQ(call(define.get(), "contains", {&path, &x}), kiv::RESULT_OK);
}

// removeEntry takes an id and no path. x stands in a, in b and at the top level and disappears
// from all three, while y stays. The emptied menu b remains and is rendered without brackets.
TEST(GuiDefines, RemovingAnEntryRemovesItInEverySubMenu) {
    guitest::application();
    Made define("kiv.gui.MenuDefine");
    for (const Op& op : std::vector<Op>{{"appendMenu", {"a", "A"}},
                                        {"appendMenu", {"b", "B"}},
                                        {"appendAction", {"a", "x"}},
                                        {"appendAction", {"a", "y"}},
                                        {"appendAction", {"b", "x"}},
                                        {"appendAction", {"", "x"}}}) {
        ASSERT_EQ(menuOp(define.get(), op), kiv::RESULT_OK);
    }
    std::string x = "x";
    call(define.get(), "removeEntry", {&x});
    EXPECT_EQ(ordered(define.get()), "a(y),b");
}

// visit replays the source's definitions into another define. An empty target ends up with the
// source's order, b,a,s. A target that already has m and a keeps them and gains only b and s.
TEST(GuiDefines, AMenuReplayKeepsTheTargetsFirstDefinition) {
    guitest::application();
    Made source("kiv.gui.MenuDefine");
    for (const Op& op : std::vector<Op>{{"appendMenu", {"m", "Source"}},
                                        {"appendAction", {"m", "a"}},
                                        {"insertAction", {"m", "b", "a"}},
                                        {"appendSeparator", {"m", "s"}}}) {
        ASSERT_EQ(menuOp(source.get(), op), kiv::RESULT_OK);
    }
    Made empty("kiv.gui.MenuDefine");
    // The call passes the address of each argument, so the target has to be a pointer variable of
    // its own that can be aimed at the next define later.
    kiv::IComponent* target = empty.get();
    ASSERT_EQ(call(source.get(), "visit", {&target}), kiv::RESULT_OK);
    EXPECT_EQ(ordered(empty.get()), "m(b,a,s)");

    Made holding("kiv.gui.MenuDefine");
    ASSERT_EQ(menuOp(holding.get(), {"appendMenu", {"m", "Target"}}), kiv::RESULT_OK);
    ASSERT_EQ(menuOp(holding.get(), {"appendAction", {"m", "a"}}), kiv::RESULT_OK);
    target = holding.get();
    call(source.get(), "visit", {&target});
    call(source.get(), "visit", {&target});  // a second replay changes nothing
    Record out;
    call(holding.get(), "build", {&out});
    EXPECT_EQ(render(out), "m(b,a,s)");  // b still goes before the kept a
    std::wstring title;
    out.at("m").getValueByName("title", title);
    // The source's title for m loses against the one that the target had before the replay.
    EXPECT_EQ(title, L"Target");
}

// Tool-bar define item operations; the title of items is the wide argument.
kiv::RESULT toolOp(kiv::IComponent* define, const Op& op) {
    // The title moves with the arguments in front of it: addActionItem has only the id there,
    // while addItem has the id and the action. Separators have no title, so their list stays
    // empty.
    std::string name = op.name;
    std::vector<int> wide;
    if (name == "addActionItem") wide = {1};
    if (name == "insertActionItem" || name == "addItem") wide = {2};
    if (name == "insertItem") wide = {3};
    return run(define, op, wide);
}

std::string items(kiv::IComponent* define) {
    Record out;
    // EXPECT is used because this helper returns a value, and gtest's ASSERT macros work only in
    // functions returning void.
    EXPECT_EQ(call(define, "items", {&out}), kiv::RESULT_OK);
    return render(out);
}

// The list grows as a, then s,a because b is unknown, then s,a,b, then s,a,t,b, and z is appended
// at the end. Both kinds of define must give the same order.
TEST(GuiDefines, ToolBarAndStatusBarItemsOrderByBefore) {
    guitest::application();
    for (const char* classId : {"kiv.gui.ToolBarDefine", "kiv.gui.StatusBarDefine"}) {
        Made define(classId);
        std::string status = classId;
        bool statusBar = status == "kiv.gui.StatusBarDefine";
        // The list is made anew for each class because the status bar's first operation gets one
        // more argument.
        std::vector<Op> ops = {
            {"addActionItem", {"a", "A", "icon.a"}},
            {"insertSeparator", {"s", "b"}},  // b comes later: s goes first
            {"addItem", {"b", "", "B", "icon.b"}},
            {"insertSeparator", {"t", "b"}},
            {"addSeparator", {"z"}},
        };
        if (statusBar) ops[0].texts.push_back("");  // the status bar's unused widget argument
        for (const Op& op : ops) EXPECT_EQ(toolOp(define.get(), op), kiv::RESULT_OK) << classId;
        EXPECT_EQ(items(define.get()), "s,a,t,b,z") << classId;
        // Repeating the first operation is refused with 6, and the later order check shows that it
        // added nothing.
        EXPECT_EQ(toolOp(define.get(), ops[0]), kiv::RESULT(6)) << classId;
        std::string gone = "nothing", t = "t";
        EXPECT_EQ(call(define.get(), "removeItem", {&gone}), kiv::RESULT_NONE);
        EXPECT_EQ(call(define.get(), "hasItem", {&t}), kiv::RESULT_OK);
        EXPECT_EQ(call(define.get(), "removeItem", {&t}), kiv::RESULT_OK);
        EXPECT_EQ(call(define.get(), "hasItem", {&t}), kiv::RESULT_NONE);
        // Removing t leaves the others in place; s stays in front although b, which its insert
        // named, exists by now.
        EXPECT_EQ(items(define.get()), "s,a,b,z") << classId;
    }
}

// An item is looked up by its id, so the second "a" is refused and the first title stays. m and n
// differ in their action text, and the "action" key is expected only for n.
TEST(GuiDefines, ToolBarItemsKeepTheFirstDefinitionAndWriteNoEmptyAction) {
    guitest::application();
    Made define("kiv.gui.ToolBarDefine");
    ASSERT_EQ(toolOp(define.get(), {"addActionItem", {"a", "First", "i"}}), kiv::RESULT_OK);
    ASSERT_EQ(toolOp(define.get(), {"addActionItem", {"a", "Second", "i"}}), kiv::RESULT(6));
    ASSERT_EQ(toolOp(define.get(), {"addItem", {"m", "", "Menu", "i"}}), kiv::RESULT_OK);
    ASSERT_EQ(toolOp(define.get(), {"addItem", {"n", "run", "Menu", "i"}}), kiv::RESULT_OK);
    Record out;
    call(define.get(), "items", {&out});
    std::wstring title;
    out.at("a").getValueByName("title", title);
    EXPECT_EQ(title, L"First");
    std::string action;
    EXPECT_FALSE(out.at("m").getValueByName("action", action));
    EXPECT_TRUE(out.at("n").getValueByName("action", action));
    EXPECT_EQ(action, "run");
}

TEST(GuiDefines, ToolBarOptionsHaveDefaultsAndAMergeCopiesThem) {
    guitest::application();
    Made fresh("kiv.gui.ToolBarDefine");
    // The flags start at the opposite of the defaults, and the numbers at 0, so a call that writes
    // nothing fails the checks below.
    bool floatable = true, moveable = false;
    int areas = 0, style = 0;
    call(fresh.get(), "isFloatable", {&floatable});
    call(fresh.get(), "isMoveable", {&moveable});
    call(fresh.get(), "allowedAreas", {&areas});
    call(fresh.get(), "toolButtonStyle", {&style});
    EXPECT_FALSE(floatable);
    EXPECT_TRUE(moveable);
    EXPECT_EQ(areas, 15);
    EXPECT_EQ(style, 3);

    Made source("kiv.gui.ToolBarDefine");
    // Property names are matched without regard to case, as "Floatable" here and "allowedareas"
    // below show; the value itself sits in the record under its own key.
    ASSERT_EQ(source->setProperty("Floatable", guitest::Values("_floatable", true).record,
                                  kiv::Order::nil()),
              kiv::RESULT_OK);
    ASSERT_EQ(source->setProperty("allowedareas", guitest::Values("_allowedAreas", 4).record,
                                  kiv::Order::nil()),
              kiv::RESULT_OK);
    toolOp(source.get(), {"addActionItem", {"plain", "T", ""}});
    // A separator keeps its "before"; the target's own item stays.
    toolOp(source.get(), {"addActionItem", {"a", "A", "i"}});
    toolOp(source.get(), {"insertSeparator", {"s", "a"}});
    Made target("kiv.gui.ToolBarDefine");
    toolOp(target.get(), {"addActionItem", {"a", "Kept", "k"}});
    kiv::IComponent* into = target.get();
    ASSERT_EQ(call(source.get(), "copyTo", {&into}), kiv::RESULT_OK);
    // floatable still holds false and areas still holds 15 from the first define, so both calls
    // must really write the merged values.
    call(target.get(), "isFloatable", {&floatable});
    call(target.get(), "allowedAreas", {&areas});
    EXPECT_TRUE(floatable);  // the source's options win
    EXPECT_EQ(areas, 4);
    Record out;
    call(target.get(), "items", {&out});
    std::wstring title;
    out.at("a").getValueByName("title", title);
    EXPECT_EQ(title, L"Kept");  // the target's item wins
    // The target starts with a alone. The source's own a is refused, plain is appended after it,
    // and s goes before the kept a, which gives s,a,plain.
    EXPECT_EQ(render(out), "s,a,plain");
}

}  // namespace
