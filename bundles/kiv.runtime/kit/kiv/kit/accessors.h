#pragma once
// Properties set and read by name: the IComponent::setProperty and getProperty of a kit class,
// driven by the properties its declaration gives record keys (BundleBuilder's property()).
//
// A name is compared with the class's properties without regard to ASCII case over its whole
// length; the first declared wins (the interfaces' properties, root first, then the class's
// own). A set reads every value, value i under item i of the order or else under its record
// key, and calls the setter only when all were read; it answers the setter's result. A get calls
// the getter with values that start at zero and, when it answers 3, writes each under its record
// key and appends the key to the order; otherwise it writes nothing and answers 0. A name the
// class does not offer in that direction answers 17, touching nothing.
//
// Record kinds follow the parameters: numbers, bool, texts, records, byte arrays, dates and
// times as they are; a component travels as its address and a kiv::Action as its number among
// the live action handles (never its address), both in an unsigned 64-bit value. A number read
// from a record is used only when it names a live component or action (0 stands for none). The
// calls go through the properties' stubs, with their checks.

#include <string>

#include "kiv/base/result.h"
#include "kiv/kit/declaration.h"

namespace kiv {
class IComponent;
class Order;
namespace data {
class Record;
}  // namespace data
}  // namespace kiv

namespace kiv::kit {

// Through the rows of the running bundle's declaration (the class of the component's C++ type,
// else of its class id).
RESULT setPropertyByName(IComponent& component, const std::string& name, const data::Record& values,
                         const Order& order);
RESULT getPropertyByName(IComponent& component, const std::string& name, data::Record& out,
                         Order& order);

// Through the rows of the given table.
RESULT setPropertyByName(const AccessorTable* table, IComponent& component, const std::string& name,
                         const data::Record& values, const Order& order);
RESULT getPropertyByName(const AccessorTable* table, IComponent& component, const std::string& name,
                         data::Record& out, Order& order);

// The table of the component's class in the declaration, or null.
const AccessorTable* accessorTableOf(const BundleDeclaration& declaration,
                                     const IComponent& component);

// Why a property's record keys do not fit its accessors; empty when they do or when it has
// none.
std::string accessorProblem(const PropertyEntry& property);

// A component class (Base derives IComponent) whose setProperty and getProperty go through the
// running bundle's rows.
template <class Base>
class PropertiesByName : public Base {
public:
    using Base::Base;

    RESULT setProperty(const std::string& name, const data::Record& values,
                       const Order& order) override {
        return setPropertyByName(*this, name, values, order);
    }
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override {
        return getPropertyByName(*this, name, out, order);
    }
};

}  // namespace kiv::kit
