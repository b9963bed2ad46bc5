#pragma once
// The lines of a grid: the header line, custom lines, one line per shown record (children of
// expanded records below their parent), or the data view's current record in record-view mode.
// Each GLine owns a line object (G3::IObject) that names the area laying it out and the record
// node it shows; lines are listed, in display order, in the locked or the scrolling section of
// the line layout. A section may hold a line as pending: its maker makes it the first time the
// line is reached (painted, hit, looked up), so a long list costs neither a line object nor a
// slot per record until a line near it is made. Every line carries a serial, unique among the
// lines of its layout while they live, which identifies it where an address must not (frame
// keys, the selection).

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv/store/btree.h"

class GArea;
class GAreaPart;
class GridContext;

namespace G3 {

class DBObject;
class IController;
class IEditor;

class IObject {
public:
    virtual ~IObject() = default;
    virtual kiv::BTree& tree() = 0;

    GArea* area = nullptr;
};

}  // namespace G3

class GHeadObject : public G3::IObject {
public:
    kiv::BTree& tree() override { return kiv::BTree::nil(); }
};

class GCustomObject : public G3::IObject {
public:
    kiv::BTree& tree() override { return kiv::BTree::nil(); }
};

class GTreeObject : public G3::IObject {
public:
    explicit GTreeObject(const kiv::BTree& node) : record(node) {}
    kiv::BTree& tree() override { return record; }

    kiv::BTree record;
};

// The current record of the bound view, read afresh at every call.
class GCursorObject : public G3::IObject {
public:
    explicit GCursorObject(G3::DBObject* binding) : data(binding) {}
    kiv::BTree& tree() override;

    G3::DBObject* data;
    kiv::BTree record;
};

class GLine {
public:
    enum SectionKind { Locked = 2, Scrolling = 4 };

    GLine(std::unique_ptr<G3::IObject> lineObject, std::uint64_t lineSerial)
        : object(std::move(lineObject)), serial(lineSerial) {}

    // The data is writable, the record's definition holds the field as editable, and the
    // area's part of the field is editable and names an editor.
    bool canEdit(GridContext* grid, const std::wstring& field);
    // Opens the part's editor on the field through the controller's cache; null when the
    // line shows no record or the field may not be edited.
    G3::IEditor* beginEdit(int reason, G3::IController* controller, const std::wstring& field);
    bool expand();
    bool collapse();
    bool toggle();
    // Header, custom and cursor lines count as expanded.
    bool isExpanded();
    // The id of the record the line shows; empty for a line without one.
    std::string recordId() const;

    std::unique_ptr<G3::IObject> object;
    int flags = 0;
    int index = 0;
    std::uint64_t serial;

private:
    // The part of the field, when the record's definition lets the field be edited.
    GAreaPart* editablePart(const std::wstring& field);
};

class GLineSection;

// Whether adding `step` to `start` `count` times in float gives start + k * step exactly at
// every k: both are whole multiples of one power of two and every sum stays within the float's
// significand at that power.
bool floatStepsExact(float start, float step, std::size_t count);

// Makes a section's pending lines and tells their record ids without making them.
class GLineMaker {
public:
    virtual ~GLineMaker() = default;
    virtual GLine* makeLine(const GLineSection& section, std::size_t index) = 0;
    // The record id of the pending line; empty for none.
    virtual const std::string& pendingKey(const GLineSection& section, std::size_t index) = 0;
    // The index of the line of the record id when the maker tells it without the section's
    // key table (kNoLine: no such line); false when it cannot.
    virtual bool findKey(const GLineSection& section, const std::string& key,
                         std::size_t& index) = 0;
    // Whether the line shows the record the data finds by the key: of two lines of one id,
    // that one is the id's line.
    virtual bool showsFoundRecord(const GLineSection& section, std::size_t index,
                                  const std::string& key) = 0;

    static constexpr std::size_t kNoLine = ~std::size_t(0);
};

// A section's lines in display order; reaching a pending line makes it.
class GLineList {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = GLine*;
        using difference_type = std::ptrdiff_t;
        using pointer = GLine* const*;
        using reference = GLine*;

        const_iterator(const GLineList* list, std::size_t at) : list_(list), at_(at) {}
        GLine* operator*() const { return (*list_)[at_]; }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }
        bool operator!=(const const_iterator& other) const { return at_ != other.at_; }

    private:
        const GLineList* list_;
        std::size_t at_;
    };

    explicit GLineList(const GLineSection* section) : section_(section) {}
    GLineList(const GLineList&) = delete;
    GLineList& operator=(const GLineList&) = delete;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    GLine* operator[](std::size_t index) const;
    GLine* front() const { return (*this)[0]; }
    GLine* back() const { return (*this)[size_ - 1]; }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size_); }
    // The line when it is made already, else null.
    GLine* made(std::size_t index) const {
        GLine* const* page = pages_[index >> kPageBits].get();
        return page != nullptr ? page[index & kPageMask] : nullptr;
    }

