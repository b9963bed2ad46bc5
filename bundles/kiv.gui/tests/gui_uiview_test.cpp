// The UI view (modes, scene size, colour and picture, the changed flag, plug hooks, the
// placeholder's text), the design widget's pages and the preview widget's "loaded" reports.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVariant>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/design/idesignwidgets.h"
#include "kiv.gui/design/iuiview.h"
#include "kiv.gui/iteminfo.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/action.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/componentservices.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/module/modulefile.h"
#include "kiv/resources/resourcepath.h"

namespace {

namespace gui = kiv::gui;
using guitest::Made;
using guitest::qtWidget;
using guitest::setOne;
using kiv::Order;
using kiv::data::Record;

// Reads one key of a property and hands it over as a narrow string; keys holding wide text, such
// as "_url", are read with toWString() instead.
std::string text(kiv::IComponent* component, const char* property, const char* key) {
    return guitest::readOne(component, property, key).toString();
}

// The view's Qt widget, when it is the UI view's own.
QWidget* surface(kiv::IComponent* view) {
    QWidget* ui = qtWidget(view);
    return ui != nullptr && ui->inherits("kiv::gui::UiDesign") ? ui : nullptr;
}

// Sets the view's scene size; the property's result.
kiv::RESULT setSceneSize(kiv::IComponent* view, int width, int height) {
    Record size;
    size.setValueByName("_width", width).setValueByName("_height", height);
    return view->setProperty("SceneSize", size, Order::nil());
}

// application_ has to stay declared before view_: members are initialised in declaration order,
// and Qt wants its application object in place before the first widget is made. Each test gets its
// own fixture object and so a fresh view.
class GuiUiView : public ::testing::Test {
protected:
    kiv::IComponent* application_ = guitest::application();
    Made view_{"kiv.gui.UiView"};
};

TEST_F(GuiUiView, AFreshViewIsInDesignModeWithTheDefaultScene) {
    ASSERT_NE(surface(view_.get()), nullptr);
    // Mode 1 is design mode; the tests below use 0 for run mode and 2 for the placeholder.
    EXPECT_EQ(guitest::readOne(view_.get(), "Mode", "_mode").toInt32(), 1);
    EXPECT_EQ(guitest::readOne(view_.get(), "SceneSize", "_width").toInt32(), 640);
    EXPECT_EQ(guitest::readOne(view_.get(), "SceneSize", "_height").toInt32(), 480);
    // The default is fully transparent black. All four numbers are written because the alpha is
    // not 255.
    EXPECT_EQ(text(view_.get(), "BackgroundColor", "_color"), "0,0,0,0");
    EXPECT_FALSE(guitest::readOne(view_.get(), "Changed", "_changed").toBool());
    EXPECT_EQ(text(view_.get(), "ModuleId", "_id"), "");
    EXPECT_EQ(text(view_.get(), "LayoutName", "_name"), "");
    EXPECT_EQ(guitest::readOne(view_.get(), "ModuleUrl", "_url").toWString(), L"");
    EXPECT_EQ(guitest::readOne(view_.get(), "BackgroundImage", "_url").toWString(), L"");
    EXPECT_EQ(setOne(view_.get(), "LayoutName", "_name", std::string("scene.box")), 3);
    EXPECT_EQ(text(view_.get(), "LayoutName", "_name"), "scene.box");
    EXPECT_TRUE(surface(view_.get())->acceptDrops());
    // A name the view does not know gives 17, a different answer from the 0 that a known property
    // gives for a value it refuses.
    EXPECT_EQ(view_->setProperty("NoSuchProperty", Record(), Order::nil()), 17);
}

TEST_F(GuiUiView, ColourTextsReadBackInTheirShortestForm) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"255,0,0", "255,0,0"},     {"255,0,0,255", "255,0,0"}, {"255,0,0,128", "255,0,0,128"},
        {"300,0,0", "44,0,0"},      {"-1,256,7", "255,0,7"},    {"1,2", "0,0,0,0"},
        {",,10,20,30", "10,20,30"}, {"x,5,6", "0,5,6"},
    };
    // Each number is kept modulo 256: 300 becomes 300 - 256 = 44, -1 becomes 255 and 256 becomes
    // 0. An alpha of 255 is left out when read back. Empty parts are skipped, so ",,10,20,30" is
    // 10,20,30, while a part that is no number counts as 0. With fewer than three parts the colour
    // is 0,0,0,0, yet the set still returns 3.
    for (const auto& c : cases) {
        EXPECT_EQ(setOne(view_.get(), "BackgroundColor", "_color", std::string(c.in)), 3) << c.in;
        EXPECT_EQ(text(view_.get(), "BackgroundColor", "_color"), c.out) << c.in;
    }
}

// Both properties write "_url", so reading them into one record leaves just the value read last:
// here the empty background URL hides "/m/a.mod". The order, by contrast, gains an entry per read
// and ends as "_url,_url". A caller that wants both values needs a record for each.
TEST_F(GuiUiView, ModuleUrlAndBackgroundImageShareTheirKey) {
    ASSERT_EQ(setOne(view_.get(), "ModuleUrl", "_url", std::wstring(L"/m/a.mod")), 3);
    Record out;
    Order order;
    ASSERT_EQ(view_->getProperty("ModuleUrl", out, order), 3);
    ASSERT_EQ(view_->getProperty("BackgroundImage", out, order), 3);
    EXPECT_EQ(out.getValueByName("_url").toWString(), L"");
    EXPECT_EQ(order.string(), "_url,_url");
}

// The view keeps no changed flag of its own: reading "Changed" gives the enabled state of the save
// action. Without an action the set is accepted with 3 but has nowhere to go, so it still reads
// false.
TEST_F(GuiUiView, ChangedFollowsTheAttachedActionOnly) {
    EXPECT_EQ(setOne(view_.get(), "Changed", "_changed", true), 3);
    EXPECT_FALSE(guitest::readOne(view_.get(), "Changed", "_changed").toBool());

    kiv::Action save;
    save.create("save", L"保存", nullptr, "");
    // The action starts turned off so that the next set of "Changed" has something to turn on.
    save.setEnabled(false);
    gui::IUiView* view = gui::IUiView::cast(view_.get());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->setSaveAction(&save), 3);
    EXPECT_EQ(setOne(view_.get(), "Changed", "_changed", true), 3);
    EXPECT_TRUE(save.enabled());
    EXPECT_TRUE(guitest::readOne(view_.get(), "Changed", "_changed").toBool());
    // The action is switched directly, past the view, and the property follows, which shows that
    // the state is read from the action each time.
    save.setEnabled(false);
    EXPECT_FALSE(guitest::readOne(view_.get(), "Changed", "_changed").toBool());
    save.destroy();
}

