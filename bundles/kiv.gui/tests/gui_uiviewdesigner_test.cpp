// The UI view's designer side: its tool actions and tool bar, the layer's change records turned
// into designer signals, the path-addressed operations by name, the design-mode size clamp and
// its dialogs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/design/iuiview.h"
#include "kiv.gui/designersignals.h"
#include "kiv.gui/iteminfo.h"
#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/componentweakref.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace {

namespace gui = kiv::gui;
using guitest::Made;
using kiv::data::Record;
using kiv::data::Variant;

// Each test drives one fresh view from three sides: its C++ interfaces, its operations called by
// name, and the Qt widget that draws it. The spy records signals after listen() has connected it,
// so a test that checks signals calls listen() before it acts. In most of these calls 3 means done
// and 0 means refused or nothing to report; runAction is different and gives 0 although the mode
// changes.
class UiViewDesignerTest : public ::testing::Test {
protected:
    gui::IUiView* view() { return gui::IUiView::cast(view_.get()); }
    QWidget* surface() { return guitest::qtWidget(view_.get()); }
    // A Qt property that was not set gives an invalid QVariant, and toBool() turns that into
    // false. A false reading therefore covers both "off" and "not set yet".
    bool tabOrderMode() { return surface()->property("tabOrderMode").toBool(); }
    // A tool action through the view's UI define.
    kiv::Action* toolAction(const std::string& id) {
        // Starts as null and the result code of findAction is dropped, so a null return is how a
        // test notices an id that was not filled in.
        kiv::Action* found = nullptr;
        gui::IUiDefine::cast(view()->uiDefine())->findAction(id, found);
        return found;
    }
    // The prefix is matched against the long form of the signal id, while the recorded lines that
    // the tests compare begin at "uidesigner.".
    std::vector<std::wstring> heard(const std::wstring& prefix = L"kiv.gui.signal.uidesigner") {
        return guitest::heard(spy_.get(), prefix);
    }
    bool listen() {
        return guitest::listen(view_.get(), spy_.get(),
                               {gui::kDesignerModifiedSignal, gui::kDesignerRemovedSignal,
                                gui::kDesignerDataChangedSignal, gui::kDesignerAddedSignal,
                                gui::kDesignerSelectedSignal});
    }

    // Members are built in the order declared, so the application exists before the view makes its
    // Qt widget, which Qt requires. Destruction runs backwards: the spy goes first, then the view.
    kiv::IComponent* application_ = guitest::application();
    Made view_{"kiv.gui.UiView"};
    Made spy_{"kiv.guitest.Spy"};
};

// The keyword says what kind of change it is. A null property or path leaves that key out of the
// record instead of storing an empty text, which is how the tests build incomplete records.
Variant changeRecord(const char* keyword, const char* property, const char* path) {
    Record record(keyword);
    if (property != nullptr) record.setValueByName("property", std::string(property));
    if (path != nullptr) record.setValueByName("path", std::string(path));
    return Variant(record);
}

// Of the eight entries, two complete "modified" records and one complete "removed" record give a
// signal each, in batch order. The three plain numbers 0, 0 and 5 together give one dataChanged,
// and it comes last although the first 0 stands second in the batch.
TEST_F(UiViewDesignerTest, ARunLaterBatchSendsItsRecordsAndOneDataChanged) {
    ASSERT_TRUE(listen());
    std::list<Variant> batch;
    batch.emplace_back(changeRecord("modified", "Label", "scene.a"));
    batch.emplace_back(static_cast<unsigned int>(0));
    batch.emplace_back(changeRecord("modified", "Geometry", "scene.b"));
    // No property, so this one is passed over even though its path is set.
    batch.emplace_back(changeRecord("modified", nullptr, "scene.c"));
    batch.emplace_back(changeRecord("removed", nullptr, "scene.d"));
    // A removal is identified by its path. With the property alone nothing is sent.
    batch.emplace_back(changeRecord("removed", "x", nullptr));
    batch.emplace_back(static_cast<unsigned int>(0));
    batch.emplace_back(static_cast<unsigned int>(5));
    // The batch is handed over directly, so the signals are recorded by the time the call returns
    // and no event loop has to run.
    ASSERT_EQ(view_->onRunLater(batch), 3);
    EXPECT_EQ(heard(), (std::vector<std::wstring>{
                           L"uidesigner.modified kiv.gui.UiView scene.a Label",
                           L"uidesigner.modified kiv.gui.UiView scene.b Geometry",
                           L"uidesigner.removed kiv.gui.UiView scene.d",
                           L"uidesigner.dataChanged 1",
                       }));
    // The spy's list goes on growing between calls, so a size that is still 4 proves this second
    // batch added nothing. It holds no number either, hence no further dataChanged.
    ASSERT_EQ(view_->onRunLater({changeRecord("modified", nullptr, "scene")}), 3);
    EXPECT_EQ(heard().size(), 4u) << "a record without its property sends nothing";
}

