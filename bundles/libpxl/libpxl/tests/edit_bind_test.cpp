// The bind editor: picking, the outline, the binding menu and the editor's bookkeeping.

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "classdef_testsupport.h"
#include "kx/base/appinfo.h"
#include "kx/base/encoding.h"
#include "kx/data/data.h"
#include "kx/edit/bindeditor.h"
#include "kx/edit/command.h"
#include "kx/edit/contextmenu.h"
#include "kx/edit/propertyeditor.h"
#include "kx/entity/dbinsert.h"
#include "kx/entity/set.h"
#include "kx/init.h"
#include "kx/view/ideadapter.h"
#include "view_testsupport.h"

namespace {

using kx::BindEditor;
using kx::DbObjectReader;
using kx::View;

// A painted box whose class supports data binding.
class BindableBox : public viewtest::PaintedBox {
public:
    explicit BindableBox(const QRectF& rect) : PaintedBox(rect, QColor(0, 0, 0)) {}
    // The tests rest on this answer: for such an entity a right click offers the menu and the
    // outline is left unfilled.
    bool supportDataBindDefine() const override { return true; }
};

// Counts the binding requests; everything else is ignored.
class BindAdapter : public kx::IIdeAdapter {
public:
    bool supportBind() override { return true; }
    void onLoaded(bool) override {}
    void documentChanged() override {}
    void selectionChanged(View*, const std::vector<DbObjectReader>&) override {}
    void objectsChanged(View*, const std::vector<DbObjectReader>&) override {}
    void objectsRefreshed(View*, const std::vector<DbObjectReader>&) override {}
    void objectsAdded(View*, const std::vector<DbObjectReader>&) override {}
    bool requestDeleteObject(View*, const DbObjectReader&) override { return true; }
    void objectsDeleted(View*, const std::vector<std::string>&) override {}
    // Each request adds one entry to both lists, so equal indexes belong together. The pointers
    // are recorded for comparison and are not owned.
    bool objectBindData(View* view, const DbObjectReader& object) override {
        views.push_back(view);
        bound.push_back(object.object());
        return true;
    }
    void actionStatusChanged(View*, kx::ViewActionType) override {}
    void DbSetExploded(View*, const std::string&, const std::map<std::string, std::string>&,
                       const std::vector<DbObjectReader>&) override {}
    bool DbSetMade(View*, const std::vector<std::string>&, const DbObjectReader&) override {
        return true;
    }

    std::vector<View*> views;
    std::vector<kx::DbObject*> bound;
};

// Stands in for the modal menu: records the entries and triggers the one named `pick`.
class MenuDriver {
public:
    MenuDriver() {
        // The hook captures this object, which is why copying is disabled and why the destructor
        // must clear it: a later menu would otherwise call into a destroyed driver.
        kx::ContextMenu::setExecHook([this](QMenu& menu, const QPoint& position) -> QAction* {
            ++shown;
            this->position = position;
            // The entries describe the latest menu alone, while shown keeps counting over the
            // driver's whole life.
            entries.clear();
            QAction* chosen = nullptr;
            for (QAction* action : menu.actions()) {
                entries.push_back(action->text());
                // With an empty pick nothing is chosen and the hook answers null, which stands for
                // a dismissed menu.
                if (!pick.isEmpty() && action->text() == pick) chosen = action;
            }
            // The action's handler runs right here, before the hook returns, so its effects can be
            // checked as soon as the mouse press is over.
            if (chosen) chosen->trigger();
            return chosen;
        });
    }
    ~MenuDriver() { kx::ContextMenu::setExecHook({}); }
    MenuDriver(const MenuDriver&) = delete;
    MenuDriver& operator=(const MenuDriver&) = delete;

