// The design widget end to end, offscreen: a module with a UI scene is loaded, a palette button
// dropped on the UI page becomes a scene part of the function model, a component comes in
// through the new-component action's dialog, two ports are joined with the mouse, and the saved
// module verifies, is assembled by module composition and shows its scene in a module widget.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/container/imoduleview.h"
#include "kiv.gui/container/uimodel.h"
#include "kiv.gui/funcmodel/model.h"
#include "kiv.gui/funcmodel/modelstyle.h"
#include "kiv.gui/funcmodel/part.h"
#include "kiv.gui/iteminfo.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/module/modulecreation.h"
#include "kiv/module/modulefile.h"
#include "kivtest/bundletesting.h"
#include "kivtest/dialoganswer.h"
#include "palettedrop.h"

namespace {

namespace gui = kiv::gui;
using guitest::Made;
using kiv::data::Record;

// A module whose scene holds one label.
void fillFixtureModule(Record& module) {
    module.setValueByName("guid", "{e2e}");
    module.setValueByName("name", std::wstring(L"e2e"));
    Record& scene = module.get("content").get("components").push("scene");
    scene.setValueByName("component", "kiv.gui.UiView");
    Record& size = scene.get("properties").get("SceneSize");
    size.setValueByName("_width", 400).setValueByName("_height", 300);
    Record& label = scene.push("title");
    label.setValueByName("component", "kiv.gui.Label");
    label.get("properties").setValueByName("id", "title");
    Record& geometry = label.get("properties").get("Geometry");
    geometry.setValueByName("_left", 10).setValueByName("_top", 10);
    geometry.setValueByName("_width", 120).setValueByName("_height", 24);
    label.get("properties").get("Label").setValueByName("_label", std::wstring(L"流量"));
}

// The canvas of the function-model page.
QWidget* modelCanvas(QTabWidget* tabs) {
    for (QWidget* child : tabs->widget(0)->findChildren<QWidget*>()) {
        if (child->inherits("kiv::gui::UiModel")) return child;
    }
    return nullptr;
}

// Where a pointer takes hold of each port of a part, in canvas pixels.
std::vector<QPoint> portPoints(const ds::Part& part, double zoom) {
    const int unit = ds::ModelStyle().unit;
    std::vector<QPoint> points;
    auto add = [&](const std::vector<kiv::data::RecordRef>& ports, int x) {
        for (size_t i = 0; i < ports.size(); ++i) {
            if (!ports[i]->isValid()) continue;
            const int y = unit * (part.rect.y() + part.headerRows + 2 * int(i) + 1);
            points.emplace_back(int(x * zoom), int(y * zoom));
        }
    };
    add(part.leftPorts, unit * part.rect.x() - unit / 2);
    add(part.rightPorts, unit * (part.rect.x() + part.rect.width()) + unit / 2);
    if (part.hasSelfPort) {
        const QPoint self(unit * (part.rect.x() + part.rect.width() / 2),
                          unit * part.rect.y() - unit);
        points.emplace_back(int(self.x() * zoom), int(self.y() * zoom));
    }
    return points;
}

// Presses on one point, drags to the other and lets go there.
void dragWithTheMouse(QWidget* canvas, const QPoint& from, const QPoint& to) {
    QTest::mouseMove(canvas, from);
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, to);
}

