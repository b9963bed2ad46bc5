#pragma once
// The component-model bodies every class of the view grid shares unless it has its own:
// the run-later handler, write and read answer 3 and do nothing.

#include <list>

#include "kiv/base/result.h"

namespace kiv::data {
class Record;
class Variant;
}  // namespace kiv::data

namespace kiv::grid {

template <class Base>
class GridDefaults : public Base {
public:
    using Base::Base;
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }
};

}  // namespace kiv::grid
