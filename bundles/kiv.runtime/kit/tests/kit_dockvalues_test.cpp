// The dock values of a view made on the kit's template: the rows they declare (names, keys,
// record keys, in order), what the store answers and keeps, and the values set and read by name.

#include <gtest/gtest.h>

#include <string>

#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/builder.h"
#include "kiv/kit/dockvaluerows.h"
#include "kiv/kit/dockvalues.h"

namespace {

using kiv::Order;
using kiv::RESULT;
using kiv::data::Record;

// Settable kind of dock value interface. The template takes the class itself, and the rows
// declared for it are expected to carry a setter for four of the five properties, Closeable being
// the exception.
class IPlacedView : public kiv::kit::ISettableDockValues<IPlacedView> {};
// Getter-only kind, with its base component class passed explicitly. The row test expects a null
// set stub in each of its rows.
class IFixedView : public kiv::kit::IDockValues<IFixedView, kiv::PassiveComponent> {};

// Supplies no values of its own, so a new instance answers whatever the store holds by default.
class PlacedView : public kiv::kit::SettableDockValueStore<IPlacedView> {};

class FixedView : public kiv::kit::DockValueStore<IFixedView> {
public:
    // The arguments are in row order: title, area, moveable, icon, closeable. Each one differs
    // from the store's default (empty, 3, true, empty, true), so a getter that fell back to the
    // defaults would be noticed.
    FixedView() : DockValueStore({L"属性", 9, false, "icon.fixed", false}) {}
};

// The id strings given here are looked up again by the row test, so renaming one means changing
// both places.
void declareViews(kiv::kit::BundleBuilder& bundle) {
    bundle.name("kiv.docks");
    auto placed = bundle.interface<IPlacedView>("kiv.docks.IPlacedView");
    // The same call serves both interfaces. Whether the rows get setters follows from the
    // interface type, not from an argument.
    kiv::kit::declareDockValueRows<IPlacedView>(placed);
    auto fixed = bundle.interface<IFixedView>("kiv.docks.IFixedView");
    kiv::kit::declareDockValueRows<IFixedView>(fixed);
    bundle.component<PlacedView>("kiv.docks.PlacedView").implements<IPlacedView>();
    bundle.component<FixedView>("kiv.docks.FixedView").implements<IFixedView>();
}

class KitDockValues : public ::testing::Test {
protected:
    KitDockValues() {
        // The builder writes into declaration_, which is sealed only after every interface and
        // component has been declared.
        kiv::kit::BundleBuilder builder(declaration_);
        declareViews(builder);
        declaration_.seal();
    }

    // Returns a reference into declaration_, so it is good for as long as the fixture lives. An
    // unknown id throws, which gtest reports as a failed test.
    const kiv::kit::InterfaceEntry& interfaceEntry(const std::string& id) const {
        for (const auto& entry : declaration_.interfaces) {
            if (entry.id == id) return entry;
        }
        throw std::runtime_error("no interface " + id);
    }
    // Goes through the accessor table that the declaration gives for this view instead of calling
    // the setter directly, so rows, stubs and record keys are exercised together.
    RESULT set(kiv::IComponent& view, const std::string& name, const Record& values) {
        return kiv::kit::setPropertyByName(kiv::kit::accessorTableOf(declaration_, view), view,
                                           name, values, Order::nil());
    }
    RESULT get(kiv::IComponent& view, const std::string& name, Record& out) {
        return kiv::kit::getPropertyByName(kiv::kit::accessorTableOf(declaration_, view), view,
                                           name, out, Order::nil());
    }

    kiv::kit::BundleDeclaration declaration_;
};

TEST_F(KitDockValues, RowsGiveTheFivePropertiesInOrderWithTheirKeys) {
    struct Row {
        const char* name;
        const char* getKey;
        const char* setKey;  // of the settable view; the other has no setters
        const char* recordKey;
    };
    // Compared with the declared properties index by index, so order counts. An empty setKey marks
    // a property without a setter on either interface. Keys need not be unique: Moveable and
    // Closeable share a getter key.
    const Row rows[] = {{"Title", ")C", "#C", "_title"},
                        {"DockArea", ")l", "!l", "_dockArea"},
                        {"Moveable", ")7", "!7", "_moveable"},
                        {"IconId", ")B", "#B", "_iconId"},
                        {"Closeable", ")7", "", "_closeable"}};
    for (const char* id : {"kiv.docks.IPlacedView", "kiv.docks.IFixedView"}) {
        const bool settable = std::string(id) == "kiv.docks.IPlacedView";
        const auto& properties = interfaceEntry(id).properties;
        // Has to stop the test on a mismatch, because the loop below indexes properties by the
        // size of rows and would run past the end of a shorter list.
        ASSERT_EQ(properties.size(), std::size(rows)) << id;
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            const Row& row = rows[i];
            const auto& property = properties[i];
            EXPECT_EQ(property.name, row.name) << id;
            EXPECT_EQ(property.get.name, std::string("get") + row.name) << id;
            EXPECT_EQ(property.get.key, row.getKey) << id << " " << row.name;
            EXPECT_NE(property.get.stub, nullptr) << id << " " << row.name;
            // Title has a setter on IPlacedView but not on IFixedView; Closeable, with its empty
            // setKey, has one on neither.
            const bool hasSetter = settable && *row.setKey != '\0';
            // Checks both directions, so a setter that should not exist fails just like one that
            // is absent.
            EXPECT_EQ(property.set.stub != nullptr, hasSetter) << id << " " << row.name;
            if (hasSetter) {
                EXPECT_EQ(property.set.name, std::string("set") + row.name) << id;
                EXPECT_EQ(property.set.key, row.setKey) << id << " " << row.name;
            }
            EXPECT_EQ(property.recordKeys, std::vector<std::string>{row.recordKey}) << id;
        }
    }
}