TEST(DesignWidgetEndToEnd, DropAddSaveAssembleAndShow) {
    guitest::application();
    kivtest::useRunTreeLibrary();
    Made design("kiv.gui.DesignWidget");
    auto* tabs = qobject_cast<QTabWidget*>(guitest::qtWidget(design.get()));
    ASSERT_NE(tabs, nullptr);
    tabs->resize(900, 700);
    tabs->show();
    Record module("module");
    fillFixtureModule(module);
    ASSERT_EQ(guitest::call(design.get(), "load", {&module}), kiv::RESULT_OK);
    kiv::IComponent* modules = design->getPlug("moduleView");
    ASSERT_NE(modules, nullptr);
    auto partClass = [modules](const std::string& name) {
        std::string path = name;
        gui::ItemInfo info;
        return guitest::call(modules, "itemInfo", {&path, &info}) == kiv::RESULT_OK ? info.className
                                                                                    : std::string();
    };
    // The model lays out a part for every node of the scene.
    auto laidOut = [modules](const std::string& path) {
        kiv::data::RecordRef written;
        if (guitest::call(modules, "designRecord", {&written}) != kiv::RESULT_OK) return false;
        const Record& layouts =
            written->const_at(std::string("extend")).const_at(std::string("designlayouts"));
        for (unsigned i = 0; i < layouts.count(); ++i) {
            std::string at;
            if (layouts.const_at(i).getValueByName("path", at) && at == path) return true;
        }
        return false;
    };
    EXPECT_TRUE(laidOut("scene.title"));

    // A palette button dropped on the UI page.
    tabs->setCurrentIndex(1);
    auto* area = qobject_cast<QScrollArea*>(tabs->widget(1));
    ASSERT_NE(area, nullptr);
    QWidget* surface = area->widget();
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(guitest::dropPaletteItem(surface, QPoint(200, 150)));
    QApplication::processEvents();
    std::string dropped;
    {
        kiv::data::RecordRef written;
        ASSERT_EQ(guitest::call(modules, "designRecord", {&written}), kiv::RESULT_OK);
        const Record& scene = written->const_at(std::string("content"))
                                  .const_at(std::string("components"))
                                  .const_at(std::string("scene"));
        for (unsigned i = 0; i < scene.count(); ++i) {
            std::string classId;
            if (scene.const_at(i).getValueByName("component", classId) &&
                classId == "kiv.gui.Button")
                dropped = scene.const_at(i).keyword();
        }
    }
    ASSERT_FALSE(dropped.empty()) << "the module holds the dropped button";
    EXPECT_TRUE(laidOut("scene." + dropped)) << "and the model a part for it";

    // A component through the new-component action.
    tabs->setCurrentIndex(0);
    kiv::IComponent* define = gui::IModuleView::cast(modules)->uiDefine();
    kiv::Action* action = nullptr;
    std::string id = "kiv.gui.uieditor.newcomponent";
    ASSERT_EQ(kiv::callProcedure(define, "findAction", id, action), kiv::RESULT_OK);
    {
        kivtest::DialogAnswer answer({"kiv.gui.Label", "status"}, QStringLiteral("确定"));
        ASSERT_EQ(guitest::call(modules, "onAction", {&action}), kiv::RESULT_OK);
        EXPECT_EQ(answer.answered(), 1);
    }
    EXPECT_EQ(partClass("status"), "kiv.gui.Label");

    // A component whose signal slots take the button's signals, and two ports joined with the
    // mouse: a port of it and a port of another part that fits (the model refuses pairs its
    // rules do not allow), dragged either way.
    {
        kivtest::DialogAnswer answer({"kiv.guitest.Spy", "spy"}, QStringLiteral("确定"));
        ASSERT_EQ(guitest::call(modules, "onAction", {&action}), kiv::RESULT_OK);
    }
    QWidget* canvas = modelCanvas(tabs);
    ASSERT_NE(canvas, nullptr);
    ds::Model& model = static_cast<gui::UiModel*>(canvas)->model();
    ASSERT_EQ(model.parts.count("spy"), 1u);
    const ds::Part* spy = model.parts.at("spy");
    const size_t before = model.connectors.size();
    bool joined = false;
    for (const QPoint& mine : portPoints(*spy, model.zoom)) {
        for (const auto& [name, other] : model.parts) {
            if (other == spy) continue;
            for (const QPoint& theirs : portPoints(*other, model.zoom)) {
                dragWithTheMouse(canvas, mine, theirs);
                if (model.connectors.size() == before) dragWithTheMouse(canvas, theirs, mine);
                joined = model.connectors.size() > before;
                if (joined) break;
            }
            if (joined) break;
        }
        if (joined) break;
    }
    ASSERT_TRUE(joined) << "a port of the spy joined with the mouse";
    ASSERT_EQ(model.connectors.size(), before + 1);

    // Saved, verified, assembled and shown.
    Record saved("module");
    ASSERT_EQ(guitest::call(design.get(), "save", {&saved}), kiv::RESULT_OK);
    ASSERT_TRUE(kiv::verifyModule(saved));
    int width = 0;
    saved.const_at(std::string("content"))
        .const_at(std::string("components"))
        .const_at(std::string("scene"))
        .const_at(std::string("properties"))
        .const_at(std::string("SceneSize"))
        .getValueByName("_width", width);
    EXPECT_EQ(width, 400) << "the scene keeps its size";
    kiv::IComponent* assembled = kiv::createModule(saved, nullptr);
    ASSERT_NE(assembled, nullptr);
    {
        Made holder("kiv.gui.ModuleWidget");
        ASSERT_TRUE(holder->installPlugToSlot("module", assembled));
        QWidget* shown = guitest::qtWidget(holder.get());
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(shown->layout(), nullptr);
        ASSERT_EQ(shown->layout()->count(), 1) << "the module's scene is in the widget";
        QWidget* scene = shown->layout()->itemAt(0)->widget();
        ASSERT_NE(scene, nullptr);
        bool labelled = false;
        for (QLabel* label : scene->findChildren<QLabel*>())
            labelled = labelled || label->text() == QStringLiteral("流量");
        EXPECT_TRUE(labelled);
        holder->uninstallPlugFromSlot("module", assembled);
    }
    assembled->release();

    // The joined ports come back with the saved module.
    ASSERT_EQ(guitest::call(design.get(), "load", {&saved}), kiv::RESULT_OK);
    EXPECT_EQ(static_cast<gui::UiModel*>(modelCanvas(tabs))->model().connectors.size(), before + 1);
}

