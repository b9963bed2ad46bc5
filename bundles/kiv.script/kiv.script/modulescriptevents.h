#pragma once
// The script's wiring of inner parts' signals to its functions: the list "event" of a module's
// extend/script. Each entry is one function (its keyword), called when the part named by
// "sender" sends the signal "type" (with the argument key "key"); "signal" keeps the sender's
// side of the connection, the same signal id.

#include <string>

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::script {

// The function the sender's signal calls; empty when it calls none.
std::string eventFunction(const data::Record& script, const std::string& sender,
                          const std::string& signal);

// The script's entry for the sender's signal, added when it has none: named after the sender
// and the signal's last segment ("ok_clicked"), with a number when the script has a member of
// that name already. Answers the function's name; `added` tells whether the entry is new.
std::string addEvent(data::Record& script, const std::string& sender, const std::string& signal,
                     const std::string& key, bool& added);

// The sender of the entries of `from` becomes `to` (a part renamed); true when any was.
bool renameEventSender(data::Record& script, const std::string& from, const std::string& to);

// The entries of the sender go (a part removed); true when any did. Their functions stay.
bool removeEventSender(data::Record& script, const std::string& sender);

// The zero-based line of the text that starts the function's definition; -1 when none does.
int functionLine(const std::string& text, const std::string& name);

// An empty function of that name (the module, then the signal's arguments), to go after the
// text; it begins on a line of its own.
std::string functionStub(const std::string& text, const std::string& name);

}  // namespace kiv::script
