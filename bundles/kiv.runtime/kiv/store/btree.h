#pragma once
// Handles on the node trees of the table store.

#include <cstddef>
#include <string>
#include <vector>

#include "kiv/store/fieldhandle.h"
#include "kivcommon/api.h"

namespace kiv {

class BField;
class BTable;
class BTableMetaDefine;
class BTreeNode;
class BTreeObjectImpl;
class BTreeView;
class ByteArray;
class Date;
class DateTime;
class Time;
namespace data {
class Record;
class Variant;
}  // namespace data

// A handle on one shared tree node (and, through it, its subtree); copies share the node
// and its atomic use count, the last handle destroys it.
class KIV_API BTree {
public:
    // What a node shows: see type().
    enum NodeType {
        EMPTY_NODE = 0,      // no tree object
        PLAIN_NODE = 1,      // no node object
        FREE_NODE = 2,       // values in the node's own field definitions
        OBJECT_NODE = 3,     // one object of a table
        ATTRIBUTE_NODE = 4,  // the attributes of a table (id beginning with "A")
    };

    BTree() = default;
    BTree(const BTree& other);
    // A new node without id or node object, linked to the view (a view's root).
    explicit BTree(BTreeView* view);
    // A new node adopting `node`.
    BTree(const std::string& id, BTreeNode* node, BTreeView* view);
    ~BTree();
    BTree& operator=(const BTree& other);
    // A handle made on the heap (a child list holds one a child) comes from the tree's block
    // pool.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* block, std::size_t bytes) noexcept;

    // The shared handle that never gets a node.
    static BTree& nil();
    bool isNil() const { return this == &nil(); }
    bool isEmpty() const { return m_impl == nullptr; }
    bool isValid() const { return m_impl != nullptr; }
    bool hasData() const;
    bool is(const BTree& other) const { return m_impl != nullptr && m_impl == other.m_impl; }
    // The shared node itself, for identity tests; null for an empty handle.
    BTreeObjectImpl* object() const { return m_impl; }

    bool create();
    void attach(const BTree& other);
    // Drops the handle's node; with `renew` the handle starts on a fresh empty node in the same
    // view.
    void detach(bool renew);
    // Shares src's data record (id, node object, values).
    bool copyData(const BTree& src);
    // Becomes a deep copy of src's subtree.
    bool copyFrom(const BTree& src);
    bool swapData(BTree& other);
    // Exchanges data, fold state and children; each node keeps its place in its parent.
    bool swap(BTree& other);

    // Node data.
    const std::string& id() const;
    void setId(const std::string& id);
    // The ids from the root down to this node, joined by ".".
    std::string fullId() const;
    void setUserData(void* data);
    void* userData() const;
    BTreeView* treeview() const;

    // Children.
    unsigned count() const;
    BTree& at(unsigned index);
    const BTree& at(unsigned index) const;
    BTree& operator[](unsigned index) { return at(index); }
    const BTree& operator[](unsigned index) const { return at(index); }
    void clearChildren();
    bool remove(unsigned index);
    // Removes every node of the id in the subtree.
    bool removeById(const std::string& id);
    // `row`: where the table holds the object, when the caller has it at hand (the node then
    // finds its values without a look-up by id), or -1.
    BTree& addNodeByTableObject(const BTable& table, const std::string& objectId, int row = -1);
    BTree& addNodeByTableAttribute(const BTable& table);
    bool addNodeByTable(const BTable& table);
    // The children become nodes of the table's objects of the ids, in their order: a child
    // without children of its own that already shows one of them is kept (its fold state
    // renewed), the other children are removed. On the view's root, the view's id map holds
    // each child under its id afterwards. `rows`, when given, holds the ids' rows in the table.
    // False without data record or view.
    // `shownRows`, when given, receives each child's row in the table in child order (-1 where
    // it was not looked up).
    bool replaceChildrenByTableObjects(const BTable& table, const std::vector<std::string>& ids,
                                       const std::vector<int>* rows = nullptr,
                                       std::vector<int>* shownRows = nullptr);
    // The same with the ids of every object of the table, in its order.
    bool replaceChildrenByAllTableObjects(const BTable& table,
                                          std::vector<int>* shownRows = nullptr);
    // The same with the objects at the rows, in their order; a row outside the table is passed
    // over.
    bool replaceChildrenByTableRows(const BTable& table, const std::vector<int>& rows,
                                    std::vector<int>* shownRows = nullptr);
    BTree& addFreeNode(const std::wstring& metaId);
    BTree& addFreeNode(const std::wstring& metaId, const std::string& id);
    // A free node of the model free node's definition as the model holds it, without the
    // definition looked up by id again; nil when the model is no free node.
    BTree& addFreeNodeLike(const BTree& model, const std::string& id);

