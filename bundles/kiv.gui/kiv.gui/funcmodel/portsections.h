#pragma once
// The ports a part copies from its class or feature definition: each complete entry of the
// sections "properties", "services", "signals", "signalslots", "notifyslots", "plugs" and
// "plugslots", in this order, as the part's own port records. PortSectionCache keeps the
// sections built from one definition while a module loads, so that parts of one type copy them
// whole instead of reading the definition entry by entry, and the sections of the parts the load
// replaces, which parts of the same type take over when nobody changed them.
//
// Whether anybody changed them is told by the records' change watch: the sections a load builds
// are watched, and a part's sections count as unchanged while the watch count stays where the
// cache last saw it (the model brings it along after its own writes to a port). A kept set that
// is unchanged, of a type whose sections equal those of the previous load, is taken without
// comparing, together with the side ports and anchors its part laid out; any other is compared
// with the type's sections field by field.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kiv.gui/funcmodel/keptbyname.h"
#include "kiv.gui/funcmodel/portlayout.h"
#include "kiv/data/record.h"

namespace ds {

// Pushes the port sections of `definition` into `into` (a section only when the definition has
// entries in it).
void copyPortSections(const kiv::data::Record& definition, kiv::data::Record& into);

class PortSectionCache {
public:
    // Sections are kept from open() to close(), which forgets them but for the types' sections,
    // kept to tell at the next load whether a type changed. Parts kept after open() count as
    // unchanged only when the watch count was in step at open().
    void open();
    void close();
    bool isOpen() const { return open_; }

    // Whether no watched record changed since the cache last saw the count; markInStep() takes
    // the count as it is now (after the model's own write to a port it accounts for).
    bool inStep() const;
    void markInStep();

    // The name the sections of that key ("component" or "feature"), type id and definition
    // are kept under.
    static std::string sourceOf(const std::string& key, const std::string& typeId,
                                const kiv::data::Record& definition);
    // Whether `source` is what sourceOf gives for them, without making it.
    static bool isSourceOf(const std::string& source, const std::string& key,
                           const std::string& typeId, const kiv::data::Record& definition);
    // The sections of the definition kept under `source` (sourceOf), built on the first
    // request while open.
    const kiv::data::Record& sectionsOf(const std::string& source,
                                        const kiv::data::Record& definition);
    // While open, takes the children of a part's record (its port sections, built from
    // `source`) for a later part of that source, and with unchanged sections the part's layout
    // from `takeLayout`; nothing happens when closed or `source` is empty. `asBuilt` tells that
    // the part's sections were not changed by the model since built.
    void keep(const std::string& source, kiv::data::Record& partRecord, bool asBuilt,
              const std::function<PortLayout()>& takeLayout);
    // Whether the part record's sections, `asBuilt` as for keep(), are the watched ones a load
    // built and nobody changed since this cache was opened.
    bool keptUnchanged(const kiv::data::Record& partRecord, bool asBuilt) const;
    // Whether the sections of `source` that sectionsOf gave while open equal those of the
    // previous load.
    bool sameAsBefore(const std::string& source) const { return sameAsBefore_.count(source) != 0; }
    // How many sets of sections the kept sets have room for.
    std::size_t keptRoom() const;
    // Puts the kept set of sections of `source` of the part named as `into` into `into` when
    // they still equal `sections`; false when that part had none or it was taken or changed
    // (it is dropped). Taken sections are watched. `layout` gets the kept part's layout when
    // the sections were taken unchanged.
    bool takeKept(const std::string& source, const kiv::data::Record& sections,
                  kiv::data::Record& into, PortLayout& layout);
    // Watches the sections just built into a part record.
    static void watchSections(kiv::data::Record& partRecord);

private:
    struct Kept {
        // Null once the set is taken.
        std::unique_ptr<kiv::data::Record> sections;
        bool unchanged;
        PortLayout layout;
        explicit operator bool() const { return sections != nullptr; }
    };

    bool open_ = false;
    bool openedInStep_ = false;
    kiv::data::Record built_{"ports"};
    // The sections sectionsOf gave last, asked first (parts of one type often come together).
    const kiv::data::Record* lastBuilt_ = nullptr;
    // The sections built by the previous load, and the types whose sections are the same now.
    kiv::data::Record previous_{"ports"};
    // Copies of the definitions' port sections that previous_ and built_ were built from.
    kiv::data::Record sources_{"sources"};
    std::set<std::string> sameAsBefore_;
    std::uint64_t watchMark_ = 0;
    // The sets kept for one source, under the names of the parts that had them: a part made
    // again under a reload takes those of the part of its name it replaces, laid out where it
    // was; a part of a new name builds its own.
    std::map<std::string, KeptByName<Kept>> kept_;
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
