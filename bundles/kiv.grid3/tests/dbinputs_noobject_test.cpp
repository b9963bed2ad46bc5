// The data-bound inputs of a form over a real table data view of kiv.mvc3 while its cursor is on
// no object: on a group node of a field grouping, and in a view without objects, the line edit,
// the date edit and the plain-text edit are disabled (the line edit empty), so that nothing is
// typed into them for nothing; on an object again they take input, unless their component was
// disabled meanwhile. Meanwhile they answer the enabled state their component wants.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/idbview.h"
#include "kiv.mvc3/itreebuilders.h"
#include "kiv/base/datetime.h"
#include "kiv/component/action.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kivtest/runlaterhost.h"

namespace {

using kiv::IComponent;

class DBInputsWithoutObject : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        table = kiv::mvc3::IDataTable::cast(make("kiv.mvc3.DataTable"));
        table->setName(L"items");
        table->setMetaID(grid3test::itemMeta());
        view = make("kiv.mvc3.TableDataView");
        kiv::mvc3::ITableDataView::cast(view)->setDataTable(table);
        IComponent* component = nullptr;
        kiv::mvc3::IDataView::cast(view)->getDBView(component);
        db = kiv::mvc3::IDBView::cast(component);
        inputs = {input("kiv.grid3.DBLineEdit", L"name"), input("kiv.grid3.DBDateEdit", L"day"),
                  input("kiv.grid3.DBPlainTextEditWidget", L"name")};
    }
    // An input on the field, bound to the view.
    IComponent* input(const char* id, const wchar_t* field) {
        IComponent* component = make(id);
        kiv::data::Record name;
        name.setValueByName("_field", std::wstring(field));
        EXPECT_EQ(component->setProperty("FieldName", name, kiv::Order()), kiv::RESULT_OK);
        EXPECT_TRUE(component->installPlugToSlot("DataView", view));
        return component;
    }
    std::string append(const std::wstring& name, double price) {
        std::string id;
        table->appendObject(id);
        table->setWString(id, L"name", name);
        table->setDouble(id, L"price", price);
        table->setDate(id, L"day", kiv::Date(2026, 12, 1));
        return id;
    }
    void group() {
        IComponent* grouping = make("kiv.mvc3.GroupByFieldTree");
        kiv::mvc3::IGroupByFieldTree::cast(grouping)->setTreeInfo(L"price");
        ASSERT_TRUE(kiv::mvc3::ITableDataView::cast(view)->setTreeBuilder(grouping));
        grid3test::runLater();
    }
    void moveTo(const std::string& id) {
        ASSERT_EQ(db->selectObject(id, L""), kiv::RESULT_OK);
        db->notifyCursorChange();
        grid3test::runLater();
    }
    std::string firstGroup() {
        kiv::BTree root;
        db->getTree(root);
        return root.count() > 0 ? root.at(0).id() : std::string();
    }
    static QWidget* widgetOf(IComponent* component) {
        return reinterpret_cast<QWidget*>(component->owner());
    }
    // The inputs whose widgets are enabled as wanted.
    int enabled(bool wanted) {
        int count = 0;
        for (IComponent* component : inputs) count += widgetOf(component)->isEnabled() == wanted;
        return count;
    }
    QLineEdit* line() { return qobject_cast<QLineEdit*>(widgetOf(inputs[0])); }

    kivtest::RunLaterHost host;
    kiv::mvc3::IDataTable* table = nullptr;
    IComponent* view = nullptr;
    kiv::mvc3::IDBView* db = nullptr;
    std::vector<IComponent*> inputs;
};

TEST_F(DBInputsWithoutObject, AGroupNodeDisablesTheInputsAndAnObjectGivesThemBack) {
    const std::string first = append(L"甲", 1.5);
    append(L"乙", 2.5);
    group();
    moveTo(first);
    ASSERT_EQ(enabled(true), 3);
    ASSERT_EQ(line()->text().toStdWString(), L"甲");
    const std::string groupId = firstGroup();
    ASSERT_FALSE(groupId.empty());
    ASSERT_NE(groupId, first);
    moveTo(groupId);
    EXPECT_EQ(enabled(false), 3);
    EXPECT_TRUE(line()->text().isEmpty());
    QTest::keyClicks(line(), QStringLiteral("x"));
    EXPECT_TRUE(line()->text().isEmpty());
    std::wstring name;
    table->getWString(first, L"name", name);
    EXPECT_EQ(name, L"甲");
    moveTo(first);
    EXPECT_EQ(enabled(true), 3);
    EXPECT_EQ(line()->text().toStdWString(), L"甲");
}

