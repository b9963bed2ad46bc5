// The bundle as the runtime sees it: the generated description against the declaration, the
// tables with all their rows, and the names other code calls.

#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/feature.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"

namespace {

// Counts the entries of a table that ends with a null pointer; the null itself is not counted. The
// table arrives without its type, so the caller must name the function type it really holds, and
// an empty table gives 0.
template <class Function>
int entries(void* table) {
    int count = 0;
    for (auto* entry = static_cast<Function*>(table); *entry != nullptr; ++entry) ++count;
    return count;
}

// All 95 classes and 8 services have their entries.
TEST(GuiBundle, TheTablesHoldEveryClassAndService) {
    kiv::IBundle* bundle = kiv_bundle_get("kiv.gui");
    ASSERT_NE(bundle, nullptr);
    // The two tables have entries of different types: context() holds the functions that create
    // components, contextData() those that give the services. Adding a class or a service changes
    // the number here.
    EXPECT_EQ(entries<kiv::ComponentCreateFunction>(bundle->context()), 95);
    EXPECT_EQ(entries<kiv::BundleServiceFunction>(bundle->contextData()), 8);
}

// The procedure table holds the positions docs/gui.md counts (the entries left without a
// procedure are listed there).
TEST(GuiBundle, TheProcedureTableHoldsTheCountedPositions) {
    kiv::IBundle* bundle = kiv_bundle_get("kiv.gui");
    ASSERT_NE(bundle, nullptr);
    // The count stops at the first null entry, so reaching 1400 also shows that no position before
    // the end was left empty.
    EXPECT_EQ(entries<kiv::KpcCallback>(bundle->contextFunctions()), 1400);
}

// Rows several interfaces declare through one base share a position: each class of the group
// resolves the name to the same stub under the same key.
TEST(GuiBundle, SharedRowsResolveAlikeInEveryClassOfTheirGroup) {
    // The first class of a group is the reference against which the others are measured, and each
    // procedure is looked up in all of them.
    struct Group {
        std::vector<const char*> classes;
        std::vector<const char*> procedures;
    };
    // A class may stand in more than one group. The separator block shares the menu rows with
    // MenuBlock in the first group, and its label, icon and action rows with the image, module and
    // space blocks in the third.
    const Group groups[] = {
        {{"kiv.gui.MenuBlock", "kiv.gui.SeperatorBlock", "kiv.gui.SubMenuBlock",
          "kiv.gui.MenuBlockPlaceholder", "kiv.gui.ImageBlock", "kiv.gui.ModuleBlock",
          "kiv.gui.SpaceBlock"},
         {"setParentPath", "getMenuDefine", "getMenuBarDefine", "getToolBarDefine",
          "getSiteMapDefine", "registerAction", "getActionById"}},
        {{"kiv.gui.StackedWidget", "kiv.gui.TabWidget", "kiv.gui.ToolBox", "kiv.gui.Splitter"},
         {"getPages", "getPageWidgets", "setCurrentPage", "removePage", "addPage", "setPageLabel",
          "setPageToolTip"}},
        {{"kiv.gui.SeperatorBlock", "kiv.gui.ImageBlock", "kiv.gui.ModuleBlock",
          "kiv.gui.SpaceBlock"},
         {"getLabel", "setIconId", "getToolTip", "setEnabled", "getVisiable", "getActionHandle",
          "isAction", "attachAction"}},
        {{"kiv.gui.ToolBarDefine", "kiv.gui.StatusBarDefine"},
         {"setResource", "removeItem", "hasItem", "items", "clear", "defineRecord", "copyTo"}},
    };
    for (const Group& group : groups) {
        const kiv::MetaObject* first = kiv::getMetaObject(group.classes.front());
        ASSERT_NE(first, nullptr) << group.classes.front();
        for (const char* procedure : group.procedures) {
            std::string key;
            // Stops the test if the reference class lacks the name; otherwise the other classes
            // would be compared with an empty key.
            ASSERT_TRUE(first->getKpcKey(procedure, key))
                << group.classes.front() << " " << procedure;
            for (const char* classId : group.classes) {
                const kiv::MetaObject* meta = kiv::getMetaObject(classId);
                ASSERT_NE(meta, nullptr) << classId;
                std::string own;
                EXPECT_TRUE(meta->getKpcKey(procedure, own)) << classId << " " << procedure;
                EXPECT_EQ(own, key) << classId << " " << procedure;
                // Equal keys show that the arguments agree, and equal addresses that one stub
                // serves the whole group. A class with a copy of its own under the same key would
                // pass the first check and fail here.
                EXPECT_EQ(meta->getKpc(procedure), first->getKpc(procedure))
                    << classId << " " << procedure;
            }
        }
    }
}

// Entries docs/gui.md lists as left without a procedure (an argument a procedure cannot carry):
// the name is unknown to the class, so a call answers 0.
TEST(GuiBundle, EntriesLeftWithoutAProcedureAreUnknownNames) {
    struct Case {
        const char* classId;
        const char* procedure;
    };
    const Case cases[] = {
        {"kiv.gui.Resource", "menuDefines"},  // an array of components
        {"kiv.gui.UiDefine", "getActions"},   // an array of action addresses
        {"kiv.gui.Icon", "setQIcon"},         // a Qt icon's address
        {"kiv.gui.Image", "setQImage"},       // a Qt image's address
    };
    // The class is looked up first and must exist, so that a missing procedure cannot be confused
    // with a missing class.
    for (const Case& c : cases) {
        const kiv::MetaObject* meta = kiv::getMetaObject(c.classId);
        ASSERT_NE(meta, nullptr) << c.classId;
        EXPECT_FALSE(meta->hasKpc(c.procedure)) << c.classId << " " << c.procedure;
    }
}

// The arguments of one call built from a procedure's key, every value preset to a mark, so that
// a call that writes nothing leaves them all as they were.
class MarkedArguments {
public:
    // Splits the key at its blanks and makes one value per code, in order. The first character of
    // a code is a prefix and is cut off, since the kind of value does not depend on it: "!l )x"
    // gives an int and a record. An empty key gives no arguments.
    explicit MarkedArguments(const std::string& key) {
        std::istringstream codes(key);
        std::string code;
        while (codes >> code) add(code.substr(1));
    }
    // The address list points into the object's own containers, so a copy would pass on the
    // addresses of the original's values.
    MarkedArguments(const MarkedArguments&) = delete;
    MarkedArguments& operator=(const MarkedArguments&) = delete;

