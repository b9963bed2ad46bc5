#include "kiv/kit/accessors.h"

#include <array>
#include <cstdint>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <variant>

#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/component/action.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/kit/frame.h"
#include "kiv/runtime/componentmanager.h"

namespace kiv::kit {

namespace {

// The most record keys a property may have.
constexpr std::size_t kMaxKeys = 8;

// One value handed to or received from an accessor.
using Cell =
    std::variant<std::monostate, bool, char, unsigned char, short, unsigned short, int,
                 unsigned int, long long, unsigned long long, float, double, std::string,
                 std::wstring, ByteArray, data::Record, Date, Time, DateTime, IComponent*, Action*>;

template <class T>
struct ValueType {
    using type = T;
};

// Calls use(ValueType<T>{}) with the C++ type that carries the kind's value and answers what
// it answers; false for a kind accessors do not carry.
template <class Use>
bool withValueType(const ParamKind& kind, Use&& use) {
    if (kind.array) return false;
    switch (kind.kind) {
        case NativeKind::Char:
            return use(ValueType<char>{});
        case NativeKind::Byte:
            return use(ValueType<unsigned char>{});
        case NativeKind::Int16:
            return use(ValueType<short>{});
        case NativeKind::UInt16:
            return use(ValueType<unsigned short>{});
        case NativeKind::Int32:
        case NativeKind::Enum:
            return use(ValueType<int>{});
        case NativeKind::UInt32:
            return use(ValueType<unsigned int>{});
        case NativeKind::Int64:
            return use(ValueType<long long>{});
        case NativeKind::UInt64:
            return use(ValueType<unsigned long long>{});
        case NativeKind::Bool:
            return use(ValueType<bool>{});
        case NativeKind::Double:
            return use(ValueType<double>{});
        case NativeKind::Float:
            return use(ValueType<float>{});
        case NativeKind::String:
            return use(ValueType<std::string>{});
        case NativeKind::WString:
            return use(ValueType<std::wstring>{});
        case NativeKind::ByteArray:
            return use(ValueType<ByteArray>{});
        case NativeKind::Record:
            return use(ValueType<data::Record>{});
        case NativeKind::Date:
            return use(ValueType<Date>{});
        case NativeKind::Time:
            return use(ValueType<Time>{});
        case NativeKind::DateTime:
            return use(ValueType<DateTime>{});
        case NativeKind::Component:
            return use(ValueType<IComponent*>{});
        case NativeKind::Action:
            return use(ValueType<Action*>{});
        default:
            return false;
    }
}

// Makes the cell hold the zero value of the kind (null for an address); false for a kind
// accessors do not carry.
bool prepare(Cell& cell, const ParamKind& kind) {
    return withValueType(kind, [&cell](auto type) {
        cell.emplace<typename decltype(type)::type>();
        return true;
    });
}

// A component's address or an action's number from a record: 0 is none, anything else must
// name a live object.
bool readNumber(const data::Record& values, const std::string& key, uint64_t& number) {
    unsigned long long value = 0;
    if (!values.getValueByName(key, value)) return false;
    number = value;
    return true;
}

// Reads the value of the key into a value of the accessor's type.
template <class T>
bool read(T& value, const data::Record& values, const std::string& key) {
    return values.getValueByName(key, value);
}

bool read(IComponent*& component, const data::Record& values, const std::string& key) {
    uint64_t address = 0;
    if (!readNumber(values, key, address)) return false;
    auto* named = reinterpret_cast<IComponent*>(static_cast<uintptr_t>(address));
    if (named != nullptr && component_exist(named) == 0) return false;
    component = named;
    return true;
}

bool read(Action*& action, const data::Record& values, const std::string& key) {
    uint64_t handleId = 0;
    if (!readNumber(values, key, handleId)) return false;
    Action* named = findActionHandle(handleId);
    if (named == nullptr && handleId != 0) return false;
    action = named;
    return true;
}

void write(const Cell& cell, data::Record& out, const std::string& key) {
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, IComponent*>) {
                out.setValueByName(
                    key, static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(value)));
            } else if constexpr (std::is_same_v<T, Action*>) {
                // The getter's action is checked like any address handed over in process.
                const uint64_t handleId = Action::isLive(value) ? value->handleId() : 0;
                out.setValueByName(key, static_cast<unsigned long long>(handleId));
            } else if constexpr (!std::is_same_v<T, std::monostate>) {
                out.setValueByName(key, value);
            }
        },
        cell);
}