TEST_F(UiViewDesignerTest, ANewViewHasOnlyTheSceneAndNoChangedProperties) {
    std::vector<std::string> paths;
    ASSERT_EQ(guitest::call(view_.get(), "allPaths", {&paths}), 3);
    EXPECT_EQ(paths, std::vector<std::string>{"scene"});
    // Arguments of a call by name are passed as addresses, so even a constant path needs a
    // variable of its own.
    std::string scene = "scene";
    std::vector<std::string> names;
    // An item without changes and, below, a path that does not exist both answer 0. A caller
    // cannot tell them apart by the result.
    EXPECT_EQ(guitest::call(view_.get(), "changedProperties", {&scene, &names}), 0);
    std::string none = "scene.none";
    EXPECT_EQ(guitest::call(view_.get(), "changedProperties", {&none, &names}), 0);
    Record extend;
    // Having nothing to write still counts as done: the result is 3 and the record simply lacks
    // its "taborder" entry.
    EXPECT_EQ(guitest::call(view_.get(), "writeTabOrder", {&extend}), 3);
    EXPECT_FALSE(extend.const_at("taborder").isValid()) << "an empty tab order writes nothing";
}

// One item goes through its whole life here: added, read, changed, selected, renamed and removed.
// Each step relies on the one before, so most are ASSERTs.
TEST_F(UiViewDesignerTest, PathOperationsByNameReachTheLayer) {
    std::string path = "scene.ok";
    gui::ItemInfo what;
    what.classId = "kiv.gui.Button";
    Record properties;
    properties.setValueByName("id", std::string("ok"));
    int index = -1;
    // Filled in by addComponent. The view keeps the new component, and the test does not release
    // it.
    kiv::IComponent* created = nullptr;
    ASSERT_EQ(
        guitest::call(view_.get(), "addComponent", {&path, &what, &properties, &index, &created}),
        3);
    ASSERT_NE(created, nullptr);
    std::vector<std::string> paths;
    guitest::call(view_.get(), "allPaths", {&paths});
    EXPECT_EQ(paths, (std::vector<std::string>{"scene", "scene.ok"}));

    gui::ItemInfo info;
    ASSERT_EQ(guitest::call(view_.get(), "itemInfo", {&path, &info}), 3);
    EXPECT_EQ(info.classId, "kiv.gui.Button");
    // setItemProperty takes just a path and a record, so the record's keyword names the property
    // and its keys hold the values. Reading works the same way: the record passed in below carries
    // a keyword and no values yet.
    Record label("Label");
    label.setValueByName("_label", std::wstring(L"确定"));
    ASSERT_EQ(guitest::call(view_.get(), "setItemProperty", {&path, &label}), 3);
    Record read("Label");
    bool editable = false;
    ASSERT_EQ(guitest::call(view_.get(), "getItemProperty", {&path, &read, &editable}), 3);
    EXPECT_EQ(read.getValueByName("_label").toWString(), L"确定");
    std::vector<std::string> names;
    ASSERT_EQ(guitest::call(view_.get(), "changedProperties", {&path, &names}), 3);
    // Looks for "Label" among the names instead of comparing the whole list, because the list may
    // also hold properties set when the item was added.
    EXPECT_NE(std::find(names.begin(), names.end(), "Label"), names.end());

    ASSERT_EQ(guitest::call(view_.get(), "select", {&path}), 3);
    std::string selected;
    gui::ItemInfo selectedInfo;
    ASSERT_EQ(guitest::call(view_.get(), "currentSelection", {&selected, &selectedInfo}), 3);
    EXPECT_EQ(selected, "scene.ok");

    // The new name replaces the last step of the path, so "scene.ok" becomes "scene.yes". Removing
    // the item under the new path proves the rename took effect.
    std::string name = "yes";
    ASSERT_EQ(guitest::call(view_.get(), "renameItem", {&path, &name}), 3);
    std::string renamed = "scene.yes";
    std::string scene = "scene";
    EXPECT_EQ(guitest::call(view_.get(), "removeItem", {&scene}), 0) << "the root stays";
    ASSERT_EQ(guitest::call(view_.get(), "removeItem", {&renamed}), 3);
    // No event loop runs in this test, so objects handed to deleteLater() are deleted here
    // explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Emptied so that names from the earlier call cannot be mistaken for new ones.
    paths.clear();
    guitest::call(view_.get(), "allPaths", {&paths});
    EXPECT_EQ(paths, std::vector<std::string>{"scene"});
}

