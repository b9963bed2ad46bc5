/*
 * Checks a bundle from two sides: its bundle.xml is read into a record and compared with the
 * case's class table, and live components are driven by procedure calls, slots and properties.
 * readDescription fills the record, describedClass picks one class out of it, and the tests walk
 * its services to learn which procedures to call and with how many arguments. The slot tests share
 * the table from slotCases and read slots back through plugsOf. prepareBundles chooses where
 * bundles are loaded from, so it has to take effect before a component is created. Apart from the
 * shell tool, which is one instance for all its callers, the tests work on components they create
 * themselves.
 */
#pragma once
// The tests both project tool bundles run over what they share: the description against the
// declaration and the class table, the shell tool singleton, procedure entries that refuse
// strangers and short arrays, the slot glue and the properties of nodes and the property view.
// A bundle's test file instantiates the suite with a case naming its edition, its class table
// and its plug doubles (bundle kiv.tmktest).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstring>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "kiv/bundle/bundlemanager.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/bundlecomponenttest.h"
#include "kivtest/bundletesting.h"
#include "kivtest/kpccall.h"
#include "projecttool/declareshared.h"

namespace projecttooltest {

using kiv::IComponent;

// The classes one edition builds on its own (a case's `kOwnClasses`), none without.
template <class Case, class = void>
struct OwnClasses {
    // Chosen when the case has no kOwnClasses, so such an edition needs no empty array of its own.
    static std::vector<std::string> list() { return {}; }
};
// Chosen when Case::kOwnClasses names a member: decltype is then well formed, void_t yields void,
// and this specialization matches the default second argument. Without that member the
// substitution fails silently and the primary template is used.
template <class Case>
struct OwnClasses<Case, std::void_t<decltype(Case::kOwnClasses)>> {
    // Copies the array into strings, so that ids are compared by content and not by pointer.
    static std::vector<std::string> list() {
        return {std::begin(Case::kOwnClasses), std::end(Case::kOwnClasses)};
    }
};

// Has to run before the first component is created. The other two suites call it as well, so all
// three resolve class ids in the same order.
inline void useProjectToolBundles() {
    // The real editions come first: the designers' tests keep a double named kiv.tmk2.
    kivtest::useRunTreeBundles(kivtest::TestBundles::Last);
    kivtest::testApplication();
}

// The bundle's description.
inline void readDescription(const std::string& bundle, kiv::data::Record& record) {
    // Nothing is put between the root and the bundle name, so a separator has to come with one of
    // them. The path is then widened char by char, which keeps its meaning for ASCII paths.
    const std::string path = std::string(KIV_BUNDLE_ROOT) + bundle + "/bundle.xml";
    // A failed read is reported but does not stop the caller, which goes on with whatever the
    // record holds; the checks on its classes then fail too.
    EXPECT_EQ(kiv::readXML(std::wstring(path.begin(), path.end()), false, false, record),
              kiv::RESULT_OK);
}

// The described class of that id, or the nil record.
inline const kiv::data::Record& describedClass(const kiv::data::Record& description,
                                               const std::string& id) {
    // The result refers into the description passed in, so that record must outlive every use of
    // it. A temporary must not be passed.
    const kiv::data::Record& classes = description.at("componentdefines");
    for (unsigned int i = 0; i < classes.count(); ++i) {
        // Declared inside the loop so that the id of one entry cannot be taken for that of the
        // next.
        std::string classId;
        classes.at(i).getValueByName("class", classId);
        if (classId == id) return classes.at(i);
    }
    return kiv::data::Record::nil();
}

// Counts the words of a procedure key separated by white space, taking each as one argument. An
// empty key gives 0, and runs of spaces do not add to the count.
inline int argumentCount(const std::string& key) {
    std::istringstream words(key);
    int count = 0;
    for (std::string word; words >> word;) ++count;
    return count;
}

// Argument storage the entries must not touch: every byte a known pattern.
struct Untouched {
    // Eight slots of 128 bytes bound what the refusal test can handle: a described procedure with
    // more than eight arguments needs more slots here and a longer args array there.
    static constexpr int kSize = 128;
    unsigned char bytes[8][kSize];
    Untouched() { std::memset(bytes, 0xAB, sizeof bytes); }
    // One changed byte in any slot is enough to fail, including slots that were not handed to the
    // call. A write of the value 0xAB itself would go unseen.
    bool intact() const {
        for (const auto& slot : bytes) {
            for (unsigned char byte : slot) {
                if (byte != 0xAB) return false;
            }
        }
        return true;
    }
};

// The fixture takes the edition's names from Case::Edition. Each test repeats that alias through
// TypeParam, because names from a dependent base class are not found by plain lookup.
template <class Case>
class ProjectToolBundle : public kivtest::BundleComponentTest {
protected:
    using E = typename Case::Edition;

