#pragma once
// The order of the project tree's nodes: folder kinds first, then everything else, each group by
// keyword bytes.

#include "kiv/data/record.h"

namespace kiv::pxl {

// Node kinds of the project tree ("nodetype").
constexpr int kProjectFolderNode = 100;
constexpr int kFolderNode = 101;
constexpr int kScreenNode = 102;
// The project's data model, history storage and device configuration, opened in the record
// editor.
constexpr int kDataModelNode = 200;
constexpr int kHistoryStorageNode = 210;
constexpr int kDeviceConfigNode = 220;
constexpr int kNoNodeType = -1;

// The node's "nodetype", or -1 when it has none.
int nodeTypeOf(const data::Record& node);
// Kinds 100, 101, 110 and 111.
bool isFolderKind(int nodeType);

// A strict weak order: rank (folder kinds before the rest, a missing kind counting as -1),
// then keyword compared byte by byte.
class UIRecordCompare : public data::IRecordCompare {
public:
    bool compare(const data::Record& a, const data::Record& b) override;
};

// Sorts the node's children with the order, on one level or all below it.
void sortNodes(data::Record& node, bool recursive);

}  // namespace kiv::pxl
