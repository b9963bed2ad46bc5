#pragma once
// The log signals a component can connect to, shared by the log functions and the log service.

namespace kiv {

enum LogSignalType {
    LOG_SIGNAL_ADD_RECORD = 0,       // "#C !l": channel, index of the new record
    LOG_SIGNAL_REMOVE_CHANNEL = 1,   // "#C": channel
    LOG_SIGNAL_CURRENT_CHANNEL = 2,  // "#C": channel
    LOG_SIGNAL_CLEAR_ALL = 3,        // no arguments
};

}  // namespace kiv
