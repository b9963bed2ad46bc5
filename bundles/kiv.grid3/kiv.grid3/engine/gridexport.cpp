// The export of a grid's presentation: orientation, both axes, and per exported line its
// area's template and its data.

#include "kiv.grid3/engine/ggrid.h"
#include "kiv.grid3/engine/gridlayout.h"

bool GGridLayout::exportLayout(const kiv::data::Record& options, kiv::data::Record& out) {
    // Lines built before a data change show no record until they are built anew.
    lines.syncLines(*this, false);
    // Emptied before anything is written, so the children that exportLines finds under out are
    // those of this export.
    out.clear();
    out.setValueByName("orientation", std::wstring(orientation() == 2 ? L"垂直" : L"水平"));
    crossAxis.write(out.push("axis"));
    lines.writeSizes(out.push("repeat_axis"), crossAxis);
    // Both sections write into the same template and data children, the locked lines first. Each
    // result is taken before the two are combined, so the scrolling lines are exported whatever
    // the first call returns.
    const bool lockedDone = exportLines(lines.locked, options, out);
    const bool scrollingDone = exportLines(lines.scrolling, options, out);
    return lockedDone && scrollingDone;
}

bool GGridLayout::exportLines(const GLineSection& section, const kiv::data::Record& options,
                              kiv::data::Record& out) {
    // Finds the child by name or makes it, so the second section adds to what the first one wrote.
    const auto childOf = [](kiv::data::Record& parent,
                            const std::string& name) -> kiv::data::Record& {
        kiv::data::Record& found = parent.at(name);
        return found.isValid() ? found : parent.push(name);
    };
    kiv::data::Record& templates = childOf(out, "template");
    kiv::data::Record& data = childOf(out, "data");
    const QColor clear(0, 0, 0, 0);
    // An invalid alternate colour counts as transparent. With neither set the two are equal, and
    // the template names get no colour suffix.
    const QColor colour1 = alternate1.isValid() ? alternate1 : clear;
    const QColor colour2 = alternate2.isValid() ? alternate2 : clear;
    bool exportHeader = true;
    options.getValueByName("exportheader", exportHeader);
    bool exportAll = true;
    options.getValueByName("exportall", exportAll);
    const kiv::data::Record& selection = options.at("selection");
    int position = 1;
    for (GLine* line : section.lines) {
        if (line->object == nullptr) continue;
        if (dynamic_cast<GHeadObject*>(line->object.get()) != nullptr) {
            if (!exportHeader) continue;
            GArea& header = lines.headerArea;
            kiv::data::Record& headerTemplates = childOf(templates, "header");
            if (lines.hasHeader() && !headerTemplates.at(header.tableName).isValid()) {
                header.writeTemplate(headerTemplates.push(header.tableName), clear);
            }
            header.writeData(childOf(data, "header"), grid, position, std::string(),
                             header.tableName);
            position += lines.unitsOf(&header);
            continue;
        }
        const kiv::BTree& record = line->object->tree();
        GArea* area = line->object->area;
        if (!record.isValid() || record.id().empty() || area == nullptr) continue;
        // Without exportall a record goes out if the options' selection has a child named by its
        // id; with no selection no record does.
        if (!exportAll && !(selection.isValid() && selection.at(record.id()).isValid())) continue;
        kiv::data::Record& repeatData = childOf(data, "repeat");
        std::string name = area->tableName;
        QColor colour = clear;
        if (colour1 != colour2) {
            // Read before writeData, so it counts what earlier lines left under repeat: 0 gives
            // _color1, 1 gives _color2. Skipped records write nothing and do not shift the
            // stripes.
            const bool second = repeatData.count() % 2 == 1;
            name += second ? "_color2" : "_color1";
            colour = second ? colour2 : colour1;
        }
        kiv::data::Record& repeatTemplates = childOf(templates, "repeat");
        // The suffixed name is the key, so one area can have two templates; the data gets the same
        // name.
        if (!repeatTemplates.at(name).isValid()) {
            area->writeTemplate(repeatTemplates.push(name), colour);
        }
        area->writeData(repeatData, grid, position, record.id(), name);
        // Counted in units, not lines: after an area of 3 units at position 1 the next line starts
        // at 4.
        position += lines.unitsOf(area);
    }
    return true;
}
