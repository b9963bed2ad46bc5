// Menu blocks: a menu-bar block's chain written into a UI definition (order, ToMenu, the
// untitled top-level menu), the same tree written twice adding nothing, cycles and self-plugs
// refused, placeholders bringing their target's chain, tool-bar walks with drop-down menus,
// the flat menu table, actions found by id, an entry's action being the common bundle's
// checkable action, and running an entry sending the exec signal from its block.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/signals.h"
#include "kiv/component/action.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/feature.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/store/btable.h"

namespace {

using guitest::call;
using guitest::Made;
using kiv::data::Record;

// Property name and record key are both passed because neither follows from the other by one rule:
// "Label" is stored under "_label", while "ToolTip" and "tooltip" share "_tooltip". ASSERT_EQ
// returns from this helper only, so after a refused property the test is marked failed but its
// body runs on.
void set(kiv::IComponent* block, const char* property, const char* key, const std::wstring& v) {
    ASSERT_EQ(block->setProperty(property, guitest::Values(key, v).record, kiv::Order::nil()),
              kiv::RESULT_OK);
}

// The id goes in as narrow text, unlike the wide text that set writes. It may be set again on a
// block already in a chain, which the flat table test relies on when it renames an entry between
// two walks.
void setId(kiv::IComponent* block, const std::string& id) {
    ASSERT_EQ(block->setProperty("Id", guitest::Values("_id", id).record, kiv::Order::nil()),
              kiv::RESULT_OK);
}

void setFlag(kiv::IComponent* block, const char* property, const char* key, bool on) {
    ASSERT_EQ(block->setProperty(property, guitest::Values(key, on).record, kiv::Order::nil()),
              kiv::RESULT_OK);
}

// An action block with that id.
struct ActionBlock {
    // The member is built before the constructor body runs, so the block exists by the time setId
    // writes to it. The block ends with this struct, so a test that has to outlive its block keeps
    // the struct in a unique_ptr.
    Made block{"kiv.gui.MenuBlock"};
    explicit ActionBlock(const std::string& id) { setId(block.get(), id); }
    kiv::IComponent* get() const { return block.get(); }
};

// Links neighbours through the sibling slot: {a, b, c} makes the two plugs a to b and b to c. A
// menu bar, sub-menu or popup then needs only the first block plugged in, since the rest is
// reached from there. If a plug is refused, the assertion leaves the later blocks unlinked.
void chain(std::initializer_list<kiv::IComponent*> blocks) {
    kiv::IComponent* previous = nullptr;
    for (kiv::IComponent* block : blocks) {
        if (previous != nullptr) {
            ASSERT_TRUE(previous->installPlugToSlot("SiblingMenuBlock", block));
        }
        previous = block;
    }
}

// "key(a,b,-)": separators (keys not among the action ids) shown as "-".
std::string render(const Record& level) {
    // Each level starts with an empty text, so the comma test works per level and nested entries
    // never inherit a comma from their parent. A sub-menu without children shows as a bare "menu"
    // with no parentheses, which the tool-bar test uses to tell an empty button entry from a
    // filled menu.
    std::string text;
    for (unsigned i = 0; i < level.count(); ++i) {
        const Record& child = level.const_at(i);
        if (!text.empty()) text += ",";
        // Type 3 is a separator and 1 a sub-menu. A child without a "type" value keeps the 0 and
        // shows its keyword, as an action entry does.
        int type = 0;
        child.getValueByName("type", type);
        text += type == 3 ? "-" : type == 1 ? "menu" : child.keyword();
        if (child.count() != 0) text += "(" + render(child) + ")";
    }
    return text;
}

// Goes through the UI definition's "resource" plug to find the menu define and has it build its
// content into the caller's record. The returned reference is that same record, so it is valid
// only as long as the caller keeps the record alive.
Record& menuBar(kiv::IComponent* ui, Record& out) {
    kiv::IComponent* resource = ui->getPlug("resource");
    std::string name;
    kiv::IComponent* define = nullptr;
    call(resource, "menuDefine", {&name, &define});
    // If the lookup leaves the pointer null, the record stays as it came and renders as empty
    // text, so a test fails on its comparison instead of crashing here.
    if (define != nullptr) call(define, "build", {&out});
    return out;
}

// Builds into a fresh record on each call, so comparing two calls compares the state of the define
// itself and not entries piled up in a reused record.
std::string menuBarText(kiv::IComponent* ui) {
    Record out;
    return render(menuBar(ui, out));
}

// Procedure arguments travel as addresses, so the callee gets a pointer to this local pointer. The
// same holds for the other call uses: an argument has to be a named variable of the exact type,
// even for a null component.
kiv::RESULT contribute(kiv::IComponent* bar, kiv::IComponent* ui) {
    return call(bar, "contributeTo", {&ui});
}

TEST(GuiMenuBlocks, AMenuBarBlockWritesItsChainUnderOneUntitledMenu) {
    guitest::application();
    ActionBlock a("a"), b("b"), c("c");
    // Only the middle block is kept off the menu, so the expected "menu(a,c)" also shows that the
    // walk goes on past it to the next sibling.
    setFlag(b.get(), "ToMenu", "_toMenu", false);
    chain({a.get(), b.get(), c.get()});
    Made bar("kiv.gui.MenuBarBlock");
    ASSERT_TRUE(bar->installPlugToSlot("MenuBlocks", a.get()));
    Made ui("kiv.gui.UiDefine");
    ASSERT_EQ(contribute(bar.get(), ui.get()), kiv::RESULT_OK);
    Record out;
    menuBar(ui.get(), out);
    EXPECT_EQ(render(out), "menu(a,c)");
    std::wstring title;
    // The bar block has neither Label nor LabelKey set here, so the title read back is the
    // fallback text that is written for an untitled menu.
    out.at(0).getValueByName("title", title);
    EXPECT_EQ(title, L"标签未定义");
    kiv::Action* found = nullptr;
    std::string id = "b";
    call(ui.get(), "findAction", {&id, &found});
    EXPECT_NE(found, nullptr);  // registered although kept off the menu
}

// The tree mixes an entry, a titled sub-menu, a separator and another entry, because each kind has
// to be recognised when it is met again. A separator carries no id of its own here, so it is the
// one most easily doubled.
TEST(GuiMenuBlocks, TheSameTreeWrittenTwiceAddsNothing) {
    guitest::application();
    ActionBlock a("a"), x("x"), b("b");
    Made sub("kiv.gui.SubMenuBlock"), separator("kiv.gui.SeperatorBlock");
    set(sub.get(), "Label", "_label", L"More");
    ASSERT_TRUE(sub->installPlugToSlot("ChildMenuBlock", x.get()));
    chain({a.get(), sub.get(), separator.get(), b.get()});
    Made bar("kiv.gui.MenuBarBlock");
    set(bar.get(), "LabelKey", "_labelKey", L"File");
    bar->installPlugToSlot("MenuBlocks", a.get());
    Made ui("kiv.gui.UiDefine");
    contribute(bar.get(), ui.get());
    EXPECT_EQ(menuBarText(ui.get()), "menu(a,menu(x),-,b)");
    // The second pass runs on the same blocks and the same UI definition. If it added the
    // separator anew, the text would gain a second "-"; if it added the sub-menu anew, a second
    // "menu(x)".
    contribute(bar.get(), ui.get());
    EXPECT_EQ(menuBarText(ui.get()), "menu(a,menu(x),-,b)");
}

TEST(GuiMenuBlocks, CyclesAndSelfPlugsAreRefused) {
    guitest::application();
    ActionBlock a("a"), b("b");
    // A block plugged into its own sibling slot is refused at once, when the plug is made. The
    // placeholder's target slot follows the same rule just below.
    EXPECT_FALSE(a.get()->installPlugToSlot("SiblingMenuBlock", a.get()));
    Made placeholder("kiv.gui.MenuBlockPlaceholder");
    EXPECT_FALSE(placeholder->installPlugToSlot("MenuBlock", placeholder.get()));
    // a -> b -> placeholder(target a): the placeholder leads back into its own chain.
    chain({a.get(), b.get(), placeholder.get()});
    // This plug is accepted although it closes a loop, because the loop runs through two different
    // slots and several blocks. Walks over the chain therefore have to stop by themselves when
    // they come back to a block already visited.
    ASSERT_TRUE(placeholder->installPlugToSlot("MenuBlock", a.get()));
    Made bar("kiv.gui.MenuBarBlock");
    bar->installPlugToSlot("MenuBlocks", a.get());
    Made ui("kiv.gui.UiDefine");
    EXPECT_EQ(contribute(bar.get(), ui.get()), kiv::RESULT_OK);
    // The walk takes a, then b, then enters the placeholder and finds a again, so it ends there
    // with each entry written once.
    EXPECT_EQ(menuBarText(ui.get()), "menu(a,b)");
    kiv::Feature out;
    // Searching for an id that no block has forces a walk over the whole loop. The search must end
    // with RESULT_NONE; an id that exists would be found before the loop closes and would prove
    // nothing.
    std::string missing = "nothing";
    EXPECT_EQ(call(a.get(), "getActionById", {&missing, &out}), kiv::RESULT_NONE);
}

TEST(GuiMenuBlocks, APlaceholderBringsItsTargetsChainToItsPlace) {
    guitest::application();
    ActionBlock a("a"), d("d"), b("b"), c("c");
    chain({a.get(), d.get()});
    Made placeholder("kiv.gui.MenuBlockPlaceholder");
    // The target is the head of the chain a, d, so the walk b, placeholder, c gives b, then a and
    // d, then c. The entry after the placeholder must still follow once the target's chain is
    // done.
    placeholder->installPlugToSlot("MenuBlock", a.get());
    chain({b.get(), placeholder.get(), c.get()});
    Made bar("kiv.gui.MenuBarBlock");
    bar->installPlugToSlot("MenuBlocks", b.get());
    Made ui("kiv.gui.UiDefine");
    contribute(bar.get(), ui.get());
    EXPECT_EQ(menuBarText(ui.get()), "menu(b,a,d,c)");
    kiv::Feature out;
    std::string id = "d";
    ASSERT_EQ(call(b.get(), "getActionById", {&id, &out}), kiv::RESULT_OK);
    // The search started at b and reached d through the placeholder. Asking d whether the found
    // action is its own shows that the search handed out the action of the right block.
    EXPECT_EQ(call(d.get(), "isAction", {&out}), kiv::RESULT_OK);

    // Its properties are the target's.
    set(placeholder.get(), "Label", "_label", L"Shared");
    std::wstring label;
    // The label was set on the placeholder and is read from the target, which shows that the
    // placeholder passes the value on. Enabled is checked the same way, with a start value of true
    // so that an unwritten result would fail.
    ASSERT_EQ(call(a.get(), "getLabel", {&label}), kiv::RESULT_OK);
    EXPECT_EQ(label, L"Shared");
    setFlag(placeholder.get(), "Enabled", "_enabled", false);
    bool enabled = true;
    call(a.get(), "getEnabled", {&enabled});
    EXPECT_FALSE(enabled);
    // So are its action procedures: the target's action is its own, another block's is not.
    std::string targetId = "a";
    kiv::Feature targetAction;
    ASSERT_EQ(call(b.get(), "getActionById", {&targetId, &targetAction}), kiv::RESULT_OK);
    EXPECT_EQ(call(placeholder.get(), "isAction", {&targetAction}), kiv::RESULT_OK);
    // At this point out still holds the action of d, which belongs to the target's chain but not
    // to the target itself. The placeholder has to give the same answer as the target, and the
    // next line makes sure that this shared answer is not RESULT_OK.
    EXPECT_EQ(call(placeholder.get(), "isAction", {&out}), call(a.get(), "isAction", {&out}));
    EXPECT_NE(call(placeholder.get(), "isAction", {&out}), kiv::RESULT_OK);
    // A placeholder without a target answers RESULT_NONE and leaves the output argument as it was,
    // so callers must look at the result before they use the value.
    Made empty("kiv.gui.MenuBlockPlaceholder");
    std::wstring untouched = L"kept";
    EXPECT_EQ(call(empty.get(), "getLabel", {&untouched}), kiv::RESULT_NONE);
    EXPECT_EQ(untouched, L"kept");
    EXPECT_EQ(call(empty.get(), "isAction", {&targetAction}), kiv::RESULT_NONE);
    EXPECT_EQ(call(empty.get(), "attachAction", {&targetAction}), kiv::RESULT_NONE);
}

// The flat table a walk fills: "fullpath" (wide) and "actionid" (narrow).
kiv::BTable menuTable() {
    kiv::BTable table;
    // The table needs create before it can take rows; the test with a bare BTable shows that a
    // walk then adds nothing. Fields are set before the walk, which writes into them by name.
    table.create(kiv::BTABLE_BASE);
    table.setField(L"fullpath", L"wstring", kiv::data::Variant::nil(), L"");
    table.setField(L"actionid", L"string", kiv::data::Variant::nil(), L"");
    return table;
}

// "path|id" per row.
std::vector<std::wstring> rows(const kiv::BTable& table) {
    std::vector<std::wstring> out;
    for (int row = 0; row < table.count(); ++row) {
        std::wstring path;
        std::string id;
        table.getValue(row, L"fullpath", path);
        table.getValue(row, L"actionid", id);
        // Ids are widened character by character, which is right for the plain ASCII ids used in
        // these tests only. Separator rows carry "-" as their action id, so they read as "path|-".
        out.push_back(path + L"|" + std::wstring(id.begin(), id.end()));
    }
    return out;
}

// The parent path has to be set before the walk, since the walk reads it from the first block.
// Setting it again replaces the earlier one, so one set of blocks can be walked several times
// under different paths.
kiv::RESULT flatRows(kiv::IComponent* first, const std::wstring& parentPath, kiv::BTable& table) {
    std::wstring path = parentPath;
    call(first, "setParentPath", {&path});
    return call(first, "getMenuDefine", {&table});
}

TEST(GuiMenuBlocks, TheFlatMenuTableHasOneRowPerEntryUnderItsTitlePath) {
    guitest::application();
    // a, 文件 (b, -, Edit (c)), placeholder (d, f), image, e  -- d's own chain is d -> f.
    ActionBlock a("a"), b("b"), c("c"), d("d"), e("e"), f("f");
    Made file("kiv.gui.SubMenuBlock"), edit("kiv.gui.SubMenuBlock");
    Made separator("kiv.gui.SeperatorBlock"), placeholder("kiv.gui.MenuBlockPlaceholder");
    Made image("kiv.gui.ImageBlock");
    set(file.get(), "Label", "_label", L"文件");
    set(edit.get(), "Label", "_label", L"Edit");
    setFlag(e.get(), "ToMenu", "_toMenu", false);  // the flat table takes it all the same
    ASSERT_TRUE(edit->installPlugToSlot("ChildMenuBlock", c.get()));
    chain({b.get(), separator.get(), edit.get()});
    ASSERT_TRUE(file->installPlugToSlot("ChildMenuBlock", b.get()));
    chain({d.get(), f.get()});
    ASSERT_TRUE(placeholder->installPlugToSlot("MenuBlock", d.get()));
    chain({a.get(), file.get(), placeholder.get(), image.get(), e.get()});

    struct Case {
        std::wstring parentPath;
        std::vector<std::wstring> expected;
    };
    const Case cases[] = {
        {L"Main",
         {L"Main|a", L"Main.文件|b", L"Main.文件|-", L"Main.文件.Edit|c", L"Main|d", L"Main|f",
          L"Main|e"}},
        {L"", {L"|a", L"文件|b", L"文件|-", L"文件.Edit|c", L"|d", L"|f", L"|e"}},
    };
    // Both cases walk the same blocks, so a path left over from the first walk would show in the
    // second. With an empty parent path the title stands alone, "文件" and not ".文件", because the
    // dot is put only between two parts.
    for (const Case& one : cases) {
        kiv::BTable table = menuTable();
        EXPECT_EQ(flatRows(a.get(), one.parentPath, table), kiv::RESULT_OK);
        // A sub-menu has no row of its own; its title is added to the path of its entries, as in
        // "Main.文件.Edit|c". The placeholder adds no level, so d and f stay directly under "Main".
        // The image block writes no row but lets the walk go on to e.
        EXPECT_EQ(rows(table), one.expected);
    }

    // The action id is read at the time of the walk.
    setId(c.get(), "c2");
    kiv::BTable table = menuTable();
    // Starting at the inner sub-menu with parent "X" gives "X.Edit", not the longer path that this
    // block received in the walks above.
    flatRows(edit.get(), L"X", table);
    EXPECT_EQ(rows(table), (std::vector<std::wstring>{L"X.Edit|c2"}));
}

// Hiding the sub-menu removes its child b and also the sibling c that comes after it, so only a,
// which stands before it, is left. An entry meant to stay in the table must not follow a hidden
// sub-menu in the chain.
TEST(GuiMenuBlocks, AHiddenSubMenuHidesItselfAndTheRestOfItsChainFromTheFlatTable) {
    guitest::application();
    ActionBlock a("a"), b("b"), c("c");
    Made sub("kiv.gui.SubMenuBlock");
    set(sub.get(), "Label", "_label", L"More");
    setFlag(sub.get(), "Visiable", "_visiable", false);
    ASSERT_TRUE(sub->installPlugToSlot("ChildMenuBlock", b.get()));
    chain({a.get(), sub.get(), c.get()});
    kiv::BTable table = menuTable();
    flatRows(a.get(), L"", table);
    EXPECT_EQ(rows(table), (std::vector<std::wstring>{L"|a"}));
}

TEST(GuiMenuBlocks, TheFlatTableWalkSurvivesCyclesAndTablesWithoutData) {
    guitest::application();
    ActionBlock a("a"), b("b");
    Made placeholder("kiv.gui.MenuBlockPlaceholder");
    chain({a.get(), b.get(), placeholder.get()});
    ASSERT_TRUE(placeholder->installPlugToSlot("MenuBlock", a.get()));
    kiv::BTable table = menuTable();
    // The loop runs from the placeholder back to the head of the chain. Besides ending, the walk
    // must not repeat rows, and it still reports RESULT_OK.
    EXPECT_EQ(flatRows(a.get(), L"", table), kiv::RESULT_OK);
    EXPECT_EQ(rows(table), (std::vector<std::wstring>{L"|a", L"|b"}));
    kiv::BTable none;  // no table data: no row, no failure
    EXPECT_EQ(flatRows(a.get(), L"", none), kiv::RESULT_OK);
    EXPECT_EQ(none.count(), 0);
}

TEST(GuiMenuBlocks, APopupBlockFillsTheFlatTableFromItsCurrentChain) {
    guitest::application();
    Made popup("kiv.gui.PopupMenuBlock");
    kiv::BTable table = menuTable();
    // With nothing plugged in there is no current chain, hence RESULT_NONE. The same table is
    // filled further down and compared row by row, so this first call must also leave it empty.
    EXPECT_EQ(call(popup.get(), "getMenuDefine", {&table}), kiv::RESULT_NONE);
    ActionBlock a("a"), b("b");
    Made separator("kiv.gui.SeperatorBlock");
    chain({a.get(), separator.get(), b.get()});
    // Plugging in one chain is enough to make it the current one; no selection call is needed
    // before the table is filled.
    ASSERT_TRUE(popup->installPlugToSlot("MenuBlocks", a.get()));
    EXPECT_EQ(call(popup.get(), "getMenuDefine", {&table}), kiv::RESULT_OK);
    EXPECT_EQ(rows(table), (std::vector<std::wstring>{L"|a", L"|-", L"|b"}));
}

TEST(GuiMenuBlocks, BlockPropertiesUseTheirStoredKeys) {
    guitest::application();
    struct Case {
        const char* classId;
        const char* property;
        const char* key;
    };
    const Case cases[] = {
        {"kiv.gui.MenuBlock", "ToolTip", "_tooltip"},
        {"kiv.gui.SubMenuBlock", "tooltip", "_tooltip"},
        {"kiv.gui.MenuBarBlock", "LabelKey", "_labelKey"},
    };
    for (const Case& c : cases) {
        // Names the class and property in a failure message, since all cases share the same checks
        // below.
        SCOPED_TRACE(std::string(c.classId) + " " + c.property);
        Made block(c.classId);
        EXPECT_EQ(
            block->setProperty(c.property, guitest::Values(c.key, std::wstring(L"提示")).record,
                               kiv::Order::nil()),
            kiv::RESULT_OK);
        Record out;
        kiv::Order order;
        // Reading uses the same property name and the same key as writing, so a block that stored
        // the value under some other key would fail here.
        ASSERT_EQ(block->getProperty(c.property, out, order), kiv::RESULT_OK);
        std::wstring read;
        EXPECT_TRUE(out.getValueByName(c.key, read));
        EXPECT_EQ(read, L"提示");
    }
    // An entry's action handle is read by name only.
    ActionBlock a("a");
    Record handle;
    kiv::Order order;
    ASSERT_EQ(a.get()->getProperty("ActionHandle", handle, order), kiv::RESULT_OK);
    unsigned long long number = 0;
    // The handle travels as a plain number and is turned back into an action by findActionHandle.
    // Writing the property is answered with RESULT_NO_PROPERTY, so an entry's action cannot be
    // exchanged from outside in this way.
    ASSERT_TRUE(handle.getValueByName("_handle", number));
    EXPECT_NE(kiv::findActionHandle(number), nullptr);
    EXPECT_EQ(a.get()->setProperty("ActionHandle", handle, kiv::Order::nil()),
              kiv::RESULT_NO_PROPERTY);
}

TEST(GuiMenuBlocks, PropertiesABlockKeepsNowhereAreAcceptedAndReadBackEmpty) {
    guitest::application();
    struct Case {
        const char* classId;
        const char* property;
        const char* key;
        bool flag;  // a bool property, else a text
    };
    const Case cases[] = {
        {"kiv.gui.PopupMenuBlock", "Label", "_label", false},
        {"kiv.gui.PopupMenuBlock", "tooltip", "_tooltip", false},
        {"kiv.gui.PopupMenuBlock", "Id", "_id", false},
        {"kiv.gui.PopupMenuBlock", "Enabled", "_enabled", true},
        {"kiv.gui.SubMenuBlock", "Enabled", "_enabled", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.classId) + " " + c.property);
        Made block(c.classId);
        Record values;
        // The value has to be of the type that the property expects: a bool for a flag, narrow
        // text for the id, wide text for the rest.
        if (c.flag) {
            values.setValueByName(c.key, true);
        } else if (std::string(c.key) == "_id") {
            values.setValueByName(c.key, std::string("x"));
        } else {
            values.setValueByName(c.key, std::wstring(L"x"));
        }
        // A record with the right key is accepted even though the value is kept nowhere. A record
        // without the key gives RESULT_NONE, so the key is still checked.
        EXPECT_EQ(block->setProperty(c.property, values, kiv::Order::nil()), kiv::RESULT_OK);
        EXPECT_EQ(block->setProperty(c.property, Record(), kiv::Order::nil()), kiv::RESULT_NONE);
        Record out;
        kiv::Order order;
        ASSERT_EQ(block->getProperty(c.property, out, order), kiv::RESULT_OK);
        if (c.flag) {
            // Starts as true, so reading false proves that getProperty wrote the key; an untouched
            // variable would fail.
            bool read = true;
            EXPECT_TRUE(out.getValueByName(c.key, read));
            EXPECT_FALSE(read);
        } else {
            // Likewise starts with a text that must be overwritten. The key has to be present in
            // the record and hold empty text, which is different from a missing key.
            std::string read = "unread";
            EXPECT_TRUE(out.getValueByName(c.key, read));
            EXPECT_EQ(read, "");
        }
    }
    Made sub("kiv.gui.SubMenuBlock"), popup("kiv.gui.PopupMenuBlock");
    Record out;
    kiv::Order order;
    EXPECT_EQ(sub->getProperty("ActionHandle", out, order), kiv::RESULT_NONE);  // no action
    // The two blocks differ here: the popup block answers RESULT_OK for the handle, while the
    // sub-menu above answers RESULT_NONE because it has no action.
    EXPECT_EQ(popup->getProperty("ActionHandle", out, order), kiv::RESULT_OK);
}

