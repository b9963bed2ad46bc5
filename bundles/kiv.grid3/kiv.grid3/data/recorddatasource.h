#pragma once
// RecordDataSource: the local records of a data-binding object while no DB view is bound. It
// keeps a plain record, builds from it a typed tree (each node's id the index path of its
// record, definitions invented per record shape), writes edited values back into the record,
// and sends the data views' edit requests from the owner's component, so listeners written
// for data views serve it too.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kiv.grid3/irecordsource.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreevaluewriter.h"
#include "kiv/store/btreeview.h"
#include "kiv/store/custommetadefinescope.h"

namespace kiv {
class IComponent;
}

namespace G3 {

class RecordDataSource : public IRecordSource {
public:
    explicit RecordDataSource(DBObject& owner);
    ~RecordDataSource() override;
    RecordDataSource(const RecordDataSource&) = delete;
    RecordDataSource& operator=(const RecordDataSource&) = delete;

    // Rebuilds the tree from the record: its children as top nodes, or (wholeRecord) the
    // record itself as the one top node. False when a node could not be built.
    bool setData(const kiv::data::Record& record, bool wholeRecord);
    // The same with the record's content moved in instead of copied; the record is left empty
    // (one inside the shown record goes with it when the load ends).
    bool setData(kiv::data::Record&& record, bool wholeRecord);
    // The same from a copy with only the nodes down to `levels` below the top open made, and
    // the nodes of the next level folded: a folded node's children are made (folded) when it
    // opens or a key below it is looked up. 0 levels: every node, as setData.
    bool setDataFolded(const kiv::data::Record& record, bool wholeRecord, int levels);
    // Asked with a folded node's key before its children are taken from the record shown.
    using FoldedReader = std::function<void(const std::string& key)>;
    // The same for a record whose folded nodes may not hold their children yet: only the
    // levels made are copied; a folded node keeps a handle on its record and, when its
    // children are first needed, `reader` is called with its key and they are copied from
    // there. The reader must stay while the record is shown. 0 levels: as setData.
    bool setDataOnDemand(const kiv::data::Record& record, bool wholeRecord, int levels,
                         FoldedReader reader);
    // True when the node of the key, or one above it, takes its children from the record
    // shown later: nothing below it is copied yet.
    bool isUnread(const std::string& key) const;
    // Every folded node's children copied from the record shown, their nodes not made.
    void readAll();
    // The children of the folded nodes opened since they were made; before the rows are built.
    void makeOpenedChildren();
    // Every node made, for a reader of the whole tree.
    void makeAllNodes();
    // Writes the tree's values back into the record (in each record value's own type).
    bool commitData();
    // A copy of the record placed at the position among the children of the record of the
    // index path (the top for an empty key) and its nodes among the node's; the following
    // siblings' subtrees take their new index paths and keep their fold state. False, with
    // nothing changed, for an unknown key or a position past the end.
    bool insertRecord(const std::string& parentKey, int position, const kiv::data::Record& record);
    // The record of the index path and its nodes taken out, the following siblings renumbered;
    // false, with nothing changed, for an unknown key or the top of a whole record.
    bool removeRecord(const std::string& key);
    // The index path `key` takes when the children of `parentKey` from `position` on move by
    // `delta` (+1 for one inserted there, -1 for the one there removed); false when the key is
    // the removed node's or below it.
    static bool shiftKey(std::string& key, const std::string& parentKey, unsigned position,
                         int delta);
    // The index path of the node's parent (empty for a top node).
    static std::string parentKeyOf(const std::string& key);
    // Custom definitions from the child "metadefine" of a bind definition.
    bool loadMetaDefines(const kiv::data::Record& bindDefine);

    kiv::data::Record& record() { return *record_; }
    kiv::BTree& root() { return root_; }
    bool isModified() const { return modified_; }
    // Whether a bind definition's "metadefine" gave custom definitions.
    bool hasCustomDefinitions() const { return customDefinitions_; }
    const std::wstring& cursorField() const { return cursorField_; }
    // The number of definitions invented for record shapes so far.
    std::size_t inventedDefinitionCount() const { return shapes_.size(); }

