// The binding property view's rows from class definitions: one rectangle in the five
// categories with "id" first and its pen's members, and two rectangles with only what several
// objects may show and the values they share.

#include <gtest/gtest.h>

#include <QPen>
#include <memory>
#include <string>
#include <vector>

#include "kiv.pxlt/properties/bindingrows.h"
#include "kiv.pxlt/properties/propertytemplates.h"
#include "kiv/data/record.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/value/objectref.h"
#include "kx/value/themecolor.h"
#include "kx/value/variable.h"
#include "libpxlent/entityclasses.h"
#include "pxlttesting.h"

namespace {

using kiv::data::Record;

// Each test adds rectangles through the helper, asks the row builder for a record and then
// searches that record by property keyword. The objects are owned here and the readers are made
// from raw pointers to them, so the objects are declared first and destroyed after the readers.
class BindingRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        pxlttest::qtApplication();
        kx::registerEntityClasses();
        // Captures the fixture itself, so whatever the templates log ends up in a list a test can
        // expect to stay empty.
        templates.setLog([this](const std::wstring& text) { logged.push_back(text); });
    }
    // Returns void because the fatal assertion inside needs it.
    void rectangle(const QColor& pen) {
        objects.emplace_back(kx::createObject("rectangle", nullptr));
        kx::DbObject* made = objects.back().get();
        ASSERT_NE(made, nullptr);
        made->set("pen", kx::Variable(kx::KxPen(QPen(pen))));
        readers.emplace_back(made);
    }
    // The category row holding the property, or the nil record.
    static const Record& rowOf(const Record& rows, const std::string& name) {
        // Looks exactly one level down, since the top-level records are categories; the first
        // match wins. The result is a reference, so the searched record must outlive it.
        for (unsigned int i = 0; i < rows.count(); ++i) {
            const Record& row = rows.const_at(i).const_at(name);
            if (row.isValid()) return row;
        }
        return Record::nil();
    }

    kiv::pxlt::PropertyTemplates templates{"pxlproperty1."};
    // Built from the templates, so it has to be declared after them.
    kiv::pxlt::BindingRows rows{templates};
    std::vector<std::unique_ptr<kx::DbObject>> objects;
    std::vector<kx::DbObjectReader> readers;
    std::vector<std::wstring> logged;
};

TEST_F(BindingRowsTest, OneObjectShowsItsCategoriesInOrderWithIdFirst) {
    rectangle(Qt::red);
    kiv::pxlt::PropertyDefines defines;
    Record shown;
    ASSERT_TRUE(rows.buildObjectRecord(readers.front(), defines, shown));
    ASSERT_GT(shown.count(), 0u);
    // A keyword's index in this string is its rank. Categories 1, 3, 4 give 0, 2, 4 and pass; 0
    // followed by 3 gives 3 then 2 and fails. Gaps are accepted.
    const std::string order = "12304";
    std::string::size_type last = 0;
    for (unsigned int i = 0; i < shown.count(); ++i) {
        const std::string::size_type at = order.find(shown.const_at(i).keyword());
        ASSERT_NE(at, std::string::npos) << shown.const_at(i).keyword();
        EXPECT_GE(at, last);
        last = at;
    }
    const Record& basic = shown.const_at("1");
    ASSERT_TRUE(basic.isValid());
    std::wstring label;
    basic.getValueByName("label", label);
    EXPECT_EQ(label, L"基本信息: rectangle");
    ASSERT_GT(basic.count(), 0u);
    EXPECT_EQ(basic.const_at(0).keyword(), "id");
    const Record& pen = rowOf(shown, "pen");
    ASSERT_TRUE(pen.isValid());
    std::wstring rowType;
    pen.getValueByName("*", rowType);
    EXPECT_EQ(rowType, L"PEN");
    ASSERT_EQ(pen.count(), 4u);
    unsigned int word = 0;
    pen.const_at(0).getValueByName("value", word);
    // The number is 0xFF0000FF: opaque red with red in the lowest byte, whereas a QRgb would hold
    // 0xFFFF0000.
    EXPECT_EQ(word, 4278190335u);
    EXPECT_EQ(logged, std::vector<std::wstring>());
}

TEST_F(BindingRowsTest, SeveralObjectsShowTheirCommonPropertiesAndSharedValues) {
    rectangle(Qt::red);
    rectangle(Qt::red);
    kiv::pxlt::PropertyDefines defines;
    ASSERT_TRUE(kiv::pxlt::BindingRows::collectCommonProperties(readers, defines));
    Record shown;
    ASSERT_TRUE(rows.buildSelectionRecord(readers, defines, shown));
    EXPECT_FALSE(rowOf(shown, "id").isValid());
    std::wstring label;
    shown.const_at("1").getValueByName("label", label);
    // The category may be absent here; if present, its label carries no class name, unlike for a
    // single object.
    if (shown.const_at("1").isValid()) {
        EXPECT_EQ(label, L"基本信息");
    }
    std::string text;
    ASSERT_TRUE(rowOf(shown, "pen").isValid());
    rowOf(shown, "pen").getValueByName("value", text);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest open.
    EXPECT_EQ(text.rfind("4278190335#", 0), 0u) << text;
    std::wstring shownLabel;
    rowOf(shown, "pen").getValueByName("text", shownLabel);
    // A pen made from just a colour is solid with width 1, hence this text.
    EXPECT_EQ(shownLabel, L"实线 1 255,0,0");

    // The selection is now red, red, blue: one differing pen is enough to drop the shared value,
    // while the row and its four members stay.
    rectangle(Qt::blue);
    // Collected again because the set of readers has grown.
    ASSERT_TRUE(kiv::pxlt::BindingRows::collectCommonProperties(readers, defines));
    Record differing;
    ASSERT_TRUE(rows.buildSelectionRecord(readers, defines, differing));
    const Record& pen = rowOf(differing, "pen");
    ASSERT_TRUE(pen.isValid());
    EXPECT_FALSE(pen.getValueByName("value").isValueValid());
    EXPECT_FALSE(pen.getValueByName("text").isValueValid()) << "no label for differing pens";
    ASSERT_EQ(pen.count(), 4u);
    EXPECT_FALSE(pen.const_at(0).getValueByName("value").isValueValid());
    // An empty selection is refused, even with definitions still filled.
    EXPECT_FALSE(rows.buildSelectionRecord({}, defines, differing));
}

}  // namespace
