/*
 * Turns the port sections of a definition into those of a part, and saves work when a model is
 * loaded again. Between open() and close(), keep() takes the sections out of old parts,
 * sectionsOf() gives the sections for a source, reusing the previous load's when the definition
 * still matches, and takeKept() moves a kept set into a new part. sectionsOf() has to run before
 * takeKept() for a source, since it records whether the type is the same as before, which spares
 * the full comparison and lets the layout be reused.
 */
#include "kiv.gui/funcmodel/portsections.h"

#include <algorithm>
#include <string_view>

#include "kiv.gui/propertykeys.h"

namespace ds {

using kiv::data::Record;

namespace {

// The port sections in the order their ports are copied.
const char* const kSections[] = {"properties",  "services", "signals",  "signalslots",
                                 "notifyslots", "plugs",    "plugslots"};

bool stringValue(const Record& record, const char* name, std::string& out) {
    return record.getValueByName(name, out);
}

// A property port gets all values of its entry, and its order key is set even without a "ps"
// value, then to an empty string. A "ps" of "a b" gives the order "a,b".
void copyProperty(const Record& entry, Record& port) {
    for (auto it = entry.const_property_begin(); !it.atEnd(); ++it)
        port.setValueByName(it.name(), it.value());
    std::string ps;
    if (stringValue(entry, "ps", ps)) {
        std::replace(ps.begin(), ps.end(), ' ', ',');
    } else {
        ps.clear();
    }
    port.setValueByName(kiv::gui::kOrderKey, ps);
}

bool copyEvent(const Record& entry, Record& section, const char* typeKey, bool response) {
    std::string key;
    std::string type;
    // Both values are read before the push, so a refused entry leaves no half-filled port in the
    // section.
    if (!stringValue(entry, typeKey, type) || !stringValue(entry, "key", key)) return false;
    Record& port = section.push(entry.keyword());
    port.setValueByName("key", key);
    port.setValueByName("type", type);
    const kiv::data::Variant& flag = entry.getValueByName("response");
    if (response && flag.isValid()) port.setValueByName("response", flag);
    return true;
}

bool copyPlug(const Record& entry, Record& section, bool slot) {
    std::string type;
    // "component" wins when an entry has both keys. The type is stored under the key it was found
    // by and again under "type", so it can be read without knowing which one it was.
    const char* key = "component";
    if (!stringValue(entry, key, type)) {
        key = "feature";
        if (!stringValue(entry, key, type)) return false;
    }
    if (slot && !entry.getValueByName("singleton").isValid()) return false;
    Record& port = section.push(entry.keyword());
    port.setValueByName(key, type);
    if (slot) {
        // Stays true when the value is present but cannot be read as a bool.
        bool singleton = true;
        entry.getValueByName("singleton", singleton);
        port.setValueByName("singleton", singleton);
    }
    port.setValueByName("type", type);
    return true;
}

void copyEntry(const std::string& section, const Record& entry, Record& target) {
    if (section == "properties") {
        copyProperty(entry, target.push(entry.keyword()));
    } else if (section == "services") {
        std::string key;
        if (!stringValue(entry, "key", key)) return;
        Record& port = target.push(entry.keyword());
        const kiv::data::Variant& ps = entry.getValueByName("ps");
        if (ps.isValid()) port.setValueByName("ps", ps);
        port.setValueByName("key", key);
    } else if (section == "signals") {
        copyEvent(entry, target, "signaltype", true);
    } else if (section == "signalslots") {
        copyEvent(entry, target, "signaltype", false);
    } else if (section == "notifyslots") {
        copyEvent(entry, target, "notifytype", false);
    } else {
        copyPlug(entry, target, section == "plugslots");
    }
}

// Moves the children of `from` to the end of `to`, keeping their order; a record without
// children of its own takes them all at once.
void moveChildren(Record& from, Record& to) {
    if (to.count() == 0) {
        // The second swap gives both their own keywords and properties back.
        to.swap(from);
        to.swapWithoutChild(from);
        return;
    }
    while (from.count() != 0) to.pushWithoutClone(from.takeout(0u));
}

// Whether `definition` has the port sections `kept` holds copies of (see keepSourceSections).
bool sameSourceSections(const Record& kept, const Record& definition) {
    // Counts the matching sections, so that a section held in `kept` beyond those of the
    // definition also makes them differ. A missing source section and an empty one are alike,
    // since neither is ever kept.
    unsigned held = 0;
    for (const char* section : kSections) {
        const Record& source = definition.const_at(std::string(section));
        const Record& copy = kept.const_at(std::string(section));
        if (!source.isValid() || source.count() == 0) {
            if (copy.isValid()) return false;
            continue;
        }
        if (!copy.isValid() || !copy.as(source)) return false;
        ++held;
    }
    return held == kept.count();
}

// Copies the port sections of `definition` with entries, as they are, into `into`.
void keepSourceSections(const Record& definition, Record& into) {
    for (const char* section : kSections) {
        const Record& source = definition.const_at(std::string(section));
        if (source.isValid() && source.count() != 0) into.push(section).copyFrom(source, false);
    }
}

}  // namespace

// Missing or empty sections leave nothing in `into`, but a section whose entries are all refused
// by copyEntry is still there, without ports.
void copyPortSections(const Record& definition, Record& into) {
    for (const char* section : kSections) {
        const Record& source = definition.const_at(std::string(section));
        if (!source.isValid() || source.count() == 0) continue;
        Record& target = into.push(section);
        for (unsigned i = 0; i < source.count(); ++i)
            copyEntry(section, source.const_at(i), target);
    }
}

void PortSectionCache::open() {
    open_ = true;
    // Has to be read before the new mark is set, after which inStep() would hold in any case.
    openedInStep_ = inStep();
    markInStep();
}

void PortSectionCache::close() {
    open_ = false;
    // This load's sections become the ones the next load compares with; those of the load before
    // that nobody asked for go with the clear. lastBuilt_ is reset because it points at a section
    // set that has just left built_.
    previous_.swap(built_);
    built_.clear();
    lastBuilt_ = nullptr;
    // The definitions' sections are kept for the types this load built.
    for (unsigned i = sources_.count(); i-- > 0;) {
        if (!previous_.const_at(sources_.const_at(i).keyword()).isValid()) sources_.remove(i);
    }
    sameAsBefore_.clear();
    // The next reload keeps about as many sets of each type again: their room stays, for the
    // types this load kept sets of.
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (it->second.empty()) {
            it = kept_.erase(it);
            continue;
        }
        it->second.clear();
        ++it;
    }
}

