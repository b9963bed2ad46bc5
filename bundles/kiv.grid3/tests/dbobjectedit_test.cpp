// The data-bound object edit made by id: its settings, the pop-up setting that reads back
// empty, read-only following the bound view, and the keys a grid routes to it.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <string>

#include "grid3testing.h"
#include "kiv.grid3/idbobjecteditwidget.h"
#include "kiv.grid3/widget/uidbobjectedit.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace {

using kiv::IComponent;
using kiv::Order;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::grid3::IDBObjectEditWidget;

// Sets an object edit through its interface and its named properties and reads the answers back,
// mostly through out-parameters that start at the opposite of what is expected. Read-only is the
// one state that also depends on the plugged data view, so the helper dataView builds a data view
// and DB view pair with that state fixed in advance. The last test needs no component and gives
// key events straight to the widget class.
class DBObjectEditTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        component = make("kiv.grid3.DBObjectEditWidget");
        edit = IDBObjectEditWidget::cast(component);
        ASSERT_NE(edit, nullptr);
    }
    // A data view handing out a new DB view, read-only or not.
    IComponent* dataView(bool readOnly) {
        // The DB view gets its read-only state before the data view hands it out, so the edit
        // already meets the final state when it binds.
        IComponent* db = make("kiv.grid3test.DBView");
        grid3test::call(db, "turnReadOnly", readOnly);
        IComponent* view = make("kiv.grid3test.DataView");
        grid3test::call(view, "useDBView", db);
        return view;
    }
    // Checks the result code as well, because a failed read would otherwise pass for "not
    // read-only".
    bool readOnly() {
        bool out = false;
        EXPECT_EQ(edit->readOnly(out), RESULT_OK);
        return out;
    }
    QLineEdit* widget() { return reinterpret_cast<QLineEdit*>(component->owner()); }

    IComponent* component = nullptr;
    IDBObjectEditWidget* edit = nullptr;
};

TEST_F(DBObjectEditTest, ANewEditsSettings) {
    // Both start at the opposite of the value expected, so a getter that writes nothing is caught.
    bool filter = false;
    bool select = true;
    edit->textFilter(filter);
    edit->selectMode(select);
    EXPECT_TRUE(filter);
    EXPECT_FALSE(select);
    EXPECT_FALSE(readOnly());

    ASSERT_EQ(edit->setLabel(L"shown"), RESULT_OK);
    EXPECT_EQ(edit->setFieldName(L"name"), RESULT_OK);
    std::wstring label;
    edit->label(label);
    EXPECT_EQ(label, L"shown");  // the field name changes nothing shown
}

TEST_F(DBObjectEditTest, ThePopupSettingReadsBackEmpty) {
    Record setting;
    setting.setValueByName("_tabelName", std::wstring(L"t"));
    setting.setValueByName("_fieldName", std::wstring(L"f"));
    // Refused while the module is missing, although two of the three keys are there.
    EXPECT_EQ(component->setProperty("PopupSetting", setting, Order()), RESULT_NONE);
    setting.setValueByName("_module", std::wstring(L"m"));
    EXPECT_EQ(component->setProperty("PopupSetting", setting, Order()), RESULT_OK);
    Record out;
    Order order;
    ASSERT_EQ(component->getProperty("PopupSetting", out, order), RESULT_OK);
    for (const char* key : {"_tabelName", "_fieldName", "_module"}) {
        // Shows that the getter really writes an empty text for each key: had it left the value
        // alone, "unset" would remain.
        std::wstring value = L"unset";
        EXPECT_TRUE(out.getValueByName(key, value)) << key;
        EXPECT_EQ(value, L"") << key;
    }
}

TEST_F(DBObjectEditTest, ReadOnlyFollowsTheBoundView) {
    IComponent* locked = dataView(true);
    IComponent* open = dataView(false);
    struct Step {
        const char* what;
        IComponent* plug;
        bool readOnly;
    };
    // One component goes through the steps in order. Unbinding must drop the lock of the first
    // view, and the writable view must not bring it back.
    const Step steps[] = {
        {"bound to a read-only view", locked, true},
        {"unbound", nullptr, false},
        {"bound to a writable view", open, false},
    };
    for (const Step& step : steps) {
        if (step.plug != nullptr) {
            ASSERT_TRUE(component->installPlugToSlot("DataView", step.plug)) << step.what;
        } else {
            // An empty slot name with no plug given takes out the data view without naming it.
            component->uninstallPlugFromSlot("", nullptr);
        }
        EXPECT_EQ(readOnly(), step.readOnly) << step.what;
    }
    // The writable view is still bound here, so the true read back comes from the edit's own flag
    // alone.
    edit->setReadOnly(true);  // its own flag holds whatever the view says
    EXPECT_TRUE(readOnly());
    EXPECT_FALSE(widget()->isReadOnly());  // the line edit itself stays editable
}

TEST_F(DBObjectEditTest, WithoutItsWidgetTheSettingsAnswer0) {
    delete widget();
    bool out = false;
    EXPECT_EQ(edit->readOnly(out), RESULT_NONE);
    EXPECT_EQ(edit->setFieldName(L"x"), RESULT_NONE);
    Record values;
    values.setValueByName("_readonly", true);
    EXPECT_EQ(component->setProperty("ReadOnly", values, Order()), RESULT_NONE);
    // A notification from the view needs no widget to be answered and still gives RESULT_OK,
    // unlike the settings above.
    EXPECT_EQ(edit->onDataViewCursorChange("r1"), RESULT_OK);
}

TEST_F(DBObjectEditTest, ReturnRoutedByAGridIsSwallowed) {
    // Built without a component or parent, since the key handling belongs to the widget class
    // itself.
    kiv::grid3::UiDbObjectEdit line(nullptr);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // Reported as handled although nothing is typed: the "\r" carried by the event must not end up
    // in the text. The "a" below is handled too and does arrive.
    EXPECT_TRUE(line.onKeyEvent(&enter));
    EXPECT_TRUE(line.text().isEmpty());
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_TRUE(line.onKeyEvent(&typed));
    EXPECT_EQ(line.text(), QStringLiteral("a"));
}

}  // namespace