    void prepareBundles() override { useProjectToolBundles(); }

    // Hides the base class's make, hence the qualified call. It takes a std::string so that ids
    // read from the description and ids from the edition's constants can be passed alike.
    IComponent* make(const std::string& id, IComponent* parent = nullptr) {
        return BundleComponentTest::make(id.c_str(), parent);
    }
};

TYPED_TEST_SUITE_P(ProjectToolBundle);

// Compares both directions for each table row: a class that is built must be described, and one
// that is not built must be absent from the description.
TYPED_TEST_P(ProjectToolBundle, BuiltClassesStandAtTheirFactoryPositions) {
    using E = typename TypeParam::Edition;
    kiv::data::Record bundle;
    readDescription(E::kBundle, bundle);
    std::vector<std::string> built = {E::kPropertyView,
                                      E::kAppShellTool,
                                      E::kFile,
                                      E::kFolder,
                                      E::kOptionManager,
                                      E::kOptionManagerInner,
                                      E::kModuleContainerEditor,
                                      E::kFunctionExplorerPart,
                                      E::kFunctionView,
                                      E::kWizardDialog,
                                      E::kNewWizard,
                                      E::kProjectWizard,
                                      E::kNewWizardSelectionPage,
                                      E::kDBWizardPage,
                                      E::kCategoryNodeHandler,
                                      E::kProjectWizardNodeHandler,
                                      E::kTMKApplication};
    const std::vector<std::string> own = OwnClasses<TypeParam>::list();
    // A class counts as built if it is in the list shared by the editions or in the edition's own
    // list.
    const auto isBuiltClass = [&](const std::string& id) {
        return std::find(std::begin(built), std::end(built), id) != std::end(built) ||
               std::find(own.begin(), own.end(), id) != own.end();
    };
    // Counts every row, built or not, because createmethodindex is the place in the whole table.
    // If only rows 0 and 2 were built, their indexes would have to be 0 and 2, not 0 and 1.
    int position = 0;
    int described = 0;
    for (const kiv::projecttool::ClassRow& row : TypeParam::kClasses) {
        const kiv::data::Record& entry = describedClass(bundle, row.classId);
        const bool isBuilt = isBuiltClass(row.classId);
        EXPECT_EQ(entry.isValid(), isBuilt) << row.classId;
        if (entry.isValid()) {
            ++described;
            // The starting values are wrong on purpose: -1 is no position and the flag is the
            // opposite of the row's. A value missing from the description therefore fails instead
            // of passing by chance.
            int index = -1;
            bool singleton = !row.singleton;
            std::string interfaceId;
            entry.getValueByName("createmethodindex", index);
            entry.getValueByName("singleton", singleton);
            entry.getValueByName("interface", interfaceId);
            EXPECT_EQ(index, position) << row.classId;
            EXPECT_EQ(singleton, row.singleton) << row.classId;
            EXPECT_EQ(interfaceId, row.interfaceId) << row.classId;
        }
        ++position;
    }
    EXPECT_EQ(position, TypeParam::kClassCount);
    int inTable = 0;
    for (const kiv::projecttool::ClassRow& row : TypeParam::kClasses) {
        // The bool adds 1 for a built class and 0 otherwise.
        inTable += isBuiltClass(row.classId);
    }
    EXPECT_EQ(described, inTable);

    // Each built class serves its interface's whole run of the procedure table.
    const std::pair<std::string, unsigned int> runs[] = {
        {E::kPropertyView, 8}, {E::kAppShellTool, 4}, {E::kFile, 17}, {E::kFolder, 18}};
    for (const auto& [classId, size] : runs) {
        // at() is asked on the nil record when a class is not described, so the failure message
        // names the class to look for.
        EXPECT_EQ(describedClass(bundle, classId).at("services").count(), size) << classId;
    }
}

// Follows one instance through its life: the parent offered at creation is not taken, release()
// does not end it, and stopping the bundles does.
TYPED_TEST_P(ProjectToolBundle, TheShellToolIsOneParentlessInstanceUntilTheBundleStops) {
    using E = typename TypeParam::Edition;
    // Created directly and not through the fixture's make, because the test releases this folder
    // itself.
    IComponent* parent = kiv::createComponent(E::kFolder, nullptr);
    ASSERT_NE(parent, nullptr);
    IComponent* first = kiv::createComponent(E::kAppShellTool, parent);
    ASSERT_NE(first, nullptr);
    // A different parent argument, here none, still has to give the same instance.
    IComponent* second = kiv::createComponent(E::kAppShellTool, nullptr);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->parent(), nullptr);
    first->release();
    // The tool must survive its release, and the next creation hands out the same pointer again.
    EXPECT_EQ(component_exist(first), 1);
    EXPECT_EQ(kiv::createComponent(E::kAppShellTool, parent), first);
    // The tool was created with this folder as the parent. As it has no parent in fact, releasing
    // the folder does not take it along.
    parent->release();
    kiv::BundleManager::instance().unloadAll();
    // After the unload the pointer serves only as a handle to ask about; it must not be
    // dereferenced.
    EXPECT_EQ(component_exist(first), 0);
}

