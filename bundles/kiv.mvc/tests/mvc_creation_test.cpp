// Every class of the MVC bundle made by id, checked for the interfaces it answers and the
// values it starts with, then released (the sanitizers see what a teardown leaks or touches).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv.grid/gridids.h"
#include "kiv.grid/istyletable.h"
#include "kiv.mvc/cell/cellimpls.h"
#include "kiv.mvc/cell/enumrenderimpl.h"
#include "kiv.mvc/cell/textrenders.h"
#include "kiv.mvc/format/formatorimpls.h"
#include "kiv.mvc/format/validatorimpls.h"
#include "kiv.mvc/model/businessobjectlistlog.h"
#include "kiv.mvc/model/metaimpls.h"
#include "kiv/component/metaobject.h"
#include "mvctesting.h"

namespace {

using kiv::IComponent;

// This fixture adds nothing to MvcTest; it gives the tests below their suite name and takes make,
// release and declaration from the base.
class MvcCreation : public mvctest::MvcTest {};

// One class to make: the id handed to make and the interface ids for which as() must then answer
// non-null. The list need not be complete, since an interface the component answers beyond these
// goes unreported, apart from the meta manager probe in the loop.
struct ClassCase {
    const char* id;
    std::vector<const char*> answers;
};

const char* const kRender = "kiv.grid.IRender";
const char* const kEditor = "kiv.grid.IEditor";
const char* const kModel = "kiv.grid.IDataModel";
const char* const kGrid = "kiv.mvc.IDBGridView";

// The order of the rows is part of the expectation: the creation test counts them and compares the
// count with factoryPosition, so a new class goes in at its factory position and not at the end or
// by name. The vector is built on the first call and then shared by reference.
const std::vector<ClassCase>& classCases() {
    static const std::vector<ClassCase> cases = {
        {"kiv.mvc.MultiLineRender", {kRender}},
        {"kiv.mvc.ContextManager", {"kiv.mvc.IContextManager"}},
        {"kiv.mvc.Excel", {"kiv.mvc.IExcel"}},
        {"kiv.mvc.DocView", {"kiv.mvc.IDocView", kGrid, kModel}},
        {"kiv.mvc.IntegerFormator", {"kiv.gui.IFormator"}},
        {"kiv.mvc.FormView", {"kiv.mvc.IFormView", kGrid, kModel}},
        {"kiv.mvc.BusinessObjectListLog", {"kiv.mvc.IBusinessObjectListLog"}},
        {"kiv.mvc.RichTextRender", {kRender}},
        {"kiv.mvc.BusinessObjectList", {"kiv.mvc.IBusinessObjectList"}},
        {"kiv.mvc.UIView", {"kiv.mvc.IUIView"}},
        {"kiv.mvc.GridFormView", {"kiv.mvc.IGridFormView", kGrid, kModel}},
        {"kiv.mvc.DBViewSet", {"kiv.mvc.IDBViewSet"}},
        {"kiv.mvc.BusinessObjectListManager", {"kiv.mvc.IBusinessObjectListManager"}},
        {"kiv.mvc.BusinessObjectMeta", {"kiv.mvc.IBusinessObjectMeta"}},
        {"kiv.mvc.LocalDataProvider", {"kiv.mvc.ILocalDataProvider"}},
        {"kiv.mvc.ImageEditor", {"kiv.mvc.IFileEditor", kEditor}},
        {"kiv.mvc.DoubleValidator", {"kiv.gui.IValidator"}},
        {"kiv.mvc.EnumRender", {kRender}},
        {"kiv.mvc.EnumComboBoxEditor", {"kiv.mvc.IEnumComboBoxEditor", kEditor}},
        {"kiv.mvc.StyleManager", {"kiv.mvc.IStyleManager"}},
        {"kiv.mvc.BoolRender", {"kiv.mvc.IBoolRender", kRender}},
        {"kiv.mvc.TreeView", {"kiv.mvc.ITreeView", kGrid, kModel}},
        {"kiv.mvc.IntegerValidator", {"kiv.gui.IValidator"}},
        {"kiv.mvc.DateFormator", {"kiv.gui.IFormator"}},
        {"kiv.mvc.DoubleFormator", {"kiv.gui.IFormator"}},
        {"kiv.mvc.MVCStateMachineControl", {"kiv.mvc.IMVCStateMachineControl"}},
        {"kiv.mvc.StringFormator", {"kiv.gui.IFormator"}},
        {"kiv.mvc.RepeatView", {"kiv.mvc.IRepeatView", kGrid, kModel}},
        {"kiv.mvc.EnumItemInfo", {"kiv.mvc.IEnumItemInfo"}},
        {"kiv.mvc.ObjectFilter", {"kiv.mvc.IObjectFilter", "kiv.grid.ITextEditor", kEditor}},
        {"kiv.mvc.StringValidator", {"kiv.gui.IValidator"}},
        {"kiv.mvc.ChartView", {"kiv.mvc.IChartView", kGrid, kModel}},
        {"kiv.mvc.MultiLineEditor", {"kiv.mvc.IMultiLineEditor", kEditor}},
        {"kiv.mvc.DateEditor", {"kiv.mvc.IDateEditor", kEditor}},
        {"kiv.mvc.PropertyView", {"kiv.mvc.IPropertyView", kModel}},
        {"kiv.mvc.ReferenceInfo", {"kiv.mvc.IReferenceInfo"}},
        {"kiv.mvc.CustomEditorRender", {kRender}},
        {"kiv.mvc.DateRender", {kRender}},
        {"kiv.mvc.TableView", {"kiv.mvc.ITableView", kGrid, kModel}},
        {"kiv.mvc.AttributeInfo", {"kiv.mvc.IAttributeInfo"}},
        {"kiv.mvc.EnumEditor", {"kiv.mvc.IEnumEditor", kEditor}},
        {"kiv.mvc.ObjectEditor", {"kiv.mvc.IObjectEditor", kEditor}},
        {"kiv.mvc.LineEditorRender", {kRender}},
        {"kiv.mvc.RichTextEditor", {"kiv.mvc.IRichTextEditor", kEditor}},
        {"kiv.mvc.BoolEditor", {"kiv.mvc.IBoolEditor", kEditor}},
        {"kiv.mvc.EnumMeta", {"kiv.mvc.IEnumMeta"}},
        {"kiv.mvc.DBNavigator", {"kiv.mvc.IDBNavigator", "kiv.mvc.ICustomView"}},
        {"kiv.mvc.ObjectList", {"kiv.mvc.IObjectSelector"}},
        {"kiv.mvc.EnumComboBoxRender", {kRender}},
        {"kiv.mvc.MetaManager", {"kiv.mvc.IMetaManager"}},
    };
    return cases;
}

// The view grid's own description (here its doubles) gives the chain of its cell interfaces.
TEST_F(MvcCreation, EveryClassIsMadeByIdInFactoryOrderAndReleased) {
    // Guards the table itself: adding or dropping a row stops the test here, before a shifted
    // position could fail for every class that follows.
    ASSERT_EQ(classCases().size(), 50u);
    // The style table's class is not a row of the table, so making one here takes no position and
    // the count still starts at 0.
    make(kiv::grid::kStyleTableClass);
    int position = 0;
    for (const ClassCase& c : classCases()) {
        IComponent* component = make(c.id);
        ASSERT_NE(component, nullptr) << c.id;
        // The meta object must name the very id the component was asked for, which catches a
        // factory that builds a neighbouring class.
        EXPECT_EQ(component->metaObject().componentClass(), c.id);
        for (const char* id : c.answers) {
            EXPECT_NE(component->as(id), nullptr) << c.id << " as " << id;
        }
        // The negative probe: an as() that answered every id would satisfy the loop above, so one
        // foreign interface is asked of all classes. For the Excel class both sides are false, for
        // the MetaManager class both are true. The id is wrapped in a std::string so that the text
        // is compared and not two pointers.
        EXPECT_EQ(component->as("kiv.mvc.IMetaManager") != nullptr,
                  std::string(c.id) == "kiv.mvc.MetaManager")
            << c.id;
        // Released inside the loop, so that a fault in a teardown shows up next to the class that
        // caused it. The component pointer must not be used after this line; the checks below work
        // on the declaration alone.
        release(component);
        const kiv::kit::BundleDeclaration* declared = declaration();
        ASSERT_NE(declared, nullptr);
        ASSERT_NE(declared->findClass(c.id), nullptr) << c.id;
        // Positions count from 0 in table order: MultiLineRender is 0, ContextManager 1,
        // StyleManager 19 and MetaManager, the last row, 49.
        EXPECT_EQ(declared->findClass(c.id)->factoryPosition, position) << c.id;
        ++position;
    }
}

TEST_F(MvcCreation, EveryFactoryAnswersNullWithoutAMetaObject) {
    // The component itself is not used. The make comes before declaration() is asked, the same
    // order as in the test above.
    make("kiv.mvc.MetaManager");
    const kiv::kit::BundleDeclaration* declared = declaration();
    ASSERT_NE(declared, nullptr);
    // The table's last entry is left out: with three entries, 0 and 1 are called. Writing i + 1 <
    // size() also keeps an empty table harmless, because size() - 1 would wrap to a huge unsigned
    // number.
    for (std::size_t i = 0; i + 1 < declared->factoryTable.size(); ++i) {
        EXPECT_EQ(declared->factoryTable[i](nullptr, nullptr), nullptr) << i;
    }
}

// The start values are read through getters of the implementation classes, hence the
// dynamic_casts. Each cast is asserted before use, which also proves that the id made the expected
// class. No setting is applied first, so the values come from construction alone.
TEST_F(MvcCreation, NewComponentsCarryTheirStartValues) {
    auto* formator = dynamic_cast<kiv::mvc::DoubleFormatorImpl*>(make("kiv.mvc.DoubleFormator"));
    ASSERT_NE(formator, nullptr);
    // The formats test shows what this start value leads to: without a precision 0.1 prints as 0.1
    // and 1234567 as 1.23457e+06.
    EXPECT_EQ(formator->precision(), -1);
    auto* enumMeta = dynamic_cast<kiv::mvc::EnumMetaImpl*>(make("kiv.mvc.EnumMeta"));
    ASSERT_NE(enumMeta, nullptr);
    EXPECT_EQ(enumMeta->valueKind(), 15);
    auto* custom =
        dynamic_cast<kiv::mvc::CustomEditorRenderImpl*>(make("kiv.mvc.CustomEditorRender"));
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->text(), L"点击进入编辑");
    auto* attribute = dynamic_cast<kiv::mvc::AttributeInfoImpl*>(make("kiv.mvc.AttributeInfo"));
    ASSERT_NE(attribute, nullptr);
    EXPECT_TRUE(attribute->query());
    EXPECT_FALSE(attribute->required());
    auto* log =
        dynamic_cast<kiv::mvc::BusinessObjectListLogImpl*>(make("kiv.mvc.BusinessObjectListLog"));
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->keyName(), "____guid");
    auto* enumRender = dynamic_cast<kiv::mvc::EnumRenderImpl*>(make("kiv.mvc.EnumRender"));
    ASSERT_NE(enumRender, nullptr);
    EXPECT_EQ(enumRender->itemSpacing(), 12);
}

