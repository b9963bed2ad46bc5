/*
 * Keeps two things in step by a shared name: the entries of the "event" list and the Lua functions
 * in the script text. The first group of functions finds, adds, renames and removes entries in a
 * script record, and the last two look for a function in the text or compose an empty one. They
 * hold no state and leave it to the caller to combine the two sides, using the name from
 * `addEvent` for the text.
 */
#include "kiv.script/modulescriptevents.h"

#include <cctype>
#include <sstream>

#include "kiv/data/record.h"

namespace kiv::script {

namespace {

// The lists whose entries are members of the script: a new function takes none of their names.
const char* const kMemberLists[] = {"ns", "ss", "pr", "se", "pl", "event", "css", "cns"};

// A missing value reads as an empty string, so it cannot be told from one stored empty.
std::string textOf(const data::Record& entry, const char* name) {
    std::string text;
    entry.getValueByName(name, text);
    return text;
}

bool isMember(const data::Record& script, const std::string& name) {
    for (const char* list : kMemberLists) {
        if (script.const_at(std::string(list)).const_at(name).isValid()) return true;
    }
    return false;
}

// A name Lua takes: letters, digits and '_', not starting with a digit.
std::string identifier(const std::string& text) {
    std::string out;
    // `unsigned char` keeps the value in the range `isalnum` accepts. "ok-btn" becomes "ok_btn",
    // "1st" becomes "_1st" and an empty text becomes "_".
    for (unsigned char c : text) out += std::isalnum(c) != 0 ? static_cast<char>(c) : '_';
    if (out.empty() || std::isdigit(static_cast<unsigned char>(out[0])) != 0) out.insert(0, "_");
    return out;
}

std::string lastSegment(const std::string& id) {
    const std::size_t dot = id.rfind('.');
    return dot == std::string::npos ? id : id.substr(dot + 1);
}

}  // namespace

std::string eventFunction(const data::Record& script, const std::string& sender,
                          const std::string& signal) {
    const data::Record& events = script.const_at(std::string("event"));
    for (unsigned i = 0; events.isValid() && i < events.count(); ++i) {
        const data::Record& entry = events.const_at(i);
        if (textOf(entry, "sender") == sender && textOf(entry, "type") == signal)
            return entry.keyword();
    }
    return std::string();
}

std::string addEvent(data::Record& script, const std::string& sender, const std::string& signal,
                     const std::string& key, bool& added) {
    added = false;
    std::string name = eventFunction(script, sender, signal);
    // One signal of one sender has one entry: asking again returns the first match's name and
    // leaves its stored key unchanged.
    if (!name.empty()) return name;
    const std::string base = identifier(sender + "_" + lastSegment(signal));
    name = base;
    // The list "event" is among those checked, so two signals ending in the same segment get
    // separate names: "ok_clicked", then "ok_clicked2", then "ok_clicked3". The script text is not
    // looked at here.
    for (int n = 2; isMember(script, name); ++n) name = base + std::to_string(n);
    data::Record& entry = script.get("event").push(name);
    entry.setValueByName("sender", sender);
    entry.setValueByName("type", signal);
    entry.setValueByName("key", key);
    entry.setValueByName("signal", signal);
    added = true;
    return name;
}

bool renameEventSender(data::Record& script, const std::string& from, const std::string& to) {
    data::Record& events = script.at(std::string("event"));
    bool renamed = false;
    // An empty `from` is turned away because entries without a sender would match it.
    for (unsigned i = 0; events.isValid() && !from.empty() && i < events.count(); ++i) {
        data::Record& entry = events.at(i);
        if (textOf(entry, "sender") != from) continue;
        // Only the sender changes. The entry keeps its keyword, so a function "ok_clicked" keeps
        // its name and its place in the text after "ok" is renamed.
        entry.setValueByName("sender", to);
        renamed = true;
    }
    return renamed;
}

bool removeEventSender(data::Record& script, const std::string& sender) {
    data::Record& events = script.at(std::string("event"));
    bool removed = false;
    // Runs from the end, since a removal shifts the later entries down and a forward loop would
    // skip one. Testing before the decrement lets the unsigned index stop at 0 and makes a count
    // of 0 run no pass.
    for (unsigned i = events.isValid() && !sender.empty() ? events.count() : 0; i-- > 0;) {
        if (textOf(events.const_at(i), "sender") != sender) continue;
        events.remove(i);
        removed = true;
    }
    return removed;
}

// Recognises `function name(` and `local function name(`, indented or not, one line at a time. A
// function assigned to a variable, or one written with a table prefix, is not found.
int functionLine(const std::string& text, const std::string& name) {
    std::istringstream lines(text);
    int index = 0;
    for (std::string line; std::getline(lines, line); ++index) {
        std::size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos) continue;
        if (line.compare(at, 6, "local ") == 0) at = line.find_first_not_of(" \t", at + 6);
        if (at == std::string::npos || line.compare(at, 9, "function ") != 0) continue;
        at = line.find_first_not_of(" \t", at + 9);
        if (at == std::string::npos || line.compare(at, name.size(), name) != 0) continue;
        const std::size_t after = line.find_first_not_of(" \t", at + name.size());
        // The next character that is not blank must be the bracket, so a search for "ok_clicked"
        // does not stop at "ok_clicked2(".
        if (after != std::string::npos && line[after] == '(') return index;
    }
    return -1;
}

std::string functionStub(const std::string& text, const std::string& name) {
    std::string stub;
    // Closes an unfinished last line, then adds an empty line as a gap: "x = 1" gets two line
    // breaks, "x = 1\n" gets one and an empty text none.
    if (!text.empty() && text.back() != '\n') stub += '\n';
    if (!text.empty()) stub += '\n';
    stub += "function " + name + "(m, ...)\n\nend\n";
    return stub;
}

}  // namespace kiv::script
