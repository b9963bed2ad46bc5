// A form view over a list of orders with a flag, a colour, a due date and a customer: the view
// grid's double makes each cell's editor by the names the meta manager filed in the factory,
// the user's edit goes through the real widget, and the commit reaches the list and its log.

#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "kiv.grid/cellevents.h"
#include "kiv.grid/ieditor.h"
#include "kiv.gui/input/icombobox.h"
#include "kiv.gui/input/idateedits.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/base/datetime.h"
#include "kiv/component/metaobject.h"
#include "kivtest/bundletesting.h"
#include "mvcviewtesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::data::RecordRef;
using kiv::data::Variant;
using kiv::grid::IEditor;
using kiv::grid::KeyInfo;
using kiv::mvc::FormViewImpl;
using mvctest::parsedRecord;
using Entries = std::vector<std::string>;

// The names here are the ones the tests read back: done, tint, due and customer. The datatype of
// tint is the enum's own name, Color, whose two choices have the values 1 and 2; the order stores
// that value, not the position in the list.
const char* const kMeta = R"T(meta{
  enumdefines{
    e{ string name="Color";
       i{ wstring label="红"; int32 value=1; bool isdefault=true; }
       i{ wstring label="绿"; int32 value=2; } }
  }
  metaclassdefines{
    c{ string name="Order";
       attribute{ string name="done"; string datatype="bool"; }
       attribute{ string name="tint"; string datatype="Color"; }
       attribute{ string name="due"; string datatype="date"; }
       reference{ string name="customer"; string referencetype="Customer"; } }
    c{ string name="Customer"; attribute{ string name="title"; string datatype="wstring"; } }
  }
})T";

// A cell finds its editor in steps: the binding's datatype picks a formview entry by type, that
// entry names an editor, and editordefines gives the component for the name. So "@done" is a bool,
// takes "check" and gets kiv.mvc.BoolEditor. The reference entry is named after the class
// Customer. A name changed in one block has to change in the others.
const char* const kEntities = R"T(entities{
  renderdefines{
    r{ wstring name="check"; string datatype="bool"; string component="kiv.mvc.BoolRender"; }
    r{ wstring name="combo"; string datatype="enum"; string component="kiv.mvc.EnumComboBoxRender"; }
    r{ wstring name="date"; string datatype="date"; string component="kiv.mvc.DateRender"; }
  }
  editordefines{
    e{ wstring name="check"; string datatype="bool"; string component="kiv.mvc.BoolEditor"; }
    e{ wstring name="combo"; string datatype="enum"; string component="kiv.mvc.EnumComboBoxEditor"; }
    e{ wstring name="date"; string datatype="date"; string component="kiv.mvc.DateEditor"; }
    e{ wstring name="object"; string datatype="reference"; string component="kiv.mvc.ObjectEditor"; }
  }
  formview{
    f{ string name="flag"; string type="bool"; render{ wstring name="check"; }
       editor{ wstring name="check"; } }
    f{ string name="colorbox"; string type="enum"; render{ wstring name="combo"; }
       editor{ wstring name="combo"; } }
    f{ string name="datebox"; string type="date"; render{ wstring name="date"; }
       editor{ wstring name="date"; } }
    f{ string name="Customer"; string type="reference";
       editor{ wstring name="object"; string filter="kiv.mvc.ObjectFilter";
               wstring selectormodule="pick"; string editattribute="title"; } }
  }
})T";

// The items' order matters: the tests open them as body0 to body3, counted from the first dbitem,
// so "@due" is body2. Attributes are bound with a leading @, the reference without one.
const char* const kForm = R"T(form{ string dataset="orders";
  content{ dbitem{ int32 x=1; int32 y=1; string binding="@done"; }
           dbitem{ int32 x=1; int32 y=2; string binding="@tint"; }
           dbitem{ int32 x=1; int32 y=3; string binding="@due"; }
           dbitem{ int32 x=1; int32 y=4; string binding="customer"; } } })T";

// What the bool editor is expected to answer to the Space key, written as a plain number cast to
// RESULT.
constexpr kiv::RESULT kEditedCell = static_cast<kiv::RESULT>(33);

// A null component gives the text "null", so a comparison fails with a readable message instead of
// a crash.
std::string classIdOf(IComponent* component) {
    return component != nullptr ? component->metaObject().componentClass() : "null";
}

