// The table data view's tree queries and the table operations it forwards.

#include "kiv.mvc3/data/datatableimpl.h"
#include "kiv.mvc3/tree/treerebuild.h"
#include "kiv.mvc3/view/dbviewimpl.h"
#include "kiv.mvc3/view/filterimpls.h"
#include "kiv.mvc3/view/passingfilter.h"
#include "kiv.mvc3/view/tabledataviewimpl.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/kit/stub.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeview.h"

namespace kiv::mvc3 {

// Answers questions about the shown tree, fills it from the data table and hands table operations
// on. Queries fetch the root through getTree at each call, so they hold no tree state between
// calls. A fill runs in two stages: it first settles which object ids pass the filters, then makes
// nodes of them through the plugged builder or as a flat, sorted list. Ids and their table rows
// travel side by side between the stages. The forwarded operations go to the table from table()
// and must cope with there being none.
BTree TableDataViewImpl::nodeOf(const std::string& id) {
    BTree root;
    getTree(root);
    if (!root.isValid()) return BTree();
    return root.find(id);
}

// Follows the first child downwards until a node has none. For a root without children the loop
// does not run, and the root's own id is returned with RESULT_OK.
RESULT TableDataViewImpl::getFirstLeafId(std::string& out) {
    BTree node;
    getTree(node);
    if (!node.isValid()) return RESULT_NONE;
    while (node.count() > 0) node = BTree(node.at(0));
    out = node.id();
    return RESULT_OK;
}

namespace {

// Depth first in child order: the first childless node whose integer value of the field
// equals the value.
const BTree* findLeafWithValue(const BTree& node, const std::wstring& field, int value) {
    for (unsigned i = 0; i < node.count(); ++i) {
        const BTree& child = node.at(i);
        // A node with children is not compared itself, even if its own value matches; only its
        // leaves count.
        if (child.count() > 0) {
            if (const BTree* hit = findLeafWithValue(child, field, value)) return hit;
            continue;
        }
        // A leaf whose field gives no integer is passed over rather than compared as 0.
        int own = 0;
        if (child.getValue(field, own) && own == value) return &child;
    }
    return nullptr;
}

// Lists a parent before its children and leaves out the starting node. The pointers lead into the
// tree itself, so they are good only while its nodes stay in place.
void collectIds(const BTree& node, std::vector<const BTree*>& out) {
    for (unsigned i = 0; i < node.count(); ++i) {
        out.push_back(&node.at(i));
        collectIds(node.at(i), out);
    }
}

}  // namespace

// The value is turned into a 32-bit integer once, so the match is on integers alone. On
// RESULT_NONE the id keeps what the caller had in it.
RESULT TableDataViewImpl::findLeafByValue(const std::wstring& field, const data::Variant& value,
                                          std::string& id) {
    BTree root;
    getTree(root);
    if (!root.isValid()) return RESULT_NONE;
    const BTree* hit = findLeafWithValue(root, field, value.toInt32());
    if (hit == nullptr) return RESULT_NONE;
    id = hit->id();
    return RESULT_OK;
}

// Unlike getTopNodeCount, a missing tree is reported as RESULT_NONE and leaves out unchanged.
RESULT TableDataViewImpl::getRootChildCount(int& out) {
    BTree root;
    getTree(root);
    if (!root.isValid()) return RESULT_NONE;
    out = static_cast<int>(root.count());
    return RESULT_OK;
}

// Ids are added behind those already in out; a caller wanting only this tree's ids must pass an
// empty list.
RESULT TableDataViewImpl::getTableNodeIds(std::vector<std::string>& out) {
    BTree root;
    getTree(root);
    if (!root.isValid()) return RESULT_NONE;
    std::vector<const BTree*> nodes;
    collectIds(root, nodes);
    for (const BTree* node : nodes) {
        BTree found;
        // Each id is looked up again through findNode, and the type of the node found there
        // decides. Nodes of other types are left out, though their children are still examined.
        if (findNode(node->id(), found) == RESULT_OK && found.type() == BTree::OBJECT_NODE) {
            out.push_back(node->id());
        }
    }
    return RESULT_OK;
}

RESULT TableDataViewImpl::getFirstNodeId(std::string& out) {
    BTree root;
    getTree(root);
    // The count is tested before at(0), so an empty tree gives RESULT_NONE instead of a read past
    // the children.
    if (!root.isValid() || root.count() == 0) return RESULT_NONE;
    out = root.at(0).id();
    return RESULT_OK;
}

RESULT TableDataViewImpl::getLastNodeId(std::string& out) {
    BTree root;
    getTree(root);
    if (!root.isValid()) return RESULT_NONE;
    const BTree& last = root.end(true);
    // If the end of the tree is the root itself, there is no last node to name.
    if (!last.isValid() || last.is(root)) return RESULT_NONE;
    out = last.id();
    return RESULT_OK;
}

// The two modes report the edge differently. Among siblings, running off either end gives
// RESULT_OK with an empty out; in the walk over the whole tree it gives RESULT_NONE with out
// unchanged. Callers that loop over neighbours must stop on both.
RESULT TableDataViewImpl::neighbourNodeId(const std::string& id, bool siblingsOnly, int step,
                                          std::string& out) {
    BTree root;
    getTree(root);
    if (!root.isValid()) return RESULT_NONE;
    if (!siblingsOnly) {
        // Only the sign of step matters here: the walk moves to the single next or previous node.
        const BTree& neighbour = step > 0 ? root.findNext(id) : root.findPrevious(id);
        if (!neighbour.isValid()) return RESULT_NONE;
        out = neighbour.id();
        return RESULT_OK;
    }
    const BTree& node = root.find(id);
    if (!node.isValid()) return RESULT_NONE;
    BTree parent = node.parent();
    if (!parent.isValid()) return RESULT_NONE;
    out.clear();
    const int count = static_cast<int>(parent.count());
    for (int i = 0; i < count; ++i) {
        if (parent.at(i).id() != id) continue;
        // With siblings a, b, c and step 1, b at index 1 gives c; c at index 2 would need index 3,
        // which is not below the count of 3, so out stays empty.
        if (i + step >= 0 && i + step < count) out = parent.at(i + step).id();
        break;
    }
    return RESULT_OK;
}

RESULT TableDataViewImpl::getNextNodeId(const std::string& id, bool siblingsOnly,
                                        std::string& out) {
    return neighbourNodeId(id, siblingsOnly, 1, out);
}

RESULT TableDataViewImpl::getPreviousNodeId(const std::string& id, bool siblingsOnly,
                                            std::string& out) {
    return neighbourNodeId(id, siblingsOnly, -1, out);
}

// A missing tree counts as 0 top nodes with RESULT_OK, so a caller can use the number without
// checking the result.
RESULT TableDataViewImpl::getTopNodeCount(int& out) {
    BTree root;
    getTree(root);
    out = root.isValid() ? static_cast<int>(root.count()) : 0;
    return RESULT_OK;
}

RESULT TableDataViewImpl::getTopNodeId(int index, std::string& out) {
    BTree root;
    getTree(root);
    // The index is checked as a signed number before use, and a failure empties out so that no
    // earlier id lingers there.
    if (!root.isValid() || index < 0 || index >= static_cast<int>(root.count())) {
        out.clear();
        return RESULT_NONE;
    }
    out = root.at(index).id();
    return RESULT_OK;
}

// An unknown id and a node without a parent end alike: out is emptied and RESULT_NONE returned.
RESULT TableDataViewImpl::getParentNodeId(const std::string& id, std::string& out) {
    BTree node = nodeOf(id);
    BTree parent = node.isValid() ? node.parent() : BTree();
    if (!parent.isValid()) {
        out.clear();
        return RESULT_NONE;
    }
    out = parent.id();
    return RESULT_OK;
}

RESULT TableDataViewImpl::getChildNodeCount(const std::string& id, int& out) {
    BTree node = nodeOf(id);
    if (!node.isValid()) {
        out = 0;
        return RESULT_NONE;
    }
    out = static_cast<int>(node.count());
    return RESULT_OK;
}

RESULT TableDataViewImpl::getChildNodeId(const std::string& id, int index, std::string& out) {
    BTree node = nodeOf(id);
    if (!node.isValid() || index < 0 || index >= static_cast<int>(node.count())) {
        out.clear();
        return RESULT_NONE;
    }
    out = node.at(index).id();
    return RESULT_OK;
}

RESULT TableDataViewImpl::expandToLevel(int level) {
    BTree root;
    getTree(root);
    if (!root.isValid()) return RESULT_NONE;
    // The collapse has to come first; after the expand it would undo the levels just opened.
    root.unexpand(0);
    root.expand(level);
    return RESULT_OK;
}

// RESULT_NONE covers both an unknown id and a node whose expand reports false.
RESULT TableDataViewImpl::expandNode(const std::string& id) {
    BTree node = nodeOf(id);
    return node.isValid() && node.expand() ? RESULT_OK : RESULT_NONE;
}

RESULT TableDataViewImpl::collapseToLevel(int level) {
    BTree root;
    getTree(root);
    if (!root.isValid()) return RESULT_NONE;
    // The levels above are opened before the given one is closed: level 3 calls expand(2), then
    // unexpand(3).
    root.expand(level - 1);
    root.unexpand(level);
    return RESULT_OK;
}

RESULT TableDataViewImpl::collapseNode(const std::string& id) {
    BTree node = nodeOf(id);
    return node.isValid() && node.unexpand() ? RESULT_OK : RESULT_NONE;
}

RESULT TableDataViewImpl::getNodeMetaId(const std::string& id, std::wstring& out) {
    BTree node = nodeOf(id);
    if (!node.isValid()) return RESULT_NONE;
    out = node.metaDefine().id();
    return RESULT_OK;
}

// ---- filling the tree

namespace {

// Only a filter of this bundle can tell that it passes every object.
bool mayReject(IComponent* filter) {
    // A null component or a filter of another kind fails the cast and so counts as one that may
    // reject, which keeps it from being skipped.
    auto* passing = dynamic_cast<PassingFilter*>(filter);
    return passing == nullptr || !passing->passesEverything();
}

// The stub a call of "process" by name on a filter of this bundle reaches.
const void* const kProcessStub =
    reinterpret_cast<const void*>(&kit::procedureStub<&ITableDataViewFilter::process>);

// The filter of this bundle that a call of "process" by name on the component reaches, else
// null.
PassingFilter* reachedByName(IComponent* component) {
    auto* passing = dynamic_cast<PassingFilter*>(component);
    if (passing == nullptr || !component->kpcGoesToMetaObject()) return nullptr;
    // The registered handler must be exactly this stub. If another handler were bound to the name,
    // testing by row would bypass it and could give a different answer.
    const MetaObject* meta = component->runtimeData().metaObject();
    return meta != nullptr &&
                   meta->getKpc("process") == &kit::procedureStub<&ITableDataViewFilter::process>
               ? passing
               : nullptr;
}

// A filter that tests an object by its row, and by its id where the table does not hold it.
// One called by name is tested as its stub tests it: an exception, logged, rejects the object.
struct RowFilter {
    // byRow and byId are two interfaces of the same filter object, held by plain pointers that
    // serve for one fill.
    PassingFilter* byRow;
    ITableDataViewFilter* byId;
    // True for filters plugged into this view, false for those of the DB view, which are called
    // directly and whose exceptions pass on to the caller.
    bool byName;
};

// Puts ids in place of those a list holds, whose blocks then serve again.
class IdWriter {
public:
    explicit IdWriter(std::vector<std::string>& ids) : ids_(ids) {}
    void put(const std::string& id) {
        // Assigning into an existing string can reuse its storage, which spares allocations when a
        // similar list is made again.
        if (count_ < ids_.size()) {
            ids_[count_].assign(id);
        } else {
            ids_.push_back(id);
        }
        ++count_;
    }
    // Drops the ids not replaced.
    void finish() { ids_.resize(count_); }

private:
    std::vector<std::string>& ids_;
    std::size_t count_ = 0;
};

// The objects of the table's ids (with `everyObject` every object of the table, in its order)
// that every filter passes, each tested at its row on the cells as stored: their ids replace
// those of `ids`, their rows (-1 for an id the table does not hold) are in `rows`. The
// filters are of this bundle, so no other code runs meanwhile. True when the table holds every
// id listed.
bool listPassingObjects(const BTable& objects, const std::vector<RowFilter>& filters,
                        bool everyObject, IDataTable& table, std::vector<std::string>& ids,
                        std::vector<int>& rows) {
    // Ends the row pass of the filters on every way out, also when a test throws. It is set up
    // before the first beginRows, so a failure partway through starting them is covered too.
    struct Pass {
        const std::vector<RowFilter>& filters;
        ~Pass() {
            for (const RowFilter& filter : filters) filter.byRow->endRows();
        }
    } pass{filters};
    for (const RowFilter& filter : filters) filter.byRow->beginRows(objects);
    auto passes = [&](int row, const std::string& id) {
        // The first filter that rejects settles the matter; later ones are not asked about this
        // object.
        for (const RowFilter& filter : filters) {
            auto test = [&] {
                // Without a row there are no cells to read, so the filter is asked by id instead.
                if (row < 0) return filter.byId->process(objects, id);
                return filter.byRow->passesRow(objects, row) ? RESULT_OK : RESULT_NONE;
            };
            const RESULT passed = filter.byName ? kit::detail::guarded(kProcessStub, test) : test();
            if (passed != RESULT_OK) return false;
        }
        return true;
    };
    IdWriter passed(ids);
    bool held = true;
    if (everyObject) {
        const int count = objects.count();
        // The row count is the upper bound of what can pass, so rows does not grow again during
        // the loop.
        rows.reserve(static_cast<std::size_t>(count));
        for (int row = 0; row < count; ++row) {
            const std::string& id = objects.objectId(row);
            if (!passes(row, id)) continue;
            passed.put(id);
            rows.push_back(row);
        }
    } else {
        // The table's ids go into a list of their own, because ids is being overwritten from its
        // start as objects pass.
        std::vector<std::string> visible;
        table.getIdArray(visible);
        int last = -1;
        for (const std::string& id : visible) {
            const int row = filterRowOf(objects, id, last);
            if (!passes(row, id)) continue;
            passed.put(id);
            rows.push_back(row);
            // Only ids that passed count: rows 4, -1, 2 give false, while a rejected id without a
            // row has no effect. Ids and rows are added together, so equal positions belong to the
            // same object.
            held = held && row >= 0;
        }
    }
    passed.finish();
    return held;
}

}  // namespace

bool TableDataViewImpl::hasFilters() {
    for (int i = 0; i < filters_.count(); ++i) {
        feature::TableDataViewFilter* filter = filters_.at(i);
        // An empty entry counts as a filter that may reject, so the unfiltered shortcuts are not
        // taken.
        if (filter == nullptr || mayReject(filter->component())) return true;
    }
    if (dbViewImpl_ == nullptr) return false;
    // The DB view's own filters narrow the same list, so they must be counted along with the
    // plugged ones.
    for (ITableDataViewFilter* filter : dbViewImpl_->filters()) {
        if (mayReject(filter)) return true;
    }
    return false;
}

// everyObject is only ever set to true further down, never to false, so the caller must start it
// as false. When it comes back true, objectIds is empty although objects are shown.
RESULT TableDataViewImpl::refillTree(std::vector<std::string>& objectIds, bool& flat,
                                     bool& everyObject) {
    // Without a builder the nodes are the table's objects, none with children.
    flat = builder_.get() == nullptr;
    return fillTreeWith(objectIds, true, &everyObject);
}

bool TableDataViewImpl::listsEveryObject(BTable& table) {
    auto* data = dynamic_cast<DataTableImpl*>(table_.get());
    // The parameter hides the method of the same name, hence this->table(). A builder or a filter
    // that may reject means the shown nodes need not match the table's objects one to one.
    if (data == nullptr || this->table() == nullptr || builder_.get() != nullptr ||
        !data->showsEveryObject() || hasFilters()) {
        return false;
    }
    // A sort field would put the nodes in another order than the table's rows. Without a DB view
    // the field stays empty, which counts as unsorted.
    std::wstring field;
    bool ascending = false;
    if (IDBView* db = dbView()) db->getSortField(field, ascending);
    return field.empty() && data->getTable(table) == RESULT_OK && table.isValid();
}

// With replace the result becomes the tree's whole content; without it, nodes are added to those
// already there. The ids are worked out even when there is no valid tree to put them in.
RESULT TableDataViewImpl::fillTreeWith(std::vector<std::string>& objectIds, bool replace,
                                       bool* everyObject) {
    IDataTable* t = table();
    BTree root;
    // Takes the tree as it stands, whereas the queries use getTree, which settles pending changes
    // first.
    if (IDBView* db = dbView()) db->getTreeNow(root);
    BTreeView* view = root.isValid() ? root.treeview() : nullptr;
    if (t == nullptr) {
        // A refill shows nothing; a fill adds nothing.
        if (replace) objectIds.clear();
        // Only a refill empties the tree. Both kinds return RESULT_NONE, so a caller cannot tell
        // from the result whether nodes were removed.
        if (replace && view != nullptr) {
            view->clearTree();
            view->update(true);
        }
        return RESULT_NONE;
    }
    // The rows of objectIds in the table, where the filters found them; each id's own when
    // `rowsHeld`.
    std::vector<int> objectRows;
    bool rowsHeld = false;
    BTable objects;
    t->getTable(objects);
    // A flat list of every object of the table, unfiltered, takes its ids from the table.
    auto* data = dynamic_cast<DataTableImpl*>(t);
    // A caller that passes no everyObject could not learn that objectIds was left empty on
    // purpose, so it gets the ids listed instead.
    const bool all = everyObject != nullptr && replace && root.isValid() &&
                     builder_.get() == nullptr && data != nullptr && data->showsEveryObject() &&
                     !hasFilters();
    if (all) {
        objectIds.clear();
        *everyObject = true;
    } else {
        // The filters that may reject an object, when every one is of this bundle.
        std::vector<RowFilter> byRow;
        auto rowFilters = [&] {
            // Gives up at the first filter that cannot be tested by row. byRow may then be partly
            // filled, which does no harm because the fallback by name does not read it.
            for (int i = 0; i < filters_.count(); ++i) {
                feature::TableDataViewFilter* filter = filters_.at(i);
                IComponent* component = filter != nullptr ? filter->component() : nullptr;
                PassingFilter* passing = component != nullptr ? reachedByName(component) : nullptr;
                // Casting a null pointer gives null again, so the one test below covers a missing
                // component, a filter not reached by name and one without this interface.
                auto* byId = dynamic_cast<ITableDataViewFilter*>(passing);
                if (byId == nullptr) return false;
                if (!passing->passesEverything()) byRow.push_back({passing, byId, true});
            }
            if (dbViewImpl_ == nullptr) return true;
            for (ITableDataViewFilter* filter : dbViewImpl_->filters()) {
                auto* passing = dynamic_cast<PassingFilter*>(filter);
                if (passing == nullptr) return false;
                if (!passing->passesEverything()) byRow.push_back({passing, filter, false});
            }
            return true;
        };
        // Asks the filters by name for the objects from the `from`th on.
        auto listByName = [&](std::size_t from) {
            objectIds.clear();
            std::vector<std::string> ids;
            t->getIdArray(ids);
            FilterArgs passed;
            for (std::size_t i = from; i < ids.size(); ++i) {
                if (passesFilters(objects, ids[i], passed)) objectIds.push_back(std::move(ids[i]));
            }
        };
        // objectRows stays empty on this path, and the flat list below then looks the objects up
        // by id.
        if (!hasFilters()) {
            objectIds.clear();
            t->getIdArray(objectIds);
        } else if (!rowFilters()) {
            listByName(0);
        } else if (filters_.count() > 0 && objects.count() > 0 &&
                   !kit::detail::callAllowed(kProcessStub)) {
            // The thread gate refuses the calls by name: its refusal, logged, stands for the
            // first object's, which it rejects.
            listByName(1);
        } else {
            // When the table shows every object, its rows are walked directly and the list of
            // visible ids is not fetched.
            rowsHeld =
                listPassingObjects(objects, byRow, data != nullptr && data->showsEveryObject(), *t,
                                   objectIds, objectRows);
        }
    }
    // Without a valid tree the filled objectIds is the whole result, and this still counts as
    // success.
    if (!root.isValid()) return RESULT_OK;
    ITreeBuilder* builder = builder_.get();
    if (builder != nullptr) {
        // Keeping old nodes makes sense only for a replace; a plain fill goes through buildTree
        // even with such a builder.
        auto* inPlace = replace && view != nullptr ? dynamic_cast<TreeRebuild*>(builder) : nullptr;
        if (inPlace != nullptr) {
            // The builder keeps the nodes of its last tree that still serve.
            inPlace->rebuildTree(objects, dbViewComponent_, root, objectIds);
        } else {
            // buildTree is given the root as it is, so the old nodes must go first or they would
            // stand beside the new ones.
            if (replace && view != nullptr) view->clearTree();
            builder->buildTree(objects, dbViewComponent_, root, objectIds);
        }
    } else {
        // The rows of the children a replace listed, for the sort to read their cells at.
        std::vector<int> shownRows;
        // A replace takes the most direct source it has: the whole table if all is set, the rows
        // alone if each listed id has one, otherwise the ids, with whatever rows were found as
        // help.
        if (!replace) {
            for (const std::string& id : objectIds) root.addNodeByTableObject(objects, id);
        } else if (!(all        ? root.replaceChildrenByAllTableObjects(objects, &shownRows)
                     : rowsHeld ? root.replaceChildrenByTableRows(objects, objectRows, &shownRows)
                                : root.replaceChildrenByTableObjects(
                                      objects, objectIds,
                                      objectRows.empty() ? nullptr : &objectRows, &shownRows)) &&
                   view != nullptr) {
            // Reached when the chosen replace call returns false: the tree is emptied so that it
            // does not go on showing the previous list.
            view->clearTree();
        }
        // After a plain fill the root may also hold older nodes, for which no rows are known, so
        // the sort gets none.
        sortFlat(root, replace ? &shownRows : nullptr);
    }
    if (view != nullptr) {
        view->clearStatus();
        // A flat list's refill keeps the id map whole; a builder's tree is indexed again.
        if (replace && builder != nullptr) view->update(true);
    }
    return RESULT_OK;
}

// ---- forwarded table operations

RESULT TableDataViewImpl::getAutoSort(bool& out) {
    IDBView* db = dbView();
    return db != nullptr ? db->getAutoSort(out) : RESULT_NONE;
}

RESULT TableDataViewImpl::setAutoSort(bool autoSort) {
    if (IDBView* db = dbView()) db->setAutoSort(autoSort);
    return RESULT_OK;
}

RESULT TableDataViewImpl::getExpandStatus(bool& out) {
    out = expandStatus_;
    return RESULT_OK;
}

// Only the flag is stored; nodes already shown are neither opened nor closed here.
RESULT TableDataViewImpl::setExpandStatus(bool expand) {
    expandStatus_ = expand;
    return RESULT_OK;
}

RESULT TableDataViewImpl::suspendTableEvents() {
    if (IDataTable* t = table()) t->suspendEvents();
    return RESULT_OK;
}

RESULT TableDataViewImpl::resumeTableEvents() {
    if (IDataTable* t = table()) t->resumeEvents();
    return RESULT_OK;
}

// A missing table is no failure here: the result is RESULT_OK with out untouched.
RESULT TableDataViewImpl::getLogInfo(data::Record& out) {
    IDataTable* t = table();
    return t != nullptr ? t->getLogInfo(out) : RESULT_OK;
}

RESULT TableDataViewImpl::appendObject(BTree& node) {
    IDataTable* t = table();
    std::string id;
    if (t == nullptr || t->appendObject(id) != RESULT_OK) return RESULT_NONE;
    // The result of the lookup is not passed on. RESULT_OK says only that the table took the
    // object; a filter may keep it out of the tree, so the caller must check the node itself.
    findNode(id, node);
    return RESULT_OK;
}

RESULT TableDataViewImpl::appendObjectById(const std::string& id, BTree& node) {
    IDataTable* t = table();
    int index = 0;
    // The index the table reports is not handed back; callers of this method get the node instead.
    if (t == nullptr || t->appendObjectById(id, index) != RESULT_OK) return RESULT_NONE;
    findNode(id, node);
    return RESULT_OK;
}

RESULT TableDataViewImpl::deleteObject(const std::string& id) {
    IDataTable* t = table();
    return t != nullptr ? t->deleteObject(id) : RESULT_NONE;
}

// Leaves out empty when there is no DB view implementation to say what is shown.
void TableDataViewImpl::shownObjectIds(std::vector<std::string>& out) {
    IDataTable* t = table();
    out.clear();
    if (dbViewImpl_ == nullptr) return;
    // After a fill that set everyObject the id list was left empty, so the ids of such a view must
    // come from the table.
    if (!dbViewImpl_->showsEveryObject()) {
        dbViewImpl_->copyObjectIds(out);
    } else if (t != nullptr) {
        t->getIdArray(out);
    }
}

RESULT TableDataViewImpl::resize(int count, std::vector<std::string>& ids) {
    IDataTable* t = table();
    return t != nullptr ? t->resize(count, ids) : RESULT_NONE;
}

RESULT TableDataViewImpl::removeShownObjects() {
    IDataTable* t = table();
    if (t == nullptr || dbViewImpl_ == nullptr) return RESULT_NONE;
    std::vector<std::string> ids;
    // The ids are gathered in a local list before anything is removed, so changes to the tree
    // during the removal cannot alter what is being removed.
    shownObjectIds(ids);
    return t->removeObjects(ids);
}

RESULT TableDataViewImpl::copyObjects(BTable& target, bool currentOnly) {
    IDataTable* t = table();
    BTable objects;
    if (t == nullptr || t->getTable(objects) != RESULT_OK || !objects.isValid()) {
        return RESULT_NONE;
    }
    std::vector<std::string> ids;
    // The current object is copied alone, and with no current object nothing is copied. This way
    // works without the DB view implementation, which the other needs.
    if (currentOnly) {
        std::string current;
        if (getCurrentObjectId(current) != RESULT_OK) return RESULT_NONE;
        ids.push_back(current);
    } else {
        if (dbViewImpl_ == nullptr) return RESULT_NONE;
        shownObjectIds(ids);
    }
    return target.copyFrom(objects, ids) ? RESULT_OK : RESULT_NONE;
}

// Fills the node with the objects whose link value equals linkValue as text, without asking the
// filters. If the table or its link field is missing, the node keeps its children.
RESULT TableDataViewImpl::fillChildNode(const std::string& linkValue, BTree& node) {
    IDataTable* t = table();
    std::wstring linkField;
    if (t == nullptr || t->getLinkField(linkField) != RESULT_OK) return RESULT_NONE;
    BTable objects;
    t->getTable(objects);
    std::vector<std::string> ids;
    for (int i = 0; i < objects.count(); ++i) {
        std::string value;
        // With link values 7, 3, 7 in rows 0 to 2 and linkValue "7", the ids of rows 0 and 2 are
        // taken, in table order.
        if (objects.getValue(i, linkField, value) && value == linkValue) {
            ids.push_back(objects.objectId(i));
        }
    }
    // Both ways of filling below add to the node, so its old children go first. If no row matched,
    // the node ends up without children in a flat list.
    node.clearChildren();
    if (ITreeBuilder* builder = builder_.get()) {
        builder->buildTree(objects, dbViewComponent_, node, ids);
    } else {
        for (const std::string& id : ids) node.addNodeByTableObject(objects, id);
        sortFlat(node);
    }
    return RESULT_OK;
}

RESULT TableDataViewImpl::isTopLevelTable(bool& out) {
    IDataTable* t = table();
    bool hasParent = false;
    if (t == nullptr || t->hasParentRelation(hasParent) != RESULT_OK) return RESULT_NONE;
    out = !hasParent;
    return RESULT_OK;
}

RESULT TableDataViewImpl::setAction(int kind, const Action* action) {
    // A kind outside the range from kActionQuery to kActionCancel is ignored, yet RESULT_OK is
    // returned.
    if (kind >= kActionQuery && kind <= kActionCancel) actionSet_->attachAction(kind, action);
    return RESULT_OK;
}

RESULT TableDataViewImpl::save() {
    IDataTable* t = table();
    return t != nullptr ? t->save() : RESULT_NONE;
}

RESULT TableDataViewImpl::cancel() {
    IDataTable* t = table();
    if (t == nullptr) return RESULT_NONE;
    // The edit is ended before the table cancels; the other way round it would outlast the data it
    // was working on. Without a table the method has already returned and the edit stays open.
    if (IDBView* db = dbView()) db->endEdit();
    return t->cancelDataSet();
}

RESULT TableDataViewImpl::getParentObjectId(std::string& out) {
    IDataTable* t = table();
    return t != nullptr ? t->getParentObjectId(out) : RESULT_NONE;
}

// Reads the slot's component directly instead of going through table(), and leaves out unchanged
// when the slot is empty.
RESULT TableDataViewImpl::getDataTable(IComponent*& out) {
    if (table_.component() == nullptr) return RESULT_NONE;
    out = table_.component();
    return RESULT_OK;
}

}  // namespace kiv::mvc3