    // Passes the addresses in the order of the key's codes. The argument list is built for the one
    // call, while the values stay in this object for changed() to look at afterwards.
    kiv::RESULT callOn(kiv::IComponent* component, const std::string& procedure) {
        kiv::ProcArgs args;
        for (void* address : addresses_) args.push(address);
        return component->kpc(procedure, args.data());
    }
    // Empty when every value still holds its mark, else the kinds that changed.
    std::string changed() const {
        std::string out;
        for (int value : ints_) {
            if (value != kInt) out += "l ";
        }
        for (unsigned long long value : numbers_) {
            if (value != kNumber) out += "0 ";
        }
        for (double value : doubles_) {
            if (value != kDouble) out += "r ";
        }
        // The flags are preset to true, so a flag that has been written shows up when it was set
        // to false.
        for (bool value : flags_) {
            if (!value) out += "7 ";
        }
        for (const std::wstring& value : texts_) {
            if (value != L"marked") out += "C ";
        }
        for (const std::string& value : strings_) {
            if (value != "marked") out += "B ";
        }
        for (const kiv::data::Record& value : records_) {
            // The mark must still be there and unchanged, so a record that was cleared or replaced
            // counts as changed too. Other keys in the record are not looked at.
            std::string mark;
            if (!value.getValueByName("mark", mark) || mark != "kept") out += "x ";
        }
        // Components are preset to null, so any component handed back shows up here.
        for (kiv::IComponent* value : components_) {
            if (value != nullptr) out += "ZE ";
        }
        return out;
    }

private:
    // The marks differ from the zero, false or empty value that a getter would typically write as
    // a default, so that even writing a default is noticed.
    static constexpr int kInt = 41;
    static constexpr unsigned long long kNumber = 0x5A5A5A5Aull;
    static constexpr double kDouble = 2.5;

