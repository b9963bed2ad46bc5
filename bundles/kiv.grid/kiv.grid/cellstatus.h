#pragma once
// The error and required flags every render and editor keeps as set (both cell interfaces
// begin with the same four operations), with properties by name.

#include "kiv/kit/accessors.h"

namespace kiv::grid {

template <class I>
class CellStatusBase : public kit::PropertiesByName<I> {
public:
    RESULT setErrorStatus(bool error) override {
        error_ = error;
        return RESULT_OK;
    }
    RESULT errorStatus(bool& error) override {
        error = error_;
        return RESULT_OK;
    }
    RESULT setRequiredStatus(bool required) override {
        required_ = required;
        return RESULT_OK;
    }
    RESULT requiredStatus(bool& required) override {
        required = required_;
        return RESULT_OK;
    }

private:
    bool error_ = false;
    bool required_ = false;
};

}  // namespace kiv::grid
