/*
 * Reads the designer's folders from an option record into the object's members, and can check such
 * a record or complete it with defaults. An empty value counts as not set throughout.
 */
#include "kiv.designer/application/applicationoptions.h"

#include <algorithm>
#include <utility>

#include "kiv/data/record.h"

namespace kiv::designer {

namespace {

// The lookup's result is ignored; callers test the text for being empty instead.
std::wstring optionText(const data::Record& option, const char* key) {
    std::wstring value;
    option.getValueByName(key, value);
    return value;
}

// Replaces the location by the record's value when it has one; false when it has none.
bool takeLocation(const data::Record& option, const char* key, std::wstring& location) {
    std::wstring value = optionText(option, key);
    if (value.empty()) return false;
    // "D:\work\sln" is kept as "D:/work/sln".
    std::replace(value.begin(), value.end(), L'\\', L'/');
    location = value;
    return true;
}

}  // namespace

bool ApplicationOptions::take(const data::Record& option) {
    const std::wstring workspace = optionText(option, "workspace");
    if (!workspace.empty()) workspace_ = workspace;
    // Three separate statements, because && directly on the calls would stop at the first missing
    // location and not take the later ones. An incomplete record thus returns false but still
    // updates what it sets; the workspace does not count.
    const bool solution = takeLocation(option, "ksln", solutionLocation_);
    const bool project = takeLocation(option, "kprj", projectLocation_);
    const bool bundle = takeLocation(option, "cprj", bundleLocation_);
    return solution && project && bundle;
}

bool ApplicationOptions::isComplete(const data::Record& option) {
    return !optionText(option, "ksln").empty() && !optionText(option, "kprj").empty() &&
           !optionText(option, "cprj").empty();
}

// With the base "/home/w" and only "kprj" empty, it sets "/home/w/projects" and returns true; a
// second call finds nothing empty and returns false.
bool ApplicationOptions::fillDefaults(data::Record& option, const std::wstring& base) {
    const std::pair<const char*, const wchar_t*> defaults[] = {{"ksln", L"solutions"},
                                                               {"kprj", L"projects"},
                                                               {"cprj", L"cpp"},
                                                               {"workspace", L"workspace"}};
    bool added = false;
    for (const auto& [key, folder] : defaults) {
        if (!optionText(option, key).empty()) continue;
        option.setValueByName(key, base + L"/" + folder);
        added = true;
    }
    return added;
}

}  // namespace kiv::designer
