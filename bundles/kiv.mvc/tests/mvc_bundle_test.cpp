// The MVC bundle loaded from the run tree: its description agrees with its declaration, its
// tables have the sizes and the grouping by interface the runtime binds, and every class is
// created by id and released.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kiv.grid/idatamodel.h"
#include "kiv.mvc/entitydefinition.h"
#include "kiv.mvc/icells.h"
#include "kiv.mvc/imodel.h"
#include "kiv.mvc/iviews.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procargs.h"
#include "mvctesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;

// The tests take the bundle's declaration and look mainly at its stub table, an array of callbacks
// in which an operation is found by its position. Free helpers walk that table and turn positions
// into runs of one interface or into names, or an interface and name into a position, and the
// tests compare the results with numbers written out here. The remaining tests call operations on
// real components, through the table or by name, to see what they answer for a wrong component,
// too few arguments or a structure. Adding, removing or moving an operation shifts the positions
// after it and shows up in these numbers.
class MvcBundle : public mvctest::MvcTest {
protected:
    // The bundle's declaration once a component made it load.
    const kiv::kit::BundleDeclaration& loaded() {
        // Made only for its side effect, and before the declaration is asked for; a load that
        // failed shows in the check on the pointer below.
        make("kiv.mvc.ContextManager");
        const kiv::kit::BundleDeclaration* declared = declaration();
        EXPECT_NE(declared, nullptr);
        // Lets a failed load be reported and still return a reference; it is static because that
        // reference outlives the call. Its tables are empty, so the helpers' count becomes 0 - 1 =
        // -1 and their loops do not run.
        static const kiv::kit::BundleDeclaration empty;
        return declared != nullptr ? *declared : empty;
    }
};

// One run of table positions reaching operations of one interface.
struct Group {
    // Both ends are inclusive: 0 to 24 is a run of 25 positions.
    int first;
    int last;
    std::string id;
};

// Walks the table once, looks up each position's owner and either extends the last run or opens a
// new one. An interface whose operations are split by another's gives two runs with the same id.
std::vector<Group> groupsOf(const kiv::kit::BundleDeclaration& declared) {
    std::vector<Group> groups;
    // Leaves out the closing null entry: 567 entries give positions 0 to 565.
    const int count = static_cast<int>(declared.stubTable.size()) - 1;
    for (int position = 0; position < count; ++position) {
        const kiv::kit::ProcedureEntry* entry =
            declared.procedureOfStub(reinterpret_cast<const void*>(declared.stubTable[position]));
        const auto unnamed = declared.unnamedPositions.find(position);
        // A position without a procedure still belongs to an interface through the map of unnamed
        // positions. One found in neither place gets "?", which matches no row of the expected
        // table and so fails the order test.
        const std::string owner = entry != nullptr                             ? entry->owner
                                  : unnamed != declared.unnamedPositions.end() ? unnamed->second
                                                                               : "?";
        // Only the last run is compared, not all earlier ones, which is what keeps two separated
        // runs of one interface apart.
        if (groups.empty() || groups.back().id != owner) {
            groups.push_back(Group{position, position, owner});
        } else {
            groups.back().last = position;
        }
    }
    return groups;
}

// Indexes the table directly, so the whole range must lie inside it. An unnamed position yields
// "?", which keeps one result per position and the later names at their places.
std::vector<std::string> namesAt(const kiv::kit::BundleDeclaration& declared, int first,
                                 int count) {
    std::vector<std::string> names;
    for (int position = first; position < first + count; ++position) {
        const kiv::kit::ProcedureEntry* entry =
            declared.procedureOfStub(reinterpret_cast<const void*>(declared.stubTable[position]));
        names.push_back(entry != nullptr ? entry->name : "?");
    }
    return names;
}

// The position of an interface's procedure in the table, -1 when it has none.
int positionOf(const kiv::kit::BundleDeclaration& declared, const std::string& owner,
               const std::string& name) {
    const int count = static_cast<int>(declared.stubTable.size()) - 1;
    for (int position = 0; position < count; ++position) {
        const kiv::kit::ProcedureEntry* entry =
            declared.procedureOfStub(reinterpret_cast<const void*>(declared.stubTable[position]));
        // The name alone would not do: "endEdit" stands at 365 for the multi-line editor and at
        // 475 for the rich text editor.
        if (entry != nullptr && entry->owner == owner && entry->name == name) return position;
    }
    return -1;
}

