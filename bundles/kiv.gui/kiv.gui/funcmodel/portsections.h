#pragma once
// The ports a part copies from its class or feature definition: each complete entry of the
// sections "properties", "services", "signals", "signalslots", "notifyslots", "plugs" and
// "plugslots", in this order, as the part's own port records. PortSectionCache keeps the
// sections built from one definition while a module loads, so that parts of one type copy them
// whole instead of reading the definition entry by entry, and the sections of the parts the load
// replaces, which parts of the same type take over when nobody changed them.

#include <map>
#include <memory>
#include <string>
#include <vector>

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

    // The name the sections of that key ("component" or "feature"), type id and definition
    // are kept under.
    static std::string sourceOf(const std::string& key, const std::string& typeId,
                                const kiv::data::Record& definition);
    // The sections of the definition for that key and type id, built on the first request
    // while open.
    const kiv::data::Record& sectionsOf(const std::string& key, const std::string& typeId,
                                        const kiv::data::Record& definition);
    // While open, takes the children of a part record built from `source` (its port sections)
    // for a later part of that source; nothing happens when closed or `source` is empty.
    void keep(const std::string& source, kiv::data::Record& partRecord);
    // Puts a kept set of sections of `source` into `into` when they still equal `sections`;
    // false when none is kept or the one kept was changed (it is dropped).
    bool takeKept(const std::string& source, const kiv::data::Record& sections,
                  kiv::data::Record& into);

private:
    bool open_ = false;
    kiv::data::Record built_{"ports"};
    std::map<std::string, std::vector<std::unique_ptr<kiv::data::Record>>> kept_;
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
