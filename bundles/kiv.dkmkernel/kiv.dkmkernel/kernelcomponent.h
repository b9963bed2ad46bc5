#pragma once
// The part of the component skeleton every class of the data kernel shares: run-later items,
// write and read answer RESULT_OK without effect (a class with run-later work overrides it),
// and properties are set and read by name through the accessor rows of the declaration.

#include <list>

#include "kiv/base/result.h"
#include "kiv/kit/accessors.h"

namespace kiv::data {
class Record;
class Variant;
}  // namespace kiv::data

namespace kiv::dkmkernel {

template <class Interface>
class KernelComponent : public kit::PropertiesByName<Interface> {
public:
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }
};

}  // namespace kiv::dkmkernel