TEST_F(MvcBundle, HandsOverFiftyCreatorsNoServiceAndANullTerminatedProcedureTable) {
    const kiv::kit::BundleDeclaration& declared = loaded();
    // Fifty creators and the closing null. The service table below has one entry, which is that
    // null alone, so it offers no service.
    ASSERT_EQ(declared.factoryTable.size(), 51u);
    EXPECT_EQ(declared.factoryTable.back(), nullptr);
    for (std::size_t i = 0; i < 50; ++i) EXPECT_NE(declared.factoryTable[i], nullptr) << i;
    ASSERT_EQ(declared.serviceTable.size(), 1u);
    EXPECT_EQ(declared.serviceTable[0], nullptr);
    // 566 callbacks and the closing null; the last usable position is therefore 565.
    ASSERT_EQ(declared.stubTable.size(), 567u);
    EXPECT_EQ(declared.stubTable.back(), nullptr);
}

// The procedure table's groups in table order, with their first and last positions: 566
// entries.
const std::vector<Group>& tableGroups() {
    // Each row starts one after the previous row's end. "kiv.mvc.IObjectFilter" has two rows, 352
    // to 356 and 359 to 360, with the text editor's 357 and 358 between them.
    static const std::vector<Group> groups = {
        {0, 24, "kiv.grid.IRender"},
        {25, 33, "kiv.mvc.IContextManager"},
        {34, 36, "kiv.mvc.IExcel"},
        {37, 54, "kiv.grid.IDataModel"},
        {55, 82, "kiv.mvc.IDBGridView"},
        {83, 85, "kiv.mvc.IDocView"},
        {86, 94, "kiv.gui.IFormator"},
        {95, 96, "kiv.mvc.IFormView"},
        {97, 109, "kiv.mvc.IBusinessObjectListLog"},
        {110, 230, "kiv.mvc.IBusinessObjectList"},
        {231, 244, "kiv.mvc.IUIView"},
        {245, 246, "kiv.mvc.IGridFormView"},
        {247, 249, "kiv.mvc.IDBViewSet"},
        {250, 263, "kiv.mvc.IBusinessObjectListManager"},
        {264, 276, "kiv.mvc.IBusinessObjectMeta"},
        {277, 281, "kiv.mvc.ILocalDataProvider"},
        {282, 304, "kiv.grid.IEditor"},
        {305, 311, "kiv.mvc.IFileEditor"},
        {312, 321, "kiv.gui.IValidator"},
        {322, 328, "kiv.mvc.IEnumComboBoxEditor"},
        {329, 332, "kiv.mvc.IStyleManager"},
        {333, 334, "kiv.mvc.IBoolRender"},
        {335, 337, "kiv.mvc.ITreeView"},
        {338, 342, "kiv.mvc.IMVCStateMachineControl"},
        {343, 344, "kiv.mvc.IRepeatView"},
        {345, 351, "kiv.mvc.IEnumItemInfo"},
        {352, 356, "kiv.mvc.IObjectFilter"},
        {357, 358, "kiv.grid.ITextEditor"},
        {359, 360, "kiv.mvc.IObjectFilter"},
        {361, 364, "kiv.mvc.IChartView"},
        {365, 369, "kiv.mvc.IMultiLineEditor"},
        {370, 375, "kiv.mvc.IDateEditor"},
        {376, 388, "kiv.mvc.IPropertyView"},
        {389, 407, "kiv.mvc.IReferenceInfo"},
        {408, 409, "kiv.mvc.ITableView"},
        {410, 445, "kiv.mvc.IAttributeInfo"},
        {446, 450, "kiv.mvc.IEnumEditor"},
        {451, 474, "kiv.mvc.IObjectEditor"},
        {475, 479, "kiv.mvc.IRichTextEditor"},
        {480, 486, "kiv.mvc.IBoolEditor"},
        {487, 495, "kiv.mvc.IEnumMeta"},
        {496, 497, "kiv.mvc.ICustomView"},
        {498, 522, "kiv.mvc.IDBNavigator"},
        {523, 540, "kiv.mvc.IObjectSelector"},
        {541, 565, "kiv.mvc.IMetaManager"},
    };
    return groups;
}

TEST_F(MvcBundle, ProcedureGroupsStandInTableOrderWithTheirSizes) {
    const std::vector<Group>& table = tableGroups();
    // The expected table is checked for gaps and overlaps before the bundle is compared with it,
    // so a slip made while editing a row is reported as such.
    ASSERT_EQ(table.size(), 45u);
    EXPECT_EQ(table.back().last, 565);
    for (std::size_t i = 1; i < table.size(); ++i) {
        EXPECT_EQ(table[i].first, table[i - 1].last + 1) << table[i].id;
    }
    const std::vector<Group> groups = groupsOf(loaded());
    // Moves only forward, so groups must come in the table's order. This also tells the two object
    // filter rows apart: the first match takes row 26, the text editor row 27, and the search for
    // the second goes on from row 28.
    std::size_t row = 0;
    for (const Group& group : groups) {
        while (row < table.size() && table[row].id != group.id) ++row;
        // An unknown or misplaced id drives the search to the end of the table; stopping here
        // keeps the next lines from indexing past it.
        ASSERT_LT(row, table.size()) << group.id << " out of table order";
        EXPECT_EQ(group.first, table[row].first) << group.id;
        EXPECT_EQ(group.last, table[row].last) << group.id;
        ++row;
    }
    // The search may pass over rows without complaint. As each group has used up a row of its own,
    // 45 groups for 45 rows prove that none was passed over.
    EXPECT_EQ(groups.size(), 45u);
}

