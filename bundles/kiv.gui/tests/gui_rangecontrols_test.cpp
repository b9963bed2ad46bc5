// The progress bar, sliders and scroll bars: their properties by name (keys that differ by
// class, the trailing blank of the slider position), their labels and their value signal.

#include <gtest/gtest.h>

#include <QAbstractSlider>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/signals.h"
#include "kiv/base/textutils.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace {

using guitest::heard;
using guitest::Made;
using kiv::Order;
using kiv::RESULT;
using kiv::data::Record;
using Texts = std::vector<std::wstring>;
namespace gui = kiv::gui;

// One write and one read of a property on a new control. The property name and the key inside the
// record are matched separately: the name regardless of case, the key exactly, so a row can name a
// known property and still change nothing.
struct RangeCase {
    const char* classId;
    const char* name;
    const char* key;
    int value;
    RESULT set;
    int readBack;  // -1: get answers 17
};

TEST(GuiRangeControls, PropertiesByNameAnswerPerClass) {
    guitest::application();
    // With "_pagestep" the horizontal slider answers RESULT_NONE and stays at 10, while the
    // horizontal scroll bar takes that very spelling and the vertical one refuses "_pageStep". A
    // value of 500 is answered with RESULT_OK although the bar keeps 0, so the answer alone
    // doesn't prove a change.
    const RangeCase cases[] = {
        {"kiv.gui.ProgressBar", "labelvisible", "_visible", 0, kiv::RESULT_OK, 0},
        {"kiv.gui.ProgressBar", "Maximum", "_max", 50, kiv::RESULT_OK, 50},
        {"kiv.gui.ProgressBar", "VALUE", "_val", 30, kiv::RESULT_OK, 30},
        {"kiv.gui.ProgressBar", "Value", "_val", 500, kiv::RESULT_OK, 0},  // outside: ignored
        {"kiv.gui.HSlider", "PageStep", "_pageStep", 7, kiv::RESULT_OK, 7},
        {"kiv.gui.HSlider", "PageStep", "_pagestep", 7, kiv::RESULT_NONE, 10},
        {"kiv.gui.VSlider", "SliderPosition ", "_sliderPosition ", 40, kiv::RESULT_OK, 40},
        {"kiv.gui.VSlider", "sliderposition ", "_sliderPosition ", 41, kiv::RESULT_OK, 41},
        {"kiv.gui.VSlider", "SliderPosition", "_sliderPosition ", 40, kiv::RESULT_NO_PROPERTY, -1},
        {"kiv.gui.HSlider", "TickInterval", "_ti", 5, kiv::RESULT_OK, 5},
        {"kiv.gui.HSlider", "TickPosition", "_tickPosition", 3, kiv::RESULT_OK, 3},
        {"kiv.gui.HScrollBar", "PageStep", "_pagestep", 9, kiv::RESULT_OK, 9},
        {"kiv.gui.VScrollBar", "PageStep", "_pageStep", 9, kiv::RESULT_NONE, 10},
        {"kiv.gui.VScrollBar", "TickInterval", "_ti", 5, kiv::RESULT_NO_PROPERTY, -1},
        {"kiv.gui.HScrollBar", "Tracking", "_tracking", 0, kiv::RESULT_OK, 0},
    };
    for (const RangeCase& c : cases) {
        // A new control per row, so a write that did not take reads back as the default and not as
        // the value of an earlier row.
        Made control(c.classId);
        Record values;
        values.setValueByName(c.key, c.value);
        EXPECT_EQ(control->setProperty(c.name, values, Order::nil()), c.set)
            << c.classId << " " << c.name << " " << c.key;
        Record out;
        Order order;
        const RESULT got = control->getProperty(c.name, out, order);
        if (c.readBack < 0) {
            EXPECT_EQ(got, kiv::RESULT_NO_PROPERTY) << c.classId << " " << c.name;
            continue;
        }
        ASSERT_EQ(got, kiv::RESULT_OK) << c.classId << " " << c.name;
        // No row expects -2, so a read that stores nothing can't pass for a match. The key comes
        // from the order the control filled in, which lets rows with a wrong key read the value
        // under the right one.
        int value = -2;
        EXPECT_TRUE(out.getValueByName(order.getItem(0, ""), value));
        EXPECT_EQ(value, c.readBack) << c.classId << " " << c.name << " " << c.key;
    }
}

TEST(GuiRangeControls, LabelsLiveInTheActionAndTheBarShowsItsText) {
    guitest::application();
    Made bar("kiv.gui.ProgressBar");
    Record label;
    label.setValueByName("_label", std::wstring(L"进度"));
    ASSERT_EQ(bar->setProperty("Label", label, Order::nil()), kiv::RESULT_OK);
    Record out;
    ASSERT_EQ(bar->getProperty("Label", out, Order::nil()), kiv::RESULT_OK);
    std::wstring text;
    out.getValueByName("_label", text);
    // The bar accepts the label but answers with the text it shows, "0%" at value 0. The slider
    // below gives back the label that was set.
    EXPECT_EQ(text, L"0%");

    Made slider("kiv.gui.HSlider");
    ASSERT_EQ(slider->setProperty("Label", label, Order::nil()), kiv::RESULT_OK);
    ASSERT_EQ(slider->getProperty("Label", out, Order::nil()), kiv::RESULT_OK);
    out.getValueByName("_label", text);
    EXPECT_EQ(text, L"进度");
}

TEST(GuiRangeControls, ValueChangesAreSentAndOnlyTheScrollBarRunsItsAction) {
    guitest::application();
    Made spy("kiv.guitest.Spy");
    const kiv::EventId exec(gui::kActionExecSignal.id, gui::kActionExecSignal.key);
    for (const char* classId : {"kiv.gui.HSlider", "kiv.gui.VScrollBar"}) {
        Made control(classId);
        ASSERT_TRUE(guitest::listen(control.get(), spy.get(), {gui::kSliderValueChangedSignal}));
        ASSERT_TRUE(kiv::connectSignal(control.get(), exec, spy.get(), "onActionExec", false));
        // Drops whatever was recorded while connecting, so the comparison starts with the first
        // setValue.
        guitest::call(spy.get(), "clear");
        int value = 150;  // clamped to 99
        ASSERT_EQ(guitest::call(control.get(), "setValue", {&value}), kiv::RESULT_OK);
        // 150 is clamped to 99 again, which is the current value, so the list must still hold a
        // single value change.
        guitest::call(control.get(), "setValue", {&value});  // no change: nothing sent
        const bool scrollBar = std::string(classId).find("ScrollBar") != std::string::npos;
        Texts expected;
        // The scroll bar runs its action before it sends the value, so this entry has to come
        // first.
        if (scrollBar) expected.push_back(L"exec " + kiv::toWString(classId));
        expected.push_back(L"slider.valueChanged 99");
        EXPECT_EQ(heard(spy.get()), expected) << classId;
    }
    Made range("kiv.gui.HScrollBar");
    int low = 10;
    int high = 0;
    // The upper end lies below the lower one. Qt then raises the maximum to the minimum, leaving
    // 10 as the only value.
    ASSERT_EQ(guitest::call(range.get(), "setRange", {&low, &high}), kiv::RESULT_OK);
    auto* ui = qobject_cast<QAbstractSlider*>(guitest::qtWidget(range.get()));
    EXPECT_EQ(ui->minimum(), 10);
    EXPECT_EQ(ui->maximum(), 10);
}

}  // namespace
