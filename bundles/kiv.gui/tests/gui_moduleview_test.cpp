// The module view: its canvas with the function model, scrolling requests, the canvas size and
// the model's operations by name.

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>

#include "funcmodel_testsupport.h"
#include "kiv.gui/iteminfo.h"

namespace {

using namespace fmtest;

class ModuleViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        area_ = qobject_cast<QScrollArea*>(guitest::qtWidget(view_.get()));
        ASSERT_NE(area_, nullptr);
        ASSERT_NE(area_->widget(), nullptr) << "the canvas comes with the widget";
        area_->resize(300, 200);
        area_->show();
    }
    kiv::RESULT call(const char* name, std::initializer_list<void*> arguments) {
        return guitest::call(view_.get(), name, arguments);
    }

    bool styled_ = (setUpStyle(), true);
    guitest::Made view_{"kiv.gui.ModuleView"};
    QScrollArea* area_ = nullptr;
};

TEST_F(ModuleViewTest, TheCanvasIsAtLeastTheViewLessTwoPixels) {
    QMetaObject::invokeMethod(area_, "onRequestResize");
    EXPECT_GE(area_->widget()->width(), area_->width() - 2);
    EXPECT_GE(area_->widget()->height(), area_->height() - 2);
}

TEST_F(ModuleViewTest, ScrollRequestsStayWithinTheBars) {
    area_->widget()->resize(2000, 2000);
    QScrollBar* horizontal = area_->horizontalScrollBar();
    QScrollBar* vertical = area_->verticalScrollBar();
    ASSERT_GT(horizontal->maximum(), 100);
    const struct {
        int dx, dy, x, y;  // x -1: the bar's maximum
    } cases[] = {
        {5, 5, 15, 15},
        {-20, 5, 10, 15},  // a negative sum skips that bar
        {5, -20, 15, 10},
        {100000, 0, -1, 10},
    };
    for (const auto& c : cases) {
        horizontal->setValue(10);
        vertical->setValue(10);
        QMetaObject::invokeMethod(area_, "onRequestScroll", Q_ARG(int, c.dx), Q_ARG(int, c.dy));
        EXPECT_EQ(horizontal->value(), c.x < 0 ? horizontal->maximum() : c.x) << c.dx;
        EXPECT_EQ(vertical->value(), c.y) << c.dy;
    }
}

TEST_F(ModuleViewTest, TheModelAnswersByPathAndTheDesignRecordHasNoSceneWithoutAUiRecord) {
    Record module("module");
    module.setValueByName("guid", "{g}");
    module.get("content").get("components").push("b").setValueByName("component",
                                                                       "kiv.gui.Button");
    ASSERT_EQ(call("load", {&module}), kiv::RESULT_OK);
    std::string path = "b";
    kiv::gui::ItemInfo info;
    EXPECT_EQ(call("itemInfo", {&path, &info}), kiv::RESULT_OK);
    EXPECT_EQ(info.className, "kiv.gui.Button");
    Record speed("Speed");
    speed.setValueByName("value", 7);
    EXPECT_EQ(call("setItemProperty", {&path, &speed}), kiv::RESULT_OK);
    std::vector<std::string> changed;
    EXPECT_EQ(call("changedProperties", {&path, &changed}), kiv::RESULT_OK);
    EXPECT_EQ(changed, std::vector<std::string>{"Speed"});
    std::string renamed = "c";
    EXPECT_EQ(call("renameItem", {&path, &renamed}), kiv::RESULT_OK);
    kiv::IComponent* menu = nullptr;
    EXPECT_EQ(call("pageMenuOf", {&renamed, &menu}), kiv::RESULT_NONE);
    RecordRef design;
    ASSERT_EQ(call("designRecord", {&design}), kiv::RESULT_OK);
    EXPECT_FALSE(design->const_at(std::string("scene")).isValid());
    EXPECT_TRUE(design->const_at(std::string("content"))
                    .const_at(std::string("components"))
                    .const_at(std::string("c"))
                    .isValid());
    Record name;
    ASSERT_EQ(call("moduleName", {&name}), kiv::RESULT_OK);
    Record saved("module");
    ASSERT_EQ(call("save", {&saved}), kiv::RESULT_OK);
    std::string guid;
    saved.getValueByName("guid", guid);
    EXPECT_EQ(guid, "{g}");
}

}  // namespace