// Every described procedure, reached through its class's table: a component of another class
// gets 0 and the arguments stay untouched; so does an array that holds one argument too few.
TYPED_TEST_P(ProjectToolBundle, EveryEntryRefusesStrangersAndShortArrays) {
    using E = typename TypeParam::Edition;
    kiv::data::Record bundle;
    readDescription(E::kBundle, bundle);
    IComponent* stranger = this->make("kiv.tmktest.Stranger");
    const kiv::data::Record& classes = bundle.at("componentdefines");
    int checked = 0;
    for (unsigned int i = 0; i < classes.count(); ++i) {
        std::string classId;
        classes.at(i).getValueByName("class", classId);
        IComponent* component = this->make(classId);
        // An assertion, since the calls below go through this pointer. It ends the whole test at
        // the first class that cannot be created.
        ASSERT_NE(component, nullptr) << classId;
        const kiv::data::Record& services = classes.at(i).at("services");
        // Each service record carries the procedure's name as its keyword and its argument list as
        // the value "key".
        for (unsigned int s = 0; s < services.count(); ++s) {
            const std::string& name = services.at(s).keyword();
            std::string key;
            services.at(s).getValueByName("key", key);
            const int count = argumentCount(key);
            Untouched storage;
            // Slot 0 holds the argument count and the pointers follow from slot 1. With two
            // arguments, args[0] is the count slot for 2, args[1] and args[2] point to storage,
            // and the rest stay null.
            void* args[9] = {kiv::ProcArgs::countSlot(count)};
            for (int a = 0; a < count; ++a) args[a + 1] = storage.bytes[a];
            // The procedure is looked up in the table of the right class but called on the
            // stranger, so the entry itself has to notice the wrong class.
            EXPECT_EQ(component->metaObject().kpc(name, stranger, args), kiv::RESULT_NONE)
                << classId << " " << name;
            if (count > 0) {
                // Now the component is right and only the announced count is one too low. A
                // procedure without arguments has no shorter array, so it is skipped.
                args[0] = kiv::ProcArgs::countSlot(count - 1);
                EXPECT_EQ(component->kpc(name, args), kiv::RESULT_NONE) << classId << " " << name;
            }
            EXPECT_TRUE(storage.intact()) << classId << " " << name;
            ++checked;
        }
    }
    // 47 procedures belong to the four shared classes whose sizes are checked above; other
    // described classes may add more. The bound keeps the test from passing on an empty
    // description.
    EXPECT_GE(checked, 8 + 4 + 17 + 18);
}