TEST_F(GuiUiView, CtrlSOnTheSurfaceRunsTheSaveActionOnceInDesignModeOnly) {
    // Overriding onRun counts real runs of the action, so a key press handled twice would show as
    // 2.
    struct Counting : kiv::Action {
        void onRun() override { ++runs; }
        int runs = 0;
    } save;
    save.create("save", L"保存", nullptr, "");
    gui::IUiView* view = gui::IUiView::cast(view_.get());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->setSaveAction(&save), 3);
    QWidget* ui = surface(view_.get());
    ASSERT_NE(ui, nullptr);
    // The surface reacts to the release of the key, not the press. sendEvent delivers straight to
    // the widget and returns when it is handled, so neither focus nor a shown window is needed,
    // and the count can be checked on the next line.
    QKeyEvent ctrlS(QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::sendEvent(ui, &ctrlS);
    EXPECT_EQ(save.runs, 1) << "not a second time through the layer's key handler";
    save.setEnabled(false);
    QCoreApplication::sendEvent(ui, &ctrlS);
    EXPECT_EQ(save.runs, 1) << "a turned-off save (saved by the window's key) does not run";
    save.setEnabled(true);
    // The action is on again at this point, so the mode alone accounts for the missing run.
    ASSERT_EQ(setOne(view_.get(), "Mode", "_mode", 0), 3);
    QCoreApplication::sendEvent(ui, &ctrlS);
    EXPECT_EQ(save.runs, 1);
    save.destroy();
}

TEST_F(GuiUiView, SceneSizeResizesOnlyInDesignModeUnderAParent) {
    QWidget parent;
    parent.resize(500, 400);
    // The parent gives the surface a size to fill; the expected sizes below depend on its 500 by
    // 400.
    qtWidget(view_.get())->setParent(&parent);
    QWidget* ui = surface(view_.get());
    // A start size that matches none of the expected ones, so a resize that did not happen cannot
    // pass unnoticed.
    ui->resize(10, 10);
    ASSERT_EQ(setSceneSize(view_.get(), 800, 600), 3);
    // In these cases the surface gets the scene plus 100 each way, but no less than its parent:
    // 800x600 gives 900x700, while 100x100 would give 200x200 and is raised to 500x400.
    EXPECT_EQ(ui->size(), QSize(900, 700));
    ASSERT_EQ(setSceneSize(view_.get(), 100, 100), 3);
    EXPECT_EQ(ui->size(), QSize(500, 400));

    // In run mode the scene size is still stored and reads back as 800, but the widget keeps the
    // size it had.
    ASSERT_EQ(setOne(view_.get(), "Mode", "_mode", 0), 3);
    ASSERT_EQ(setSceneSize(view_.get(), 800, 600), 3);
    EXPECT_EQ(ui->size(), QSize(500, 400));
    EXPECT_EQ(guitest::readOne(view_.get(), "SceneSize", "_width").toInt32(), 800);
    Record half;
    half.setValueByName("_width", 5);
    // Width and height are required together; half a size is refused with 0.
    EXPECT_EQ(view_->setProperty("SceneSize", half, Order::nil()), 0);
    // parent is a local and is destroyed before the fixture's view. A QWidget deletes its
    // children, so the surface has to be taken out first or it would be deleted under the view
    // that uses it.
    ui->setParent(nullptr);
}

// The number is stored without being checked or clamped: 5 reads back as 5. Drops are accepted in
// mode 1 only, so an unknown mode behaves like a non-design one here.
TEST_F(GuiUiView, AnyModeButDesignRefusesDropsAndReadsBackAsGiven) {
    for (int mode : {5, 0, 2}) {
        ASSERT_EQ(setOne(view_.get(), "Mode", "_mode", mode), 3);
        EXPECT_EQ(guitest::readOne(view_.get(), "Mode", "_mode").toInt32(), mode);
        EXPECT_FALSE(surface(view_.get())->acceptDrops()) << mode;
    }
}

TEST_F(GuiUiView, ThePlaceholderNamesTheModuleOnATintedArea) {
    ASSERT_EQ(setOne(view_.get(), "ModuleId", "_id", std::string("泵站")), 3);
    ASSERT_EQ(setOne(view_.get(), "ModuleUrl", "_url", std::wstring(L":project/pump.mod")), 3);
    ASSERT_EQ(setOne(view_.get(), "Mode", "_mode", 2), 3);
    QWidget* ui = surface(view_.get());
    // The text is exposed as a Qt property, which lets the test compare it exactly instead of
    // reading it from pixels. It puts the id after "Id:" and the URL on a line of its own.
    EXPECT_EQ(ui->property("infoText").toString(),
              QStringLiteral("模块:\nId:泵站\n:project/pump.mod"));
    ui->resize(300, 200);
    // grab() renders the widget into a pixmap without showing it.
    const QImage picture = ui->grab().toImage();
    // A pixel near the corner stays clear of the text. Comparing channels with each other, green
    // above red and equal to blue, checks the tint without fixing its exact strength.
    const QColor corner = picture.pixelColor(2, 2);
    EXPECT_GT(corner.green(), corner.red());
    EXPECT_EQ(corner.green(), corner.blue());
}

