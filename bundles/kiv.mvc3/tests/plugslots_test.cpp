// The plug slots of the table data view, data table, data set, relation, providers and tree
// builders: what each slot takes, and what a removal by the slot's name, by no name or by
// another one empties.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kivtest/plugcases.h"
#include "mvc3_testsupport.h"
#include "servletdouble.h"
#include "viewdoubles.h"

namespace {

using kiv::IComponent;

// The component a step hands over: none or a new one of a kind.
enum class Given {
    // makeGiven answers null for it. The tables use it both for plugging nothing and for a removal
    // that names no component.
    kNone,
    kDataSet,
    // Besides filling the table slots, it serves as the component of the wrong kind, for instance
    // offered to the filter slot or named when a provider is removed.
    kTable,
    kSelector,
    kGrouping,  // a tree builder, not a parent-child one
    // Also a tree builder, so it can stand as the other builder for a view's TreeBuilder slot,
    // besides filling the slot of a grouping tree.
    kParentChild,
    kView,
    kFilter,
    kProvider,
    kServlet
};

// Turns a Given into a live component and owns the doubles among them, so that the case tables
// below can stay plain data.
class Mvc3Plugs : public mvc3test::Mvc3BundleTest {
protected:
    // Makes a new component at each call, so two steps with the same Given get two distinct
    // components. The "another selector" and "another table" rows depend on this.
    IComponent* makeGiven(Given given) {
        switch (given) {
            case Given::kDataSet:
                return make("kiv.mvc3.DataSet");
            case Given::kTable:
                return make("kiv.mvc3.DataTable");
            case Given::kSelector:
                return make("kiv.mvc3.TreeSelector");
            case Given::kGrouping:
                return make("kiv.mvc3.GroupByFieldTree");
            case Given::kParentChild:
                return make("kiv.mvc3.ParentChildDataTableTree");
            case Given::kView:
                return make("kiv.mvc3.TableDataView");
            case Given::kProvider:
                return make("kiv.mvc3.LocalDataProvider");
            case Given::kFilter:
                // The doubles are classes of the tests, built directly instead of by a class id
                // through make, so the fixture has to own them itself.
                return keep(std::make_unique<mvc3test::FilterDouble>());
            case Given::kServlet:
                return keep(std::make_unique<mvc3test::ServletDouble>());
            // Takes in kNone. A Given added without a case here would also come back as null, and
            // its rows would then test an empty hand instead of a component.
            default:
                return nullptr;
        }
    }
    // The doubles go first, leaving the slots of the components still alive.
    void TearDown() override {
        // Left to the member's own destruction, the doubles would outlive the base TearDown, since
        // the fixture object is destroyed only after it.
        kept_.clear();
        Mvc3BundleTest::TearDown();
    }

private:
    // Takes ownership and returns a plain pointer that holds until TearDown. Growth of the vector
    // moves the owning pointers, not the components, so pointers returned earlier stay good.
    IComponent* keep(std::unique_ptr<IComponent> component) {
        kept_.push_back(std::move(component));
        return kept_.back().get();
    }