// The slots of the shared classes, each with a plug of its interface.
struct SlotCase {
    std::string classId;
    std::string slot;
    std::string plugId;
};

// The file custom and application plugs are named by the case, while one node view double serves
// both editions. A file appears twice because it has two slots.
template <class Case>
std::vector<SlotCase> slotCases() {
    using E = typename Case::Edition;
    return {{E::kFolder, "NodeView", "kiv.tmktest.NodeView"},
            {E::kFile, "NodeView", "kiv.tmktest.NodeView"},
            {E::kFile, "FileCustom", Case::kFileCustom},
            {E::kPropertyView, "Application", Case::kApplication}};
}

// Turns "NodeView" into "nodeView", a spelling that differs from the slot's name only in case. The
// name must not be empty and must begin with a letter from A to Z.
inline std::string lowerCamel(std::string name) {
    name[0] = char(name[0] - 'A' + 'a');
    return name;
}

// Turns "NodeView" into "NODEVIEW"; characters other than a to z stay as they are.
inline std::string upper(std::string name) {
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    return name;
}

// Drops the answer of getPlugs, so the list has to tell the cases apart: an empty slot gives one
// null entry, an unknown slot gives no entry at all.
inline std::vector<IComponent*> plugsOf(IComponent* component, const std::string& slot) {
    std::vector<IComponent*> plugs;
    component->getPlugs(slot, plugs);
    return plugs;
}

TYPED_TEST_P(ProjectToolBundle, SlotsTakeOnlyTheirInterfaceByExactName) {
    for (const SlotCase& c : slotCases<TypeParam>()) {
        SCOPED_TRACE(c.classId + " " + c.slot);
        IComponent* owner = this->make(c.classId);
        IComponent* plug = this->make(c.plugId);
        IComponent* stranger = this->make("kiv.tmktest.Stranger");

        std::vector<IComponent*> listed;
        // Listing finds the slot in any letter case, and an empty slot is listed as a single null.
        EXPECT_TRUE(owner->getPlugs(lowerCamel(c.slot), listed));
        EXPECT_EQ(listed, std::vector<IComponent*>{nullptr});
        listed.clear();
        EXPECT_FALSE(owner->getPlugs("NoSuchSlot", listed));
        EXPECT_TRUE(listed.empty());

        // Installing, unlike listing, needs the exact name. The three refusals differ in one thing
        // each: the name's case, a null plug, and a plug of another interface.
        EXPECT_FALSE(owner->installPlugToSlot(lowerCamel(c.slot), plug));
        EXPECT_FALSE(owner->installPlugToSlot(c.slot, nullptr));
        EXPECT_FALSE(owner->installPlugToSlot(c.slot, stranger));
        EXPECT_EQ(plugsOf(owner, c.slot), std::vector<IComponent*>{nullptr});

        EXPECT_TRUE(owner->installPlugToSlot(c.slot, plug));
        EXPECT_EQ(plugsOf(owner, upper(c.slot)), std::vector<IComponent*>{plug});
        // getPlug does not answer for these slots even while one is filled, under the exact name
        // or the other spelling; getPlugs is the way to read them.
        EXPECT_EQ(owner->getPlug(c.slot), nullptr);
        EXPECT_EQ(owner->getPlug(lowerCamel(c.slot)), nullptr);
    }
}