TEST_F(DBInputsWithoutObject, AViewWithoutObjectsDisablesTheInputsUntilOneIsThere) {
    grid3test::runLater();
    EXPECT_EQ(enabled(false), 3);
    const std::string id = append(L"甲", 1.5);
    moveTo(id);
    EXPECT_EQ(enabled(true), 3);
}

// On a group node an input answers the state its component wants, so that a script that keeps
// and puts back that state leaves the input disabled there and enabled on an object.
TEST_F(DBInputsWithoutObject, OnAGroupAnInputAnswersTheStateItsComponentWants) {
    const std::string first = append(L"甲", 1.5);
    group();
    moveTo(firstGroup());
    ASSERT_EQ(enabled(false), 3);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        kiv::gui::IWidget* widget = kiv::gui::IWidget::cast(inputs[i]);
        bool was = false;
        ASSERT_EQ(widget->isEnabled(was), kiv::RESULT_OK);
        EXPECT_TRUE(was) << "input " << i;
        widget->setEnabled(false);
        bool now = true;
        widget->isEnabled(now);
        EXPECT_FALSE(now) << "input " << i;
        widget->setEnabled(was);
    }
    EXPECT_EQ(enabled(false), 3);
    moveTo(first);
    EXPECT_EQ(enabled(true), 3);
}

// The component's own disabled state outlasts the group node.
TEST_F(DBInputsWithoutObject, AnInputDisabledOnAGroupStaysDisabledOnAnObject) {
    const std::string first = append(L"甲", 1.5);
    group();
    moveTo(firstGroup());
    ASSERT_EQ(enabled(false), 3);
    for (IComponent* component : inputs) kiv::gui::IWidget::cast(component)->setEnabled(false);
    moveTo(first);
    EXPECT_EQ(enabled(false), 3);
    for (IComponent* component : inputs) kiv::gui::IWidget::cast(component)->setEnabled(true);
    EXPECT_EQ(enabled(true), 3);
}

// Another holder of each input's action, as a script's second handle on it.
std::vector<std::unique_ptr<kiv::Action>> otherHandles(const std::vector<IComponent*>& inputs) {
    std::vector<std::unique_ptr<kiv::Action>> others;
    for (IComponent* component : inputs) {
        unsigned long long handle = 0;
        EXPECT_EQ(kiv::gui::IWidget::cast(component)->actionHandle(handle), kiv::RESULT_OK);
        kiv::Action* own = kiv::findActionHandle(handle);
        EXPECT_NE(own, nullptr);
        if (own != nullptr) others.push_back(std::make_unique<kiv::Action>(own));
    }
    return others;
}

// The last of the action's and the component's enabled state is the one a group node gives
// back, also for the date and plain-text edits, whose component does not set its action.
TEST_F(DBInputsWithoutObject, AGroupGivesBackTheLastEnabledStateOfActionOrComponent) {
    const std::string first = append(L"甲", 1.5);
    group();
    moveTo(first);
    ASSERT_EQ(enabled(true), 3);
    std::vector<std::unique_ptr<kiv::Action>> others = otherHandles(inputs);
    ASSERT_EQ(others.size(), inputs.size());
    for (auto& other : others) other->setEnabled(false);
    EXPECT_EQ(enabled(false), 3) << "the action disables the input";
    for (IComponent* component : inputs) kiv::gui::IWidget::cast(component)->setEnabled(true);
    ASSERT_EQ(enabled(true), 3);
    moveTo(firstGroup());
    EXPECT_EQ(enabled(false), 3);
    moveTo(first);
    EXPECT_EQ(enabled(true), 3) << "the component's enabling came last";

    for (auto& other : others) other->setEnabled(true);
    moveTo(firstGroup());
    for (auto& other : others) other->setEnabled(false);
    for (IComponent* component : inputs) {
        bool on = true;
        kiv::gui::IWidget::cast(component)->isEnabled(on);
        EXPECT_FALSE(on) << "answers the action's state on a group";
    }
    moveTo(first);
    EXPECT_EQ(enabled(false), 3) << "the action's disabling came last";
    for (auto& other : others) other->setEnabled(true);
    EXPECT_EQ(enabled(true), 3);
}

}  // namespace
