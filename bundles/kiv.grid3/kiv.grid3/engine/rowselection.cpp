/*
 * Keeps the selected and hovered lines of a grid and paints their highlights. Each selected line
 * is an entry pairing its serial with its record id, and a set of the serials mirrors the entries
 * for lookup, so the two must change together. Serials name the laid-out lines, while record ids
 * carry the selection over to a new layout, where remap looks the lines up again. Edits raise the
 * changed flag, and paint lowers it after drawing.
 */
#include "kiv.grid3/engine/rowselection.h"

#include <QPainter>
#include <QStringList>
#include <QTextDocument>
#include <algorithm>

#include "kiv.grid3/data/dbobject.h"
#include "kiv.grid3/engine/glines.h"
#include "kiv.grid3/engine/gridcontext.h"
#include "kiv.grid3/engine/gridlayout.h"
#include "kiv.grid3/irecordsource.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/base/result.h"

// Does not look for duplicates: callers first check that the line is not selected or empty the
// selection.
void GRowSelection::add(GLine* line) {
    entries_.push_back({line->serial, line->recordId()});
    serials_.insert(line->serial);
}

void GRowSelection::removeAll() {
    entries_.clear();
    serials_.clear();
}

bool GRowSelection::isSelected(const GLine* line) const {
    return line != nullptr && serials_.count(line->serial) != 0;
}

// Multiple mode adds the line unless the pick is exclusive, Single mode replaces the selection,
// and any other mode refuses. False means that nothing changed.
bool GRowSelection::select(GLine* line, bool exclusive) {
    if (grid_->isFormMode() || line == nullptr) return false;
    if (mode == Multiple) {
        if (exclusive) {
            // Only a selection of exactly this line is left alone. With three lines selected, an
            // exclusive pick of one of them clears all three and adds that one again.
            if (entries_.size() == 1 && isSelected(line)) return false;
            removeAll();
        }
        if (isSelected(line)) return false;
        add(line);
    } else if (mode == Single) {
        if (isSelected(line)) return false;
        removeAll();
        add(line);
    } else {
        return false;
    }
    changed = true;
    return true;
}

bool GRowSelection::selectCurrent(GLine* line) {
    if (grid_->isFormMode() || (mode != Single && mode != Multiple) || line == nullptr ||
        isSelected(line)) {
        return false;
    }
    removeAll();
    // The hover moves along because currentRowTree tries the hovered record before the selected
    // ones.
    hoveredLine = line->serial;
    hoveredRecordId = line->recordId();
    add(line);
    changed = true;
    return true;
}

bool GRowSelection::clearSelection() {
    const bool had = !entries_.empty();
    removeAll();
    changed = had;
    return had;
}

bool GRowSelection::deselect(const GLine* line) {
    if (!isSelected(line)) return false;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& entry) { return entry.serial == line->serial; }),
                   entries_.end());
    serials_.erase(line->serial);
    changed = true;
    return true;
}

void GRowSelection::selectedIds(std::vector<std::string>& out) const {
    // The set sorts the ids and drops repeats; they are then appended to what the caller's list
    // already holds.
    std::set<std::string> ids;
    for (const Entry& entry : entries_) {
        if (!entry.recordId.empty()) ids.insert(entry.recordId);
    }
    out.insert(out.end(), ids.begin(), ids.end());
}

kiv::BTree GRowSelection::currentRowTree() const {
    const GRepeatLayout& lines = grid_->gridLayout().lines;
    const auto lineOf = [&](const std::string& id) -> GLine* {
        if (id.empty()) return nullptr;
        GLine* line = lines.scrolling.lineForKey(id);
        return line != nullptr ? line : lines.locked.lineForKey(id);
    };
    // The hovered record wins, then the first selected entry whose record is laid out. Scrolling
    // lines are searched before locked ones, and nil is returned when no line is found.
    GLine* line = lineOf(hoveredRecordId);
    for (auto it = entries_.begin(); line == nullptr && it != entries_.end(); ++it) {
        line = lineOf(it->recordId);
    }
    return line != nullptr ? line->object->tree() : kiv::BTree::nil();
}

// Entries keep their order and take the serial of the line that now shows their record. One
// without a record id, or whose record is not laid out, is dropped.
void GRowSelection::remap(const GRepeatLayout& lines) {
    std::vector<Entry> kept;
    serials_.clear();
    for (const Entry& entry : entries_) {
        if (entry.recordId.empty()) continue;
        GLine* line = lines.scrolling.lineForKey(entry.recordId);
        if (line == nullptr) line = lines.locked.lineForKey(entry.recordId);
        // Two entries whose ids lead to the same line would repeat its serial, so the second is
        // dropped.
        if (line == nullptr || serials_.count(line->serial) != 0) continue;
        kept.push_back({line->serial, entry.recordId});
        serials_.insert(line->serial);
    }
    // Entries are only dropped here, never added, so a differing count means a loss; new serials
    // alone do not raise the flag.
    if (kept.size() != entries_.size()) changed = true;
    entries_ = std::move(kept);
}

void GRowSelection::renameIds(const std::function<bool(std::string&)>& rename) {
    std::vector<Entry> kept;
    for (Entry& entry : entries_) {
        // The callback edits the id in place and answers whether to keep the entry. Entries
        // without an id are kept without asking.
        if (entry.recordId.empty() || rename(entry.recordId)) {
            kept.push_back(std::move(entry));
        } else {
            serials_.erase(entry.serial);
            changed = true;
        }
    }
    entries_ = std::move(kept);
    // The hover holds a record id too, which the callback was not applied to, so it is forgotten.
    clearHover();
}