TYPED_TEST_P(ProjectToolBundle, UninstallEmptiesASlotForAPlugOfItsKind) {
    // `older` is another plug of the slot's kind than the one it holds: naming it still empties
    // the slot, with the slot's name or with none.
    struct Removal {
        const char* what;
        bool named;  // else the empty name
        bool lowerCase;
        int given;  // 0 none, 1 the plug held, 2 another plug of its kind, 3 a stranger
        bool emptied;
    };
    // The rows show what decides: the plug has to be null or of the slot's kind, and the name has
    // to be exact or empty. Which plug of that kind is given makes no difference.
    const Removal removals[] = {
        {"a stranger by name", true, false, 3, false},
        {"a stranger without a name", false, false, 3, false},
        {"the plug held under the name in another case", true, true, 1, false},
        {"the plug held by name", true, false, 1, true},
        {"another plug of its kind by name", true, false, 2, true},
        {"another plug of its kind without a name", false, false, 2, true},
        {"the plug held without a name", false, false, 1, true},
        {"no plug by name", true, false, 0, true},
        {"no plug without a name", false, false, 0, true},
    };
    for (const SlotCase& c : slotCases<TypeParam>()) {
        IComponent* owner = this->make(c.classId);
        IComponent* older = this->make(c.plugId);
        IComponent* newer = this->make(c.plugId);
        IComponent* stranger = this->make("kiv.tmktest.Stranger");
        // Indexed by Removal::given, so the order here must match the numbers explained at that
        // field.
        IComponent* const given[] = {nullptr, newer, older, stranger};
        for (const Removal& r : removals) {
            SCOPED_TRACE(c.classId + " " + c.slot + ": " + r.what);
            // Puts the slot back to a known state for each row. After a row that emptied nothing,
            // this installs the plug already held, which has to succeed as well.
            ASSERT_TRUE(owner->installPlugToSlot(c.slot, newer));
            const std::string name = !r.named ? "" : r.lowerCase ? lowerCamel(c.slot) : c.slot;
            owner->uninstallPlugFromSlot(name, given[r.given]);
            EXPECT_EQ(plugsOf(owner, c.slot),
                      std::vector<IComponent*>{r.emptied ? nullptr : newer});
        }

        // A released plug leaves the slot.
        ASSERT_TRUE(owner->installPlugToSlot(c.slot, older));
        this->release(older);
        EXPECT_EQ(plugsOf(owner, c.slot), std::vector<IComponent*>{nullptr});
    }
}

TYPED_TEST_P(ProjectToolBundle, AFileKeepsItsOtherSlotWhenOnePlugGoes) {
    using E = typename TypeParam::Edition;
    IComponent* file = this->make(E::kFile);
    IComponent* view = this->make("kiv.tmktest.NodeView");
    IComponent* custom = this->make(TypeParam::kFileCustom);
    ASSERT_TRUE(file->installPlugToSlot("NodeView", view));
    ASSERT_TRUE(file->installPlugToSlot("FileCustom", custom));
    // Each plug is refused by the other slot, even though both slots belong to the same file and
    // hold a plug already.
    EXPECT_FALSE(file->installPlugToSlot("NodeView", custom));
    EXPECT_FALSE(file->installPlugToSlot("FileCustom", view));
    // With no slot named, the plug's interface picks the slot, so only NodeView is emptied.
    file->uninstallPlugFromSlot("", view);
    EXPECT_EQ(plugsOf(file, "NodeView"), std::vector<IComponent*>{nullptr});
    EXPECT_EQ(plugsOf(file, "FileCustom"), std::vector<IComponent*>{custom});
    ASSERT_TRUE(file->installPlugToSlot("NodeView", view));
    // Null fits every slot and the empty name excludes none, so both slots are emptied at once.
    file->uninstallPlugFromSlot("", nullptr);
    EXPECT_EQ(plugsOf(file, "NodeView"), std::vector<IComponent*>{nullptr});
    EXPECT_EQ(plugsOf(file, "FileCustom"), std::vector<IComponent*>{nullptr});

    // A folder has no FileCustom slot, so even a plug that suits a file is refused.
    IComponent* folder = this->make(E::kFolder);
    EXPECT_FALSE(folder->installPlugToSlot("FileCustom", custom));
}

