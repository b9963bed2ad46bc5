#pragma once
// The ports a part copies from its class or feature definition: each complete entry of the
// sections "properties", "services", "signals", "signalslots", "notifyslots", "plugs" and
// "plugslots", in this order, as the part's own port records. PortSectionCache keeps the
// sections built from one definition while a module loads, so that parts of one type copy them
// whole instead of reading the definition entry by entry.

#include <string>

#include "kiv/data/record.h"

namespace ds {

// Pushes the port sections of `definition` into `into` (a section only when the definition has
// entries in it).
void copyPortSections(const kiv::data::Record& definition, kiv::data::Record& into);

class PortSectionCache {
public:
    // Sections are kept from open() to close(), which forgets them.
    void open() { open_ = true; }
    void close();
    bool isOpen() const { return open_; }

    // The sections of the definition for that key ("component" or "feature") and type id,
    // built on the first request while open.
    const kiv::data::Record& sectionsOf(const std::string& key, const std::string& typeId,
                                        const kiv::data::Record& definition);

private:
    bool open_ = false;
    kiv::data::Record built_{"ports"};
};

// Keeps a cache open for its own lifetime.
class PortSectionScope {
public:
    explicit PortSectionScope(PortSectionCache& cache) : cache_(cache) { cache_.open(); }
    ~PortSectionScope() { cache_.close(); }
    PortSectionScope(const PortSectionScope&) = delete;
    PortSectionScope& operator=(const PortSectionScope&) = delete;

private:
    PortSectionCache& cache_;
};

}  // namespace ds
