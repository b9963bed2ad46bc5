// The function model over the real definitions of the GUI bundle: painted, written, checked
// and assembled by module composition.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QPainter>

#include "funcmodel_testsupport.h"
#include "kiv/component/icomponent.h"
#include "kiv/module/modulecomponent.h"
#include "kiv/module/modulecreation.h"
#include "kiv/module/modulefile.h"
#include "kiv/module/part.h"

namespace {

using namespace fmtest;

// Takes a button, a label and a spy through the model's whole path: they are made from the
// bundle's real definitions, the button's first signal is joined to a slot of the spy, the model
// is painted and written to a module record, and that record is verified and turned into live
// components. A click on the assembled button must then arrive at the assembled spy. The steps
// build on one another, so most of them use ASSERT and end the test at the first one that fails.
TEST(FuncModelEndToEnd, RealPartsArePaintedWrittenAndAssembled) {
    setUpStyle();
    ds::Model model(nullptr, nullptr);
    ASSERT_TRUE(model.moduleFeature.record.const_at(std::string("plugs")).isValid())
        << "the module feature's ports come from its definition";
    auto* button = new ds::Component(&model, QRect(40, 10, 0, 0), "kiv.gui.Button", "button");
    auto* label = new ds::Component(&model, QRect(70, 10, 0, 0), "kiv.gui.Label", "label");
    auto* spy = new ds::Component(&model, QRect(100, 10, 0, 0), "kiv.guitest.Spy", "spy");
    model.parts["button"] = button;
    model.parts["label"] = label;
    model.parts["spy"] = spy;
    // The button's first signal is its action's "exec"; the spy has a slot of that type.
    const RecordRef exec(button->record.const_at(std::string("signals")).const_at(0u));
    const RecordRef onExec(
        spy->record.const_at(std::string("signalslots")).const_at(std::string("onActionExec")));
    // Checked before connecting, because the slot is looked up by name and a definition without it
    // gives an invalid record.
    ASSERT_TRUE(onExec->isValid());
    ASSERT_NE(model.connect(button, exec, spy, onExec), nullptr);
    EXPECT_TRUE(button->record.const_at(std::string("signals")).isValid());
    EXPECT_EQ(button->caption.toStdString(), "类型 : kiv.gui.Button\n名称 : button");
    model.moduleFeature.displayName = L"e2e";
    model.canvasSize = QSize(900, 400);
    // QImage leaves its pixels uninitialised, so the colour read below has to come from the
    // painting.
    QImage image(model.canvasSize, QImage::Format_ARGB32);
    {
        QPainter painter(&image);
        model.paint(painter);
    }
    // The button starts at grid (40, 10) and a grid unit is ten pixels, so this reads pixel (405,
    // 105), just inside its top-left corner.
    EXPECT_EQ(image.pixelColor(10 * 40 + 5, 10 * 10 + 5), QColor(255, 255, 200));

    Record module("module");
    ASSERT_EQ(model.writeModule(module), kiv::RESULT_OK);
    // Starts as false, so a record without a "valid" entry fails the check too.
    bool valid = false;
    module.getValueByName("valid", valid);
    EXPECT_TRUE(valid);
    EXPECT_TRUE(kiv::verifyModule(module));
    kiv::IComponent* assembled = kiv::createModule(module, nullptr);
    ASSERT_NE(assembled, nullptr);
    auto* composed = dynamic_cast<newmodule::ModuleComponent*>(assembled);
    ASSERT_NE(composed, nullptr);
    newmodule::Part* innerButton = composed->findInnerPart("button");
    newmodule::Part* innerSpy = composed->findInnerPart("spy");
    ASSERT_NE(innerButton, nullptr);
    ASSERT_NE(innerSpy, nullptr);
    // The label has no connector and must be assembled all the same.
    ASSERT_NE(composed->findInnerPart("label"), nullptr);
    kiv::IComponent* none = nullptr;
    guitest::call(innerButton->component(), "create", {&none});
    auto* ui = qobject_cast<QAbstractButton*>(guitest::qtWidget(innerButton->component()));
    ASSERT_NE(ui, nullptr);
    // click() emits its signal before it returns, so the spy's count can be read without running
    // an event loop.
    ui->click();
    EXPECT_EQ(guitest::countRecords(innerSpy->component(), L"exec"), 1)
        << "the connected signal reaches its slot";
    assembled->release();
}

}  // namespace
