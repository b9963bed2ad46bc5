#pragma once
// SignalRow: one line of the property view's signals page, a signal the selected object's
// class declares, with the script function it calls.

#include <string>
#include <vector>

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::designer {

struct SignalRow {
    std::string signal;    // the signal's id
    std::string key;       // its argument key
    std::string function;  // the script function it calls; empty for none

    bool operator==(const SignalRow& other) const {
        return signal == other.signal && key == other.key && function == other.function;
    }
};

// The signals of the class definition ("signals": "signaltype" and "key"), in its order, each
// once; `functions` has a child per function a signal calls, named after it, the signal's id as
// "type" (what the script editor's "eventFunctions" answers).
std::vector<SignalRow> signalRows(const data::Record& definition, const data::Record& functions);

// The signal's name as the page shows it: its id's last segment.
std::string shownSignalName(const std::string& signal);

}  // namespace kiv::designer
