#pragma once
// ds::KeptConnectors: the connectors a reload takes out of the model between parts it keeps
// whole, by the two port records they join (ends `a` and `b`, whose parts are forgotten), so
// that a stored connector joining the same ports is made of the kept one instead of a new one;
// those the reload does not take are deleted when it ends. `C` is the connector's class.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "kiv.gui/funcmodel/portpairhash.h"
#include "kiv/data/recordref.h"

namespace ds {

template <class C>
class KeptConnectors {
public:
    // Room for `count` more connectors, so that adding them allocates nothing.
    void reserve(std::size_t count) {
        while (2 * (used_ + count) > slots_.size()) grow();
    }

    // Takes the connector over; when the room cannot be grown it stays the caller's.
    void add(C* connector) {
        reserve(1);
        const Key key(connector->a.port.weakRef(), connector->b.port.weakRef());
        place(key, std::unique_ptr<C>(connector));
    }

    // The kept connector from `from` to `to`, taken out; null when there is none.
    std::unique_ptr<C> take(const kiv::data::RecordRef& from, const kiv::data::RecordRef& to) {
        if (count_ == 0) return nullptr;
        const Key wanted(from.weakRef(), to.weakRef());
        for (std::size_t i = slotOf(wanted); slots_[i].used; i = next(i)) {
            if (slots_[i].key == wanted && slots_[i].connector != nullptr) {
                --count_;
                return std::move(slots_[i].connector);
            }
        }
        return nullptr;
    }

    bool empty() const { return count_ == 0; }

    // Deletes those not taken; the room stays for the next reload.
    void clear() {
        for (Slot& slot : slots_) {
            slot.connector.reset();
            slot.used = false;
        }
        used_ = 0;
        count_ = 0;
    }

private:
    using Key = std::pair<const kiv::data::WeakRef*, const kiv::data::WeakRef*>;
    struct Slot {
        Key key{nullptr, nullptr};
        std::unique_ptr<C> connector;
        // A taken slot stays in use, so that the slots after it are still found.
        bool used = false;
    };

    std::size_t slotOf(const Key& key) const {
        return portPairSlot(key.first, key.second, slots_.size());
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }
    void grow() {
        std::vector<Slot> old(slots_.empty() ? 64 : 2 * slots_.size());
        old.swap(slots_);
        used_ = 0;
        count_ = 0;
        for (Slot& slot : old) {
            if (slot.connector != nullptr) place(slot.key, std::move(slot.connector));
        }
    }
    void place(const Key& key, std::unique_ptr<C> connector) {
        std::size_t i = slotOf(key);
        while (slots_[i].used) i = next(i);
        slots_[i].key = key;
        slots_[i].connector = std::move(connector);
        slots_[i].used = true;
        ++used_;
        ++count_;
    }

    std::vector<Slot> slots_;
    // Slots in use, taken ones included, and connectors not taken.
    std::size_t used_ = 0;
    std::size_t count_ = 0;
};

}  // namespace ds
