/*
 * Serves the settings and the signal common to the tree builders, plus small helpers for reaching
 * a view's table. A property call is wrapped in PropertyParts and either handled here, for the
 * group-node info, or passed to the derived builder's "TreeInfo" hook. Whether the group-node info
 * is stored at all is decided by keepsFreeNodeInfo.
 */
#include "kiv.mvc3/tree/treebuilderbase.h"

#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/idbview.h"
#include "kiv.mvc3/ids.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/kit/plugtable.h"
#include "kiv/store/btable.h"

namespace kiv::mvc3 {

const wchar_t kDefaultGroupMeta[] = L"kiv.ide.feature.meta.groupby";
const wchar_t kDefaultGroupLabel[] = L"group";

namespace {

const char kMetaIdKey[] = "_metaID";
const char kLabelFieldKey[] = "_labelFieldName";

}  // namespace

template <class I>
RESULT TreeBuilderBase<I>::setProperty(const std::string& name, const data::Record& values,
                                       const Order& order) {
    PropertyParts parts(values, order);
    if (equalsIgnoringCase(name, "FreeTreeNodeInfo")) {
        std::wstring metaId;
        std::wstring label;
        // Both parts must be present, or neither is changed.
        if (!parts.read(kMetaIdKey, metaId).read(kLabelFieldKey, label).complete()) {
            return RESULT_NONE;
        }
        return setFreeTreeNodeInfo(metaId, label);
    }
    if (equalsIgnoringCase(name, "TreeInfo")) return setTreeInfoProperty(parts);
    return RESULT_NO_PROPERTY;
}

template <class I>
RESULT TreeBuilderBase<I>::getProperty(const std::string& name, data::Record& out, Order& order) {
    PropertyParts parts(out, order);
    if (equalsIgnoringCase(name, "FreeTreeNodeInfo")) {
        std::wstring metaId;
        std::wstring label;
        if (getFreeTreeNodeInfo(metaId, label) != RESULT_OK) return RESULT_NONE;
        parts.write(kMetaIdKey, metaId).write(kLabelFieldKey, label);
        return RESULT_OK;
    }
    if (equalsIgnoringCase(name, "TreeInfo")) return getTreeInfoProperty(parts);
    return RESULT_NO_PROPERTY;
}

template <class I>
RESULT TreeBuilderBase<I>::getFreeTreeNodeInfo(std::wstring& metaId, std::wstring& labelField) {
    // Builders that keep no info still answer OK and leave the strings as the caller passed them.
    if (keepsFreeNodeInfo()) {
        metaId = groupMeta_;
        labelField = labelField_;
    }
    return RESULT_OK;
}

template <class I>
RESULT TreeBuilderBase<I>::setFreeTreeNodeInfo(const std::wstring& metaId,
                                               const std::wstring& labelField) {
    // The two go together: a pair with one empty member is ignored as a whole, yet the answer is
    // still OK.
    if (keepsFreeNodeInfo() && !metaId.empty() && !labelField.empty()) {
        groupMeta_ = metaId;
        labelField_ = labelField;
    }
    return RESULT_OK;
}

template <class I>
void TreeBuilderBase<I>::sendTreeBuilt() {
    static const EventId built(signal::kTreeBuilt, "");
    ProcArgs args;
    // `this->` is needed because runtimeData comes from a base that depends on the template
    // parameter, where a plain name is not looked up.
    this->runtimeData().sendEvent(built, args.data());
}

// The member definitions live in this source file, so a new builder kind needs its own line here,
// or it fails to link.
template class TreeBuilderBase<kit::PlugsByTable<IGroupByFieldTree>>;
template class TreeBuilderBase<IParentChildFieldTree>;
template class TreeBuilderBase<kit::PlugsByTable<IParentChildDataTableTree>>;
template class TreeBuilderBase<IGroupByPathTree>;
template class TreeBuilderBase<IDirTree>;

IDBView* dbViewOf(IComponent* dbView) {
    return dbView != nullptr ? IDBView::cast(dbView) : nullptr;
}

bool tableOfView(ITableDataView& view, BTable& out) {
    IComponent* component = nullptr;
    // A failure anywhere along view, data table and table gives false; `out` is to be used only
    // after true.
    if (view.getDataTable(component) != RESULT_OK || component == nullptr) return false;
    IDataTable* table = IDataTable::cast(component);
    return table != nullptr && table->getTable(out) == RESULT_OK && out.isValid();
}

std::wstring lastPathPart(const std::wstring& path, wchar_t separator) {
    // With '/', "a/b/c" gives "c", "a" gives "a", and "a/" gives an empty text.
    const std::wstring::size_type last = path.rfind(separator);
    return last == std::wstring::npos ? path : path.substr(last + 1);
}

}  // namespace kiv::mvc3
