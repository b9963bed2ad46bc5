#pragma once
// Result codes of property access and commands on drawing objects.

namespace kx {

enum RESULT {
    RESULT_ERROR = 0,
    RESULT_SUCCESS = 1,
    RESULT_PARAM_ERROR = 2,
    RESULT_REENTERED = 3,
    RESULT_UNDEFINED_COMMAND = 4,
    RESULT_UNDEFINED_PROPERTY = 5,
    RESULT_INVALID_OBJECT = 6,
    RESULT_EDIT_MODE = 7,
};

}  // namespace kx
