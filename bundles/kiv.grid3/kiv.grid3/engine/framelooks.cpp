/*
 * Takes two snapshots of a grid, one before a change and one after, and turns their differences
 * into the region to repaint. GFrameLooks::of copies the settings first, then the segments, then
 * one look for each shown frame; changedIn compares two such snapshots, going from the settings
 * down to single frames. Styles and records are compared by content, because each snapshot holds
 * its own copies. GGrid::applyDefine shows the order needed: snapshot, new definition, layout,
 * second snapshot, update.
 */
#include "kiv.grid3/engine/framelooks.h"

#include <QWidget>
#include <map>
#include <optional>

#include "kiv.grid3/cells/gcache.h"
#include "kiv.grid3/engine/ggrid.h"

namespace {

// Two missing styles are alike and a missing one differs from a present one. Present ones are
// compared by content, since the copies in two snapshots never share an address.
bool sameStyle(const std::shared_ptr<const GCellStyle>& a,
               const std::shared_ptr<const GCellStyle>& b) {
    if (a == nullptr || b == nullptr) return a == b;
    return a->sameAs(*b);
}

bool sameRecord(const std::shared_ptr<const kiv::data::Record>& a,
                const std::shared_ptr<const kiv::data::Record>& b) {
    if (a == nullptr || b == nullptr) return a == b;
    return a->as(*b);
}

// The snapshot must not point at the bind's or cell's style: that may change or go away before the
// comparison, and the comparison would then read the new state or freed memory.
std::shared_ptr<const GCellStyle> keptStyle(const GCellStyle* style) {
    return style != nullptr ? std::make_shared<const GCellStyle>(*style) : nullptr;
}

// Gives the look a record object of its own, so that it does not refer back to a part that may be
// gone when the snapshots are compared.
std::shared_ptr<const kiv::data::Record> keptRecord(const kiv::data::Record& record) {
    auto kept = std::make_shared<kiv::data::Record>();
    kept->copyFrom(record);
    return kept;
}

}  // namespace

// A field that affects drawing has to be filled in partLooks and compared here; missing in either
// place, its change leaves old pixels on screen. The styles and records come last, so a difference
// in a plain field spares their comparison.
bool GFrameLooks::PartLook::sameAs(const PartLook& o) const {
    return text == o.text && key == o.key && renderName == o.renderName &&
           editorName == o.editorName && filter == o.filter && preferredWidth == o.preferredWidth &&
           preferredHeight == o.preferredHeight && sizePolicy == o.sizePolicy && type == o.type &&
           editor == o.editor && groupable == o.groupable && listEditor == o.listEditor &&
           sameStyle(style, o.style) && sameRecord(renderOptions, o.renderOptions) &&
           sameRecord(editorOptions, o.editorOptions);
}

bool GFrameLooks::FrameLook::sameAs(const FrameLook& o) const {
    if (!(rect == o.rect && visible == o.visible && background == o.background &&
          selected == o.selected && record == o.record && recordId == o.recordId &&
          cellType == o.cellType && cellText == o.cellText && sameStyle(style, o.style) &&
          bound == o.bound && kind == o.kind && firstData == o.firstData && checked == o.checked &&
          checkable == o.checkable && flags == o.flags && majorKey == o.majorKey)) {
        return false;
    }
    // A frame without a usable bind has no parts: two such frames are alike here, while one with
    // parts and one without differ.
    if (parts == nullptr || o.parts == nullptr) return parts == o.parts;
    // The sizes must agree before the loop, which indexes both vectors with the same i. Parts are
    // compared by position, so the same parts in another order count as a change.
    if (parts->size() != o.parts->size()) return false;
    for (std::size_t i = 0; i < parts->size(); ++i) {
        if (!(*parts)[i].sameAs((*o.parts)[i])) return false;
    }
    return true;
}

bool GFrameLooks::SegmentLook::operator==(const SegmentLook& o) const {
    return start == o.start && end == o.end && size == o.size && unit == o.unit &&
           unitInLine == o.unitInLine && kind == o.kind && hasLine == o.hasLine &&
           lineIndex == o.lineIndex && lineFlags == o.lineFlags;
}

// Any difference here repaints the whole view. If the selection moves from one record to another,
// selectedCount may stay 1; currentRecord or the selected flag of the frames then shows the move.
bool GFrameLooks::Settings::operator==(const Settings& o) const {
    return scale == o.scale && orientation == o.orientation && viewWidth == o.viewWidth &&
           viewHeight == o.viewHeight && background == o.background && gridColour == o.gridColour &&
           rulerColour == o.rulerColour && borderColour == o.borderColour &&
           alternate1 == o.alternate1 && alternate2 == o.alternate2 &&
           alternate1On == o.alternate1On && alternate2On == o.alternate2On &&
           antialias == o.antialias && indentStep == o.indentStep &&
           gridLineStyle == o.gridLineStyle && horizontalLines == o.horizontalLines &&
           verticalLines == o.verticalLines && currentRecord == o.currentRecord &&
           selectedCount == o.selectedCount && hover == o.hover;
}