TEST(GuiMenuBlocks, ASubMenuAtToolBarLevelFillsADropDownDefineOfItsId) {
    guitest::application();
    ActionBlock a("a"), x("x"), y("y");
    Made sub("kiv.gui.SubMenuBlock"), separator("kiv.gui.SeperatorBlock");
    setId(sub.get(), "m1");
    set(sub.get(), "Label", "_label", L"Tools");
    chain({x.get(), separator.get(), y.get()});
    sub->installPlugToSlot("ChildMenuBlock", x.get());
    chain({a.get(), sub.get()});
    Made ui("kiv.gui.UiDefine");
    kiv::IComponent* resource = ui->getPlug("resource");
    std::string name = "bar";
    kiv::IComponent* toolBar = nullptr;
    call(resource, "createToolBarDefine", {&name, &toolBar});
    std::string root;
    kiv::IComponent* none = nullptr;
    kiv::IComponent* uiDefine = ui.get();
    // The walk starts at a with both the UI definition and the tool bar: tool-bar items go into
    // the second, while the entries of a sub-menu go into a menu define held by the first.
    ASSERT_EQ(call(a.get(), "getToolBarDefine", {&root, &none, &uiDefine, &toolBar}),
              kiv::RESULT_OK);
    Record items;
    call(toolBar, "items", {&items});
    // The sub-menu appears in the tool bar without children. Its keyword is the block's id, and
    // that id is also the name under which its drop-down define is found below, so the id ties the
    // button to its menu.
    EXPECT_EQ(render(items), "a,menu");
    EXPECT_EQ(items.at(1).keyword(), "m1");
    std::string m1 = "m1";
    kiv::IComponent* dropDown = nullptr;
    call(resource, "menuDefine", {&m1, &dropDown});
    ASSERT_NE(dropDown, nullptr);
    Record menu;
    call(dropDown, "build", {&menu});
    EXPECT_EQ(render(menu), "x,-,y");
}

