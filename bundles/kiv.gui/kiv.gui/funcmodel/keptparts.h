#pragma once
// ds::KeptParts: the inner components a reload takes out of the model whole, by name, so that
// a part of the same name and class whose port sections nobody changed is entered again as it
// is instead of being made anew; those the reload does not take are deleted when it ends.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kiv.gui/funcmodel/partkinds.h"

namespace ds {

class KeptParts {
public:
    // Parts are added in name order (as the model holds them); another order is searched
    // through.
    void add(std::unique_ptr<Component> part);
    // The kept part of that name, taken out; null when there is none.
    std::unique_ptr<Component> take(const std::string& name);
    bool empty() const { return parts_.empty(); }
    void clear();

private:
    std::vector<std::pair<std::string, std::unique_ptr<Component>>> parts_;
    // Parts before this one are all taken.
    std::size_t next_ = 0;
    bool inNameOrder_ = true;
};

}  // namespace ds
