#pragma once
// A row of a grid's row axis: one row object of the data model, laid out by its template,
// with its children once they were loaded.

#include <cstdint>
#include <memory>
#include <vector>

#include "kiv/component/componentdata.h"
#include "kiv/data/recordref.h"

namespace kiv::grid {

class RecordTemplateData;

struct SnapshotRelease {
    void operator()(ComponentData* snapshot) const { snapshot->release(); }
};
using Snapshot = std::unique_ptr<ComponentData, SnapshotRelease>;

// Rows are many (one per model row, each kept while the grid lives), so a row keeps its
// fields packed in 64 bytes: its snapshots in one block sized to the fields drawn, no spare
// capacity, and at most kMaxSnapshots of them.
class RowItem {
public:
    static constexpr int kMaxSnapshots = UINT16_MAX;

    explicit RowItem(uint64_t serial) : serial_(serial) {}
    RowItem(const RowItem&) = delete;
    RowItem& operator=(const RowItem&) = delete;

    // Never reused within the process: the row's number outside the engine and in cache keys.
    uint64_t serial() const { return serial_; }

    int childIndex = -1;
    int cachedWidth = -1;

private:
    uint16_t snapshotCount_ = 0;

public:
    bool open = false;
    RecordTemplateData* rowTemplate = nullptr;
    RowItem* parent = nullptr;
    // Null until the children were loaded; owned through the row axis.
    std::unique_ptr<std::vector<RowItem*>> children;
    data::RecordRef object;

    // What each template field's render showed, by field index; released with the row. A
    // snapshot for a field past kMaxSnapshots is released at once: that field is drawn afresh.
    ComponentData* snapshot(int field) const {
        return field >= 0 && field < snapshotCount_ ? snapshots_[field].get() : nullptr;
    }
    void setSnapshot(int field, ComponentData* snapshot) {
        if (field < 0) return;
        if (field >= kMaxSnapshots) {
            if (snapshot != nullptr) snapshot->release();
            return;
        }
        if (field >= snapshotCount_) {
            auto grown = std::make_unique<Snapshot[]>(field + 1);
            for (int i = 0; i < snapshotCount_; ++i) grown[i] = std::move(snapshots_[i]);
            snapshots_ = std::move(grown);
            snapshotCount_ = static_cast<uint16_t>(field + 1);
        }
        snapshots_[field].reset(snapshot);
    }
    // The slots stay.
    void releaseSnapshots() {
        for (int i = 0; i < snapshotCount_; ++i) snapshots_[i].reset();
    }
    // The slots go too.
    void clearSnapshots() {
        snapshots_.reset();
        snapshotCount_ = 0;
    }

    int childCount() const { return children ? static_cast<int>(children->size()) : 0; }
    RowItem* child(int i) const { return i >= 0 && i < childCount() ? (*children)[i] : nullptr; }
    int depth() const {
        int d = 0;
        for (const RowItem* p = parent; p != nullptr; p = p->parent) ++d;
        return d;
    }

private:
    uint64_t serial_;
    std::unique_ptr<Snapshot[]> snapshots_;
};
static_assert(sizeof(void*) != 8 || sizeof(RowItem) == 64, "a row item outgrew its 64 bytes");

}  // namespace kiv::grid
