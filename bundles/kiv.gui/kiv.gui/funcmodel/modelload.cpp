// Loading a module definition into the function model: interface features, parts, the UI
// view's widgets, stored layouts and groups, connectors and interface bindings; bringing a
// template group up to date with its template.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "kiv.gui/funcmodel/model.h"
#include "kiv.gui/funcmodel/modelstyle.h"
#include "kiv.gui/funcmodel/portkind.h"
#include "kiv.gui/funcmodel/portpairtable.h"
#include "kiv.gui/funcmodel/textvalue.h"
#include "kiv/base/sysutils.h"
#include "kiv/component/featuredefine.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kiv/module/modulefile.h"

namespace ds {

using kiv::data::Record;
using kiv::data::RecordRef;

namespace {

// Calls are chained without a check in between, as in loadChild(loadChild(module, "moduledefine"),
// "features"). An absent section shows up only at the end, through isValid() or a count() that
// gives the loop nothing to do.
const Record& loadChild(const Record& record, const char* keyword) {
    return record.const_at(std::string(keyword));
}

// A text with a NUL byte counts as absent: writing the module again would cut it.
bool loadText(const Record& record, const char* key, std::string& out) {
    // When the value is absent, out keeps what it held before; only a text with a NUL clears it. A
    // caller that relies on "empty means absent" has to pass in an empty string, as load does by
    // clearing guid first.
    const kiv::data::Variant& value = record.getValueByName(key);
    if (!value.isValid() || !value.get(out)) return false;
    if (out.find('\0') == std::string::npos) return true;
    out.clear();
    return false;
}

// False when the value is absent or does not convert. Callers set their variable beforehand and
// use it only after true.
bool loadInt(const Record& record, const std::string& key, int& out) {
    const kiv::data::Variant& value = record.getValueByName(key);
    return value.isValid() && value.get(out);
}

// The digits at the start of a text; 0 without any.
int loadLeadingNumber(const std::string& text) {
    // The bound on n is tested before each digit is taken, so the largest step is 100000000 * 10 +
    // 9, which still fits a 32-bit int. Further digits are ignored: "12b" gives 12, and
    // "1234567890" stops at 123456789.
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || n > 100000000) break;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Compares with the stored text in place where there is one, and converts into a copy only for a
// value of another kind. A port without a type matches nothing, not even an empty type.
bool hasType(const Record& port, const std::string& type) {
    static const std::string typeKey("type");
    if (const std::string* own = storedText(port, typeKey)) return *own == type;
    std::string own;
    return port.getValueByName(typeKey, own) && own == type;
}

// A signal port by name; several signals of one name (a meta may key them all "signal") are
// told apart by the entry's "type" (null when it has none), which a signal connection carries.
const Record& signalPortOf(const Part& part, const std::string& portName, int kind,
                           const std::string* type) {
    // Without a type there is nothing to choose by, so whatever the look-up by name gives is
    // returned, invalid or not.
    const Record& first = part.portRecord(portName, kind);
    if (!first.isValid() || type == nullptr) return first;
    const auto matches = [type](const Record& candidate) { return hasType(candidate, *type); };
    // Most names are held by one entry, asked before the others. Of several, the look-up by
    // name may land on any one; the n-th of that name is invalid past the last.
    if (matches(first)) return first;
    // The siblings are reached through the parent of the port found, so the walk stays in the
    // section portRecord chose for this kind.
    const Record& section = first.const_parent();
    for (unsigned n = 0;; ++n) {
        const Record& candidate = section.const_at(portName, n);
        if (!candidate.isValid()) break;
        if (&candidate != &first && matches(candidate)) return candidate;
    }
    // No entry has the wanted type: the name alone decides, so a connection whose type has changed
    // still finds a port.
    return first;
}

// Where signalPortOf found ports in parts whose sections are those this load built for their
// type: such sections are alike, so the same name and type lead to the same place in any of
// them. A place is taken again only when the port there still has that name and type.
class SignalPorts {
public:
    const Record& find(const Part& part, const std::string& portName, int kind,
                       const std::string* type) {
        // A part whose sections were changed after they were built, or that has no source to
        // compare by, is searched afresh and leaves no place behind. Its indexes say nothing about
        // other parts.
        if (!part.portsAsBuilt || part.portSource.empty())
            return signalPortOf(part, portName, kind, type);
        // The place was found in another part's section; from here on its index is applied to this
        // part's own section, so the record returned belongs to this part.
        const kiv::data::RecordRef& section =
            kind == kSignalPort ? part.signalSection : part.signalSlotSection;
        Place* stale = nullptr;
        for (Place& place : places_) {
            // A null type and an empty one are different questions, which is why typed is compared
            // apart from the text. Null accepts any port of the name, while an empty type wants a
            // port whose type is empty.
            if (place.kind != kind || place.typed != (type != nullptr) || place.name != portName ||
                (type != nullptr && place.type != *type) || place.source != part.portSource)
                continue;
            const Record& candidate = section->const_at(place.index);
            // An index alone proves nothing, so the name and type are checked again. If they do
            // not fit, the full search below runs and corrects this place.
            if (candidate.keyword() == portName && (type == nullptr || hasType(candidate, *type)))
                return candidate;
            stale = &place;
            break;
        }
        const Record& found = signalPortOf(part, portName, kind, type);
        // The places are searched one after another, so their number is bounded. Past the bound
        // look-ups still work through signalPortOf; they are just not remembered.
        constexpr std::size_t kMostPlaces = 64;
        // The index is kept only if it leads back to the very same record in this section.
        // Otherwise the port is returned but not remembered.
        if (!found.isValid() || found.index() < 0 ||
            &section->const_at(unsigned(found.index())) != &found)
            return found;
        // A place that no longer leads to the port is moved, not kept beside a new one.
        if (stale != nullptr) {
            stale->index = unsigned(found.index());
        } else if (places_.size() < kMostPlaces) {
            places_.push_back(Place{part.portSource, portName,
                                    type != nullptr ? *type : std::string(), kind, type != nullptr,
                                    unsigned(found.index())});
        }
        return found;
    }

private:
    struct Place {
        std::string source;
        std::string name;
        std::string type;
        int kind;
        bool typed;
        unsigned index;
    };
    std::vector<Place> places_;
};

// The model's parts by name in an open-addressed table, for the look-ups of one load step
// that adds or removes no part.
class PartsByName {
public:
    explicit PartsByName(Model& model) : model_(model) {
        // The size is a power of two so that "& (size - 1)" can wrap the index, and at least twice
        // the number of parts. 8 parts get 16 slots, 9 parts get 32. The free slots this leaves
        // are what ends the probing loops, here and in find.
        std::size_t size = 16;
        while (size < 2 * model.parts.size()) size *= 2;
        slots_.assign(size, Slot{});
        for (const auto& entry_ : model.parts) {
            const std::size_t hash = hashOf(entry_.first);
            std::size_t i = hash & (size - 1);
            while (slots_[i].part != nullptr) i = (i + 1) & (size - 1);
            // The slot points at the map's own key and does not copy it, so the table must not
            // outlive any change to model.parts.
            slots_[i] = Slot{hash, &entry_.first, entry_.second};
        }
    }
    // As Model::findPart.
    Part* find(const std::string& name) const {
        // An empty name is left to the model, as loadLayouts does too, and not treated as a key of
        // the table.
        if (name.empty()) return model_.findPart(name);
        const std::size_t hash = hashOf(name);
        for (std::size_t i = hash & (slots_.size() - 1); slots_[i].part != nullptr;
             i = (i + 1) & (slots_.size() - 1)) {
            // The stored hash is compared first, so that parts which merely share a run of slots
            // rarely cost a string comparison.
            if (slots_[i].hash == hash && *slots_[i].name == name) return slots_[i].part;
        }
        return nullptr;
    }

private:
    struct Slot {
        std::size_t hash = 0;
        const std::string* name = nullptr;
        Part* part = nullptr;
    };
    static std::size_t hashOf(const std::string& name) {
        return std::hash<std::string_view>()(std::string_view(name));
    }
    Model& model_;
    std::vector<Slot> slots_;
};

// A text value as loadText reads it, in place when stored as text.
class TextValue {
public:
    void read(const kiv::data::Variant& value) {
        // The text stays in the variant where possible, so the result is good only while the
        // record it came from is unchanged. It may also point into this object's own copy_; the
        // objects are therefore reused in place and not copied.
        text_ = storedText(value);
        if (text_ == nullptr && value.isValid() && value.get(copy_)) text_ = &copy_;
        if (text_ != nullptr && text_->find('\0') != std::string::npos) text_ = nullptr;
    }
    void reset() { text_ = nullptr; }
    // Null when absent.
    const std::string* get() const { return text_; }
    // Empty when absent.
    const std::string& text() const { return text_ != nullptr ? *text_ : none(); }

private:
    static const std::string& none() {
        static const std::string empty;
        return empty;
    }
    const std::string* text_ = nullptr;
    std::string copy_;
};

template <size_t N>
bool named(const std::string& name, const char (&literal)[N]) {
    // N counts the literal's closing NUL: "from" has N = 5 and matches names of 4 characters. The
    // size is compared first, so memcmp does not read past a shorter name.
    return name.size() == N - 1 && std::memcmp(name.data(), literal, N - 1) == 0;
}

// The values of one stored connector, read in one pass over its properties.
struct StoredConnector {
    TextValue from;
    TextValue to;
    TextValue plug;
    TextValue slot;
    TextValue type;
    // These three point into the entry last read and are good only while it is. They are kept raw,
    // since the caller decides whether each is valid and converts.
    const kiv::data::Variant* order = nullptr;
    const kiv::data::Variant* sequence = nullptr;
    const kiv::data::Variant* post = nullptr;