TEST(GuiMenuBlocks, RunningAnEntrySendsTheExecSignalFromItsBlock) {
    guitest::application();
    Made spy("kiv.guitest.Spy");
    // Held through a pointer so that the block can be destroyed in the middle of the test while
    // the UI definition and the action found there live on.
    auto block = std::make_unique<ActionBlock>("run");
    ASSERT_TRUE(kiv::connectSignal(
        block->get(), kiv::EventId(kiv::gui::kActionExecSignal.id, kiv::gui::kActionExecSignal.key),
        spy.get(), "onActionExec", false));
    Made ui("kiv.gui.UiDefine");
    kiv::IComponent* uiDefine = ui.get();
    ASSERT_EQ(call(block->get(), "registerAction", {&uiDefine}), kiv::RESULT_OK);
    kiv::Action* copy = nullptr;
    std::string id = "run";
    call(ui.get(), "findAction", {&id, &copy});
    ASSERT_NE(copy, nullptr);
    // The action is run from the UI definition's side, yet the signal arrives over the connection
    // made on the block, so the spy records exactly one call.
    copy->runAction();
    EXPECT_EQ(guitest::records(spy.get()).size(), 1u);
    block.reset();
    copy->runAction();  // the block is gone: nothing is sent
    EXPECT_EQ(guitest::records(spy.get()).size(), 1u);
}

