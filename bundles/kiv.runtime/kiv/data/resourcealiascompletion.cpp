// Path completion of the alias table into records: lists the one folder that a partly typed path
// names. Kept with the record sources, as the byte array's record form is.

#include <string>
#include <vector>

#include "kiv/base/codepage.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/resources/resourcealias.h"
#include "kiv/resources/resourcealiaswildcard.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/resources/resourcepathguard.h"

namespace kiv {

namespace {

bool admitsFile(const std::wstring& name, const std::wstring& filter,
                const std::vector<std::wstring>& patterns) {
    if (name.empty()) return false;
    if (filter.empty()) return true;
    for (const std::wstring& pattern : patterns) {
        if (matchWildcard(name, pattern)) return true;
    }
    return false;
}

// Sets "same" and "condition" for the folder, then appends prefix + "/" + name for every
// subfolder and every file the filter admits, in the order the file system gives.
void listInto(const std::wstring& folder, const std::wstring& prefix, const std::wstring& filter,
              data::Record& out) {
    const std::string condition = toString(folder);
    const data::Variant& old = static_cast<const data::Record&>(out).getValueByName("condition");
    const bool same = old.type() == type::TYPE_STR && old.toString() == condition;
    out.setValueByName("same", same);
    out.setValueByName("condition", condition);

    std::vector<std::wstring> patterns;
    splitWString(filter, L';', patterns);
    for (const ResourceFolderEntry& entry : listResourceFolder(folder)) {
        if (entry.isFolder || (entry.isFile && admitsFile(entry.name, filter, patterns))) {
            out.push(toString(prefix + L"/" + entry.name));
        }
    }
}

}  // namespace

bool ResourceAliasTable::completePath(const std::wstring& path, const std::wstring& filter,
                                      data::Record& out) const {
    if (path.empty()) return false;
    const std::wstring typed = replaceWString(path, L'\\', L'/');

    if (typed[0] == L':') {
        const std::size_t slash = typed.rfind(L'/');
        if (slash != std::wstring::npos) {
            const std::wstring folderText = typed.substr(0, slash);
            std::wstring resolved;
            if (!resolveUrl(folderText, resolved, true)) return false;
            return listAliasFolder(resolved, folderText, filter, out);
        }
        // Only the alias is being typed: offer every alias.
        for (const std::wstring& alias : aliasNames()) out.push(toString(L":" + alias));
        out.setValueByName("same", false);
        out.setValueByName("condition", std::string(":"));
        return true;
    }

    const std::size_t cut = typed.find_last_of(L"/:");
    if (cut == std::wstring::npos) return false;
    std::wstring folderText = typed.substr(0, cut);
    if (folderText.empty()) {
        if (typed[cut] != L'/') return false;
        folderText = L"/";  // a name typed at the file system's root
    }
    return listPlainFolder(folderText, filter, out);
}

bool ResourceAliasTable::listPlainFolder(const std::wstring& folderText, const std::wstring& filter,
                                         data::Record& out) const {
    std::wstring folder;
    if (resourceExists(folderText)) {
        folder = folderText;
    } else {
        const std::wstring base = baseFolder();
        if (!staysInsideFolder(folderText) || !resourceExists(base + folderText)) return false;
        folder = base + folderText;
    }
    std::wstring prefix = folderText;
    if (!prefix.empty() && prefix.back() == L'/') prefix.pop_back();
    listInto(folder, prefix, filter, out);
    return true;
}

bool ResourceAliasTable::listAliasFolder(const std::wstring& resolved,
                                         const std::wstring& folderText, const std::wstring& filter,
                                         data::Record& out) const {
    if (!resourceExists(resolved)) return false;
    listInto(resolved, folderText, filter, out);
    return true;
}

bool getPathAutoComplete(const std::wstring& path, const std::wstring& filter, data::Record& out) {
    return ResourcePathSet::instance().aliases().completePath(path, filter, out);
}

}  // namespace kiv
