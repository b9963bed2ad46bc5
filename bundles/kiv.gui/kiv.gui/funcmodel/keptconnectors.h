#pragma once
// ds::KeptConnectors: the connectors a reload takes out of the model between parts it keeps
// whole, by the two port records they join, so that a stored connector joining the same ports
// is made of the kept one instead of a new one; those the reload does not take are deleted
// when it ends.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "kiv.gui/funcmodel/connector.h"

namespace ds {

class KeptConnectors {
public:
    // The connector's ends are its ports; their parts are forgotten already.
    void add(std::unique_ptr<Connector> connector);
    // The kept connector from `from` to `to`, taken out; null when there is none.
    std::unique_ptr<Connector> take(const kiv::data::RecordRef& from,
                                    const kiv::data::RecordRef& to);
    bool empty() const { return count_ == 0; }
    void clear();

private:
    using Key = std::pair<const kiv::data::WeakRef*, const kiv::data::WeakRef*>;
    struct Slot {
        Key key{nullptr, nullptr};
        std::unique_ptr<Connector> connector;
        // A taken slot stays occupied, so that the slots after it are still found.
        bool used = false;
    };
    std::size_t slotOf(const Key& key) const;
    void grow();
    void place(Key key, std::unique_ptr<Connector> connector);

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    std::size_t count_ = 0;
};

}  // namespace ds
