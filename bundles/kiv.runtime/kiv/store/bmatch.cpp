/*
 * Narrows a list of candidate meta definitions column by column, then settles on the smallest one
 * left. Candidates are added first, addField() drops those that do not fit, and result() cuts the
 * list to its choice. The list borrows pointers, so the definitions must outlive their use here.
 */
#include "kiv/store/bmatch.h"

#include "kiv/store/custommetadefinescope.h"

namespace kiv {

namespace {

// Numbers fit numbers and texts fit texts; other data types fit nothing.
bool fits(type::DATA_TYPE field, type::DATA_TYPE column) {
    // Relies on the numeric kinds lying between TYPE_CHAR and TYPE_FLOAT in the enum; width is
    // ignored.
    auto numeric = [](type::DATA_TYPE t) { return t >= type::TYPE_CHAR && t <= type::TYPE_FLOAT; };
    auto text = [](type::DATA_TYPE t) { return t == type::TYPE_STR || t == type::TYPE_WSTR; };
    return (numeric(field) && numeric(column)) || (text(field) && text(column));
}

}  // namespace

BMatch::BMatch(const BCustomMetaDefineScope& scope) {
    const BCustomMetaDefineScopeObject* object = scope.object();
    if (object == nullptr) return;
    for (const auto& entry : object->metaDefines())
        m_candidates.push_back(&entry.second->getMetaDefine());
}

bool BMatch::addMetaDefine(const BMetaDefine& define) {
    if (!define.isValid()) return false;
    m_candidates.push_back(&define);
    return true;
}

bool BMatch::addField(const std::wstring& name, type::DATA_TYPE type) {
    if (m_candidates.empty()) return false;
    // With one candidate left and a name matched, further columns are refused.
    if (m_candidates.size() == 1 && !m_matched.empty()) return false;
    bool recorded = false;
    for (std::size_t i = 0; i < m_candidates.size();) {
        const BMetaDefine::Field& field = m_candidates[i]->fieldAt(name);
        if (field.isValid() && fits(field.valueType(), type)) {
            if (!recorded) m_matched.push_back(name);
            recorded = true;
            ++i;
        } else if (m_candidates.size() == 1) {
            break;
        } else {
            // The index stays, as the next candidate moves into this place.
            m_candidates.erase(m_candidates.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // True even if nothing fitted: of two unfitting candidates the first goes, the second stays,
    // and no name is recorded.
    return true;
}

const BMetaDefine& BMatch::result() {
    if (m_candidates.size() >= 2) {
        std::size_t best = 0;
        const int matched = static_cast<int>(m_matched.size());
        for (std::size_t i = 1; i < m_candidates.size(); ++i) {
            // The earlier candidate wins a tie: counts 7, 5, 5 with 3 matched leave 4, 2, 2, so
            // the second is chosen.
            if (m_candidates[i]->count() - matched < m_candidates[best]->count() - matched)
                best = i;
        }
        // Copied out first, since assign() overwrites the element.
        const BMetaDefine* chosen = m_candidates[best];
        m_candidates.assign(1, chosen);
    }
    return m_candidates.empty() ? BMetaDefine::nil() : *m_candidates.front();
}

const BMetaDefine& BMatch::at(int i) const {
    if (i < 0 || i >= count()) return BMetaDefine::nil();
    return *m_candidates[static_cast<std::size_t>(i)];
}

void BMatch::clear() {
    m_candidates.clear();
    m_matched.clear();
}

}  // namespace kiv
