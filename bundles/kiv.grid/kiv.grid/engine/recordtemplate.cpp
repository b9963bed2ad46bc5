/*
 * Keeps the fields of a record template, each covering a block of columns and rows, and converts
 * that layout to pixels. fields_ owns the fields in index order and byName_ points into it, so
 * both must change together. After fields or sizes change, the counts and the pixel total are
 * stale until update() runs. rowSegments() cuts a record into track segments, and fieldRect()
 * works back from such segments to a field's full and visible rectangles, so both must agree on
 * what a segment's size, start and end mean.
 */
#include "kiv.grid/engine/recordtemplate.h"

#include <algorithm>

#include "kiv.grid/engine/columnaxis.h"
#include "kiv.grid/engine/pixellimits.h"
#include "kiv.grid/engine/rowitem.h"
#include "kiv.grid/engine/track.h"
#include "kiv.grid/idbfactory.h"
#include "kiv.grid/irecordtemplate.h"
#include "kiv.grid/istyletable.h"
#include "kiv.gui/input/iformats.h"

namespace kiv::grid {

IComponent* TemplateField::style(IStyleTable* table) {
    if (table == nullptr) return nullptr;
    unsigned int changes = 0;
    table->changeCount(changes);
    // The style is cached until another table is passed or the change count moves. styleResolved_
    // is kept apart from style_ so that a lookup ending in null is cached as well.
    if (!styleResolved_ || table != styleTable_ || changes != styleChanges_) {
        style_ = nullptr;
        if (table->findStyle(styleName, style_) != RESULT_OK || style_ == nullptr)
            style_ = table->defaultStyle();
        styleTable_ = table;
        styleChanges_ = changes;
        styleResolved_ = true;
    }
    return style_;
}

// The row's serial separates the rows, whereas sharedRenderKey() gives one key per template and
// field for all rows.
std::string ownerRenderKey(const TemplateField& field, const RowItem& row) {
    return std::to_string(row.serial()) + ":" + field.name;
}

std::string sharedRenderKey(const TemplateField& field) {
    return (field.owner != nullptr ? field.owner->name() : std::string()) + ":" + field.name;
}

RecordTemplateData::RecordTemplateData(std::string name, TemplateContext* registry)
    : name_(std::move(name)), registry_(registry) {}

RecordTemplateData::~RecordTemplateData() {
    if (component_ == nullptr) return;
    // The facade is detached before the reference is dropped, since it may live on through
    // references held elsewhere.
    if (IRecordTemplate* facade = IRecordTemplate::cast(component_))
        facade->attachTemplate(nullptr);
    component_->release();
}

RESULT RecordTemplateData::setField(const std::string& name, int column, int row, int columnSpan,
                                    int rowSpan, const CellType* cellType,
                                    const std::string& styleName, bool required) {
    if (column < 0 || row < 0 || columnSpan < 1 || rowSpan < 1) return RESULT_NONE;
    // Written as a subtraction so that a huge span cannot overflow column + columnSpan.
    if (columnSpan > kMaxCells - column || rowSpan > kMaxCells - row) return RESULT_NONE;
    TemplateField* target = field(name);
    if (target == nullptr) {
        fields_.push_back(std::make_unique<TemplateField>());
        target = fields_.back().get();
        target->name = name;
        target->index = static_cast<int>(fields_.size()) - 1;
        target->owner = this;
        byName_[name] = target;
    }
    // An existing field is overwritten in place: its earlier settings are dropped, but its index
    // and address stay, so byName_ and lastField_ still point at it.
    const int index = target->index;
    *target = TemplateField();
    target->name = name;
    target->index = index;
    target->owner = this;
    target->column = column;
    target->row = row;
    target->columnSpan = columnSpan;
    target->rowSpan = rowSpan;
    target->styleName = styleName;
    target->required = required;
    target->cellType = cellType;
    IDBFactory* factory = registry_ != nullptr ? IDBFactory::cast(registry_->dbFactory()) : nullptr;
    IComponent* formator = nullptr;
    // Without a cell type, a factory or a created formator the field is still kept and RESULT_OK
    // returned.
    if (cellType != nullptr && factory != nullptr &&
        factory->createFormator(cellType->formatorName, formator) == RESULT_OK &&
        formator != nullptr) {
        if (auto* format = gui::IFormator::cast(formator); format && cellType->formatorSettings)
            format->setAttribute(*cellType->formatorSettings);
        target->formator.reset(formator);
    }
    return RESULT_OK;
}

TemplateField* RecordTemplateData::field(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

TemplateField* RecordTemplateData::fieldAt(int index) const {
    if (index < 0 || index >= fieldCount()) return nullptr;
    return fields_[index].get();
}

RESULT RecordTemplateData::removeField(const std::string& name) {
    TemplateField* target = field(name);
    if (target == nullptr) return RESULT_NONE;
    // byName_ and lastField_ let go of the field before fields_ destroys it; the later fields then
    // move down, so the stored indexes are rewritten.
    byName_.erase(name);
    if (lastField_ == target) lastField_ = nullptr;
    fields_.erase(fields_.begin() + target->index);
    for (int i = 0; i < fieldCount(); ++i) fields_[i]->index = i;
    return RESULT_OK;
}

void RecordTemplateData::clearFields() {
    byName_.clear();
    fields_.clear();
    sizes_.clear();
    axisCount_ = rowCount_ = pixelsSizeTotal_ = 0;
    lastField_ = nullptr;
}

void RecordTemplateData::addSize(int size) {
    sizes_.push_back(clampPixels(size));
}

int RecordTemplateData::size(int index) const {
    if (index < 0 || index >= static_cast<int>(sizes_.size())) return defaultSize_;
    return sizes_[index];
}

void RecordTemplateData::setDefaultSize(int size) {
    defaultSize_ = clampPixels(size);
}

void RecordTemplateData::update() {
    pixelsSizeTotal_ = axisCount_ = rowCount_ = 0;
    lastField_ = nullptr;
    for (const auto& f : fields_) {
        axisCount_ = std::max(axisCount_, f->columnEnd());
        rowCount_ = std::max(rowCount_, f->rowEnd());
        // Picks the field reaching furthest right, then furthest down; on a full tie the earlier
        // one stays. Ends (3, 5), (4, 1) and (4, 2) select the third.
        if (lastField_ == nullptr || lastField_->columnEnd() < f->columnEnd() ||
            (lastField_->columnEnd() == f->columnEnd() && lastField_->rowEnd() < f->rowEnd()))
            lastField_ = f.get();
    }
    pixelsSizeTotal_ = rowsExtent(0, rowCount_ - 1);
}

TemplateField* RecordTemplateData::findField(int column, int row) const {
    for (const auto& f : fields_) {
        if (f->column <= column && column < f->columnEnd() && f->row <= row && row < f->rowEnd())
            return f.get();
    }
    return nullptr;
}

int RecordTemplateData::rowsExtent(int first, int last) const {
    // Both ends count, and last below first gives 0, which covers an empty template and the rows
    // above row 0.
    long long sum = 0;
    for (int i = first; i <= last; ++i) sum += size(i);
    return static_cast<int>(std::clamp<long long>(sum, -kMaxPixels * 1024LL, kMaxPixels * 1024LL));
}

void RecordTemplateData::rowSegments(Track& track, int offset, int& nextIndex, int& position,
                                     int part, RowItem* row, unsigned char parity) const {
    if (track.direction() != Track::Vertical) return;
    const auto segmentPart = static_cast<TrackPart>(part);
    if (offset <= 0) {
        for (int i = 0; i < rowCount_; ++i) {
            const int s = size(i);
            track.append({nextIndex++, s, position + s, position, row, i, segmentPart, parity});
            position += s;
        }
        return;
    }
    int start = position;
    int sum = 0;
    for (int i = 0; i < rowCount_; ++i) {
        sum += size(i);
        if (offset < sum) {
            // Rows wholly above the offset get no segment and use no index. With sizes 20, 30, 25,
            // offset 25 and position 100, row 1 runs from 100 to 125 and row 2 from 125 to 150,
            // the new position. Row 1 keeps its full size of 30, from which fieldRect() finds its
            // unclipped top, 95.
            const int end = position + sum - offset;
            track.append({nextIndex++, size(i), end, start, row, i, segmentPart, parity});
            start = end;
        }
    }
    if (offset < sum) position = position + sum - offset;
}

bool RecordTemplateData::fieldRect(const TemplateField& f, const ColumnAxis& axis,
                                   const Track& columns, const Track& rows,
                                   const TrackSegment& rowSegment, FieldRect& cell,
                                   FieldRect& visible) const {
    // Along the columns (axis index = template column + 1).
    if (f.columnSpan == 1) {
        const TrackSegment* segment = columns.segmentWithIndex(f.column + 1);
        if (segment == nullptr) return false;
        visible.x1 = segment->start;
        visible.x2 = segment->end - 2;
        cell.x1 = segment->end - segment->size;
        cell.x2 = segment->end;
    } else {
        const int first = f.column + 1;
        const int last = f.column + f.columnSpan;
        const TrackSegment* firstShown = nullptr;
        const TrackSegment* lastShown = nullptr;
        int hiddenBefore = 0;
        int hiddenAfter = 0;
        for (int i = first; i <= last; ++i) {
            const TrackSegment* segment = columns.segmentWithIndex(i);
            // Columns without a segment still widen the cell: one of width 40 followed by segments
            // 0 to 50 and 50 to 110 gives a cell from -40 to 109, visible from 0.
            if (segment == nullptr) {
                (firstShown == nullptr ? hiddenBefore : hiddenAfter) += axis.width(i);
                continue;
            }
            if (firstShown == nullptr) firstShown = segment;
            lastShown = segment;
            // Cleared at each shown column so that a gap between shown ones is not added to the
            // right edge.
            hiddenAfter = 0;
        }
        if (firstShown == nullptr) return false;
        visible.x1 = firstShown->start;
        cell.x1 = firstShown->end - firstShown->size - hiddenBefore;
        visible.x2 = cell.x2 = lastShown->end + hiddenAfter - 1;
    }
    // Along the rows.
    const int g = rowSegment.templateRow;
    if (f.rowSpan == 1) {
        if (f.row < g) return false;
        const TrackSegment* segment = rows.segmentWithIndex(rowSegment.index + (f.row - g));
        // The row check stops the index step from landing in the segment of a neighbouring record.
        if (segment == nullptr || segment->row != rowSegment.row) return false;
        visible.y1 = segment->start;
        cell.y1 = segment->end - segment->size;
        visible.y2 = cell.y2 = segment->end - 2;
        return true;
    }
    const int e = f.rowEnd();
    if (e <= g) return false;
    if (g < f.row) {
        const int base = rowSegment.end - rowSegment.size - rowsExtent(0, g - 1);
        cell.y1 = visible.y1 = base + rowsExtent(0, f.row - 1);
        cell.y2 = visible.y2 = cell.y1 + rowsExtent(f.row, e - 1) - 1;
    } else {
        // The current row lies inside the field, so the cell starts above it by the rows already
        // passed. With rows of 20, a field over rows 0 to 2 and row 1 showing 0 to 15, m is 40 and
        // the cell runs from -25 to 34, visible from 0.
        const int m = rowsExtent(f.row, g);
        cell.y1 = rowSegment.end - m;
        visible.y1 = rowSegment.start;
        cell.y2 = visible.y2 = rowSegment.end + rowsExtent(g + 1, e - 1) - 1;
    }
    return true;
}

}  // namespace kiv::grid
