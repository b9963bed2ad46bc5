// End to end: a definition record file read into a record data model made by id, shown by a
// grid view that a fixture UI module places in its scene: its first rows are painted, Down
// moves the current row, and activating a cell writes the model's log line.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <string>

#include "kiv.gui/widget/iwidget.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/module/modulecomponent.h"
#include "kiv/module/modulecreation.h"
#include "kiv/runtime/logcomponent.h"
#include "kivtest/loglistener.h"
#include "kivtest/tempdir.h"
#include "viewtesting.h"

namespace {

// The fixture UI module: a scene holding one grid view.
const char* const kViewModule = R"(v0001t
main{
  bool valid=true;
  content{
    components{
      scene{
        properties{ SceneSize{ int32 _width=400; int32 _height=300; } }
        view{ string component="kiv.grid.GridView"; }
      }
    }
  }
}
)";

class RecordView : public gridtest::ViewTest {
protected:
    RecordView() : log(kiv::Log::instance()) { log.connectAll(); }

    void send(QEvent::Type type, QPoint at, Qt::MouseButton button) {
        QMouseEvent event(type, at, button, button == Qt::NoButton ? Qt::NoButton : button,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    kiv::grid::GridHit cellOf(int row) {
        kiv::grid::GridHit hit;
        grid()->locateCell(0, 0, grid()->rowAxis().topRow(row), "name", hit);
        return hit;
    }
    // Pixels of the cell that are neither the white background nor transparent.
    int inkIn(const kiv::grid::ItemRect& r) {
        const QImage buffer = widget->grab().toImage();
        int ink = 0;
        for (int y = r.top; y <= r.bottom && y < buffer.height(); ++y)
            for (int x = r.left; x <= r.right && x < buffer.width(); ++x) {
                const QRgb p = buffer.pixel(x, y);
                if (qAlpha(p) != 0 && (p & 0xFFFFFF) != 0xFFFFFF) ++ink;
            }
        return ink;
    }

    void TearDown() override {
        if (module != nullptr) module->release();
        ViewTest::TearDown();
    }

    kivtest::LogListener log;
    kivtest::TempDir folder;
    kiv::IComponent* module = nullptr;
};

TEST_F(RecordView, ADefinitionFileIsShownBrowsedAndActivated) {
    const std::wstring path = kiv::toWString(folder.file("definition.rec"));
    kiv::data::Record written("definition");
    fillDefinition(written, 6, 300, 200, "kiv.grid.VLayout");
    ASSERT_TRUE(written.writeToRecordFile(path));
    build([&](kiv::data::Record& definition) { ASSERT_TRUE(definition.loadFromRecordFile(path)); });
    kiv::data::Record fixture;
    ASSERT_TRUE(fixture.loadFromString(kViewModule));
    module = kiv::createModule(fixture, nullptr);
    auto* composed = dynamic_cast<newmodule::ModuleComponent*>(module);
    ASSERT_NE(composed, nullptr);
    kiv::IComponent* placed = composed->part("view");
    ASSERT_NE(placed, nullptr);
    showIn(placed);
    auto* scene = kiv::gui::IWidget::cast(module->getPlug("scene"));
    ASSERT_NE(scene, nullptr);
    scene->resize(400, 300);
    scene->show();
    // Placed inside the scene, not a window of its own.
    EXPECT_NE(widget->window(), widget);
    showAt(320, 220);
    for (int row : {0, 1, 2}) {
        SCOPED_TRACE(row);
        const kiv::grid::GridHit hit = cellOf(row);
        ASSERT_TRUE(hit.rowHit);
        EXPECT_GT(inkIn(hit.cellRect), 0);
    }
    const kiv::grid::GridHit first = cellOf(0);
    const QPoint at((first.cellRect.left + first.cellRect.right) / 2,
                    (first.cellRect.top + first.cellRect.bottom) / 2);
    send(QEvent::MouseMove, at, Qt::NoButton);
    send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    ASSERT_EQ(core().current().row, grid()->rowAxis().topRow(0));
    send(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    std::wstring line;
    for (const auto& event : log.events)
        if (event.kind == "add" && event.channel == L"RecordDataModel") line = event.text;
    EXPECT_NE(line.find(L"Grid ID : g | Record Index : "), std::wstring::npos) << line;
    EXPECT_NE(line.find(L"r0 | Field ID : name"), std::wstring::npos) << line;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
    EXPECT_EQ(core().current().row, grid()->rowAxis().topRow(1));
}

}  // namespace