    // Stores a new value of the wanted kind and appends its address, so the address list follows
    // the key although the values are spread over several containers. For "!l !7 !l" it points to
    // the first int, the flag and the second int.
    void add(const std::string& kind) {
        if (kind == "l") {
            addresses_.push_back(&ints_.emplace_back(kInt));
        } else if (kind == "0" || kind == "o") {
            addresses_.push_back(&numbers_.emplace_back(kNumber));
        } else if (kind == "r") {
            addresses_.push_back(&doubles_.emplace_back(kDouble));
        } else if (kind == "7") {
            addresses_.push_back(&flags_.emplace_back(true));
        } else if (kind == "C") {
            addresses_.push_back(&texts_.emplace_back(L"marked"));
        } else if (kind == "B") {
            addresses_.push_back(&strings_.emplace_back("marked"));
        } else if (kind == "x") {
            kiv::data::Record& record = records_.emplace_back();
            // The mark is set on the stored record itself, through the reference, so that the
            // address passed on belongs to the marked one.
            record.setValueByName("mark", std::string("kept"));
            addresses_.push_back(&record);
        } else if (kind == "ZEkiv.IComponent") {
            addresses_.push_back(&components_.emplace_back(nullptr));
        } else if (kind == "ZCkiv.common.feature.Action") {
            addresses_.push_back(&features_.emplace_back());
        } else {
            // An unknown code is reported and gets no address, so a row that brings a new kind
            // needs a branch of its own in this chain first.
            ADD_FAILURE() << "no marked value for the code " << kind;
        }
    }