// True while no change to a watched record has been counted since the last markInStep().
bool PortSectionCache::inStep() const {
    return Record::watchedChanges() == watchMark_;
}

void PortSectionCache::markInStep() {
    watchMark_ = Record::watchedChanges();
}

namespace {

// Between a source's key, type id and keyword; isSourceOf reads the layout sourceOf writes.
constexpr char kSourceSeparator = '|';

}  // namespace

std::string PortSectionCache::sourceOf(const std::string& key, const std::string& typeId,
                                       const Record& definition) {
    std::string source;
    source.reserve(key.size() + typeId.size() + definition.keyword().size() + 2);
    // Key "feature", type "abc" and keyword "K" give "feature|abc|K".
    source.append(key)
        .append(1, kSourceSeparator)
        .append(typeId)
        .append(1, kSourceSeparator)
        .append(definition.keyword());
    return source;
}

// Compares in place without building the string. The size test comes first and keeps the positions
// below inside the text: for "feature|abc|K" the size is 7 + 3 + 1 + 2 = 13, the type starts at 8
// and the keyword at 12.
bool PortSectionCache::isSourceOf(const std::string& source, const std::string& key,
                                  const std::string& typeId, const Record& definition) {
    const std::string& keyword = definition.keyword();
    if (source.size() != key.size() + typeId.size() + keyword.size() + 2) return false;
    const std::string_view text(source);
    const std::size_t typeAt = key.size() + 1;
    const std::size_t keywordAt = typeAt + typeId.size() + 1;
    return text.compare(0, key.size(), key) == 0 && text[key.size()] == kSourceSeparator &&
           text.compare(typeAt, typeId.size(), typeId) == 0 &&
           text[keywordAt - 1] == kSourceSeparator &&
           text.compare(keywordAt, keyword.size(), keyword) == 0;
}