// A value the record holds under the key already in the parameter's kind (a text, a byte
// array, a record), so that a setter reads it in place instead of a copy; null otherwise.
const void* heldValue(const ParamKind& kind, const data::Record& values, const std::string& key) {
    if (kind.array) return nullptr;
    switch (kind.kind) {
        case NativeKind::String:
            return values.getValueByName(key).toStringPtr();
        case NativeKind::WString:
            return values.getValueByName(key).wideText();
        case NativeKind::ByteArray:
            return values.getValueByName(key).toByteArray();
        case NativeKind::Record:
            return values.getValueByName(key).toRecord();
        default:
            return nullptr;
    }
}

// The cells and the argument array of one accessor call.
class Call {
public:
    explicit Call(std::size_t count) {
        args_[0] = ProcArgs::countSlot(static_cast<int64_t>(count));
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    ~Call() {
        for (std::size_t i = 0; made_ >> i != 0; ++i) {
            if ((made_ >> i & 1u) != 0) cell(i).~Cell();
        }
    }

    // Whether the property's keys fit the accessor (not so for a declaration the check refused).
    static bool fits(const PropertyEntry& property, const ProcedureEntry& accessor) {
        const std::size_t count = property.recordKeys.size();
        return count <= kMaxKeys && static_cast<int>(count) == accessor.signature.arity;
    }
    // Makes cell i hold the zero value of the kind and hands it over as argument i.
    bool make(std::size_t i, const ParamKind& kind) {
        return withValueType(kind, [this, i](auto type) {
            makeCell<typename decltype(type)::type>(i);
            return true;
        });
    }
    // Makes the zero value of the kind in cell i, hands it over as argument i and reads the key's
    // value into it, in one pass over the kind. A value with nothing to destroy is made bare in
    // the cell's bytes, never read back as a cell.
    bool makeFrom(std::size_t i, const ParamKind& kind, const data::Record& values,
                  const std::string& key) {
        return withValueType(kind, [&](auto type) {
            using T = typename decltype(type)::type;
            if constexpr (std::is_trivially_destructible_v<T>) {
                T* value = new (&storage_[i]) T();
                args_[i + 1] = value;
                return read(*value, values, key);
            } else {
                return read(makeCell<T>(i), values, key);
            }
        });
    }
    bool makeAll(const ProcedureEntry& accessor, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!make(i, accessor.signature.params[i])) return false;
        }
        return true;
    }
    // Hands over a value held elsewhere as argument i; only inputs are lent, never written.
    void lend(std::size_t i, const void* value) { args_[i + 1] = const_cast<void*>(value); }
    Cell& cell(std::size_t i) { return *std::launder(reinterpret_cast<Cell*>(&storage_[i])); }
    RESULT run(const ProcedureEntry& accessor, IComponent& component) {
        return accessor.stub(&component, args_);
    }

private:
    template <class T>
    T& makeCell(std::size_t i) {
        Cell* made = new (&storage_[i]) Cell(std::in_place_type<T>);
        made_ |= 1u << i;
        T* value = std::get_if<T>(made);
        args_[i + 1] = value;
        return *value;
    }

    // Only the cells a property uses are made (and destroyed): most properties carry one value.
    struct alignas(Cell) CellStorage {
        unsigned char bytes[sizeof(Cell)];
    };
    unsigned made_ = 0;  // bit i: cell i is made
    CellStorage storage_[kMaxKeys];
    void* args_[kMaxKeys + 1];
};

const AccessorTable* tableOfRunningBundle(const IComponent& component) {
    const BundleDeclaration* declared = currentDeclaration();
    return declared != nullptr ? accessorTableOf(*declared, component) : nullptr;
}

}  // namespace