    QString pick;
    int shown = 0;
    QPoint position;
    std::vector<QString> entries;
};

// The painted boxes of the view scene (red (10, 10)-(110, 60), green (200, 100)-(300, 250), blue
// (-50, 300)-(50, 400)), a bindable tank (400, 400)-(450, 450) and the bind editor active.
class BindEditorTest : public ::testing::Test {
protected:
    // ASSERT macros cannot be used in a constructor, so a failure here does not stop the test. If
    // the active editor is of another class the cast leaves editor null, which is why the tests
    // begin by asserting it.
    BindEditorTest() {
        tank = new BindableBox(QRectF(400, 400, 50, 50));
        EXPECT_TRUE(scene.block->append(tank, false));
        View& view = *scene.view;
        view.setIdeAdapter(&adapter);
        EXPECT_TRUE(view.addEditorSupport("BindEditor"));
        EXPECT_TRUE(view.setEditor("BindEditor"));
        editor = dynamic_cast<BindEditor*>(view.editor());
    }
    // Members are destroyed in reverse order, so the adapter dies before the scene. The view has
    // to let go of it first.
    ~BindEditorTest() override { scene.view->setIdeAdapter(nullptr); }

    // A false for left stands for the right button. The result and changed are separate answers: a
    // second right click on the same bindable entity returns true because the menu is offered, yet
    // sets changed to false.
    bool press(const QPointF& point, bool left, bool& changed) {
        changed = !changed;  // the editor must set it either way
        return editor->mousePress(point, Qt::NoModifier, left, changed);
    }

    viewtest::HeldCodes codes;
    viewtest::ViewScene scene;
    BindAdapter adapter;
    BindableBox* tank = nullptr;
    BindEditor* editor = nullptr;
};

TEST_F(BindEditorTest, IsTheRegisteredKind) {
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->name(), "BindEditor");
    EXPECT_EQ(static_cast<unsigned>(editor->features()), 33u);
    EXPECT_EQ(editor->entityUnderGrip(), nullptr);
}

TEST_F(BindEditorTest, LeftClickBindsOutlinesAndShowsProperties) {
    ASSERT_NE(editor, nullptr);
    bool changed = false;
    EXPECT_TRUE(press(QPointF(250, 150), true, changed));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(editor->boundEntity().is(scene.green));
    EXPECT_EQ(editor->outline().boundingRect(), QRectF(200, 100, 100, 150));
    EXPECT_EQ(scene.view->selectedEntity().object(), scene.green);
    EXPECT_EQ(editor->selectionCount(), 1);
    // The list starts with red in it. The true passed to getSelection clears it first, so green is
    // the one entry left.
    std::vector<DbObjectReader> selection{DbObjectReader(scene.red)};
    editor->getSelection(selection, true);
    ASSERT_EQ(selection.size(), 1u);
    EXPECT_EQ(selection[0].object(), scene.green);

    // The held codes are delivered before the property editor is read; its list is not expected to
    // be filled straight after the click.
    codes.deliver();
    kx::PropertyEditor& properties = scene.view->propertyEditor();
    ASSERT_EQ(properties.objectCount(), 1);
    EXPECT_EQ(properties.objectAt(0).object(), scene.green);

    // The same entity again: nothing changes.
    EXPECT_FALSE(press(QPointF(260, 160), true, changed));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(editor->boundEntity().is(scene.green));

    // Another one replaces it.
    EXPECT_TRUE(press(QPointF(20, 20), true, changed));
    EXPECT_TRUE(editor->boundEntity().is(scene.red));
    EXPECT_EQ(editor->outline().boundingRect(), QRectF(10, 10, 100, 50));
}

TEST_F(BindEditorTest, ClickOnEmptySpaceClearsTheChoice) {
    ASSERT_NE(editor, nullptr);
    bool changed = false;
    // The point lies below all the boxes. Without a bound entity there is nothing to clear, so the
    // press is not handled; the same click after a choice is.
    EXPECT_FALSE(press(QPointF(150, 600), true, changed)) << "nothing bound";
    EXPECT_FALSE(changed);
    press(QPointF(250, 150), true, changed);
    EXPECT_TRUE(press(QPointF(150, 600), true, changed));
    EXPECT_TRUE(changed);
    EXPECT_FALSE(editor->boundEntity().isValid());
    EXPECT_TRUE(editor->outline().isEmpty());
    EXPECT_EQ(editor->selectionCount(), 0);
}

