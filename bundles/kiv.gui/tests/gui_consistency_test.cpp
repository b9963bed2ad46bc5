// The bundle as the runtime sees it: the generated description against the declaration, the
// tables with all their rows, and the names other code calls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/kit/testing/consistency.h"

namespace {

template <class Function>
int entries(void* table) {
    int count = 0;
    for (auto* entry = static_cast<Function*>(table); *entry != nullptr; ++entry) ++count;
    return count;
}

TEST(GuiBundle, TheGeneratedDescriptionAgreesWithTheDeclaration) {
    kiv::kit::expectConsistentBundle("kiv.gui");
}

// All 95 classes and 8 services have their entries.
TEST(GuiBundle, TheTablesHoldEveryClassAndService) {
    kiv::IBundle* bundle = kiv_bundle_get("kiv.gui");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(entries<kiv::ComponentCreateFunction>(bundle->context()), 95);
    EXPECT_EQ(entries<kiv::BundleServiceFunction>(bundle->contextData()), 8);
}

// The procedure table holds the positions docs/gui.md counts (the entries left without a
// procedure are listed there).
TEST(GuiBundle, TheProcedureTableHoldsTheCountedPositions) {
    kiv::IBundle* bundle = kiv_bundle_get("kiv.gui");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(entries<kiv::KpcCallback>(bundle->contextFunctions()), 1361);
}

// Rows several interfaces declare through one base share a position: each class of the group
// resolves the name to the same stub under the same key.
TEST(GuiBundle, SharedRowsResolveAlikeInEveryClassOfTheirGroup) {
    struct Group {
        std::vector<const char*> classes;
        std::vector<const char*> procedures;
    };
    const Group groups[] = {
        {{"kiv.gui.MenuBlock", "kiv.gui.SeperatorBlock", "kiv.gui.SubMenuBlock",
          "kiv.gui.MenuBlockPlaceholder", "kiv.gui.ImageBlock", "kiv.gui.ModuleBlock",
          "kiv.gui.SpaceBlock"},
         {"setParentPath", "getMenuDefine", "getMenuBarDefine", "getToolBarDefine",
          "getSiteMapDefine", "registerAction", "getActionById"}},
        {{"kiv.gui.StackedWidget", "kiv.gui.TabWidget", "kiv.gui.ToolBox", "kiv.gui.Splitter"},
         {"getPages", "setCurrentPage", "removePage", "addPage", "setPageLabel", "setPageToolTip"}},
        {{"kiv.gui.ToolBarDefine", "kiv.gui.StatusBarDefine"},
         {"setResource", "removeItem", "hasItem", "items", "clear", "defineRecord", "copyTo"}},
    };
    for (const Group& group : groups) {
        const kiv::MetaObject* first = kiv::getMetaObject(group.classes.front());
        ASSERT_NE(first, nullptr) << group.classes.front();
        for (const char* procedure : group.procedures) {
            std::string key;
            ASSERT_TRUE(first->getKpcKey(procedure, key))
                << group.classes.front() << " " << procedure;
            for (const char* classId : group.classes) {
                const kiv::MetaObject* meta = kiv::getMetaObject(classId);
                ASSERT_NE(meta, nullptr) << classId;
                std::string own;
                EXPECT_TRUE(meta->getKpcKey(procedure, own)) << classId << " " << procedure;
                EXPECT_EQ(own, key) << classId << " " << procedure;
                EXPECT_EQ(meta->getKpc(procedure), first->getKpc(procedure))
                    << classId << " " << procedure;
            }
        }
    }
}

// Entries docs/gui.md lists as left without a procedure: the name is unknown to the class, so a
// call answers 0 instead of a success that changed nothing.
TEST(GuiBundle, EntriesLeftWithoutAProcedureAreUnknownNames) {
    struct Case {
        const char* classId;
        const char* procedure;
    };
    const Case cases[] = {
        {"kiv.gui.Resource", "menuDefines"},           // an array of components
        {"kiv.gui.UiDefine", "getActions"},            // an array of action addresses
        {"kiv.gui.Icon", "setQIcon"},                  // a Qt icon's address
        {"kiv.gui.Image", "setQImage"},                // a Qt image's address
    };
    for (const Case& c : cases) {
        const kiv::MetaObject* meta = kiv::getMetaObject(c.classId);
        ASSERT_NE(meta, nullptr) << c.classId;
        EXPECT_FALSE(meta->hasKpc(c.procedure)) << c.classId << " " << c.procedure;
    }
}

// Flashing by name reaches a main window (and only a main window).
TEST(GuiBundle, FlashByNameReachesTheMainWindow) {
    guitest::application();
    guitest::Made window("kiv.gui.MainWindow");
    ASSERT_NE(window.get(), nullptr);
    std::string key;
    ASSERT_TRUE(kiv::getMetaObject("kiv.gui.MainWindow")->getKpcKey("flash", key));
    EXPECT_EQ(key, "");
    EXPECT_EQ(guitest::call(window.get(), "flash"), 3);
    EXPECT_EQ(guitest::call(window.get(), "flashWindow"), 3);
    guitest::Made label("kiv.gui.Label");
    EXPECT_EQ(guitest::call(label.get(), "flash"), 0);
}

// The UI view's design properties say how a designer reaches them.
TEST(GuiBundle, DesignPropertiesAreDescribedWithTheirAccess) {
    kiv::data::Record description;
    ASSERT_EQ(kiv::readXML(kiv::toWString(std::string(KIV_BUNDLE_ROOT) + "kiv.gui/bundle.xml"),
                           false, false, description),
              kiv::RESULT_OK);
    const kiv::data::Record& classes = description.const_at("componentdefines");
    const kiv::data::Record* view = nullptr;
    for (unsigned int i = 0; i < classes.count(); ++i) {
        std::string id;
        classes.const_at(i).getValueByName("class", id);
        if (id == "kiv.gui.UiView") view = &classes.const_at(i);
    }
    ASSERT_NE(view, nullptr);
    const kiv::data::Record& design = view->const_atPath("design/properties");
    ASSERT_GT(design.count(), 0u);
    for (unsigned int i = 0; i < design.count(); ++i) {
        std::string name;
        std::string access;
        design.const_at(i).getValueByName("name", name);
        EXPECT_TRUE(design.const_at(i).getValueByName("access", access)) << name;
        EXPECT_EQ(access, "rw") << name;
    }
}

TEST(GuiBundle, TheBuiltClassesAreDescribedWithTheirInterfaces) {
    kiv::data::Record description;
    ASSERT_EQ(kiv::readXML(kiv::toWString(std::string(KIV_BUNDLE_ROOT) + "kiv.gui/bundle.xml"),
                           false, false, description),
              kiv::RESULT_OK);
    const kiv::data::Record& classes = description.const_at("componentdefines");
    std::vector<std::string> described;
    for (unsigned int i = 0; i < classes.count(); ++i) {
        std::string id;
        classes.const_at(i).getValueByName("class", id);
        described.push_back(id);
    }
    EXPECT_EQ(described, (std::vector<std::string>{"kiv.gui.DateTimeEdit",
                                                   "kiv.gui.DateTime",
                                                   "kiv.gui.CommandLinkButton",
                                                   "kiv.gui.UrlAutoComplete",
                                                   "kiv.gui.HSlider",
                                                   "kiv.gui.MainWindow",
                                                   "kiv.gui.MenuBar",
                                                   "kiv.gui.Widget",
                                                   "kiv.gui.FocusGroup",
                                                   "kiv.gui.MenuDefine",
                                                   "kiv.gui.ToolBarDefine",
                                                   "kiv.gui.ModuleWidget",
                                                   "kiv.gui.Icon",
                                                   "kiv.gui.UiDefine",
                                                   "kiv.gui.MenuBlock",
                                                   "kiv.gui.LogWidget",
                                                   "kiv.gui.ResourceManager",
                                                   "kiv.gui.UiItemWidget",
                                                   "kiv.gui.UiDefineBlock",
                                                   "kiv.gui.Tab",
                                                   "kiv.gui.Font",
                                                   "kiv.gui.CheckBox",
                                                   "kiv.gui.ScrollArea",
                                                   "kiv.gui.Label",
                                                   "kiv.gui.Application",
                                                   "kiv.gui.Pen",
                                                   "kiv.gui.TabWidget",
                                                   "kiv.gui.NavigationMainWindow",
                                                   "kiv.gui.ToolBox",
                                                   "kiv.gui.StatusBarDefine",
                                                   "kiv.gui.ComboBox",
                                                   "kiv.gui.ModuleDialogUtil",
                                                   "kiv.gui.FrameContainer",
                                                   "kiv.gui.FocusWidgetContainer",
                                                   "kiv.gui.VLayout",
                                                   "kiv.gui.ImageWidget",
                                                   "kiv.gui.Splitter",
                                                   "kiv.gui.FocusUnit",
                                                   "kiv.gui.NavigationStyleManage",
                                                   "kiv.gui.ListWidget",
                                                   "kiv.gui.SubMenuBlock",
                                                   "kiv.gui.UiDefineF",
                                                   "kiv.gui.SiteMapMainWindow",
                                                   "kiv.gui.VScrollBar",
                                                   "kiv.gui.Image",
                                                   "kiv.gui.ProgressBar",
                                                   "kiv.gui.GroupBox",
                                                   "kiv.gui.FileResourceCache",
                                                   "kiv.gui.Calendar",
                                                   "kiv.gui.MenuBarBlock",
                                                   "kiv.gui.StackedWidget",
                                                   "kiv.gui.FileDialog",
                                                   "kiv.gui.LineEdit",
                                                   "kiv.gui.MenuBlockInner",
                                                   "kiv.gui.HScrollBar",
                                                   "kiv.gui.GradientLinear",
                                                   "kiv.gui.Date",
                                                   "kiv.gui.HLayout",
                                                   "kiv.gui.Painter",
                                                   "kiv.gui.UiView",
                                                   "kiv.gui.TemplateDialog",
                                                   "kiv.gui.TrayIcon",
                                                   "kiv.gui.DialogUtil",
                                                   "kiv.gui.ImageBlock",
                                                   "kiv.gui.Dialog",
                                                   "kiv.gui.Time",
                                                   "kiv.gui.WidgetAgent",
                                                   "kiv.gui.DesignWidget",
                                                   "kiv.gui.DockView",
                                                   "kiv.gui.TextEdit",
                                                   "kiv.gui.Frame",
                                                   "kiv.gui.VSlider",
                                                   "kiv.gui.Bitmap",
                                                   "kiv.gui.Spacer",
                                                   "kiv.gui.SeperatorBlock",
                                                   "kiv.gui.Menu",
                                                   "kiv.gui.ToolBarBlock",
                                                   "kiv.gui.DateEdit",
                                                   "kiv.gui.ModuleView",
                                                   "kiv.gui.SystemIcon",
                                                   "kiv.gui.KxScene",
                                                   "kiv.gui.NavigationSpliter",
                                                   "kiv.gui.ModuleBlock",
                                                   "kiv.gui.PopupMenuBlock",
                                                   "kiv.gui.Brush",
                                                   "kiv.gui.ModelGraphicView",
                                                   "kiv.gui.Resource",
                                                   "kiv.gui.Button",
                                                   "kiv.gui.SpaceBlock",
                                                   "kiv.gui.WidgetContainer",
                                                   "kiv.gui.RadioButton",
                                                   "kiv.gui.PreviewWidget",
                                                   "kiv.gui.DockWidget",
                                                   "kiv.gui.MenuBlockPlaceholder",
                                                   "kiv.gui.NavigationButton"}));
    EXPECT_EQ(description.const_at("staticservices").count(), 8u);
    // Nothing is published remotely.
    std::wstring server;
    EXPECT_FALSE(kiv::getResourceDefine("kiv.gui.file.server", server));
}

// Procedures other code calls by name, with the number of arguments it passes.
TEST(GuiBundle, NamesOtherCodeCallsResolveWithTheirKeys) {
    struct Case {
        const char* classId;
        const char* procedure;
        const char* key;
    };
    const Case cases[] = {
        {"kiv.gui.Widget", "getActionHandle", ")o"},
        {"kiv.gui.Widget", "getId", ")B"},
        {"kiv.gui.Widget", "setId", "#B"},
        {"kiv.gui.Widget", "getLabel", ")C"},
        {"kiv.gui.Widget", "setLabel", "#C"},
        {"kiv.gui.Widget", "getIconId", ")B"},
        {"kiv.gui.Widget", "setIconId", "#B"},
        {"kiv.gui.Widget", "getToolTip", ")C"},
        {"kiv.gui.Widget", "setToolTip", "#C"},
        {"kiv.gui.Widget", "getEnabled", ")7"},
        {"kiv.gui.Widget", "setEnabled", "!7"},
        {"kiv.gui.Widget", "getVisiable", ")7"},
        {"kiv.gui.Widget", "setVisiable", "!7"},
        {"kiv.gui.Widget", "setGeometry", "!l !l !l !l"},
        {"kiv.gui.Widget", "show", ""},
        {"kiv.gui.Widget", "createForUiDesign", "!l !l #x !7 !l )ZEkiv.gui.IWidget )7"},
        {"kiv.gui.Application", "quit", ""},
        {"kiv.gui.Resource", "getIcon", "#B )ZEkiv.gui.IIcon"},
        {"kiv.gui.MenuBlock", "setParentPath", "#C"},
        {"kiv.gui.MenuBlock", "getMenuBarDefine", "#B @ZEkiv.IComponent"},
        {"kiv.gui.MenuBlock", "getToolBarDefine",
         "#B @ZEkiv.IComponent @ZEkiv.IComponent @ZEkiv.IComponent"},
        {"kiv.gui.MenuBlock", "getSiteMapDefine", ")x"},
        {"kiv.gui.MenuBlock", "registerAction", "@ZEkiv.IComponent"},
        {"kiv.gui.MenuBlock", "getActionById", "#B )ZCkiv.common.feature.Action"},
        {"kiv.gui.MenuBlock", "isAction", "#ZCkiv.common.feature.Action"},
        {"kiv.gui.MenuBlock", "attachAction", "#ZCkiv.common.feature.Action"},
        {"kiv.gui.MenuBlock", "getActionHandle", ")o"},
        {"kiv.gui.MenuBlock", "getLabel", ")C"},
        {"kiv.gui.MenuBlock", "setLabel", "#C"},
        {"kiv.gui.MenuBlock", "getVisiable", ")7"},
        {"kiv.gui.MenuBlock", "setRecord", "#x"},
        {"kiv.gui.SubMenuBlock", "getMenuBarDefine", "#B @ZEkiv.IComponent"},
        {"kiv.gui.SeperatorBlock", "getActionById", "#B )ZCkiv.common.feature.Action"},
        {"kiv.gui.MenuBlockPlaceholder", "registerAction", "@ZEkiv.IComponent"},
        {"kiv.gui.MenuBlock", "getMenuDefine", ")P"},
        {"kiv.gui.SubMenuBlock", "getMenuDefine", ")P"},
        {"kiv.gui.PopupMenuBlock", "getMenuDefine", ")P"},
        {"kiv.gui.Application", "exec", ""},
        {"kiv.gui.Application", "setWindowIcon", "@ZEkiv.gui.IIcon"},
        {"kiv.gui.Application", "getStyleSheet", ")B"},
        {"kiv.gui.Application", "setStyleSheet", "#B"},
    };
    for (const Case& c : cases) {
        const kiv::MetaObject* meta = kiv::getMetaObject(c.classId);
        ASSERT_NE(meta, nullptr) << c.classId;
        std::string key;
        EXPECT_TRUE(meta->getKpcKey(c.procedure, key)) << c.classId << " " << c.procedure;
        EXPECT_EQ(key, c.key) << c.classId << " " << c.procedure;
        EXPECT_NE(meta->getKpc(c.procedure), nullptr) << c.classId << " " << c.procedure;
    }
    // The application is no widget.
    EXPECT_FALSE(kiv::getMetaObject("kiv.gui.Application")->hasKpc("getLabel"));
}

}  // namespace
