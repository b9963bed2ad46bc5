/*
 * Fills a settings record in two layers: fixed defaults first, then the properties found in the
 * project's own file, written over them by name. The file has to come second, or the defaults
 * would replace what the project asks for. With an empty folder or a file that doesn't load, the
 * defaults stand.
 */
#include "ksui_runner/historysettings.h"

#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/data/record.h"

namespace kiv::runner {

namespace {

// Accepts ASCII letters, digits and underscores with no leading digit: "plant_2" passes, while
// "2plant", "my-plant" and an empty name do not.
bool isPlainName(const std::string& text) {
    if (text.empty() || (text[0] >= '0' && text[0] <= '9')) return false;
    for (char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_') return false;
    }
    return true;
}

}  // namespace

void buildHistorySettings(const std::wstring& projectFolder, const std::wstring& projectName,
                          data::Record& out) {
    const std::string name = toString(projectName);
    out.setValueByName("driver", std::string("TDEngine"));
    out.setValueByName("host", std::string("localhost"));
    out.setValueByName("dbName", isPlainName(name) ? name : std::string("history"));
    out.setValueByName("tableName", std::string("frames"));
    out.setValueByName("retentionDays", 7);
    data::Record project;
    if (projectFolder.empty() ||
        !project.loadFromRecordFile(projectFolder + L"/" + kHistorySettingsFile)) {
        return;
    }
    std::vector<std::string> names;
    project.propertyNameArray(names);
    for (const std::string& key : names) out.setValueByName(key, project.getValueByName(key));
}

}  // namespace kiv::runner
