// The component designer's shipped property definitions read by the record view: every row
// type resolves in the file's scope and is laid out by its own template, its label in column 0
// and its value in column 1; at the dock's width the label column shows the longest shipped
// title whole; in the shipped property view module the value column takes the rest of the
// width at every size, after new definitions, a dragged label column and folded categories too.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/engine/garea.h"
#include "kiv.grid3/engine/ggrid.h"
#include "kiv.grid3/engine/gridview.h"
#include "kiv.grid3/view/gridwidget.h"
#include "kiv.grid3/view/recordviewimpl.h"
#include "kiv/base/textutils.h"
#include "kiv/component/procedurecall.h"
#include "kiv/module/modulecreation.h"
#include "kiv/store/btablemetadefine.h"
#include "kivtest/bundletesting.h"
#include "kivtest/runlaterhost.h"

namespace {

using kiv::data::Record;

// Gives the tests their rows and cell lookup. Each test builds its own records with row, hands
// them to a view and then reads the grid's layout directly.
class ShippedPropertyDefinitionsTest : public grid3test::Grid3Test {
protected:
    // Adds a child whose key doubles as its name and label. The type goes under "*", and the tests
    // expect it back as the last part of the table name of the row's area. The returned reference
    // lets a caller nest more rows or overwrite the label and value.
    static Record& row(Record& parent, const char* key, const wchar_t* type) {
        Record& made = parent.push(key);
        made.setValueByName("*", std::wstring(type));
        made.setValueByName("name", std::string(key));
        made.setValueByName("label", kiv::toWString(std::string(key)));
        return made;
    }
    // Finds a cell by the start of its id, since an id may go on after the field name. The first
    // match wins, and a field without a cell gives null.
    static GCell* cellOf(GArea& area, const wchar_t* field) {
        for (auto& [id, cell] : area.cells) {
            if (id.rfind(field, 0) == 0) return cell.get();
        }
        return nullptr;
    }