    // One address per argument, in the order of the key; the values belong to the containers
    // below.
    std::vector<void*> addresses_;
    // These are deques because adding at the end of a deque leaves the elements already there in
    // place. A vector could move them as it grows, and the addresses taken earlier would then
    // point to freed memory.
    std::deque<int> ints_;
    std::deque<unsigned long long> numbers_;
    std::deque<double> doubles_;
    // A vector would not do here even with its space reserved, because std::vector<bool> packs its
    // values and offers no bool whose address could be taken.
    std::deque<bool> flags_;
    std::deque<std::wstring> texts_;
    std::deque<std::string> strings_;
    std::deque<kiv::data::Record> records_;
    std::deque<kiv::IComponent*> components_;
    std::deque<kiv::Feature> features_;
};

// Entries whose operations do nothing are called by name like any other: each takes the
// arguments its key names, answers 3 or 0 as its operation does, and writes nothing back. The
// sample covers every kind of such entry: value components, widgets, windows and blocks.
TEST(GuiBundle, DoNothingEntriesAnswerByNameAndWriteNothing) {
    guitest::application();
    struct Case {
        const char* classId;
        const char* procedure;
        // Compared with the key the class itself gives, so a changed argument list fails even if
        // the call still answers as before.
        const char* key;
        // The plain number the call returns. 3 is the usual answer; 0 stands for operations that
        // answer no, such as reserved586 of the image widget.
        int answer;
    };
    // For a new row, copy the key from the class's own description. "!l !l !0 !l !l !l !l" for
    // reserved966 makes seven arguments: two ints, a 64-bit number, then four more ints. Names are
    // compared letter by letter, so odd spellings such as setVisiable stay as they are.
    const Case cases[] = {
        {"kiv.gui.Painter", "reserved945", "", 3},
        {"kiv.gui.Painter", "reserved966", "!l !l !0 !l !l !l !l", 3},
        {"kiv.gui.Painter", "reserved979", ")x )x", 3},
        {"kiv.gui.Bitmap", "reserved1202", "!0 )x", 3},
        {"kiv.gui.Pen", "reserved413", "!l", 3},
        {"kiv.gui.Brush", "reserved1390", "!l !l", 3},
        {"kiv.gui.DateTime", "reserved85", "!l !l !l !l !l !l !l !l", 3},
        {"kiv.gui.Date", "reserved934", "!0 )x", 3},
        {"kiv.gui.Time", "reserved1113", "", 3},
        {"kiv.gui.GradientLinear", "reserved917", "!r !l", 3},
        {"kiv.gui.GradientLinear", "reserved918", "!r !r !r !r", 3},
        {"kiv.gui.DateEdit", "reserved1265", "!l !l !l", 3},
        {"kiv.gui.DateTimeEdit", "reserved79", "", 3},
        {"kiv.gui.ImageWidget", "reserved586", "!0 )x", 0},
        {"kiv.gui.ImageWidget", "reserved593", "!l !l !l )x", 3},
        {"kiv.gui.ImageWidget", "reserved603", "!0", 3},
        {"kiv.gui.LineEdit", "reserved902", "", 3},
        {"kiv.gui.Tab", "reserved310", "!l )x !7 !0", 3},
        {"kiv.gui.TabWidget", "reserved442", "!l )x", 0},
        {"kiv.gui.TabWidget", "reserved462", "!0 )x !0", 3},
        {"kiv.gui.StackedWidget", "reserved882", "!0 )x !0", 0},
        {"kiv.gui.ToolBox", "reserved516", "!0 )x !0", 3},
        {"kiv.gui.Splitter", "reserved638", "!0 )x !0", 0},
        {"kiv.gui.LogWidget", "reserved284", ")x", 3},
        {"kiv.gui.ModuleView", "reserved1292", ")x )x", 3},
        {"kiv.gui.NavigationButton", "reserved1527", "", 3},
        {"kiv.gui.Image", "reserved801", "!7 !7 )x", 3},
        {"kiv.gui.Icon", "reserved231", "!0 !l !l", 0},
        {"kiv.gui.UiDefine", "reserved237", "", 3},
        {"kiv.gui.TrayIcon", "reserved1054", ")x", 3},
        {"kiv.gui.Resource", "reserved1395", ")x", 3},
        {"kiv.gui.SystemIcon", "reserved1294", ")x", 3},
        {"kiv.gui.PopupMenuBlock", "reserved1381", "", 3},
        {"kiv.gui.ModelGraphicView", "graphicModel", ")ZEkiv.IComponent", 3},
        {"kiv.gui.MainWindow", "reservedMenuOperation", "", 0},
        {"kiv.gui.MainWindow", "reservedToolBarOperation", "", 3},
        {"kiv.gui.NavigationMainWindow", "reservedOperation2", "", 3},
        {"kiv.gui.SiteMapMainWindow", "reservedQuery", "", 0},  // its window answers no
        {"kiv.gui.SeperatorBlock", "getLabel", ")C", 3},
        {"kiv.gui.SeperatorBlock", "setRecord", "#x", 3},
        {"kiv.gui.SeperatorBlock", "isAction", "#ZCkiv.common.feature.Action", 3},
        {"kiv.gui.SpaceBlock", "getId", ")B", 3},
        {"kiv.gui.SpaceBlock", "setVisiable", "!7", 3},
        {"kiv.gui.ImageBlock", "getActionHandle", ")o", 3},
        {"kiv.gui.ImageBlock", "getIconId", ")B", 3},
        {"kiv.gui.ModuleBlock", "getToolTip", ")C", 3},
        {"kiv.gui.ModuleBlock", "attachAction", "#ZCkiv.common.feature.Action", 3},
        {"kiv.gui.SubMenuBlock", "attachAction", "#ZCkiv.common.feature.Action", 3},
    };
    for (const Case& c : cases) {
        const kiv::MetaObject* meta = kiv::getMetaObject(c.classId);
        ASSERT_NE(meta, nullptr) << c.classId;
        std::string key;
        // An unknown name answers 0 when called, just as some of these operations do. Finding the
        // key first is what tells the two apart in rows that expect 0.
        ASSERT_TRUE(meta->getKpcKey(c.procedure, key)) << c.classId << " " << c.procedure;
        EXPECT_EQ(key, c.key) << c.classId << " " << c.procedure;
        // A component of its own for the row, so nothing an earlier call did can influence the
        // answer.
        guitest::Made made(c.classId);
        ASSERT_NE(made.get(), nullptr) << c.classId;
        // Built from the key that was found and not from the row's. If the two differ, the test
        // has already failed, but the call still gets the arguments its stub expects.
        MarkedArguments arguments(key);
        EXPECT_EQ(static_cast<int>(arguments.callOn(made.get(), c.procedure)), c.answer)
            << c.classId << " " << c.procedure;
        // Has to come after the call, as it compares the values the call was given with their
        // marks. An empty text means that none of the compared values differs from its mark.
        EXPECT_EQ(arguments.changed(), "") << c.classId << " " << c.procedure;
    }
    // A position's stub asks for its interface: on a component without it, nothing runs.
    guitest::Made label("kiv.gui.Label");
    // Taken from the painter class and called directly on a label. This passes by the lookup by
    // name, which would not find the procedure on a label, and so tests the stub's own check of
    // the interface.
    const kiv::KpcCallback painterStub = guitest::stubOf("kiv.gui.Painter", "reserved945");
    ASSERT_NE(painterStub, nullptr);
    // The procedure's key is empty, so it is called with an empty argument list.
    kiv::ProcArgs none;
    EXPECT_EQ(painterStub(label.get(), none.data()), 0);
    // The same call by name also answers 0, this time because the label's class does not offer the
    // name.
    EXPECT_EQ(guitest::call(label.get(), "reserved945"), 0);
}

// Blocks accept the block properties they do not keep (set by name answers 3, read by name gives
// the type's default); the image block keeps its label and tool tip.
TEST(GuiBundle, BlocksAcceptThePropertiesTheyDoNotKeep) {
    guitest::Made separator("kiv.gui.SeperatorBlock");
    guitest::Made image("kiv.gui.ImageBlock");
    guitest::Made module("kiv.gui.ModuleBlock");
    ASSERT_NE(separator.get(), nullptr);
    EXPECT_EQ(guitest::setOne(separator.get(), "Label", "_label", std::wstring(L"File")), 3);
    // The variant being valid shows that the property was found and read; its empty text shows
    // that the File just set was not kept.
    const kiv::data::Variant label = guitest::readOne(separator.get(), "Label", "_label");
    EXPECT_TRUE(label.isValid());
    EXPECT_EQ(label.toString(), "");
    // True is the value to send here: the default that is read back is false, so a block that did
    // keep the flag would be noticed.
    EXPECT_EQ(guitest::setOne(image.get(), "Enabled", "_enabled", true), 3);
    const kiv::data::Variant enabled = guitest::readOne(image.get(), "Enabled", "_enabled");
    EXPECT_TRUE(enabled.isValid());
    EXPECT_FALSE(enabled.toBool());
    EXPECT_EQ(guitest::setOne(module.get(), "IconId", "_iconId", std::string("open")), 3);
    const kiv::data::Variant icon = guitest::readOne(module.get(), "IconId", "_iconId");
    EXPECT_TRUE(icon.isValid());
    EXPECT_EQ(icon.toString(), "");

    // The same setters with the same answer 3 as above, but here the values are kept. The answer
    // alone does not tell a caller whether a block stores a property, so the getters have to be
    // asked.
    EXPECT_EQ(guitest::setOne(image.get(), "Label", "_label", std::wstring(L"Logo")), 3);
    EXPECT_EQ(guitest::setOne(image.get(), "ToolTip", "_tooltip", std::wstring(L"Home")), 3);
    std::wstring text;
    EXPECT_EQ(guitest::call(image.get(), "getLabel", {&text}), 3);
    EXPECT_EQ(text, L"Logo");
    // The text still holds Logo from the call before, so a getter that wrote nothing would fail
    // the check that follows.
    EXPECT_EQ(guitest::call(image.get(), "getToolTip", {&text}), 3);
    EXPECT_EQ(text, L"Home");
}

// Flashing by name reaches a main window (and only a main window).
TEST(GuiBundle, FlashByNameReachesTheMainWindow) {
    guitest::application();
    guitest::Made window("kiv.gui.MainWindow");
    ASSERT_NE(window.get(), nullptr);
    std::string key;
    // The key of flash is empty, and so is a key that was not found; the answer of getKpcKey is
    // what shows that the name exists.
    ASSERT_TRUE(kiv::getMetaObject("kiv.gui.MainWindow")->getKpcKey("flash", key));
    EXPECT_EQ(key, "");
    EXPECT_EQ(guitest::call(window.get(), "flash"), 3);
    EXPECT_EQ(guitest::call(window.get(), "flashWindow"), 3);
    guitest::Made label("kiv.gui.Label");
    // A label does not have the procedure, so the call by name answers 0 instead of reaching some
    // other window.
    EXPECT_EQ(guitest::call(label.get(), "flash"), 0);
}

// The UI view's design properties say how a designer reaches them.
TEST(GuiBundle, DesignPropertiesAreDescribedWithTheirAccess) {
    kiv::data::Record description;
    // Reads the description file itself and not the metadata of the loaded bundle, because the
    // design entries are checked as they stand in the XML.
    ASSERT_EQ(kiv::readXML(kiv::toWString(std::string(KIV_BUNDLE_ROOT) + "kiv.gui/bundle.xml"),
                           false, false, description),
              kiv::RESULT_OK);
    const kiv::data::Record& classes = description.const_at("componentdefines");
    // Points into the description record, which must therefore outlive it and stay unchanged while
    // the pointer is in use.
    const kiv::data::Record* view = nullptr;
    for (unsigned int i = 0; i < classes.count(); ++i) {
        std::string id;
        classes.const_at(i).getValueByName("class", id);
        // The entries form a list without names, so the view is found by comparing the class of
        // each one.
        if (id == "kiv.gui.UiView") view = &classes.const_at(i);
    }
    // Without this stop, a description that lacks the view would lead to a read through a null
    // pointer.
    ASSERT_NE(view, nullptr);
    const kiv::data::Record& design = view->const_atPath("design/properties");
    // With an empty list the loop below would run zero times and the test would pass without
    // having checked a property.
    ASSERT_GT(design.count(), 0u);
    for (unsigned int i = 0; i < design.count(); ++i) {
        std::string name;
        std::string access;
        design.const_at(i).getValueByName("name", name);
        // Checked apart from the value, so that a missing access entry and a wrong one give
        // different messages, both with the name of the property.
        EXPECT_TRUE(design.const_at(i).getValueByName("access", access)) << name;
        EXPECT_EQ(access, "rw") << name;
    }
}

// Compares the classes named in the description with a fixed list. The classes are gathered in the
// order of the file, and the vectors are compared element by element, so a class that was added,
// dropped, renamed or only moved makes the test fail.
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
    // A new class must be entered here at the same place it has in the XML. The number of creation
    // functions in the first test is written down separately and has to be kept in step by hand.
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
    // The same number as the service table is expected to hold, so a service that is described but
    // not built, or built but not described, fails one of the two tests.
    EXPECT_EQ(description.const_at("staticservices").count(), 8u);
    // Nothing is published remotely.
    std::wstring server;
    // The lookup must answer false: the bundle is not to define a server resource under this name.
    EXPECT_FALSE(kiv::getResourceDefine("kiv.gui.file.server", server));
}