    // Position.
    BTree parent() const;
    BTree root() const;
    int indent() const;
    int index() const;

    // Fold state.
    bool isExpand() const;
    bool expand();
    bool unexpand();
    bool toggle();
    bool expand(int levels);
    bool unexpand(int levels);

    // Search; rows are the descendants in preorder, without those under collapsed nodes when
    // `visibleOnly`.
    BTree& find(const std::string& id);
    const BTree& find(const std::string& id) const;
    BTree& find(const std::string& id, int& pos, bool visibleOnly);
    const BTree& find(const std::string& id, int& pos, bool visibleOnly) const;
    BTree& findByPos(int pos, bool visibleOnly);
    const BTree& findByPos(int pos, bool visibleOnly) const;
    BTree& findNext(const std::string& id);
    const BTree& findNext(const std::string& id) const;
    BTree& findPrevious(const std::string& id);
    const BTree& findPrevious(const std::string& id) const;
    BTree& end(bool visibleOnly);
    const BTree& end(bool visibleOnly) const;

    // Node kinds and values.
    NodeType type() const;
    const BTable& table() const;
    const BTableMetaDefine& metaDefine() const;
    bool setAttrMetaDefine(const std::wstring& metaId);

    bool setValue(const std::wstring& field, char value);
    bool setValue(const std::wstring& field, unsigned char value);
    bool setValue(const std::wstring& field, short value);
    bool setValue(const std::wstring& field, unsigned short value);
    bool setValue(const std::wstring& field, int value);
    bool setValue(const std::wstring& field, unsigned int value);
    bool setValue(const std::wstring& field, long long value);
    bool setValue(const std::wstring& field, unsigned long long value);
    bool setValue(const std::wstring& field, bool value);
    bool setValue(const std::wstring& field, double value);
    bool setValue(const std::wstring& field, float value);
    bool setValue(const std::wstring& field, const Date& value);
    bool setValue(const std::wstring& field, const Time& value);
    bool setValue(const std::wstring& field, const DateTime& value);
    bool setValue(const std::wstring& field, const std::string& value);
    bool setValue(const std::wstring& field, const std::wstring& value);
    bool setValue(const std::wstring& field, const char* value);
    bool setValue(const std::wstring& field, const wchar_t* value);
    bool setValue(const std::wstring& field, const ByteArray& value);
    bool setValue(const std::wstring& field, const data::Record& value);
    bool setValue(const std::wstring& field, const BTable& value);
    bool setValue(const std::wstring& field, const BField& value);
    bool setValue(const std::wstring& field, const data::Variant& value);
    // A free node's column resolved once for many nodes of one definition; unresolved on other
    // nodes and for a name the definition lacks.
    FieldHandle fieldHandle(const std::wstring& field) const;
    // As setValue by name; false when the handle is not of the node's definition as it is now.
    bool setValue(const FieldHandle& field, const data::Variant& value);
    // As above; a value of the column's kind moves over without a copy.
    bool setValue(const FieldHandle& field, data::Variant&& value);

