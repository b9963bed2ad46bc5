// The MVC property view on the run tree's view grid with the designer's shipped definitions, as
// the property dock shows it: its rows from the grid's top, a property row opened onto its part
// rows from the mouse and keys, F2 editing a value, and an edit typed into the dock's grid
// reaching the designed object.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "designerviewtesting.h"
#include "kiv.designer/views/componentpropertyviewimpl.h"
#include "kiv.grid/engine/grid.h"
#include "kiv.grid/engine/rowitem.h"
#include "kiv.grid/idatamodel.h"
#include "kiv.grid/igrid.h"
#include "kiv.gui/design/idesignwidgets.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/runtime/config.h"

namespace {

using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::data::RecordRef;

constexpr int kRowHeight = 25;
// Inside the label column (0..149), right of the expander, and inside the value column.
constexpr int kLabelX = 75;
constexpr int kExpanderX = 6;
constexpr int kValueX = 225;

const std::vector<QEvent::Type> kClick = {QEvent::MouseMove, QEvent::MouseButtonPress,
                                          QEvent::MouseButtonRelease};

// A property grid's widget driven by real mouse and key events, and its rows as laid out.
class GridWidgetTest : public designertest::ViewsTest {
protected:
    void TearDown() override {
        if (window != nullptr) window->hide();
        ViewsTest::TearDown();
    }

    // The grid widget of `propertyGrid` made since `before` (a window, or in one such as the
    // property view's pages), shown 300 x 300 and painted once.
    void showGrid(kiv::IComponent* propertyGrid, const QWidgetList& before) {
        model = kiv::grid::IDataModel::cast(propertyGrid);
        ASSERT_NE(model, nullptr);
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (before.contains(top)) continue;
            QWidget* found = top->inherits("kiv::grid::KivGridView") ? top : nullptr;
            for (QWidget* child : top->findChildren<QWidget*>()) {
                if (found == nullptr && child->inherits("kiv::grid::KivGridView")) found = child;
            }
            if (found == nullptr) continue;
            widget = found;
            window = top;
        }
        ASSERT_NE(widget, nullptr);
        window->resize(300, 300);
        window->show();
        QApplication::processEvents();
        window->resize(window->size() + QSize(300, 300) - widget->size());
        QApplication::processEvents();
        widget->repaint();
        QApplication::processEvents();
        ASSERT_EQ(model->gridRecord("", 0, root), RESULT_OK);
        grid = kiv::grid::IGrid::cast(root);
        ASSERT_NE(grid, nullptr);
    }
    // Opened rows are laid out on the run-later turn after the event; a closed editor's
    // widget goes with the deferred deletions.
    void settle() {
        QApplication::processEvents();
        runTurn();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void mouse(const std::vector<QEvent::Type>& types, QPoint at) {
        for (QEvent::Type type : types) {
            const Qt::MouseButton button =
                type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, button, button, Qt::NoModifier);
            QApplication::sendEvent(widget, &event);
        }
        settle();
    }
    void key(Qt::Key pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString& text = QString()) {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, pressed, modifiers, text);
            QApplication::sendEvent(widget, &event);
        }
        settle();
    }

    // Presses and releases the key; whether the grid took the release.
    bool release(Qt::Key pressed, Qt::KeyboardModifiers modifiers,
                 const QString& text = QString()) {
        QKeyEvent press(QEvent::KeyPress, pressed, modifiers, text);
        QApplication::sendEvent(widget, &press);
        QKeyEvent event(QEvent::KeyRelease, pressed, modifiers, text);
        QApplication::sendEvent(widget, &event);
        const bool taken = event.isAccepted();
        settle();
        return taken;
    }

    RecordRef topRow(int index) {
        RecordRef object;
        EXPECT_EQ(model->rowObject(root, index, object), RESULT_OK) << index;
        return object;
    }
    RecordRef partRow(RecordRef property, int index) {
        RecordRef part;
        EXPECT_EQ(model->childObject(root, property.record(), index, part), RESULT_OK) << index;
        return part;
    }
    // The top row whose property is `name`.
    RecordRef propertyRow(const std::string& name) {
        int count = 0;
        model->rowCount(root, count);
        for (int i = 1; i < count; ++i) {
            RecordRef row = topRow(i);
            if (row.record().keyword() == name) return row;
        }
        ADD_FAILURE() << "no row " << name;
        return RecordRef();
    }
    bool isOpen(const RecordRef& row) { return grid->hasOpenChildren(row) == RESULT_OK; }
    // The lines the row takes in the grid's row track, as {top, bottom}; {-1, -1} when it has
    // none. The grid's class lives in its bundle: the sanitizer's type check, which needs its
    // type information linked in, is left out here.
    __attribute__((no_sanitize("vptr"))) std::pair<int, int> rowLines(const RecordRef& object) {
        kiv::grid::RowHandle handle = 0;
        std::pair<int, int> lines{-1, -1};
        if (grid->rowOf(object, handle) != RESULT_OK) return lines;
        const auto* engine = reinterpret_cast<const kiv::grid::Grid*>(root->owner());
        for (const kiv::grid::TrackSegment& line : engine->rowTrack().segments()) {
            if (line.row == nullptr || line.row->serial() != handle) continue;
            if (lines.first < 0) lines.first = line.start;
            lines.second = line.end;
        }
        return lines;
    }
    QPoint at(int x, const RecordRef& row) {
        const std::pair<int, int> lines = rowLines(row);
        EXPECT_GE(lines.first, 0) << "the row is laid out";
        return QPoint(x, (lines.first + lines.second) / 2);
    }
    // The line edit of the open cell editor, null when none shows.
    QLineEdit* cellEditor() {
        for (QLineEdit* edit : widget->findChildren<QLineEdit*>()) {
            if (edit->isVisible()) return edit;
        }
        return nullptr;
    }

    kiv::grid::IDataModel* model = nullptr;
    kiv::IComponent* root = nullptr;
    kiv::grid::IGrid* grid = nullptr;
    QWidget* widget = nullptr;
    QWidget* window = nullptr;  // the grid, or the window that holds it
};