void GRowSelection::clearHover() {
    if (hoveredLine != 0) changed = true;
    hoveredLine = 0;
    hoveredRecordId.clear();
    hoveredPart = nullptr;
    hoveredFrame.clear();
    overClearArea = false;
    clearAllowed = false;
}

// The bound view names the current record, or the local source's cursor when no view is bound.
// Only scrolling lines are searched, so a current record shown just among the locked lines gives
// null.
GLine* GRowSelection::currentLine() const {
    if (!grid_->dbObject()->hasData()) return nullptr;
    std::string key;
    int answer = 0;
    if (kiv::mvc3::IDBView* view = grid_->dbObject()->boundView()) {
        answer = view->getCurrentObjectId(key);
    } else {
        answer = grid_->dbObject()->localSource().getCursor(key);
    }
    if (answer != kiv::RESULT_OK || key.empty()) return nullptr;
    return grid_->gridLayout().lines.scrolling.lineForKey(key);
}

void GRowSelection::paint(QPainter& painter, bool widgetHasFocus) {
    if (grid_->isFormMode()) return;
    GLine* current = currentLine();
    if (current != nullptr) {
        // In Single mode the selection follows the current record at each paint; without a current
        // line it stays as it was.
        if (mode == Single) {
            removeAll();
            add(current);
        } else if (mode == Multiple && isSelected(current)) {
            for (Entry& entry : entries_) {
                if (entry.serial == current->serial) entry.recordId = current->recordId();
            }
        }
    }
    // Width 0 makes a cosmetic pen in Qt, one pixel wide at any painter scale.
    const QPen firstPen(QColor(0, 100, 100, 50), 0);
    painter.save();
    painter.setPen(firstPen);
    GGridLayout& layout = grid_->gridLayout();
    const bool downwards = layout.orientation() == 2;
    // The viewport is brought to layout units: a width of 600 at scale 2 gives 300.
    const float across =
        float(downwards ? layout.viewport.width() : layout.viewport.height()) / grid_->unitScale();
    const std::vector<GLineSegment>& segments = layout.lineView.segments;
    for (std::size_t i = 0; i < segments.size();) {
        GLine* line = segments[i].line;
        const float start = segments[i].start;
        // Neighbouring segments of one line become one block: 10 to 20 and 20 to 35 are painted
        // once, from 10 to 35.
        std::size_t j = i;
        while (j + 1 < segments.size() && segments[j + 1].line == line) ++j;
        const float end = segments[j].end;
        // Moved past the run before the tests below, so a skipped line cannot stall the loop.
        i = j + 1;
        if (line == nullptr || dynamic_cast<GHeadObject*>(line->object.get()) != nullptr) {
            continue;
        }
        const bool selected = isSelected(line);
        const bool hovered = hoveredLine == line->serial;
        const bool isCurrent = line == current;
        if (!selected && !(highlight && hovered) && !isCurrent) continue;
        const QColor colour =
            selected ? (widgetHasFocus ? focusColour : noFocusColour) : hoverColour;
        const QRectF block = downwards ? QRectF(0, start, across, end - start)
                                       : QRectF(start, 0, end - start, across);
        const QColor currentFill = widgetHasFocus ? currentColour : noFocusColour;
        // The current line's fill wins over the selection and hover colours. Without highlight,
        // hovering alone paints nothing.
        if (highlight) {
            if (hovered) painter.drawRect(block);
            painter.fillRect(block, isCurrent ? currentFill : colour);
        } else {
            painter.fillRect(
                block, isCurrent ? currentFill : (widgetHasFocus ? focusColour : noFocusColour));
        }
        if (isCurrent) {
            painter.setPen(QPen(QColor(50, 50, 50, widgetHasFocus ? 128 : 40), 0));
            painter.drawRect(block);
            // The hover outline of a later line uses the first pen again.
            painter.setPen(firstPen);
        }
    }
    painter.restore();
    changed = false;
}

QString GRowSelection::tooltipText(const QList<QVariant>& values, bool fieldFlag,
                                   const std::wstring& field, const std::wstring* listenerText) {
    if (values.isEmpty()) return QString();
    QStringList texts;
    for (const QVariant& value : values) {
        // Values of other types are skipped: the strings a and b with a number between them give
        // "a b".
        if (value.type() == QVariant::String) texts << value.toString();
    }
    const QString joined = texts.join(QLatin1Char(' '));
    if (!fieldFlag || field.empty()) {
        // As a paragraph of its own, so markup in a value is shown as typed.
        return joined.isEmpty() ? joined : Qt::convertFromPlainText(joined, Qt::WhiteSpaceNormal);
    }
    // A listener's text replaces both the field name and the values, but only when the field form
    // is asked for and the field is named.
    if (listenerText != nullptr) return QString::fromStdWString(*listenerText);
    // The bold tag makes Qt read the tip as rich text, so name and values are escaped to show
    // their own markup characters as typed.
    return QStringLiteral("<b>") + QString::fromStdWString(field).toHtmlEscaped() +
           QStringLiteral("</b> : ") + joined.toHtmlEscaped();
}