TEST_F(BindEditorTest, ClickOnASetMemberBindsTheMember) {
    ASSERT_NE(editor, nullptr);
    auto* set = new kx::DbSet(nullptr, nullptr);
    auto* member = new entitytest::Box(QRectF(600, 50, 40, 40), nullptr, set);
    // The second member makes the set wider than the one clicked. If the whole set were bound, the
    // outline would reach past the 40 x 40 box expected below.
    new entitytest::Box(QRectF(700, 50, 40, 40), nullptr, set);
    set->regen();
    ASSERT_TRUE(scene.block->append(set, false));
    bool changed = false;
    EXPECT_TRUE(press(QPointF(620, 70), true, changed));
    EXPECT_TRUE(editor->boundEntity().is(member));
    EXPECT_EQ(scene.view->selectedEntity().object(), member);
    EXPECT_EQ(editor->outline().boundingRect(), QRectF(600, 50, 40, 40));
}

// A box class for the inserted drawing, 10 x 10 at the drawing's origin.
kx::DbObject* makeInsertedBox(kx::ClassDefine* classDefine, kx::IObjectContainer* container) {
    return new entitytest::Box(QRectF(0, 0, 10, 10), classDefine, container);
}

TEST_F(BindEditorTest, ClickInsideAnInsertBindsTheInsert) {
    ASSERT_NE(editor, nullptr);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto boxClass = classdeftest::makeClass("bindtest.box", "", "", &makeInsertedBox);
    // The alias lets ":bindparts/part.pxl" lead to the temporary folder. It has to exist before
    // setBlock resolves that name.
    kx::appInfo().resourceAliases[L"bindparts"] = folder.path().toStdWString();
    kx::Data part;
    // The content names the class registered above, so loading this drawing creates its box
    // through makeInsertedBox.
    ASSERT_TRUE(part.readFromString("r{ define{ singleton=false } content{ bindtest.box{ } } }"));
    ASSERT_TRUE(part.save(folder.path().toStdWString() + L"/part.pxl"));
    auto* insert = static_cast<kx::DbInsert*>(kx::createObject("insert", nullptr));
    ASSERT_NE(insert, nullptr);
    // The box is 10 x 10 at the drawing's origin, so this base moves it to (600, 300)-(610, 310)
    // and the click at (605, 305) falls inside. Unlike a member of a set, the inner box is not
    // what gets bound.
    insert->setBase(QPointF(600, 300));
    ASSERT_TRUE(insert->setBlock(":bindparts/part.pxl"));
    ASSERT_TRUE(scene.block->append(insert, false));

    bool changed = false;
    EXPECT_TRUE(press(QPointF(605, 305), true, changed));
    EXPECT_TRUE(editor->boundEntity().is(insert));
    EXPECT_EQ(editor->outline().boundingRect(), QRectF(600, 300, 10, 10));
    editor->clearSelection();
    // The alias table is shared by the whole program, so the entry is taken out again and does not
    // reach later tests.
    kx::appInfo().resourceAliases.erase(L"bindparts");
}

// The text in pick is UTF-8 and names the entry to trigger, with an empty one dismissing the menu.
// The last field is the number of bind requests the adapter should see after the first click.
struct MenuCase {
    const char* what;
    const char* pick;
    bool withAdapter;
    size_t requests;
};

TEST_F(BindEditorTest, RightClickOffersTheBinding) {
    ASSERT_NE(editor, nullptr);
    const MenuCase cases[] = {
        {"chosen", "数据绑定", true, 1},
        {"dismissed", "", true, 0},
        {"chosen without an IDE adapter", "数据绑定", false, 0},
    };
    for (const MenuCase& row : cases) {
        SCOPED_TRACE(row.what);
        // A fresh driver in each row starts shown at zero and removes its hook when the row ends.
        MenuDriver menu;
        menu.pick = QString::fromUtf8(row.pick);
        adapter.bound.clear();
        // Without an adapter the menu is still offered and the entity still selected, but choosing
        // the entry sends no request.
        scene.view->setIdeAdapter(row.withAdapter ? &adapter : nullptr);
        // The choice of the previous row has to go, or the first click would hit an entity that is
        // already bound and report no change.
        editor->clearSelection();
        bool changed = false;
        const QPointF at(420, 430);
        EXPECT_TRUE(press(at, false, changed));
        EXPECT_TRUE(changed);
        EXPECT_TRUE(editor->boundEntity().is(tank)) << "selected whatever the menu did";
        ASSERT_EQ(menu.shown, 1);
        EXPECT_EQ(menu.entries, std::vector<QString>{QString::fromUtf8("数据绑定")});
        // The menu opens at the click converted from world to screen coordinates, with the
        // fractions cut off.
        const QPointF screen = scene.view->worldToScreen(at);
        EXPECT_EQ(menu.position,
                  QPoint(static_cast<int>(screen.x()), static_cast<int>(screen.y())));
        // This check stops the test on a mismatch, because the lines below index into the recorded
        // requests.
        ASSERT_EQ(adapter.bound.size(), row.requests);
        if (row.requests) {
            EXPECT_EQ(adapter.bound[0], tank);
            EXPECT_EQ(adapter.views[0], scene.view.get());
        }
        // A second right click on the same entity still offers the menu.
        EXPECT_TRUE(press(at, false, changed));
        EXPECT_FALSE(changed);
        EXPECT_EQ(menu.shown, 2);
    }
    scene.view->setIdeAdapter(&adapter);
}