    void read(const Record& entry) {
        // One object serves all the entries of a load. Without the reset an entry that lacks a
        // "type" would be matched by the type of the connector before it.
        for (TextValue* text : {&from, &to, &plug, &slot, &type}) text->reset();
        order = sequence = post = nullptr;
        for (auto it = entry.const_property_begin(); !it.atEnd(); ++it) {
            const std::string& name = it.name();
            const kiv::data::Variant& value = it.value();
            if (named(name, "from")) {
                from.read(value);
            } else if (named(name, "to")) {
                to.read(value);
            } else if (named(name, "plug")) {
                plug.read(value);
            } else if (named(name, "slot")) {
                slot.read(value);
            } else if (named(name, "type")) {
                type.read(value);
            } else if (named(name, "order")) {
                order = &value;
            } else if (named(name, "sn")) {
                sequence = &value;
            } else if (named(name, "post")) {
                post = &value;
            }
        }
    }
};

// The values of one stored part, read in one pass over its properties.
struct StoredPart {
    TextValue component;
    TextValue feature;
    // Only the presence of a valid value counts; what it says is not looked at.
    bool fromSlot = false;

    void read(const Record& entry) {
        component.reset();
        feature.reset();
        fromSlot = false;
        for (auto it = entry.const_property_begin(); !it.atEnd(); ++it) {
            const std::string& name = it.name();
            if (named(name, "component")) {
                component.read(it.value());
            } else if (named(name, "feature")) {
                feature.read(it.value());
            } else if (named(name, "fromslot")) {
                fromSlot = it.value().isValid();
            }
        }
    }
};

// The values of one stored layout, read in one pass over its properties.
struct StoredLayout {
    TextValue path;
    const kiv::data::Variant* x = nullptr;
    const kiv::data::Variant* y = nullptr;
    const kiv::data::Variant* expand = nullptr;