struct PropertyCase {
    std::string name;  // as asked, in any case
    std::string key;   // the record key it travels under
    bool settable;
    std::string readBack;  // the value read, as text
};

// Starts from a text that no property holds, so that a missing key is not mistaken for an empty
// value.
inline std::string valueText(const kiv::data::Record& record, const std::string& key) {
    std::string text = "<missing>";
    record.getValueByName(key, text);
    return text;
}

TYPED_TEST_P(ProjectToolBundle, NodePropertiesReadEmptyAndOnlyThePathIsSettable) {
    using E = typename TypeParam::Edition;
    const PropertyCase cases[] = {{"Label", "_label", false, ""},
                                  {"LABEL", "_label", false, ""},
                                  {"iconid", "_iconId", false, ""},
                                  {"Path", "_path", true, ""},
                                  {"pAtH", "_path", true, ""}};
    for (const std::string id : {E::kFolder, E::kFile}) {
        IComponent* node = this->make(id);
        for (const PropertyCase& c : cases) {
            SCOPED_TRACE(id + " " + c.name);
            kiv::data::Record values;
            // The value is stored under the right key even for the read-only properties, so a
            // refusal is due to the property and not to a missing value.
            values.setValueByName(c.key, std::string("somewhere"));
            EXPECT_EQ(node->setProperty(c.name, values, kiv::Order()),
                      c.settable ? kiv::RESULT_OK : kiv::RESULT_NO_PROPERTY);
            kiv::data::Record out;
            kiv::Order order;
            EXPECT_EQ(node->getProperty(c.name, out, order), kiv::RESULT_OK);
            // The path still reads empty after it was set with RESULT_OK: the setting is accepted,
            // but reading does not give it back.
            EXPECT_EQ(valueText(out, c.key), c.readBack);
            // Reading also reports, as the order's first item, the key under which the value was
            // put.
            EXPECT_EQ(order.getItem(0, ""), c.key);
        }
        kiv::data::Record empty;
        // Three answers are told apart: RESULT_NONE when the record lacks the value,
        // RESULT_NO_PROPERTY for a name that cannot be set, and RESULT_OK.
        EXPECT_EQ(node->setProperty("Path", empty, kiv::Order()), kiv::RESULT_NONE);
        kiv::data::Record elsewhere;
        elsewhere.setValueByName("where", std::wstring(L"宽文本"));
        kiv::Order order;
        // The order names the key to take the value from, in place of the default "_path".
        order.addItem("where");
        EXPECT_EQ(node->setProperty("Path", elsewhere, order), kiv::RESULT_OK);
        // An unknown property must leave both outputs as they were, so neither a value nor an
        // order item may appear.
        kiv::data::Record untouched;
        kiv::Order none;
        EXPECT_EQ(node->setProperty("Nope", elsewhere, order), kiv::RESULT_NO_PROPERTY);
        EXPECT_EQ(node->getProperty("Nope", untouched, none), kiv::RESULT_NO_PROPERTY);
        EXPECT_EQ(untouched.propertyCount(), 0u);
        EXPECT_EQ(none.count(), 0);

        std::string path = "unchanged";
        // The procedure succeeds without writing its argument, whereas the property above reads as
        // an empty text.
        EXPECT_EQ(kivtest::call(node, E::kPath, path), kiv::RESULT_OK);
        EXPECT_EQ(path, "unchanged");
    }
}

