#pragma once
// The values bound properties, the properties a delivery's scripts wrote and the texts that
// showed a value had before a designer's simulated values reached them in design mode
// (kx::designData), so that ending the simulation gives every edited drawing its own values
// back and a saved drawing keeps them. GUI thread only, like the deliveries.

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kivcommon/api.h"
#include "kx/source/dataobserver.h"
#include "kx/value/objectref.h"
#include "kx/value/variable.h"

namespace kx {

class KIV_API DesignValues {
public:
    static DesignValues& instance();

    // Before a delivery writes the property in design mode: keeps its value, once an object
    // and property.
    void remember(const DbObjectReader& object, IDataObserver* observer,
                  const std::string& property);
    // A write that is no delivery's, as the user's edit: its value stays after the end.
    void forget(IDataObserver* observer, const std::string& property);
    // Writes every kept value back to its object, when the object is still there, in the order
    // they were kept, and forgets them all.
    void restore();
    bool isEmpty() const { return index_.empty(); }

    // While one lives, a design-mode delivery runs: every property written is kept first.
    class Delivery {
    public:
        Delivery() { ++instance().deliveries_; }
        ~Delivery() { --instance().deliveries_; }
        Delivery(const Delivery&) = delete;
        Delivery& operator=(const Delivery&) = delete;
    };
    bool delivering() const { return deliveries_ > 0; }

private:
    struct Kept {
        DbObjectReader object;  // the observer is used only while it leads to the object
        IDataObserver* observer = nullptr;
        std::string property;
        Variable value;
        bool forgotten = false;
    };
    using Key = std::pair<IDataObserver*, std::string>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<IDataObserver*>()(key.first) ^
                   (std::hash<std::string>()(key.second) * 31);
        }
    };
    std::vector<Kept> kept_;  // in the order kept, which is the order given back
    std::unordered_map<Key, std::size_t, KeyHash> index_;  // the live entry of each key
    int deliveries_ = 0;
};

// Ends a designer's simulated values: the caches drop values again in design mode, and the
// properties they wrote get their own values back.
KIV_API void endDesignData();

}  // namespace kx
