#include "kiv.designer/application/recentlists.h"

#include <vector>

namespace kiv::designer {

const char* RecentLists::pathOf(Kind kind) {
    return kind == Kind::Solutions ? "recentopened/solutions" : "recentopened/files";
}

bool RecentLists::add(Kind kind, const std::wstring& name, const std::wstring& url,
                      const std::wstring& type) {
    if (name.empty() || url.empty()) return false;
    data::Record& list = record_.atPath(pathOf(kind), true);
    for (unsigned int i = 0; i < list.count(); ++i) {
        std::wstring listed;
        if (list.const_at(i).getValueByName("url", listed) && listed == url) return false;
    }
    const bool solution = kind == Kind::Solutions;
    data::Record& entry = list.insert(0, solution ? "solution" : "file");
    entry.setValueByName("name", name);
    entry.setValueByName("url", url);
    if (!solution) entry.setValueByName("type", type);
    while (list.count() > kMaxEntries) list.remove(list.count() - 1);
    return true;
}

const data::Record& RecentLists::entries(Kind kind) const {
    return record_.const_atPath(pathOf(kind));
}

bool RecentLists::isEmpty() const {
    for (const Kind kind : {Kind::Solutions, Kind::Files}) {
        const data::Record& list = entries(kind);
        if (list.isValid() && list.count() > 0) return false;
    }
    return true;
}

bool RecentLists::prune(Kind kind, const std::function<bool(const data::Record& entry)>& keep) {
    data::Record& list = record_.atPath(pathOf(kind));
    if (!list.isValid()) return false;
    // Asked in list order; removed from the end so the indices stay.
    std::vector<unsigned int> refused;
    for (unsigned int i = 0; i < list.count(); ++i) {
        if (!keep(list.const_at(i))) refused.push_back(i);
    }
    for (auto i = refused.rbegin(); i != refused.rend(); ++i) list.remove(*i);
    return !refused.empty();
}

}  // namespace kiv::designer
