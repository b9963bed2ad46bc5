#pragma once
// What the cell tests share: the one Qt application in the Fusion style (so that image probes
// hold), editors and renders made by id, a parent widget, a host journaling the reports, and
// painting one cell into an image.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "kiv.grid/cellevents.h"
#include "kiv.grid/ieditor.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/data/record.h"
#include "kivtest/bundletesting.h"
#include "mvctesting.h"

namespace mvctest {

class CellTest : public MvcTest {
protected:
    void SetUp() override {
        kivtest::testApplication();
        QApplication::setStyle(QStringLiteral("Fusion"));
        MvcTest::SetUp();
    }

    kiv::grid::IEditor* editor(const char* id) {
        auto* made = kiv::grid::IEditor::cast(make(id));
        EXPECT_NE(made, nullptr) << id;
        return made;
    }
    kiv::IComponent* parentWidget() {
        kiv::IComponent* widget = make("kiv.gui.Widget");
        EXPECT_EQ(kiv::gui::IWidget::cast(widget)->create(nullptr), kiv::RESULT_OK);
        return widget;
    }
    kiv::IComponent* pluggedHost(kiv::grid::IEditor* edited) {
        kiv::IComponent* host = make("kiv.mvctest.EditorHost");
        EXPECT_EQ(edited->setEventHandler(host), kiv::RESULT_OK);
        return host;
    }

    // An enumeration define: one child per choice with its label and value.
    static void addChoice(kiv::data::Record& define, const wchar_t* label,
                          const kiv::data::Variant& value) {
        kiv::data::Record& item = define.push("item");
        item.setValueByName("label", std::wstring(label));
        item.setValueByName("value", value);
    }
};

// One cell painted into a white image of 60 x 20 by `paint` (a render's or an editor's draw).
template <class Paint>
QImage paintedCell(Paint paint, int width = 60, int height = 20, int status = 0) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    kiv::grid::DrawContext context;
    context.painter = &painter;
    context.device = &image;
    context.width = width;
    context.height = height;
    context.status = status;
    paint(&context);
    painter.end();
    return image;
}

}  // namespace mvctest
