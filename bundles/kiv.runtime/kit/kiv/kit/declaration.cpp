#include "kiv/kit/declaration.h"

#include <algorithm>
#include <cstdint>

#include "kiv/base/textutils.h"
#include "kiv/data/record.h"

namespace kiv::kit {

namespace {

// Positions in one table: a function keeps the position it was first given.
template <typename Function>
class TablePositions {
public:
    explicit TablePositions(std::vector<Function>& table) : table_(table) { table_.clear(); }
    int obtain(Function function) {
        if (function == nullptr) return -1;
        auto found = positions_.find(function);
        if (found != positions_.end()) return found->second;
        const int position = static_cast<int>(table_.size());
        table_.push_back(function);
        positions_.emplace(function, position);
        return position;
    }
    // A further position for a function that may stand at several.
    int append(Function function) {
        table_.push_back(function);
        return static_cast<int>(table_.size()) - 1;
    }
    void close() { table_.push_back(nullptr); }

private:
    std::vector<Function>& table_;
    std::map<Function, int> positions_;
};

void place(ProcedureEntry& entry, TablePositions<KpcCallback>& stubs) {
    entry.position = stubs.obtain(entry.stub);
}

void place(PropertyEntry& property, TablePositions<KpcCallback>& stubs) {
    place(property.get, stubs);
    place(property.set, stubs);
}

// What an unnamed position answers.
RESULT unnamedEntry(IComponent*, void**) noexcept {
    return RESULT_NO_SERVICE;
}

// The interface's entries: properties, procedures, then its unnamed positions; its leading
// group alone when asked.
void place(InterfaceEntry& entry, TablePositions<KpcCallback>& stubs, bool leadingOnly,
           std::map<int, std::string>& unnamed) {
    const std::size_t properties = leadingOnly
                                       ? std::min(entry.leadingProperties, entry.properties.size())
                                       : entry.properties.size();
    const std::size_t procedures = leadingOnly
                                       ? std::min(entry.leadingProcedures, entry.procedures.size())
                                       : entry.procedures.size();
    for (std::size_t i = 0; i < properties; ++i) place(entry.properties[i], stubs);
    for (std::size_t i = 0; i < procedures; ++i) place(entry.procedures[i], stubs);
    if (leadingOnly) return;
    for (std::size_t i = 0; i < entry.unnamedPositions; ++i) {
        unnamed[stubs.append(&unnamedEntry)] = entry.id;
    }
}

std::size_t addressSlot(const std::type_info* type, unsigned shift) {
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
    return static_cast<std::size_t>(address * 0x9E3779B97F4A7C15ull >> shift);
}

}  // namespace

bool CaseBlindEqual::operator()(const std::string& a, const std::string& b) const {
    return equalsIgnoringCase(a, b);
}

BundleDeclaration::BundleDeclaration()
    : features(std::make_unique<data::Record>("features")),
      enumDefines(std::make_unique<data::Record>("enumdefines")),
      structDefines(std::make_unique<data::Record>("structdefines")) {}

BundleDeclaration::~BundleDeclaration() = default;

void BundleDeclaration::seal() {
    TablePositions<KpcCallback> stubs(stubTable);
    unnamedPositions.clear();
    factoryTable.clear();
    serviceTable.clear();
    std::set<std::string> reached;
    for (ClassEntry& entry : classes) {
        entry.factoryPosition = static_cast<int>(factoryTable.size());
        factoryTable.push_back(entry.factory);
        std::vector<std::string> chain = interfaceChain(entry);
        std::reverse(chain.begin(), chain.end());
        for (const std::string& id : chain) {
            if (!reached.insert(id).second) continue;
            for (const std::string& below : chain) {
                InterfaceEntry* leading = findInterface(below);
                if (leading != nullptr && leading->leadsBefore == id && !reached.count(below)) {
                    place(*leading, stubs, true, unnamedPositions);
                }
            }
            if (InterfaceEntry* found = findInterface(id)) {
                place(*found, stubs, false, unnamedPositions);
            }
        }
        for (PropertyEntry& property : entry.properties) place(property, stubs);
        for (ProcedureEntry& procedure : entry.procedures) place(procedure, stubs);
        for (SlotEntry& slot : entry.signalSlots) place(slot.procedure, stubs);
        for (SlotEntry& slot : entry.notifySlots) place(slot.procedure, stubs);
    }
    for (ServiceEntry& service : services) {
        service.position = static_cast<int>(serviceTable.size());
        serviceTable.push_back(service.function);
    }
    factoryTable.push_back(nullptr);
    stubs.close();
    serviceTable.push_back(nullptr);
    buildAccessorTables();
    sealed_ = true;
}

void BundleDeclaration::buildAccessorTables() {
    accessorsById_.clear();
    accessorsByType_.clear();
    for (const ClassEntry& entry : classes) {
        std::vector<const ProcedureEntry*> procedures;
        std::vector<const PropertyEntry*> properties;
        collect(entry, procedures, properties);
        AccessorTable& table = accessorsById_[entry.id];
        for (const PropertyEntry* property : properties) {
            if (property->recordKeys.empty()) continue;
            const std::string& name = property->byName.empty() ? property->name : property->byName;
            if (property->set.stub != nullptr) table.settable.add(name, property);
            if (property->get.stub != nullptr) table.readable.add(name, property);
        }
        accessorsByType_.emplace(std::type_index(*entry.type), &table);
    }
    std::size_t slots = 8;
    addressShift_ = 61;
    while (slots < accessorsByType_.size() * 2) {
        slots *= 2;
        --addressShift_;
    }
    accessorsByAddress_.assign(slots, {nullptr, nullptr});
    for (const ClassEntry& entry : classes) {
        const AccessorTable* table = accessorsByTypeName(std::type_index(*entry.type));
        std::size_t at = addressSlot(entry.type, addressShift_);
        while (accessorsByAddress_[at].first != nullptr &&
               accessorsByAddress_[at].first != entry.type) {
            at = (at + 1) & (slots - 1);
        }
        accessorsByAddress_[at] = {entry.type, table};
    }
}

const AccessorTable* BundleDeclaration::accessorsByTypeName(std::type_index type) const {
    auto found = accessorsByType_.find(type);
    return found != accessorsByType_.end() ? found->second : nullptr;
}

const AccessorTable* BundleDeclaration::accessorsOf(const std::type_info& type) const {
    const std::size_t mask = accessorsByAddress_.size() - 1;
    if (!accessorsByAddress_.empty()) {
        for (std::size_t at = addressSlot(&type, addressShift_);; at = (at + 1) & mask) {
            const auto& slot = accessorsByAddress_[at];
            if (slot.first == &type) return slot.second;
            if (slot.first == nullptr) break;
        }
    }
    // The same type's data may sit at another address in another library.
    return accessorsByTypeName(std::type_index(type));
}

const AccessorTable* BundleDeclaration::accessorsOf(const std::string& classId) const {
    auto found = accessorsById_.find(classId);
    return found != accessorsById_.end() ? &found->second : nullptr;
}

const InterfaceEntry* BundleDeclaration::findInterface(const std::string& id) const {
    for (const InterfaceEntry& entry : interfaces) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

const ClassEntry* BundleDeclaration::findClass(const std::string& id) const {
    for (const ClassEntry& entry : classes) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

bool BundleDeclaration::publishesClass(const std::string& classId) const {
    for (const PublishedComponent& component : published) {
        if (component.classId == classId) return true;
    }
    return false;
}

bool BundleDeclaration::publishes(const std::string& classId, const std::string& procedure,
                                  const std::string& fullName) const {
    for (const PublishedComponent& component : published) {
        if (component.classId != classId) continue;
        for (const PublishedService& service : component.services) {
            if (service.procedure == procedure && service.fullNameIn(classId) == fullName) {
                return true;
            }
        }
    }
    return false;
}

std::vector<std::string> BundleDeclaration::interfaceChain(const ClassEntry& entry) const {
    std::vector<std::string> chain;
    std::string id = entry.interface;
    while (!id.empty() && std::find(chain.begin(), chain.end(), id) == chain.end()) {
        chain.push_back(id);
        const InterfaceEntry* declared = findInterface(id);
        id = declared != nullptr ? declared->parent : std::string();
    }
    return chain;
}

void BundleDeclaration::collect(const ClassEntry& entry,
                                std::vector<const ProcedureEntry*>& procedures,
                                std::vector<const PropertyEntry*>& properties) const {
    std::vector<std::string> chain = interfaceChain(entry);
    for (auto id = chain.rbegin(); id != chain.rend(); ++id) {
        const InterfaceEntry* declared = findInterface(*id);
        if (declared == nullptr) continue;
        for (const PropertyEntry& property : declared->properties) properties.push_back(&property);
        for (const ProcedureEntry& procedure : declared->procedures) {
            procedures.push_back(&procedure);
        }
    }
    for (const PropertyEntry& property : entry.properties) properties.push_back(&property);
    for (const ProcedureEntry& procedure : entry.procedures) procedures.push_back(&procedure);
}

CallableNames BundleDeclaration::callableNames(const ClassEntry& entry) const {
    const std::vector<std::string> chain = interfaceChain(entry);
    // 0 for the root interface; the class's own entries share one level with nothing above.
    auto depthOf = [&](const std::string& owner) {
        auto found = std::find(chain.begin(), chain.end(), owner);
        return found == chain.end() ? -1 : static_cast<int>(chain.end() - found) - 1;
    };
    std::vector<const ProcedureEntry*> procedures;
    std::vector<const PropertyEntry*> properties;
    collect(entry, procedures, properties);
    std::vector<const ProcedureEntry*> all;
    for (const PropertyEntry* property : properties) {
        all.push_back(&property->get);
        all.push_back(&property->set);
    }
    all.insert(all.end(), procedures.begin(), procedures.end());
    for (const auto* slots : {&entry.signalSlots, &entry.notifySlots}) {
        for (const SlotEntry& slot : *slots) all.push_back(&slot.procedure);
    }
    CallableNames names;
    std::set<std::string> hiddenNames;
    for (const ProcedureEntry* procedure : all) {
        if (procedure->stub == nullptr) continue;
        auto added = names.called.emplace(procedure->name, procedure);
        const ProcedureEntry* first = added.first->second;
        if (added.second || (first->stub == procedure->stub && first->key == procedure->key)) {
            continue;
        }
        const int firstDepth = depthOf(first->owner);
        const int depth = depthOf(procedure->owner);
        if (depth == firstDepth || depth < 0 || firstDepth < 0) {
            names.clashes.emplace_back(first, procedure);
            continue;
        }
        if (depth > firstDepth) added.first->second = procedure;
        hiddenNames.insert(procedure->name);
    }
    for (const std::string& name : hiddenNames) names.hiding.insert(names.called.at(name));
    return names;
}

const ProcedureEntry* BundleDeclaration::procedureOfStub(const void* stub) const {
    auto matches = [stub](const ProcedureEntry& entry) {
        return entry.stub != nullptr && reinterpret_cast<const void*>(entry.stub) == stub;
    };
    auto inProperties = [&](const std::vector<PropertyEntry>& list) -> const ProcedureEntry* {
        for (const PropertyEntry& property : list) {
            if (matches(property.get)) return &property.get;
            if (matches(property.set)) return &property.set;
        }
        return nullptr;
    };
    for (const InterfaceEntry& entry : interfaces) {
        if (const ProcedureEntry* found = inProperties(entry.properties)) return found;
        for (const ProcedureEntry& procedure : entry.procedures) {
            if (matches(procedure)) return &procedure;
        }
    }
    for (const ClassEntry& entry : classes) {
        if (const ProcedureEntry* found = inProperties(entry.properties)) return found;
        for (const ProcedureEntry& procedure : entry.procedures) {
            if (matches(procedure)) return &procedure;
        }
        for (const auto* slots : {&entry.signalSlots, &entry.notifySlots}) {
            for (const SlotEntry& slot : *slots) {
                if (matches(slot.procedure)) return &slot.procedure;
            }
        }
    }
    return nullptr;
}

const ServiceEntry* BundleDeclaration::serviceOfStub(const void* stub) const {
    for (const ServiceEntry& entry : services) {
        if (entry.function != nullptr && reinterpret_cast<const void*>(entry.function) == stub) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace kiv::kit