// The entry's id, label, state and record live in a "kiv.common.CheckableAction" the block owns.
TEST(GuiMenuBlocks, AnEntrysActionIsTheCommonCheckableActionItsBlockOwns) {
    guitest::application();
    auto block = std::make_unique<ActionBlock>("open");
    kiv::Feature found;
    std::string id = "open";
    ASSERT_EQ(call(block->get(), "getActionById", {&id, &found}), kiv::RESULT_OK);
    // The found feature does not keep its component alive: after the block is destroyed further
    // down, component() gives null.
    kiv::IComponent* action = found.component();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->metaObject().componentClass(), "kiv.common.CheckableAction");
    EXPECT_EQ(action->parent(), block->get());

    set(block->get(), "Label", "_label", L"Open");
    // Each value is changed through the block and then read from the action. The variables below
    // start with the opposite values, so a call that wrote nothing would be noticed.
    setFlag(block->get(), "Checkable", "_checkable", true);
    setFlag(block->get(), "Checked", "_checked", true);
    setFlag(block->get(), "Enabled", "_enabled", false);
    std::wstring label;
    bool checked = false;
    bool enabled = true;
    call(action, "getLabel", {&label});
    call(action, "isChecked", {&checked});
    call(action, "getEnabled", {&enabled});
    EXPECT_EQ(label, L"Open");
    EXPECT_TRUE(checked);
    EXPECT_FALSE(enabled);

    // The block's handle is its action's, and the action goes with the block.
    unsigned long long blockHandle = 0;
    // The two handles start different, 0 and 1, so that they cannot compare equal merely because
    // neither call wrote a value.
    unsigned long long actionHandle = 1;
    call(block->get(), "getActionHandle", {&blockHandle});
    call(action, "getActionHandle", {&actionHandle});
    EXPECT_EQ(blockHandle, actionHandle);
    block.reset();
    EXPECT_EQ(found.component(), nullptr);
    EXPECT_EQ(kiv::findActionHandle(actionHandle), nullptr);
}