TEST_F(KitDockValues, AStoreAnswersItsValuesAndKeepsWhatIsSet) {
    PlacedView placed;
    // Each local starts at something other than the default expected below, so a getter that
    // returned RESULT_OK without writing its output would be caught.
    std::wstring title = L"x";
    int area = 0;
    bool moveable = false;
    std::string icon = "x";
    bool closeable = false;
    // A view given no values answers the common ones: no title, area 3, moveable, no icon,
    // closeable.
    EXPECT_EQ(placed.title(title), kiv::RESULT_OK);
    EXPECT_EQ(placed.dockArea(area), kiv::RESULT_OK);
    EXPECT_EQ(placed.isMoveable(moveable), kiv::RESULT_OK);
    EXPECT_EQ(placed.iconId(icon), kiv::RESULT_OK);
    EXPECT_EQ(placed.isCloseable(closeable), kiv::RESULT_OK);
    EXPECT_EQ(title, L"");
    EXPECT_EQ(area, 3);
    EXPECT_TRUE(moveable);
    EXPECT_EQ(icon, "");
    EXPECT_TRUE(closeable);

    EXPECT_EQ(placed.setTitle(L"工程"), kiv::RESULT_OK);
    EXPECT_EQ(placed.setDockArea(8), kiv::RESULT_OK);
    EXPECT_EQ(placed.setMoveable(false), kiv::RESULT_OK);
    EXPECT_EQ(placed.setIconId("icon.project"), kiv::RESULT_OK);
    placed.title(title);
    placed.dockArea(area);
    placed.isMoveable(moveable);
    placed.iconId(icon);
    EXPECT_EQ(title, L"工程");
    EXPECT_EQ(area, 8);
    EXPECT_FALSE(moveable);
    EXPECT_EQ(icon, "icon.project");

    FixedView fixed;
    fixed.title(title);
    fixed.dockArea(area);
    fixed.isMoveable(moveable);
    fixed.iconId(icon);
    fixed.isCloseable(closeable);
    EXPECT_EQ(title, L"属性");
    EXPECT_EQ(area, 9);
    EXPECT_FALSE(moveable);
    EXPECT_EQ(icon, "icon.fixed");
    EXPECT_FALSE(closeable);
}

TEST_F(KitDockValues, ValuesAreSetAndReadByNameWhereTheViewHasSetters) {
    PlacedView placed;
    Record title;
    // The record carries the value under the row's record key, "_title", while the property name
    // "Title" only selects the accessor.
    title.setValueByName("_title", std::wstring(L"工程"));
    EXPECT_EQ(set(placed, "Title", title), kiv::RESULT_OK);
    Record out;
    // Reading accepts the name with a small first letter too; the record key that comes back is
    // the same.
    EXPECT_EQ(get(placed, "title", out), kiv::RESULT_OK);
    std::wstring read;
    EXPECT_TRUE(out.getValueByName("_title", read));
    EXPECT_EQ(read, L"工程");

    // "Closeable" is read only; a getter-only view refuses every set and keeps its values.
    Record closeable;
    closeable.setValueByName("_closeable", false);
    // Only the refusal is pinned down, not which error code comes back.
    EXPECT_NE(set(placed, "Closeable", closeable), kiv::RESULT_OK);
    FixedView fixed;
    // This is the record PlacedView accepted above, so the refusal comes from the view and not
    // from the value.
    EXPECT_NE(set(fixed, "Title", title), kiv::RESULT_OK);
    Record fixedOut;
    EXPECT_EQ(get(fixed, "Title", fixedOut), kiv::RESULT_OK);
    EXPECT_TRUE(fixedOut.getValueByName("_title", read));
    // The variable still held the other view's title, so this also shows that the second read
    // overwrote it.
    EXPECT_EQ(read, L"属性");
}

}  // namespace