TEST_F(GuiUiView, RunModePaintsTheBackgroundOverTheSceneOnly) {
    QTemporaryDir dir;
    QImage blue(4, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // PNG keeps colours exactly, so the pixels painted later can be compared with == instead of a
    // tolerance.
    ASSERT_TRUE(blue.save(dir.filePath("bg.png")));
    {
        // The name ends in .png but the content is plain text, so the URL resolves and only the
        // decoding fails. The inner block closes the file, and so flushes it, before the view
        // reads it.
        QFile notes(dir.filePath("notes.png"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("not a picture");
    }
    ASSERT_EQ(setSceneSize(view_.get(), 50, 40), 3);
    ASSERT_EQ(setOne(view_.get(), "Mode", "_mode", 0), 3);
    ASSERT_EQ(setOne(view_.get(), "BackgroundColor", "_color", std::string("255,0,0")), 3);
    QWidget* ui = surface(view_.get());
    // The widget is larger than its 50x40 scene on purpose: (10,10) lies inside the scene and
    // (80,80) outside it, so the two pixels tell the scene from the area around it.
    ui->resize(100, 100);
    EXPECT_EQ(ui->grab().toImage().pixelColor(10, 10), QColor(Qt::red));

    const std::wstring picture = dir.filePath("bg.png").toStdWString();
    EXPECT_EQ(setOne(view_.get(), "BackgroundImage", "_url", picture), 3);
    QImage shown = ui->grab().toImage();
    // The picture is only 4x4, so blue at (10,10) also shows that it is not just drawn once at its
    // own size in the corner. It covers the red set before.
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_NE(shown.pixelColor(80, 80), QColor(Qt::blue));

    // An unreadable file is reported, its URL kept, and the scene shows neither picture nor
    // colour.
    const std::wstring notes = dir.filePath("notes.png").toStdWString();
    // The 0 does not mean that nothing changed: the new URL has replaced the old one and the
    // earlier blue picture is gone.
    EXPECT_EQ(setOne(view_.get(), "BackgroundImage", "_url", notes), 0);
    EXPECT_EQ(guitest::readOne(view_.get(), "BackgroundImage", "_url").toWString(), notes);
    shown = ui->grab().toImage();
    EXPECT_NE(shown.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_NE(shown.pixelColor(10, 10), QColor(Qt::blue));
    // A URL that does not resolve keeps the picture before it.
    EXPECT_EQ(setOne(view_.get(), "BackgroundImage", "_url", picture), 3);
    // The good picture was set again just before, so blue afterwards means that the failed set
    // left it alone. This differs from the unreadable file above, which drops the picture.
    EXPECT_EQ(setOne(view_.get(), "BackgroundImage", "_url", std::wstring(L"no/such.png")), 0);
    EXPECT_EQ(ui->grab().toImage().pixelColor(10, 10), QColor(Qt::blue));
    // An empty URL is a valid value that removes the picture, and the background colour shows
    // again.
    EXPECT_EQ(setOne(view_.get(), "BackgroundImage", "_url", std::wstring()), 3);
    EXPECT_EQ(ui->grab().toImage().pixelColor(10, 10), QColor(Qt::red));
}

// The hooks differ in how strictly they match: getPlugs ignores case, whereas installing and
// getting the module need exactly "module". Change one without the others and callers that spell a
// slot differently stop working.
TEST_F(GuiUiView, PlugHooksCompareNamesAsTheyShould) {
    std::vector<kiv::IComponent*> listed;
    for (const char* slot : {"focusgroup", "DESIGNWIDGET", "Module"}) {
        listed.clear();
        EXPECT_TRUE(view_->getPlugs(slot, listed)) << slot;
        // An empty slot is listed as one null entry, not as an empty list, so callers have to
        // expect null among the plugs.
        EXPECT_EQ(listed, std::vector<kiv::IComponent*>{nullptr}) << slot;
    }
    // An unknown slot is told apart by the false result, not by what is in the list.
    EXPECT_FALSE(view_->getPlugs("scene", listed));

    Made module("kiv.guitest.PageModule");
    Made other("kiv.gui.Widget");
    // A plain widget fits neither of these two slots, so a component of the wrong kind is refused
    // even when the slot exists.
    EXPECT_FALSE(view_->installPlugToSlot("FocusGroup", other.get()));
    EXPECT_FALSE(view_->installPlugToSlot("designWidget", other.get()));
    // The component is the right one here and only the capital M is wrong; the same component goes
    // in under "module" below.
    EXPECT_FALSE(view_->installPlugToSlot("Module", module.get()));
    EXPECT_FALSE(view_->installPlugToSlot("module", nullptr));
    ASSERT_TRUE(view_->installPlugToSlot("module", module.get()));
    EXPECT_EQ(view_->getPlug("module"), module.get());
    EXPECT_EQ(view_->getPlug("Module"), nullptr);
    // This name gives back the view itself and needs no install.
    EXPECT_EQ(view_->getPlug("designUiComponent"), view_.get());
    EXPECT_TRUE(gui::IUiView::cast(view_.get())->module().isValid());

    // Neither the empty slot name nor the foreign component stops this call: the module is taken
    // out regardless. The focus group below is stricter and stays when another component is named.
    view_->uninstallPlugFromSlot("", other.get());
    EXPECT_EQ(view_->getPlug("module"), nullptr);

    Made group("kiv.gui.FocusGroup");
    ASSERT_TRUE(view_->installPlugToSlot("FocusGroup", group.get()));
    view_->uninstallPlugFromSlot("FocusGroup", other.get());
    listed.clear();
    view_->getPlugs("FocusGroup", listed);
    EXPECT_EQ(listed, std::vector<kiv::IComponent*>{group.get()});
    // Releasing the group empties the slot by itself. The view lists null afterwards, not a
    // pointer to a component that is gone.
    group.release();
    listed.clear();
    view_->getPlugs("FocusGroup", listed);
    EXPECT_EQ(listed, std::vector<kiv::IComponent*>{nullptr});
}

TEST_F(GuiUiView, ReleasingTheViewLeavesItsWidgetToTheEventLoop) {
    // A QPointer turns null when its object is destroyed, so it can be asked safely after the view
    // has gone.
    QPointer<QWidget> ui = qtWidget(view_.get());
    view_.release();
    // The widget must still exist right after the release, since its deletion is left to the event
    // loop. Code that runs inside one of the widget's own event handlers can therefore release the
    // view and return through the widget.
    EXPECT_FALSE(ui.isNull());
    EXPECT_TRUE(guitest::waitUntil([&] { return ui.isNull(); }));
}

TEST_F(GuiUiView, InRunModeItHoldsALabelAndAnImageWidgetSetUpByName) {
    QTemporaryDir dir;
    QImage green(20, 10, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(dir.filePath("logo.png")));
    Record geometry;
    geometry.setValueByName("_left", 0).setValueByName("_top", 0);
    geometry.setValueByName("_width", 300).setValueByName("_height", 200);
    // The surface is placed while still in design mode and switched to run mode afterwards; the
    // children are then created on it.
    ASSERT_EQ(view_->setProperty("Geometry", geometry, Order::nil()), 3);
    ASSERT_EQ(setOne(view_.get(), "Mode", "_mode", 0), 3);

    Made label("kiv.gui.Label", view_.get());
    Made image("kiv.gui.ImageWidget", view_.get());
    kiv::IComponent* parent = view_.get();
    for (kiv::IComponent* child : {label.get(), image.get()}) {
        // Methods called by name take the addresses of their arguments, so the parent, itself a
        // pointer, is passed as a pointer to a pointer.
        ASSERT_EQ(guitest::call(child, "createWidget", {&parent}), 3);
        EXPECT_EQ(qtWidget(child)->parentWidget(), qtWidget(view_.get()));
    }
    EXPECT_EQ(setOne(label.get(), "Label", "_label", std::wstring(L"液位")), 3);
    EXPECT_EQ(setOne(label.get(), "FontColor", "_color", std::string("0,0,255")), 3);
    Record place;
    place.setValueByName("_left", 100).setValueByName("_top", 50);
    place.setValueByName("_width", 60).setValueByName("_height", 30);
    ASSERT_EQ(image->setProperty("Geometry", place, Order::nil()), 3);
    EXPECT_EQ(setOne(image.get(), "DrawImageMode", "_drawImageMode", 1), 3);
    // The image widget takes its URL as a narrow string under "_imageURL", unlike the view's
    // background, which takes a wide one under "_url".
    EXPECT_EQ(setOne(image.get(), "ImageURL", "_imageURL", dir.filePath("logo.png").toStdString()),
              3);

    QWidget* ui = qtWidget(view_.get());
    ui->show();
    const QImage shown = ui->grab().toImage();
    // This is the middle of the image widget: 100 + 60/2 = 130 and 50 + 30/2 = 65. The picture is
    // 20x10, so drawn unscaled from the widget's top left corner it would end at (120,60) and miss
    // this pixel.
    EXPECT_EQ(shown.pixelColor(130, 65), QColor(Qt::green));
    EXPECT_EQ(text(label.get(), "FontColor", "_color"), "0,0,255");
    EXPECT_EQ(guitest::readOne(label.get(), "Label", "_label").toWString(), L"液位");
}

// What module composition makes of a module's "scene": a run-mode view sized by its scene,
// holding the scene's nodes as widgets under their parents.
TEST(GuiUiViewModule, AModulesSceneIsARunModeViewWithItsNodes) {
    guitest::application();
    QTemporaryDir dir;
    {
        // The file object lives in its own block so that the text is written out and the file
        // closed before the module is loaded from it.
        QFile file(dir.filePath("pump.jm"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "v0001t\nmain{ bool valid=true; content{ components{ scene{ properties{"
            " SceneSize{ int32 _width=300; int32 _height=200; }"
            " BackgroundColor{ string _color=\"1,2,3\"; } }"
            " title{ string component=\"kiv.gui.Label\";"
            "   properties{ FontColor{ string _color=\"0,0,255\"; } } }"
            " box{ string component=\"kiv.gui.Widget\";"
            "   logo{ string component=\"kiv.gui.ImageWidget\";"
            "     properties{ DrawImageMode{ int32 _drawImageMode=1; } } } } } } } }");
    }
    // The alias lets the module be named as ":uiviewtest/pump.jm" although the directory has a
    // different random name in each run.
    ASSERT_TRUE(kiv::appendResourceAlias(L"uiviewtest", dir.path().toStdWString()));
    kiv::IComponent* module = kiv::createComponent(std::string(":uiviewtest/pump.jm"), nullptr);
    ASSERT_NE(module, nullptr);
    kiv::IComponent* scene = module->getPlug("scene");
    ASSERT_NE(gui::IUiView::cast(scene), nullptr);
    // The file does not set a mode, and a view made alone starts in 1, so the 0 comes from the
    // composition.
    EXPECT_EQ(guitest::readOne(scene, "Mode", "_mode").toInt32(), 0);
    // The widget is exactly as large as its scene, without the extra 100 that design mode adds
    // under a parent.
    EXPECT_EQ(qtWidget(scene)->size(), QSize(300, 200));
    EXPECT_EQ(text(scene, "BackgroundColor", "_color"), "1,2,3");
    EXPECT_EQ(scene->getPlug("module"), module);

    kiv::IComponent* title = nullptr;
    kiv::IComponent* logo = nullptr;
    kiv::IComponent* box = nullptr;
    std::string path = "scene.title";
    // The path goes in and the component comes out through the argument list, so path can be
    // reused for the next lookup.
    ASSERT_EQ(guitest::call(module, "getComponentByPath", {&path, &title}), 3);
    path = "scene.box.logo";
    ASSERT_EQ(guitest::call(module, "getComponentByPath", {&path, &logo}), 3);
    path = "scene.box";
    ASSERT_EQ(guitest::call(module, "getComponentByPath", {&path, &box}), 3);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(qtWidget(title)->parentWidget(), qtWidget(scene));
    // The logo hangs under the box and not directly under the scene: the nesting in the file
    // becomes the nesting of the Qt widgets.
    EXPECT_EQ(qtWidget(logo)->parentWidget(), qtWidget(box));
    EXPECT_EQ(text(title, "FontColor", "_color"), "0,0,255");
    EXPECT_EQ(guitest::readOne(logo, "DrawImageMode", "_drawImageMode").toInt32(), 1);
    // The module is held by a plain pointer, not by a Made, so the test has to release it itself.
    module->release();
}

// A class without a design helper is made under the view without a node (its path taken
// once); a widget gets its node, whichever class came before.
TEST_F(GuiUiView, NodesNeedAParentAndAClass) {
    kiv::IComponent* node = nullptr;
    Record none;
    int last = -1;
    const struct {
        std::string path;
        std::string classId;
        kiv::RESULT result;
    } cases[] = {
        {"scene.a", "kiv.gui.Label", kiv::RESULT_OK},
        {"scene.a", "kiv.gui.Label", kiv::RESULT_NONE},
        {"scene.a.b", "kiv.gui.Widget", kiv::RESULT_OK},
        {"scene.a.b", "kiv.gui.Label", kiv::RESULT_NONE},
        // A key in use under another parent is free here.
        {"scene.b", "kiv.gui.Label", kiv::RESULT_OK},
        {"scene.missing.c", "kiv.gui.Widget", kiv::RESULT_NONE},
        {"scene", "kiv.gui.Widget", kiv::RESULT_NONE},
        {"a", "kiv.gui.Label", kiv::RESULT_NONE},
        {"scene.", "kiv.gui.Label", kiv::RESULT_NONE},
        {"scene.d", "kiv.gui.NoSuchClass", kiv::RESULT_NONE},
        {"scene.42", "kiv.gui.Label", kiv::RESULT_NONE},
        {"scene.a.42", "kiv.gui.Label", kiv::RESULT_NONE},
        {"scene.pen", "kiv.gui.Pen", kiv::RESULT_OK},
        {"scene.pen", "kiv.gui.Pen", kiv::RESULT_NONE},
        {"scene.e", "kiv.gui.Label", kiv::RESULT_OK},
        {"scene.font", "kiv.gui.Font", kiv::RESULT_OK},
        {"scene.f", "kiv.gui.Label", kiv::RESULT_OK},
        {"scene.pen2", "kiv.gui.Pen", kiv::RESULT_OK},
    };
    for (const auto& c : cases) {
        std::string path = c.path;
        std::string classId = c.classId;
        EXPECT_EQ(guitest::call(view_.get(), "addNode", {&path, &classId, &none, &last, &node}),
                  c.result)
            << c.path;
        // node still holds the last row's pointer when the call starts, so this also checks that a
        // refused add sets it to null.
        EXPECT_EQ(node != nullptr, c.result == kiv::RESULT_OK) << c.path;
        // Refused rows and classes that are no widgets, such as the pen and the font, stop here,
        // because the checks below need a node.
        if (node == nullptr || gui::IWidget::cast(node) == nullptr) continue;
        // The keyword is the last part of the path: in "scene.a.b" the last dot is at index 7, so
        // the substring from 8 is "b".
        EXPECT_EQ(node->keyword(), path.substr(path.rfind('.') + 1)) << c.path;
        gui::ItemInfo info;
        ASSERT_EQ(guitest::call(view_.get(), "itemInfo", {&path, &info}), kiv::RESULT_OK) << c.path;
        EXPECT_EQ(info.classId, c.classId) << c.path;
    }
}

// A node's widget added while the surface is hidden shows (styled) with the surface; one
// added to a shown surface shows at once.
TEST_F(GuiUiView, ANodesWidgetShowsWithItsSurface) {
    // Each round makes a new view, so the second does not start from a surface that was shown
    // already.
    for (const bool shownFirst : {false, true}) {
        Made view{"kiv.gui.UiView"};
        QWidget* ui = surface(view.get());
        ASSERT_NE(ui, nullptr);
        if (shownFirst) ui->show();
        std::string path = "scene.label";
        std::string classId = "kiv.gui.Label";
        Record none;
        int last = -1;
        kiv::IComponent* node = nullptr;
        ASSERT_EQ(guitest::call(view.get(), "addNode", {&path, &classId, &none, &last, &node}),
                  kiv::RESULT_OK);
        QWidget* widget = qtWidget(node);
        ASSERT_NE(widget, nullptr);
        // isHidden() and isVisible() are not opposites. A child that was told to show under a
        // hidden parent is not hidden, yet not visible either, and it appears with its parent. Qt
        // does not show a child added to a visible parent until it is told to.
        EXPECT_FALSE(widget->isHidden()) << shownFirst;
        EXPECT_EQ(widget->isVisible(), shownFirst);
        ui->show();
        EXPECT_TRUE(widget->isVisible()) << shownFirst;
        // Qt sets this attribute once it has applied the style to the widget, which happens at the
        // latest when the widget is first shown.
        EXPECT_TRUE(widget->testAttribute(Qt::WA_WState_Polished)) << shownFirst;
        ui->hide();
    }
}

TEST(GuiDesignWidget, DesignViewTypeChoosesThePage) {
    guitest::application();
    Made design("kiv.gui.DesignWidget");
    auto* tabs = qobject_cast<QTabWidget*>(qtWidget(design.get()));
    ASSERT_NE(tabs, nullptr);
    ASSERT_GE(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Module View");
    EXPECT_EQ(tabs->tabText(1), "UI View");
    // The UI view's surface sits inside a scroll area, so the tab's page is the area and the
    // surface is one level deeper.
    auto* area = qobject_cast<QScrollArea*>(tabs->widget(1));
    ASSERT_NE(area, nullptr);
    ASSERT_NE(area->widget(), nullptr);
    EXPECT_TRUE(area->widget()->inherits("kiv::gui::UiDesign"));
    EXPECT_EQ(area->widget()->property("mode").toInt(), 1);

    // The page Qt switches to decides the type read back (7 shows the module view: 0).
    const struct {
        int type;
        const char* page;
        int read;
    } cases[] = {
        {1, "UI View", 1}, {7, "Module View", 0}, {1, "UI View", 1}, {0, "Module View", 0}};
    // Pages alternate between the rows, so each set has to switch the tab. Type 7 is accepted with
    // 3 but reads back as 0, because the value is taken from the page shown and not from the
    // number given.
    for (const auto& c : cases) {
        ASSERT_EQ(setOne(design.get(), "DesignViewType", "_type", c.type), 3);
        EXPECT_EQ(tabs->tabText(tabs->currentIndex()), c.page) << c.type;
        EXPECT_EQ(guitest::readOne(design.get(), "DesignViewType", "_type").toInt32(), c.read);
    }
    // Both sets below report 3 although nothing can be read back afterwards, so the result alone
    // does not show that a value was kept.
    EXPECT_EQ(setOne(design.get(), "ModuleId", "_id", std::string("m")), 3);
    Record out;
    Order order;
    ASSERT_EQ(design->getProperty("ModuleId", out, order), 3);
    EXPECT_EQ(out.getValueByName("_id").toString(), "");
    EXPECT_EQ(setOne(design.get(), "Changed", "_changed", true), 3);
    EXPECT_FALSE(guitest::readOne(design.get(), "Changed", "_changed").toBool());
}

TEST(GuiDesignWidget, TheModuleViewHandsItsChangedFlagToTheDesignWidget) {
    guitest::application();
    Made design("kiv.gui.DesignWidget");
    Made moduleView("kiv.gui.ModuleView");
    // Alone, the module view has nobody to hand the flag to and answers 0; the same call gives 3
    // once the design widget is plugged in.
    EXPECT_EQ(setOne(moduleView.get(), "Changed", "_changed", true), 0);
    ASSERT_TRUE(moduleView->installPlugToSlot("designWidget", design.get()));
    EXPECT_EQ(setOne(moduleView.get(), "Changed", "_changed", true), 3);
}

// Paths under "scene" go to the UI view, every other one to the module view; the page travels
// in "extend"."view" and a module that verifies is saved "valid".
TEST(GuiDesignWidget, PathsGoToTheirViewAndTheModuleKeepsItsPage) {
    guitest::application();
    Made design("kiv.gui.DesignWidget");
    auto* tabs = qobject_cast<QTabWidget*>(qtWidget(design.get()));
    ASSERT_NE(tabs, nullptr);
    // A module as it would come from a file: one component "pump" under "content"."components",
    // and page 1 under "extend"."view".
    Record module("module");
    module.setValueByName("guid", "{g}");
    module.get("content")
        .get("components")
        .push("pump")
        .setValueByName("component", "kiv.gui.Button");
    module.get("extend").setValueByName("view", 1);
    ASSERT_EQ(guitest::call(design.get(), "load", {&module}), kiv::RESULT_OK);
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "UI View");
    // "scenery" only begins with the same letters and "a.scene" has the word in second place, so
    // neither counts as a path under "scene". A plain prefix or substring test would send them to
    // the wrong view.
    const struct {
        const char* path;
        bool found;  // the module view knows "pump" only
    } cases[] = {{"pump", true}, {"scenery", false}, {"", false}, {"a.scene", false}};
    for (const auto& c : cases) {
        std::string path = c.path;
        gui::ItemInfo info;
        EXPECT_EQ(guitest::call(design.get(), "itemInfo", {&path, &info}) == kiv::RESULT_OK,
                  c.found)
            << c.path;
    }
    // Renaming an item to its own name is refused like any taken name, not accepted as a change
    // that does nothing.
    std::string from = "pump";
    std::string same = "pump";
    EXPECT_EQ(guitest::call(design.get(), "renameItem", {&from, &same}), kiv::RESULT_NONE);
    std::string taken = "components";
    EXPECT_EQ(guitest::call(design.get(), "renameItem", {&from, &taken}), kiv::RESULT_NONE)
        << "a keyword already in the module definition";
    EXPECT_EQ(guitest::call(design.get(), "showUiView", {}), kiv::RESULT_OK);
    Record saved("module");
    ASSERT_EQ(guitest::call(design.get(), "save", {&saved}), kiv::RESULT_OK);
    int view = -1;
    ASSERT_TRUE(saved.const_at(std::string("extend")).getValueByName("view", view));
    EXPECT_EQ(view, 1);
    // "valid" is written just when the module verifies; otherwise the key is absent, not false.
    // The check asks the verifier itself and so holds for either outcome.
    EXPECT_EQ(saved.getValueByName("valid").isValid(), kiv::verifyModule(saved));
    // Loaded into the same widget while the UI page is showing, so the page must be set by the
    // load and not left over from the module before.
    Record plain("module");
    plain.setValueByName("guid", "{h}");
    ASSERT_EQ(guitest::call(design.get(), "load", {&plain}), kiv::RESULT_OK);
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "Module View") << "no extend: the module";
}

// A selection in the module view comes back once as the design widget's own signal.
TEST(GuiDesignWidget, ASelectionInTheModuleViewIsSentAgainOnce) {
    guitest::application();
    Made design("kiv.gui.DesignWidget");
    Made spy("kiv.guitest.Spy");
    // The spy listens to the design widget only, so a signal it hears has been sent again by that
    // widget and not just by the module view.
    ASSERT_TRUE(guitest::listen(design.get(), spy.get(), {gui::kDesignerSelectedSignal}));
    Record module("module");
    module.setValueByName("guid", "{g}");
    module.get("content")
        .get("components")
        .push("pump")
        .setValueByName("component", "kiv.gui.Button");
    ASSERT_EQ(guitest::call(design.get(), "load", {&module}), kiv::RESULT_OK);
    kiv::IComponent* modules = design->getPlug("moduleView");
    ASSERT_NE(modules, nullptr);
    std::string path = "pump";
    // The selection is made on the inner module view directly, as if it had started there.
    ASSERT_EQ(guitest::call(modules, "select", {&path}), kiv::RESULT_OK);
    EXPECT_EQ(guitest::heard(spy.get(), L"kiv.gui.signal.uidesigner.selected").size(), 1u);
}

// A page Qt makes current is reported as "viewSwitched"; asking for the page already shown
// sends nothing.
TEST(GuiDesignWidget, APageSwitchIsReportedAndAskingForTheShownPageSendsNothing) {
    guitest::application();
    Made design("kiv.gui.DesignWidget");
    Made spy("kiv.guitest.Spy");
    ASSERT_TRUE(guitest::listen(design.get(), spy.get(), {gui::kDesignerViewSignal}));
    auto* tabs = qobject_cast<QTabWidget*>(qtWidget(design.get()));
    ASSERT_NE(tabs, nullptr);
    const std::wstring switched = L"kiv.gui.signal.uidesigner.viewSwitched";
    // The tab is switched through Qt, past the component, as a click on it would do; the report
    // therefore depends on the tab's own change and not on the show methods.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(guitest::heard(spy.get(), switched).size(), 1u);
    EXPECT_EQ(guitest::readOne(design.get(), "DesignViewType", "_type").toInt32(), 1);
    EXPECT_EQ(guitest::call(design.get(), "showUiView", {}), kiv::RESULT_OK);
    // The count adds up over the whole test: 1 after the tab change, still 1 here, then 2 after
    // the switch back.
    EXPECT_EQ(guitest::heard(spy.get(), switched).size(), 1u) << "already shown";
    EXPECT_EQ(guitest::call(design.get(), "showModuleView", {}), kiv::RESULT_OK);
    EXPECT_EQ(guitest::heard(spy.get(), switched).size(), 2u);
    EXPECT_EQ(guitest::readOne(design.get(), "DesignViewType", "_type").toInt32(), 0);
}

// As with the view's fixture, the application is declared first so that it exists before the
// preview widget is made.
class GuiPreviewWidget : public ::testing::Test {
protected:
    kiv::IComponent* application_ = guitest::application();
    Made preview_{"kiv.gui.PreviewWidget"};
    gui::IPreviewWidget* widget() { return gui::IPreviewWidget::cast(preview_.get()); }
};

// A file is deleted only if this widget issued its name, has opened it, and auto delete is on. The
// steps below leave out one condition at a time and then meet them all.
TEST_F(GuiPreviewWidget, AutoDeleteRemovesOnlyFilesItIssued) {
    ASSERT_NE(widget(), nullptr);
    ASSERT_EQ(setOne(preview_.get(), "AutoDelect", "_auto", true), 3);
    EXPECT_TRUE(guitest::readOne(preview_.get(), "AutoDelect", "_auto").toBool());

    QTemporaryDir dir;
    const QString foreign = dir.filePath("mine.pdf");
    {
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The file exists and auto delete is on, but the widget did not issue the name, so the report
    // gives 0 and the file stays.
    EXPECT_EQ(widget()->onLoaded(foreign.toStdWString(), true), 0);
    EXPECT_TRUE(QFile::exists(foreign));

    // Issued but never opened: kept.
    std::wstring issued;
    ASSERT_EQ(widget()->issueTemporaryFile(L".pdf", issued), 3);
    {
        QFile file(QString::fromStdWString(issued));
        // Opening for writing creates the file, so that there is something on disk to keep or to
        // delete.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(widget()->onLoaded(issued, true), 0);
    EXPECT_TRUE(QFile::exists(QString::fromStdWString(issued)));
    // open() needs a previewer for the suffix; without this registration the issued file could not
    // reach the opened state that the deletion requires.
    ASSERT_EQ(widget()->registerPreviewer(L".pdf", "kiv.guitest.WidgetPreviewer"), 3);
    ASSERT_EQ(widget()->open(issued), 3);
    EXPECT_EQ(widget()->onLoaded(issued, true), 3);
    EXPECT_FALSE(QFile::exists(QString::fromStdWString(issued)));
    // Issued once, deleted once.
    EXPECT_EQ(widget()->onLoaded(issued, true), 0);

    std::wstring refused;
    // The suffix becomes part of a file name, so one with a path separator, a space or a line
    // break is refused with 0.
    for (const wchar_t* suffix : {L"/../x", L"a b", L".pdf\n"}) {
        EXPECT_EQ(widget()->issueTemporaryFile(suffix, refused), 0) << suffix;
    }
}

TEST_F(GuiPreviewWidget, WithoutAutoDeleteTheReportIsPassedOn) {
    Made spy("kiv.guitest.Spy");
    ASSERT_TRUE(guitest::listen(preview_.get(), spy.get(), {gui::kPreviewLoadedSignal}));
    QTemporaryDir dir;
    const QString file = dir.filePath("kept.pdf");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    }
    // Auto delete is off unless it is set. The widget neither issued nor opened this file, yet the
    // report gives 3 and is passed on, where the same report with auto delete on gave 0.
    EXPECT_EQ(widget()->onLoaded(file.toStdWString(), true), 3);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(guitest::records(spy.get()).size(), 1u);
}

}  // namespace

namespace {

// execDialog by name, as the screen runner and the module dialog utility call it: the view sits
// in a modal dialog sized to its scene, closeDialog ends it with its result, and the view's
// widget goes back where it was.
TEST_F(GuiUiView, ExecDialogShowsTheViewModallyUntilCloseDialogEndsIt) {
    ASSERT_EQ(setOne(view_.get(), "Mode", "_mode", 0), 3);
    ASSERT_EQ(setSceneSize(view_.get(), 320, 240), 3);
    QWidget home;
    QWidget* ui = surface(view_.get());
    ui->setParent(&home);
    // Both results are tried because mode starts at 1: only the round expecting 0 shows that
    // execDialog really writes the dialog's result into it.
    for (const int expected : {1, 0}) {
        QSize shownSize;
        bool viewInside = false;
        // execDialog returns only when the dialog ends, so the code that looks at it and closes it
        // is queued first and runs inside the dialog's event loop. Capturing by reference works
        // because these locals outlive the call.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog != nullptr) {
                shownSize = dialog->size();
                viewInside = ui->window() == dialog;
            }
            int result = expected;
            // closeDialog is called even when no dialog was found; otherwise a failure would leave
            // execDialog waiting for ever instead of failing the checks below.
            guitest::call(view_.get(), "closeDialog", {&result});
        });
        // The argument goes both ways: a value in, the dialog's result out.
        int mode = 1;
        ASSERT_EQ(guitest::call(view_.get(), "execDialog", {&mode}), 3);
        EXPECT_EQ(mode, expected);
        EXPECT_TRUE(viewInside);
        EXPECT_EQ(shownSize, QSize(320, 240));
        EXPECT_EQ(ui->parentWidget(), nullptr) << "the surface outlives the dialog";
        // The surface has no parent after the dialog, so it is put back for the next round to
        // start from the same state.
        ui->setParent(&home);
    }
    int result = 1;
    EXPECT_EQ(guitest::call(view_.get(), "closeDialog", {&result}), 3);  // none shown: nothing
    // home is destroyed at the end of the test and would delete the surface with it, while the
    // view still lives in the fixture.
    ui->setParent(nullptr);
}

// The window active when the dialog opens may go while it runs; the dialog is not its child.
TEST_F(GuiUiView, ExecDialogOutlivesTheWindowThatWasActive) {
    ASSERT_EQ(setOne(view_.get(), "Mode", "_mode", 0), 3);
    // Made with new because it is deleted while the dialog runs, which a local could not be.
    auto* active = new QWidget;
    active->show();
    QApplication::setActiveWindow(active);
    ASSERT_EQ(QApplication::activeWindow(), active);
    QTimer::singleShot(0, [&] {
        // Deleting a widget deletes its children. Were the dialog a child of this window, it would
        // go here, in the middle of its own event loop, and take the view's surface along.
        delete active;
        int result = 1;
        guitest::call(view_.get(), "closeDialog", {&result});
    });
    int mode = 1;
    ASSERT_EQ(guitest::call(view_.get(), "execDialog", {&mode}), 3);
    EXPECT_EQ(mode, 1);
    EXPECT_NE(surface(view_.get()), nullptr);
}

// The dialog blocks the window that was active, though it is not that window's child, and sits
// centred over it.
TEST_F(GuiUiView, ExecDialogBlocksTheActiveWindowAndSitsOverIt) {
    ASSERT_EQ(setOne(view_.get(), "Mode", "_mode", 0), 3);
    ASSERT_EQ(setSceneSize(view_.get(), 320, 240), 3);
    QWidget active;
    active.setGeometry(200, 150, 800, 600);
    auto* button = new QPushButton("x", &active);
    // The button covers x 10 to 109 and y 10 to 39, so the clicks at (50,25) land on it whenever
    // the window gets them.
    button->setGeometry(10, 10, 100, 30);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    active.show();
    QApplication::setActiveWindow(&active);
    // The click goes to the native window behind the widget, so that has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&active));
    QRect placed;
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) placed = dialog->geometry();
        // Clicking the QWindow and not the button sends the event through Qt's window handling,
        // where a modal dialog blocks it. An event sent directly to the widget would not test
        // that.
        QTest::mouseClick(active.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 25));
        int result = 1;
        guitest::call(view_.get(), "closeDialog", {&result});
    });
    int mode = 1;
    ASSERT_EQ(guitest::call(view_.get(), "execDialog", {&mode}), 3);
    EXPECT_EQ(clicks, 0) << "the click reached the window under the dialog";
    ASSERT_FALSE(placed.isNull());
    // One pixel is allowed for rounding, as QRect::center() divides whole numbers: the window at
    // 200,150 of 800x600 has its centre at (599,449).
    EXPECT_LE((placed.center() - active.geometry().center()).manhattanLength(), 1);
    // The same click without the dialog, to show that the 0 above came from the blocking and not
    // from a click that missed.
    QTest::mouseClick(active.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 25));
    EXPECT_EQ(clicks, 1) << "without the dialog the same click reaches the button";
}