    // 3 and the node with the id (the cursor's for an empty key), the children of the folded
    // nodes above it made; the nil node when unknown.
    int nodeAt(const std::string& key, kiv::BTree& out);
    // 3 when the record at the index path has a valid value of the field.
    int hasValue(const std::string& indexPath, const std::wstring& field) const;
    // The move without telling the owner's component.
    int setCursorSilently(const std::string& key, const std::wstring& field);

    int getRecord(const std::string& key, kiv::BTree& out) override;
    int topCount() const override;
    int hasField(const std::string& key, const std::wstring& field) override;
    int getCursor(std::string& key) override;
    int setCursor(const std::string& key, const std::wstring& field) override;
    int requestEnterEdit(const std::string& key, const std::wstring& field) override;
    int requestEditing(const std::string& key, const std::wstring& field,
                       const kiv::data::Record& values) override;
    int setFieldValue(const std::string& key, const std::wstring& field,
                      const kiv::data::Record& values) override;

private:
    // An invented definition: its id in the scope (and qualified), the record properties it
    // was made for with their meta types (null: no field), each property's field name (empty:
    // none), the build that last found it registered, and the columns of the keyword and of
    // each property as resolved on a node of the definition.
    struct Shape {
        std::wstring metaId;
        std::wstring qualifiedId;
        std::vector<std::pair<std::string, const wchar_t*>> properties;
        std::vector<std::wstring> fieldNames;
        unsigned checkedIn = 0;
        kiv::FieldHandle keywordColumn;
        std::vector<kiv::FieldHandle> columns;
        // While a load builds the tree, its first node of the shape (the handle in its parent's
        // list, which only grows meanwhile): the later ones are made like it. No handle of its
        // own: a handle let go of a listed node would leave the view's id map to be checked.
        const kiv::BTree* model = nullptr;
    };

    // What a subtree taken out kept, by index path below its top ("" for the top itself): the
    // folded nodes and those whose children are not made.
    struct KeptState {
        std::set<std::string> folded;
        std::set<std::string> unmade;
        std::map<std::string, kiv::data::RecordRef> unread;
    };