    bool getValue(const std::wstring& field, char& out) const;
    bool getValue(const std::wstring& field, unsigned char& out) const;
    bool getValue(const std::wstring& field, short& out) const;
    bool getValue(const std::wstring& field, unsigned short& out) const;
    bool getValue(const std::wstring& field, int& out) const;
    bool getValue(const std::wstring& field, unsigned int& out) const;
    bool getValue(const std::wstring& field, long long& out) const;
    bool getValue(const std::wstring& field, unsigned long long& out) const;
    bool getValue(const std::wstring& field, bool& out) const;
    bool getValue(const std::wstring& field, double& out) const;
    bool getValue(const std::wstring& field, float& out) const;
    bool getValue(const std::wstring& field, Date& out) const;
    bool getValue(const std::wstring& field, Time& out) const;
    bool getValue(const std::wstring& field, DateTime& out) const;
    bool getValue(const std::wstring& field, std::string& out) const;
    bool getValue(const std::wstring& field, std::wstring& out) const;
    bool getValue(const std::wstring& field, ByteArray& out) const;
    bool getValue(const std::wstring& field, data::Record& out) const;
    bool getValue(const std::wstring& field, BTable& out) const;
    bool getValue(const std::wstring& field, BField& out) const;

    // Orders the children (a stable sort); `less(a, b)` puts a before b.
    bool sort(bool (*less)(const BTree*, const BTree*), bool recursive);
    bool sortByField(const std::wstring& field, bool ascending, bool recursive);
    // sortByField of the children alone, each table node's cell read at the row `rows` holds
    // for its place, as a replace just gave them (a row below zero, or rows of another count:
    // looked up).
    bool sortByFieldAtRows(const std::wstring& field, bool ascending, const std::vector<int>& rows);
    // Children of the meta definition first, each group ordered by the field.
    bool sortByField(const std::wstring& metaId, const std::wstring& field, bool ascending,
                     bool recursive, bool last);
    bool exportToRecord(data::Record& rec, bool recursive) const;

    // Binary form: one record per node in preorder; an empty handle is the byte 0.
    bool write(ByteArray& out) const;
    // Bad input leaves the handle as it was.
    bool read(const ByteArray& in);

    // Writes the counts of tree objects and data records to the log.
    static void debugInfo();

private:
    friend class BTreeObjectImpl;
    friend class BTreeView;
    explicit BTree(BTreeObjectImpl* impl);
    void release();
    // The view of the root's data record; null when there is none.
    BTreeView* rootView() const;
    // Tells the root's view that its id map may no longer match the tree.
    void unsettleIndex() const;
    BTree& appendChild(const std::string& id, BTreeNode* node, BTreeView* view);
    // replaceChildrenByTableObjects with the ids given; without them the table's own at the
    // rows given, or every one.
    bool replaceChildrenByRows(const BTable& table, const std::vector<std::string>* given,
                               const std::vector<int>* rows, std::vector<int>* shownRows);
    // The node the table operations attach to: false without data record or view.
    bool tableParent(const BTable& table, BTreeView*& view, int& position) const;
    // Takes the handle at `index` out of the list, clears its parent link and releases it.
    void takeChild(unsigned index, BTreeView* view);
    bool unexpandAt(int depth, int levels);
    bool expandAt(int depth, int levels);
    bool notifySetValue(const std::wstring& field) const;
    // The table and row a table node shows, its view looked up once; null without a view.
    BTable* tableCell(NodeType kind, int& row) const;
    // Records that view a uses data records of view b.
    static void refer(BTreeView* a, BTreeView* b);
    template <class T>
    bool writeValue(const std::wstring& field, const T& value);
    template <class T>
    bool readValue(const std::wstring& field, T& out) const;
    // Takes the subtree out of the view: its id map forgets the nodes, and the data records
    // of the view lose their link.
    void leaveView(BTreeView* view);
    bool readNode(const ByteArray& in, int depth);
    void resetByTreeView(BTreeView& view);
    bool removeByTreeView(BTreeView& view);

    BTreeObjectImpl* m_impl = nullptr;
};

}  // namespace kiv
