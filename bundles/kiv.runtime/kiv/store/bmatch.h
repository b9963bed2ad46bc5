#pragma once
// Picks, among meta definitions, the one that best fits a list of named, typed columns.

#include <string>
#include <vector>

#include "kiv/store/metadefine.h"
#include "kivcommon/api.h"

namespace kiv {

class BCustomMetaDefineScope;

class KIV_API BMatch {
public:
    // Every meta definition of the scope, in name order, is a candidate.
    explicit BMatch(const BCustomMetaDefineScope& scope);

    bool addMetaDefine(const BMetaDefine& define);
    // Drops the candidates without a fitting field of that name (never the last one).
    bool addField(const std::wstring& name, type::DATA_TYPE type);
    const std::vector<std::wstring>& matchedField() const { return m_matched; }
    // The candidate with the fewest fields beyond the matched ones; the list is cut to it.
    const BMetaDefine& result();
    int count() const { return static_cast<int>(m_candidates.size()); }
    const BMetaDefine& at(int i) const;
    void clearResult() { m_matched.clear(); }
    void clear();

private:
    std::vector<const BMetaDefine*> m_candidates;
    std::vector<std::wstring> m_matched;
};

}  // namespace kiv