// A designed layout container gets a red outline; a spacer widget follows its item.
TEST_F(UiViewDesignerTest, LayoutContainersGetTheirDesignHints) {
    std::string path = "scene.box";
    gui::ItemInfo what;
    what.classId = "kiv.gui.WidgetContainer";
    Record properties;
    properties.setValueByName("id", std::string("box"));
    properties.push("LayoutType").setValueByName("_type", 2);
    int index = -1;
    kiv::IComponent* box = nullptr;
    ASSERT_EQ(view()->addComponent(path, what, properties, index, box), 3);
    QWidget* widget = guitest::qtWidget(box);
    // At 120 by 80 the last pixel is (119, 79), because pixels count from 0. The two opposite
    // corners checked below lie on the outline and (60, 40) lies well inside it.
    widget->resize(120, 80);
    // The box's own paint signal hands its painter to the view.
    const QImage shown = widget->grab().toImage();
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(119, 79), QColor(255, 0, 0));
    EXPECT_NE(shown.pixelColor(60, 40), QColor(255, 0, 0));

    // Called by name, the number is no painter unless its paint signal is being sent: a live
    // painter's address, null and a made-up number draw nothing.
    QImage image(widget->size(), QImage::Format_ARGB32);
    // Starts white, so a red outline drawn by mistake would show at pixel (0, 0).
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is read, and before the image itself
        // is destroyed.
        QPainter painter(&image);
        for (unsigned long long address :
             {static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(&painter)), 0ull,
              0x10ull}) {
            // The call reports 3 even when the number is turned down. Following 0 or 0x10 as a
            // pointer would crash, so merely getting past this loop is part of the check.
            EXPECT_EQ(guitest::call(view_.get(), "onLayoutWidgetPaint", {&box, &address}), 3);
        }
    }
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
}

// Minimum and maximum sizes take only dimensions above 0, on the view and the preview widget.
TEST_F(UiViewDesignerTest, SizeLimitsTakeOnlyPositiveDimensions) {
    Made preview("kiv.gui.PreviewWidget");
    // Both components are held to the same rule through the same interface, and the Qt widget is
    // asked for the outcome.
    for (kiv::IComponent* component : {view_.get(), preview.get()}) {
        auto* widget = gui::IWidget::cast(component);
        QWidget* qt = guitest::qtWidget(component);
        ASSERT_EQ(widget->setMinSize(30, 40), 3);
        // Neither 0 nor -5 is above 0, so the earlier 30 by 40 stays in force although the call
        // answers 3.
        ASSERT_EQ(widget->setMinSize(0, -5), 3);
        EXPECT_EQ(qt->minimumSize(), QSize(30, 40));
        // The dimensions are judged one by one: 500 is taken as the width, while 0 leaves the
        // height at Qt's default of QWIDGETSIZE_MAX.
        ASSERT_EQ(widget->setMaxSize(500, 0), 3);
        EXPECT_EQ(qt->maximumSize(), QSize(500, QWIDGETSIZE_MAX));
    }
}