// The grid alone, with one property "Label" and its part "_label" valued "ok".
class PropertyGridTest : public GridWidgetTest {
protected:
    void SetUp() override {
        GridWidgetTest::SetUp();
        const QWidgetList before = QApplication::topLevelWidgets();
        kiv::IComponent* component = make("kiv.mvc.PropertyView");
        ASSERT_NE(component, nullptr);
        Record design("designs");
        Record properties;
        ASSERT_TRUE(properties.loadFromString(
            "properties{ Label{ string get=\")B\"; string set=\"#B\"; string ps=\"_label\"; } }"));
        ASSERT_EQ(kiv::callProcedure(component, "setPropertyDefine", design, properties),
                  RESULT_OK);
        Record values;
        ASSERT_TRUE(values.loadFromString("values{ Label{ string _label=\"ok\"; } }"));
        std::string path = "scene.button1";
        std::string name = "button1";
        ASSERT_EQ(kiv::callProcedure(component, "setObjectValues", path, name, values), RESULT_OK);
        kiv::IComponent* noParent = nullptr;
        ASSERT_EQ(kiv::callProcedure(component, "createWidget", noParent), RESULT_OK);
        showGrid(component, before);
        ASSERT_FALSE(HasFatalFailure());
        property = topRow(1);
    }
    // The property row opened and its part row made current by a click on its label.
    void selectPart() {
        mouse(kClick, at(kExpanderX, property));
        ASSERT_TRUE(isOpen(property));
        mouse(kClick, at(kLabelX, partRow(property, 0)));
        ASSERT_EQ(cellEditor(), nullptr) << "a label is not edited";
    }

    RecordRef property;
};

// The grid's axes keep no header line of their own: the model's header row is the first line.
TEST_F(PropertyGridTest, TheHeaderRowIsTheFirstLineAndThePropertyRowsFollowIt) {
    EXPECT_EQ(rowLines(topRow(0)), std::make_pair(0, kRowHeight));
    EXPECT_EQ(rowLines(property), std::make_pair(kRowHeight, 2 * kRowHeight));
}

TEST_F(PropertyGridTest, AClickOnTheLabelsExpanderOpensThePropertysPartRows) {
    ASSERT_FALSE(isOpen(property));
    mouse(kClick, at(kExpanderX, property));
    EXPECT_TRUE(isOpen(property));
    EXPECT_EQ(rowLines(partRow(property, 0)), std::make_pair(2 * kRowHeight, 3 * kRowHeight));
    mouse(kClick, at(kExpanderX, property));
    EXPECT_FALSE(isOpen(property));
}

TEST_F(PropertyGridTest, ADoubleClickOnTheLabelOpensThePropertysPartRows) {
    mouse(kClick, at(kLabelX, property));
    ASSERT_FALSE(isOpen(property));
    mouse({QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}, at(kLabelX, property));
    EXPECT_TRUE(isOpen(property));
}

TEST_F(PropertyGridTest, RightOpensAndLeftClosesTheCurrentPropertyRow) {
    mouse(kClick, at(kLabelX, property));
    key(Qt::Key_Right);
    EXPECT_TRUE(isOpen(property));
    key(Qt::Key_Left);
    EXPECT_FALSE(isOpen(property));
}

