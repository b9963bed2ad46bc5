#pragma once
// The lines of a grid: the header line, custom lines, one line per shown record (children of
// expanded records below their parent), or the data view's current record in record-view mode.
// Each GLine owns a line object (G3::IObject) that names the area laying it out and the record
// node it shows; lines are also listed, in display order, in the locked or the scrolling
// section of the line layout. Every line carries a serial, unique among the lines of its
// layout while they live, which identifies it where an address must not (frame keys, the
// selection).

#include <cstdint>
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
    float start = 0;
    int firstUnit = 0;
    int index = 0;
    std::vector<std::unique_ptr<GLine>> children;
    std::uint64_t serial;

private:
    // The part of the field, when the record's definition lets the field be edited.
    GAreaPart* editablePart(const std::wstring& field);
};

// The lines of one section in display order; the line layout sets their starts, first units
// and the section's totals.
class GLineSection {
public:
    explicit GLineSection(int sectionKind) : kind(sectionKind) {}

    void clear();
    void add(GLine* line);
    // The first line for an empty key, else the (last added) line of the record key; null
    // when none.
    GLine* lineForKey(const std::string& key) const;

    int kind;
    std::vector<GLine*> lines;
    float extent = 0;
    int maxCross = 0;
    int units = 0;

private:
    // One line of a record id in the key table: the id's hash and the line (null: free).
    struct KeySlot {
        std::size_t hash = 0;
        GLine* line = nullptr;
    };
    // The slot of the id with the hash, or the free slot where it would go.
    std::size_t slotOf(const std::string& key, std::size_t hash) const;
    // Puts the lines added since the last lookup into the key table.
    void indexNewLines() const;
    // Puts the line of the id's hash into the key table, which has room; with
    // `sameKeyReplaces` it takes the slot of an earlier line of the same id.
    void place(GLine* line, std::size_t hash, bool sameKeyReplaces) const;

    // The lines by record id, filled at the first lookup after lines were added: linear
    // probing over a power-of-two number of slots, at most half of them used. The ids are
    // read from the lines themselves, so the table holds no text of its own.
    mutable std::vector<KeySlot> byKey_;
    mutable std::size_t keyed_ = 0;
    mutable std::size_t keyedLines_ = 0;
};