    std::vector<std::unique_ptr<IComponent>> kept_;
};

// Removals match in three ways. The view's selector, builder and filter slots keep their plug when
// another component of the same kind is given. The table, relation and parent-child slots are
// emptied by another component of the right kind but not by a wrong one. The data set's provider
// and the local provider's servlet go even when a table is given. Installs differ too: a wrong or
// missing component empties the view's table or builder slot, while the filter, provider and child
// view slots keep what they had.
TEST_F(Mvc3Plugs, SlotsTakeAndGiveUpTheirPlugsByTheirRules) {
    using G = Given;
    using A = kivtest::PlugAfter;
    const char* view = "kiv.mvc3.TableDataView";
    const char* table = "kiv.mvc3.DataTable";
    const char* relation = "kiv.mvc3.ParentChildRelation";
    const char* dataSet = "kiv.mvc3.DataSet";
    const char* local = "kiv.mvc3.LocalDataProvider";
    const char* grouping = "kiv.mvc3.GroupByFieldTree";
    const char* parentChild = "kiv.mvc3.ParentChildDataTableTree";
    const kivtest::PlugStep in = kivtest::PlugStep::kInstall;
    const kivtest::PlugStep out = kivtest::PlugStep::kRemove;
    // A row reads: label, class, slot, component plugged first, step, slot name given, component
    // given, flag, state afterwards. "view: another table" plugs one table, installs a second, and
    // expects true with the second one in the slot. The flag is false for every removal, even one
    // that empties the slot, so only the last column tells those apart.
    const kivtest::PlugCase<Given> cases[] = {
        {"view: another selector removed by no name", view, "TreeSelector", G::kSelector, out, "",
         G::kSelector, false, A::kHeld},
        {"view: another selector removed by name", view, "TreeSelector", G::kSelector, out,
         "TreeSelector", G::kSelector, false, A::kHeld},
        {"view: a removal naming no slot or component", view, "TreeSelector", G::kSelector, out, "",
         G::kNone, false, A::kEmpty},
        {"view: a table of another kind empties", view, "DataTable", G::kTable, in, "DataTable",
         G::kDataSet, true, A::kEmpty},
        {"view: another table", view, "DataTable", G::kTable, in, "DataTable", G::kTable, true,
         A::kGiven},
        {"view: nothing plugged empties the builder", view, "TreeBuilder", G::kGrouping, in,
         "TreeBuilder", G::kNone, true, A::kEmpty},
        {"view: another builder removed by name", view, "TreeBuilder", G::kGrouping, out,
         "TreeBuilder", G::kParentChild, false, A::kHeld},
        {"view: a filter, not a filter", view, "DataViewFilter", G::kFilter, in, "DataViewFilter",
         G::kTable, false, A::kHeld},
        {"view: a filter, nothing", view, "DataViewFilter", G::kFilter, in, "DataViewFilter",
         G::kNone, false, A::kHeld},
        {"view: another filter removed by no name", view, "DataViewFilter", G::kFilter, out, "",
         G::kFilter, false, A::kHeld},
        {"view: the filters removed by name", view, "DataViewFilter", G::kFilter, out,
         "DataViewFilter", G::kNone, false, A::kEmpty},
        {"view: the name in another case", view, "DataTable", G::kTable, in, "datatable", G::kTable,
         false, A::kHeld},

        {"table: a removal by name, no data set", table, "DataSet", G::kDataSet, out, "DataSet",
         G::kTable, false, A::kHeld},
        {"table: another data set removed by no name", table, "DataSet", G::kDataSet, out, "",
         G::kDataSet, false, A::kEmpty},

        {"relation: a removal by no name, no table", relation, "ParentDataTable", G::kTable, out,
         "", G::kDataSet, false, A::kHeld},
        {"relation: another table removed by no name", relation, "ChildDataTable", G::kTable, out,
         "", G::kTable, false, A::kEmpty},
        {"relation: a removal naming the other slot", relation, "ChildDataTable", G::kTable, out,
         "ParentDataTable", G::kNone, false, A::kHeld},

        {"data set: a removal by name empties the provider", dataSet, "DataProvider", G::kProvider,
         out, "DataProvider", G::kTable, false, A::kEmpty},
        {"data set: nothing plugged", dataSet, "DataProvider", G::kProvider, in, "DataProvider",
         G::kNone, false, A::kHeld},
        {"local provider: a removal by no name empties the servlet", local, "DatabaseServlet",
         G::kServlet, out, "", G::kTable, false, A::kEmpty},
        {"local provider: another name", local, "DatabaseServlet", G::kServlet, out, "Other",
         G::kNone, false, A::kHeld},

        {"grouping: a removal by name, no parent-child tree", grouping, "ParentChildDataTableTree",
         G::kParentChild, out, "ParentChildDataTableTree", G::kGrouping, false, A::kHeld},
        {"parent-child: not a view", parentChild, "ChildTableDataView", G::kView, in,
         "ChildTableDataView", G::kTable, false, A::kHeld},
        {"parent-child: a removal by no name, no view", parentChild, "ChildTableDataView", G::kView,
         out, "", G::kTable, false, A::kHeld},
        {"parent-child: another view removed by name", parentChild, "ChildTableDataView", G::kView,
         out, "ChildTableDataView", G::kView, false, A::kEmpty},
    };
    for (const auto& c : cases) {
        // Each row gets an owner of its own, so no plug carries over from one row to the next. The
        // lambda lends the fixture's makeGiven to the runner, which needs the fixture for
        // ownership.
        kivtest::runPlugCase(c, make(c.classId), [this](Given given) { return makeGiven(given); });
    }
}

// Modules find plugs by name through getPlug: these components answer none, plugged or not.
TEST_F(Mvc3Plugs, NoneAnswersAPlugByName) {
    struct Case {
        const char* classId;
        const char* slot;
        Given plug;
    };
    // Each plug has to be of the kind its slot accepts, because the loop stops the test at the
    // first install that is refused.
    const Case cases[] = {
        {"kiv.mvc3.TableDataView", "DataTable", Given::kTable},
        {"kiv.mvc3.TableDataView", "TreeBuilder", Given::kGrouping},
        {"kiv.mvc3.DataTable", "DataSet", Given::kDataSet},
        {"kiv.mvc3.ParentChildRelation", "ParentDataTable", Given::kTable},
        {"kiv.mvc3.DataSet", "DataProvider", Given::kProvider},
        {"kiv.mvc3.LocalDataProvider", "DatabaseServlet", Given::kServlet},
        {"kiv.mvc3.GroupByFieldTree", "ParentChildDataTableTree", Given::kParentChild},
        {"kiv.mvc3.ParentChildDataTableTree", "ChildTableDataView", Given::kView},
    };
    for (const Case& c : cases) {
        IComponent* owner = make(c.classId);
        IComponent* plug = makeGiven(c.plug);
        ASSERT_TRUE(owner->installPlugToSlot(c.slot, plug)) << c.classId << " " << c.slot;
        // Declared inside the loop, so each case starts from an empty list.
        std::vector<IComponent*> held;
        EXPECT_TRUE(owner->getPlugs(c.slot, held));
        // Shows that the slot really holds the plug. Without this check the null expected from
        // getPlug would also pass for an empty slot.
        EXPECT_EQ(held, std::vector<IComponent*>{plug}) << c.classId << " " << c.slot;
        EXPECT_EQ(owner->getPlug(c.slot), nullptr) << c.classId << " " << c.slot;
    }
}

}  // namespace
