// kiv.grid loaded from the run tree: its description against its tables, its classes in the
// factory order (the pending ones answer null), the procedures that check their component's
// interface and their argument block, and the operations that take addresses, which have none.

#include <string>

#include "gridtesting.h"
#include "kiv.grid/handles.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/kit/declaration.h"
#include "kiv/kit/testing/consistency.h"

namespace {

using gridtest::GridTest;
using kiv::IComponent;
using kivtest::call;

TEST_F(GridTest, TheFactoryTableHoldsThirtyThreeClassesInOrder) {
    const kiv::kit::BundleDeclaration* d = kiv::kit::loadedDeclaration("kiv.grid");
    ASSERT_NE(d, nullptr);
    // The position in this list is part of what is tested, as each entry is compared with the
    // class at the same index. A class added to the bundle has to be entered here at its place in
    // the table.
    const char* order[] = {"Style",
                           "RecordTreeView",
                           "FixedLayout",
                           "RecordTemplate",
                           "Canvas",
                           "DrawStatus",
                           "TextRender",
                           "EditorEx",
                           "GridRender",
                           "RecordTreeViewNodeHandler",
                           "Explorer",
                           "ViewModel",
                           "NodeView",
                           "VLayout",
                           "Grid",
                           "ListView",
                           "HLayout",
                           "GridView",
                           "RepeatAxis",
                           "WidgetRender",
                           "StyleTable",
                           "RecordDataModel",
                           "TextEditor",
                           "TreeItemRender",
                           "Matrix2d",
                           "ThumbnailRender",
                           "ExplorerNodeHandler",
                           "ImageRender",
                           "DBFactory",
                           "PathNodeHandler",
                           "TreeNodeRender",
                           "TreeNodeView",
                           "Axis"};
    // The sizes must match before the loop starts, because order is indexed by the position in
    // classes and a longer table would read past its end. That is why this is an assertion that
    // stops the test.
    ASSERT_EQ(d->classes.size(), std::size(order));
    for (size_t i = 0; i < d->classes.size(); ++i) {
        EXPECT_EQ(d->classes[i].id, std::string("kiv.grid.") + order[i]) << i;
        // The comparison gives true for DrawStatus alone, so this checks both that it is a
        // singleton and that the other classes are not.
        EXPECT_EQ(d->classes[i].singleton, std::string(order[i]) == "DrawStatus") << order[i];
    }
    EXPECT_EQ(d->factoryTable.size(), 34u);  // and the terminating null
    EXPECT_EQ(d->serviceTable.size(), 1u);   // no static services
    EXPECT_TRUE(d->published.empty());       // the server description lists nothing
}

TEST_F(GridTest, EveryClassIsMade) {
    for (const char* id : {"kiv.grid.Style",
                           "kiv.grid.StyleTable",
                           "kiv.grid.DBFactory",
                           "kiv.grid.DrawStatus",
                           "kiv.grid.TextRender",
                           "kiv.grid.ThumbnailRender",
                           "kiv.grid.Axis",
                           "kiv.grid.RepeatAxis",
                           "kiv.grid.Matrix2d",
                           "kiv.grid.Canvas",
                           "kiv.grid.RecordTemplate",
                           "kiv.grid.Grid",
                           "kiv.grid.FixedLayout",
                           "kiv.grid.VLayout",
                           "kiv.grid.HLayout",
                           "kiv.grid.ViewModel",
                           "kiv.grid.RecordDataModel",
                           "kiv.grid.GridView",
                           "kiv.grid.EditorEx",
                           "kiv.grid.ImageRender",
                           "kiv.grid.WidgetRender",
                           "kiv.grid.TreeItemRender",
                           "kiv.grid.TreeNodeRender",
                           "kiv.grid.ListView",
                           "kiv.grid.GridRender",
                           "kiv.grid.PathNodeHandler",
                           "kiv.grid.TreeNodeView",
                           "kiv.grid.RecordTreeView",
                           "kiv.grid.RecordTreeViewNodeHandler",
                           "kiv.grid.NodeView",
                           "kiv.grid.Explorer",
                           "kiv.grid.ExplorerNodeHandler"}) {
        IComponent* made = make(id);
        // This has to stop the test rather than just record a failure, since made is dereferenced
        // right below.
        ASSERT_NE(made, nullptr) << id;
        // The shared component-model bodies: nothing to run later, write or read, and 3.
        kiv::data::Record record;
        // One record passes through write and then read, so the count of 0 at the end covers both:
        // neither of them put a field into it.
        EXPECT_EQ(made->write(record), kiv::RESULT_OK) << id;
        EXPECT_EQ(made->read(record), kiv::RESULT_OK) << id;
        EXPECT_EQ(made->onRunLater({}), kiv::RESULT_OK) << id;
        EXPECT_EQ(record.count(), 0u) << id;
    }
}

// One procedure of every group on a component of another class: 0, the output untouched.
TEST_F(GridTest, AProcedureOnAComponentWithoutItsInterfaceAnswersZero) {
    // Three components serve as each other's wrong class: the style is asked for what belongs to
    // the table, the status or a render, and the factory and the table for what belongs elsewhere.
    IComponent* style = makeStyle();
    IComponent* factory = make("kiv.grid.DBFactory");
    IComponent* table = make("kiv.grid.StyleTable");
    ASSERT_NE(style, nullptr);

    // Each output starts with a value that a working procedure would not give here; a style, for
    // one, answers 10 for its point size. The check after the call can then tell an untouched
    // output from a written one.
    int size = -7;
    EXPECT_EQ(call(factory, "getPointSize", size), kiv::RESULT_NONE);
    EXPECT_EQ(size, -7);
    unsigned int count = 99;
    EXPECT_EQ(call(style, "changeCount", count), kiv::RESULT_NONE);
    EXPECT_EQ(count, 99u);
    // formatorId takes the name as its input and answers in id, so only id is checked afterwards.
    std::wstring name = L"x";
    std::string id = "untouched";
    EXPECT_EQ(call(table, "formatorId", name, id), kiv::RESULT_NONE);
    EXPECT_EQ(id, "untouched");
    EXPECT_EQ(call(style, "statusReserved"), kiv::RESULT_NONE);
    int type = -5;
    EXPECT_EQ(call(style, "renderType", type), kiv::RESULT_NONE);
    EXPECT_EQ(type, -5);
    std::wstring text = L"untouched";
    EXPECT_EQ(call(factory, "getText", text), kiv::RESULT_NONE);
    EXPECT_EQ(text, L"untouched");
    int margin = -2;
    EXPECT_EQ(call(make("kiv.grid.TextRender"), "getMargin", margin), kiv::RESULT_NONE);
    EXPECT_EQ(margin, -2);
    // The same procedures on their own classes.
    EXPECT_EQ(call(style, "getPointSize", size), kiv::RESULT_OK);
    // size still held -7 from the refused call, so the 10 can only have been written by this one.
    // Without these positive calls a misspelt procedure name would pass the checks above
    // unnoticed.
    EXPECT_EQ(size, 10);
    EXPECT_EQ(call(table, "changeCount", count), kiv::RESULT_OK);
    EXPECT_EQ(call(make("kiv.grid.DrawStatus"), "statusReserved"), kiv::RESULT_OK);
}

// The stub at the position of one procedure of every group, called directly with a component
// of another class: 0, the output untouched.
TEST_F(GridTest, EveryGroupsStubChecksItsComponentsInterface) {
    const kiv::kit::BundleDeclaration* d = kiv::kit::loadedDeclaration("kiv.grid");
    ASSERT_NE(d, nullptr);
    // Finds a stub by going through the table and asking the declaration which procedure each
    // address belongs to. The answer is null when no entry has both the owner and the name.
    auto stubOf = [d](const std::string& owner, const std::string& name) -> kiv::KpcCallback {
        // The last entry is left out of the search. Writing the bound as i + 1 also keeps an empty
        // table from wrapping, which size() - 1 would do with an unsigned size.
        for (size_t i = 0; i + 1 < d->stubTable.size(); ++i) {
            const kiv::kit::ProcedureEntry* entry =
                d->procedureOfStub(reinterpret_cast<const void*>(d->stubTable[i]));
            // The entry may be null, so that is tested first. Owner and name are both compared,
            // because a name alone would not tell two interfaces with a procedure of the same name
            // apart.
            if (entry != nullptr && entry->owner == owner && entry->name == name) {
                return d->stubTable[i];
            }
        }
        return nullptr;
    };
    // The stubs are called directly with this component, without its own lookup by name in
    // between, so the refusal has to come from the stub itself.
    IComponent* probe = make("kiv.gridtest.Probe");
    struct Case {
        const char* owner;
        const char* name;
        int outputs;  // 0 or 1: an int-sized output
    };
    const Case cases[] = {
        {"kiv.grid.IStyle", "getPointSize", 1},
        {"kiv.grid.IDrawStatus", "statusReserved", 0},
        {"kiv.grid.IRender", "renderType", 1},
        {"kiv.grid.IStyleTable", "changeCount", 1},
        {"kiv.grid.IThumbnailRender", "getMargin", 1},
    };
    for (const Case& c : cases) {
        const kiv::KpcCallback stub = stubOf(c.owner, c.name);
        // A null stub would be called two lines further on, so a name that is not found must end
        // the test here.
        ASSERT_NE(stub, nullptr) << c.name;
        int out = -9;
        // An argument block starts with the number of arguments, followed by the address of each.
        // For statusReserved the count is 0, so the address of out is still in the array but lies
        // outside the declared arguments.
        void* args[] = {kiv::ProcArgs::countSlot(c.outputs), &out};
        EXPECT_EQ(stub(probe, args), kiv::RESULT_NONE) << c.name;
        EXPECT_EQ(out, -9) << c.name;
    }
    std::wstring text = L"untouched";
    // The address must be that of the type the procedure works with, here a std::wstring. The
    // block carries untyped pointers, so the compiler cannot catch a wrong one.
    void* textArgs[] = {kiv::ProcArgs::countSlot(1), &text};
    EXPECT_EQ(stubOf("kiv.grid.ITextRender", "getText")(probe, textArgs), kiv::RESULT_NONE);
    EXPECT_EQ(text, L"untouched");
    std::wstring name = L"x";
    std::string id = "untouched";
    // The count covers inputs and outputs alike: name goes in, id comes out, and the block
    // declares 2.
    void* idArgs[] = {kiv::ProcArgs::countSlot(2), &name, &id};
    EXPECT_EQ(stubOf("kiv.grid.IDBFactory", "formatorId")(probe, idArgs), kiv::RESULT_NONE);
    EXPECT_EQ(id, "untouched");
}

TEST_F(GridTest, AShortArgumentBlockAnswersZero) {
    IComponent* style = makeStyle();
    ASSERT_NE(style, nullptr);
    int width = -1;
    // The count slot declares a single argument. textSize refuses the whole block and does not
    // fill in even the one output that is present.
    void* oneOfThree[] = {kiv::ProcArgs::countSlot(1), &width};
    EXPECT_EQ(style->kpc("textSize", oneOfThree), kiv::RESULT_NONE);
    EXPECT_EQ(width, -1);
    // With a count of 0 there is no address behind the count slot at all, so setPointSize must
    // look at the count before it reads an argument.
    void* none[] = {kiv::ProcArgs::countSlot(0)};
    EXPECT_EQ(style->kpc("setPointSize", none), kiv::RESULT_NONE);
    // size starts at 0 and the result of the call is not checked, but a failed call would leave
    // the 0 and fail the comparison. The 10 is the point size the style had before the refused
    // setter.
    int size = 0;
    call(style, "getPointSize", size);
    EXPECT_EQ(size, 10);
}

TEST_F(GridTest, OperationsOnEngineObjectsAndPaintersHaveNoProcedure) {
    IComponent* style = makeStyle();
    IComponent* table = make("kiv.grid.StyleTable");
    IComponent* status = make("kiv.grid.DrawStatus");
    ASSERT_NE(style, nullptr);
    // The check goes by name through supportKpc, so none of these operations is run and no painter
    // or engine object is needed.
    for (const char* name :
         {"attachEntry", "drawText", "drawTextInColor", "drawTextAt", "drawTextAtInColor"}) {
        EXPECT_FALSE(style->supportKpc(name)) << name;
    }
    EXPECT_FALSE(status->supportKpc("drawRequiredMark"));
    EXPECT_FALSE(table->supportKpc("defaultStyle"));
    IComponent* render = make("kiv.grid.TextRender");
    for (const char* name : {"draw", "setRenderData", "createRenderData", "mouseReleaseEvent",
                             "mouseDoubleClickEvent", "widget", "formator"}) {
        EXPECT_FALSE(render->supportKpc(name)) << name;
    }
    // These counterchecks show that the same style and table do answer true for procedures they
    // have, so the refusals above are not the answer to every name.
    EXPECT_TRUE(style->supportKpc("loadDefine"));
    EXPECT_TRUE(table->supportKpc("createStyle"));
}

TEST_F(GridTest, AStyleTableHandleBindsOnlyAStyleTable) {
    kiv::IComponent* table = make("kiv.grid.StyleTable");
    kiv::IComponent* factory = make("kiv.grid.DBFactory");
    kiv::grid::StyleTable handle;
    // Both refused attempts come before the good one, so the null from get() shows that neither a
    // component of another class nor a null pointer left anything bound.
    EXPECT_FALSE(handle.____attach(factory));
    EXPECT_FALSE(handle.____attach(nullptr));
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_TRUE(handle.____attach(table));
    EXPECT_NE(handle.get(), nullptr);
    // The handle is detached explicitly before it goes out of scope.
    handle.____detach(false);
}

}  // namespace