    // Rebuilds the tree from a new record, a copy of `copyOf` or the content moved from
    // `moveFrom`; without either from the present record again. A copy of the shape shown, no
    // handle holding the record shown, is written over it instead (kiv::data::overwriteSameShape).
    // With `foldLevels` > 0 only the nodes down to that depth are open, the next level folded,
    // their children not made. With `onDemand` the copy takes those levels alone (copyOpenLevels).
    bool load(bool wholeRecord, const kiv::data::Record* copyOf, kiv::data::Record* moveFrom,
              int foldLevels = 0, bool onDemand = false);
    // Copies of the source's children down to `levels` from `depth`, the next level without
    // children, each one's source kept in `unread_`.
    void copyOpenLevels(kiv::data::Record& into, const kiv::data::Record& source,
                        const std::string& path, int depth, int levels);
    // The children of the node of the key copied from its source, the reader asked first;
    // nothing for a key read already.
    void readFolded(const std::string& key);
    // Whether a node made for the child of the key is one whose children are not made.
    bool leavesUnmade(const kiv::data::Record& child, const std::string& key) const;
    // Nodes for the record's children below `parent`, open down to `levels` from `depth`.
    bool addOpenNodes(kiv::BTree& parent, const kiv::data::Record& record, const std::string& path,
                      int depth, int levels);
    // The node of a record whose children are not made yet: folded, with one stand-in child
    // so that it shows and toggles as a node with children.
    void markUnmade(kiv::BTree& node, const std::string& key);
    // The children of the node of the key made, folded, when they are not yet.
    bool makeChildren(const std::string& key);
    // The node of the key, the children of the folded nodes above it made.
    kiv::BTree& reach(const std::string& key);
    // Nodes for the record's children, those of the relative paths in `unmade` left unmade.
    bool addKeptNodes(kiv::BTree& parent, const kiv::data::Record& record, const std::string& path,
                      std::string& suffix, const KeptState& kept);
    // The node left unmade again where the kept state says so (with its source when it was
    // unread); false when it is made as any other.
    bool keepUnmade(kiv::BTree& node, const kiv::data::Record& record, const std::string& key,
                    const KeptState& kept, const std::string& suffix);
    // After a load that threw: the copy finished, else the previous record shown again without
    // nodes, so that the record is never part of a copy.
    void recoverCopy(const kiv::data::Record* copyOf, std::unique_ptr<kiv::data::Record>& previous);
    // Copies of the source's children appended to `into` one by one, each one's nodes (ids
    // below `path`) added under the parent while the copy is fresh in the cache; a child with
    // grandchildren is copied so level by level. Children out of keyword order are copied in
    // one go. Once a node could not be built (or without a parent) the rest are only copied,
    // and false is answered.
    bool addCopiedChildren(kiv::BTree* parent, kiv::data::Record& into,
                           const kiv::data::Record& source, const std::string& path);
    static bool hasGrandchildren(const kiv::data::Record& record);
    static bool inKeywordOrder(const kiv::data::Record& record);
    // The record's index path (its node's id) comes with it, made on the way down.
    bool addChildNodes(kiv::BTree& parent, const kiv::data::Record& record,
                       const std::string& path);
    kiv::BTree& addNode(kiv::BTree& parent, const kiv::data::Record& record,
                        const std::string& path);
    // The node of the record at the index below the parent: while a load refills the tree, the
    // node there kept when its id and shape stay (its values written again, open; a handle held
    // on it reads the new values), else the nodes from there on dropped and one added.
    kiv::BTree& placeNode(kiv::BTree& parent, unsigned index, const kiv::data::Record& record,
                          const std::string& path);
    // The record's keyword and properties written to the node's columns.
    void writeValues(kiv::BTree& node, const Shape& shape, const kiv::data::Record& record);
    // While a load refills the tree: the parent's children past the count dropped.
    void dropFrom(kiv::BTree& parent, unsigned count);
    kiv::BTree& addCustomNode(kiv::BTree& parent, const kiv::data::Record& record,
                              const std::string& path);
    Shape& shapeOf(const kiv::data::Record& record);
    // The shape's columns found again when the node's definition is not the one they were
    // resolved in.
    static void resolveColumns(Shape& shape, const kiv::BTree& node);
    void registerScope();
    // The load's nodes the shapes' models no longer.
    void dropModels();
    // The node whose children are the records below the index path; the nil node when unknown.
    kiv::BTree& parentNodeAt(const std::string& key);
    // The children from `first` on removed; what each kept, by index path below it.
    std::vector<KeptState> takeChildren(kiv::BTree& parent, const std::string& parentKey,
                                        unsigned first);
    // Nodes for the records from `first` on, the one of record i as
    // kept[i - first + keptOffset] says (open and made where there is none).
    bool addChildrenFrom(kiv::BTree& parent, const kiv::data::Record& parentRecord,
                         const std::string& parentKey, unsigned first,
                         const std::vector<KeptState>& kept, int keptOffset);
    // The cursor follows the children of the parent moved from the position on.
    void applyShift(const std::string& parentKey, unsigned position, int delta);
    const std::wstring& keywordDefinition();
    std::wstring qualified(const std::wstring& definitionId) const;
    bool copyNode(const kiv::BTree& node, kiv::data::Record& record, bool top);
    // The owner's component while it can send signals, else null.
    kiv::IComponent* viewComponent() const;

    kiv::BTreeView view_;
    kiv::BTree& root_;
    kiv::BTreeValueWriter writer_;
    std::string cursorKey_;
    bool modified_ = false;
    bool customDefinitions_ = false;
    bool wholeRecord_ = false;
    // A load is building the tree.
    bool loading_ = false;
    // The load keeps the nodes of the tree before where they fit (placeNode).
    bool reusing_ = false;
    DBObject& owner_;
    std::unique_ptr<kiv::data::Record> record_;
    kiv::BCustomMetaDefineScope scope_;
    // Invented definitions by the names and meta types of the record's properties; kept across
    // rebuilds, so one shape never registers a second definition.
    std::map<std::wstring, Shape> shapes_;
    // The shape met last (siblings mostly share theirs) and the number of the current build.
    Shape* lastShape_ = nullptr;
    unsigned build_ = 0;
    std::wstring keywordDefinition_;
    std::wstring cursorField_;
    // The nodes whose children are not made yet (each holds a stand-in child), by key.
    std::set<std::string> unmade_;
    // Of those, the ones shown on demand whose children are not copied yet: the record each
    // takes them from, by key; and who is asked before.
    std::map<std::string, kiv::data::RecordRef> unread_;
    FoldedReader reader_;
};

}  // namespace G3
