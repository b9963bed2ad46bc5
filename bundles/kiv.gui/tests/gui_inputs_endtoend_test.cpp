// A window of input widgets made by id and configured from stored property records, driven
// with keys and clicks: the framework signals arrive, and what is read back configures a second
// copy the same way.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/signals.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace {

using guitest::call;
using guitest::Made;
using guitest::qtWidget;
using kiv::Order;
using kiv::data::Record;
namespace gui = kiv::gui;

// One value of a stored property: a number, or a wide text when `text` is set.
struct Value {
    const char* key;
    int number;
    const wchar_t* text = nullptr;
};

// A stored property: its name and its values; its record keeps the keys in "____order".
struct Stored {
    const char* name;
    std::vector<Value> values;

    void fill(Record& record) const {
        std::string order;
        for (const Value& value : values) {
            if (value.text != nullptr) {
                record.setValueByName(value.key, std::wstring(value.text));
            } else {
                record.setValueByName(value.key, value.number);
            }
            order += (order.empty() ? "" : ",") + std::string(value.key);
        }
        record.setValueByName("____order", order);
    }
};

std::string textOf(const Record& record) {
    std::string text;
    record.writeToString(text);
    return text;
}

kiv::RESULT apply(kiv::IComponent* component, const Stored& property) {
    Record values;
    property.fill(values);
    std::string order;
    values.getValueByName("____order", order);
    return component->setProperty(property.name, values, Order(order));
}

// The class and the properties a copy is configured from.
struct Widget {
    const char* classId;
    std::vector<Stored> properties;
};

const std::vector<Widget>& widgets() {
    static const std::vector<Widget> all = {
        {"kiv.gui.CheckBox",
         {{"Checked", {{"_checked", 0}}}, {"LayoutDirection", {{"_direction", 1}}}}},
        {"kiv.gui.LineEdit",
         {{"Text", {{"_text", 0, L"甲"}}},
          {"Alignment", {{"_halignment", 4}}},
          {"Keyboard", {{"_keyboard", 2}}}}},
        {"kiv.gui.ComboBox", {{"Editable", {{"_edit", 0}}}, {"MaxVisibleItems", {{"_count", 5}}}}},
        {"kiv.gui.HSlider",
         {{"Maximum", {{"_max", 10}}}, {"PageStep", {{"_pageStep", 3}}}, {"Value", {{"_val", 4}}}}},
        {"kiv.gui.DateEdit", {{"Date", {{"_date", 20260317}}}}},
    };
    return all;
}

TEST(GuiInputsEndToEnd, AWindowOfInputsSendsItsSignalsAndItsPropertiesMakeAnEqualCopy) {
    guitest::application();
    Made window("kiv.gui.Widget");
    Made spy("kiv.guitest.Spy");
    std::vector<std::unique_ptr<Made>> made;
    for (const Widget& widget : widgets()) {
        made.push_back(std::make_unique<Made>(widget.classId));
        kiv::IComponent* component = made.back()->get();
        kiv::IComponent* parent = window.get();
        ASSERT_EQ(call(component, "create", {&parent}), kiv::RESULT_OK) << widget.classId;
        for (const Stored& property : widget.properties) {
            EXPECT_EQ(apply(component, property), kiv::RESULT_OK)
                << widget.classId << " " << property.name;
        }
    }
    kiv::IComponent* check = made[0]->get();
    kiv::IComponent* edit = made[1]->get();
    kiv::IComponent* combo = made[2]->get();
    kiv::IComponent* slider = made[3]->get();
    std::wstring item = L"a";
    kiv::IComponent* none = nullptr;
    call(combo, "addItem", {&item, &none});
    item = L"b";
    call(combo, "addItem", {&item, &none});
    ASSERT_TRUE(guitest::listen(check, spy.get(), {gui::kButtonToggledSignal}));
    ASSERT_TRUE(guitest::listen(edit, spy.get(), {gui::kEditingFinishedSignal}));
    ASSERT_TRUE(guitest::listen(combo, spy.get(), {gui::kComboIndexChangedSignal}));
    ASSERT_TRUE(guitest::listen(slider, spy.get(), {gui::kSliderValueChangedSignal}));

    QWidget* top = qtWidget(window.get());
    top->resize(400, 300);
    top->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    auto* box = qobject_cast<QCheckBox*>(qtWidget(check));
    box->move(0, 0);
    box->resize(100, 24);
    QStyleOptionButton option;
    option.initFrom(box);
    const QPoint indicator =
        box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, indicator);
    auto* line = qobject_cast<QLineEdit*>(qtWidget(edit));
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, "xy");
    QTest::keyClick(line, Qt::Key_Return);
    QTest::keyClick(qtWidget(combo), Qt::Key_Down);
    QTest::keyClick(qtWidget(slider), Qt::Key_Right);
    const std::vector<std::wstring> got = guitest::heard(spy.get());
    EXPECT_EQ(got, (std::vector<std::wstring>{
                       L"button.toggled 1", L"editor.editingFinished kiv.gui.LineEdit",
                       L"combobox.currentIndexChanged 1", L"slider.valueChanged 5"}));

    // Read back with fresh orders, set on a second copy, read again: equal records.
    const std::vector<Widget>& declared = widgets();
    for (std::size_t i = 0; i < declared.size(); ++i) {
        Made copy(declared[i].classId);
        for (const Stored& property : declared[i].properties) {
            Record first;
            Order order;
            ASSERT_EQ(made[i]->get()->getProperty(property.name, first, order), kiv::RESULT_OK)
                << declared[i].classId << " " << property.name;
            ASSERT_EQ(copy->setProperty(property.name, first, order), kiv::RESULT_OK)
                << declared[i].classId << " " << property.name;
            Record second;
            Order secondOrder;
            ASSERT_EQ(copy->getProperty(property.name, second, secondOrder), kiv::RESULT_OK);
            EXPECT_EQ(textOf(second), textOf(first)) << declared[i].classId << " " << property.name;
            EXPECT_EQ(secondOrder.string(), order.string());
        }
    }

    // Procedures by name answer as the accessors.
    std::wstring text;
    ASSERT_EQ(call(edit, "getText", {&text}), kiv::RESULT_OK);
    EXPECT_EQ(text, L"xy");
    bool checked = false;
    ASSERT_EQ(call(check, "setChecked", {&checked}), kiv::RESULT_OK);
    Record out;
    ASSERT_EQ(check->getProperty("Checked", out, Order::nil()), kiv::RESULT_OK);
    bool read = true;
    out.getValueByName("_checked", read);
    EXPECT_FALSE(read);
    top->hide();
}

}  // namespace
