// What the property views show for colours, pens, brushes and fonts: a pen, brush or font row
// carries its label beside the stored text and both shipped definitions show that label; a
// colour row keeps its colour word, which the grid draws as a swatch with its numbers.

#include <gtest/gtest.h>

#include <QBrush>
#include <QFont>
#include <QPen>
#include <cstdint>
#include <cstring>
#include <string>

#include "kiv.pxlt/properties/displaytexts.h"
#include "kiv.pxlt/properties/propertytemplates.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/resources/resourcepath.h"
#include "kx/value/themecolor.h"
#include "kx/value/variable.h"
#include "pxlttesting.h"

namespace {

using kiv::data::Record;
using kiv::pxlt::PropertyTemplates;

// A missing field gives an empty text, so comparing with a non-empty expectation also proves that
// the field is there.
std::wstring textOf(const Record& row, const char* field) {
    std::wstring text;
    row.getValueByName(field, text);
    return text;
}

TEST(PropertyLabels, CompositeRowsCarryTheirLabel) {
    QPen pen(QColor(255, 0, 0), 1.5, Qt::DashLine);
    QFont font(QStringLiteral("DejaVu Sans"));
    // The size is set in pixels because the label shows pixels: 14 becomes "14px".
    font.setPixelSize(14);
    font.setBold(true);
    struct Case {
        kx::Variable value;
        std::wstring rowType;
        std::wstring label;
    };
    const Case cases[] = {
        {kx::Variable(kx::KxPen(pen)), L"PEN", L"虚线 1.5 255,0,0"},
        {kx::Variable(kx::KxBrush(QBrush(QColor(0, 0, 255), Qt::Dense4Pattern))), L"BRUSH",
         L"密集4 0,0,255"},
        {kx::Variable(font), L"FONT", L"DejaVu Sans 14px 加粗"},
    };
    for (const Case& c : cases) {
        // Narrowing character by character is enough here, since the row types are plain ASCII.
        SCOPED_TRACE(std::string(c.rowType.begin(), c.rowType.end()));
        Record row("pen");
        // The empty last argument means that the property has no enumeration, so the row type
        // under "*" follows from the value itself.
        ASSERT_TRUE(PropertyTemplates::fillValueRow(row, c.value, std::string()));
        EXPECT_EQ(textOf(row, "*"), c.rowType);
        EXPECT_EQ(textOf(row, "text"), c.label);
        // The stored text stays what edits are parsed from.
        EXPECT_TRUE(row.getValueByName("value").isValueValid());
    }
}

TEST(PropertyLabels, AColourRowKeepsItsWord) {
    Record colour("color");
    ASSERT_TRUE(PropertyTemplates::fillValueRow(
        colour, kx::Variable(kx::KxColor(QColor(255, 0, 0))), std::string()));
    EXPECT_EQ(textOf(colour, "*"), L"COLOR");
    // The word is 0xFF0000FF: opaque alpha in the top byte, then blue 0, green 0, and red 255 in
    // the lowest byte. This is not the order of Qt's own QRgb, where the same red would be
    // 0xFFFF0000.
    EXPECT_EQ(colour.getValueByName("value").toUInt32(), 4278190335u);
}

TEST(PropertyLabels, BothDefinitionsShowTheLabelOfPensBrushesAndFonts) {
    // Has to come before the lookups below, which resolve their ":lib" addresses to files.
    kivtest::useRunTreeLibrary();
    struct File {
        const wchar_t* url;
        std::string prefix;
    };
    // Each definition file has its own key prefix, so the pen template is "pxlproperty.PEN" in the
    // first and "pxlproperty1.PEN" in the second.
    const File files[] = {{L":lib/pxlt/属性视图/属性定义.rec", "pxlproperty."},
                          {L":lib/pxlt/属性视图/属性定义1.rec", "pxlproperty1."}};
    for (const File& file : files) {
        std::wstring path;
        ASSERT_TRUE(kiv::getResourceUrl(file.url, path));
        Record definitions;
        ASSERT_TRUE(definitions.loadFromRecordFile(path));
        for (const char* kind : {"PEN", "BRUSH", "FONT"}) {
            SCOPED_TRACE(file.prefix + kind);
            const Record& metas = definitions.const_atPath("metadefine/metas");
            // Stays false both when the kind has no meta at all and when its meta lacks the field,
            // so one check after the loops covers the two cases.
            bool hasTextField = false;
            for (unsigned int i = 0; i < metas.count(); ++i) {
                const Record& meta = metas.const_at(i);
                // The kind is widened letter by letter for the comparison; the metas carry the
                // bare name without the file's prefix.
                if (textOf(meta, "name") != std::wstring(kind, kind + std::strlen(kind))) continue;
                for (unsigned int f = 0; f < meta.count(); ++f)
                    hasTextField = hasTextField || textOf(meta.const_at(f), "name") == L"text";
            }
            EXPECT_TRUE(hasTextField);
            const Record& row = definitions.const_at("repeat").const_at(file.prefix + kind);
            ASSERT_TRUE(row.isValid());
            // The second cell of the row template shows the value. Its field reference "#text"
            // goes with the "text" field looked for above: a definition needs both, the field
            // declared in the meta and the cell pointing at it.
            const Record& valueCell = row.const_at(1u);
            EXPECT_EQ(textOf(valueCell.const_at("parts").const_at("field"), "field"), L"#text");
        }
    }
}

}  // namespace
