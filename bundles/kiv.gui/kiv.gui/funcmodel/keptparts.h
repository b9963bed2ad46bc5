#pragma once
// ds::KeptParts: the inner components a reload takes out of the model whole, by name, so that
// a part of the same name and class whose port sections nobody changed is entered again as it
// is instead of being made anew; those the reload does not take are deleted when it ends.
// `P` is the part's class (it answers name()).

#include <cstddef>
#include <memory>
#include <string>

#include "kiv.gui/funcmodel/keptbyname.h"

namespace ds {

template <class P>
class KeptParts {
public:
    // Room for `count` more parts.
    void reserve(std::size_t count) { parts_.reserve(count); }

    // Takes the part over, in name order as the model holds its parts. When the name cannot be
    // copied or the room grown, the part stays the caller's and the table is as it was.
    void add(P* part) {
        std::string name = part->name();
        parts_.makeRoom();
        parts_.add(std::move(name), std::unique_ptr<P>(part));
    }

    // The kept part of that name, taken out; null when there is none.
    std::unique_ptr<P> take(const std::string& name) {
        std::unique_ptr<P>* kept = parts_.find(name);
        return kept != nullptr ? std::move(*kept) : nullptr;
    }

    bool empty() const { return parts_.empty(); }
    void clear() { parts_.clear(); }

private:
    KeptByName<std::unique_ptr<P>> parts_;
};

}  // namespace ds
