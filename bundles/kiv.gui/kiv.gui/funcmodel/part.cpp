/*
 * Builds, measures and hit-tests one rectangular part whose ports are child records grouped in
 * named sections. buildPorts fills the part's record with values and sections, and relayout then
 * derives the port lists, caption and size from it and ends in updateAnchors, which gives the
 * ports their connection points. The rect, header rows and list top are in grid units, while
 * anchors and hit points are in those units times the style's unit. The section handles that
 * lookups and hit tests read are set by relayout, so it has to run first. Layouts can pass from
 * one part to another through takeLayout and adoptLayout, and several flags record which earlier
 * results may be reused.
 */
#include "kiv.gui/funcmodel/part.h"

#include <QFontMetrics>
#include <QStringBuilder>
#include <algorithm>

#include "kiv.gui/funcmodel/model.h"
#include "kiv.gui/funcmodel/modelstyle.h"
#include "kiv.gui/funcmodel/portkind.h"
#include "kiv.gui/funcmodel/portsections.h"
#include "kiv.gui/funcmodel/textvalue.h"
#include "kiv.gui/funcmodel/tooltips.h"
#include "kiv/base/codepage.h"
#include "kiv/data/variant.h"

namespace ds {

using kiv::data::Record;
using kiv::data::RecordRef;

// bindService recognises this object by its address, so pass the returned reference on; a copy of
// it would be stored like an ordinary binding.
const Binding& emptyBinding() {
    static const Binding empty;
    return empty;
}

// Entries are kept sorted by the address of the port's record, which is what makes this binary
// search valid. Code that changes entries_ directly has to keep that order.
template <class V>
typename std::vector<typename PortMap<V>::Entry>::iterator PortMap<V>::lowerBound(
    const Record& port) {
    return std::lower_bound(entries_.begin(), entries_.end(), &port,
                            [](const Entry& entry, const Record* key) { return entry.key < key; });
}

// An address match alone is not enough, because a new record may sit where an old one was. The
// stored PortRef has to confirm the identity, and a stale entry counts as not found.
template <class V>
V* PortMap<V>::find(const Record& port) {
    if (!port.isValid()) return nullptr;
    auto it = lowerBound(port);
    if (it == entries_.end() || it->key != &port || !it->port->is(port)) return nullptr;
    return &it->value;
}

template <class V>
const V* PortMap<V>::find(const Record& port) const {
    return const_cast<PortMap<V>*>(this)->find(port);
}

// Unlike find, this does not test that the port is valid, so callers do so first. The reference
// points into a vector: a later insertion or erasure can invalidate it, so use it before touching
// the map again.
template <class V>
V& PortMap<V>::obtain(const Record& port) {
    auto it = lowerBound(port);
    if (it != entries_.end() && it->key == &port) {
        // An entry left by a record gone from this address starts over.
        if (!it->port->is(port)) {
            it->port = PortRef(port);
            it->value = V();
        }
        return it->value;
    }
    // The iterator from lowerBound is already the sorted position, so inserting there keeps the
    // order without another sort.
    return entries_.insert(it, Entry{&port, PortRef(port), V()})->value;
}

template <class V>
bool PortMap<V>::erase(const Record& port) {
    if (!port.isValid()) return false;
    auto it = lowerBound(port);
    if (it == entries_.end() || it->key != &port || !it->port->is(port)) return false;
    entries_.erase(it);
    return true;
}

// The member templates are defined in this source file, so these instantiations are what lets
// other translation units link against the two maps.
template class PortMap<Binding>;
template class PortMap<PortAnchor>;

namespace {

const QString& typeLabel() {
    static const QString label = QString::fromUtf8("类型 : ");
    return label;
}

const QString& nameLabel() {
    static const QString label = QString::fromUtf8("\n名称 : ");
    return label;
}

// Whether a part record holds the values buildPorts and relayout give it, and no other: read in
// one walk of its four values, in place where they are stored as they are written.
bool holdsBuiltValuesOnly(const Record& record, const std::string& key, const std::string& typeId,
                          const std::string& definitionKeyword) {
    // With exactly four values and all four flags set at the end, there is no room for an
    // additional value, so a fifth property fails here without a walk.
    if (record.propertyCount() != 4) return false;
    bool typed = false;
    bool keyed = false;
    bool located = false;
    bool identified = false;
    static const std::string typeKey("type");
    static const std::string locatedKey("located");
    static const std::string handleKey("parthandle");
    for (auto it = record.const_property_begin(); !it.atEnd(); ++it) {
        const std::string& name = it.name();
        const kiv::data::Variant& value = it.value();
        if (name == typeKey) {
            typed = textIs(value, typeId);
        } else if (name == key) {
            keyed = textIs(value, definitionKeyword);
        } else if (name == locatedKey) {
            // get writes into located first and the flag is then tested, so a stored false is
            // rejected just like a value that cannot be read as a bool.
            located = value.get(located) && located;
        } else if (name == handleKey) {
            // Only the readability of the id is checked, not its value, since startOver writes the
            // current handle again whatever the result.
            unsigned long long id = 0;
            identified = value.get(id);
        }
    }
    return typed && keyed && located && identified;
}

// A missing section counts as empty, which lets the layout and hit-test code skip separate
// validity checks.
int sectionCount(const RecordRef& section) {
    return section->isValid() ? static_cast<int>(section->count()) : 0;
}

}  // namespace

// An interface part differs from an ordinary one from the start: it is expanded, has no self port
// and puts its side ports on the right.
Part::Part(Model* model, const QRect& rect_, const QBrush& brush_, const QPen& pen_,
           const std::string& name, bool interfacePart)
    : record(name),
      brush(brush_),
      pen(pen_),
      rect(rect_),
      expanded(interfacePart),
      isInterface(interfacePart),
      hasSelfPort(!interfacePart),
      portsOnRight(interfacePart),
      owner(model) {
    applyLook(false);
    updateCaption();
}

Part::~Part() {
    leaveModel();
}

// Takes the part out of the model and gives its id back. The destructor calls it too, so a part
// may already have left: resetting entry and zeroing handle_ keeps the id from being dropped
// twice.
void Part::leaveModel() {
    // A scene part's entry is the UI view's own node record: only the id goes.
    if (isScenePart && entry->isValid()) {
        entry->removeProperty("parthandle");
    } else if (entry->isValid()) {
        entry->removeFromParent();
    }
    entry.reset();
    if (handle_ != 0 && owner != nullptr) owner->partIds.drop(handle_);
    handle_ = 0;
}

// Ids are issued on first use, with 0 meaning none yet. A part without an owner keeps returning 0,
// and one that has left its model gets a new id if asked again.
uint64_t Part::handle() {
    if (handle_ == 0 && owner != nullptr) handle_ = owner->partIds.issue(this);
    return handle_;
}

void Part::applyLook(bool external) {
    const ModelStyle& style = modelStyle();
    pen = external ? style.externalPartPen : style.partPen;
    brush = external ? style.externalPartBrush : style.partBrush;
}

void Part::clear() {
    record.clear();
    anchors.clear();
    propertyBindings.clear();
    serviceBindings.clear();
    leftPorts.clear();
    rightPorts.clear();
    entry.reset();
    displayName.clear();
    portSource.clear();
    // The reuse flags describe the lists and anchors just emptied, so they have to fall with them;
    // otherwise the next relayout would keep empty lists.
    portsAsBuilt = false;
    listsKept_ = false;
    anchored_ = AnchorPlacement();
}

// Depends on the type value in the record, and without one the caption is empty. An interface part
// shows its type alone; others add the last piece of their name, or the display name if they have
// no name.
void Part::updateCaption() {
    static const std::string typeKey("type");
    std::string type;
    if (!record.getValueByName(typeKey, type)) {
        caption.clear();
        return;
    }
    if (isInterface) {
        caption = QString::fromStdString(type);
        return;
    }
    const std::string& partName = name();
    if (!partName.empty()) {
        size_t from = 0;
        if (partName.size() >= 2) {
            const size_t dot = partName.rfind('.');
            // Only the text after the last dot is shown, so "a.b.valve" gives "valve". A dot in
            // first position does not split: ".x" is shown whole.
            if (dot != std::string::npos && dot >= 1) from = dot + 1;
        }
        const char* shown = partName.data() + from;
        const size_t length = partName.size() - from;
        QString last;
        // Plain ASCII without zero bytes is the same in Latin-1 and can be taken directly.
        // Anything else goes through the code page conversion.
        if (std::all_of(shown, shown + length, [](char c) { return (c & 0x80) == 0 && c != 0; })) {
            last = QString::fromLatin1(shown, int(length));
        } else {
            std::wstring wide;
            kiv::ansiToUnicode(std::string_view(shown, length), wide);
            last = QString::fromStdWString(wide);
        }
        caption = typeLabel() % QString::fromStdString(type) % nameLabel() % last;
    } else if (!displayName.empty()) {
        caption = typeLabel() % QString::fromStdString(type) % nameLabel() %
                  QString::fromStdWString(displayName);
    } else {
        caption = typeLabel() % QString::fromStdString(type);
    }
}

// Writes three of the four values that holdsBuiltValuesOnly looks for; relayout adds the fourth,
// "located". With the section cache open, the sections come from a kept set if there is one and
// are otherwise copied one by one.
void Part::buildPorts(const std::string& key, const std::string& typeId, const Record& definition) {
    record.setValueByName("type", typeId);
    record.setValueByName(key, definition.keyword());
    record.setValueByName("parthandle", static_cast<unsigned long long>(handle()));
    portSource = PortSectionCache::sourceOf(key, typeId, definition);
    if (owner != nullptr && owner->portSections.isOpen()) {
        PortSectionCache& cache = owner->portSections;
        const Record& sections = cache.sectionsOf(portSource, definition);
        // A part record with children of its own keeps them apart from the taken sections.
        const bool bare = record.count() == 0;
        PortLayout layout;
        // takeKept is only tried on a bare record, so a record with children never receives kept
        // sections or their layout.
        if (!bare || !cache.takeKept(portSource, sections, record, layout)) {
            for (unsigned i = 0; i < sections.count(); ++i) {
                const Record& section = sections.const_at(i);
                record.push(section.keyword()).copyFrom(section, false);
            }
            if (bare) PortSectionCache::watchSections(record);
        }
        portsAsBuilt = bare;
        // This must come before relayout, which reads listsKept_ once and clears the lists if it
        // is not set.
        if (layout.laidOut) adoptLayout(std::move(layout));
    } else {
        copyPortSections(definition, record);
        portsAsBuilt = false;
    }
    relayout();
}

// Readies an existing part for use again at a new place. The sections in the record must still be
// the ones its port lists were made from, because both ways out reuse those lists. Only the
// top-left corner of the given rect lasts, as the size is either restored or measured anew.
void Part::startOver(const QRect& at, const std::string& key, const std::string& typeId,
                     const Record& definition) {
    flags = 0;
    hoveredPort.reset();
    isExternal = false;
    applyLook(false);
    groupRecord.reset();
    propertyBindings.clear();
    serviceBindings.clear();
    // The connectors went with the model's clear, without leaving the anchors.
    forgetConnectors();
    // The old expansion and size are saved before being overwritten, since the shortcut below
    // compares them with the last layout.
    const bool wasExpanded = expanded;
    expanded = isInterface;
    const QSize size = rect.size();
    rect = at;
    const bool built = holdsBuiltValuesOnly(record, key, typeId, definition.keyword());
    if (!built) {
        record.clearProperty();
        record.setValueByName("type", typeId);
        record.setValueByName(key, definition.keyword());
    }
    record.setValueByName("parthandle", static_cast<unsigned long long>(handle()));
    // A named part's caption leaves its display name out.
    const bool sameCaption = !name().empty() || displayName.empty();
    displayName.clear();
    // The same record (its name, type and untouched sections), expansion and style give the
    // same lists, rows, caption and size: only the anchors follow the rect.
    const ModelStyle& style = modelStyle();
    // A size changed through setGeometry differs from laidOutSize_, so such a part takes the full
    // relayout and returns to its measured size.
    if (built && sameCaption && wasExpanded == expanded && laidOutFonts_ == style.fontGeneration &&
        laidOutUnit_ == style.unit && size == laidOutSize_) {
        rect.setSize(size);
        updateAnchors();
        return;
    }
    // The side port lists are those of the sections; the anchors follow the rect.
    listsKept_ = true;
    relayout();
}

// Moves the port lists and anchors out, leaving this part with none, so its next relayout starts
// from nothing. The placement goes along with them, so the adopting part can shift the anchors by
// the distance between the two rects.
PortLayout Part::takeLayout() {
    PortLayout layout;
    layout.left.swap(leftPorts);
    layout.right.swap(rightPorts);
    layout.portsOnRight = portsOnRight;
    // The self port's anchor belongs to this part's own record.
    if (const PortAnchor* self = anchors.find(record)) layout.selfPoint = self->point;
    layout.placement = anchored_;
    // The self anchor is keyed by this part's record and would mean nothing to another part, so
    // its point is read first and its entry removed before the swap. Connectors are forgotten
    // before the swap as well, so none travel with the layout.
    anchors.erase(record);
    forgetConnectors();
    std::swap(layout.anchors, anchors);
    listsKept_ = false;
    anchored_ = AnchorPlacement();
    layout.laidOut = true;
    return layout;
}

// Takes over a layout only if the side arrangement matches and this part has no lists or anchors
// yet; otherwise it leaves the layout untouched and relayout does the work.
void Part::adoptLayout(PortLayout&& layout) {
    if (layout.portsOnRight != portsOnRight || !leftPorts.empty() || !rightPorts.empty() ||
        !anchors.empty())
        return;
    leftPorts.swap(layout.left);
    rightPorts.swap(layout.right);
    std::swap(anchors, layout.anchors);
    // Adds the self anchor under this part's own record, which brings the anchor count back to
    // what the placement was recorded for.
    if (hasSelfPort) anchors.obtain(record).point = layout.selfPoint;
    anchored_ = layout.placement;
    listsKept_ = true;
}

// Looks up the sections, splits the side ports over two lists, then works out header, size and
// anchors. With listsKept_ set, the lists stay and only the rest is worked out. The flag holds for
// one call.
bool Part::relayout() {
    const int unit = modelStyle().unit;
    const bool listsKept = listsKept_;
    listsKept_ = false;
    if (!listsKept) {
        leftPorts.clear();
        rightPorts.clear();
        anchored_ = AnchorPlacement();
    }
    selfPort = record;
    propertySection = record.at(std::string("properties"));
    serviceSection = record.at(std::string("services"));
    signalSection = record.at(std::string("signals"));
    signalSlotSection = record.at(std::string("signalslots"));
    notifySlotSection = record.at(std::string("notifyslots"));
    plugSection = record.at(std::string("plugs"));
    plugSlotSection = record.at(std::string("plugslots"));
    // This order is the order of the ports down the lists, left side first and then right.
    const RecordRef* side[] = {&signalSection, &signalSlotSection, &notifySlotSection, &plugSection,
                               &plugSlotSection};
    int n = 0;
    for (const RecordRef* section : side) {
        const int count = sectionCount(*section);
        // Each non-empty section takes one slot per port plus an empty one as separator. Three
        // signals and two plugs give n = 4 + 3 = 7.
        if (count > 0) n += count + 1;
    }
    int estimate = 2;
    if (n > 0) {
        // With n = 7 and ports on both sides, capacity is 3: the three signals go left, and
        // separator, two plugs and separator go right. The odd extra slot on the right is a
        // closing separator, so 2 * 3 = 6 rows still cover both sides.
        const int capacity = portsOnRight ? n : n / 2;
        estimate = std::max(2 * capacity, 2);
        if (!listsKept) {
            leftPorts.reserve(size_t(portsOnRight ? 0 : capacity));
            rightPorts.reserve(size_t(n - (portsOnRight ? 0 : capacity)));
            bool stillLeft = !portsOnRight;
            int i = 0;
            auto place = [&](const RecordRef& entryRef) {
                if (stillLeft && i >= capacity) stillLeft = false;
                (stillLeft ? leftPorts : rightPorts).push_back(entryRef);
                ++i;
            };
            for (const RecordRef* section : side) {
                const int count = sectionCount(*section);
                if (count == 0) continue;
                for (int k = 0; k < count; ++k) place(RecordRef((*section)->at(unsigned(k))));
                place(RecordRef());
            }
        }
        // A port takes two rows, a separator between ports one and a closing separator none. In
        // the example the left list needs 6 and the right 1 + 2 + 2 = 5, so portRows is 6.
        auto height = [](const std::vector<RecordRef>& ports) {
            int rows = 0;
            for (size_t k = 0; k < ports.size(); ++k) {
                if (!ports[k].isEmpty()) {
                    rows += 2;
                } else if (k + 1 < ports.size()) {
                    rows += 1;
                }
            }
            return rows;
        };
        portRows = std::max(height(leftPorts), height(rightPorts));
    } else {
        portRows = 1;
    }
    headerRows = 3;
    updateCaption();
    int width = 20;
    if (caption.isEmpty()) {
        listTop = unsigned(estimate);
    } else {
        const QRect measured = modelStyle().captionBounds(caption);
        // Rounds the caption height to whole units, with at least two: at unit 10, a height of 34
        // gives 3 header rows, and an estimate of 6 then puts listTop at 9.
        headerRows = std::max(2, int(double(measured.height()) / unit + 0.5));
        listTop = unsigned(headerRows + estimate);
        // At unit 10, a caption 230 wide gives 236 / 10 + 2 = 25 units; short captions get 20.
        width = std::max((measured.width() + 6) / unit + 2, 20);
    }
    int height = int(listTop);
    // The expanded area has a leading unit, two units per property with one more after them, and
    // two per service. Two properties and one service add 1 + 5 + 2 = 8. portAt relies on the same
    // spacing.
    if (expanded) {
        height += 1;
        const int p = sectionCount(propertySection);
        const int s = sectionCount(serviceSection);
        if (p > 0) height += 2 * p + 1;
        if (s > 0) height += 2 * s;
    }
    record.setValueByName("located", true);
    rect.setSize(QSize(width, height));
    // startOver compares these three with the current style and size to decide whether this layout
    // still holds.
    laidOutFonts_ = modelStyle().fontGeneration;
    laidOutUnit_ = unit;
    laidOutSize_ = rect.size();
    updateAnchors();
    // The group comes last, when this part's rect and anchors are up to date.
    if (groupRecord->isValid() && owner != nullptr) {
        if (PartGroup* group = owner->groupOf(groupRecord.record())) group->layout();
    }
    return true;
}

// Shifts all anchors by one offset if only the position changed since the last placement;
// otherwise it computes each point again. The quick check compares list sizes, not the ports in
// them, so whoever replaces the lists must reset anchored_, as relayout does.
void Part::updateAnchors() {
    const int unit = modelStyle().unit;
    const AnchorPlacement& base = anchored_;
    if (base.valid && base.rect.size() == rect.size() && base.headerRows == headerRows &&
        base.unit == unit && base.left == leftPorts.size() && base.right == rightPorts.size() &&
        base.selfPort == hasSelfPort) {
        // Rect positions are in units and anchor points are not, hence the factor: moving from x =
        // 4 to x = 7 at unit 10 adds 30.
        const QPoint by = (rect.topLeft() - base.rect.topLeft()) * unit;
        if (!by.isNull()) {
            for (auto& entry_ : anchors.entries()) entry_.value.point += by;
        }
        anchored_.rect = rect;
        return;
    }
    anchored_ = AnchorPlacement();
    // Reused from call to call on the same thread.
    thread_local std::vector<std::pair<const Record*, QPoint>> placed;
    placed.clear();
    placed.reserve(1 + leftPorts.size() + rightPorts.size());
    if (hasSelfPort)
        placed.emplace_back(&record,
                            QPoint(unit * (rect.x() + rect.width() / 2), unit * rect.y() - 15));
    // The index counts separators too, so a skipped separator still leaves a gap of two units.
    // With unit 10, a rect at (4, 2) and 3 header rows, the port at index 1 gets (40 - 15, 10 * (2
    // + 3 + 2 + 1)) = (25, 80).
    for (size_t i = 0; i < leftPorts.size(); ++i) {
        if (leftPorts[i]->isValid())
            placed.emplace_back(
                &leftPorts[i].record(),
                QPoint(unit * rect.x() - 15, unit * (rect.y() + headerRows + 2 * int(i) + 1)));
    }
    // x + width is the edge just past the rect; QRect::right() would be one unit less.
    for (size_t i = 0; i < rightPorts.size(); ++i) {
        if (rightPorts[i]->isValid())
            placed.emplace_back(&rightPorts[i].record(),
                                QPoint(unit * (rect.x() + rect.width()) + 15,
                                       unit * (rect.y() + headerRows + 2 * int(i) + 1)));
    }
    // In key order, so that the anchors a first layout makes go at the end of the array.
    std::sort(placed.begin(), placed.end(),
              [](const auto& p, const auto& q) { return p.first < q.first; });
    // Anchors kept for exactly these ports only move.
    auto& entries = anchors.entries();
    bool same = entries.size() == placed.size();
    for (size_t i = 0; same && i < placed.size(); ++i)
        same = entries[i].key == placed[i].first && entries[i].port->is(*placed[i].first);
    if (same) {
        // Only the point is replaced, so connectors attached to the anchor survive a new layout.
        for (size_t i = 0; i < placed.size(); ++i) entries[i].value.point = placed[i].second;
    } else {
        // A later layout moves the anchors it has; only the first one makes room for them all.
        if (anchors.empty()) anchors.reserve(placed.size());
        for (const auto& port : placed) anchors.obtain(*port.first).point = port.second;
    }
    // If anchors of other ports are still in the map, the placement stays invalid and the next
    // call computes the points in full again.
    if (entries.size() == placed.size())
        anchored_ = AnchorPlacement{
            rect, headerRows, unit, leftPorts.size(), rightPorts.size(), hasSelfPort, true};
}

// A pure move ends in the quick shift of updateAnchors, while a new size makes it compute the
// points again. Caption and lists are not touched.
void Part::setGeometry(int x, int y, int w, int h) {
    const QRect changed(x, y, w, h);
    if (changed == rect) return;
    rect = changed;
    updateAnchors();
}

// Tells the kind from the section that is the port's parent. The part's own record counts as a
// plug, matching portRecord, where a plug with an empty name gives that record.
int Part::portKind(const Record& port) const {
    if (!port.isValid()) return kNoPort;
    if (port.is(record)) return kPlugPort;
    const Record& parent = port.const_parent();
    if (!parent.isValid()) return kNoPort;
    const std::pair<const RecordRef*, int> sections[] = {{&plugSection, kPlugPort},
                                                         {&plugSlotSection, kPlugSlotPort},
                                                         {&signalSection, kSignalPort},
                                                         {&signalSlotSection, kSignalSlotPort},
                                                         {&notifySlotSection, kNotifySlotPort},
                                                         {&propertySection, kPropertyPort},
                                                         {&serviceSection, kServicePort}};
    // A missing section's handle gives the nil record, which the valid parent is not.
    for (const auto& section : sections) {
        if (parent.is(section.first->record())) return section.second;
    }
    return kNoPort;
}

const Record& Part::portRecord(const std::string& portName, int kind) const {
    const RecordRef* section = nullptr;
    switch (kind) {
        case kSignalPort:
            section = &signalSection;
            break;
        case kSignalSlotPort:
            section = &signalSlotSection;
            break;
        case kPlugPort:
            if (portName.empty()) return record;
            section = &plugSection;
            break;
        case kPlugSlotPort:
            section = &plugSlotSection;
            break;
        case kPropertyPort:
            section = &propertySection;
            break;
        case kServicePort:
            section = &serviceSection;
            break;
        default:
            return Record::nil();
    }
    return section->record().const_at(portName);
}

// Finds the port under a point given in the same scale as the anchors. The expanded property and
// service rows are tried first, then the self port, then the side ports. On false, port has been
// left empty.
bool Part::portAt(const QPoint& point, RecordRef& port) const {
    const int unit = modelStyle().unit;
    port.reset();
    const int x = point.x();
    const int y = point.y();
    const int left = unit * rect.x();
    const int right = unit * (rect.x() + rect.width());
    const int top = unit * rect.y();
    const int listY = unit * (rect.y() + int(listTop));
    if (expanded && left < x && x <= right) {
        // Rows are two units high and the fraction is kept. At unit 10 with listY = 110, y = 135
        // gives 1.25, which is property 1 once truncated.
        double row = double(y - listY) / (2 * unit);
        if (row >= 0) {
            const int p = sectionCount(propertySection);
            if (p > 0 && row < p) {
                port = propertySection->const_at(unsigned(row));
                return true;
            }
            if (p > 0) {
                if (row == p) row = -1;
                // Services start one row after the last property. With two properties, y = 175
                // gives 3.25 - 3 = 0.25, the first service. A point in the gap turns negative, and
                // the row >= 0 test below must reject it, because truncating -0.5 would also give
                // 0.
                row -= p + 1;
            }
            const int s = sectionCount(serviceSection);
            if (row >= 0 && s > 0 && row < s) {
                port = serviceSection->const_at(unsigned(row));
                return true;
            }
        }
    }
    if (hasSelfPort) {
        const int centre = unit * (rect.x() + rect.width() / 2);
        // The self port is hit in a box two units high above the top edge and one unit to each
        // side of the centre.
        if (top - 2 * unit <= y && y <= top && centre - unit <= x && x <= centre + unit) {
            port = record;
            return true;
        }
    }
    // Side ports lie above the property list, so lower points cannot hit one.
    if (y >= listY) return false;
    const std::vector<RecordRef>* list = nullptr;
    if (left - 2 * unit <= x && x <= left) {
        list = &leftPorts;
    } else if (right <= x && x < right + 2 * unit) {
        list = &rightPorts;
    } else {
        return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        if (!(*list)[i]->isValid()) continue;
        const int bandTop = unit * (rect.y() + headerRows + 2 * int(i));
        // Both ends are excluded, so a point exactly on the line between two bands hits neither
        // port.
        if (bandTop < y && y < bandTop + 2 * unit) {
            port = (*list)[i];
            return true;
        }
    }
    return false;
}

// The candidate must have the same text for each accessor the member has. One the member lacks
// asks nothing, and one the candidate lacks counts as empty: a member with "set" and a non-empty
// "get" refuses a candidate that only has "set".
bool bindingAccepts(const Record& member, const Record& candidate) {
    for (const char* accessor : {"set", "get"}) {
        const kiv::data::Variant& wanted = member.getValueByName(accessor);
        if (!wanted.isValid()) continue;
        std::string mine;
        if (!member.getValueByName(accessor, mine)) continue;
        std::string theirs;
        if (!candidate.getValueByName(accessor, theirs)) theirs.clear();
        if (mine != theirs) return false;
    }
    return true;
}

// Copies the binding out, so the caller's result does not depend on later changes to the map. On
// false, out is unchanged.
bool Part::propertyBinding(const RecordRef& port, Binding& out) const {
    const Binding* found = propertyBindings.find(port.record());
    if (found == nullptr) return false;
    out = *found;
    return true;
}

bool Part::serviceBinding(const RecordRef& port, Binding& out) const {
    const Binding* found = serviceBindings.find(port.record());
    if (found == nullptr) return false;
    out = *found;
    return true;
}

// Only interface parts hold bindings, and a member whose accessors do not fit is ignored without
// notice. A port bound before gets the new binding in place of the old one.
void Part::bindProperty(const RecordRef& port, const Binding& binding) {
    if (!isInterface || !port->isValid()) return;
    if (!bindingAccepts(port.record(), binding.member.record())) return;
    propertyBindings.obtain(port.record()) = binding;
}

void Part::bindService(const RecordRef& port, const Binding& binding) {
    if (!isInterface || !port->isValid()) return;
    if (!bindingAccepts(port.record(), binding.member.record())) return;
    if (&binding == &emptyBinding()) {
        serviceBindings.erase(port.record());
        return;
    }
    serviceBindings.obtain(port.record()) = binding;
}

// Removes each entry for this connector, duplicates included, and does nothing if the port has no
// anchor. The record comparison applies only to a valid connector; for others the reference
// comparison alone decides.
void Part::detachConnector(const RecordRef& port, const RecordRef& connector) {
    PortAnchor* anchor = anchors.find(port.record());
    if (anchor == nullptr) return;
    auto& list = anchor->connectors;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const RecordRef& ref) {
                                  return ref.weakRef() == connector.weakRef() ||
                                         (connector->isValid() && ref->is(connector.record()));
                              }),
               list.end());
}

}  // namespace ds
