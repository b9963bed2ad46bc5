#pragma once
// kiv.grid3.IRecordView: a grid that shows one record as a tree of rows. Other bundles reach
// it by procedure name only; the names they use ("treeView", "setCurrentPath", "showPath")
// are the forwarders at the end.

#include <string>

#include "kiv.grid3/igridbase.h"
#include "kiv/data/recordref.h"
#include "kiv/store/btree.h"

namespace kiv::grid3 {

class IRecordView : public IGridBase {
public:
    KIV_INTERFACE(IRecordView, "kiv.grid3.IRecordView")

    virtual RESULT fieldTooltip(bool& out) = 0;
    virtual RESULT setFieldTooltip(bool on) = 0;
    virtual RESULT importLevel(int& out) = 0;
    virtual RESULT setImportLevel(int level) = 0;
    virtual RESULT setRecord(const data::Record& record, bool includeRoot) = 0;
    // The same for a record the caller gives up: its content moves into the view without a
    // copy, and the caller's record is left empty; a record inside the one shown goes with
    // it when the new one is shown.
    virtual RESULT setRecord(data::Record&& record, bool includeRoot) = 0;
    // The same from a copy, the nodes down to `levels` below the top open and the next level
    // folded: a folded node's children are made when it opens, a key below it is looked up or
    // the whole tree is read. 0 levels: as setRecord.
    virtual RESULT setRecordFolded(const data::Record& record, bool includeRoot, int levels) = 0;
    // The same for a record whose folded nodes may not hold their children yet: the view
    // keeps a handle on each folded node's record and, before it first needs the children
    // (opened, a key below reached, the whole tree or record read), calls the reader's
    // "readFoldedNode" with the node's index path and copies them from there. Nodes
    // inserted or removed below such a node change only that record. The reader stays while
    // the record is shown.
    virtual RESULT setRecordOnDemand(const data::Record& record, bool includeRoot, int levels,
                                     IComponent* reader) = 0;
    virtual RESULT record(data::RecordRef& out) = 0;
    virtual RESULT tree(BTree& out) = 0;
    virtual RESULT selectedNode(BTree& out) = 0;
    virtual RESULT setCurrentKey(const std::string& key) = 0;
    // One record shown or taken away without reloading the others: placed at the position
    // among the children of the node of the index path (empty: the top), or removed with its
    // subtree. The nodes after it take their new index paths with their fold state and
    // selection. RESULT_NONE, with nothing changed, for an unknown key or a bad position.
    virtual RESULT insertNode(const std::string& parentKey, int position,
                              const data::Record& record) = 0;
    virtual RESULT removeNode(const std::string& key) = 0;

    // Moves the cursor to the node of the index path: with notice, or silently.
    RESULT setCurrentPath(const std::string& path, bool announce) {
        return announce ? setCursor(path, false) : setCurrentKey(path);
    }
    // Makes the node of the index path current, silently, and scrolls it into view.
    RESULT showPath(const std::string& path) {
        const RESULT moved = setCurrentKey(path);
        if (moved != RESULT_OK) return moved;
        return scrollToCell(std::string(), path);
    }
};

}  // namespace kiv::grid3
