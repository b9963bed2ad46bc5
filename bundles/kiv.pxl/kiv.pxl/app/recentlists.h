#pragma once
// RecentLists: the recently used projects and files of the screen-project designer, kept as the
// value "resent" of the option record: children "recentopened.projects" (entries with "name" and
// "url") and "recentopened.files" (entries with "name", "url" and "type"), newest first.

#include <string>

#include "kiv/data/record.h"

namespace kiv::pxl {

class RecentLists {
public:
    enum class Kind { Projects, Files };

    static constexpr const char* kValueName = "resent";
    static constexpr const char* kProjectsKeyword = "recentopened.projects";
    static constexpr const char* kFilesKeyword = "recentopened.files";
    static constexpr unsigned int kCapacity = 10;

    RecentLists();

    // Takes a copy of the option record's "resent" (none leaves both lists empty).
    void load(const data::Record& option);
    void store(data::Record& option) const;

    // Puts the entry first; an entry with the same url moves there. The oldest entries beyond
    // the capacity drop off.
    void add(Kind kind, const std::wstring& name, const std::wstring& url,
             const std::wstring& type = std::wstring());
    // Drops the entries whose target is gone: a project's url as stored, a file's url resolved
    // through the resource paths. True when one was dropped.
    bool prune();

    // The entries of a list, newest first; the nil record when the list is absent.
    const data::Record& entries(Kind kind) const;
    // Both lists absent or empty.
    bool isEmpty() const;

private:
    data::Record lists_;
};

}  // namespace kiv::pxl
