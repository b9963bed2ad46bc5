/*
 * Makes the untyped argument array for a call by name out of a stub signature. build() goes
 * through the parameters, hold() picks the C++ type for each kind, and keep() allocates a blank
 * value of it. The array holds bare pointers to values that the object owns, so it may be used
 * only after build() returned true and while the object lives.
 */
#pragma once
// The argument array of a call by name with every argument empty, zero or false.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"
#include "kiv/kit/declaration.h"
#include "kiv/store/btree.h"

namespace grid3test {

// The argument array of one procedure, every argument empty, zero or false; false when a kind
// has no holder here.
class EmptyArguments {
public:
    bool build(const kiv::kit::StubSignature& signature) {
        // Slot 0 carries the argument count and the arguments follow from slot 1, so an arity of 2
        // gives three slots. Assigning also drops the slots of an earlier build.
        args_.assign(1, kiv::ProcArgs::countSlot(signature.arity));
        for (int i = 0; i < signature.arity; ++i) {
            void* held = hold(signature.params[i]);
            // The array stays short after this return, so data() must not be passed to a call
            // then.
            if (held == nullptr) return false;
            args_.push_back(held);
        }
        return true;
    }
    void** data() { return args_.data(); }

private:
    template <class T>
    void* keep() {
        // make_shared<T>() value-initialises: numbers are 0, a bool is false, a pointer is null.
        // Each value has its own heap block, so its address stays good while held_ grows.
        auto value = std::make_shared<T>();
        held_.push_back(value);
        return value.get();
    }
    void* hold(const kiv::kit::ParamKind& param) {
        using K = kiv::kit::NativeKind;
        // An array parameter becomes an empty vector of its element type. Only the five kinds
        // listed have one; an array of Bool, for example, makes build() fail.
        if (param.array) {
            switch (param.kind) {
                case K::Int32:
                    return keep<std::vector<int>>();
                case K::Float:
                    return keep<std::vector<float>>();
                case K::UInt64:
                    return keep<std::vector<unsigned long long>>();
                case K::String:
                    return keep<std::vector<std::string>>();
                case K::WString:
                    return keep<std::vector<std::wstring>>();
                default:
                    return nullptr;
            }
        }
        switch (param.kind) {
            case K::Int32:
            // Enumerations are held as a plain int of 0.
            case K::Enum:
                return keep<int>();
            case K::UInt32:
                return keep<unsigned int>();
            case K::Int64:
                return keep<long long>();
            case K::UInt64:
                return keep<unsigned long long>();
            case K::Bool:
                return keep<bool>();
            case K::Double:
                return keep<double>();
            case K::Float:
                return keep<float>();
            case K::String:
                return keep<std::string>();
            case K::WString:
                return keep<std::wstring>();
            case K::Record:
                return keep<kiv::data::Record>();
            case K::RecordRef:
                return keep<kiv::data::RecordRef>();
            case K::Tree:
                return keep<kiv::BTree>();
            case K::Variant:
                return keep<kiv::data::Variant>();
            case K::Component:
                // The slot points to a null component pointer and is not null itself, so a null
                // from hold() still means only that the kind has no holder.
                return keep<kiv::IComponent*>();
            default:
                return nullptr;
        }
    }

    std::vector<void*> args_;
    // The shared_ptr<void> remembers the deleter of the real type, so strings, records and trees
    // are destroyed properly.
    std::deque<std::shared_ptr<void>> held_;
};

}  // namespace grid3test
