// The components the bundle builds today, made by id through the runtime: the placeholders,
// the undo/redo view, their slots and accessors, the stubs' checks and the bundle's stop.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kiv.pxlt/idocumentwidget.h"
#include "kiv.pxlt/ipxlutil.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kivtest/kpccall.h"
#include "pxlttesting.h"

namespace {

using kiv::IComponent;
using kiv::data::Record;
using pxlttest::declaration;
using pxlttest::procedureOf;

// Drives the bundle's components through the surfaces a host uses: procedures called by name, raw
// stub callbacks, properties and plug slots. stubOf() takes a callback out of the bundle's
// declaration, so a test can hand it argument blocks that an ordinary call would not build. Tables
// of cases hold the expected result number next to each input, so one loop covers both accepted
// and refused calls. Components normally come from the fixture's make(); the last test uses
// kiv::createComponent, because it unloads the bundles itself and then makes the component again.
class PxltComponentsTest : public pxlttest::PxltComponentTest {
protected:
    // The entry found by owner and name gives the position of its stub in the declaration's stub
    // table. An unknown name records a failure without stopping the test and yields null, so a
    // caller has to check the pointer before calling it.
    kiv::KpcCallback stubOf(const char* owner, const char* name) {
        const kiv::kit::ProcedureEntry* entry = procedureOf(owner, name);
        EXPECT_NE(entry, nullptr) << owner << " " << name;
        return entry != nullptr ? declaration().stubTable.at(entry->position) : nullptr;
    }
};

TEST_F(PxltComponentsTest, PlaceholdersAnswerTheirWidgetProceduresByName) {
    for (const char* id : {"kiv.pxlt.DataEditor", "kiv.pxlt.ImageView"}) {
        IComponent* widget = make(id);
        ASSERT_NE(widget, nullptr) << id;
        // Only the result of this call is checked. What an image view answers as its title is read
        // through the property in the accessor test.
        std::wstring title = L"stale";
        EXPECT_EQ(kivtest::call(widget, "getTitle", title), kiv::RESULT_OK) << id;
        std::wstring url = L"a.pxl";
        Record data;
        EXPECT_EQ(kivtest::call(widget, "setDocumentUrl", url, data), kiv::RESULT_OK) << id;
        EXPECT_EQ(kivtest::call(widget, "createEditor"), kiv::RESULT_OK) << id;
        EXPECT_EQ(kivtest::call(widget, "show"), kiv::RESULT_OK) << id;
        int width = 10;
        int height = 20;
        EXPECT_EQ(kivtest::call(widget, "resize", width, height), kiv::RESULT_OK) << id;
        // Asking for a plug that the placeholder does not offer gives null.
        EXPECT_EQ(widget->getPlug("designUiComponent"), nullptr) << id;
    }
}

// The last classes that were pending are made by id now, with their dock titles.
TEST_F(PxltComponentsTest, TheTreeViewsAreMadeById) {
    // Qt widgets cannot be built before a QApplication exists, so this comes ahead of the first
    // make().
    pxlttest::qtApplication();
    const std::vector<std::pair<const char*, std::wstring>> views = {
        {"kiv.pxlt.ObjectTreeView", L"图元对象树"}, {"kiv.pxlt.ScriptTreeView", L"脚本模型"}};
    for (const auto& [id, expected] : views) {
        IComponent* view = make(id);
        ASSERT_NE(view, nullptr) << id;
        std::wstring title;
        EXPECT_EQ(kivtest::call(view, "getTitle", title), kiv::RESULT_OK) << id;
        EXPECT_EQ(title, expected) << id;
    }
}

// A stub answers the operation's result on its class, and 0 without reading anything on
// another class, with a short block, or with a component number that names nothing alive.
TEST_F(PxltComponentsTest, StubsCheckTheirTargetAndTheirBlockBeforeReading) {
    IComponent* util = make("kiv.pxlt.PxlUtil");
    IComponent* view = make("kiv.pxlt.UndoRedoView");
    IComponent* editor = make("kiv.pxlt.DataEditor");
    int kind = 0;
    // An argument block starts with the argument count, followed by the address of each argument.
    // A stub writes its answer through that address, here into kind.
    void* getKind[] = {kiv::ProcArgs::countSlot(1), &kind};
    // This block announces no arguments, so a stub that needs one has to stop at the count. There
    // is no second slot to read.
    void* none[] = {kiv::ProcArgs::countSlot(0)};
    // No component lives at this address. The stub has to find that out without reading through
    // the pointer, or the test run would crash.
    IComponent* forged = reinterpret_cast<IComponent*>(0x1000);
    void* forgedArgs[] = {kiv::ProcArgs::countSlot(1), &forged};
    IComponent* live = util;
    void* liveArgs[] = {kiv::ProcArgs::countSlot(1), &live};
    std::wstring title;
    void* getTitle[] = {kiv::ProcArgs::countSlot(1), &title};
    // Rows with null args show the order of the checks: the target is refused first, since reading
    // the block would go through a null pointer.
    struct Case {
        const char* what;
        kiv::KpcCallback stub;
        IComponent* target;
        void** args;
        int result;
    };
    // The forged and the live row call the same stub on the same view and differ only in the
    // component passed. The results 0 and 3 therefore come from that component and not from the
    // procedure.
    const Case cases[] = {
        {"its class", stubOf("kiv.pxlt.IPxlUtil", "getPxlAppType"), util, getKind, 3},
        {"another class", stubOf("kiv.pxlt.IPxlUtil", "getPxlAppType"), view, nullptr, 0},
        {"no component", stubOf("kiv.pxlt.IPxlUtil", "getPxlAppType"), nullptr, nullptr, 0},
        {"a short block", stubOf("kiv.pxlt.IPxlUtil", "getPxlAppType"), util, none, 0},
        {"a forged component", stubOf("kiv.pxlt.IUndoRedoView", "reserved207"), view, forgedArgs,
         0},
        {"a live component", stubOf("kiv.pxlt.IUndoRedoView", "reserved207"), view, liveArgs, 3},
        {"a widget on a view", stubOf("kiv.pxlt.IDataEditor", "getTitle"), view, nullptr, 0},
        {"a widget", stubOf("kiv.pxlt.IDataEditor", "getTitle"), editor, getTitle, 3},
        {"the image view's own", stubOf("kiv.pxlt.IImageView", "getTitle"), editor, nullptr, 0},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.stub, nullptr) << c.what;
        EXPECT_EQ(static_cast<int>(c.stub(c.target, c.args)), c.result) << c.what;
    }
    // kind began as 0 and only the first row pairs the right class with a full block, so 255 was
    // written by that call. It is also what a newly made utility answers in the last test.
    EXPECT_EQ(kind, 255);
}