std::shared_ptr<const std::vector<GFrameLooks::PartLook>> GFrameLooks::partLooks(
    const GArea::Bind& bind) {
    auto looks = std::make_shared<std::vector<PartLook>>();
    for (const auto& part : bind.parts) {
        PartLook& p = looks->emplace_back();
        p.text = part->text;
        p.key = part->key;
        p.renderName = part->renderName;
        p.editorName = part->editorName;
        p.filter = part->filter;
        p.preferredWidth = part->preferredWidth;
        // The preferred height places a fixed part only.
        if (part->sizePolicy == GAreaPart::Fixed) p.preferredHeight = part->preferredHeight;
        p.sizePolicy = part->sizePolicy;
        p.type = part->type;
        p.editor = part->hasEditor();
        p.groupable = part->groupable;
        p.listEditor = part->listEditor;
        p.style = keptStyle(part->style);
        p.renderOptions = keptRecord(part->renderOptionsRecord);
        p.editorOptions = keptRecord(part->editorOptions);
    }
    return looks;
}

// Reads the layout and frames as they stand and does no layout itself, so the caller lays out
// first. The grid is not const because the binds' styles are switched for a moment while they are
// read.
GFrameLooks GFrameLooks::of(GGrid& grid) {
    GFrameLooks looks;
    GGridView& view = grid.view;
    Settings& s = looks.settings_;
    s.scale = grid.unitScale();
    s.orientation = grid.layout.orientation();
    s.viewWidth = view.viewWidth;
    s.viewHeight = view.viewHeight;
    s.background = view.background;
    s.gridColour = view.gridColour;
    s.rulerColour = view.rulerColour;
    s.borderColour = view.borderColour;
    s.alternate1 = view.alternate1;
    s.alternate2 = view.alternate2;
    s.alternate1On = view.alternate1On;
    s.alternate2On = view.alternate2On;
    s.antialias = view.antialias;
    s.indentStep = view.indentStep;
    s.gridLineStyle = grid.gridLineStyle;
    s.horizontalLines = grid.horizontalGridLines;
    s.verticalLines = grid.verticalGridLines;
    const kiv::BTree current = view.selection.currentRowTree();
    // No current row is kept as an empty id, so two snapshots without one compare as equal.
    s.currentRecord = current.isValid() ? current.id() : std::string();
    s.selectedCount = view.selection.selectedCount();
    s.hover = view.selection.hasHover();
    s.paintedWhole =
        grid.treeLevels() > 1 || grid.isFormMode() || grid.cache()->currentEditor() != nullptr;
    // The segments and frames stay empty here. This is harmless because changedIn asks for
    // paintedWhole before it compares them; otherwise two such snapshots could pass for unchanged.
    if (s.paintedWhole) return looks;

    for (const GLineSegment& segment : grid.layout.lineView.segments) {
        // The values follow the order in which SegmentLook declares its fields, so a field moved
        // or inserted there must be moved here too. The index and flags stay 0 for a segment
        // without a line.
        SegmentLook& look = looks.lines_.emplace_back(
            SegmentLook{segment.start, segment.end, segment.size, segment.unit, segment.unitInLine,
                        segment.kind, segment.line != nullptr});
        if (segment.line != nullptr) {
            look.lineIndex = segment.line->index;
            look.lineFlags = segment.line->flags;
        }
    }
    for (const GAxisSegment& segment : grid.layout.crossView.segments) {
        // The cross segment's index goes in the unit field, and 0 in unitInLine. These looks are
        // compared with other cross segments, never with line segments.
        looks.cross_.push_back(
            SegmentLook{segment.start, segment.end, segment.size, segment.index, 0, segment.kind});
    }
    // One bind usually serves many frames, so its parts are copied once: 200 frames over 5 binds
    // make 5 vectors, not 200. The bind addresses serve as keys within this call alone.
    std::map<const GArea::Bind*, std::shared_ptr<const std::vector<PartLook>>> partsOfBinds;
    for (const auto& entry : view.frames) {
        const GCellFrame& frame = *entry.second;
        FrameLook& look = looks.frames_.emplace_back();
        look.rect = frame.rect;
        look.visible = frame.visible;
        look.background = view.lineBackground(frame.line);
        look.selected = frame.line != nullptr && view.selection.isSelected(frame.line);
        kiv::BTree record;
        if (frame.line != nullptr && frame.line->object != nullptr) {
            record = frame.line->object->tree();
        }
        look.record = record.isValid();
        if (look.record) look.recordId = record.id();
        if (frame.cell != nullptr) {
            look.cellType = frame.cell->type;
            look.cellText = frame.cell->text;
        }
        GArea::Bind* bind = frame.bind;
        // Such a frame keeps its cell's own style, and its bind fields stay at their defaults with
        // bound false. It therefore differs from a bound frame at the same place.
        if (bind == nullptr || frame.line == nullptr || frame.line->object == nullptr) {
            if (frame.cell != nullptr) look.style = keptStyle(&frame.cell->style);
            continue;
        }
        // The style the paint draws with: the grid's style of the record's field, if any.
        if (record.isValid()) bind->resolveStyle(&grid, record.id());
        look.style = keptStyle(bind->style);
        // The bind is shared, so the style is copied before this reset. Without the reset, a later
        // frame of the bind with no valid record would be kept with the previous record's style.
        bind->restoreStyle();
        look.bound = true;
        look.kind = bind->kind;
        look.firstData = bind->firstData;
        look.checked = bind->checked;
        look.checkable = bind->checkable;
        look.flags = bind->flags;
        look.majorKey = bind->majorKey;
        // The lookup inserts a null entry for a new bind; as parts is a reference, filling it also
        // fills the map for the frames that follow.
        std::shared_ptr<const std::vector<PartLook>>& parts = partsOfBinds[bind];
        if (parts == nullptr) parts = partLooks(*bind);
        look.parts = parts;
    }
    return looks;
}

