// The form designer end to end, offscreen: a UI view in design mode inside a scroll area takes
// a palette drop between two labels of a group box's vertical layout, a Ctrl selection of two
// buttons and the tool action that lays them out, and a label set by path; the designer
// signals come in that order and the design record holds what was made.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QScrollArea>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/design/iuiview.h"
#include "kiv.gui/iteminfo.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv.gui/signals.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "palettedrop.h"

namespace {

namespace gui = kiv::gui;
using guitest::Made;
using kiv::data::Record;

class FormDesignerEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        area_.resize(900, 700);
        area_.setWidget(surface());
        area_.show();
        ASSERT_TRUE(
            guitest::listen(view_.get(), spy_.get(),
                            {gui::kDesignerAddedSignal, gui::kDesignerSelectedSignal,
                             gui::kDesignerModifiedSignal, gui::kDesignerDataChangedSignal}));
    }
    void TearDown() override { area_.takeWidget(); }

    QWidget* surface() { return guitest::qtWidget(view_.get()); }
    gui::IUiView* view() { return gui::IUiView::cast(view_.get()); }
    kiv::IComponent* add(const std::string& path, const char* classId, const Record& properties) {
        gui::ItemInfo what;
        what.classId = classId;
        kiv::IComponent* made = nullptr;
        return view()->addComponent(path, what, properties, -1, made) == 3 ? made : nullptr;
    }
    std::vector<std::wstring> heard() {
        std::vector<std::wstring> kinds;
        for (const std::wstring& record :
             guitest::heard(spy_.get(), L"kiv.gui.signal.uidesigner")) {
            kinds.push_back(record.substr(0, record.find(L' ')));
        }
        return kinds;
    }

    kiv::IComponent* application_ = guitest::application();
    Made view_{"kiv.gui.UiView"};
    Made spy_{"kiv.guitest.Spy"};
    QScrollArea area_;
};

TEST_F(FormDesignerEndToEnd, DropSelectLayOutAndLabelByPath) {
    Record column;
    column.setValueByName("id", std::string("box"));
    column.push("LayoutType").setValueByName("_type", 2);
    column.push("Geometry")
        .setValueByName("_left", 20)
        .setValueByName("_top", 20)
        .setValueByName("_width", 240)
        .setValueByName("_height", 200);
    kiv::IComponent* box = add("scene.box", "kiv.gui.GroupBox", column);
    ASSERT_NE(box, nullptr);
    for (const char* id : {"first", "second"}) {
        Record properties;
        properties.setValueByName("id", std::string(id));
        ASSERT_NE(add(std::string("scene.box.") + id, "kiv.gui.Label", properties), nullptr);
    }
    QWidget* boxWidget = guitest::qtWidget(box);
    auto* layout = qobject_cast<QBoxLayout*>(boxWidget->layout());
    ASSERT_NE(layout, nullptr);
    layout->activate();
    ASSERT_EQ(layout->count(), 2);

    // The lower half of the first label: the drop lands between the two.
    const QRect first = layout->itemAt(0)->geometry();
    ASSERT_TRUE(
        guitest::dropPaletteItem(boxWidget, QPoint(first.center().x(), first.bottom() - 1)));
    ASSERT_EQ(layout->count(), 3);
    std::vector<std::string> paths;
    ASSERT_EQ(view()->allPaths(paths), 3);
    EXPECT_EQ(paths, (std::vector<std::string>{"scene", "scene.box", "scene.box.first",
                                               "scene.box.Button1", "scene.box.second"}));

    // Two free buttons on the form, selected with a click and a Ctrl+click, laid out.
    ASSERT_TRUE(guitest::dropPaletteItem(surface(), QPoint(400, 40)));
    ASSERT_TRUE(guitest::dropPaletteItem(surface(), QPoint(400, 120)));
    QWidget* left = nullptr;
    QWidget* right = nullptr;
    for (QWidget* child :
         surface()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->size() != QSize(80, 24)) continue;
        if (child->geometry().contains(QPoint(410, 50))) left = child;
        if (child->geometry().contains(QPoint(410, 130))) right = child;
    }
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    QTest::mouseClick(left, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseClick(right, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    kiv::Action* makeRow = nullptr;
    gui::IUiDefine::cast(view()->uiDefine())->findAction("kiv.gui.uieditor.make_hlayout", makeRow);
    ASSERT_NE(makeRow, nullptr);
    std::string several;
    gui::ItemInfo severalInfo;
    EXPECT_EQ(view()->currentSelection(several, severalInfo), 0) << "two nodes are selected";
    EXPECT_EQ(makeRow->runAction(), 3);
    paths.clear();
    ASSERT_EQ(view()->allPaths(paths), 3);
    // The buttons' parent, the form, takes the row: its children move into the new layout node.
    EXPECT_EQ(paths, (std::vector<std::string>{"scene", "scene.Layout", "scene.Layout.box",
                                               "scene.Layout.box.first", "scene.Layout.box.Button1",
                                               "scene.Layout.box.second", "scene.Layout.Button2",
                                               "scene.Layout.Button3"}));

    Record label("Label");
    label.setValueByName("_label", std::wstring(L"确定"));
    ASSERT_EQ(view()->select("scene.Layout.box.Button1"), 3);
    ASSERT_EQ(view()->setItemProperty("scene.Layout.box.Button1", label), 3);
    ASSERT_TRUE(guitest::waitUntil([&] {
        const auto kinds = heard();
        return std::find(kinds.begin(), kinds.end(), L"uidesigner.modified") != kinds.end();
    })) << ::testing::PrintToString(heard());

    // Added before selected before modified.
    const std::vector<std::wstring> kinds = heard();
    const auto firstOf = [&](const wchar_t* kind) {
        return std::find(kinds.begin(), kinds.end(), kind) - kinds.begin();
    };
    EXPECT_LT(firstOf(L"uidesigner.added"), firstOf(L"uidesigner.selected"));
    EXPECT_LT(firstOf(L"uidesigner.selected"), firstOf(L"uidesigner.modified"));
    EXPECT_LT(firstOf(L"uidesigner.modified"), static_cast<long>(kinds.size()));

    // The design record: the drop sits in the box with its class, and its label was set.
    kiv::data::RecordRef design;
    ASSERT_EQ(view()->designRecord(design), 3);
    const Record& scene = design->const_at("scene");
    ASSERT_TRUE(scene.isValid());
    const Record& dropped = scene.const_at("Layout").const_at("box").const_at("Button1");
    ASSERT_TRUE(dropped.isValid());
    std::string classId;
    EXPECT_TRUE(dropped.getValueByName("_component", classId));
    EXPECT_EQ(classId, "kiv.gui.Button");
    Record read("Label");
    bool editable = false;
    ASSERT_EQ(view()->getItemProperty("scene.Layout.box.Button1", read, editable), 3);
    EXPECT_EQ(read.getValueByName("_label").toWString(), L"确定");
}

}  // namespace
