#pragma once
// The signals of the business-object list with their signatures.

namespace kiv::mvc {

constexpr const char* kObjectNodeSelectSignal =
    "kiv.mvc.signal.businessobjectlist.ObjectNodeSelect";
constexpr const char* kListChangedSignal =
    "kiv.mvc.signal.businessobjectlist.BusinessObjectListChanged";
constexpr const char* kListRootChangedSignal =
    "kiv.mvc.signal.businessobjectlist.BusinessObjectListRootChanged";
constexpr const char* kViewRowSelectSignal = "kiv.mvc.signal.businessobjectlist.ViewRowSelect";
constexpr const char* kViewRowActionSignal = "kiv.mvc.signal.businessobjectlist.ViewRowAction";
constexpr const char* kViewRowContextMenuSignal =
    "kiv.mvc.signal.businessobjectlist.ViewRowContextMenu";

struct ListSignal {
    const char* id;
    const char* signature;
};

inline constexpr ListSignal kListSignals[] = {
    {kObjectNodeSelectSignal, "#B #B !O"}, {kListChangedSignal, "!7"},
    {kListRootChangedSignal, "!7"},        {kViewRowSelectSignal, "#B !0 #B"},
    {kViewRowActionSignal, "#B !0 #B"},    {kViewRowContextMenuSignal, "#B !0 #B !w"},
};

}  // namespace kiv::mvc