// The window the dialog sat over is the active one again when it ends, so its window shortcuts
// (the designers' Ctrl+S) work at once.
TEST_F(GuiUiView, ExecDialogGivesTheKeysBackToTheWindowItSatOver) {
    ASSERT_EQ(setOne(view_.get(), "Mode", "_mode", 0), 3);
    QWidget active;
    active.setGeometry(200, 150, 800, 600);
    int saved = 0;
    auto* save = new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), &active);
    // A shortcut of this kind fires only while its window is active, so the key press at the end
    // fails if the activation was not given back.
    save->setContext(Qt::WindowShortcut);
    QObject::connect(save, &QShortcut::activated, [&saved] { ++saved; });
    active.show();
    QApplication::setActiveWindow(&active);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&active));
    QTimer::singleShot(0, [&] {
        int result = 1;
        guitest::call(view_.get(), "closeDialog", {&result});
    });
    int mode = 1;
    ASSERT_EQ(guitest::call(view_.get(), "execDialog", {&mode}), 3);
    // Lets window activation events that are still queued after the dialog arrive before the
    // active window is checked.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &active);
    QTest::keyClick(&active, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saved, 1);
}

// What the bundle loader below sees: the view to remove the parent from.
kiv::IComponent* loadingView = nullptr;
bool parentGone = false;