TEST_F(PxltComponentsTest, AccessorsMatchNamesInAnyCaseAndTakeKeysFromTheOrder) {
    IComponent* view = make("kiv.pxlt.UndoRedoView");
    IComponent* widget = make("kiv.pxlt.ImageView");
    IComponent* util = make("kiv.pxlt.PxlUtil");
    Record title;
    title.setValueByName("_title", std::wstring(L"撤销"), true);
    Record area;
    area.setValueByName("_area", 2, true);
    Record type;
    type.setValueByName("_kind", 1, true);
    Record url;
    url.setValueByName("_doc", std::wstring(L"a.pxl"), true);
    // firstKey names the record key to read instead of the property's own. With "_area" in the
    // order the dock area is found in the record; without it the same record gives 0, because the
    // property's own key is "_dockArea".
    struct Set {
        IComponent* target;
        const char* name;
        const Record* values;
        const char* firstKey;
        int result;
    };
    const Set sets[] = {
        {view, "TITLE", &title, nullptr, 3},      {view, "dockarea", &area, "_area", 3},
        {view, "DockArea", &area, nullptr, 0},    {view, "Closeable", &title, nullptr, 17},
        {view, "Name", &title, nullptr, 17},      {widget, "documenturl", &url, nullptr, 0},
        {widget, "StyleUrl", &title, nullptr, 0}, {util, "PxlAppType", &type, "_kind", 3},
        {util, "PxlAppType", &type, nullptr, 0},
    };
    for (const Set& s : sets) {
        // Each row gets a new order. A key left over from an earlier row would be taken for the
        // next property.
        kiv::Order order;
        if (s.firstKey != nullptr) order.addItem(s.firstKey);
        EXPECT_EQ(static_cast<int>(s.target->setProperty(s.name, *s.values, order)), s.result)
            << s.name;
    }
    // The row that named "_kind" stored 1. The row after it passed the same record without the
    // key, got 0 and left the value alone.
    int kind = 0;
    kiv::pxlt::IPxlUtil::cast(util)->getAppType(kind);
    EXPECT_EQ(kind, 1);

    // The record and the order are shared by all the reads that follow, so the order gathers the
    // keys of each property in the sequence of the calls.
    Record out;
    kiv::Order order;
    EXPECT_EQ(view->getProperty("dockArea", out, order), kiv::RESULT_OK);
    int dockArea = 0;
    EXPECT_TRUE(out.getValueByName("_dockArea", dockArea));
    // The view reports 3 although a row above handed it 2 and got the result for an accepted set.
    // That result alone does not prove that a value was kept.
    EXPECT_EQ(dockArea, 3);
    EXPECT_EQ(widget->getProperty("SizePolicy", out, order), kiv::RESULT_OK);
    EXPECT_EQ(widget->getProperty("StyleUrl", out, order), kiv::RESULT_NO_PROPERTY);
    EXPECT_EQ(widget->getProperty("title", out, order), kiv::RESULT_OK);
    EXPECT_EQ(out.getValueByName("_title").toWString(), L"");
    // The dock area adds one key, the size policy four, the refused StyleUrl none and the title
    // one, which makes six.
    const std::vector<std::string> keys = {"_dockArea",        "_horizontalPolicy",
                                           "_verticalPolicy",  "_horizontalStretch",
                                           "_verticalStretch", "_title"};
    // The count has to match before the loop, since keys is indexed by the order's length.
    ASSERT_EQ(order.count(), static_cast<int>(keys.size()));
    for (int i = 0; i < order.count(); ++i) EXPECT_EQ(order.getItem(i, ""), keys[i]) << i;
}