// updateGeometry grows a widget lower than its minimum size hint, keeping its width; one of
// height 1 or less stays.
TEST_F(UiViewDesignerTest, UpdateGeometryGrowsLowWidgetsToTheirMinimumHeight) {
    // Both buttons live on the stack but have the surface as Qt parent. They are destroyed before
    // the fixture's view and detach themselves then, so the surface does not delete them again.
    QPushButton low(QStringLiteral("low"), surface());
    QPushButton flat(QStringLiteral("flat"), surface());
    low.resize(70, 3);
    flat.resize(70, 1);
    // Taken from the button because the hint depends on style and font. If it were 3 or less, the
    // growth of the first button could not be seen, hence the check that follows.
    const int least = low.minimumSizeHint().height();
    ASSERT_GT(least, 3);
    ASSERT_EQ(gui::IWidget::cast(view_.get())->updateGeometry(), 3);
    EXPECT_EQ(low.size(), QSize(70, least));
    EXPECT_EQ(flat.size(), QSize(70, 1));
}

// Outside design mode the scene follows the surface when the form's container has a layout.
TEST_F(UiViewDesignerTest, InRunModeTheSceneFollowsTheSurfaceOnlyWithALaidOutForm) {
    for (const bool laidOut : {true, false}) {
        // A new view for each pass, so the form and the mode of the first pass cannot affect the
        // second.
        Made view("kiv.gui.UiView");
        auto* ui = gui::IUiView::cast(view.get());
        // Names the form's path before the form exists; addComponent below creates it under the
        // same path.
        ASSERT_EQ(ui->setLayoutName("scene.form"), 3);
        Record properties;
        properties.setValueByName("id", std::string("form"));
        // The one difference between the two passes.
        if (laidOut) properties.push("LayoutType").setValueByName("_type", 2);
        gui::ItemInfo what;
        what.classId = "kiv.gui.WidgetContainer";
        kiv::IComponent* form = nullptr;
        ASSERT_EQ(ui->addComponent("scene.form", what, properties, -1, form), 3);
        ASSERT_EQ(ui->setMode(0), 3);
        QWidget* shown = guitest::qtWidget(view.get());
        // Shown before it is resized, because Qt holds back the resize event of a hidden widget.
        // On a visible one the event arrives during resize(), so the scene size can be read
        // straight away.
        shown->show();
        shown->resize(800, 600);
        int width = 0;
        int height = 0;
        ASSERT_EQ(ui->sceneSize(width, height), 3);
        // With a layout the scene takes the surface's 800 by 600. Without one it stays at 640 by
        // 480 although the surface has grown.
        EXPECT_EQ(QSize(width, height), laidOut ? QSize(800, 600) : QSize(640, 480)) << laidOut;
        shown->hide();
    }
}

// Only a component with the design helper is adopted; the caller keeps one that is refused.
TEST_F(UiViewDesignerTest, AdoptingNeedsTheDesignHelper) {
    // Made releases the spy when the test ends. That fits a refusal, which leaves ownership with
    // the caller; had the view taken the spy, it would be released twice.
    Made spy("kiv.guitest.Spy");
    std::string path = "scene.sub";
    kiv::IComponent* component = spy.get();
    Record properties;
    int index = -1;
    EXPECT_EQ(
        guitest::call(view_.get(), "adoptComponent", {&path, &component, &properties, &index}), 0);
}

