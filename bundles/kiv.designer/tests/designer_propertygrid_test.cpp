// The MVC property view on the run tree's view grid with the designer's shipped definitions, as
// the property dock shows it: a property row opens onto its part rows from the mouse and keys.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "designerviewtesting.h"
#include "kiv.grid/engine/grid.h"
#include "kiv.grid/engine/rowitem.h"
#include "kiv.grid/idatamodel.h"
#include "kiv.grid/igrid.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"

namespace {

using kiv::RESULT_OK;
using kiv::data::Record;

// Rows are 25 pixels high from the grid's top: the header row (the object's name) is the first
// line, the first property row the second.
constexpr int kRowHeight = 25;
constexpr int kFirstPropertyY = kRowHeight + kRowHeight / 2;

class PropertyGridTest : public designertest::ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        const QWidgetList before = QApplication::topLevelWidgets();
        component = make("kiv.mvc.PropertyView");
        model = kiv::grid::IDataModel::cast(component);
        ASSERT_NE(model, nullptr);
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
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!before.contains(top) && top->inherits("kiv::grid::KivGridView")) widget = top;
        }
        ASSERT_NE(widget, nullptr);
        widget->resize(300, 300);
        widget->show();
        QApplication::processEvents();
        widget->repaint();
        QApplication::processEvents();
        ASSERT_EQ(model->gridRecord("", 0, root), RESULT_OK);
        grid = kiv::grid::IGrid::cast(root);
        ASSERT_NE(grid, nullptr);
    }
    void TearDown() override {
        if (widget != nullptr) widget->hide();
        ViewsTest::TearDown();
    }
    void mouse(const std::vector<QEvent::Type>& types, QPoint at) {
        for (QEvent::Type type : types) {
            const Qt::MouseButton button =
                type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, button, button, Qt::NoModifier);
            QApplication::sendEvent(widget, &event);
        }
        QApplication::processEvents();
    }
    void key(Qt::Key pressed) {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, pressed, Qt::NoModifier);
            QApplication::sendEvent(widget, &event);
        }
        QApplication::processEvents();
    }
    // The lines the top row of the model takes in the grid's row track, as {top, bottom};
    // {-1, -1} when it has none.
    std::pair<int, int> rowLines(int index) {
        kiv::data::RecordRef object;
        kiv::grid::RowHandle handle = 0;
        std::pair<int, int> lines{-1, -1};
        if (model->rowObject(root, index, object) != RESULT_OK ||
            grid->rowOf(object, handle) != RESULT_OK) {
            return lines;
        }
        const auto* engine = reinterpret_cast<const kiv::grid::Grid*>(root->owner());
        for (const kiv::grid::TrackSegment& line : engine->rowTrack().segments()) {
            if (line.row == nullptr || line.row->serial() != handle) continue;
            if (lines.first < 0) lines.first = line.start;
            lines.second = line.end;
        }
        return lines;
    }
    bool propertyRowOpen() {
        kiv::data::RecordRef object;
        return model->rowObject(root, 1, object) == RESULT_OK &&
               grid->hasOpenChildren(object) == RESULT_OK;
    }

    kiv::IComponent* component = nullptr;
    kiv::grid::IDataModel* model = nullptr;
    kiv::IComponent* root = nullptr;
    kiv::grid::IGrid* grid = nullptr;
    QWidget* widget = nullptr;
};

const std::vector<QEvent::Type> kClick = {QEvent::MouseMove, QEvent::MouseButtonPress,
                                          QEvent::MouseButtonRelease};

// The grid's axes keep no header line of their own: the model's header row is the first line.
TEST_F(PropertyGridTest, TheHeaderRowIsTheFirstLineAndThePropertyRowsFollowIt) {
    EXPECT_EQ(rowLines(0), std::make_pair(0, kRowHeight));
    EXPECT_EQ(rowLines(1), std::make_pair(kRowHeight, 2 * kRowHeight));
}

TEST_F(PropertyGridTest, AClickOnTheLabelsExpanderOpensThePropertysPartRows) {
    ASSERT_FALSE(propertyRowOpen());
    mouse(kClick, QPoint(6, kFirstPropertyY));
    EXPECT_TRUE(propertyRowOpen());
    mouse(kClick, QPoint(6, kFirstPropertyY));
    EXPECT_FALSE(propertyRowOpen());
}

TEST_F(PropertyGridTest, ADoubleClickOnTheLabelOpensThePropertysPartRows) {
    mouse(kClick, QPoint(75, kFirstPropertyY));
    ASSERT_FALSE(propertyRowOpen());
    mouse({QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}, QPoint(75, kFirstPropertyY));
    EXPECT_TRUE(propertyRowOpen());
}

TEST_F(PropertyGridTest, RightOpensAndLeftClosesTheCurrentPropertyRow) {
    mouse(kClick, QPoint(75, kFirstPropertyY));
    key(Qt::Key_Right);
    EXPECT_TRUE(propertyRowOpen());
    key(Qt::Key_Left);
    EXPECT_FALSE(propertyRowOpen());
}

}  // namespace