    kivtest::RunLaterHost host;
};

TEST_F(ShippedPropertyDefinitionsTest, EachRowTypeUsesItsOwnTemplate) {
    for (const char* file : {"属性定义.rec", "属性定义1.rec"}) {
        SCOPED_TRACE(file);
        // Each file declares its types in a scope of its own, so an INT row must come out as
        // "pxlproperty.INT" with the first file and "pxlproperty1.INT" with the second.
        const std::string scope =
            std::string(file) == "属性定义.rec" ? "pxlproperty" : "pxlproperty1";
        kiv::IComponent* component = make("kiv.grid3.RecordView");
        auto* view = dynamic_cast<kiv::grid3::RecordViewImpl*>(component);
        ASSERT_NE(view, nullptr);
        Record definitions;
        ASSERT_TRUE(definitions.loadFromRecordFile(
            kiv::toWString(std::string(KIV_SOURCE_DIR) +
                           "/bundles/launcher/runtree/share/kivlib/pxlt/属性视图/" + file)));
        ASSERT_EQ(view->setBindDefine(definitions), kiv::RESULT_OK);
        Record rows("rows");
        Record& category = row(rows, "page", L"CATEGORY");
        row(category, "width", L"INT").setValueByName("value", 5ll);
        row(category, "id", L"STRING").setValueByName("value", std::string("r1"));
        row(category, "shown", L"BOOL").setValueByName("value", true);
        row(category, "ratio", L"REAL").setValueByName("value", 0.5);
        ASSERT_EQ(view->setRecord(rows, false), kiv::RESULT_OK);
        // The second run picks up work that the first one may have queued in turn.
        kiv_runlater_run();
        kiv_runlater_run();

        // The owner arrives as a plain integer, so the cast back to the widget is unchecked and
        // the assertion can catch only a zero.
        auto* widget =
            reinterpret_cast<G3::GridWidget*>(static_cast<uintptr_t>(component->owner()));
        ASSERT_NE(widget, nullptr);
        GGrid& grid = widget->grid();
        // The four properties hang below the category, so only one line is top level although the
        // flat list of shown lines holds five.
        ASSERT_EQ(grid.layout.lines.topLevelLineCount(), 1);
        const GLineList& shown = grid.layout.lines.scrolling.lines;
        ASSERT_EQ(shown.size(), 5u);  // the page and its four properties below it
        GLine& page = *shown.front();
        ASSERT_NE(page.object->area, nullptr);
        EXPECT_EQ(page.object->area->tableName, scope + ".CATEGORY");
        // Leaves out the page itself, so that the search below runs over the properties alone.
        const std::vector<GLine*> children(std::next(shown.begin()), shown.end());
        for (const char* type : {"INT", "STRING", "BOOL", "REAL"}) {
            SCOPED_TRACE(type);
            // Searches by table name and not by position, so the test does not depend on the order
            // of the rows. The area is checked first because a line may have none.
            auto it = std::find_if(children.begin(), children.end(), [&](const GLine* line) {
                return line->object->area != nullptr &&
                       line->object->area->tableName == scope + "." + type;
            });
            // Must stop the test here, because the end iterator is dereferenced on the next line.
            ASSERT_NE(it, children.end());
            GArea& area = *(*it)->object->area;
            GCell* label = cellOf(area, L"#label");
            GCell* value = cellOf(area, L"#value");
            ASSERT_NE(label, nullptr);
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(label->x, 0);
            EXPECT_EQ(value->x, 1);
        }
    }
}

// The designers' titles, longest first as the view's bold label font measures them.
std::vector<std::wstring> longestShippedTitles(size_t count) {
    Record language;
    // A fatal assertion needs a function returning void, so a failed load is only recorded here. A
    // caller has to check for an empty list itself.
    EXPECT_TRUE(language.loadFromRecordFile(
        kiv::toWString(std::string(KIV_SOURCE_DIR) +
                       "/bundles/launcher/runtree/share/kivlib/pxl/language/chinese.rec")));
    std::vector<std::wstring> titles;
    // The file is read two levels deep: each child record is a section, and the value of each of
    // its properties counts as a title.
    for (unsigned i = 0; i < language.count(); ++i) {
        const Record& section = language.const_at(i);
        for (auto it = section.const_property_begin(); !it.atEnd(); ++it) {
            titles.push_back(it.value().toWString());
        }
    }
    QFont bold;
    bold.setBold(true);
    const QFontMetricsF metrics(bold);
    auto width = [&metrics](const std::wstring& title) {
        return metrics.horizontalAdvance(QString::fromStdWString(title));
    };
    // Compares measured widths, not character counts: a short Chinese title can be wider than a
    // longer Latin one.
    std::sort(titles.begin(), titles.end(),
              [&](const std::wstring& a, const std::wstring& b) { return width(a) > width(b); });
    // The minimum matters when there are fewer titles than asked for, since resize would otherwise
    // pad the list with empty ones.
    titles.resize(std::min(count, titles.size()));
    return titles;
}

TEST_F(ShippedPropertyDefinitionsTest, TheLabelColumnShowsTheLongestTitlesWholeAtTheDocksWidth) {
    const std::vector<std::wstring> titles = longestShippedTitles(6);
    ASSERT_FALSE(titles.empty());
    for (const char* file : {"属性定义.rec", "属性定义1.rec"}) {
        SCOPED_TRACE(file);
        kiv::IComponent* component = make("kiv.grid3.RecordView");
        auto* view = dynamic_cast<kiv::grid3::RecordViewImpl*>(component);
        ASSERT_NE(view, nullptr);
        Record definitions;
        ASSERT_TRUE(definitions.loadFromRecordFile(
            kiv::toWString(std::string(KIV_SOURCE_DIR) +
                           "/bundles/launcher/runtree/share/kivlib/pxlt/属性视图/" + file)));
        ASSERT_EQ(view->setBindDefine(definitions), kiv::RESULT_OK);
        // The titles as property rows below a category.
        Record rows("rows");
        Record& category = row(rows, "style", L"CATEGORY");
        // The keys p0, p1 and so on keep the rows apart, while the label set by row is replaced
        // with the title. Row p0 carries the widest one.
        for (size_t i = 0; i < titles.size(); ++i) {
            Record& shown = row(category, ("p" + std::to_string(i)).c_str(), L"INT");
            shown.setValueByName("label", titles[i]);
            shown.setValueByName("value", 1ll);
        }
        ASSERT_EQ(view->setRecord(rows, false), kiv::RESULT_OK);
        kiv_runlater_run();
        kiv_runlater_run();

        auto* widget =
            reinterpret_cast<G3::GridWidget*>(static_cast<uintptr_t>(component->owner()));
        ASSERT_NE(widget, nullptr);
        // The dock's scene at its default size.
        widget->resize(300, 600);
        GGrid& grid = widget->grid();
        // This test does not show the widget, and Qt holds back the resize event of a hidden
        // widget, so the grid is given the size directly.
        grid.resize(QSize(300, 600));
        kiv_runlater_run();
        // One line for each title and one for the category. A missing line would otherwise leave
        // its title unmeasured.
        ASSERT_EQ(grid.layout.lines.scrolling.lines.size(), titles.size() + 1);
        // The room right of a row's indentation, in pixels, against the title in the label's
        // bold font.
        QFont bold = widget->font();
        bold.setBold(true);
        const double longest =
            QFontMetricsF(bold).horizontalAdvance(QString::fromStdWString(titles.front()));
        // Counts the labels that were measured, so that a loop in which no frame matched cannot
        // pass.
        int labels = 0;
        for (auto& [key, frame] : grid.view.frames) {
            if (key.rfind(L"#label", 0) != 0 || frame->line == nullptr) continue;
            kiv::BTree& record = frame->line->object->tree();
            ASSERT_TRUE(record.isValid());
            if (record.indent() < 2) continue;  // the category
            ++labels;
            // The frame's width and the indentation are both in grid units, so the indentation
            // comes off first and the scale then turns the rest into pixels, the unit of the font
            // metrics.
            const double room =
                (frame->rect.width() - record.indent() * grid.view.indentStep) * grid.unitScale();
            // Every label is held against the widest title, not its own, because all rows share
            // one column and any of them could carry that title.
            EXPECT_GE(room, longest) << kiv::toString(key) << " at depth " << record.indent();
        }
        EXPECT_EQ(labels, static_cast<int>(titles.size()));
    }
}

// The property view module's rows at the dock's widths: the label column keeps its size, the
// value column ends at the view's right edge and no empty column follows it.
TEST_F(ShippedPropertyDefinitionsTest, TheModulesValueColumnTakesTheRestOfTheWidth) {
    kivtest::useRunTreeLibrary();
    kiv::IComponent* module =
        kiv::createModule(std::wstring(L":lib/pxlt/属性视图/属性视图.jm"), nullptr);
    ASSERT_NE(module, nullptr);
    kiv::callProcedure(module, "activeModule");
    kiv::callProcedure(module, "runModule");
    kiv::IComponent* component = nullptr;
    // The procedure answers through its last argument. If that stayed null, the cast below would
    // give null too and the assertion after it would stop the test.
    ASSERT_EQ(kiv::callProcedure(module, "getRecordView", component), kiv::RESULT_OK);
    auto* view = dynamic_cast<kiv::grid3::RecordViewImpl*>(component);
    ASSERT_NE(view, nullptr);
    Record definitions;
    ASSERT_TRUE(definitions.loadFromRecordFile(
        kiv::toWString(std::string(KIV_SOURCE_DIR) +
                       "/bundles/launcher/runtree/share/kivlib/pxlt/属性视图/属性定义.rec")));
    ASSERT_EQ(view->setBindDefine(definitions), kiv::RESULT_OK);
    Record rows("rows");
    Record& category = row(rows, "style", L"CATEGORY");
    row(category, "font", L"STRING").setValueByName("value", std::string("Noto Sans CJK SC"));
    row(category, "width", L"INT").setValueByName("value", 5ll);
    ASSERT_EQ(view->setRecord(rows, false), kiv::RESULT_OK);

    // The steps resize this outer widget, not the grid's own. The grid widget has to follow it,
    // which each step checks through its width.
    auto* scene = reinterpret_cast<QWidget*>(module->getPlug("scene")->owner());
    ASSERT_NE(scene, nullptr);
    auto* widget = reinterpret_cast<G3::GridWidget*>(static_cast<uintptr_t>(component->owner()));
    ASSERT_NE(widget, nullptr);
    GGrid& grid = widget->grid();
    // Qt events and run-later work can each queue more of the other, so the two are drained in
    // turn, three times over.
    const auto settle = [] {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            kiv_runlater_run();
        }
    };
    // The rightmost edge of all value cells, in pixels. Without a value cell it stays 0, which
    // fails the comparison with the widget's width.
    const auto valueRight = [&grid] {
        float right = 0;
        for (auto& [key, frame] : grid.view.frames) {
            if (key.rfind(L"#value", 0) == 0) right = std::max(right, float(frame->rect.right()));
        }
        return right * grid.unitScale();
    };
    // The scene has to be visible for the check of the horizontal bar to mean anything, since Qt
    // reports a child of a hidden window as not visible.
    scene->show();
    // Drags the right edge of a property row's label by that many pixels.
    const auto dragLabelEdge = [&](int by) {
        for (auto& [key, frame] : grid.view.frames) {
            if (key.rfind(L"#label", 0) != 0 || frame->line == nullptr) continue;
            // Skips the category, whose label sits at a lower depth than those of the properties.
            if (frame->line->object->tree().indent() < 2) continue;
            const float s = grid.unitScale();
            // Frames are laid out in grid units and mouse events in pixels. The edge is cut to
            // whole pixels, which is one reason the check after the drag allows a tolerance.
            const QPoint edge(int(frame->rect.right() * s), int(frame->rect.center().y() * s));
            QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, edge);
            // The pointer goes halfway first and then all the way, as in a real drag: for 40
            // pixels it moves to 20, then to 40, and is released there.
            QTest::mouseMove(widget, edge + QPoint(by / 2, 0));
            QTest::mouseMove(widget, edge + QPoint(by, 0));
            QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, edge + QPoint(by, 0));
            // One edge moves the whole column, so the first property row is enough. Leaving at
            // once also keeps the loop off frames that the drag may have replaced.
            return;
        }
        ADD_FAILURE() << "no property row";
    };
    scene->show();
    // The steps run in order on one and the same view, so each starts from the width, definitions
    // and column sizes that the step before left behind.
    struct Step {
        const char* what;
        int width;
        bool newDefinitions;
        int drag;     // pixels the label column is dragged wider
        bool refold;  // every category folded (the labels alone) and opened again
    };
    const Step steps[] = {
        {"the dock's default width", 300, false, 0, false},
        {"a wider dock", 520, false, 0, false},
        {"new definitions", 520, true, 0, false},
        {"a narrower dock", 260, false, 0, false},
        {"the categories folded and opened", 260, false, 0, true},
        {"the label column dragged wider", 260, false, 40, false},
        {"the categories folded and opened after the drag", 260, false, 0, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        scene->resize(step.width, 600);
        if (step.newDefinitions) ASSERT_EQ(view->setBindDefine(definitions), kiv::RESULT_OK);
        settle();
        // The axis counts its columns from 1, so size(1) is the label column and index 2 the
        // values, unlike a cell's x, which starts at 0. The size is taken before any folding or
        // dragging, as the reference for both.
        const float label = grid.layout.crossAxis.size(1);
        if (step.refold) {
            ASSERT_EQ(view->collapseToLevel(0), kiv::RESULT_OK);
            settle();
            // With only categories left there is no value column. Opening them brings it back, and
            // that must neither change the label column nor call up a scroll bar.
            ASSERT_EQ(grid.layout.crossAxis.count, 1);
            ASSERT_EQ(view->expandToLevel(1), kiv::RESULT_OK);
            settle();
            EXPECT_FLOAT_EQ(grid.layout.crossAxis.size(1), label) << "the label column";
            EXPECT_FALSE(widget->horizontalBar().isVisible());
        }
        if (step.drag > 0) {
            dragLabelEdge(step.drag);
            settle();
            // The drag is in pixels and the column in grid units, so the distance is divided by
            // the scale: at a scale of 2, 40 pixels would widen the column by 20.
            EXPECT_NEAR(grid.layout.crossAxis.size(1), label + step.drag / grid.unitScale(), 1);
        } else if (!step.refold) {
            // Holds for the steps before the drag, whatever the view's width. The refolding steps
            // are left out because they compare the column with its own earlier size, which after
            // the drag is no longer 56.
            EXPECT_FLOAT_EQ(label, 56.0f) << "the definitions' label column";
        }
        ASSERT_EQ(widget->width(), step.width);
        GAxis& axis = grid.layout.crossAxis;
        ASSERT_EQ(axis.count, 2);
        // Both columns together must fill the view exactly: a smaller sum would leave a gap on the
        // right, a larger one would need scrolling.
        EXPECT_NEAR(axis.extent(0, 2), grid.layout.crossView.viewLength, 0.01);
        EXPECT_NEAR(valueRight(), float(widget->width()), 1.5f);
        // Guards the call of back on the next line, which is undefined for an empty list.
        ASSERT_FALSE(grid.layout.crossView.segments.empty());
        EXPECT_EQ(grid.layout.crossView.segments.back().index, 2) << "no column after the values";
    }
    scene->hide();
    // The module was created without a parent, so the test itself lets it go, after the scene is
    // hidden.
    module->release();
}

}  // namespace