void PortSectionCache::keep(const std::string& source, Record& partRecord, bool asBuilt,
                            const std::function<PortLayout()>& takeLayout) {
    if (!open_ || source.empty() || partRecord.count() == 0) return;
    auto holder = std::make_unique<Record>("ports");
    // Has to be asked before the sections move out: with an emptied record the loop in
    // keptUnchanged() would have nothing to check.
    const bool unchanged = keptUnchanged(partRecord, asBuilt);
    moveChildren(partRecord, *holder);
    // The layout is taken from the part only with unchanged sections; otherwise takeLayout is not
    // called and an empty layout is stored.
    kept_[source].add(partRecord.keyword(),
                      Kept{std::move(holder), unchanged, unchanged ? takeLayout() : PortLayout()});
}

bool PortSectionCache::keptUnchanged(const Record& partRecord, bool asBuilt) const {
    // A section put in by somebody else is not watched.
    bool unchanged = open_ && asBuilt && openedInStep_;
    for (unsigned i = 0; unchanged && i < partRecord.count(); ++i)
        unchanged = partRecord.const_at(i).watchesChanges();
    return unchanged;
}

std::size_t PortSectionCache::keptRoom() const {
    std::size_t room = 0;
    for (const auto& entry : kept_) room += entry.second.capacity();
    return room;
}

bool PortSectionCache::takeKept(const std::string& source, const Record& sections, Record& into,
                                PortLayout& layout) {
    auto found = kept_.find(source);
    if (found == kept_.end()) return false;
    // The set leaves the cache here, so one that fails a check below is dropped and not offered to
    // another part.
    Kept kept = found->second.take(into.keyword());
    if (!kept) return false;
    const Record& holder = *kept.sections;
    const unsigned count = sections.count();
    if (holder.count() != count) return false;
    // The full comparison is skipped only if the set was unchanged when kept and sectionsOf()
    // found the type's sections equal to the previous load's. Then matching keywords in the same
    // order are enough.
    const bool compared = !kept.unchanged || sameAsBefore_.count(source) == 0;
    for (unsigned i = 0; i < count; ++i) {
        const Record& section = holder.const_at(i);
        if (compared ? !section.as(sections.const_at(i))
                     : section.keyword() != sections.const_at(i).keyword())
            return false;
    }
    // `into` may have children already; only those added by the move are set to be watched.
    const unsigned before = into.count();
    moveChildren(*kept.sections, into);
    for (unsigned i = before; i < into.count(); ++i) {
        Record& section = into.at(i);
        if (!section.watchesChanges()) section.watchChanges();
    }
    // The kept part laid out these very records, and nothing changed them since.
    if (!compared) layout = std::move(kept.layout);
    return true;
}

void PortSectionCache::watchSections(Record& partRecord) {
    for (unsigned i = 0; i < partRecord.count(); ++i) partRecord.at(i).watchChanges();
}

const Record& PortSectionCache::sectionsOf(const std::string& name, const Record& definition) {
    // Parts of one type asked for in a row are answered without a search.
    if (lastBuilt_ != nullptr && lastBuilt_->keyword() == name) return *lastBuilt_;
    const Record& known = built_.const_at(name);
    if (known.isValid()) return *(lastBuilt_ = &known);
    // A definition whose port sections are those the previous load built from gives the same
    // sections again.
    const int before = previous_.indexOf(name);
    const Record& source = sources_.const_at(name);
    if (before >= 0 && source.isValid() && sameSourceSections(source, definition)) {
        sameAsBefore_.insert(name);
        // Moving the set from previous_ to built_ also carries it over the next close(), which
        // clears what stays behind.
        return *(lastBuilt_ = &built_.pushWithoutClone(previous_.takeout(unsigned(before))));
    }
    Record& sections = built_.push(name);
    lastBuilt_ = &sections;
    copyPortSections(definition, sections);
    // The definition may differ only in values that are not copied into ports. The sections then
    // come out equal, and sets kept from the old parts still count as the same.
    if (before >= 0 && previous_.const_at(unsigned(before)).as(sections))
        sameAsBefore_.insert(name);
    // The older source copy goes first, so that one copy stays under the name and the next load
    // compares with the current definition.
    const int stale = sources_.indexOf(name);
    if (stale >= 0) sources_.remove(unsigned(stale));
    keepSourceSections(definition, sources_.push(name));
    return sections;
}

}  // namespace ds
