#pragma once
// The designer's recent solutions and files ("recentopened.solutions" and
// "recentopened.files" of the record "atelix.recent"): at most 20 entries each, newest first,
// one entry per url.

#include <functional>
#include <string>

#include "kiv/data/record.h"

namespace kiv::designer {

class RecentLists {
public:
    static constexpr const char* kRecordName = "atelix.recent";
    static constexpr unsigned int kMaxEntries = 20;
    enum class Kind { Solutions, Files };

    data::Record& record() { return record_; }
    // Adds an entry at the front; false (nothing changed) for an empty name or url, or a url
    // already listed.
    bool add(Kind kind, const std::wstring& name, const std::wstring& url,
             const std::wstring& type);
    // The list, or an invalid record when there is none.
    const data::Record& entries(Kind kind) const;
    bool isEmpty() const;
    // Asks `keep` about each entry in list order and removes those it refuses; true when one
    // was removed.
    bool prune(Kind kind, const std::function<bool(const data::Record& entry)>& keep);

private:
    static const char* pathOf(Kind kind);

    data::Record record_;
};

}  // namespace kiv::designer
