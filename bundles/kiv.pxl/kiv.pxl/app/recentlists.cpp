/*
 * Keeps two most-recently-used lists as child records of one record, which load() and store() copy
 * from and to the option record. add() and prune() change only the copy held here, so their effect
 * reaches the option record with the next store().
 */
#include "kiv.pxl/app/recentlists.h"

#include <filesystem>
#include <system_error>

#include "kiv.pxl/projectpaths.h"
#include "kiv/resources/resourcepath.h"

namespace kiv::pxl {

namespace {

const char* keywordOf(RecentLists::Kind kind) {
    return kind == RecentLists::Kind::Projects ? RecentLists::kProjectsKeyword
                                               : RecentLists::kFilesKeyword;
}

bool pathExists(const std::wstring& path) {
    std::error_code error;
    // The error_code overload reports a failed query as false instead of throwing.
    return !path.empty() && std::filesystem::exists(nativePath(path), error);
}

bool targetExists(RecentLists::Kind kind, const data::Record& entry) {
    const std::wstring url = entry.getValueByName("url").toWString();
    if (kind == RecentLists::Kind::Projects) return pathExists(url);
    std::wstring path;
    // A file url that does not resolve to a path counts as gone, just like a missing file.
    return !url.empty() && getResourceUrl(url, path, true) && pathExists(path);
}

}  // namespace

RecentLists::RecentLists() : lists_(kValueName) {}

void RecentLists::load(const data::Record& option) {
    lists_.clear();
    if (const data::Record* stored = option.getValueByName(kValueName).toRecord()) {
        lists_.copyFrom(*stored, false);
    }
}

void RecentLists::store(data::Record& option) const {
    option.setValueByName(kValueName, lists_);
}

void RecentLists::add(Kind kind, const std::wstring& name, const std::wstring& url,
                      const std::wstring& type) {
    data::Record& list = lists_.get(keywordOf(kind));
    // Going backwards keeps the indexes still to be visited valid after a removal, and a count of
    // 0 ends the loop at once. Urls are compared as exact text, so two spellings of one path stay
    // separate entries.
    for (unsigned int i = list.count(); i-- > 0;) {
        if (list.const_at(i).getValueByName("url").toWString() == url) list.remove(i);
    }
    // With A, B, C in the list, adding C again gives C, A, B. With ten entries, a new url makes
    // eleven and the one at index 10 drops off below.
    data::Record& entry = list.insert(0, "entry");
    entry.setValueByName("name", name);
    entry.setValueByName("url", url);
    if (kind == Kind::Files) entry.setValueByName("type", type);
    while (list.count() > kCapacity) list.remove(list.count() - 1);
}

bool RecentLists::prune() {
    bool dropped = false;
    for (Kind kind : {Kind::Projects, Kind::Files}) {
        const int at = lists_.indexOf(keywordOf(kind));
        // An absent list has nothing to prune.
        if (at < 0) continue;
        data::Record& list = lists_.at(static_cast<unsigned int>(at));
        for (unsigned int i = list.count(); i-- > 0;) {
            if (targetExists(kind, list.const_at(i))) continue;
            list.remove(i);
            dropped = true;
        }
    }
    return dropped;
}

const data::Record& RecentLists::entries(Kind kind) const {
    return lists_.const_at(keywordOf(kind));
}

bool RecentLists::isEmpty() const {
    return entries(Kind::Projects).count() == 0 && entries(Kind::Files).count() == 0;
}

}  // namespace kiv::pxl
