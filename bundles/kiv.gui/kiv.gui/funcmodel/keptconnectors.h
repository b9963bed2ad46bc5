#pragma once
// ds::KeptConnectors: the connectors a reload takes out of the model between parts it keeps
// whole, by the two port records they join (ends `a` and `b`, whose parts are forgotten), so
// that a stored connector joining the same ports is made of the kept one instead of a new one;
// those the reload does not take are deleted when it ends. `C` is the connector's class.

#include <cstddef>
#include <memory>
#include <utility>

#include "kiv.gui/funcmodel/portpairtable.h"
#include "kiv/data/recordref.h"

namespace ds {

template <class C>
class KeptConnectors {
public:
    // Room for `count` more connectors, so that adding them allocates nothing.
    void reserve(std::size_t count) { connectors_.reserve(count); }

    // Takes the connector over; when the room cannot be grown it stays the caller's.
    void add(C* connector) {
        connectors_.reserve(1);
        connectors_.add({connector->a.port.weakRef(), connector->b.port.weakRef()},
                        std::unique_ptr<C>(connector));
        ++count_;
    }

    // The kept connector from `from` to `to`, taken out; null when there is none.
    std::unique_ptr<C> take(const kiv::data::RecordRef& from, const kiv::data::RecordRef& to) {
        if (count_ == 0) return nullptr;
        std::unique_ptr<C>* kept = connectors_.find({from.weakRef(), to.weakRef()});
        if (kept == nullptr) return nullptr;
        --count_;
        return std::move(*kept);
    }

    // Deletes those not taken; the room stays for the next reload.
    void clear() {
        connectors_.clear();
        count_ = 0;
    }

private:
    PortPairTable<std::unique_ptr<C>> connectors_;
    // Connectors not taken.
    std::size_t count_ = 0;
};

}  // namespace ds
