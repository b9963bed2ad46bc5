/*
 * Turns a resource define name into a file and reads that file into a record. The name is checked
 * character by character before it is looked up, and the extension of the resolved path then picks
 * the reader. Class ids get a similar check on their text alone.
 */
#include "kiv.mvc/support/definitionfiles.h"

#include <cwctype>

#include "kiv/base/bytearray.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"

namespace kiv::mvc {

namespace {

bool isDefineName(const std::string& name) {
    if (name.empty() || name.front() == '.' || name.back() == '.') return false;
    char previous = 0;
    for (char c : name) {
        const bool word =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        // A dot must follow a word character, so "forms.main_view" passes while "forms..main" and
        // "forms/main" do not.
        if (!word && !(c == '.' && previous != '.')) return false;
        previous = c;
    }
    return true;
}

// The second text must already be in lower case, since only the first is lowered.
bool isExtension(const std::wstring& extension, const std::wstring& lowered) {
    if (extension.size() != lowered.size()) return false;
    for (std::size_t i = 0; i < lowered.size(); ++i) {
        if (static_cast<wchar_t>(std::towlower(extension[i])) != lowered[i]) return false;
    }
    return true;
}

}  // namespace

bool definitionFilePath(const std::string& defineName, std::wstring& path) {
    // The name check comes first, so a refused name is never looked up and the path stays
    // untouched.
    return isDefineName(defineName) && getResourceDefine(defineName, path);
}

DefinitionRead readDefinitionFile(const std::string& defineName, data::Record& out) {
    std::wstring path;
    if (!definitionFilePath(defineName, path)) return DefinitionRead::Unreadable;
    const std::size_t dot = path.rfind(L'.');
    // The last dot of the whole path counts: for "a.b/file" the extension is ".b/file", which ends
    // as UnknownForm, as does a path without a dot.
    const std::wstring extension = dot == std::wstring::npos ? std::wstring() : path.substr(dot);
    if (isExtension(extension, L".xml")) {
        return readXML(path, true, true, out) == RESULT_OK ? DefinitionRead::Read
                                                           : DefinitionRead::Unreadable;
    }
    if (isExtension(extension, L".data")) {
        ByteArray bytes;
        if (!bytes.loadFromFile(path) || bytes.size() == 0 || !out.read(bytes)) {
            return DefinitionRead::Unreadable;
        }
        return DefinitionRead::Read;
    }
    return DefinitionRead::UnknownForm;
}

bool isPlainClassId(const std::string& id) {
    return !id.empty() && !isModuleId(id) && id.find('/') == std::string::npos &&
           id.find('\\') == std::string::npos && id.find(':') == std::string::npos;
}

}  // namespace kiv::mvc
