// The module view: its canvas with the function model, scrolling requests, the canvas size,
// the model's operations by name and the four add actions with the run tree's dialog modules.

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>

#include "funcmodel_testsupport.h"
#include "kiv.gui/container/imoduleview.h"
#include "kiv.gui/iteminfo.h"
#include "kiv/component/procedurecall.h"
#include "kivtest/bundletesting.h"
#include "kivtest/dialoganswer.h"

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
    module.get("content").get("components").push("b").setValueByName("component", "kiv.gui.Button");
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

TEST_F(ModuleViewTest, TheAddActionsLiveInTheUiDefineAndOnTheEditorToolBar) {
    kiv::gui::IModuleView* view = kiv::gui::IModuleView::cast(view_.get());
    ASSERT_NE(view, nullptr);
    kiv::IComponent* define = view->uiDefine();
    ASSERT_NE(define, nullptr);
    kiv::IComponent* resource = define->getPlug("resource");
    ASSERT_NE(resource, nullptr);
    kiv::IComponent* toolBar = nullptr;
    std::string name = "kiv.gui.uieditor.toolbar.editor";
    ASSERT_EQ(kiv::callProcedure(resource, "toolBarDefine", name, toolBar), kiv::RESULT_OK);
    const struct {
        std::string id;
        std::wstring label;
    } rows[] = {{"kiv.gui.uieditor.newinterface", L"创建接口Feature"},
                {"kiv.gui.uieditor.newfeature", L"添加Feature"},
                {"kiv.gui.uieditor.newcomponent", L"添加Component"},
                {"kiv.gui.uieditor.newmodel", L"添加Module"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        kiv::Action* action = nullptr;
        std::string id = row.id;
        ASSERT_EQ(kiv::callProcedure(define, "findAction", id, action), kiv::RESULT_OK);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->label(), row.label);
        EXPECT_EQ(kiv::callProcedure(toolBar, "hasItem", id), kiv::RESULT_OK);
    }
}

// The dialogs are the run tree's modules: each run types into the dialog's line edits (top to
// bottom) and presses a button; a refusal shows a second box, titled "警告". The model's save
// action is shared with the test's, so its enabled state tells whether the model changed.
class ModuleViewAddTest : public ModuleViewTest {
protected:
    void SetUp() override {
        ModuleViewTest::SetUp();
        kivtest::useRunTreeLibrary();
        Record module("module");
        module.setValueByName("guid", "{g}");
        ASSERT_EQ(call("load", {&module}), kiv::RESULT_OK);
        save.create("test.save", L"save", nullptr, "");
        kiv::Action* shared = &save;
        ASSERT_EQ(call("setSaveAction", {&shared}), kiv::RESULT_OK);
        save.setEnabled(false);
    }
    // How many modal dialogs showed.
    int run(const char* actionId, const QStringList& texts, const QString& button,
            QString* lastTitle = nullptr) {
        kiv::Action* action = nullptr;
        std::string id = actionId;
        kiv::IComponent* define = kiv::gui::IModuleView::cast(view_.get())->uiDefine();
        if (kiv::callProcedure(define, "findAction", id, action) != kiv::RESULT_OK) return -1;
        kivtest::DialogAnswer answer(texts, button);
        EXPECT_EQ(call("onAction", {&action}), kiv::RESULT_OK);
        if (lastTitle != nullptr) *lastTitle = answer.title();
        return answer.answered();
    }
    std::string classOf(const char* name) {
        std::string path = name;
        kiv::gui::ItemInfo info;
        return call("itemInfo", {&path, &info}) == kiv::RESULT_OK ? info.className : "";
    }

    kiv::Action save;
};

constexpr const char* kNewComponent = "kiv.gui.uieditor.newcomponent";

TEST_F(ModuleViewAddTest, AConfirmedComponentBecomesAPartAndMarksTheModelChanged) {
    EXPECT_EQ(run(kNewComponent, {"kiv.gui.Button", "pump"}, QStringLiteral("确定")), 1);
    EXPECT_EQ(classOf("pump"), "kiv.gui.Button");
    EXPECT_TRUE(save.enabled());
}

TEST_F(ModuleViewAddTest, CancelAndAnUnknownClassChangeNothingAndShowNoMessage) {
    EXPECT_EQ(run(kNewComponent, {"kiv.gui.Button", "pump"}, QStringLiteral("取消")), 1);
    EXPECT_EQ(run(kNewComponent, {"kiv.no.SuchClass", "pump"}, QStringLiteral("确定")), 1);
    EXPECT_EQ(classOf("pump"), "");
    EXPECT_FALSE(save.enabled());
}

TEST_F(ModuleViewAddTest, ARefusedNameShowsTheWarningAndKeepsThePart) {
    ASSERT_EQ(run(kNewComponent, {"kiv.gui.Button", "pump"}, QStringLiteral("确定")), 1);
    QString title;
    EXPECT_EQ(run(kNewComponent, {"kiv.gui.Label", "pump"}, QStringLiteral("确定"), &title), 2);
    EXPECT_EQ(title, QStringLiteral("警告"));
    EXPECT_EQ(classOf("pump"), "kiv.gui.Button");
}

TEST_F(ModuleViewAddTest, AnInterfaceFeatureOfAKnownIdIsWrittenWithTheModule) {
    const char* newInterface = "kiv.gui.uieditor.newinterface";
    EXPECT_EQ(run(newInterface, {"kiv.common.feature.InputOutput"}, QStringLiteral("确定")), 1);
    EXPECT_TRUE(save.enabled());
    Record written("do_not_update_action");
    ASSERT_EQ(call("save", {&written}), kiv::RESULT_OK);
    std::string id;
    written.at(std::string("moduledefine"))
        .at(std::string("features"))
        .at(0u)
        .getValueByName("name", id);
    EXPECT_EQ(id, "kiv.common.feature.InputOutput");
    QString title;
    EXPECT_EQ(run(newInterface, {"kiv.no.such.feature"}, QStringLiteral("确定"), &title), 2);
    EXPECT_EQ(title, QStringLiteral("警告"));
}

}  // namespace