// Procedures other code calls by name, with the number of arguments it passes.
TEST(GuiBundle, NamesOtherCodeCallsResolveWithTheirKeys) {
    struct Case {
        const char* classId;
        const char* procedure;
        // The whole key as one text, with one code per argument: setGeometry has four ints, and
        // show has none. A changed kind, prefix or order of arguments would break callers that
        // pass them by position, and fails here.
        const char* key;
    };
    // In these rows a getter's result carries the prefix ")", while values passed in carry "!" for
    // numbers and flags and "#" for texts and records. getEnabled is thus ")7" and setEnabled
    // "!7". Misspelt names such as getVisiable are part of what callers use, so correcting one
    // here or in the class would cut them off.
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
        // A missing class stops the test, because the pointer is used right below. The checks
        // after it use EXPECT, so one run reports all the procedures that do not fit.
        ASSERT_NE(meta, nullptr) << c.classId;
        std::string key;
        // The answer has to be checked as well as the key: for show, quit and exec the expected
        // key is empty, which is also what the variable holds when the name is not found.
        EXPECT_TRUE(meta->getKpcKey(c.procedure, key)) << c.classId << " " << c.procedure;
        EXPECT_EQ(key, c.key) << c.classId << " " << c.procedure;
        // A key describes the arguments but does not prove that there is something to call, so the
        // stub is asked for too.
        EXPECT_NE(meta->getKpc(c.procedure), nullptr) << c.classId << " " << c.procedure;
    }
    // The application is no widget.
    EXPECT_FALSE(kiv::getMetaObject("kiv.gui.Application")->hasKpc("getLabel"));
}

}  // namespace