// Plus opens and minus closes, from the main keys and the keypad alike; pressed again, each
// leaves the row as it is.
TEST_F(PropertyGridTest, PlusOpensAndMinusClosesTheCurrentPropertyRow) {
    struct Case {
        const char* keys;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Case& c : {Case{"main", Qt::NoModifier}, Case{"keypad", Qt::KeypadModifier}}) {
        SCOPED_TRACE(c.keys);
        mouse(kClick, at(kLabelX, property));
        ASSERT_FALSE(isOpen(property));
        key(Qt::Key_Plus, c.modifiers, "+");
        EXPECT_TRUE(isOpen(property));
        key(Qt::Key_Plus, c.modifiers, "+");
        EXPECT_TRUE(isOpen(property));
        key(Qt::Key_Minus, c.modifiers, "-");
        EXPECT_FALSE(isOpen(property));
        key(Qt::Key_Minus, c.modifiers, "-");
        EXPECT_FALSE(isOpen(property));
    }
}

// The current cell is the part's label, which is not edited: F2 edits the row's value cell.
TEST_F(PropertyGridTest, F2OnAPartRowEditsItsValueCell) {
    ASSERT_NO_FATAL_FAILURE(selectPart());
    key(Qt::Key_F2);
    QLineEdit* edit = cellEditor();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QString("ok"));
    const std::pair<int, int> lines = rowLines(partRow(property, 0));
    EXPECT_TRUE(edit->geometry().contains(QPoint(kValueX, (lines.first + lines.second) / 2)))
        << "over the value cell";
    EXPECT_FALSE(edit->geometry().contains(QPoint(kLabelX, lines.first + 1)));
}

TEST_F(PropertyGridTest, F2OnTheHeaderRowEditsTheObjectsName) {
    mouse(kClick, at(kLabelX, topRow(0)));
    ASSERT_EQ(cellEditor(), nullptr);
    key(Qt::Key_F2);
    QLineEdit* edit = cellEditor();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QString("button1"));
}

// Minus on a part row closes its property and leaves the part row current but not shown: F2
// then opens no editor, not even an unseen one, and plus still opens the property.
TEST_F(PropertyGridTest, F2OnAPartRowClosedAwayOpensNoEditor) {
    ASSERT_NO_FATAL_FAILURE(selectPart());
    key(Qt::Key_Minus, Qt::NoModifier, "-");
    ASSERT_FALSE(isOpen(property));
    key(Qt::Key_F2);
    EXPECT_TRUE(widget->findChildren<QLineEdit*>().isEmpty());
    key(Qt::Key_Plus, Qt::NoModifier, "+");
    EXPECT_TRUE(isOpen(property)) << "keys are not held back by an editor";
}