// Each test gets its own form bound to a list of two orders. Edits go in through open() and
// close(), and results are read from the list itself with order() and dueDay(), not from the
// editors.
class MvcFormCells : public mvctest::MvcViewTest {
protected:
    void SetUp() override {
        // Qt widgets need a QApplication, so this comes before anything that may create one.
        // Fusion is drawn by Qt itself, which keeps the widgets alike on different platforms.
        kivtest::testApplication();
        QApplication::setStyle(QStringLiteral("Fusion"));
        MvcViewTest::SetUp();
        meta_ = kiv::mvc::IMetaManager::cast(make(kiv::mvc::kMetaManagerClass));
        // A fatal failure in this method ends it, and GoogleTest then skips the test body, so the
        // tests use form and list without checking them for null.
        ASSERT_NE(meta_, nullptr);
        ASSERT_EQ(meta_->loadMetaDefine(defineFile("meta.xml", *parsedRecord(kMeta))), RESULT_OK);
        ASSERT_EQ(meta_->loadEntityDefine(defineFile("entity.xml", *parsedRecord(kEntities))),
                  RESULT_OK);
        // The first order is the one edited; the second stays untouched, to show that the log
        // holds no entry for it.
        list = orders(2);
        // A known start value: dueDay() reads it as 20220101.
        rootOf(list).at(0).setValueByName("due", Variant(kiv::Date(2022, 1, 1)));
        // Bound to its data set through the data-set manager, as a view set binds it: the
        // definition file is read and the form's entities go into its view model.
        form = boundView<FormViewImpl>("kiv.mvc.FormView", nullptr);
        ASSERT_EQ(form->setUIDefineURL(defineFile("form.xml", *parsedRecord(kForm))), RESULT_OK);
        ASSERT_EQ(form->setDataset("orders"), RESULT_OK);
        // The data set's name and the manager that leads to the list are both set before
        // bindDataset, which needs them to find the orders.
        ASSERT_TRUE(form->installPlugToSlot("BusinessObjectListManager", managerOf(list)));
        ASSERT_EQ(form->bindDataset(), RESULT_OK);
        parent = make("kiv.gui.Widget");
        ASSERT_EQ(kiv::gui::IWidget::cast(parent)->create(nullptr), RESULT_OK);
        host = make("kiv.mvctest.EditorHost");
    }

    // The grid opens the cell's editor on the form's row; the test host hears its reports.
    IEditor* open(const std::string& cell) {
        // Filled in by the called method. Row 0 goes with it, the form's row for the order that
        // order() returns.
        IComponent* made = nullptr;
        int row = 0;
        std::string name = cell;
        IComponent* widget = parent;
        // ASSERT macros work only in functions returning void, so a failure is just recorded here
        // and the callers check the returned pointer.
        EXPECT_EQ(kivtest::call(form->viewModel(), "openEditor", row, name, widget, made),
                  RESULT_OK)
            << cell;
        auto* editor = IEditor::cast(made);
        if (editor != nullptr) {
            EXPECT_EQ(editor->setEventHandler(host), RESULT_OK);
        }
        return editor;
    }
    // No cell is named: the view model's double ends the editor it has open. The text it gives
    // back tells a changed value ("result=3 accepted=1") from an untouched one (starting with
    // "result=0 ").
    std::string close() {
        std::string outcome;
        EXPECT_EQ(kivtest::call(form->viewModel(), "closeEditor", outcome), RESULT_OK);
        return outcome;
    }
    // Looked up afresh at each call, so it shows the list as the last commit left it.
    const Record& order() { return rootOf(list).at(0); }
    // A date is held as the number yyyymmdd, 15 March 2022 being 20220315. A missing value or one
    // of another type gives -1, so a date committed as text or as a plain integer does not pass.
    int dueDay() {
        const Variant& due = order().getValueByName("due");
        return due.type() == kiv::type::TYPE_DATE ? due.const_value().i32 : -1;
    }

    kiv::mvc::BusinessObjectListImpl* list = nullptr;
    FormViewImpl* form = nullptr;
    IComponent* parent = nullptr;
    IComponent* host = nullptr;
};

