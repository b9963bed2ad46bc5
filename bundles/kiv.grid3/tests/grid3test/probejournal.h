#pragma once
// The journal of a probe: one "<operation> <argument> ..." entry per call (journalled with
// note()), each argument written by its kind; a record as the count of its properties and the
// keywords of its children, nested: "record(2){a{b} c}".

#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/component/icomponent.h"
#include "kiv/data/record.h"
#include "viewdoubles.h"

namespace grid3test {

class ProbeJournal {
public:
    template <class... Args>
    void add(const char* operation, const Args&... args) {
        std::ostringstream entry;
        entry << operation;
        ((entry << ' ' << text(args)), ...);
        note(lines_, entry.str());
    }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    static std::string text(bool value) { return value ? "true" : "false"; }
    static std::string text(const std::string& value) { return "\"" + value + "\""; }
    static std::string text(const std::wstring& value) { return text(kiv::toString(value)); }
    static std::string text(const kiv::data::Record& value) {
        std::vector<std::string> names;
        value.propertyNameArray(names);
        return "record(" + std::to_string(names.size()) + ")" + childrenText(value);
    }
    static std::string childrenText(const kiv::data::Record& value) {
        if (value.count() == 0) return std::string();
        std::string joined = "{";
        for (unsigned int i = 0; i < value.count(); ++i) {
            const kiv::data::Record& child = value.at(i);
            joined += (i > 0 ? " " : "") + child.keyword() + childrenText(child);
        }
        return joined + "}";
    }
    static std::string text(IComponent* value) { return value != nullptr ? "component" : "null"; }
    template <class T>
    static std::string text(const std::vector<T>& values) {
        std::string joined = "[";
        for (const T& value : values) joined += (joined.size() > 1 ? " " : "") + text(value);
        return joined + "]";
    }
    // Numbers as they print; a kind without a text (a feature) by a mark.
    template <class T>
    static std::string text(const T& value) {
        if constexpr (std::is_arithmetic_v<T>) {
            std::ostringstream out;
            out << value;
            return out.str();
        } else {
            return "?";
        }
    }

    std::vector<std::string> lines_;
};

}  // namespace grid3test