// With Ctrl, Alt or Meta held, plus, minus and F2 do nothing and go on to the parent; Shift
// does not stop them.
TEST_F(PropertyGridTest, PlusMinusAndF2ActOnlyWithoutCtrlAltOrMeta) {
    struct Case {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        bool acts;
    };
    const Case cases[] = {{"ctrl", Qt::ControlModifier, false},
                          {"alt", Qt::AltModifier, false},
                          {"meta", Qt::MetaModifier, false},
                          {"shift", Qt::ShiftModifier, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mouse(kClick, at(kLabelX, property));
        ASSERT_FALSE(isOpen(property));
        EXPECT_EQ(release(Qt::Key_Plus, c.modifiers, "+"), c.acts);
        EXPECT_EQ(isOpen(property), c.acts);
        if (!c.acts) key(Qt::Key_Plus, Qt::NoModifier, "+");
        ASSERT_TRUE(isOpen(property));
        mouse(kClick, at(kLabelX, partRow(property, 0)));
        EXPECT_EQ(release(Qt::Key_F2, c.modifiers), c.acts);
        EXPECT_EQ(cellEditor() != nullptr, c.acts);
        if (c.acts) QTest::keyClick(cellEditor(), Qt::Key_Escape);
        settle();
        ASSERT_EQ(cellEditor(), nullptr);
        mouse(kClick, at(kLabelX, property));
        EXPECT_EQ(release(Qt::Key_Minus, c.modifiers, "-"), c.acts);
        EXPECT_EQ(isOpen(property), !c.acts);
        if (!c.acts) key(Qt::Key_Minus, Qt::NoModifier, "-");
        ASSERT_FALSE(isOpen(property));
    }
}

// Keys that change nothing are left to the parent.
TEST_F(PropertyGridTest, PlusMinusAndF2ThatChangeNothingAreNotTaken) {
    mouse(kClick, at(kLabelX, property));
    EXPECT_FALSE(release(Qt::Key_F2, Qt::NoModifier)) << "no editable cell";
    EXPECT_TRUE(release(Qt::Key_Plus, Qt::NoModifier, "+"));
    EXPECT_FALSE(release(Qt::Key_Plus, Qt::NoModifier, "+")) << "already open";
}

// A property row has no editable cell; F2 opens nothing and leaves the row closed.
TEST_F(PropertyGridTest, F2OnAPropertyRowOpensNoEditor) {
    mouse(kClick, at(kLabelX, property));
    key(Qt::Key_F2);
    EXPECT_EQ(cellEditor(), nullptr);
    EXPECT_FALSE(isOpen(property));
}

// The component property view on the real grid over a UI editor with the scene's label
// selected: an edit typed into the dock's grid changes the designed object.
class PropertyEditTest : public GridWidgetTest {
protected:
    void prepareBundles() override {
        GridWidgetTest::prepareBundles();
        Record settings;
        settings.setValueByName(
            "propertyViewClass",
            std::string(kiv::designer::ComponentPropertyViewImpl::kPropertyGridClass));
        kiv::writeConfig("kiv.designer.ComponentPropertyView", settings);
    }
    void SetUp() override {
        GridWidgetTest::SetUp();
        const QWidgetList before = QApplication::topLevelWidgets();
        view =
            local<kiv::designer::ComponentPropertyViewImpl>("kiv.designer.ComponentPropertyView");
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->createView(), RESULT_OK);
        design = openFormPage(editor);
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(design, nullptr);
        view->onEditorCreate(editorFeature(editor));
        view->onEditorActivate(editorFeature(editor));
        // The scene's first object, the label, under the name the design gave it.
        RecordRef tree;
        ASSERT_EQ(design->designRecord(tree), RESULT_OK);
        const Record& scene = tree.record().const_at(std::string("scene"));
        ASSERT_GT(scene.count(), 0u);
        title = "scene." + scene.const_at(0u).keyword();
        ASSERT_EQ(design->select(title), RESULT_OK);
        runTurn();
        showGrid(view->propertyGrid(), before);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(designedLabel(), L"标题");
    }
    void TearDown() override {
        if (view != nullptr && editor != nullptr) view->onEditorDestroy(editorFeature(editor));
        GridWidgetTest::TearDown();
    }

    // The label text the design holds for the label.
    std::wstring designedLabel() {
        Record label("Label");
        bool editable = false;
        std::wstring text;
        if (design->getItemProperty(title, label, editable) == RESULT_OK) {
            label.getValueByName("_label", text);
        }
        return text;
    }
    // Selects the part row "_label" of the property "Label", starts its editor with F2 and
    // types over its text.
    QLineEdit* typeLabel(const QString& text) {
        const RecordRef property = propertyRow("Label");
        mouse(kClick, at(kLabelX, property));
        key(Qt::Key_Plus, Qt::NoModifier, "+");
        EXPECT_TRUE(isOpen(property));
        mouse(kClick, at(kLabelX, partRow(property, 0)));
        key(Qt::Key_F2);
        QLineEdit* edit = cellEditor();
        EXPECT_NE(edit, nullptr);
        if (edit == nullptr) return nullptr;
        EXPECT_EQ(edit->text(), QString::fromWCharArray(L"标题"));
        edit->selectAll();
        QTest::keyClicks(edit, text);
        return edit;
    }

    std::string title;
    kiv::designer::ComponentPropertyViewImpl* view = nullptr;
    kiv::designer::UIEditorImpl* editor = nullptr;
    kiv::gui::IDesignWidget* design = nullptr;
};

TEST_F(PropertyEditTest, ReturnCommitsATypedValueIntoTheDesignedObject) {
    QPointer<QLineEdit> edit = typeLabel("Caption");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(designedLabel(), L"标题") << "nothing changes while typing";
    QTest::keyClick(edit.data(), Qt::Key_Return);
    settle();
    EXPECT_EQ(designedLabel(), L"Caption");
    EXPECT_EQ(cellEditor(), nullptr) << "the editor closes";
    bool changed = false;
    editor->getChanged(changed);
    EXPECT_TRUE(changed);
}

TEST_F(PropertyEditTest, EscapeLeavesTheDesignedObjectUnchanged) {
    QPointer<QLineEdit> edit = typeLabel("Caption");
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit.data(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(designedLabel(), L"标题");
    EXPECT_EQ(cellEditor(), nullptr) << "the editor closes";
    bool changed = true;
    editor->getChanged(changed);
    EXPECT_FALSE(changed);
}

}  // namespace
