/*
 * Gives grid lines their editing, expanding and record ids, and keeps a section's lines in slots
 * that are filled on first use. Reaching an index through the list has the section's maker make a
 * pending line, while reading its key leaves it pending. A lookup by record id asks the maker as
 * long as no key table exists, then turns to a hash table that first catches up with newly added
 * lines. Starts and first units come from stored arrays or, past their end, from arithmetic on the
 * listed layout.
 */
#include "kiv.grid3/engine/glines.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

#include "kiv.grid3/cells/gcache.h"
#include "kiv.grid3/data/dbobject.h"
#include "kiv.grid3/data/icontroller.h"
#include "kiv.grid3/engine/garea.h"
#include "kiv.grid3/engine/gridcontext.h"
#include "kiv/store/bfield.h"
#include "kiv/store/bfielddefine.h"
#include "kiv/store/btablemetadefine.h"

kiv::BTree& GCursorObject::tree() {
    // Reset first, so that without bound data the caller gets nil and not the record of an earlier
    // call. The returned reference is to this member, which the next call overwrites.
    record = kiv::BTree::nil();
    if (data != nullptr) data->getRecord(std::string(), record);
    return record;
}

GAreaPart* GLine::editablePart(const std::wstring& field) {
    if (object == nullptr || object->area == nullptr) return nullptr;
    kiv::BTree& record = object->tree();
    if (!record.isValid()) return nullptr;
    const kiv::BTableMetaDefine& table = record.metaDefine();
    const kiv::BFieldDefine& define =
        table.isValid() ? table.findWithRef(field) : kiv::BFieldDefine::nil();
    if (!define.isValid() || !define.define().editable()) return nullptr;
    GAreaPart* part = object->area->findPart(field);
    return part != nullptr && part->hasEditor() ? part : nullptr;
}

bool GLine::canEdit(GridContext* grid, const std::wstring& field) {
    if (grid != nullptr && grid->isReadOnly()) return false;
    return editablePart(field) != nullptr;
}

G3::IEditor* GLine::beginEdit(int reason, G3::IController* controller, const std::wstring& field) {
    GAreaPart* part = editablePart(field);
    if (part == nullptr || controller == nullptr) return nullptr;
    // A part was found, so object is set and its record was valid.
    kiv::BTree& record = object->tree();
    kiv::BField value;
    // A record that holds no value for the field still opens the editor, on an empty value built
    // from the field's definition.
    if (!record.getValue(field, value)) {
        const kiv::BFieldDefine& define = record.metaDefine().findWithRef(field);
        value.reset(&define, kiv::data::Variant::Value{}, record.id(), 0, define.define());
    }
    return controller->cache()->beginEdit(reason, part->editorName, field, record.id(), value,
                                          nullptr);
}

bool GLine::expand() {
    auto* node = dynamic_cast<GTreeObject*>(object.get());
    if (node == nullptr || node->record.isExpand()) return false;
    return node->record.expand();
}

bool GLine::collapse() {
    auto* node = dynamic_cast<GTreeObject*>(object.get());
    if (node == nullptr || !node->record.isExpand()) return false;
    return node->record.unexpand();
}

bool GLine::toggle() {
    auto* node = dynamic_cast<GTreeObject*>(object.get());
    return node != nullptr && node->record.toggle();
}

bool GLine::isExpanded() {
    auto* node = dynamic_cast<GTreeObject*>(object.get());
    return node == nullptr || node->record.isExpand();
}

std::string GLine::recordId() const {
    if (object == nullptr) return std::string();
    const kiv::BTree& record = object->tree();
    return record.isValid() ? record.id() : std::string();
}

namespace {

// The record id a line shows, read afresh; empty for a line without one.
const std::string& keyOf(const GLine* line) {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    if (line->object == nullptr) return none;
    const kiv::BTree& record = line->object->tree();
    return record.isValid() ? record.id() : none;
}

}  // namespace

GLine* GLineList::operator[](std::size_t index) const {
    GLine* line = made(index);
    return line != nullptr ? line : section_->make(index);
}

void GLineList::set(std::size_t index, GLine* line) const {
    std::unique_ptr<GLine*[]>& page = pages_[index >> kPageBits];
    // make_unique zeroes the page, so its other slots read as null, which means pending.
    if (page == nullptr) page = std::make_unique<GLine*[]>(kPageMask + 1);
    page[index & kPageMask] = line;
}

