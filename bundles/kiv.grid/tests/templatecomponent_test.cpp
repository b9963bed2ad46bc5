// The template registry and the record template component: templates made by name with their
// components and found by name, fields set and read by procedure, an unattached component.

#include <string>
#include <vector>

#include "gridtesting.h"
#include "kiv.grid/engine/templateregistry.h"
#include "kiv.grid/irecordtemplate.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

using gridtest::GridTest;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kivtest::call;

namespace {

// setField by name with its eight arguments.
kiv::RESULT setField(kiv::IComponent* component, std::string name, int column, int row,
                     int columnSpan, int rowSpan, std::string cellType, std::string style,
                     int required) {
    // The parameters are taken by value, so callers can write literals while the call by name gets
    // variables of its own.
    return call(component, "setField", name, column, row, columnSpan, rowSpan, cellType, style,
                required);
}

// Sets fields through the component and checks them in the template data behind it, then reads
// them back by procedure. Field "b" decides both extents: column 2 plus span 1 is 3, and row 1
// plus span 2 is 3.
TEST_F(GridTest, ATemplateComponentFillsItsTemplate) {
    kiv::grid::TemplateRegistry registry;
    registry.addCellType({"text", "string", L"", L"", L"", L""});
    kiv::grid::RecordTemplateData& t = registry.recordTemplate("t");
    EXPECT_EQ(&registry.recordTemplate("t"), &t);
    kiv::IComponent* component = t.component();
    ASSERT_NE(kiv::grid::IRecordTemplate::cast(component), nullptr);
    // The owner value of the component is the address of its template data as an integer, which
    // ties the two together.
    EXPECT_EQ(component->owner(), reinterpret_cast<uint64_t>(&t));
    EXPECT_TRUE(component->isReady());

    EXPECT_EQ(setField(component, "a", 0, 0, 1, 1, "text", "s", 1), RESULT_OK);
    // An unknown cell type does not refuse the field; it is stored and later reads back with an
    // empty type.
    EXPECT_EQ(setField(component, "b", 2, 1, 1, 2, "nowhere", "", 0), RESULT_OK);
    // Row 1024 is out of range, so the field is refused and adds nothing to the row count or to
    // the list of fields.
    EXPECT_EQ(setField(component, "c", 0, 1024, 1, 1, "text", "", 0), RESULT_NONE);
    EXPECT_EQ(call(component, "update"), RESULT_OK);
    kiv::data::Record out;
    kiv::Order order;
    ASSERT_EQ(component->getProperty("AxisCount", out, order), RESULT_OK);
    int count = 0;
    EXPECT_TRUE(out.getValueByName("_count", count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.field("a")->cellType, registry.cellType("text"));
    EXPECT_TRUE(t.field("a")->required);

    std::string name = "b";
    // The start values -1 and "x" cannot be mistaken for the field's real values, so "x" turning
    // into an empty cell type shows that the output was written.
    int column = -1, row = -1, columnSpan = -1, rowSpan = -1, required = -1;
    std::string cellType = "x", style = "x";
    EXPECT_EQ(
        call(component, "field", name, column, row, columnSpan, rowSpan, cellType, style, required),
        RESULT_OK);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(rowSpan, 2);
    EXPECT_EQ(cellType, "");  // no such type when the field was set
    // Here the name is an output: it goes in as "b" and comes back as "a", the first field that
    // was set.
    int index = 0;
    EXPECT_EQ(call(component, "fieldAt", index, name, column, row, columnSpan, rowSpan, cellType,
                   style, required),
              RESULT_OK);
    EXPECT_EQ(name, "a");
    EXPECT_EQ(cellType, "text");
    EXPECT_EQ(style, "s");
    EXPECT_EQ(required, 1);
    // Two fields were accepted, at index 0 and 1, so 2 is the first index past the end.
    index = 2;
    EXPECT_EQ(call(component, "fieldAt", index, name, column, row, columnSpan, rowSpan, cellType,
                   style, required),
              RESULT_NONE);

    std::vector<std::string> names;
    // Asking for an unknown name makes the template. "a" is made after "t" but listed before it,
    // so the names come sorted.
    registry.recordTemplate("a");
    registry.recordTemplateNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "t"}));
    EXPECT_TRUE(registry.removeRecordTemplate("t"));
    EXPECT_FALSE(registry.removeRecordTemplate("t"));
    EXPECT_EQ(registry.findRecordTemplate("t"), nullptr);
}

// A look-up by name answers the template standing under that name now, whatever was asked
// before: another name, a removed template, one made again, the registry cleared.
TEST_F(GridTest, ATemplateFoundByNameIsTheOneUnderThatNameNow) {
    kiv::grid::TemplateRegistry registry;
    kiv::grid::RecordTemplateData* t = &registry.recordTemplate("t");
    kiv::grid::RecordTemplateData* a = &registry.recordTemplate("a");
    // The look-ups mix a change of name, a repeat and a miss, then return to "t". An answer
    // remembered from the call before would show up as a wrong pointer.
    EXPECT_EQ(registry.findRecordTemplate("t"), t);
    EXPECT_EQ(registry.findRecordTemplate("a"), a);
    EXPECT_EQ(registry.findRecordTemplate("a"), a);
    EXPECT_EQ(registry.findRecordTemplate("x"), nullptr);
    EXPECT_EQ(registry.findRecordTemplate("t"), t);

    // A removal that finds nothing must leave the other templates where they are.
    EXPECT_FALSE(registry.removeRecordTemplate("x"));
    EXPECT_EQ(registry.findRecordTemplate("t"), t);
    ASSERT_TRUE(registry.removeRecordTemplate("t"));
    EXPECT_EQ(registry.findRecordTemplate("t"), nullptr);
    // The new template is compared only with what the look-up returns, not with the old pointer,
    // because the old address may be used again.
    kiv::grid::RecordTemplateData* again = &registry.recordTemplate("t");
    EXPECT_EQ(registry.findRecordTemplate("t"), again);

    // Clearing destroys the templates, so the pointers t, a and again must not be used after this
    // line.
    registry.clearRecordTemplates();
    EXPECT_EQ(registry.findRecordTemplate("t"), nullptr);
    EXPECT_EQ(registry.findRecordTemplate("a"), nullptr);
}

// Without a template behind it the component is not ready, and setting a field, updating and
// setting the default size answer RESULT_NONE. Setting the stretch scale is the exception and
// still answers RESULT_OK.
TEST_F(GridTest, AnUnattachedTemplateComponentAnswersZero) {
    kiv::IComponent* component = make("kiv.grid.RecordTemplate");
    ASSERT_NE(component, nullptr);
    EXPECT_FALSE(component->isReady());
    EXPECT_EQ(setField(component, "a", 0, 0, 1, 1, "", "", 0), RESULT_NONE);
    EXPECT_EQ(call(component, "update"), RESULT_NONE);
    int scale = 4;
    EXPECT_EQ(call(component, "setStretchMaxScale", scale), RESULT_OK);
    kiv::data::Record size;
    size.setValueByName("_size", 30);
    EXPECT_EQ(component->setProperty("DefaultSize", size, kiv::Order()), RESULT_NONE);
}

}  // namespace