    void read(const Record& layout) {
        path.reset();
        x = y = expand = nullptr;
        for (auto it = layout.const_property_begin(); !it.atEnd(); ++it) {
            const std::string& name = it.name();
            if (named(name, "path")) {
                path.read(it.value());
            } else if (named(name, "x")) {
                x = &it.value();
            } else if (named(name, "y")) {
                y = &it.value();
            } else if (named(name, "expand")) {
                expand = &it.value();
            }
        }
    }
    // Both coordinates, as loadInt reads them.
    bool place(int& outX, int& outY) const {
        // outX may already be written when y turns out to be missing, so both results are to be
        // used only after true.
        return x != nullptr && x->isValid() && x->get(outX) && y != nullptr && y->isValid() &&
               y->get(outY);
    }
    bool expanded() const {
        bool on = false;
        return expand != nullptr && expand->get(on) && on;
    }
};

// The pairs of port records that connectors join, either way round (a load adds one pair a
// stored connector).
class JoinedPorts {
public:
    explicit JoinedPorts(size_t expected) { pairs_.reserve(expected); }
    // The two records may be given in either order. Besides stored connectors, the pairs made from
    // the interface sections are asked here too.
    bool has(const RecordRef& p, const RecordRef& q) { return pairs_.find(key(p, q)) != nullptr; }
    // A pair has() does not know yet.
    void add(const RecordRef& p, const RecordRef& q) { pairs_.add(key(p, q), true); }

private:
    static PortPairTable<bool>::Key key(const RecordRef& p, const RecordRef& q) {
        // The smaller reference goes first, so (p, q) and (q, p) give the same key and a connector
        // found the other way round counts as a repeat.
        return std::minmax(p.weakRef(), q.weakRef());
    }