// The relay on its own: it sends from its owner while the owner lives, from a new owner after
// setOwner, and nothing once it has none; it answers 3 throughout.
TEST(GuiMenuBlocks, TheInnerRelaySendsFromItsLiveOwnerOnly) {
    guitest::application();
    Made spy("kiv.guitest.Spy");
    Made inner("kiv.gui.MenuBlockInner");
    ASSERT_NE(inner.get(), nullptr);
    kiv::EventId exec(kiv::gui::kActionExecSignal.id, kiv::gui::kActionExecSignal.key);
    auto first = std::make_unique<ActionBlock>("first");
    ActionBlock second("second");
    for (kiv::IComponent* block : {first->get(), second.get()})
        ASSERT_TRUE(kiv::connectSignal(block, exec, spy.get(), "onActionExec", false));
    kiv::Feature action(std::string("kiv.common.feature.Action"), first->get());
    kiv::IComponent* none = nullptr;
    // Without an owner the relay still answers RESULT_OK, so the result cannot tell whether a
    // signal went out. Only the spy's record count shows it.
    ASSERT_EQ(call(inner.get(), "onActionExec", {&action}), kiv::RESULT_OK);  // no owner yet
    EXPECT_EQ(guitest::records(spy.get()).size(), 0u);
    kiv::IComponent* owner = first->get();
    ASSERT_EQ(call(inner.get(), "setOwner", {&owner}), kiv::RESULT_OK);
    ASSERT_EQ(call(inner.get(), "onActionExec", {&action}), kiv::RESULT_OK);
    EXPECT_EQ(guitest::records(spy.get()).size(), 1u);
    // No one tells the relay that its owner is gone. It has to notice by itself, otherwise the
    // next call would use a destroyed block.
    first.reset();  // the owner goes: the relay stays silent
    ASSERT_EQ(call(inner.get(), "onActionExec", {&action}), kiv::RESULT_OK);
    EXPECT_EQ(guitest::records(spy.get()).size(), 1u);
    // Both blocks are connected to the same spy, so the count going from 1 to 2 shows that the
    // signal now comes from the second block; the first no longer exists.
    owner = second.get();
    ASSERT_EQ(call(inner.get(), "setOwner", {&owner}), kiv::RESULT_OK);
    ASSERT_EQ(call(inner.get(), "onActionExec", {&action}), kiv::RESULT_OK);
    EXPECT_EQ(guitest::records(spy.get()).size(), 2u);
    ASSERT_EQ(call(inner.get(), "setOwner", {&none}), kiv::RESULT_OK);
    ASSERT_EQ(call(inner.get(), "onActionExec", {&action}), kiv::RESULT_OK);
    EXPECT_EQ(guitest::records(spy.get()).size(), 2u);
}

}  // namespace

