// The grid view and its widget over a record data model: serial numbers, repaint without a
// layout, the scroll bars against the layout's size, the layout's limits, column drags, keys
// while an editor is open, the right button over a selection, the canvas and the order in which
// the view empties its slots.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "kiv.grid/view/gridviewimpl.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/data/variant.h"
#include "kivtest/callrecorder.h"
#include "viewtesting.h"

using kiv::RESULT_NONE;
using kiv::RESULT_OK;

namespace {

// A grid view that notes the slots it hears emptied.
class NotingGridView : public kiv::grid::GridViewImpl {
public:
    using GridViewImpl::GridViewImpl;

    void onUninstallPlug(const std::string& name, kiv::IComponent* plug) override {
        emptied.push_back(name);
        GridViewImpl::onUninstallPlug(name, plug);
    }

    std::vector<std::string> emptied;
};

class GridView : public gridtest::ViewTest {
protected:
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, button, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    void key(int code) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
    // A point on the first column separator inside the first row, found by the grid's hit test.
    bool separatorPoint(QPoint& at, int& column) {
        kiv::grid::Grid* g = grid();
        for (int x = 1; x < 200; ++x) {
            kiv::grid::GridHit hit;
            if (g->hitTest({0, 0, x, 30}, hit) && hit.onSeparator && hit.separatorColumn >= 0) {
                at = QPoint(x, 30);
                column = hit.separatorColumn;
                return true;
            }
        }
        return false;
    }
    // The centre of row i's first field, after a layout.
    QPoint rowPoint(int i) {
        kiv::grid::GridHit hit;
        grid()->locateCell(0, 0, grid()->rowAxis().topRow(i), "name", hit);
        return QPoint((hit.cellRect.left + hit.cellRect.right) / 2,
                      (hit.cellRect.top + hit.cellRect.bottom) / 2);
    }
};

TEST_F(GridView, SerialNumbersCountFromOne) {
    kiv::IComponent* component = make("kiv.grid.GridView");
    for (unsigned long long expected : {1ull, 2ull, 3ull}) {
        unsigned long long id = 0;
        ASSERT_EQ(kivtest::call(component, "nextId", id), RESULT_OK);
        EXPECT_EQ(id, expected);
    }
}

TEST_F(GridView, WithoutAViewModelNothingIsPaintedAndEditsEndAtOnce) {
    kiv::IComponent* component = make("kiv.grid.GridView");
    auto* face = kiv::grid::IGridView::cast(component);
    EXPECT_EQ(face->repaint(), RESULT_NONE);
    EXPECT_EQ(face->focusNotify(), RESULT_OK);
    EXPECT_EQ(face->focusNotifyAlt(), RESULT_OK);
    kiv::data::Record scale;
    scale.setValueByName("_scale", 2.0f);
    EXPECT_EQ(component->setProperty("Scale", scale, kiv::Order()), RESULT_OK);
    kiv::data::Record out;
    kiv::Order order;
    ASSERT_EQ(component->getProperty("Scale", out, order), RESULT_OK);
    float read = -1;
    out.getValueByName("_scale", read);
    EXPECT_EQ(read, 0.0f);
}

TEST_F(GridView, AViewModelWithoutLayoutIsNotPainted) {
    kivtest::CallRecorder recorder;
    const kiv::EventId note("kiv.grid.notify.test.render", "!m");
    ASSERT_TRUE(recorder.addNotifySlot("onRender", note));
    ASSERT_TRUE(kiv::connectNotify(note, &recorder, "onRender", false));
    kiv::IComponent* component = make("kiv.grid.GridView");
    kiv::IComponent* model = make("kiv.grid.ViewModel");
    auto* face = kiv::grid::IGridView::cast(component);
    auto* shown = reinterpret_cast<QWidget*>(component->owner());
    shown->resize(100, 100);
    shown->show();
    QApplication::processEvents();
    ASSERT_TRUE(face->setViewModel(model));
    EXPECT_EQ(kiv::grid::IViewModel::cast(model)->gridView(), component);
    EXPECT_EQ(face->repaint(), RESULT_NONE);
    kiv_runlater_run();
    EXPECT_TRUE(recorder.callsOf("onRender").empty());
    ASSERT_EQ(kiv::grid::IViewModel::cast(model)->setLayout("kiv.grid.VLayout"), RESULT_OK);
    EXPECT_EQ(face->repaint(), RESULT_OK);
    kiv_runlater_run();
    EXPECT_EQ(recorder.callsOf("onRender").size(), 1u);
    kiv::disconnectNotify(note, &recorder);
    ASSERT_TRUE(face->clearViewModel());
    EXPECT_EQ(kiv::grid::IViewModel::cast(model)->gridView(), nullptr);
}

TEST_F(GridView, ScrollBarsFollowTheLayoutsSize) {
    showRows(3, 300, 200);
    showAt(400, 300);
    int width = 0;
    int height = 0;
    kiv::grid::ILayout::cast(viewModel->layout())->size(width, height);
    ASSERT_GT(width, 0);
    showAt(width, height);
    EXPECT_FALSE(widget->horizontalBar().isVisible());
    EXPECT_FALSE(widget->verticalBar().isVisible());
    EXPECT_EQ(widget->viewport().scrollX, 0);
    showAt(width - 1, height + 16);
    EXPECT_TRUE(widget->horizontalBar().isVisible());
    EXPECT_FALSE(widget->verticalBar().isVisible());
    EXPECT_EQ(widget->horizontalBar().maximum(), 2);
    EXPECT_EQ(widget->viewport().height, height);
}

TEST_F(GridView, ATinyResizeKeepsTheLayout) {
    showRows(3, 300, 200);
    showAt(300, 200);
    int width = 0;
    int height = 0;
    kiv::grid::ILayout::cast(viewModel->layout())->size(width, height);
    ASSERT_GT(width, 0);
    widget->setMinimumSize(0, 0);
    widget->resize(2, 2);
    QApplication::processEvents();
    int afterWidth = 0;
    int afterHeight = 0;
    kiv::grid::ILayout::cast(viewModel->layout())->size(afterWidth, afterHeight);
    EXPECT_EQ(QSize(afterWidth, afterHeight), QSize(width, height));
}

TEST_F(GridView, AHugeDefinitionKeepsTheLayoutAtTheCap) {
    showRows(3, 1000000, 200);
    showAt(300, 200);
    EXPECT_LE(widget->viewport().width, kiv::grid::KivGridView::kMaxLayoutSide);
    EXPECT_LE(widget->minimumWidth(), kiv::grid::KivGridView::kMaxLayoutSide);
    EXPECT_TRUE(widget->horizontalBar().isVisible());
}

TEST_F(GridView, ColumnDragsApplyOnlyWidthsInsideTheLimits) {
    showRows(3, 300, 200);
    showAt(300, 200);
    struct Case {
        int width;
        bool applied;
    };
    for (const Case& c : {Case{20, false}, Case{21, true}, Case{1999, true}, Case{2000, false}}) {
        SCOPED_TRACE(c.width);
        ASSERT_TRUE(grid()->columnAxis().setSize(0, 50));
        grid()->relayout();
        QPoint at;
        int column = -1;
        ASSERT_TRUE(separatorPoint(at, column));
        ASSERT_EQ(column, 0);
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        const int start = grid()->columnAxis().width(column);
        send(QEvent::MouseMove, at + QPoint(c.width - start, 0), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at + QPoint(c.width - start, 0), Qt::LeftButton,
             Qt::NoButton);
        EXPECT_EQ(grid()->columnAxis().width(column), c.applied ? c.width : 50);
    }
}

TEST_F(GridView, ARightClickOnASelectedRowKeepsTheSelection) {
    showRows(4, 300, 200);
    showAt(300, 200);
    grid()->setSelectMode(1);
    for (int i : {0, 2}) {
        send(QEvent::MouseMove, rowPoint(i), Qt::NoButton, Qt::NoButton);
        QMouseEvent press(QEvent::MouseButtonPress, rowPoint(i), Qt::LeftButton, Qt::LeftButton,
                          Qt::ControlModifier);
        QApplication::sendEvent(widget, &press);
    }
    ASSERT_EQ(core().selection().size(), 2u);
    send(QEvent::MouseMove, rowPoint(2), Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, rowPoint(2), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(core().selection().size(), 2u);
    send(QEvent::MouseMove, rowPoint(1), Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, rowPoint(1), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(core().selection().size(), 1u);
}

TEST_F(GridView, DownMovesTheCurrentRowAndArrowsWaitForAnOpenEditor) {
    showRows(4, 300, 200);
    showAt(300, 200);
    send(QEvent::MouseMove, rowPoint(0), Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, rowPoint(0), Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(core().current().row, grid()->rowAxis().topRow(0));
    key(Qt::Key_Down);
    EXPECT_EQ(core().current().row, grid()->rowAxis().topRow(1));
    bool editable = false;
    ASSERT_EQ(core().beginEdit(*grid(), *grid()->rowAxis().topRow(1), "name", editable), RESULT_OK);
    for (int code : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Down, Qt::Key_Escape}) key(code);
    EXPECT_EQ(core().current().row, grid()->rowAxis().topRow(1));
    EXPECT_NE(core().currentEditor(), nullptr);
    core().cancelEdit(nullptr);
}

TEST_F(GridView, TheCanvasIsTheWidgetToUpdateAtItsScrollPosition) {
    showRows(3, 300, 1000000);
    showAt(300, 200);
    ASSERT_TRUE(widget->verticalBar().isVisible());
    widget->verticalBar().setValue(40);
    kiv::grid::GridCanvas canvas;
    ASSERT_EQ(view->canvas(-5, 10, 20, 30, true, canvas), RESULT_OK);
    EXPECT_EQ(canvas.image, nullptr);
    EXPECT_EQ(canvas.surface, widget);
    EXPECT_EQ(canvas.scrollY, 40);
    EXPECT_EQ(canvas.width, widget->viewport().width);
}

}  // namespace

namespace {

// The cell's text render takes the release without handling it, so the click reaches the
// grid, which opens the editor and hands it the same release.
TEST_F(GridView, AReleaseOnACellOpensItsEditorWithTheRelease) {
    showRows(3, 300, 200);
    showAt(300, 200);
    const QPoint at = rowPoint(1);
    send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    kiv::IComponent* editor = core().currentEditor();
    ASSERT_NE(editor, nullptr);
    std::vector<std::string> journal;
    ASSERT_EQ(kivtest::call(editor, "journal", journal), RESULT_OK);
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal.front().compare(0, 8, "release "), 0);
    EXPECT_EQ(view->focusNotifyAlt(), RESULT_OK);
    EXPECT_EQ(core().currentEditor(), nullptr);
}

}  // namespace

namespace {

// The view losing the focus commits the open edit; the other focus notice cancels it.
TEST_F(GridView, FocusNoticesCommitOrCancelTheOpenEdit) {
    showRows(3, 300, 200);
    showAt(300, 200);
    struct Case {
        const char* title;
        bool commit;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"commit", true, "changed", "changed"},
        {"cancel", false, "dropped", "changed"},
    };
    for (const Case& c : cases) {
        bool editable = false;
        ASSERT_EQ(core().beginEdit(*grid(), *grid()->rowAxis().topRow(1), "name", editable),
                  RESULT_OK)
            << c.title;
        kiv::IComponent* editor = core().currentEditor();
        ASSERT_NE(editor, nullptr) << c.title;
        ASSERT_EQ(gridtest::callWith(editor, "edit", std::string("value"),
                                     kiv::data::Variant(std::string(c.typed))),
                  RESULT_OK);
        EXPECT_EQ(c.commit ? view->focusNotify() : view->focusNotifyAlt(), RESULT_OK) << c.title;
        EXPECT_EQ(core().currentEditor(), nullptr) << c.title;
        kiv::data::RecordRef definition;
        dataModel->definition(definition);
        std::string text;
        definition.record().at("grids").at("g").at("r1").at("name").getValueByName("text", text);
        EXPECT_EQ(text, c.kept) << c.title;
    }
}

}  // namespace