    PortPairTable<bool> pairs_;
};

// Where the stored layouts put the parts, read in step with the parts: both are written in part
// name order. A part starts there, so that loadLayouts moves none of its anchors; a part whose
// layout is not found in step starts at the fallback, and loadLayouts places every part anyway.
class StoredPlaces {
public:
    explicit StoredPlaces(const Record& layouts) : layouts_(layouts) {}
    // Works like a merge of two sorted lists. With layouts a, b, d and parts b, c, d: b skips a
    // and takes its own place; c stops at d, leaves it unread and gets the fallback; d then takes
    // its place. Names asked out of order just get the fallback.
    QPoint next(const std::string& name, const QPoint& fallback) {
        while (next_ < layouts_.count()) {
            layout_.read(layouts_.const_at(next_));
            const std::string* path = layout_.path.get();
            // A layout without a path counts as lying before every name, so it is stepped over and
            // does not block the ones behind it.
            const int order = path != nullptr ? path->compare(name) : -1;
            if (order > 0) break;
            ++next_;
            if (order < 0) continue;
            int x = 0;
            int y = 0;
            if (layout_.place(x, y)) return QPoint(x, y);
            // The layout is this part's but lacks a coordinate: it is used up, and the part starts
            // at the fallback.
            break;
        }
        return fallback;
    }

private:
    // Held by reference, so the module record has to outlive this object.
    const Record& layouts_;
    unsigned next_ = 0;
    StoredLayout layout_;
};

}  // namespace

kiv::RESULT Model::load(const Record& module) {
    const ReloadScope reloading(*this);
    // The classes a load looks up are its own: a scope held across loads may span an unload.
    forgetKeptClass();
    clear();
    // Filling the model goes through the same calls as editing it; the flag keeps that from
    // marking the model as modified. It is lowered at the end, before the one change worth
    // reporting is passed on.
    suppressModified = true;
    bool upgraded = false;
    moduleFeature.featureId = kModuleFeatureId;
    if (const kiv::FeatureDefine* define = kiv::findFeatureDefine(kModuleFeatureId, true))
        moduleFeature.buildPorts("feature", kModuleFeatureId, define->define());
    guid.clear();
    if (module.isValid()) {
        std::wstring title;
        if (module.getValueByName("name", title)) {
            moduleFeature.displayName = title;
            moduleFeature.relayout();
        }
        loadText(module, "guid", guid);
        // Reached for a guid that is absent, empty or holds a NUL. The new one exists only in
        // memory, hence upgraded, which leaves the model modified after the load so that it can be
        // saved.
        if (guid.empty()) {
            guid = kiv::generateGuid();
            upgraded = true;
            kiv::logWriteRecord(L"module", L"升级了GUID，需要保存", 3);
        }
        const Record& features = loadChild(loadChild(module, "moduledefine"), "features");
        // The interface features have to exist before loadConnections, which looks through
        // interfaceFeatures for the outer end of plugs, signals, properties and services.
        for (unsigned i = 0; i < features.count(); ++i) {
            std::string featureId;
            if (loadText(features.const_at(i), "name", featureId)) addInterfaceFeature(featureId);
        }
        const Record& content = loadChild(module, "content");
        // Without content the guid, the title and the interface features are still loaded, and the
        // result is RESULT_OK all the same.
        if (content.isValid()) {
            const Record& components = loadChild(content, "components");
            const Record& scene = loadChild(components, "scene");
            StoredPlaces places(loadChild(loadChild(module, "extend"), "designlayouts"));
            StoredPart stored;
            for (unsigned i = 0; i < components.count(); ++i) {
                const Record& entry_ = components.const_at(i);
                // An entry with a scene name is a widget of the view and not a part of its own
                // here; syncSceneParts is called once they have all been applied.
                if (isSceneName(entry_.keyword())) {
                    applySceneNode(scene, entry_);
                    continue;
                }
                stored.read(entry_);
                const std::string& componentId = stored.component.text();
                // The size is left at zero, as only the position is stored. loadLayouts later
                // keeps whatever width and height the part has by then.
                const QRect start(places.next(entry_.keyword(), QPoint(8, 8)), QSize(0, 0));
                // An entry with a "feature" becomes a feature part that carries the component id
                // along; one without becomes a component. An empty "feature" text still counts as
                // present.
                Part* part = stored.feature.get() != nullptr
                                 ? static_cast<Part*>(addFeature(start, *stored.feature.get(),
                                                                 componentId, entry_.keyword()))
                                 : addComponent(start, componentId, entry_.keyword());
                if (part == nullptr) continue;
                const Record& properties = loadChild(entry_, "properties");
                if (properties.isValid() && part->entry->isValid()) {
                    // The stored properties are wrapped one level deeper, as design/properties,
                    // before they go into the part's entry.
                    Record design("design");
                    design.push("properties").copyFrom(properties, false);
                    part->entry->setValueByName("design", design);
                }
                if (stored.fromSlot) part->setExternal(true);
            }
        }
        // The order of these three matters. Layouts and groups find parts by name, so the view's
        // parts must be there first. Syncing a group may add or remove parts, so it has to be over
        // before loadConnections builds its name table.
        syncSceneParts(liveView());
        loadLayouts(module);
        loadConnections(module);
    }
    if (SceneView* view = liveView()) {
        saveAction.setEnabled(false);
        view->applyExtend(loadChild(module, "extend"));
        // Comes after applyExtend, so that taking over the stored view data does not itself leave
        // the view marked as modified.
        view->setModifiedState(false);
    }
    suppressModified = false;
    // Has to follow the lowering of suppressModified, or the new guid would go unreported.
    if (upgraded) setModified(true);
    return kiv::RESULT_OK;
}

void Model::loadLayouts(const Record& module) {
    const Record& extend = loadChild(module, "extend");
    const Record& layouts = loadChild(extend, "designlayouts");
    // Layouts are written in part name order: the parts are walked along with them. Laying a
    // part out adds or removes none.
    auto next = parts.begin();
    static const std::string locatedKey("located");
    StoredLayout values;
    for (unsigned i = 0; i < layouts.count(); ++i) {
        values.read(layouts.const_at(i));
        if (values.path.get() == nullptr) continue;
        const std::string& path = *values.path.get();
        Part* part = nullptr;
        // In the usual case the next part is the one wanted and no look-up is needed. With parts
        // a, b, c and layouts a, c, the second layout misses at b, is found by name, and the walk
        // goes on behind c.
        if (next != parts.end() && next->first == path) {
            part = next->second;
            ++next;
        } else if (path.empty()) {
            part = findPart(path);
        } else if (const auto found = parts.find(path); found != parts.end()) {
            part = found->second;
            next = std::next(found);
        }
        if (part == nullptr) continue;
        int x = 0;
        int y = 0;
        // Only the position is taken from the layout. A layout without both coordinates leaves the
        // part where it is but may still open its member list.
        if (values.place(x, y)) part->setGeometry(x, y, part->rect.width(), part->rect.height());
        const bool expanded = values.expanded();
        // A part laid out when it was made changes its size only with an opened member list.
        if (expanded == part->expanded &&
            std::as_const(part->record).getValueByName(locatedKey).isValid())
            continue;
        // Set before relayout, which has to work out the size for the new state.
        part->expanded = expanded;
        part->relayout();
    }
    const Record& stored = loadChild(extend, "groups");
    for (unsigned i = 0; i < stored.count(); ++i) {
        const Record& entry_ = stored.const_at(i);
        int x = 0;
        int y = 0;
        int type = 0;
        std::string groupName;
        std::wstring label;
        std::string id;
        // A group entry needs all six values; if one is missing the group is left out, while its
        // parts stay in the model.
        if (!loadInt(entry_, "x", x) || !loadInt(entry_, "y", y) ||
            !loadText(entry_, "name", groupName) || !entry_.getValueByName("label", label) ||
            !loadInt(entry_, "type", type) || !loadText(entry_, "id", id))
            continue;
        // A repeated name is passed over before it moves any part: only the first is kept.
        if (groups.count(groupName) != 0) continue;
        // The group belongs to this function until addGroup accepts it, so each way out before
        // that, and a refusal, deletes it.
        auto* group = new PartGroup(uint32_t(type), this, QPoint(x, y), groupName, label);
        group->moduleId = id;
        group->updateCaption();
        bool any = false;
        for (unsigned k = 0; k < entry_.count(); ++k) {
            std::string path;
            if (!loadText(entry_.const_at(k), "path", path)) continue;
            // addMember stands on the left of the "||" so that it runs for each part. The other
            // way round it would be skipped as soon as one member had been added.
            if (Part* part = findPart(path)) any = group->addMember(part) || any;
        }
        // None of the stored members could be added, so there is nothing to frame.
        if (!any) {
            delete group;
            continue;
        }
        group->layout();
        // May remove parts and add new ones. That is why groups come after the walk over the
        // layouts, whose iterator into parts is no longer used here.
        group->syncWithModule();
        if (!addGroup(group)) delete group;
    }
    updateCanvasSize();
    if (canvas != nullptr) canvas->update();
}

void Model::loadConnections(const Record& module) {
    const Record& assembles = loadChild(loadChild(module, "content"), "assembles");
    // The model was cleared before: no port is joined yet.
    JoinedPorts joined(assembles.count());
    // Joins two ports unless a connector joins them already.
    const auto joinOnce = [&](Part* partA, const Record& portA, Part* partB,
                              const Record& portB) -> Connector* {
        const RecordRef refA(portA);
        const RecordRef refB(portB);
        // Null means either that the pair is joined already or that connectNew refused. A refused
        // pair is not recorded, so a later entry may try it again.
        if (joined.has(refA, refB)) return nullptr;
        Connector* connector = connectNew(partA, refA, partB, refB);
        if (connector != nullptr) joined.add(refA, refB);
        return connector;
    };
    // Joining ports adds or removes no part.
    const PartsByName partsByName(*this);
    // Stored connectors come part by part: the last part found is asked first.
    std::string lastName;
    Part* lastPart = nullptr;
    const auto partNamed = [&](const std::string& partName) {
        // The test for null covers the first call, where an empty name would equal the empty
        // lastName without having been looked up. A name that was not found is looked up again
        // each time.
        if (lastPart == nullptr || partName != lastName) {
            lastName = partName;
            lastPart = partsByName.find(partName);
        }
        return lastPart;
    };
    SignalPorts signalPorts;
    StoredConnector stored;
    for (unsigned i = 0; i < assembles.count(); ++i) {
        const Record& entry_ = assembles.const_at(i);
        stored.read(entry_);
        Part* fromPart = partNamed(stored.from.text());
        Part* toPart = partsByName.find(stored.to.text());
        // An end whose part is not found is taken to be the module itself. If the module has no
        // port of that name either, the entry is dropped at the validity check below.
        if (fromPart == nullptr) fromPart = &moduleFeature;
        if (toPart == nullptr) toPart = &moduleFeature;
        const std::string& plug = stored.plug.text();
        const std::string& slot = stored.slot.text();
        const bool isPlug = entry_.keyword() == "plug";
        // A plug entry without a plug name joins the part as a whole, through its own record. The
        // "from" end is a plug or signal and the "to" end the matching slot; any keyword other
        // than "plug" is read as a signal.
        const Record& fromPort =
            isPlug ? (plug.empty() ? fromPart->record : fromPart->portRecord(plug, kPlugPort))
                   : signalPorts.find(*fromPart, plug, kSignalPort, stored.type.get());
        const Record& toPort =
            isPlug ? toPart->portRecord(slot, kPlugSlotPort)
                   : signalPorts.find(*toPart, slot, kSignalSlotPort, stored.type.get());
        if (!fromPort.isValid() || !toPort.isValid()) continue;
        Connector* connector = joinOnce(fromPart, fromPort, toPart, toPort);
        // For a repeated pair the first entry wins: the order, sequence and post values of the
        // later one are dropped with it.
        if (connector == nullptr) continue;
        int number = 0;
        const auto given = [](const kiv::data::Variant* value) {
            return value != nullptr && value->isValid();
        };
        if (given(stored.order) && stored.order->get(number)) connector->order = number;
        if (given(stored.sequence) && stored.sequence->get(number)) connector->setSequence(number);
        bool later = false;
        if (given(stored.post) && stored.post->get(later)) connector->setRunLater(later);
    }

    const Record& define = loadChild(module, "moduledefine");
    // The first interface feature whose section of that kind holds the name.
    const auto faceWith = [this](int kind, const std::string& portName) -> Feature* {
        for (Feature* feature : interfaceFeatures) {
            if (feature->portRecord(portName, kind).isValid()) return feature;
        }
        return nullptr;
    };
    const auto faceWithPlug = [this](const std::string& portName) -> Feature* {
        for (Feature* feature : interfaceFeatures) {
            // An empty name stands for the feature itself, so the first interface feature is taken
            // whatever plugs it has.
            if (portName.empty() || feature->portRecord(portName, kPlugPort).isValid())
                return feature;
        }
        return nullptr;
    };

    const Record& plugs = loadChild(define, "plugs");
    for (unsigned i = 0; i < plugs.count(); ++i) {
        const Record& entry_ = plugs.const_at(i);
        std::string inner;
        if (!loadText(entry_, "componentid", inner)) continue;
        Part* part = partsByName.find(inner);
        // Unlike the connectors above, an interface entry does not fall back to the module when
        // its inner part is missing; it is skipped.
        if (part == nullptr) continue;
        std::string portName;
        std::string reference;
        loadText(entry_, "name", portName);
        loadText(entry_, "reference", reference);
        Feature* face = faceWithPlug(portName);
        if (face == nullptr) continue;
        // An empty name or reference means the whole feature or part, so its own record is joined
        // in place of a single plug.
        const Record& facePort =
            portName.empty() ? face->record : face->portRecord(portName, kPlugPort);
        const Record& innerPort =
            reference.empty() ? part->record : part->portRecord(reference, kPlugPort);
        if (facePort.isValid() && innerPort.isValid()) joinOnce(face, facePort, part, innerPort);
    }

    // Shared by the three sections that differ only in port kind. selfWhenExternal is set for plug
    // slots alone: there an external part may itself be what fills the interface's slot.
    const auto mapPorts = [&](const char* section, int kind, bool selfWhenExternal) {
        const Record& list = loadChild(define, section);
        for (unsigned i = 0; i < list.count(); ++i) {
            const Record& entry_ = list.const_at(i);
            std::string inner;
            std::string portName;
            std::string reference;
            loadText(entry_, "componentid", inner);
            loadText(entry_, "name", portName);
            Part* part = partsByName.find(inner);
            if (part == nullptr) continue;
            Feature* face = faceWith(kind, portName);
            if (face == nullptr) continue;
            const Record& facePort = face->portRecord(portName, kind);
            // Absent and empty differ here. An absent reference may stand for the external part
            // itself, while an empty one is still looked up as a port name.
            const bool hasReference = loadText(entry_, "reference", reference);
            const Record* innerPort = nullptr;
            if (hasReference) {
                innerPort = &part->portRecord(reference, kind);
            } else if (selfWhenExternal && part->isExternal) {
                innerPort = &part->record;
            }
            if (facePort.isValid() && innerPort != nullptr && innerPort->isValid())
                joinOnce(face, facePort, part, *innerPort);
        }
    };
    mapPorts("plugslots", kPlugSlotPort, true);
    mapPorts("signals", kSignalPort, false);
    mapPorts("signalslots", kSignalSlotPort, false);

    const Record& properties = loadChild(define, "properties");
    for (unsigned i = 0; i < properties.count(); ++i) {
        const Record& entry_ = properties.const_at(i);
        std::string portName;
        std::string inner;
        std::string reference;
        if (!loadText(entry_, "name", portName) || !loadText(entry_, "componentid", inner) ||
            !loadText(entry_, "reference", reference))
            continue;
        Feature* face = faceWith(kPropertyPort, portName);
        Part* part = partsByName.find(inner);
        if (face == nullptr || part == nullptr) continue;
        const Record& member = face->portRecord(portName, kPropertyPort);
        const Record& target = part->portRecord(reference, kPropertyPort);
        // Properties are bound, not joined by a connector, so joinOnce does not apply.
        // bindingAccepts decides whether the inner property fits the interface's member.
        if (!member.isValid() || !target.isValid() || !bindingAccepts(member, target)) continue;
        face->bindProperty(RecordRef(member), Binding{RecordRef(part->record), RecordRef(target)});
    }

    const Record& services = loadChild(define, "services");
    for (unsigned i = 0; i < services.count(); ++i) {
        const Record& entry_ = services.const_at(i);
        std::string portName;
        if (!loadText(entry_, "name", portName)) continue;
        Feature* face = interfaceFeatureWithService(portName);
        if (face == nullptr) continue;
        const Record& service = face->portRecord(portName, kServicePort);
        std::string inner;
        std::string reference;
        // With both texts present the service is bound or skipped, and "ignored" is not asked. It
        // counts only when one of them is missing, and is then recorded as a binding without part
        // or target.
        if (loadText(entry_, "componentid", inner) && loadText(entry_, "reference", reference)) {
            Part* part = partsByName.find(inner);
            if (part == nullptr) continue;
            const Record& target = part->portRecord(reference, kServicePort);
            if (service.isValid() && target.isValid())
                face->bindService(RecordRef(service),
                                  Binding{RecordRef(part->record), RecordRef(target)});
        } else if (entry_.getValueByName("ignored").isValid() && service.isValid()) {
            face->bindService(RecordRef(service), Binding{});
        }
    }
}

bool PartGroup::syncWithModule() {
    // Only groups of kind 0 are brought up to date. Here, and when the template cannot be found or
    // read or has no features section, the group is left untouched.
    if (kind != 0) return false;
    std::wstring file;
    Record module;
    if (!resolveTemplateFile(moduleId, file) || !kiv::loadModuleFile(file, module)) return false;
    const Record& features =
        module.const_at(std::string("moduledefine")).const_at(std::string("features"));
    if (!features.isValid()) return false;
    // Holds the features still wanted. Members found below strike theirs off, and what remains is
    // created afterwards. A feature the template names twice is wanted once.
    std::set<std::string> offered;
    for (unsigned i = 0; i < features.count(); ++i) {
        std::string id;
        if (features.const_at(i).getValueByName("name", id)) offered.insert(id);
    }
    bool removed = false;
    bool added = false;
    int n = 0;
    std::string base;
    std::vector<Part*> kept;
    std::vector<Part*> components;
    for (const RecordRef& member : members) {
        if (!member->isValid()) {
            removed = true;
            continue;
        }
        Part* part = owner->partOf(member.record());
        if (part == nullptr) {
            removed = true;
            continue;
        }
        const std::string& partName = part->name();
        // The part behind the last dot gives base and number: "main.pump-3" yields base "pump" and
        // number 3, so the next new member is "pump-4". Without a dot rfind gives npos, and npos +
        // 1 is 0, so the whole name is used. n keeps the highest number seen.
        const std::string last = partName.substr(partName.rfind('.') + 1);
        const size_t dash = last.find('-');
        if (dash != std::string::npos) {
            base = last.substr(0, dash);
            n = std::max(n, loadLeadingNumber(last.substr(dash + 1)));
        }
        if (auto* feature = dynamic_cast<Feature*>(part)) {
            if (feature->featureId == kModuleFeatureId) {
                kept.push_back(part);
            } else if (offered.erase(feature->featureId) != 0) {
                kept.push_back(part);
            } else {
                // The part leaves the model, not just the group. Its connectors are cleaned up
                // once, at the end.
                owner->removePart(part);
                removed = true;
            }
        } else {
            components.push_back(part);
        }
    }
    // The list is rebuilt below from kept and components, which also drops the references that no
    // longer lead to a part.
    members.clear();
    for (const std::string& id : offered) {
        ++n;
        const std::string memberName = base + "-" + std::to_string(n);
        // A failed addition still uses up its number, so the names that follow may leave a gap.
        if (Feature* part = owner->addFeature(QRect(30, 5, 0, 0), id, std::string(), memberName)) {
            kept.push_back(part);
            added = true;
        }
    }
    // Features are ordered by plain text comparison, so "pump-10" comes before "pump-2".
    // Components follow them in the order they had.
    std::sort(kept.begin(), kept.end(),
              [](const Part* a, const Part* b) { return a->name() < b->name(); });
    for (Part* part : kept) addMember(part);
    for (Part* part : components) addMember(part);
    layout();
    // Removed parts may have left connectors with one end only. During load none are made yet, but
    // a group synced later can have them.
    if (removed) owner->dropIncompleteConnectors();
    return removed || added;
}

void Part::setExternal(bool on) {
    // Runs before the test for a change, so the look is applied again even when the state stays
    // the same. An interface part does not get the external look.
    applyLook(on && !isInterface);
    if (on == isExternal) return;
    isExternal = on;
    // Becoming external breaks no connector. Only the way back does, since a connector from the
    // part as a whole to an interface's plug slot rests on its being external.
    if (on) return;
    const PortAnchor* self = anchorOf(record);
    if (self == nullptr) return;
    // A copy, because detaching an end may change the anchor's own list while the loop runs.
    const std::vector<RecordRef> listed = self->connectors;
    for (const RecordRef& ref : listed) {
        Connector* connector = owner->connectorOf(ref.record());
        if (connector == nullptr || !connector->isComplete()) continue;
        ConnectorEnd& mine = connector->a.part == this ? connector->a : connector->b;
        ConnectorEnd& other = connector->a.part == this ? connector->b : connector->a;
        // Only connectors that hold the part by its own record and lead to an interface's plug
        // slot are let go, the kind mapPorts makes for external parts. Those on single ports stay.
        if (!mine.port->is(record) || other.part == nullptr || !other.part->isInterface ||
            other.kind != kPlugSlotPort)
            continue;
        // The end is detached while it still names its port; the reference is cleared only
        // afterwards.
        connector->detachEnd(mine);
        mine.port.reset();
    }
}

}  // namespace ds
