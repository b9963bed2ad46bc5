// A grid with an automatic header bound to a real table data view before the view's table has
// its definition, as an application's data set gives it once its configuration is read: the
// header shows the table's column titles as soon as the definition arrives, while the table
// is still empty, and keeps them when the first object comes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid3testing.h"
#include "gridwidgettesting.h"
#include "kiv.grid3/igrid.h"
#include "kiv.grid3/view/gridwidget.h"
#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/idataview.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kivtest/runlaterhost.h"

namespace {

using kiv::RESULT_OK;
using kiv::data::Record;

class GridAutoHeaderTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        table = kiv::mvc3::IDataTable::cast(make("kiv.mvc3.DataTable"));
        ASSERT_NE(table, nullptr);
        table->setName(L"items");
        table->setAutoEdit(true);
        kiv::IComponent* view = make("kiv.mvc3.TableDataView");
        ASSERT_TRUE(kiv::mvc3::ITableDataView::cast(view)->setDataTable(table));
        ASSERT_NE(makeAs<kiv::grid3::IGrid>("kiv.grid3.Grid", component), nullptr);
        widget = grid3test::showWithAutoHeader(*component, view);
        ASSERT_NE(widget, nullptr);
        grid3test::settleGrid();
    }
    std::vector<std::wstring> titles() { return grid3test::headerTitles(*widget); }

    // The titles once the table has its definition, and after its first object.
    void expectTitlesWhileEmptyAndAfter() {
        grid3test::settleGrid();
        const std::vector<std::wstring> columns = titles();
        ASSERT_EQ(columns.size(), 8u) << "one title for each field of the table";
        EXPECT_EQ(columns[1], L"名称");
        std::string id;
        ASSERT_EQ(table->appendObject(id), RESULT_OK);
        grid3test::settleGrid();
        EXPECT_EQ(titles(), columns);
        EXPECT_NE(widget->grid().layout.lines.scrolling.lineForKey(id), nullptr);
    }

    kivtest::RunLaterHost host;
    kiv::mvc3::IDataTable* table = nullptr;
    kiv::IComponent* component = nullptr;
    G3::GridWidget* widget = nullptr;
};

TEST_F(GridAutoHeaderTest, AnEmptyTableShowsItsColumnTitlesOnceItHasItsDefinition) {
    EXPECT_TRUE(titles().empty()) << "no definition, no columns";
    ASSERT_EQ(table->setMetaID(grid3test::itemMeta()), RESULT_OK);
    expectTitlesWhileEmptyAndAfter();
}

// A data set's configuration makes its own table and the module's table shares it.
TEST_F(GridAutoHeaderTest, AnEmptyTableSharingADefinedOneShowsItsColumnTitles) {
    auto* defined = kiv::mvc3::IDataTable::cast(make("kiv.mvc3.DataTable"));
    ASSERT_NE(defined, nullptr);
    ASSERT_EQ(defined->setMetaID(grid3test::itemMeta()), RESULT_OK);
    grid3test::settleGrid();
    EXPECT_TRUE(titles().empty());
    ASSERT_EQ(table->shareTable(defined), RESULT_OK);
    expectTitlesWhileEmptyAndAfter();
}

}  // namespace