QRegion GFrameLooks::changedIn(const GFrameLooks& after, const QRect& whole) const {
    // A view painted whole (trees, form mode, an open editor) keeps no frames to compare.
    if (settings_.paintedWhole || after.settings_.paintedWhole || !(settings_ == after.settings_) ||
        lines_ != after.lines_ || cross_ != after.cross_) {
        return QRegion(whole);
    }
    // Frames are matched by their place; a frame without a like one at its place is repainted
    // there, with the unit its borders may reach beyond it.
    const auto placeOf = [](const FrameLook& look) {
        return std::make_tuple(look.visible.x(), look.visible.y(), look.visible.width(),
                               look.visible.height());
    };
    // Several frames can have the same visible rectangle, hence a multimap. The places are matched
    // exactly, so a frame shifted by a fraction of a unit counts as another place.
    std::multimap<std::tuple<qreal, qreal, qreal, qreal>, const FrameLook*> before;
    for (const FrameLook& look : frames_) before.emplace(placeOf(look), &look);
    // One scale serves both snapshots, as differing scales have already returned the whole view.
    const float s = settings_.scale;
    QRegion changed;
    const auto repaint = [&](const QRectF& units) {
        // Borders are drawn up to a unit beyond the frame.
        const QRectF reach = units.adjusted(-1, -1, 1, 1);
        // At scale 1.5 a frame at (10, 5) sized 20 x 8 grows to (9, 4) sized 22 x 10, which is
        // (13.5, 6) sized 33 x 15 in pixels. Rounding outwards gives (13, 6) sized 34 x 15, and
        // the extra pixel on each side (12, 5) sized 36 x 17.
        const QRectF pixels(reach.x() * s, reach.y() * s, reach.width() * s, reach.height() * s);
        changed += pixels.toAlignedRect().adjusted(-1, -1, 1, 1);
    };
    for (const FrameLook& look : after.frames_) {
        bool same = false;
        const auto range = before.equal_range(placeOf(look));
        for (auto found = range.first; found != range.second; ++found) {
            if (found->second != nullptr && found->second->sameAs(look)) {
                // Uses up the earlier frame, so it can match once: of two equal frames now at a
                // place that held one, the second is repainted.
                found->second = nullptr;
                same = true;
                break;
            }
        }
        if (!same) repaint(look.visible);
    }
    // What is left had no like frame afterwards. A frame that moved is thus repainted at its old
    // place here and at its new place by the loop above.
    for (const auto& left : before) {
        if (left.second != nullptr) repaint(left.second->visible);
    }
    return changed.intersected(whole);
}

// A taken layout repaints only what it draws differently.
void GGrid::applyDefine(const kiv::data::Record& define) {
    // What is shown now, so that only the frames the definition draws differently are painted.
    std::optional<GFrameLooks> shown;
    // Must come before setDefine, which alters what is read here. A grid without a widget takes no
    // snapshot and is just laid out again.
    if (widget_ != nullptr) shown = GFrameLooks::of(*this);
    layout.lines.setDefine(define, layout);
    // The definition dropped the lines: build them again now, so what reads them (an export,
    // a hit test) sees the records before the next paint.
    layOut(true);
    if (!shown) return;
    // As a paint would, the header's table named to a tree without one.
    nameHeaderTable();
    // The second snapshot is taken after the layout and the header naming, so that it holds what
    // the next paint will draw.
    const QRegion changed = shown->changedIn(GFrameLooks::of(*this), widget_->rect());
    if (!changed.isEmpty()) widget_->update(changed);
}