TYPED_TEST_P(ProjectToolBundle, ThePropertyViewReadsItsDefaultsAndTakesNoSetting) {
    using E = typename TypeParam::Edition;
    IComponent* view = this->make(E::kPropertyView);
    struct Read {
        std::string name;
        std::string key;
        std::string value;
    };
    const Read reads[] = {{"Title", "_title", ""},
                          {"dockarea", "_dockArea", "0"},
                          {"MOVEABLE", "_moveable", "false"},
                          {"IconId", "_iconId", ""},
                          {"Closeable", "_closeable", "false"}};
    for (const Read& r : reads) {
        SCOPED_TRACE(r.name);
        kiv::data::Record out;
        kiv::Order order;
        EXPECT_EQ(view->getProperty(r.name, out, order), kiv::RESULT_OK);
        std::string text = "<missing>";
        // Each value is read in its own type and then turned into text for the comparison. The
        // number starts at -1 and the flag at true, so neither matches the expected default unless
        // it was really read.
        if (r.key == "_dockArea") {
            int number = -1;
            if (out.getValueByName(r.key, number)) text = std::to_string(number);
        } else if (r.key == "_moveable" || r.key == "_closeable") {
            bool flag = true;
            if (out.getValueByName(r.key, flag)) text = flag ? "true" : "false";
        } else {
            text = valueText(out, r.key);
        }
        EXPECT_EQ(text, r.value);
        kiv::data::Record values;
        values.setValueByName(r.key, std::string("1"));
        EXPECT_EQ(view->setProperty(r.name, values, kiv::Order()), kiv::RESULT_NO_PROPERTY);
    }
    std::wstring title = L"unchanged";
    int dock = 7;
    // The procedures answer RESULT_OK but leave the caller's variables alone, so their starting
    // values must still be there.
    EXPECT_EQ(kivtest::call(view, E::kTitle, title), kiv::RESULT_OK);
    EXPECT_EQ(kivtest::call(view, E::kDockArea, dock), kiv::RESULT_OK);
    EXPECT_EQ(title, L"unchanged");
    EXPECT_EQ(dock, 7);
    IComponent* application = this->make(TypeParam::kApplication);
    ASSERT_TRUE(view->installPlugToSlot("Application", application));
    EXPECT_EQ(view->getPlug("application"), nullptr);
}

TYPED_TEST_P(ProjectToolBundle, TheShellToolKeepsArgumentsByProcedureName) {
    using E = typename TypeParam::Edition;
    IComponent* tool = kiv::createComponent(E::kAppShellTool, nullptr);
    ASSERT_NE(tool, nullptr);
    int key = 1;
    std::wstring text = L"unchanged";
    // Relies on a fresh tool: an argument stored under this key earlier in the same instance would
    // be found here.
    EXPECT_EQ(kivtest::call(tool, E::kArgument, key, text), kiv::RESULT_NONE);
    EXPECT_EQ(text, L"unchanged");
    std::wstring line = L"--site 示例";
    EXPECT_EQ(kivtest::call(tool, E::kSetArgument, key, line), kiv::RESULT_OK);
    // Asks for the tool anew to show that the argument belongs to the shared instance and not to
    // one caller.
    IComponent* again = kiv::createComponent(E::kAppShellTool, nullptr);
    ASSERT_EQ(again, tool);
    EXPECT_EQ(kivtest::call(again, E::kArgument, key, text), kiv::RESULT_OK);
    EXPECT_EQ(text, L"--site 示例");
    std::wstring missing = L"/no/such/file.txt";
    EXPECT_EQ(kivtest::call(tool, E::kOpenFile, missing), kiv::RESULT_NONE);
}

// Every TYPED_TEST_P of the suite has to be listed here; GoogleTest reports one that is left out
// as an error.
REGISTER_TYPED_TEST_SUITE_P(ProjectToolBundle, BuiltClassesStandAtTheirFactoryPositions,
                            TheShellToolIsOneParentlessInstanceUntilTheBundleStops,
                            EveryEntryRefusesStrangersAndShortArrays,
                            SlotsTakeOnlyTheirInterfaceByExactName,
                            UninstallEmptiesASlotForAPlugOfItsKind,
                            AFileKeepsItsOtherSlotWhenOnePlugGoes,
                            NodePropertiesReadEmptyAndOnlyThePathIsSettable,
                            ThePropertyViewReadsItsDefaultsAndTakesNoSetting,
                            TheShellToolKeepsArgumentsByProcedureName);

}  // namespace projecttooltest
