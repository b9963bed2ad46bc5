#pragma once
// The alias table behind resource urls (":alias/path") and the path completion built on it.

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "kivcommon/api.h"

namespace kiv {

namespace data {
class Record;
}

// The two folders an alias may name; either may be empty.
struct ResourceAlias {
    std::wstring folder;      // registered as an absolute folder
    std::wstring jaskFolder;  // the base folder, "jask/" and the registered path
};

// Orders alias names by their UTF-16 code units, compared in line: the first character that
// differs decides, by a weight that sorts like its first UTF-16 unit (characters beyond U+FFFF,
// lead surrogates D800-DBFF, come before U+E000..U+FFFF).
struct Utf16Less {
    bool operator()(const std::wstring& a, const std::wstring& b) const noexcept {
        const std::size_t n = a.size() < b.size() ? a.size() : b.size();
        const wchar_t* x = a.data();
        const wchar_t* y = b.data();
        for (std::size_t i = 0; i < n; ++i) {
            if (x[i] == y[i]) continue;
            const unsigned long wx = weight(x[i]);
            const unsigned long wy = weight(y[i]);
            if (wx != wy) return wx < wy;
        }
        return a.size() < b.size();
    }
    static unsigned long weight(wchar_t c) noexcept {
        const unsigned long v = static_cast<unsigned long>(c);
        return (v >= 0xE000 && v <= 0xFFFF) ? v + 0x110000 : v;
    }
};

// Maps alias names to folders, resolves alias urls and completes partly typed paths. Every
// operation may run on any thread; lookups answer copies.
class KIV_API ResourceAliasTable {
public:
    // The program folder that jask registrations and plain completions start from; stored
    // as given.
    void setBaseFolder(const std::wstring& folder);
    std::wstring baseFolder() const;

    // Registers or updates an alias: '\' becomes '/', trailing ' ', '/' and ':' are dropped.
    // Absolute: the path becomes the alias's folder; otherwise its jask folder becomes the base
    // folder, "jask/" and the path. The other folder of an existing alias is kept. Always true.
    bool addAlias(const std::wstring& alias, const std::wstring& path, bool absolute);

    // The entry of an alias; false (and `out` untouched) when it is not registered.
    bool findAlias(const std::wstring& alias, ResourceAlias& out) const;
    // Every alias name in table order.
    std::vector<std::wstring> aliasNames() const;

    // Resolves ":alias/rest", ":alias" or ":/rest" (returned unchanged). With `check` a
    // candidate is taken only when it exists. A rest that climbs out of its alias folder is
    // never taken; without `check` (a file about to be written) neither is one that a symbolic
    // link leads out of it. False leaves `out` untouched.
    bool resolveUrl(const std::wstring& url, std::wstring& out, bool check) const;
    // The same through the jask folders only, always checking existence.
    bool resolveJaskUrl(const std::wstring& url, std::wstring& out) const;

    // Appends to `out` one child per entry that continues the partly typed path or url
    // (files only when they match one of the ';'-separated patterns of `filter`), and sets
    // its "condition" (the folder listed) and "same" (whether the "condition" passed in named
    // that folder). False, with `out` untouched, when the path gives no folder to list.
    // Defined with the record sources (kiv/data/resourcealiascompletion.cpp).
    bool completePath(const std::wstring& path, const std::wstring& filter,
                      data::Record& out) const;

private:
    bool resolve(const std::wstring& url, std::wstring& out, bool check, bool jaskOnly) const;
    bool listPlainFolder(const std::wstring& folderText, const std::wstring& filter,
                         data::Record& out) const;
    bool listAliasFolder(const std::wstring& resolved, const std::wstring& folderText,
                         const std::wstring& filter, data::Record& out) const;

    mutable std::mutex mutex_;
    std::wstring base_;
    std::map<std::wstring, ResourceAlias, Utf16Less> aliases_;
};

// ResourceAliasTable::resolveJaskUrl on the given table.
KIV_API bool resolveJaskResourceUrl(const ResourceAliasTable& table, const std::wstring& url,
                                    std::wstring& out);

// ResourceAliasTable::completePath on the process-wide table (defined with it).
KIV_API bool getPathAutoComplete(const std::wstring& path, const std::wstring& filter,
                                 data::Record& out);

}  // namespace kiv