// Groups with more positions than named operations end with unnamed positions: they answer 18
// and no procedure is bound to them, and every named entry stands at its index.
TEST_F(MvcBundle, UnnamedPositionsEndTheirGroupsAndAnswerEighteen) {
    const kiv::kit::BundleDeclaration& declared = loaded();
    // Compared element by element, so the positions must also come out in this ascending order.
    // The context manager's group, for example, runs from 25 to 33, and its last three positions
    // have no name.
    const std::vector<int> unnamed = {31,  32,  33,  84,  85,  263, 311,
                                      363, 364, 470, 471, 472, 473, 474};
    std::vector<int> found;
    for (const auto& entry : declared.unnamedPositions) found.push_back(entry.first);
    EXPECT_EQ(found, unnamed);
    // The same component goes to all these callbacks although only 31 to 33 lie in its own
    // interface's group; the answer does not depend on the component's interface.
    IComponent* context = make("kiv.mvc.ContextManager");
    void* none[] = {kiv::ProcArgs::countSlot(0)};
    for (int position : unnamed) {
        EXPECT_EQ(
            declared.procedureOfStub(reinterpret_cast<const void*>(declared.stubTable[position])),
            nullptr)
            << position;
        EXPECT_EQ(declared.stubTable[position](context, none), kiv::RESULT_NO_SERVICE) << position;
    }
    struct Named {
        const char* owner;
        const char* name;
        int position;
    };
    // Mostly the names next to the unnamed stretches: 30 comes just before 31 to 33 and 34 just
    // after, 83 before 84 and 85 and 86 after, 262 before 263 and 264 after. If a stretch grew or
    // shrank, the name after it would move.
    const Named named[] = {
        {"kiv.mvc.IContextManager", "setGlobalContext", 30},
        {"kiv.mvc.IExcel", "readWorkbook", 34},
        {"kiv.mvc.IDocView", "getBinding", 83},
        {"kiv.gui.IFormator", "setAttribute", 86},
        {"kiv.mvc.IBusinessObjectListManager", "onComponentInit", 262},
        {"kiv.mvc.IBusinessObjectMeta", "setMetaDefineData", 264},
        {"kiv.mvc.IChartView", "getTitle", 361},
        {"kiv.mvc.IChartView", "setTitle", 362},
        {"kiv.mvc.IMultiLineEditor", "endEdit", 365},
        {"kiv.mvc.IObjectEditor", "onPopupResizeEvent", 469},
        {"kiv.mvc.IRichTextEditor", "endEdit", 475},
        {"kiv.gui.IValidator", "setAttribute", 312},
    };
    for (const Named& n : named) {
        EXPECT_EQ(positionOf(declared, n.owner, n.name), n.position) << n.owner << " " << n.name;
    }
}

TEST_F(MvcBundle, AGroupPutsAPropertysGetterBeforeItsSetter) {
    const kiv::kit::BundleDeclaration& declared = loaded();
    const std::vector<std::string> editor = {"getRecord", "getErrorStatus", "setErrorStatus",
                                             "getRequiredStatus", "setRequiredStatus"};
    // Each list is compared as one stretch of neighbouring positions, so an operation slipped in
    // between a getter and its setter fails as surely as a swapped pair.
    EXPECT_EQ(namesAt(declared, positionOf(declared, "kiv.grid.IEditor", "getRecord"), 5), editor);
    const std::vector<std::string> render = {"getErrorStatus", "setErrorStatus",
                                             "getRequiredStatus", "setRequiredStatus",
                                             "setFormator"};
    // Starts at position 0 without a lookup, because the render interface opens the table.
    EXPECT_EQ(namesAt(declared, 0, 5), render);
    const int dataset = positionOf(declared, "kiv.mvc.IDBGridView", "getDataset");
    const std::vector<std::string> view = {"getDataset", "setDataset", "getName", "setName"};
    EXPECT_EQ(namesAt(declared, dataset, 4), view);
    const std::vector<std::string> navigator = {"getDataset",  "setDataset", "getGeometry",
                                                "setGeometry", "getEnabled", "setEnabled"};
    EXPECT_EQ(namesAt(declared, positionOf(declared, "kiv.mvc.IDBNavigator", "getDataset"), 6),
              navigator);
    // Three pairs and then "init", which belongs to no pair and closes the group at 351.
    const std::vector<std::string> item = {"getLabel",     "setLabel",     "getValue", "setValue",
                                           "getIsDefault", "setIsDefault", "init"};
    EXPECT_EQ(namesAt(declared, positionOf(declared, "kiv.mvc.IEnumItemInfo", "getLabel"), 7),
              item);
}