TEST_F(UiViewDesignerTest, TheToolBarListsTheActionsInOrderAndTheModesToggle) {
    auto* define = gui::IUiDefine::cast(view()->uiDefine());
    ASSERT_NE(define, nullptr);
    auto* resource = gui::IResource::cast(define->resource());
    kiv::IComponent* found = nullptr;
    ASSERT_EQ(resource->toolBarDefine("kiv.gui.uieditor.toolbar.editor", found), 3);
    Record items;
    ASSERT_EQ(gui::IToolBarDefine::cast(found)->orderedItems(items), 3);
    std::vector<std::string> ids;
    // Each entry's keyword is its id. "s1" and "s2" stand between the mode, layout and splitter
    // groups, so they belong to the order being checked.
    for (unsigned i = 0; i < items.count(); ++i) ids.push_back(items.const_at(i).keyword());
    EXPECT_EQ(ids, (std::vector<std::string>{
                       "kiv.gui.uieditor.designmode", "kiv.gui.uieditor.tabordermode", "s1",
                       "kiv.gui.uieditor.make_hlayout", "kiv.gui.uieditor.make_vlayout",
                       "kiv.gui.uieditor.break_layout", "s2", "kiv.gui.uieditor.make_hsplitter",
                       "kiv.gui.uieditor.make_vsplitter", "kiv.gui.uieditor.break_splitter"}));
    kiv::Action* design = nullptr;
    ASSERT_EQ(define->findAction("kiv.gui.uieditor.designmode", design), 3);
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->label(), L"设计模式");
    EXPECT_EQ(design->iconId(), "kiv.gui.icon.designmode");

    kiv::Action* tabOrder = toolAction("kiv.gui.uieditor.tabordermode");
    kiv::Action* designMode = toolAction("kiv.gui.uieditor.designmode");
    ASSERT_NE(tabOrder, nullptr);
    // A new view starts in design mode with tab order off. The two actions exclude each other from
    // here on.
    EXPECT_TRUE(designMode->checkable() && designMode->checked());
    EXPECT_TRUE(tabOrder->checkable() && !tabOrder->checked());
    EXPECT_FALSE(tabOrderMode());
    // Setting the check mark stands for the user's click and runAction() makes the view act on it.
    // The view then clears the other action's mark, which the test does not touch.
    tabOrder->setChecked(true);
    EXPECT_EQ(tabOrder->runAction(), 0);
    EXPECT_FALSE(designMode->checked());
    EXPECT_TRUE(tabOrderMode());
    designMode->setChecked(true);
    designMode->runAction();
    EXPECT_FALSE(tabOrder->checked());
    EXPECT_FALSE(tabOrderMode());
}

// Window kind 5 keeps the flags and the dialog's result comes back; kind 1 fixes the size.
TEST_F(UiViewDesignerTest, ExecGivesBackTheResultAndKindOneFixesTheSize) {
    ASSERT_EQ(gui::IWidget::cast(view_.get())->setLabel(L"表单"), 3);
    for (int kind : {5, 1}) {
        QSize fixed;
        QString title;
        // Set up before execDialog because that call blocks until the dialog closes. The timer
        // fires inside the dialog's own event loop, while the locals captured by reference are
        // still alive.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            // Without a dialog both values stay empty and the checks below fail, while closeDialog
            // is still called.
            if (dialog != nullptr) fixed = dialog->maximumSize();
            if (dialog != nullptr) title = dialog->windowTitle();
            int result = 7;
            guitest::call(view_.get(), "closeDialog", {&result});
        });
        // Goes in as the window kind and comes back as the dialog's result, so a copy is used and
        // the loop's kind remains available for the check below.
        int windowKind = kind;
        ASSERT_EQ(guitest::call(view_.get(), "execDialog", {&windowKind}), 3);
        EXPECT_EQ(windowKind, 7);
        EXPECT_EQ(title, QStringLiteral("表单"));
        if (kind == 1) {
            EXPECT_EQ(fixed, QSize(640, 480));
        }
        // A Qt parent deletes its children, so the surface has to be taken out of the dialog
        // before the dialog goes.
        EXPECT_EQ(surface()->parentWidget(), nullptr) << "the surface outlives the dialog";
    }
}

