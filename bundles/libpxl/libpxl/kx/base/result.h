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
    // The names scripts and the object model use.
    RES_ERROR = 0,
    RES_SUCCESS = 1,
    RES_PARAM_ERROR = 2,
    RES_REENTRANT = 3,
    RES_UNDEFINE_COMMAND = 4,
    RES_UNDEFINE_PROPERTY = 5,
    RES_INVALID_OBJECT = 6,
    RES_EDIT_MODE = 7,
    // A property-editor hook declines; the caller takes the default route.
    RES_NOT_HANDLED = 10,
};

}  // namespace kx