// The object filter's handlers lead before the text editor's group, its own two follow it.
TEST_F(MvcBundle, TheObjectFiltersGroupsEncloseTheTextEditors) {
    const kiv::kit::BundleDeclaration& declared = loaded();
    const std::vector<std::string> names = {"onEndEdit",     "onCancelEdit", "onNextEdit",
                                            "onDataChanged", "onHasFocus",   "getText",
                                            "setText",       "selectAll",    "setAttributeType"};
    const int first = positionOf(declared, "kiv.mvc.IObjectFilter", "onEndEdit");
    // Stops at -1, which would otherwise be used as an index into the table on the next line.
    ASSERT_GE(first, 0);
    // Nine positions across three runs: five handlers of the filter, two operations of the text
    // editor, then the filter's other two.
    EXPECT_EQ(namesAt(declared, first, 9), names);
    // With the first handler at 352 this is 357, the start of the text editor's run.
    EXPECT_EQ(positionOf(declared, "kiv.grid.ITextEditor", "getText"), first + 5);
    EXPECT_EQ(first, positionOf(declared, "kiv.mvc.IEnumItemInfo", "init") + 1);
}

TEST_F(MvcBundle, AnEntryAnswersZeroForAComponentWithoutItsInterface) {
    const kiv::kit::BundleDeclaration& declared = loaded();
    IComponent* render = make("kiv.mvc.BoolRender");
    IComponent* selector = make("kiv.mvc.ObjectList");
    const kiv::KpcCallback getText =
        declared.stubTable[positionOf(declared, "kiv.grid.ITextEditor", "getText")];
    // No argument block is given at all, so the entry has to answer from the component alone,
    // before it looks at any argument.
    EXPECT_EQ(getText(selector, nullptr), RESULT_NONE);
    const kiv::KpcCallback editorKind =
        declared.stubTable[positionOf(declared, "kiv.grid.IEditor", "getKind")];
    int kind = 0;
    // The first slot carries the number of arguments and the pointers follow it. This block is
    // complete, so the answer comes from the render lacking the editor interface, and `kind` must
    // stay untouched.
    void* args[] = {kiv::ProcArgs::countSlot(1), &kind};
    EXPECT_EQ(editorKind(render, args), RESULT_NONE);
    EXPECT_EQ(kind, 0);
}

TEST_F(MvcBundle, AShortArgumentBlockAnswersZero) {
    IComponent* item = make("kiv.mvc.EnumItemInfo");
    // A count of 0 for an operation that takes one argument: the entry must notice it from the
    // count, as there is no second slot to read.
    void* none[] = {kiv::ProcArgs::countSlot(0)};
    EXPECT_EQ(item->kpc("setLabel", none), RESULT_NONE);
    std::wstring label = L"甲";
    // The same operation on the same component with its argument present, which shows that the
    // refusal above was due to the count and left the item usable.
    EXPECT_EQ(kivtest::call(item, "setLabel", label), RESULT_OK);
    std::wstring read;
    EXPECT_EQ(kivtest::call(item, "getLabel", read), RESULT_OK);
    EXPECT_EQ(read, L"甲");
}

// An entity definition is handed over in process by reference; the caller's object is the
// one the operation sees.
TEST_F(MvcBundle, AStructureTravelsByReference) {
    IComponent* manager = make(kiv::mvc::kMetaManagerClass);
    kiv::mvc::EntityDefinition define;
    // Marks the caller's object. The name can only be empty after the call if the operation wrote
    // into this very object and not into a copy.
    define.name = "mine";
    std::string type = "string";
    std::string name = "title";
    int kind = 2;
    // Nothing is defined: the caller's object becomes the empty definition.
    EXPECT_EQ(kivtest::call(manager, "findGridViewDefine", type, kind, name, define), RESULT_OK);
    EXPECT_EQ(define.name, "");
    EXPECT_EQ(define.width, 0);
    // With the same unknown name the lookup by name alone answers RESULT_NONE, while the find
    // above answered RESULT_OK with an empty definition; callers can't treat the two results
    // alike.
    EXPECT_EQ(kivtest::call(manager, "getGridViewDefine", name, define), RESULT_NONE);
    int dataType = 0;
    // Overwritten so that the 2 expected below must come from the call and not from the value set
    // earlier.
    kind = -1;
    EXPECT_EQ(kivtest::call(manager, "getTypeInfo", type, kind, dataType), RESULT_OK);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(dataType, 11);
}

}  // namespace