TEST_F(UiViewDesignerTest, ALabelSetWhileTheDialogRunsBecomesItsTitle) {
    ASSERT_EQ(gui::IWidget::cast(view_.get())->setLabel(L"总览"), 3);
    QString before;
    QString after;
    // Runs while execDialog below is blocking. The title is read directly after setLabel, so the
    // change has to reach the open dialog at once and not on its next opening.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog != nullptr) before = dialog->windowTitle();
        gui::IWidget::cast(view_.get())->setLabel(L"趋势");
        if (dialog != nullptr) after = dialog->windowTitle();
        int result = 1;
        guitest::call(view_.get(), "closeDialog", {&result});
    });
    int windowKind = 0;
    ASSERT_EQ(guitest::call(view_.get(), "execDialog", {&windowKind}), 3);
    EXPECT_EQ(before, QStringLiteral("总览"));
    EXPECT_EQ(after, QStringLiteral("趋势"));
}

TEST_F(UiViewDesignerTest, BringingTheDialogToFrontWithoutOneDoesNothing) {
    // Having no dialog to raise is not an error: the answer is still 3.
    EXPECT_EQ(guitest::call(view_.get(), "bringDialogToFront"), 3);
}

// Closing the dialog releases its owner, here the view itself, and the surface with it.
TEST_F(UiViewDesignerTest, ClosingAShownDialogReleasesItsOwner) {
    // Held by a plain pointer because the dialog becomes its owner and releases it on closing. A
    // Made would release it a second time.
    kiv::IComponent* owned = kiv::createComponent(std::string("kiv.gui.UiView"), nullptr);
    ASSERT_NE(owned, nullptr);
    kiv::ComponentWeakRef* alive = owned->runtimeData().weakRef();
    // The extra reference keeps the weak reference itself alive once the component is gone, so it
    // can still be asked. Each incRef() here is paired with a decRef().
    alive->incRef();
    QPointer<QWidget> shown = guitest::qtWidget(owned);
    bool onTop = true;
    // The component is passed as the owner of its own dialog, so closing the dialog ends both.
    ASSERT_EQ(guitest::call(owned, "showDialog", {&owned, &onTop}), 3);
    // The surface now sits inside the dialog, so its top-level window is the dialog.
    QPointer<QWidget> dialog = shown->window();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(guitest::call(owned, "showDialog", {&owned, &onTop}), 0) << "one at a time";
    dialog->close();
    // Two rounds, so that deletions still waiting after the first are carried out as well.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_FALSE(alive->isValid());
    EXPECT_TRUE(shown.isNull());
    alive->decRef();

    // closeDialog does the same.
    owned = kiv::createComponent(std::string("kiv.gui.UiView"), nullptr);
    // The previous component is gone by now and the pointer holds a new one, so its weak reference
    // has to be fetched again.
    alive = owned->runtimeData().weakRef();
    alive->incRef();
    onTop = false;
    ASSERT_EQ(guitest::call(owned, "showDialog", {&owned, &onTop}), 3);
    int result = 1;
    // After this call the owner is due for release, so the pointer is not used again; the weak
    // reference answers for it.
    ASSERT_EQ(guitest::call(owned, "closeDialog", {&result}), 3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive->isValid());
    alive->decRef();
}

TEST_F(UiViewDesignerTest, WithoutAnOwnerTheSurfaceBecomesAWindow) {
    // With a null owner no dialog is put around the surface and nothing is released on closing.
    // The view stays with the fixture.
    kiv::IComponent* none = nullptr;
    bool onTop = false;
    surface()->resize(300, 200);
    ASSERT_EQ(guitest::call(view_.get(), "showDialog", {&none, &onTop}), 3);
    EXPECT_TRUE(surface()->isWindow());
    EXPECT_TRUE(surface()->isVisible());
    surface()->hide();
}

}  // namespace