TEST_F(PxltComponentsTest, SlotsTakeOnlyTheirInterfaceByExactName) {
    IComponent* widget = make("kiv.pxlt.DataEditor");
    IComponent* view = make("kiv.pxlt.UndoRedoView");
    IComponent* group = make("kiv.gui.FocusGroup");
    // Installing compares the slot name exactly, so the lower-case name is refused here while
    // getPlugs() below accepts any case. The next three calls pair a slot with a component that
    // does not belong in it.
    EXPECT_FALSE(widget->installPlugToSlot("focusgroup", group));
    EXPECT_FALSE(widget->installPlugToSlot("FocusGroup", view));
    EXPECT_FALSE(widget->installPlugToSlot("Application", group));
    EXPECT_FALSE(view->installPlugToSlot("Application", widget));
    EXPECT_TRUE(widget->installPlugToSlot("FocusGroup", group));
    std::vector<IComponent*> listed;
    EXPECT_TRUE(widget->getPlugs("FOCUSGROUP", listed));
    EXPECT_TRUE(widget->getPlugs("application", listed));
    EXPECT_FALSE(widget->getPlugs("PXLFolder", listed));
    // getPlugs() appends to the list. The group comes from its slot, the empty application slot
    // adds a null, and the unknown slot fails without adding anything.
    EXPECT_EQ(listed, (std::vector<IComponent*>{group, nullptr}));
    EXPECT_EQ(widget->getPlug("application"), nullptr);

    widget->uninstallPlugFromSlot("FocusGroup", view);  // not a group: stays
    // Without the clear, the entries of the earlier calls would still stand in front of the new
    // one.
    listed.clear();
    widget->getPlugs("FocusGroup", listed);
    EXPECT_EQ(listed, std::vector<IComponent*>{group});
    widget->uninstallPlugFromSlot("", nullptr);
    listed.clear();
    widget->getPlugs("FocusGroup", listed);
    EXPECT_EQ(listed, std::vector<IComponent*>{nullptr});
}

// A plugged component released elsewhere leaves its slot; the widget goes later without
// touching it.
TEST_F(PxltComponentsTest, APlugReleasedElsewhereEmptiesItsSlot) {
    IComponent* widget = make("kiv.pxlt.ImageView");
    IComponent* group = make("kiv.gui.FocusGroup");
    ASSERT_TRUE(widget->installPlugToSlot("FocusGroup", group));
    release(group);
    std::vector<IComponent*> listed;
    widget->getPlugs("FocusGroup", listed);
    EXPECT_EQ(listed, std::vector<IComponent*>{nullptr});
    // Now the opposite order: the widget is released while a live group is still in its slot.
    IComponent* again = make("kiv.gui.FocusGroup");
    ASSERT_TRUE(widget->installPlugToSlot("FocusGroup", again));
    release(widget);
}

TEST_F(PxltComponentsTest, StoppingTheBundleReleasesItsSingletons) {
    IComponent* util = kiv::createComponent("kiv.pxlt.PxlUtil", nullptr);
    ASSERT_NE(util, nullptr);
    ASSERT_EQ(kiv::pxlt::IPxlUtil::cast(util)->setAppType(1), kiv::RESULT_OK);
    // The stop releases the utility, so util must not be used after this line.
    kiv::BundleManager::instance().unloadAll();
    IComponent* fresh = kiv::createComponent("kiv.pxlt.PxlUtil", nullptr);
    ASSERT_NE(fresh, nullptr);
    int kind = 0;
    kiv::pxlt::IPxlUtil::cast(fresh)->getAppType(kind);
    // The first utility held 1. Had it survived the unload, the second pointer would answer 1
    // instead of 255.
    EXPECT_EQ(kind, 255);
}

}  // namespace