namespace {

TEST(GuiMenuBlocks, SiteMapBlocksPassRegistrationsAndSearchesOn) {
    guitest::application();
    for (const char* classId :
         {"kiv.gui.ImageBlock", "kiv.gui.ModuleBlock", "kiv.gui.SpaceBlock"}) {
        Made site(classId);
        ActionBlock after("after");
        chain({site.get(), after.get()});
        Made ui("kiv.gui.UiDefine");
        kiv::IComponent* uiDefine = ui.get();
        // The call is made on the site map block, which stands first in the chain. The entry
        // behind it can be registered only if this block hands the call on to its sibling.
        call(site.get(), "registerAction", {&uiDefine});
        kiv::Action* found = nullptr;
        std::string id = "after";
        call(ui.get(), "findAction", {&id, &found});
        EXPECT_NE(found, nullptr) << classId;
        kiv::Feature out;
        EXPECT_EQ(call(site.get(), "getActionById", {&id, &out}), kiv::RESULT_OK) << classId;
        // The search must return the sibling's own action, not just any feature with RESULT_OK, so
        // the sibling itself is asked.
        EXPECT_EQ(call(after.get(), "isAction", {&out}), kiv::RESULT_OK) << classId;
        std::string missing = "missing";
        kiv::Feature none;
        EXPECT_EQ(call(site.get(), "getActionById", {&missing, &none}), kiv::RESULT_NONE);
    }
}

TEST(GuiMenuBlocks, SiteMapElementsOfTheBlocks) {
    guitest::application();
    Made image("kiv.gui.ImageBlock"), module("kiv.gui.ModuleBlock"), space("kiv.gui.SpaceBlock");
    Made separator("kiv.gui.SeperatorBlock"), bare("kiv.gui.ModuleBlock");
    setId(image.get(), "img");
    ASSERT_EQ(
        image->setProperty("ImageSize", guitest::Values("_width", 0).record, kiv::Order::nil()),
        kiv::RESULT_NONE);  // both values are needed
    Record size;
    // Zero is a valid size here. The earlier attempt was refused because "_height" was missing,
    // not because the width was 0.
    size.setValueByName("_width", 0);
    size.setValueByName("_height", 0);
    ASSERT_EQ(image->setProperty("ImageSize", size, kiv::Order::nil()), kiv::RESULT_OK);
    setId(module.get(), "mod");
    set(module.get(), "Module", "_module", L"m:kiv.demo.Module");
    // Five blocks are chained but four elements are expected: the bare module block writes nothing
    // and still lets the walk reach the blocks behind it.
    chain({image.get(), bare.get(), module.get(), space.get(), separator.get()});
    Record sitemap("sitemap");
    call(image.get(), "getSiteMapDefine", {&sitemap});
    std::string kinds;
    for (unsigned i = 0; i < sitemap.count(); ++i) kinds += sitemap.at(i).keyword() + " ";
    EXPECT_EQ(kinds, "image module spacer spliter ");  // a module block without module writes none
    // Starts at -1 because 0 is the expected width and an unwritten variable must not pass for it.
    int width = -1;
    EXPECT_TRUE(sitemap.at("image").getValueByName("width", width));
    EXPECT_EQ(width, 0);
    std::wstring shown;
    EXPECT_TRUE(sitemap.at("module").getValueByName("module", shown));
    EXPECT_EQ(shown, L"m:kiv.demo.Module");
    EXPECT_EQ(sitemap.at("spacer").propertyCount(), 1u);  // only "id"
}

TEST(GuiMenuBlocks, ASubMenuWritesAPopupGroupOnlyIntoTheSiteMapRoot) {
    guitest::application();
    Made sub("kiv.gui.SubMenuBlock");
    ActionBlock run("run"), hidden("hidden"), next("next");
    set(sub.get(), "Label", "_label", L"Tools");
    set(sub.get(), "ImageUrl", "_imageUrl", L":prj/tools.png");
    Record size;
    size.setValueByName("_width", 32);
    size.setValueByName("_height", 24);
    ASSERT_EQ(sub->setProperty("MenuItemImageSize", size, kiv::Order::nil()), kiv::RESULT_OK);
    // The hidden entry is last in the sub-menu's chain, so the group is expected to keep only the
    // "command" of the visible one.
    setFlag(hidden.get(), "Visiable", "_visiable", false);
    chain({run.get(), hidden.get()});
    sub->installPlugToSlot("ChildMenuBlock", run.get());
    chain({sub.get(), next.get()});

    Record sitemap("sitemap");
    call(sub.get(), "getSiteMapDefine", {&sitemap});
    ASSERT_EQ(sitemap.count(), 2u);
    const Record& menu = sitemap.at("menu");
    bool popup = false;
    EXPECT_TRUE(menu.getValueByName("popup", popup) && popup);
    std::wstring image;
    EXPECT_TRUE(menu.getValueByName("image_url", image));
    int width = 0;
    EXPECT_TRUE(menu.at("define").at("imagesize").getValueByName("width", width));
    EXPECT_EQ(width, 32);
    const Record& group = menu.at("define").at("group");
    // The site map root holds two elements, the popup menu and the "menuitem" of the sibling; the
    // sub-menu's own entries are found below "define" and "group".
    ASSERT_EQ(group.count(), 1u);  // the hidden entry writes nothing
    EXPECT_EQ(group.at(0).keyword(), "command");
    EXPECT_EQ(sitemap.at(1).keyword(), "menuitem");

    // The record's keyword decides: under "sitemap" the sub-menu wrote its group, under "group"
    // the same blocks add nothing at all.
    Record other("group");
    call(sub.get(), "getSiteMapDefine", {&other});
    EXPECT_EQ(other.count(), 0u);  // below the root a sub-menu writes nothing, nor its siblings
}

}  // namespace