// A new application's module: its scene of the layer's default size is larger than the UI page,
// and its label has no id. The page scrolls over the scene and its margin, the label shows inside
// it and the object tree names it by its key.
TEST(DesignWidgetEndToEnd, SceneLargerThanThePageShowsItsLabel) {
    guitest::application();
    kivtest::useRunTreeLibrary();
    Made design("kiv.gui.DesignWidget");
    auto* tabs = qobject_cast<QTabWidget*>(guitest::qtWidget(design.get()));
    ASSERT_NE(tabs, nullptr);
    tabs->resize(600, 450);
    tabs->show();
    Record module("main");
    module.setValueByName("guid", "{app}");
    Record& scene = module.get("content").get("components").push("scene");
    Record& size = scene.get("properties").get("SceneSize");
    size.setValueByName("_width", 640).setValueByName("_height", 480);
    Record& label = scene.push("title");
    label.setValueByName("component", "kiv.gui.Label");
    Record& geometry = label.get("properties").get("Geometry");
    geometry.setValueByName("_left", 16).setValueByName("_top", 16);
    geometry.setValueByName("_width", 400).setValueByName("_height", 24);
    label.get("properties").get("Label").setValueByName("_label", std::wstring(L"应用"));
    // A key of digits alone is no name: that label takes a fresh one and is still saved.
    scene.push("7").setValueByName("component", "kiv.gui.Label");
    ASSERT_EQ(guitest::call(design.get(), "load", {&module}), kiv::RESULT_OK);
    ASSERT_EQ(guitest::call(design.get(), "showUiView", {}), kiv::RESULT_OK);
    QApplication::processEvents();

    std::string path = "scene.title";
    gui::ItemInfo info;
    EXPECT_EQ(guitest::call(design.get(), "itemInfo", {&path, &info}), kiv::RESULT_OK);
    EXPECT_EQ(info.className, "kiv.gui.Label") << "the object tree names the label";

    auto* area = qobject_cast<QScrollArea*>(tabs->currentWidget());
    ASSERT_NE(area, nullptr);
    QWidget* surface = area->widget();
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(surface->isVisible());
    EXPECT_GE(surface->width(), 640 + 100);
    EXPECT_GE(surface->height(), 480 + 100);
    QLabel* shown = nullptr;
    for (QLabel* each : surface->findChildren<QLabel*>())
        if (each->text() == QStringLiteral("应用")) shown = each;
    ASSERT_NE(shown, nullptr) << "the scene holds the label";
    EXPECT_TRUE(shown->isVisible());
    const QRect at(shown->mapTo(area->viewport(), QPoint()), shown->size());
    EXPECT_FALSE(shown->visibleRegion().isEmpty()) << "the surface does not clip the label";
    EXPECT_TRUE(area->viewport()->rect().contains(at))
        << "the label is inside the page at " << at.x() << "," << at.y();

    Record saved("main");
    ASSERT_EQ(guitest::call(design.get(), "save", {&saved}), kiv::RESULT_OK);
    const Record& written = saved.const_at(std::string("content"))
                                .const_at(std::string("components"))
                                .const_at(std::string("scene"));
    EXPECT_TRUE(written.const_at(std::string("title")).isValid()) << "saved under its key";
    int labels = 0;
    for (unsigned int i = 0; i < written.count(); ++i) {
        std::string component;
        written.const_at(i).getValueByName("component", component);
        if (component == "kiv.gui.Label") ++labels;
    }
    EXPECT_EQ(labels, 2) << "the label keyed by digits is saved too";
}

}  // namespace
