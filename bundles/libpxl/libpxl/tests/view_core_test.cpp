/*
 * Drives a View through its public calls and compares its page, transform and grid with worked
 * numbers, and its callbacks with what a recording handler noted. The fixture gives each test a
 * scene whose viewport is 1000 by 500, and the expected scales are calculated from that size.
 * Requests that the view defers are held back as codes and delivered on demand, so a test can look
 * at the queue before it acts. Editor settings pass through the global configuration, and run mode
 * is a global switch, so tests that change it must put it back.
 */
#include <gtest/gtest.h>

#include <QPointF>
#include <QRectF>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "entity_testsupport.h"
#include "kx/base/runmode.h"
#include "kx/data/data.h"
#include "kx/edit/propertyeditor.h"
#include "kx/init.h"
#include "kx/model/actionhistory.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "view_testsupport.h"

using kx::View;
using viewtest::HeldCodes;
using viewtest::RecordingViewHandler;
using viewtest::ViewScene;

namespace {

// Compares the axes separately and with a tolerance, because rotating and scaling leave rounding
// errors that an exact comparison would report.
void expectPoint(const QPointF& actual, const QPointF& expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

// Records what a property editor tells its panel.
class PanelRecorder : public kx::PropertyEditor::IHandler {
public:
    void onPropertyChanged() override { ++propertyChanges; }
    void onSelectionChanged() override { ++selectionChanges; }
    int propertyChanges = 0;
    int selectionChanges = 0;
};

class ViewCore : public ::testing::Test {
protected:
    ViewCore() {
        // The resize itself notifies the handler, so the records are cleared afterwards and each
        // test counts from zero.
        scene_.view->onResize(QSize(1000, 500));
        scene_.handler.clear();
    }
    ~ViewCore() override { viewtest::forgetViewSettings(); }

    View& view() { return *scene_.view; }

    ViewScene scene_;
};

}  // namespace

// ---- object

TEST_F(ViewCore, ConstructionReportsTheCursorAndJoinsTheLiveViews) {
    RecordingViewHandler handler;
    View* made = new View(scene_.model, &handler);
    EXPECT_EQ(handler.cursors, std::vector<kx::Cursor>{kx::CUR_ARROW});
    EXPECT_TRUE(View::isAlive(made));
    EXPECT_TRUE(made->isValid());
    EXPECT_EQ(made->page().size, QSizeF(1024, 768));
    // The snap mask and the drag mode are the defaults that apply when the configuration holds no
    // view settings.
    EXPECT_EQ(made->snapMask(), 27u);
    EXPECT_EQ(made->dragMode(), 0x3000u);
    EXPECT_EQ(&made->model(), &scene_.model);
    EXPECT_EQ(&made->propertyEditor().view(), made);

    EXPECT_TRUE(View::setCurrent(made));
    EXPECT_EQ(View::current(), made);
    delete made;
    // The pointer is dangling here, so isAlive has to answer from the pointer value alone and must
    // not dereference it.
    EXPECT_FALSE(View::isAlive(made));
    EXPECT_EQ(View::current(), nullptr) << "a destroyed view stops being current";
}

TEST_F(ViewCore, TheNoneViewDoesNothing) {
    View& none = View::none();
    EXPECT_FALSE(none.isValid());
    EXPECT_FALSE(View::isAlive(&none));
    EXPECT_FALSE(View::isAlive(nullptr));
    // A real view is made current first, so that the null below shows that the refused call also
    // clears the current view instead of keeping the old one.
    EXPECT_TRUE(View::setCurrent(&view()));
    EXPECT_FALSE(View::setCurrent(&none));
    EXPECT_EQ(View::current(), nullptr);

    // zoom returns true here although the scale stays 1, so its result does not tell whether
    // anything was zoomed.
    EXPECT_TRUE(none.zoom(QPointF(1, 1), 2));
    EXPECT_EQ(none.scale(), 1);
    EXPECT_FALSE(none.zoomWindow(QRectF(0, 0, 10, 10), 1));
    EXPECT_FALSE(none.pan(QPointF(0, 0), QPointF(5, 5)));
    EXPECT_FALSE(none.newView(QSizeF(10, 10), true));
    // Neither call has an effect: the page stays disabled and the viewport keeps its initial 1024
    // by 768.
    none.setPageSize(5, 5);
    none.onResize(QSize(3, 3));
    EXPECT_FALSE(none.page().enabled);
    EXPECT_EQ(none.page().viewportSize, QSize(1024, 768));
    EXPECT_EQ(none.widget(), nullptr);
}

TEST_F(ViewCore, OperateModeReportsItsDefaultCursorOnlyOnChange) {
    view().setOperateMode(View::OM_BROWSE);
    EXPECT_EQ(scene_.handler.cursors, std::vector<kx::Cursor>{kx::CUR_OPEN_HAND});
    EXPECT_EQ(scene_.handler.redraws, 1);
    // Setting the mode that is already active is a no-op: no second cursor report and no second
    // redraw.
    view().setOperateMode(View::OM_BROWSE);
    EXPECT_EQ(scene_.handler.cursors.size(), 1u);
    EXPECT_EQ(scene_.handler.redraws, 1);
    view().setOperateMode(View::OM_RUN);
    EXPECT_EQ(scene_.handler.cursors.back(), kx::CUR_ARROW);
}

TEST_F(ViewCore, WithoutHandlerNothingIsCalledBack) {
    // Mode changes, resizing, zooming and redrawing all notify the handler when there is one; with
    // a null handler they must still do their work.
    View bare(scene_.model, nullptr);
    bare.setOperateMode(View::OM_BROWSE);
    bare.onResize(QSize(200, 100));
    EXPECT_TRUE(bare.zoomWindow(QRectF(0, 0, 10, 10), 1));
    bare.redraw();
    EXPECT_EQ(bare.widget(), nullptr);
    EXPECT_EQ(bare.operateMode(), View::OM_BROWSE);
}

// ---- viewport

TEST_F(ViewCore, TransformsFollowBaseRotationAndScale) {
    struct Case {
        QPointF base;
        double angle;
        double scale;
        QPointF world;
        QPointF screen;
    };
    // The screen point is the base plus the rotated world point times the scale. In the third case
    // (10, 0) turned by 90 degrees points up, which is negative y on the screen, so (100, 50) plus
    // 2 * (0, -10) gives (100, 30).
    const Case cases[] = {
        {{0, 0}, 0, 1, {3, 4}, {3, 4}},
        {{100, 50}, 0, 2, {10, 20}, {120, 90}},
        // A positive angle turns counter-clockwise on the screen.
        {{100, 50}, 90, 2, {10, 0}, {100, 30}},
        {{-5, 7}, 180, 0.5, {4, -2}, {-7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        view().setBase(c.base);
        view().setAngle(c.angle);
        view().setScale(c.scale);
        expectPoint(view().worldToScreen(c.world), c.screen);
        expectPoint(view().screenToWorld(c.screen), c.world);
        // The overloads with an output argument must agree with those that return the point.
        QPointF out;
        view().worldToScreen(c.world, out);
        expectPoint(out, c.screen);
        view().screenToWorld(c.screen, out);
        expectPoint(out, c.world);
    }
}

TEST_F(ViewCore, ScaleZeroIsIgnoredAndSetBaseMovesTheRulers) {
    view().setScale(3);
    // A scale of zero could not be inverted for screenToWorld, so the call is ignored and 3 stays
    // in force on both axes.
    view().setScale(0);
    EXPECT_EQ(view().scale(), 3);
    EXPECT_EQ(view().ecs().scaleY(), 3);
    scene_.handler.clear();
    view().setBase(QPointF(7, 8));
    // Moving the base updates the rulers and grid but asks for no redraw; a caller that wants the
    // new position painted has to request it.
    EXPECT_EQ(scene_.handler.gridUpdates, 1);
    EXPECT_EQ(scene_.handler.redraws, 0);
    // These sizes are fixed on the screen and returned in world units, so they shrink as the scale
    // grows: at scale 3 a length of 6 becomes 2, times the DPI factor.
    EXPECT_DOUBLE_EQ(view().selectBoxSize(), view().gripBoxSize() / 3);
    EXPECT_DOUBLE_EQ(view().sizeOnScreen(6), kx::adjustByDpi(1) * 6 / 3.0);
}

TEST_F(ViewCore, PanMovesTheBaseOutsideRunMode) {
    view().setBase(QPointF(10, 10));
    // pan returns false even though it moved the base by the difference of the two points, from
    // (10, 10) to (15, 7).
    EXPECT_FALSE(view().pan(QPointF(0, 0), QPointF(5, -3)));
    EXPECT_EQ(view().base(), QPointF(15, 7));
    EXPECT_EQ(scene_.handler.redraws, 1);
    view().setOperateMode(View::OM_RUN);
    // In run mode the same call is ignored and the base stays put.
    view().pan(QPointF(0, 0), QPointF(5, -3));
    EXPECT_EQ(view().base(), QPointF(15, 7));
}

TEST_F(ViewCore, ZoomKeepsTheAnchoredPointAndClampsTheScale) {
    view().setBase(QPointF(30, -20));
    view().setScale(1.5);
    const QPointF anchor(400, 300);
    // The world point under the anchor is noted before zooming. It must map back to the anchor
    // afterwards, which works only if zoom moves the base along with the scale.
    const QPointF under = view().screenToWorld(anchor);
    EXPECT_TRUE(view().zoom(anchor, 1.2));
    EXPECT_DOUBLE_EQ(view().scale(), 1.8);
    expectPoint(view().worldToScreen(under), anchor, 1e-9);
    EXPECT_TRUE(view().zoom(anchor, 1 / 1.2));
    EXPECT_NEAR(view().scale(), 1.5, 1e-12);
    expectPoint(view().base(), QPointF(30, -20), 1e-9);

    // These factors are refused without an error: the result is still true and only the unchanged
    // scale shows it.
    for (double refused : {41.0, 0.0, -1.0}) {
        EXPECT_TRUE(view().zoom(anchor, refused));
        EXPECT_NEAR(view().scale(), 1.5, 1e-12);
    }
    // Results outside the limits are clamped, not refused: 45 * 1.2 would be 54 and ends at 50,
    // and 0.11 * 0.5 would be 0.055 and ends at 0.1.
    view().setScale(45);
    view().zoom(anchor, 1.2);
    EXPECT_EQ(view().scale(), 50);
    view().setScale(0.11);
    view().zoom(anchor, 0.5);
    EXPECT_EQ(view().scale(), 0.1);
}

TEST_F(ViewCore, ZoomWindowFitsTheRectangleIntoTheViewport) {
    struct Case {
        QRectF rect;
        double margin;
        double scale;
        QPointF base;
    };
    // The viewport is 1000 x 500.
    const Case cases[] = {
        // Wider than the viewport's aspect: the width fits.
        {{0, 0, 400, 100}, 0.5, 1.25, {250, 187.5}},
        // Taller: the height fits.
        {{0, 0, 100, 100}, 1, 5, {250, 0}},
        {{-50, 10, 350, 390}, 1, 500.0 / 390, {500 - 125 * 500.0 / 390, 250 - 205 * 500.0 / 390}},
        // Tiny and huge rectangles hit the scale limits.
        {{0, 0, 1, 1}, 1, 50, {475, 225}},
        {{0, 0, 100000, 100000}, 1, 0.1, {-4500, -4750}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect.width());
        // The rotation is set anew for each case, to show that a successful zoom resets it to
        // zero.
        view().setAngle(30);
        scene_.handler.clear();
        EXPECT_TRUE(view().zoomWindow(c.rect, c.margin));
        EXPECT_EQ(view().angle(), 0);
        EXPECT_DOUBLE_EQ(view().scale(), c.scale);
        EXPECT_DOUBLE_EQ(view().ecs().scaleY(), c.scale);
        expectPoint(view().base(), c.base, 1e-9);
        EXPECT_EQ(scene_.handler.redraws, 1);
        EXPECT_EQ(scene_.handler.gridUpdates, 1);
    }
    view().setAngle(30);
    // An empty side or a zero margin gives no usable scale. The check has to come before the
    // rotation is reset, as the last expectation confirms.
    for (const QRectF& refused : {QRectF(0, 0, 0, 5), QRectF(0, 0, 5, 0)})
        EXPECT_FALSE(view().zoomWindow(refused, 1));
    EXPECT_FALSE(view().zoomWindow(QRectF(0, 0, 5, 5), 0));
    EXPECT_EQ(view().angle(), 30) << "a refused zoom leaves the viewport alone";
}

TEST_F(ViewCore, ZoomExtendFitsThePageOrTheDrawing) {
    // A page without a size is first given 1920 by 1080. Its height is the tighter fit: 500 / 1080
    // is about 0.463, against 1000 / 1920 or about 0.521 for the width.
    view().page().size = QSizeF(0, 0);
    EXPECT_TRUE(view().zoomExtend(true, 1));
    EXPECT_EQ(view().page().size, QSizeF(1920, 1080));
    EXPECT_DOUBLE_EQ(view().scale(), 500.0 / 1080);

    EXPECT_TRUE(view().zoomExtend(false, 0.98));
    const QRectF bounds = ViewScene::drawingBounds();
    EXPECT_DOUBLE_EQ(view().scale(), 500 * 0.98 / bounds.height());
    expectPoint(view().worldToScreen(bounds.center()), QPointF(500, 250), 1e-9);

    kx::Model empty;
    View onEmpty(empty, nullptr);
    // A model without entities has no bounds to fit, so the call fails.
    EXPECT_FALSE(onEmpty.zoomExtend(false, 1));
}

TEST_F(ViewCore, ResizeFollowsTheOptionMaskAndTheMode) {
    // Design mode: only the viewport size changes.
    view().setBase(QPointF(3, 4));
    view().setScale(2);
    scene_.handler.clear();
    view().onResize(QSize(640, 480));
    EXPECT_EQ(view().page().viewportSize, QSize(640, 480));
    EXPECT_EQ(view().base(), QPointF(3, 4));
    EXPECT_EQ(view().scale(), 2);
    EXPECT_EQ(scene_.handler.gridUpdates, 1);

    // Run mode, centred: the page fits with margin 1.
    view().setOperateMode(View::OM_RUN);
    view().page().size = QSizeF(800, 600);
    view().onResize(QSize(400, 400));
    EXPECT_DOUBLE_EQ(view().scale(), 0.5);
    expectPoint(view().worldToScreen(QPointF(400, 300)), QPointF(200, 200));

    // Keeping the viewport: nothing but the size changes.
    view().setMask(View::MaskKeepViewport, true);
    view().onResize(QSize(100, 900));
    EXPECT_EQ(view().page().viewportSize, QSize(100, 900));
    EXPECT_DOUBLE_EQ(view().scale(), 0.5);
    // The mask must be cleared again, or the next resize would also keep the scale of 0.5.
    view().setMask(View::MaskKeepViewport, false);

    // Pinned to the top left: the page's corner becomes the base, scaled to the smaller fit.
    view().page().alignment = Qt::AlignLeft | Qt::AlignTop;
    view().page().enabled = true;
    // The ratios are 1600 / 800 = 2 and 900 / 600 = 1.5; the smaller one is taken so that the
    // whole page stays visible.
    view().onResize(QSize(1600, 900));
    EXPECT_DOUBLE_EQ(view().scale(), 1.5);
    EXPECT_EQ(view().base(), QPointF(0, 0));
}

TEST_F(ViewCore, ResizeKeepsTheVisibleAreaWhenAsked) {
    view().setMask(View::MaskKeepVisibleArea, true);
    // At scale 1 the viewport shows exactly this rectangle. Halving both sides must halve the
    // scale, so that the corners still show (0, 0) and (1000, 500).
    view().zoomWindow(QRectF(0, 0, 1000, 500), 1);
    view().onResize(QSize(500, 250));
    EXPECT_DOUBLE_EQ(view().scale(), 0.5);
    expectPoint(view().screenToWorld(QPointF(0, 0)), QPointF(0, 0));
    expectPoint(view().screenToWorld(QPointF(500, 250)), QPointF(1000, 500));
}

TEST_F(ViewCore, GridFollowsTheVisibleWidth) {
    struct Case {
        int viewportWidth;
        double scale;
        double grid;
        int subdivisions;
    };
    const Case cases[] = {
        {30, 1, 0, 0},
        {1000, 1.25, 50, 5},  // 800 units: 41 lines of 20 are too many, 17 of 50 are not
        {1000, 1, 50, 5},
        {400, 0.1, 500, 5},
        {1000, 1000.0 / 1100, 50, 4},
        {45, 45.0 / 700, 500, 2},  // no candidate fits one line: the largest is taken
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewportWidth);
        view().onResize(QSize(c.viewportWidth, 300));
        view().setBase(QPointF(17, -3));
        view().setScale(c.scale);
        // Cleared only now, because onResize and setBase above send grid updates of their own and
        // would spoil the count.
        scene_.handler.clear();
        view().updateGrid(true);
        EXPECT_NEAR(view().page().gridSize, c.grid, 1e-9);
        EXPECT_EQ(view().page().gridSubdivisions, c.subdivisions);
        EXPECT_EQ(scene_.handler.gridUpdates, 1);
    }
    view().page().gridSize = 7;
    // With false the spacing is not recalculated, so the 7 set by hand survives, but the handler
    // is still notified.
    view().updateGrid(false);
    EXPECT_EQ(view().page().gridSize, 7);
    EXPECT_EQ(scene_.handler.gridUpdates, 2);
}

TEST_F(ViewCore, SetOffsetMovesGuidesAndCommitsOneAction) {
    view().page().horizontalGuides = {100, 200};
    view().page().verticalGuides = {50};
    view().setScale(2);
    view().setBase(QPointF(10, 10));
    // Horizontal guides move by the y part (100 - 20 = 80) and vertical ones by the x part (50 - 5
    // = 45). The base moves by the offset times the scale: (10, 10) + 2 * (5, 20) = (20, 50).
    view().setOffset(QPointF(5, 20));

    EXPECT_EQ(view().offset(), QPointF(5, 20));
    EXPECT_EQ(view().page().horizontalGuides, (std::vector<double>{80, 180}));
    EXPECT_EQ(view().page().verticalGuides, std::vector<double>{45});
    expectPoint(view().base(), QPointF(20, 50));
    // The entities moved by minus the offset and the base by the offset: the screen is unchanged.
    expectPoint(view().worldToScreen(scene_.red->rect.topLeft()), QPointF(30, 30));

    kx::ActionHistory& history = scene_.model.actionHistory();
    EXPECT_FALSE(history.hasOpenAction()) << "the origin move is committed at once";
    std::vector<std::string> names;
    history.getUndoList(names);
    // Guides, entities and base change together under one entry in the undo list, so a single undo
    // brings the offset back to zero.
    EXPECT_EQ(names, std::vector<std::string>{"设置原点"});
    EXPECT_TRUE(scene_.model.undo());
    EXPECT_EQ(view().offset(), QPointF(0, 0));
}

// ---- page and background

TEST_F(ViewCore, NewViewTakesThePageAndQueuesItsSettings) {
    // Must exist before newView is called, so that the code it queues is still waiting when the
    // test looks for it.
    HeldCodes held;
    EXPECT_TRUE(view().newView(QSizeF(800, 600), true));
    EXPECT_TRUE(view().page().enabled);
    EXPECT_TRUE(view().page().showGrid);
    EXPECT_EQ(view().page().size, QSizeF(800, 600));
    EXPECT_EQ(view().backgroundColor(), QColor(200, 200, 200));
    EXPECT_EQ(view().page().gridColor, QColor(0, 0, 0));
    EXPECT_EQ(held.waiting(&view()), std::set<int>{2});
    // Delivering the code reports the reset to the handler. The scale is the fit for the page
    // height with a margin of 0.98: 500 * 0.98 / 600.
    held.deliver();
    EXPECT_EQ(scene_.handler.statuses, std::vector<kx::ViewStatus>{kx::VS_RESET});
    EXPECT_DOUBLE_EQ(view().scale(), 500 * 0.98 / 600);

    // The background depends on mode and page: run mode shows the page colour only while the page
    // is enabled, and otherwise falls back to the view's grey.
    view().setOperateMode(View::OM_RUN);
    EXPECT_EQ(view().backgroundColor(), QColor(Qt::white)) << "the page colour in run mode";
    view().page().enabled = false;
    EXPECT_EQ(view().backgroundColor(), QColor(200, 200, 200));
}

TEST_F(ViewCore, ContrastColourOfThePage) {
    const std::pair<QColor, QColor> cases[] = {
        {QColor(255, 255, 255), QColor(0, 0, 0)},
        {QColor(0, 0, 0), QColor(255, 255, 255)},
        {QColor(127, 128, 10, 40), QColor(255, 0, 255, 255)},
    };
    // Each channel goes to the far end of its range: 127 and below give 255, 128 and above give 0.
    // A plain inversion would turn a mid grey into nearly the same grey. The result is opaque
    // whatever the alpha was, here 40.
    for (const auto& c : cases) EXPECT_EQ(View::contrastColor(c.first), c.second);
}

TEST_F(ViewCore, PageSizeAndBackground) {
    view().setPageSize(300, 200);
    EXPECT_TRUE(view().page().enabled);
    EXPECT_EQ(view().page().size, QSizeF(300, 200));
    EXPECT_EQ(view().backgroundColor(), QColor(200, 200, 200));
    EXPECT_EQ(scene_.handler.redraws, 1);

    // An image that cannot be loaded leaves a null image, yet the path and the mode are stored.
    view().setBackground(L":noalias/missing.png", View::BIM_PAGE);
    EXPECT_TRUE(view().page().image.isNull());
    EXPECT_EQ(view().page().imagePath, L":noalias/missing.png");
    EXPECT_EQ(view().page().imageMode, View::BIM_PAGE);
    view().setBackgroundColor(QColor(1, 2, 3));
    EXPECT_EQ(view().backgroundColor(), QColor(1, 2, 3));
    // One redraw came from the page size; the background image and the colour account for the
    // other two.
    EXPECT_EQ(scene_.handler.redraws, 3);
}

TEST_F(ViewCore, ModelClearResetsThePage) {
    // The page is moved away from its defaults first, so that each value checked after the clear
    // must have been reset by it.
    view().newView(QSizeF(10, 10), true);
    view().page().showRuler = false;
    view().page().hoveredGuide = 3;
    view().page().alignment = 1;
    view().page().marginLeft = 4;
    scene_.model.clear();
    const View::Page& page = view().page();
    EXPECT_FALSE(page.enabled);
    EXPECT_TRUE(page.showRuler);
    EXPECT_FALSE(page.showGrid);
    EXPECT_EQ(page.hoveredGuide, -1);
    // 132 is Qt::AlignCenter, the horizontal and the vertical centre flag combined.
    EXPECT_EQ(page.alignment, 132);
    EXPECT_EQ(page.marginLeft, 0);
    EXPECT_FALSE(page.gridColor.isValid());
    EXPECT_EQ(view().backgroundColor(), QColor(Qt::white));
}

// ---- deferred work

TEST_F(ViewCore, BurstsOfRequestsAreDeliveredOnce) {
    // The editor must have a feature, or the property notifications would not reach the panel.
    entitytest::TestEditor& editor = entitytest::useTestEditor(view(), kx::IEditor::FeatureSelect);
    PanelRecorder panel;
    kx::PropertyEditor& properties = view().propertyEditor();
    properties.attach(&panel);
    properties.append("x", L"x", scene_.red, L"", false, kx::Variable(1LL), true, 7,
                      kx::Data::none());
    // Created after the setup, with the counters reset next to it, so that only the requests below
    // are counted.
    HeldCodes held;
    scene_.handler.clear();
    editor.refreshes = 0;

    scene_.view->onUpdate();
    scene_.view->onUpdate();
    view().change();
    EXPECT_TRUE(view().isChanged());
    // Waiting codes form a set, so the two updates collapse into one entry; the property change
    // adds the second.
    EXPECT_EQ(held.waiting(&view()), (std::set<int>{0, 8}));
    held.deliver();
    EXPECT_EQ(editor.refreshes, 1);
    EXPECT_EQ(scene_.handler.redraws, 1);
    EXPECT_EQ(panel.propertyChanges, 1);

    // Selection and value refreshes together: only the selection is taken.
    view().onRunlater({8, 9});
    EXPECT_EQ(panel.selectionChanges, 1);
    EXPECT_EQ(panel.propertyChanges, 1);
    // The panel is a local and ends before the fixture's view, so it has to be detached or the
    // editor would keep a dangling pointer.
    view().propertyEditor().attach(nullptr);
}

TEST_F(ViewCore, PropertyCodesNeedAnEditorWithFeatures) {
    PanelRecorder panel;
    view().propertyEditor().attach(&panel);
    view().propertyEditor().append("x", L"x", scene_.red, L"", false, kx::Variable(1LL), true, 7,
                                   kx::Data::none());
    HeldCodes held;
    // The code is queued and delivered as in the test before; the difference lies in the editor,
    // which is left at its default here.
    view().change();
    held.deliver();
    EXPECT_EQ(panel.propertyChanges, 0) << "the default editor has no features";
    view().propertyEditor().attach(nullptr);
}

// ---- configuration

TEST_F(ViewCore, SnapDragAndGuideSettingsCarryOverThroughTheConfiguration) {
    kx::Data& section = kx::config().get("view");
    // A view reads these values when it is constructed, so they must be in place before the block
    // below.
    section.setValue("SnapType", 6LL);
    section.setValue("DragMode", 0x1000LL);
    section.setValue("ShowRulerLine", false);
    {
        View made(scene_.model, nullptr);
        EXPECT_EQ(made.snapMask(), 6u);
        EXPECT_EQ(made.dragMode(), 0x1000u);
        EXPECT_FALSE(made.page().showGuides);
        // The changes reach the configuration when the view is destroyed at the end of this block,
        // which is why the saved values are read after it.
        made.setDragMode(kx::SNAP_TO_SPACING_CENTER);
        made.page().showGuides = true;
    }
    const kx::Data& saved = kx::config().const_at("view");
    EXPECT_EQ(saved.getInt("SnapType", 0), 6);
    EXPECT_EQ(saved.getInt("DragMode", 0), 0x4000);
    EXPECT_TRUE(saved.getBool("ShowRulerLine", false));

    // In run mode a view neither reads nor writes these settings: it starts with the default mask
    // 27 although 6 is stored. The inner block makes sure that it is also destroyed while run mode
    // is on.
    kx::setRunMode(true);
    {
        View running(scene_.model, nullptr);
        EXPECT_EQ(running.snapMask(), 27u) << "run mode reads no editor settings";
        running.setDragMode(kx::SNAP_TO_BORDER);
    }
    // The switch is global, so leaving it on would change the tests that follow.
    kx::setRunMode(false);
    // Still the value saved by the first view; the drag mode set in run mode was not written.
    EXPECT_EQ(kx::config().const_at("view").getInt("DragMode", 0), 0x4000);
}