void GLineList::grow(std::size_t count) {
    size_ += count;
    // Rounds up to whole pages of 512: 512 lines need one page, 513 need two. New pages stay null
    // until set() fills a slot.
    pages_.resize((size_ + kPageMask) >> kPageBits);
}

void GLineList::clear() {
    pages_.clear();
    size_ = 0;
}

namespace {

// The exponent of the lowest set bit of a finite, nonzero float, read from its bits.
int lowestBit(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = int((bits >> 23) & 0xffu);
    std::uint32_t significand = bits & 0x7fffffu;
    // Bit 0 of a subnormal's significand is worth 2^-149; a normal number gains its hidden bit and
    // scales with the exponent. For 1.0 the biased exponent is 127, so bit is -23, and 23 trailing
    // zeros give 0.
    int bit = -149;
    if (biased != 0) {
        significand |= 0x800000u;
        bit = biased - 150;
    }
    return bit + __builtin_ctz(significand);
}

// 2 to the power, which a double holds as a normal number.
double powerOfTwo(int exponent) {
    const std::uint64_t bits = std::uint64_t(1023 + exponent) << 52;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

bool floatStepsExact(float start, float step, std::size_t count) {
    if (!std::isfinite(start) || !std::isfinite(step)) return false;
    if (step == 0 || count == 0) return true;
    // Zero has no set bit to find, so a zero start leaves the step alone to decide. Start 0 and
    // step 20 give bit 2 and a limit of 2^26, enough for 3355443 steps; a step of 0.1f has its
    // lowest bit at -27, so two steps already pass the limit of 0.125.
    const int bit = start == 0 ? lowestBit(step) : std::min(lowestBit(start), lowestBit(step));
    // Every sum is a multiple of 2^bit no larger than the bound: exact below 2^(24 + bit), and
    // while no sum passes the largest float.
    const double bound = std::fabs(double(start)) + double(count) * std::fabs(double(step));
    return bound < powerOfTwo(24 + bit) && bound <= double(std::numeric_limits<float>::max());
}

std::size_t GLineSection::laidOut() const {
    return listedLayout.computed ? listedLayout.from + listedLayout.count : lineStarts.size();
}

float GLineSection::startAt(std::size_t index) const {
    if (index < lineStarts.size()) return lineStarts[index];
    if (!listedLayout.computed || index >= laidOut()) return 0;
    return float(double(listedLayout.startExtent) +
                 double(index - listedLayout.from) * double(listedLayout.areaExtent));
}

int GLineSection::firstUnitAt(std::size_t index) const {
    if (index < lineFirstUnits.size()) return lineFirstUnits[index];
    if (!listedLayout.computed || index >= laidOut()) return 0;
    return listedLayout.startUnits + int(index - listedLayout.from) * listedLayout.areaUnits;
}

// Binary search that moves past starts equal to the offset: for starts 0, 20, 40 and offset 20 it
// returns 2, so the line before the result is the last one starting at or before the offset.
std::size_t GLineSection::firstStartingAfter(float offset) const {
    std::size_t low = 0;
    std::size_t high = laidOut();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (startAt(middle) > offset) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

void GLineSection::clear() {
    lines.clear();
    byKey_.clear();
    keyed_ = 0;
    // Must fall back to 0 with the list, or indexNewLines() would take the next lines for already
    // keyed.
    keyedLines_ = 0;
    extent = 0;
    maxCross = 0;
    units = 0;
}

void GLineSection::add(GLine* line) {
    // The low three bits hold the section kind; the other flags are kept.
    line->flags = (line->flags & ~7) | kind;
    const std::size_t index = lines.size();
    line->index = int(index);
    lines.grow(1);
    lines.set(index, line);
}

// The section has one maker, so a later call's maker also serves lines still pending from earlier
// calls. It is given section indexes, not positions within its own batch.
void GLineSection::addPending(GLineMaker* maker, std::size_t count) {
    if (count == 0) return;
    maker_ = maker;
    lines.grow(count);
}

GLine* GLineSection::make(std::size_t index) const {
    GLine* line = maker_->makeLine(*this, index);
    line->flags = (line->flags & ~7) | kind;
    line->index = int(index);
    lines.set(index, line);
    return line;
}

const std::string& GLineSection::keyAt(std::size_t index) const {
    if (const GLine* line = lines.made(index)) return keyOf(line);
    return maker_->pendingKey(*this, index);
}

std::size_t GLineSection::slotOf(const std::string& key, std::size_t hash) const {
    // Needs a table that isn't empty. The probe ends because at least half the slots are free.
    const std::size_t mask = byKey_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const KeySlot& slot = byKey_[at];
        if (slot.line == 0 || (slot.hash == hash && keyAt(slot.line - 1) == key)) return at;
    }
}

void GLineSection::indexNewLines() const {
    if (keyedLines_ >= lines.size()) return;
    // Counts each new line, even one with an empty or repeated id, so the table can't fill up
    // during the loop below. 20 lines in an empty table ask for 40 slots and get 64.
    const std::size_t want = keyed_ + (lines.size() - keyedLines_);
    if (want * 2 > byKey_.size()) {
        std::size_t size = 16;
        while (size < want * 2) size *= 2;
        std::vector<KeySlot> old(size);
        old.swap(byKey_);
        keyed_ = 0;
        for (const KeySlot& slot : old) {
            // The ids in the old table already differ, so the stored hashes suffice and no key is
            // read.
            if (slot.line != 0) place(slot.line, slot.hash, false);
        }
    }
    // The slots of a few lines ahead are fetched while a line is placed: a long list's table
    // is far larger than the cache and each id lands anywhere in it.
    constexpr std::size_t kAhead = 8;
    KeySlot ahead[kAhead];
    const std::size_t mask = byKey_.size() - 1;
    const std::size_t first = keyedLines_;
    const std::size_t end = lines.size();
    // Runs kAhead steps past the end to place the lines still waiting: with 3 new lines from index
    // 0, steps 0 to 2 queue them and steps 8 to 10 place them.
    for (std::size_t i = first; i < end + kAhead; ++i) {
        // Line i - kAhead is placed, then line i takes its place in `ahead`.
        if (i >= first + kAhead) {
            const KeySlot& next = ahead[(i - kAhead) % kAhead];
            if (next.line != 0) place(next.line, next.hash, true);
        }
        if (i >= end) continue;
        const std::string& key = keyAt(i);
        KeySlot& slot = ahead[i % kAhead];
        // Cleared so that a line with an empty id leaves a free entry, not the one placed just
        // before.
        slot = KeySlot{};
        if (key.empty()) continue;
        slot = KeySlot{std::hash<std::string>()(key), i + 1};
        __builtin_prefetch(&byKey_[slot.hash & mask], 1);
    }
    keyedLines_ = end;
}

void GLineSection::place(std::size_t line, std::size_t hash, bool sameKeyReplaces) const {
    const std::size_t mask = byKey_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        KeySlot& slot = byKey_[at];
        if (slot.line == 0) {
            slot = KeySlot{hash, line};
            ++keyed_;
            return;
        }
        if (sameKeyReplaces && slot.hash == hash) {
            const std::string& key = keyAt(line - 1);
            // Equal hashes with different ids are a collision, so probing goes on.
            if (keyAt(slot.line - 1) != key) continue;
            if (maker_ == nullptr || !maker_->showsFoundRecord(*this, slot.line - 1, key)) {
                slot.line = line;
            }
            return;
        }
    }
}

GLine* GLineSection::lineForKey(const std::string& key) const {
    if (key.empty()) return lines.empty() ? nullptr : lines.front();
    std::size_t found = GLineMaker::kNoLine;
    // The maker's answer is final, even when it is kNoLine, and spares building the table. Once
    // the table has slots, the maker is no longer asked here.
    if (byKey_.empty() && maker_ != nullptr && maker_->findKey(*this, key, found)) {
        return found != GLineMaker::kNoLine ? lines[found] : nullptr;
    }
    indexNewLines();
    if (byKey_.empty()) return nullptr;
    const KeySlot& slot = byKey_[slotOf(key, std::hash<std::string>()(key))];
    // Slots hold index + 1, and going through the list makes the found line if it is still
    // pending.
    return slot.line != 0 ? lines[slot.line - 1] : nullptr;
}
