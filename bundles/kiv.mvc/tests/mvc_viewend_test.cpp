// From files to a screen's views: an application folder with meta, entity, style, data-set and
// view definitions and a record file behind the record-file extension; the state-machine
// control loads a form and a repeat view through the view set, the grid reads them, and an
// edit in the form reaches the list's log and the repeat view's row.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivtest/runlaterhost.h"
#include "mvcviewtesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::data::RecordRef;
using kiv::data::Variant;
using mvctest::parsedRecord;
using Entries = std::vector<std::string>;

const char* const kMeta = R"(meta{ metaclassdefines{
  c{ string name="Order";
     attribute{ string name="qty"; string datatype="integer"; }
     attribute{ string name="name"; string datatype="wstring"; } }
} })";

const char* const kEntities = R"(entities{
  formview{ f{ string name="intbox"; string type="integer"; render{ wstring name="text"; } }
            f{ string name="textbox"; string type="wstring"; render{ wstring name="text"; } } }
  gridview{ g{ string name="intcell"; string type="integer"; render{ wstring name="text"; } }
            g{ string name="textcell"; string type="wstring"; render{ wstring name="text"; } } }
})";

const char* const kStyles = R"(styles{ plain{ string name="plain"; int32 size=9; } })";

const char* const kDatasets = R"(model{
  dataset{ string id="orders"; string classname="Order";
    extend{ string componentname="kiv.mvctest.RecordFileListExtend"; } }
})";

const char* const kData = R"(ROOT{
  Order{ string ____guid="o1"; int32 qty=1; wstring name="甲"; }
  Order{ string ____guid="o2"; int32 qty=2; wstring name="乙"; }
  Order{ string ____guid="o3"; int32 qty=3; wstring name="丙"; }
})";

const char* const kForm = R"(form{ string id="orderform"; string dataset="orders";
  content{ dbitem{ int32 x=1; int32 y=1; string binding="@qty"; }
           dbitem{ int32 x=2; int32 y=1; string binding="@name"; } } })";

const char* const kRepeat = R"(repeat{ string id="orderlist"; string dataset="orders";
  content{ dbitem{ int32 x=1; int32 y=1; string binding="@qty"; } } })";

class MvcViewEndToEnd : public mvctest::MvcViewTest {
protected:
    static Entries rowsOf(IComponent* view) {
        Entries rows;
        auto* grid = dynamic_cast<kiv::mvc::IDBGridView*>(view);
        EXPECT_EQ(kivtest::call(grid->viewModel(), "readRows", rows), RESULT_OK);
        return rows;
    }
    static long resets(IComponent* view, const std::string& entry) {
        const Entries journal = layoutJournal(view);
        return std::count(journal.begin(), journal.end(), entry);
    }
};

TEST_F(MvcViewEndToEnd, TheControlLoadsTheViewsThatShowAndEditTheObjectsOfTheFile) {
    kivtest::RunLaterHost host;
    IComponent* meta = make(kiv::mvc::kMetaManagerClass);
    IComponent* styles = make("kiv.mvc.StyleManager");
    IComponent* lists = make(kiv::mvc::kBusinessObjectListManagerClass);
    IComponent* provider = make("kiv.mvc.LocalDataProvider");
    IComponent* set = make("kiv.mvc.DBViewSet");
    IComponent* form = make("kiv.mvc.FormView");
    IComponent* repeat = make("kiv.mvc.RepeatView");
    IComponent* control = make(kiv::mvc::kStateMachineControlClass);
    auto* metas = kiv::mvc::IMetaManager::cast(meta);
    metas->setMetaDefine(defineFile("meta.xml", *parsedRecord(kMeta)));
    metas->setEntityDefine(defineFile("entity.xml", *parsedRecord(kEntities)));
    kiv::mvc::IStyleManager::cast(styles)->setStyleDefine(
        defineFile("styles.xml", *parsedRecord(kStyles)));
    auto* manager = kiv::mvc::IBusinessObjectListManager::cast(lists);
    manager->setDatasetDefineURL(defineFile("datasets.xml", *parsedRecord(kDatasets)));
    kiv::mvc::ILocalDataProvider::cast(provider)->setDataURL(
        defineFile("data.xml", *parsedRecord(kData)));
    ASSERT_TRUE(parsedRecord(kData)->writeToRecordFile(pathOf("orders.rec")));
    ASSERT_TRUE(manager->installMetaManager(meta));
    ASSERT_TRUE(manager->installDataProvider(provider));
    kiv::mvc::IDBGridView::cast(form)->setUIDefineURL(defineFile("form.xml", *parsedRecord(kForm)));
    kiv::mvc::IDBGridView::cast(repeat)->setUIDefineURL(
        defineFile("repeat.xml", *parsedRecord(kRepeat)));
    auto* views = kiv::mvc::IDBViewSet::cast(set);
    ASSERT_TRUE(views->installDbviewSet(form));
    ASSERT_TRUE(views->installDbviewSet(repeat));
    auto* machine = kiv::mvc::IMVCStateMachineControl::cast(control);
    machine->setDatasetManager(lists);
    machine->setMetaManager(meta);
    machine->setStyleManager(styles);
    machine->setDBViewSet(set);
    EXPECT_EQ(kivtest::call(meta, "onComponentInit"), RESULT_OK);
    EXPECT_EQ(kivtest::call(styles, "onComponentInit"), RESULT_OK);
    EXPECT_EQ(kivtest::call(lists, "onComponentInit"), RESULT_OK);
    EXPECT_EQ(kivtest::call(control, "onComponentInit"), RESULT_OK);
    EXPECT_EQ(kivtest::call(control, "getData"), RESULT_OK);
    kiv_runlater_run();

    IComponent* main = nullptr;
    ASSERT_EQ(manager->findList("orders", main), RESULT_OK);
    auto* list = dynamic_cast<kiv::mvc::BusinessObjectListImpl*>(main);
    ASSERT_NE(list, nullptr);
    std::wstring file = pathOf("orders.rec");
    ASSERT_EQ(kivtest::call(list->getPlug("BusinessObjectListExtend"), "setFile", file), RESULT_OK);
    EXPECT_EQ(kiv::mvc::IDBGridView::cast(form)->isModelReady(), RESULT_OK);
    EXPECT_EQ(kiv::mvc::IDBGridView::cast(repeat)->isModelReady(), RESULT_OK);
    EXPECT_EQ(rowsOf(form), (Entries{"0 body0 1", "0 body1 甲"}));
    EXPECT_EQ(rowsOf(repeat), (Entries{"0 body0 1", "1 body0 2", "2 body0 3"}));
    EXPECT_TRUE(contains(journalOf(kiv::mvc::IDBGridView::cast(form)->viewModel()),
                         "setStyleTable kiv.grid.StyleTable"));

    const long before = resets(repeat, "grid resetRenders 100 '' 1 0");
    int row = 0;
    std::string cell = "body0";
    Variant value(42);
    ASSERT_EQ(kivtest::call(kiv::mvc::IDBGridView::cast(form)->viewModel(), "commitCell", row, cell,
                            value),
              RESULT_OK);
    RecordRef entry;
    EXPECT_EQ(list->findLogEntry("o1", entry), RESULT_OK);
    kiv_runlater_run();
    EXPECT_EQ(resets(repeat, "grid resetRenders 100 '' 1 0"), before + 1);
    EXPECT_EQ(rowsOf(repeat), (Entries{"0 body0 42", "1 body0 2", "2 body0 3"}));
}

}  // namespace
