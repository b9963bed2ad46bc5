#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <string>

#include "grid3testing.h"
#include "kiv.grid3/cellstyle.h"
#include "kiv.grid3/ggrid.h"
#include "kiv/store/bfield.h"

namespace {

using grid3test::call;
using kiv::data::Record;

class GGridTest : public grid3test::Grid3Test {
protected:
    kiv::IComponent* bindItems(bool readOnly = false) {
        kiv::IComponent* owner = make("kiv.grid3test.DBComponentSpy");
        grid.setOwnerComponent(owner);
        kiv::IComponent* view = make("kiv.grid3test.DBView");
        grid3test::fillItems(view);
        call(view, "turnReadOnly", readOnly);
        EXPECT_TRUE(grid.setDBView(view));
        return view;
    }

    kiv::BField fieldOf(const std::string& key, const std::wstring& name) {
        kiv::BTree node;
        kiv::BField field;
        grid.getRecord(key, node);
        node.getValue(name, field);
        return field;
    }

    GGrid grid{nullptr};
};

TEST_F(GGridTest, NumberedStylesAreAssignedToFieldsAndRecords) {
    Record style("style");
    EXPECT_FALSE(grid.setCellStyle(0, style));
    ASSERT_TRUE(grid.setCellStyle(3, style));
    EXPECT_FALSE(grid.setFieldStyle("", L"no", 7));
    EXPECT_EQ(grid.assignedStyle("r1", L"no"), nullptr);
    ASSERT_TRUE(grid.setFieldStyle("", L"no", 3));
    GCellStyle* everyLine = grid.assignedStyle("r9", L"no");
    ASSERT_NE(everyLine, nullptr);
    Record other("style");
    ASSERT_TRUE(grid.setCellStyle(4, other));
    ASSERT_TRUE(grid.setFieldStyle("r1", L"no", 4));
    EXPECT_NE(grid.assignedStyle("r1", L"no"), everyLine);
    EXPECT_EQ(grid.assignedStyle("r2", L"no"), everyLine);
    // A replaced numbered style leaves no assignment pointing at the old one.
    ASSERT_TRUE(grid.setCellStyle(3, other));
    EXPECT_NE(grid.assignedStyle("r2", L"no"), nullptr);
    EXPECT_TRUE(grid.setFieldStyle("r1", L"no", 0));
    EXPECT_FALSE(grid.setFieldStyle("r1", L"no", 0));
    EXPECT_NE(grid.assignedStyle("r1", L"no"), nullptr);  // the every-line style again
    grid.clearFieldStyles();
    EXPECT_EQ(grid.assignedStyle("r1", L"no"), nullptr);
}

TEST_F(GGridTest, FolderColoursRoundTripWithAndWithoutAlpha) {
    for (const char* text : {"255,0,0", "255,0,0,128", "0,0,0"}) {
        grid.setFolderStyle(1, text);
        int style = 0;
        std::string colour;
        grid.folderStyle(style, colour);
        EXPECT_EQ(style, 1);
        EXPECT_EQ(colour, text);
    }
    EXPECT_FALSE(grid.setFolderStyle(1, "0,0,0"));
    EXPECT_FALSE(grid.setFolderStyle(1, "nonsense"));
    EXPECT_TRUE(grid.setFolderStyle(2, "nonsense"));
}

TEST_F(GGridTest, TheControllerAnswersOfAGrid) {
    EXPECT_EQ(*grid.textPadding(), QSize(1, 0));
    EXPECT_EQ(*grid.backgroundColor(), QColor(252, 252, 252));
    EXPECT_FLOAT_EQ(grid.unitScale(), float(72 / 25.4));
    EXPECT_FLOAT_EQ(grid.fontScale(), 1);
    EXPECT_EQ(grid.textMode(), 1);
    EXPECT_FALSE(grid.containsKey("r1"));  // no data
    bindItems();
    EXPECT_TRUE(grid.containsKey("r1"));
    EXPECT_FALSE(grid.containsKey(""));
    EXPECT_FALSE(grid.containsKey("r7"));
    std::wstring text;
    kiv::BField field = fieldOf("r1", L"name");
    EXPECT_FALSE(grid.formatField(field, &text));  // no component: no listener
    grid.onEditorCommit(true);                      // no editor: nothing happens
    QImage image(10, 10, QImage::Format_ARGB32);
    grid.beginPaintPass(&image);
    EXPECT_EQ(grid.paintDevice(), &image);
    EXPECT_FLOAT_EQ(grid.fontScale(), float(96.0 / image.logicalDpiX()));
}

TEST_F(GGridTest, WritingAFieldAsksTheViewAndIsRefusedWhenReadOnly) {
    kiv::IComponent* view = bindItems();
    kiv::BField field = fieldOf("r1", L"no");
    EXPECT_TRUE(grid.writeField(field));
    EXPECT_EQ(grid3test::callsOf(view, "requestEditing").size(), 1u);
    call(view, "refuseEditing", true);
    EXPECT_FALSE(grid.writeField(field));
    call(view, "refuseEditing", false);
    call(view, "turnReadOnly", true);
    EXPECT_FALSE(grid.writeField(field));
    EXPECT_EQ(grid3test::callsOf(view, "requestEditing").size(), 2u);
}

}  // namespace