const AccessorTable* accessorTableOf(const BundleDeclaration& declaration,
                                     const IComponent& component) {
    if (const AccessorTable* table = declaration.accessorsOf(typeid(component))) return table;
    const MetaObject& meta = component.metaObject();
    return meta.isValid() ? declaration.accessorsOf(meta.componentClass()) : nullptr;
}

RESULT setPropertyByName(const AccessorTable* table, IComponent& component, const std::string& name,
                         const data::Record& values, const Order& order) {
    const PropertyEntry* property = table != nullptr ? table->settable.find(name) : nullptr;
    if (property == nullptr) return RESULT_NO_PROPERTY;
    const ProcedureEntry& setter = property->set;
    if (!Call::fits(*property, setter)) return RESULT_NONE;
    const std::size_t count = property->recordKeys.size();
    Call call(count);
    const bool ordered = order.isValid();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& own = property->recordKeys[i];
        const std::string& key = ordered ? order.getItem(static_cast<int>(i), own) : own;
        const ParamKind& kind = setter.signature.params[i];
        if (const void* held = heldValue(kind, values, key)) {
            call.lend(i, held);
        } else if (!call.makeFrom(i, kind, values, key)) {
            return RESULT_NONE;
        }
    }
    return call.run(setter, component);
}

RESULT getPropertyByName(const AccessorTable* table, IComponent& component, const std::string& name,
                         data::Record& out, Order& order) {
    const PropertyEntry* property = table != nullptr ? table->readable.find(name) : nullptr;
    if (property == nullptr) return RESULT_NO_PROPERTY;
    if (!Call::fits(*property, property->get)) return RESULT_NONE;
    Call call(property->recordKeys.size());
    if (!call.makeAll(property->get, property->recordKeys.size())) return RESULT_NONE;
    if (call.run(property->get, component) != RESULT_OK) return RESULT_NONE;
    for (std::size_t i = 0; i < property->recordKeys.size(); ++i) {
        const std::string& key = property->recordKeys[i];
        write(call.cell(i), out, key);
        order.addItem(key);
    }
    return RESULT_OK;
}

RESULT setPropertyByName(IComponent& component, const std::string& name, const data::Record& values,
                         const Order& order) {
    return setPropertyByName(tableOfRunningBundle(component), component, name, values, order);
}

RESULT getPropertyByName(IComponent& component, const std::string& name, data::Record& out,
                         Order& order) {
    return getPropertyByName(tableOfRunningBundle(component), component, name, out, order);
}

std::string accessorProblem(const PropertyEntry& property) {
    const std::size_t keys = property.recordKeys.size();
    if (keys == 0) return std::string();
    if (keys > kMaxKeys) return "more than " + std::to_string(kMaxKeys) + " record keys";
    for (const std::string& key : property.recordKeys) {
        if (key.empty()) return "an empty record key";
    }
    const ProcedureEntry* sides[] = {&property.get, &property.set};
    for (const ProcedureEntry* side : sides) {
        if (side->stub == nullptr) continue;
        if (side->signature.arity != static_cast<int>(keys)) {
            return side->name + " takes " + std::to_string(side->signature.arity) +
                   " parameters for " + std::to_string(keys) + " record keys";
        }
        const bool getter = side == &property.get;
        for (std::size_t i = 0; i < keys; ++i) {
            const ParamKind& kind = side->signature.params[i];
            Cell probe;
            if (!prepare(probe, kind)) {
                return side->name + ": parameter " + std::to_string(i + 1) + " (" +
                       describeParamKind(kind) + ") cannot travel in a record";
            }
            if (kind.output != getter) {
                return side->name + ": parameter " + std::to_string(i + 1) + " must be " +
                       (getter ? "an output" : "an input");
            }
        }
    }
    if (property.get.stub != nullptr && property.set.stub != nullptr) {
        for (std::size_t i = 0; i < keys; ++i) {
            if (property.get.signature.params[i].kind != property.set.signature.params[i].kind) {
                return "getter and setter differ in the kind of value " + std::to_string(i + 1);
            }
        }
    }
    if (property.get.stub == nullptr && property.set.stub == nullptr) {
        return "record keys without a getter or setter";
    }
    return std::string();
}

}  // namespace kiv::kit