TEST_F(BindEditorTest, RightClickWithoutBindingSupportOnlySelects) {
    ASSERT_NE(editor, nullptr);
    MenuDriver menu;
    // The pick is set on purpose: if a menu did appear, its entry would be triggered and leave a
    // request for the last check to find.
    menu.pick = QString::fromUtf8("数据绑定");
    bool changed = false;
    EXPECT_TRUE(press(QPointF(250, 150), false, changed));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(editor->boundEntity().is(scene.green));
    // With no menu to offer and no new choice, the second click is not handled, unlike one on a
    // bindable entity.
    EXPECT_FALSE(press(QPointF(250, 150), false, changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(menu.shown, 0);
    EXPECT_TRUE(adapter.bound.empty());
}

TEST_F(BindEditorTest, EscapeClearsAndMarksTheViewChanged) {
    ASSERT_NE(editor, nullptr);
    bool changed = false;
    press(QPointF(250, 150), true, changed);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    EXPECT_FALSE(editor->keyPress(&other));
    EXPECT_TRUE(editor->boundEntity().is(scene.green));
    // The click alone does not mark the view as changed, so the flag seen at the end comes from
    // the Escape key.
    EXPECT_FALSE(scene.view->isChanged());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(editor->keyPress(&escape));
    EXPECT_FALSE(editor->boundEntity().isValid());
    EXPECT_TRUE(scene.view->isChanged());
}

TEST_F(BindEditorTest, ADeletedEntityIsDroppedOnRefresh) {
    ASSERT_NE(editor, nullptr);
    bool changed = false;
    press(QPointF(250, 150), true, changed);
    ASSERT_TRUE(editor->refresh());
    // This destroys the entity, so the scene's pointer is set to null right after and must not be
    // used again.
    scene.green->erase();
    scene.green = nullptr;
    // The count drops at once, before any refresh, so the editor must notice that the entity is
    // gone without touching it. The outline is expected to be empty after the refresh.
    EXPECT_EQ(editor->selectionCount(), 0);
    std::vector<DbObjectReader> selection;
    editor->getSelection(selection, false);
    EXPECT_TRUE(selection.empty());
    EXPECT_FALSE(editor->refresh());
    EXPECT_TRUE(editor->outline().isEmpty());
    // Drawing with a dead entity paints nothing and does not touch it.
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    editor->draw(painter);
}

TEST_F(BindEditorTest, AnEntityHeldOnlyByUndoIsDroppedOnRefresh) {
    ASSERT_NE(editor, nullptr);
    bool changed = false;
    press(QPointF(20, 20), true, changed);
    // With this status set, erase takes the entity out of the drawing but keeps the object alive.
    // The editor's hold on it stays good, so the count remains 1 until refresh finds that the
    // entity no longer belongs to the drawing.
    scene.red->setStatus(kx::DbObject::StatusHeldByUndo, true);
    scene.red->erase();  // detaches only
    EXPECT_EQ(editor->selectionCount(), 1);
    EXPECT_FALSE(editor->refresh());
    EXPECT_EQ(editor->selectionCount(), 0);
    EXPECT_TRUE(editor->outline().isEmpty());
    // After the erase the drawing does not own the object any more, so the test has to delete it.
    delete scene.red;
    scene.red = nullptr;
}

TEST_F(BindEditorTest, SelectionOperations) {
    ASSERT_NE(editor, nullptr);
    // A non-entity is refused.
    EXPECT_FALSE(editor->appendToSelection(scene.block));
    EXPECT_FALSE(editor->boundEntity().isValid());
    EXPECT_TRUE(editor->appendToSelection(scene.blue));
    EXPECT_TRUE(editor->boundEntity().is(scene.blue));
    EXPECT_EQ(scene.view->selectedEntity().object(), scene.blue);
    // Null: answers whether something was bound and clears the view's pick.
    EXPECT_TRUE(editor->appendToSelection(nullptr));
    EXPECT_EQ(scene.view->selectedEntity().object(), nullptr);
    EXPECT_FALSE(editor->appendToSelection(nullptr));

    // The first object of the list decides: green is bound and red is ignored.
    EXPECT_TRUE(editor->setSelection({DbObjectReader(scene.green), DbObjectReader(scene.red)}));
    EXPECT_TRUE(editor->boundEntity().is(scene.green));
    EXPECT_EQ(editor->outline().boundingRect(), QRectF(200, 100, 100, 150));
    // Unlike appendToSelection, which refuses the block, this call replaces the choice, so green
    // is dropped and the change is reported as true.
    EXPECT_TRUE(editor->setSelection({DbObjectReader(scene.block)}));
    EXPECT_FALSE(editor->boundEntity().isValid());
    EXPECT_TRUE(editor->outline().isEmpty());
    EXPECT_TRUE(editor->setSelection({DbObjectReader(scene.green)}));
    EXPECT_TRUE(editor->setSelection({}));
    EXPECT_FALSE(editor->boundEntity().isValid());

    editor->setSelection({DbObjectReader(scene.green)});
    // The answer is false because red was not the bound entity, but the call drops the choice all
    // the same.
    EXPECT_FALSE(editor->removeFromSelection(scene.red));
    EXPECT_FALSE(editor->boundEntity().isValid());

    editor->setSelection({DbObjectReader(scene.green)});
    // Starting a command clears the choice, even when it is the empty command.
    editor->beginCommand(kx::Command::none(), true);
    EXPECT_FALSE(editor->boundEntity().isValid());
}

// Paints the editor over black in world coordinates.
QImage paintEditor(BindEditor& editor) {
    QImage image(500, 500, QImage::Format_ARGB32);
    // On a black ground any pixel that is no longer black must have been painted by the editor.
    image.fill(Qt::black);
    QPainter painter(&image);
    editor.draw(painter);
    painter.end();
    return image;
}

TEST_F(BindEditorTest, OutlineGreysOnlyEntitiesWithoutBindingSupport) {
    ASSERT_NE(editor, nullptr);
    scene.view->setScale(kx::adjustByDpi(1));
    scene.view->setBase(QPointF(0, 0));
    editor->setSelection({DbObjectReader(scene.green)});
    QImage image = paintEditor(*editor);
    // The middle of green, which spans (200, 100)-(300, 250). An entity without binding support
    // gets a grey fill over its area, so this pixel must be clearly lighter than black.
    const QRgb inside = image.pixel(250, 175);
    EXPECT_GT(qGray(inside), 20) << "greyed";
    bool olive = false;
    // The top edge of green runs along y = 100. Looking at one row on either side allows for pen
    // width and rounding, and a single pixel of the colour 128, 128, 0 is enough.
    for (int y = 99; y <= 101; ++y) {
        for (int x = 200; x < 300; ++x) {
            const QRgb p = image.pixel(x, y);
            olive = olive || (qRed(p) == 128 && qGreen(p) == 128 && qBlue(p) == 0);
        }
    }
    EXPECT_TRUE(olive);

    editor->setSelection({DbObjectReader(tank)});
    image = paintEditor(*editor);
    EXPECT_EQ(image.pixel(425, 425), qRgb(0, 0, 0)) << "not filled";
    // This pixel lies on the left edge of the tank at x = 400. It is black again once the
    // selection is cleared, which ties it to the outline.
    EXPECT_NE(image.pixel(400, 425), qRgb(0, 0, 0)) << "outlined";

    editor->clearSelection();
    image = paintEditor(*editor);
    EXPECT_EQ(image.pixel(400, 425), qRgb(0, 0, 0));
}

}  // namespace