// The class check loads the class's bundle, which removes the parent (its node deleted): the
// add finds no parent and makes nothing.
TEST_F(GuiUiView, AParentRemovedWhileTheClassLoadsTakesNoNode) {
    Record none;
    int last = -1;
    kiv::IComponent* node = nullptr;
    std::string path = "scene.box";
    std::string classId = "kiv.gui.Widget";
    ASSERT_EQ(guitest::call(view_.get(), "addNode", {&path, &classId, &none, &last, &node}),
              kiv::RESULT_OK);
    // The box's node goes with its widget.
    QWidget* boxWidget = qtWidget(node);
    ASSERT_NE(boxWidget, nullptr);
    parentGone = false;
    // The flag proves that the box was really destroyed during the second add; without it the test
    // could pass with the parent still there.
    QObject::connect(boxWidget, &QObject::destroyed, [] { parentGone = true; });
    loadingView = view_.get();
    const auto loadBundle = kiv::componentServices().loadBundle;
    // Stands in for the real loader and runs in the middle of addNode, when the class
    // "kiv.later.Thing" is looked up. addNode must therefore not rely on a parent it found before
    // the class check.
    kiv::componentServices().loadBundle = [](const std::string&) {
        std::string parent = "scene.box";
        guitest::call(loadingView, "removeItem", {&parent});
        // Runs pending deferred deletions at once, so the parent is gone before the loader returns
        // and not at some later turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return false;
    };
    path = "scene.box.x";
    classId = "kiv.later.Thing";
    const kiv::RESULT result =
        guitest::call(view_.get(), "addNode", {&path, &classId, &none, &last, &node});
    // Put back before the checks, because a failing ASSERT leaves the function at once and later
    // tests would then run with this loader.
    kiv::componentServices().loadBundle = loadBundle;
    ASSERT_TRUE(parentGone);
    EXPECT_EQ(result, kiv::RESULT_NONE);
    // node still pointed to the box before this call, so null shows that the failed add cleared it
    // and handed out no deleted component.
    EXPECT_EQ(node, nullptr);
}

}  // namespace
