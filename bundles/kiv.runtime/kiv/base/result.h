#pragma once
// The runtime's result codes of component calls and of the record XML functions.

#include <cstdint>

namespace kiv {

// 3 is success; the other codes say why nothing (or not everything) was done.
enum RESULT : int32_t {
    RESULT_NONE = 0,               // nothing done, or failure
    RESULT_OK = 3,                 // success
    RESULT_NO_LISTENER = 10,       // a signal that nothing listens to
    RESULT_NO_PROPERTY = 17,       // a property name the class does not have
    RESULT_NO_SERVICE = 18,        // a command or service that nobody registered
    RESULT_NO_COMPONENT = 22,      // a missing component
    RESULT_EXCEPTION = 28,         // a procedure callback threw
    RESULT_SCRIPT_EXCEPTION = 39,  // an exception escaped a script's native call
};

}  // namespace kiv