TEST_F(MvcCreation, AStyleManagerOffersItsStyleTableChildFromTheStart) {
    IComponent* manager = make("kiv.mvc.StyleManager");
    // The test makes the manager alone, so the table found here was created and plugged in by the
    // manager itself, with the manager as its parent.
    IComponent* table = manager->getPlug("StyleTable");
    ASSERT_NE(table, nullptr);
    EXPECT_NE(table->as(kiv::grid::IStyleTable::kInterfaceId), nullptr);
    EXPECT_EQ(table->parent(), manager);
    // Plug names are case-sensitive: the same name with a small first letter finds nothing.
    EXPECT_EQ(manager->getPlug("styleTable"), nullptr);
}

// The Qt object must exist before any setAttribute call, because callers may fetch it straight
// after making the validator, as the string validator's test in the formats tests does.
TEST_F(MvcCreation, EachValidatorHoldsItsQtValidatorFromTheStart) {
    auto* real = dynamic_cast<kiv::mvc::DoubleValidatorImpl*>(make("kiv.mvc.DoubleValidator"));
    ASSERT_NE(real, nullptr);
    EXPECT_NE(real->holder().object(), nullptr);
    auto* whole = dynamic_cast<kiv::mvc::IntegerValidatorImpl*>(make("kiv.mvc.IntegerValidator"));
    ASSERT_NE(whole, nullptr);
    EXPECT_NE(whole->holder().object(), nullptr);
    auto* text = dynamic_cast<kiv::mvc::StringValidatorImpl*>(make("kiv.mvc.StringValidator"));
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->holder().object(), nullptr);
}

}  // namespace