private:
    friend class GLineSection;

    // The slots come in pages made when a line of theirs is set, so that a long list's pending
    // lines cost no slot until a line of their page is made.
    static constexpr std::size_t kPageBits = 9;
    static constexpr std::size_t kPageMask = (std::size_t(1) << kPageBits) - 1;
    void set(std::size_t index, GLine* line) const;
    // Room for `count` more lines, all pending.
    void grow(std::size_t count);
    void clear();

    const GLineSection* section_;
    mutable std::vector<std::unique_ptr<GLine*[]>> pages_;
    std::size_t size_ = 0;
};

// The lines of one section in display order; the line layout sets their starts, first units
// and the section's totals.
class GLineSection {
public:
    explicit GLineSection(int sectionKind) : kind(sectionKind), lines(this) {}

    // Drops the lines; the starts and first units of the last layout stay for the next one,
    // which sets them again or keeps them (listedLayout).
    void clear();
    void add(GLine* line);
    // Adds `count` lines the maker makes when each is first reached.
    void addPending(GLineMaker* maker, std::size_t count);
    // The first line for an empty key, else the line of the record key (of lines sharing the
    // key, the one showing the record the data finds by it, else the last); null when none.
    GLine* lineForKey(const std::string& key) const;

    // The line's start and first unit as the layout set them; 0 past the lines it laid out.
    float startAt(std::size_t index) const;
    int firstUnitAt(std::size_t index) const;
    // How many lines the last layout gave a start.
    std::size_t laidOut() const;
    // The first line starting after `offset`, laidOut() when none (the starts never decrease).
    std::size_t firstStartingAfter(float offset) const;

    int kind;
    GLineList lines;
    // Per line index, set by the layout: the line's start and first unit; only up to the
    // listed lines while listedLayout computes theirs.
    std::vector<float> lineStarts;
    std::vector<int> lineFirstUnits;
    float extent = 0;
    int maxCross = 0;
    int units = 0;
    // What the layout last gave the lines of a list, all of one area of one extent, after the
    // section's first `from` lines: where they began, their count, the area's units and
    // extent, and where they ended; a count of 0 when laid out otherwise since. With
    // `computed` their starts and first units are not stored: the line k places after `from`
    // starts at startExtent + k * areaExtent, which their float sums equal exactly.
    struct ListedLayout {
        std::size_t from = 0;
        std::size_t count = 0;
        float startExtent = 0;
        int startUnits = 0;
        int areaUnits = 0;
        float areaExtent = 0;
        float endExtent = 0;
        int endUnits = 0;
        bool computed = false;
        bool sameStart(const ListedLayout& other) const {
            return count != 0 && from == other.from && count == other.count &&
                   startExtent == other.startExtent && startUnits == other.startUnits &&
                   areaUnits == other.areaUnits && areaExtent == other.areaExtent;
        }
    };
    ListedLayout listedLayout;

private:
    friend class GLineList;

    // One line of a record id in the key table: the id's hash and the line's index + 1 (0:
    // free).
    struct KeySlot {
        std::size_t hash = 0;
        std::size_t line = 0;
    };
    GLine* make(std::size_t index) const;
    // The record id of the line at the index, made or pending.
    const std::string& keyAt(std::size_t index) const;
    // The slot of the id with the hash, or the free slot where it would go.
    std::size_t slotOf(const std::string& key, std::size_t hash) const;
    // Puts the lines added since the last lookup into the key table.
    void indexNewLines() const;
    // Puts the line of the id's hash into the key table, which has room; with
    // `sameKeyReplaces` it takes the slot of an earlier line of the same id unless that one
    // shows the record the data finds by the id.
    void place(std::size_t line, std::size_t hash, bool sameKeyReplaces) const;

    GLineMaker* maker_ = nullptr;
    // The lines by record id, filled at the first lookup after lines were added: linear
    // probing over a power-of-two number of slots, at most half of them used. The ids are
    // read from the lines or their records, so the table holds no text of its own.
    mutable std::vector<KeySlot> byKey_;
    mutable std::size_t keyed_ = 0;
    mutable std::size_t keyedLines_ = 0;
};