namespace {

// Released without an open editor, Escape is taken and changes nothing; a key the view has no
// use for goes on to the parent.
TEST_F(GridView, EscapeWithoutAnEditorIsTakenAndChangesNothing) {
    showRows(3, 300, 200);
    showAt(300, 200);
    send(QEvent::MouseMove, rowPoint(1), Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, rowPoint(1), Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(core().current().row, grid()->rowAxis().topRow(1));
    ASSERT_EQ(core().currentEditor(), nullptr);
    const std::size_t selected = core().selection().size();
    for (auto [code, taken] : {std::pair{Qt::Key_Escape, true}, std::pair{Qt::Key_A, false}}) {
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
        EXPECT_EQ(release.isAccepted(), taken) << code;
        EXPECT_EQ(core().current().row, grid()->rowAxis().topRow(1)) << code;
        EXPECT_EQ(core().selection().size(), selected) << code;
        EXPECT_EQ(core().currentEditor(), nullptr) << code;
    }
}

// A removal naming no slot and no plug empties the view model, then the focus group.
TEST_F(GridView, ARemovalOfEveryPlugEmptiesTheViewModelFirst) {
    build([](kiv::data::Record& definition) {
        fillDefinition(definition, 2, 300, 200, "kiv.grid.FixedLayout");
    });
    ASSERT_FALSE(HasFatalFailure());
    kiv::IComponent* made = make("kiv.grid.GridView");
    ASSERT_NE(made, nullptr);
    auto* noting = new NotingGridView(&made->metaObject(), nullptr);
    kiv::IComponent* group = make("kiv.gui.FocusGroup");
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(noting->setFocusGroup(group));
    ASSERT_TRUE(noting->setViewModel(viewModel));
    noting->uninstallPlugFromSlot("", nullptr);
    EXPECT_EQ(noting->emptied, (std::vector<std::string>{"ViewModel", "FocusGroup"}));
    EXPECT_EQ(noting->viewModel(), nullptr);
    EXPECT_EQ(noting->focusGroup(), nullptr);
    EXPECT_EQ(viewModel->gridView(), nullptr);
    noting->release();
}

}  // namespace