// The four cells are edited one after another, each closed before the next is opened, and the
// order is read only at the end. A later commit that disturbed an earlier one would therefore
// show.
TEST_F(MvcFormCells, EditsThroughTheFiledEditorsCommitIntoTheListAndItsLog) {
    IEditor* box = open("body0");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(classIdOf(box), "kiv.mvc.BoolEditor");
    const KeyInfo space{0x20, false, 0};
    EXPECT_EQ(box->keyPressEvent(&space), kEditedCell);
    EXPECT_EQ(close(), "result=3 accepted=1") << "Space";

    IEditor* combo = open("body1");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(classIdOf(combo), "kiv.mvc.EnumComboBoxEditor");
    auto* choices = kiv::gui::IComboBox::cast(combo->widget());
    ASSERT_NE(choices, nullptr);
    // Index 1 is the second choice, whose value is 2; tint is expected to be 2 below, so storing
    // the index would fail.
    choices->setCurrentIndex(1);
    // Lets whatever the change has queued run before the editor is closed.
    QApplication::processEvents();
    EXPECT_EQ(close(), "result=3 accepted=1") << "combo pick";

    IEditor* date = open("body2");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(classIdOf(date), "kiv.mvc.DateEditor");
    auto* dateEdit = kiv::gui::IDateEdit::cast(date->widget());
    ASSERT_NE(dateEdit, nullptr);
    ASSERT_EQ(dateEdit->setDate(20220315), RESULT_OK);
    QApplication::processEvents();
    EXPECT_EQ(close(), "result=3 accepted=1") << "date edit";

    // The selector module hands over the picked object through "setSelectedObject".
    IEditor* reference = open("body3");
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(classIdOf(reference), "kiv.mvc.ObjectEditor");
    Record customer("Customer");
    // The title is the attribute that kEntities names as editattribute for this editor.
    customer.setValueByName("____guid", std::string("c9"));
    customer.setValueByName("title", std::wstring(L"华东公司"));
    ASSERT_EQ(kivtest::call(reference, "setSelectedObject", customer), RESULT_OK);
    EXPECT_EQ(close(), "result=3 accepted=1") << "picked object";

    bool done = false;
    int tint = 0;
    // The return value tells whether the property could be read. The start values false and 0 also
    // differ from the expected ones, so an unread property cannot pass for a committed one.
    EXPECT_TRUE(order().getValueByName("done", done));
    EXPECT_TRUE(done);
    EXPECT_TRUE(order().getValueByName("tint", tint));
    EXPECT_EQ(tint, 2);
    EXPECT_EQ(dueDay(), 20220315);
    std::wstring title;
    // The picked object lies inside the order as a record under the reference's name, with its own
    // attributes.
    EXPECT_TRUE(order().find("customer").getValueByName("title", title));
    EXPECT_EQ(title, L"华东公司");
    RecordRef entry;
    EXPECT_EQ(list->findLogEntry("g0", entry), RESULT_OK);
    EXPECT_EQ(list->findLogEntry("g1", entry), RESULT_NONE) << "only the edited object";
}

// Return on a date editor nobody touched moves on and writes nothing new: the date stays, and
// an object without a date gets no empty one.
TEST_F(MvcFormCells, ReturnOnAnUntouchedDateLeavesItUnchanged) {
    IEditor* date = open("body2");
    ASSERT_NE(date, nullptr);
    const KeyInfo enter{0x01000004, false, 0};
    date->keyPressEvent(&enter);
    // The key only makes the editor report to its host; the test still has to close it.
    EXPECT_EQ(journalOf(host), Entries{"nextEdit kiv.mvc.DateEditor"});
    close();
    EXPECT_EQ(dueDay(), 20220101);

    // Second half: the same key on an order that has no date at all.
    rootOf(list).at(0).removeProperty("due");
    date = open("body2");
    ASSERT_NE(date, nullptr);
    date->keyPressEvent(&enter);
    // rfind with position 0 matches only at the start of the text, so the accepted part is left
    // open.
    EXPECT_EQ(close().rfind("result=0 ", 0), 0u) << "nothing to commit";
    // Checked with isValid, because dueDay() would give -1 for a value of another type as well.
    EXPECT_FALSE(order().getValueByName("due").isValid());
}

}  // namespace
