#include "kiv.grid3/data/recorddatasource.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <memory>
#include <set>
#include <vector>

#include "kiv.grid3/data/dbobject.h"
#include "kiv.grid3/gridlog.h"
#include "kiv.grid3/signals.h"
#include "kiv/base/result.h"
#include "kiv/base/sysutils.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentruntimedata.h"
#include "kiv/component/eventid.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/data/recordoverwrite.h"
#include "kiv/data/variant.h"
#include "kiv/store/bfield.h"
#include "kiv/store/bmatch.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/custommetadefine.h"
#include "kiv/store/metadefine.h"
#include "kiv/store/tablemetamanager.h"

namespace G3 {

namespace {

// The index's digits appended to an index path, as std::to_string writes them.
void appendIndex(std::string& path, unsigned index) {
    // Sixteen characters are enough for a 32-bit index, which has at most 10 digits. to_chars
    // writes no terminating null, so the end pointer it returns bounds the append.
    char digits[16];
    path.append(digits, std::to_chars(digits, digits + sizeof digits, index).ptr);
}

// The last index of an index path, its digits from `stem` on, one up: "1.9" becomes "1.10".
void stepIndex(std::string& path, std::size_t stem) {
    // Trailing nines turn to zeros from the right until a smaller digit takes the carry. If there
    // were only nines, a 1 goes in at the stem: with stem 2, "1.99" becomes "1.00" and then
    // "1.100".
    for (std::size_t at = path.size(); at > stem;) {
        --at;
        if (path[at] != '9') {
            ++path[at];
            return;
        }
        path[at] = '0';
    }
    path.insert(stem, 1, '1');
}

std::string childKey(const std::string& parentKey, unsigned index) {
    // A top-level key has no leading dot: index 3 gives "3" below an empty parent key and "2.3"
    // below "2".
    return parentKey.empty() ? std::to_string(index) : parentKey + '.' + std::to_string(index);
}

// Calls `visit(node, suffix)` for the node and every node below it, `suffix` holding each one's
// index path relative to the node ("" for the node itself).
template <typename Node, typename Visit>
void walkIndexPaths(Node& node, std::string& suffix, const Visit& visit) {
    visit(node, suffix);
    // The suffix grows and is cut back in place, so a visitor must copy what it wants to keep.
    // Paths below the node begin with a dot, as ".0.2", which lets a caller append them directly
    // to the node's own key.
    const std::size_t stem = suffix.size();
    for (unsigned i = 0; i < node.count(); ++i) {
        suffix += '.';
        suffix += std::to_string(i);
        walkIndexPaths(node.at(i), suffix, visit);
        suffix.resize(stem);
    }
}

// The index paths below the node (relative, "" for the node itself) of the folded nodes.
void collectFolded(const kiv::BTree& node, std::string& suffix, std::set<std::string>& out) {
    walkIndexPaths(node, suffix, [&](const kiv::BTree& at, const std::string& path) {
        if (!at.isExpand()) out.insert(path);
    });
}

void applyFolded(kiv::BTree& node, std::string& suffix, const std::set<std::string>& folded) {
    walkIndexPaths(node, suffix, [&](kiv::BTree& at, const std::string& path) {
        // Each node is set one way or the other, so a node missing from the set ends up open
        // whatever state it was made in.
        if (folded.count(path) != 0) {
            at.unexpand();
        } else {
            at.expand();
        }
    });
}

constexpr const char* kDataSourceSource = "bundles/kiv.grid3/kiv.grid3/data/recorddatasource.cpp";
constexpr const wchar_t* kKeywordField = L"_keyword_";

const std::wstring& keywordField() {
    static const std::wstring name(kKeywordField);
    return name;
}
// The owner's current-row follow-up (its selection joins the cursor), then its cursor notice.
constexpr int kFollowCursorRunLater = 6;
constexpr int kCursorRunLater = 7;

const kiv::EventId& enterEditSignal() {
    static const kiv::EventId id(kiv::grid3::kRequestEnterEditSignal.id,
                                 kiv::grid3::kRequestEnterEditSignal.key);
    return id;
}
const kiv::EventId& editingSignal() {
    static const kiv::EventId id(kiv::grid3::kRequestEditingSignal.id,
                                 kiv::grid3::kRequestEditingSignal.key);
    return id;
}
const kiv::EventId& exitEditSignal() {
    static const kiv::EventId id(kiv::grid3::kRequestExitEditSignal.id,
                                 kiv::grid3::kRequestExitEditSignal.key);
    return id;
}

// The meta type of an invented field for a value type; null for values that get no field.
const wchar_t* inventedMetaType(kiv::type::DATA_TYPE type) {
    using namespace kiv::type;
    // Like kinds share one return statement and so one pointer, which shapeOf compares instead of
    // the text. A TYPE_INT32 and a TYPE_UINT16 value both give "int64", so that difference alone
    // does not split a shape.
    switch (type) {
        case TYPE_CHAR:
        case TYPE_BYTE:
        case TYPE_UINT16:
        case TYPE_INT16:
        case TYPE_UINT32:
        case TYPE_INT32:
        case TYPE_UINT64:
        case TYPE_INT64:
            return L"int64";
        case TYPE_BOOL:
            return L"bool";
        case TYPE_DOUBLE:
        case TYPE_FLOAT:
            return L"double";
        case TYPE_STR:
            return L"string";
        case TYPE_WSTR:
            return L"wstring";
        case TYPE_DATE:
            return L"date";
        case TYPE_TIME:
            return L"time";
        case TYPE_DATETIME:
            return L"datetime";
        default:
            return nullptr;
    }
}

void addFieldDefine(kiv::data::Record& meta, const std::wstring& name, const wchar_t* metaType) {
    kiv::data::Record& field = meta.push("field");
    field.setValueByName("name", name);
    field.setValueByName("metameta", std::wstring(metaType));
}

// Sends the signal from the component with the arguments; 3 without a listener.
int requestThrough(kiv::IComponent* component, const kiv::EventId& signal, std::string key,
                   std::wstring field, const kiv::data::Record* values) {
    if (component == nullptr || !component->runtimeData().isSignalConnected(signal)) {
        return kiv::RESULT_OK;
    }
    kiv::ProcArgs args;
    // The addresses are those of this function's own copies, so a listener that writes to the key
    // or the field leaves the caller's strings alone.
    args.push(&key);
    args.push(&field);
    // The caller's own record goes out by address: what a listener changes in it is what
    // setFieldValue stores afterwards.
    if (values != nullptr) args.push(const_cast<kiv::data::Record*>(values));
    return component->runtimeData().sendEvent(signal, args.data());
}

}  // namespace

// root_ and writer_ are made from view_, so view_ has to be constructed before both.
RecordDataSource::RecordDataSource(DBObject& owner)
    : view_(nullptr),
      root_(view_.root()),
      writer_(view_),
      owner_(owner),
      record_(std::make_unique<kiv::data::Record>()) {}

RecordDataSource::~RecordDataSource() {
    // The nodes go before the shapes they were made from, and lastShape_ is reset before the map
    // it points into is emptied.
    root_.clearChildren();
    lastShape_ = nullptr;
    shapes_.clear();
}

std::wstring RecordDataSource::qualified(const std::wstring& definitionId) const {
    // An id with a dot counts as qualified already: in a scope "ab", "Person" becomes "ab.Person"
    // while "lib.Person" stays as it is.
    if (definitionId.find(L'.') != std::wstring::npos) return definitionId;
    return scope_.id() + L"." + definitionId;
}

bool RecordDataSource::setData(const kiv::data::Record& record, bool wholeRecord) {
    // The record already shown is passed as null, which makes load build the tree again from
    // record_ instead of copying the record onto itself. insertRecord and removeRecord rely on
    // this when they fall back to a full rebuild.
    return load(wholeRecord, record.is(*record_) ? nullptr : &record, nullptr);
}

bool RecordDataSource::setData(kiv::data::Record&& record, bool wholeRecord) {
    // The nil record cannot give its content away, nor the shown one move into itself.
    if (!record.isValid() || record.is(*record_)) {
        return setData(static_cast<const kiv::data::Record&>(record), wholeRecord);
    }
    return load(wholeRecord, nullptr, &record);
}

bool RecordDataSource::setDataFolded(const kiv::data::Record& record, bool wholeRecord,
                                     int levels) {
    // The record already shown is built in full, whatever number of levels is asked for.
    if (levels <= 0 || record.is(*record_)) return setData(record, wholeRecord);
    return load(wholeRecord, &record, nullptr, levels);
}

bool RecordDataSource::setDataOnDemand(const kiv::data::Record& record, bool wholeRecord,
                                       int levels, FoldedReader reader) {
    if (levels <= 0 || record.is(*record_)) return setData(record, wholeRecord);
    const bool built = load(wholeRecord, &record, nullptr, levels, true);
    // Handed over after the load, because load drops the reader that belonged to the records
    // before.
    reader_ = std::move(reader);
    return built;
}

// At most one of copyOf and moveFrom is set; with neither, the tree is built again from record_.
// False means that a node could not be made or that something threw, and in the first case the
// record is kept with the nodes made so far.
bool RecordDataSource::load(bool wholeRecord, const kiv::data::Record* copyOf,
                            kiv::data::Record* moveFrom, int foldLevels, bool onDemand) {
    // The record shown before a copy, kept to the end of the load: the source may lie inside
    // it (a child, a record value or one below), and a load that fails may need it back.
    std::unique_ptr<kiv::data::Record> previous;
    try {
        // The present record built again: what it has not copied yet comes first.
        if (copyOf == nullptr && moveFrom == nullptr) readAll();
        // Sources still waiting belong to the record being replaced and would be copied into the
        // wrong one if they stayed.
        unread_.clear();
        reader_ = nullptr;
        wholeRecord_ = wholeRecord;
        // With a new build number each shape has its definition looked up in the scope once more,
        // and after that not again during this load.
        ++build_;
        std::set<std::string> folded;
        std::set<std::string> unmadeBefore;
        // Taken out before the build, which fills unmade_ anew; the old keys are needed afterwards
        // to fold what had lain hidden.
        unmadeBefore.swap(unmade_);
        if (foldLevels <= 0) view_.getFoldStatus(folded);
        // A tree made open and by shapes alone is filled again in place: a node whose id and
        // shape stay takes the new values, the rest is made anew.
        reusing_ = foldLevels <= 0 && unmadeBefore.empty() && !customDefinitions_;
        if (!reusing_) root_.clearChildren();
        // A new record per load: handles on the previous one read nil from here on. A copy
        // takes its children while the nodes are added. A copy of the shape shown, with no
        // handle on the record, is written over it instead.
        const bool overwritten = copyOf != nullptr && foldLevels <= 0 &&
                                 kiv::data::overwriteSameShape(*record_, *copyOf);
        if (!overwritten && (copyOf != nullptr || moveFrom != nullptr)) {
            auto loaded = std::make_unique<kiv::data::Record>();
            if (moveFrom != nullptr) {
                // The content is swapped out before record_ is replaced, so a source lying inside
                // the old record is emptied before that record is destroyed.
                loaded->swap(*moveFrom);
            } else if (onDemand) {
                loaded->copyFromWithoutChild(*copyOf);
                copyOpenLevels(*loaded, *copyOf, std::string(), 1, foldLevels);
                previous = std::move(record_);
            } else if (foldLevels > 0) {
                loaded->copyFrom(*copyOf);
                previous = std::move(record_);
            } else {
                loaded->copyFromWithoutChild(*copyOf);
                previous = std::move(record_);
            }
            record_ = std::move(loaded);
        }
        registerScope();
        bool built = true;
        {
            // The id map is made once, for the whole tree.
            const kiv::BTreeView::BulkAdd bulkAdd(view_);
            // From here until dropModels, addNode may make nodes after a shape's first node
            // instead of looking the definition up by its id.
            loading_ = true;
            kiv::BTree* top = &root_;
            if (wholeRecord_) {
                // The record itself becomes the one top node, under the empty path. Its children
                // keep the paths they have without it, "0", "1" and so on, so keys still address
                // record_ directly.
                kiv::BTree& made = placeNode(root_, 0, *record_, std::string());
                top = made.isValid() ? &made : nullptr;
                dropFrom(root_, 1);
            }
            if (foldLevels > 0) {
                built =
                    top != nullptr && addOpenNodes(*top, *record_, std::string(), 1, foldLevels);
            } else if (copyOf != nullptr && !overwritten) {
                built = addCopiedChildren(top, *record_, *copyOf, std::string());
            } else {
                built = top != nullptr && addChildNodes(*top, *record_, std::string());
            }
            dropModels();
        }
        // New nodes start expanded: only a fold state kept from the last load changes them.
        if (!folded.empty()) view_.setFoldStatus(folded);
        // What was never made lay folded below its folded node: it stays so.
        for (const std::string& key : unmadeBefore) {
            kiv::BTree& node = view_.at(key);
            for (unsigned i = 0; node.isValid() && i < node.count(); ++i) node.at(i).unexpand(0);
        }
        // The nodes were just filled from record_, so there is no edit left to carry back.
        modified_ = false;
        view_.update(true);
        // The cursor stays on its index path as long as some node is there, even if that node now
        // shows different data.
        if (!cursorKey_.empty() && !view_.at(cursorKey_).isValid()) cursorKey_.clear();
        owner_.noteDataChanged();
        return built;
    } catch (const std::exception& failure) {
        recoverCopy(copyOf, previous);
        G3::writeGridLog(L"Grid3", kDataSourceSource, __LINE__,
                         L"RecordDataSource::setData :" + kiv::toWString(failure.what()), 2.0f);
    } catch (...) {
        recoverCopy(copyOf, previous);
        G3::writeGridLog(L"Grid3", kDataSourceSource, __LINE__, L"RecordDataSource::setData :",
                         2.0f);
    }
    return false;
}

void RecordDataSource::recoverCopy(const kiv::data::Record* copyOf,
                                   std::unique_ptr<kiv::data::Record>& previous) {
    // A refill cut short would show nodes of the tree before beside the new ones.
    if (reusing_) root_.clearChildren();
    // The models point at nodes, which may just have been cleared.
    dropModels();
    unread_.clear();
    // previous is filled just before record_ takes the new copy. If it is null, record_ was not
    // exchanged for a copy and there is nothing to complete or bring back.
    if (copyOf == nullptr || previous == nullptr) return;
    try {
        record_->copyFrom(*copyOf);
    } catch (...) {
        // Not even the copy: the previous record comes back, without nodes.
        root_.clearChildren();
        record_ = std::move(previous);
    }
}

void RecordDataSource::dropModels() {
    loading_ = false;
    reusing_ = false;
    // Models are valid during one load only, since later removals may delete their nodes. The
    // shapes themselves stay, with their definitions and resolved columns, for the next load.
    for (auto& entry : shapes_) entry.second.model = nullptr;
}

void RecordDataSource::registerScope() {
    // The id is made once and kept across loads, because shapes hold definition ids qualified with
    // it.
    if (!scope_.id().empty()) return;
    scope_.setId(kiv::toWString(kiv::generateGuid()));
    scope_.registerScope();
}

bool RecordDataSource::addOpenNodes(kiv::BTree& parent, const kiv::data::Record& record,
                                    const std::string& path, int depth, int levels) {
    for (unsigned int i = 0; i < record.count(); ++i) {
        const kiv::data::Record& child = record.at(i);
        const std::string key = childKey(path, i);
        kiv::BTree& node = addNode(parent, child, key);
        if (!node.isValid()) return false;
        if (depth <= levels) {
            if (!addOpenNodes(node, child, key, depth + 1, levels)) return false;
        } else if (leavesUnmade(child, key)) {
            markUnmade(node, key);
        }
    }
    return true;
}

bool RecordDataSource::leavesUnmade(const kiv::data::Record& child, const std::string& key) const {
    return child.count() > 0 || unread_.count(key) != 0;
}

void RecordDataSource::copyOpenLevels(kiv::data::Record& into, const kiv::data::Record& source,
                                      const std::string& path, int depth, int levels) {
    for (unsigned int i = 0; i < source.count(); ++i) {
        const kiv::data::Record& from = source.const_at(i);
        // Pushed in the source's order, because the same index path has to lead to the copy, to
        // its node and to its entry in unread_.
        kiv::data::Record& copy = into.push(from.keyword());
        copy.copyFromWithoutChild(from);
        const std::string key = childKey(path, i);
        if (depth <= levels) {
            copyOpenLevels(copy, from, key, depth + 1, levels);
        } else {
            // Noted even if the source has no children at this moment: readFolded counts them only
            // after the reader has run.
            unread_.emplace(key, kiv::data::RecordRef(from));
        }
    }
}

void RecordDataSource::readFolded(const std::string& key) {
    const auto found = unread_.find(key);
    if (found == unread_.end()) return;
    // The source is taken out of the map before the reader runs. A nested call for the same key
    // then finds nothing to do, and readAll gets on even when nothing is copied.
    const kiv::data::RecordRef source = std::move(found->second);
    unread_.erase(found);
    // The reader comes before the source is looked at, so children it adds there are copied too.
    if (reader_) reader_(key);
    kiv::data::Record& own = record_->atIndexPath(key);
    const kiv::data::Record& from = source.record();
    if (own.isValid() && from.isValid() && from.count() > 0) own.copyFrom(from, false);
}

// Each pass removes the entry it is called for, which ends the loop. The key is passed as a copy
// because the original goes away with that entry.
void RecordDataSource::readAll() {
    while (!unread_.empty()) readFolded(std::string(unread_.begin()->first));
}

bool RecordDataSource::isUnread(const std::string& key) const {
    if (unread_.empty()) return false;
    // Tries the ancestors from the outermost in, and the key itself last. With "2.1" unread, "2.1"
    // and "2.1.0" give true, while "2" gives false.
    for (std::size_t dot = key.find('.'); dot != std::string::npos; dot = key.find('.', dot + 1)) {
        if (unread_.count(key.substr(0, dot)) != 0) return true;
    }
    return unread_.count(key) != 0;
}

void RecordDataSource::markUnmade(kiv::BTree& node, const std::string& key) {
    node.addFreeNode(qualified(keywordDefinition()), key + ".~");
    node.unexpand();
    unmade_.insert(key);
}

bool RecordDataSource::makeChildren(const std::string& key) {
    const auto found = unmade_.find(key);
    // A key that is not waiting counts as success, which lets callers ask without checking first.
    if (found == unmade_.end()) return true;
    // Erased before the record is read and the nodes are made, so that a lookup coming back
    // through the reader does not start the same work again.
    unmade_.erase(found);
    // Must come before the nodes are built, which are made from what record_ holds at this key.
    readFolded(key);
    kiv::BTree& node = view_.at(key);
    const kiv::data::Record& record = record_->const_atIndexPath(key);
    if (!node.isValid() || !record.isValid()) return false;
    // Remembered because children are also made for a node nobody opened, as when reach looks for
    // something below it; such a node has to stay folded.
    const bool open = node.isExpand();
    node.clearChildren();
    // Open down to no level: each child with children of its own is made folded and unmade.
    const bool built = addOpenNodes(node, record, key, 1, 0);
    if (open) {
        node.expand();
    } else {
        node.unexpand();
    }
    owner_.noteDataChanged();
    return built;
}

kiv::BTree& RecordDataSource::reach(const std::string& key) {
    if (!unmade_.empty()) {
        for (std::size_t dot = key.find('.'); dot != std::string::npos;
             dot = key.find('.', dot + 1)) {
            // The order from the outside in matters: for "2.1.0", making "2" is what enters "2.1"
            // into unmade_, and only then can "2.1" be made. Children of the node asked for are
            // left as they are.
            makeChildren(key.substr(0, dot));
        }
    }
    return view_.at(key);
}

void RecordDataSource::makeOpenedChildren() {
    // The keys are collected first, since makeChildren erases from unmade_ and adds to it. One
    // round is enough, because new nodes with children of their own are made folded.
    std::vector<std::string> opened;
    for (const std::string& key : unmade_) {
        if (view_.at(key).isExpand()) opened.push_back(key);
    }
    for (const std::string& key : opened) makeChildren(key);
}

// Making one level can enter the next one into unmade_, so this goes on down to the deepest
// records. Each pass takes out the key it started with.
void RecordDataSource::makeAllNodes() {
    // A copy of the key: the entry goes before the key's last use.
    while (!unmade_.empty()) makeChildren(std::string(*unmade_.begin()));
}

bool RecordDataSource::addKeptNodes(kiv::BTree& parent, const kiv::data::Record& record,
                                    const std::string& path, std::string& suffix,
                                    const KeptState& kept) {
    const std::size_t stem = suffix.size();
    for (unsigned int i = 0; i < record.count(); ++i) {
        const kiv::data::Record& child = record.at(i);
        const std::string key = childKey(path, i);
        // Two paths run side by side: `key` is the new index path, while the suffix is relative to
        // the sibling that was taken out and finds the state kept under its old place.
        suffix += '.';
        suffix += std::to_string(i);
        kiv::BTree& node = addNode(parent, child, key);
        if (!node.isValid()) return false;
        // Asked before going deeper: children are made only for a node that was not waiting
        // before.
        if (!keepUnmade(node, child, key, kept, suffix) &&
            !addKeptNodes(node, child, key, suffix, kept)) {
            return false;
        }
        suffix.resize(stem);
    }
    return true;
}

bool RecordDataSource::keepUnmade(kiv::BTree& node, const kiv::data::Record& record,
                                  const std::string& key, const KeptState& kept,
                                  const std::string& suffix) {
    if (kept.unmade.count(suffix) == 0) return false;
    const auto source = kept.unread.find(suffix);
    // The pending source moves to the new key first, because leavesUnmade looks for it there.
    if (source != kept.unread.end()) unread_[key] = source->second;
    if (!leavesUnmade(record, key)) return false;
    markUnmade(node, key);
    return true;
}

kiv::BTree& RecordDataSource::parentNodeAt(const std::string& key) {
    if (!key.empty()) return reach(key);
    if (!wholeRecord_) return root_;
    // For a whole record the children hang below its one top node, not below the root.
    return root_.count() > 0 ? root_.at(0) : kiv::BTree::nil();
}

std::string RecordDataSource::parentKeyOf(const std::string& key) {
    // "2.1.0" gives "2.1", and a top-level "2" gives the empty key.
    const std::size_t dot = key.rfind('.');
    return dot == std::string::npos ? std::string() : key.substr(0, dot);
}

// False means that the key named the removed record or something below it. With parent "1",
// position 2 and delta -1, "1.4.0" becomes "1.3.0", "1.2" and "1.2.5" give false, and "1.1" and
// "12.4" stay unchanged.
bool RecordDataSource::shiftKey(std::string& key, const std::string& parentKey, unsigned position,
                                int delta) {
    const std::size_t stem = parentKey.empty() ? 0 : parentKey.size() + 1;
    if (key.size() <= stem || (stem > 0 && (key.compare(0, parentKey.size(), parentKey) != 0 ||
                                            key[parentKey.size()] != '.'))) {
        return true;
    }
    const std::size_t end = std::min(key.find('.', stem), key.size());
    unsigned index = 0;
    for (std::size_t i = stem; i < end; ++i) {
        if (key[i] < '0' || key[i] > '9') return true;
        index = index * 10 + static_cast<unsigned>(key[i] - '0');
    }
    if (end == stem || index < position) return true;
    if (delta < 0 && index == position) return false;
    key.replace(stem, end - stem, std::to_string(static_cast<int>(index) + delta));
    return true;
}

std::vector<RecordDataSource::KeptState> RecordDataSource::takeChildren(
    kiv::BTree& parent, const std::string& parentKey, unsigned first) {
    std::vector<KeptState> kept;
    std::string suffix;
    // What is kept is stored relative to each sibling, so it still fits when the sibling comes
    // back under another index.
    for (unsigned i = first; i < parent.count(); ++i) {
        kept.emplace_back();
        collectFolded(parent.at(i), suffix, kept.back().folded);
        if (unmade_.empty()) continue;
        const std::string key = childKey(parentKey, i);
        walkIndexPaths(parent.at(i), suffix, [&](const kiv::BTree&, const std::string& path) {
            const auto found = unmade_.find(key + path);
            if (found == unmade_.end()) return;
            kept.back().unmade.insert(path);
            // The old keys must go, since a neighbour that is added again may take over the same
            // index path and would inherit the entry.
            unmade_.erase(found);
            const auto source = unread_.find(key + path);
            if (source == unread_.end()) return;
            kept.back().unread.emplace(path, std::move(source->second));
            unread_.erase(source);
        });
    }
    while (parent.count() > first) parent.remove(parent.count() - 1);
    return kept;
}

bool RecordDataSource::addChildrenFrom(kiv::BTree& parent, const kiv::data::Record& parentRecord,
                                       const std::string& parentKey, unsigned first,
                                       const std::vector<KeptState>& kept, int keptOffset) {
    static const KeptState none;
    std::string suffix;
    for (unsigned i = first; i < parentRecord.count(); ++i) {
        const kiv::data::Record& child = parentRecord.const_at(i);
        const std::string path = childKey(parentKey, i);
        // The offset pairs new positions with old siblings. After an insert it is -1: the first
        // index is the new record, without kept state, and the next one gets kept[0]. After a
        // removal it is 1: kept[0] belonged to the removed record, so the first index gets
        // kept[1].
        const int at = static_cast<int>(i - first) + keptOffset;
        const bool known = at >= 0 && at < static_cast<int>(kept.size());
        const KeptState& state = known ? kept[static_cast<std::size_t>(at)] : none;
        kiv::BTree& node = addNode(parent, child, path);
        if (!node.isValid()) return false;
        // The empty suffix stands for the sibling itself. Only if something below it was unmade is
        // the slower walk with kept state needed.
        if (!keepUnmade(node, child, path, state, std::string()) &&
            !(state.unmade.empty() ? addChildNodes(node, child, path)
                                   : addKeptNodes(node, child, path, suffix, state))) {
            return false;
        }
        // A newly inserted record has an empty fold set, so its nodes are all open.
        applyFolded(node, suffix, state.folded);
    }
    return true;
}

bool RecordDataSource::insertRecord(const std::string& parentKey, int position,
                                    const kiv::data::Record& record) {
    // The record shown holds it already: it is copied with the rest when the node opens.
    if (isUnread(parentKey)) return record.isValid() && position >= 0;
    kiv::BTree& parent = parentNodeAt(parentKey);
    kiv::data::Record& parentRecord =
        parentKey.empty() ? *record_ : record_->atIndexPath(parentKey);
    if (!parent.isValid() || !parentRecord.isValid() || !record.isValid() || position < 0) {
        return false;
    }
    const unsigned place = static_cast<unsigned>(position);
    // Below a node whose children are not made, the record alone: its node comes when they are.
    if (unmade_.count(parentKey) != 0) {
        if (place > parentRecord.count()) return false;
        parentRecord.insert(position, record.keyword()).copyFrom(record, true);
        return true;
    }
    // Nodes and records are paired by index, so a parent whose two child counts differ is refused
    // before anything changes.
    if (place > parent.count() || parentRecord.count() != parent.count()) return false;
    registerScope();
    // The later siblings are built again from their records: edited values go there first.
    const bool modified = modified_;
    // This has to happen before the record gains its new child, because copyNode pairs nodes and
    // record children by position.
    if (modified) commitData();
    // commitData resets the flag; it is put back so that this copy made in passing does not hide
    // that the user has edited something.
    modified_ = modified;
    parentRecord.insert(position, record.keyword()).copyFrom(record, true);
    // Taken out and added again under their new index paths, so that the view's id map
    // changes by those nodes alone.
    const std::vector<KeptState> kept = takeChildren(parent, parentKey, place);
    // A node that could not be built leaves the whole tree to be built again.
    if (!addChildrenFrom(parent, parentRecord, parentKey, place, kept, -1)) {
        return setData(*record_, wholeRecord_);
    }
    applyShift(parentKey, place, 1);
    return true;
}

bool RecordDataSource::removeRecord(const std::string& key) {
    if (key.empty()) return false;
    // The children of this parent have not been copied yet, so there is neither a node nor a copy
    // to take out.
    if (isUnread(parentKeyOf(key))) return true;
    // Makes the ancestors if needed, so that the parent holds its real children when positions are
    // compared below.
    kiv::BTree& node = reach(key);
    kiv::data::Record& removed = record_->atIndexPath(key);
    if (!node.isValid() || !removed.isValid()) return false;
    const std::string parentKey = parentKeyOf(key);
    // A handle of its own, because `node` refers to a node that takeChildren is about to remove.
    kiv::BTree parent = node.parent();
    kiv::data::Record& parentRecord = removed.parent();
    const int position = node.index();
    // The record at the node's position must be the very one the key led to; otherwise nothing is
    // removed.
    if (!parent.isValid() || position < 0 || !parentRecord.isValid() ||
        parentRecord.count() != parent.count() || &parentRecord.at(position) != &removed) {
        return false;
    }
    const unsigned place = static_cast<unsigned>(position);
    const bool modified = modified_;
    if (modified) commitData();
    modified_ = modified;
    const std::vector<KeptState> kept = takeChildren(parent, parentKey, place);
    parentRecord.remove(place);
    if (!addChildrenFrom(parent, parentRecord, parentKey, place, kept, 1)) {
        return setData(*record_, wholeRecord_);
    }
    applyShift(parentKey, place, -1);
    return true;
}

void RecordDataSource::applyShift(const std::string& parentKey, unsigned position, int delta) {
    // The cursor moves along with its record. It is cleared only when that record, or one above
    // it, was removed.
    if (!cursorKey_.empty() && !shiftKey(cursorKey_, parentKey, position, delta)) {
        cursorKey_.clear();
    }
    owner_.noteDataChanged();
}

// Copies the records and makes their nodes in one pass. The parent is null once a node has failed:
// the record copy is then still completed, but no further nodes are made.
bool RecordDataSource::addCopiedChildren(kiv::BTree* parent, kiv::data::Record& into,
                                         const kiv::data::Record& source, const std::string& path) {
    bool built = parent != nullptr;
    // Appended one by one out of keyword order, each copy would go into the keyword index on
    // its own: such a level is copied in one go, indexed once, and its nodes added after.
    if (!inKeywordOrder(source)) {
        into.copyFrom(source);
        return built && addChildNodes(*parent, into, path);
    }
    std::string childPath = path;
    if (!childPath.empty()) childPath += '.';
    const std::size_t stem = childPath.size();
    unsigned placed = 0;
    for (unsigned int i = 0; i < source.count(); ++i) {
        const kiv::data::Record& from = source.at(i);
        // A child with at most one level below it is pushed whole. A deeper one is copied without
        // children and then filled level by level, so that each level gets its own check for
        // keyword order.
        const bool deep = hasGrandchildren(from);
        kiv::data::Record& copy = deep ? into.push(from.keyword()) : into.push(from);
        if (deep) copy.copyFromWithoutChild(from);
        kiv::BTree* node = nullptr;
        if (built) {
            // Cuts off the index of the child before, so that the next one starts from the
            // parent's path again.
            childPath.resize(stem);
            appendIndex(childPath, i);
            kiv::BTree& added = placeNode(*parent, i, copy, childPath);
            built = added.isValid();
            if (built) {
                node = &added;
                placed = i + 1;
            }
        }
        if (deep) {
            // The call stands before `built`, so that an earlier failure cannot skip copying the
            // records below.
            built = addCopiedChildren(node, copy, from, childPath) && built;
        } else if (built) {
            built = addChildNodes(*node, copy, childPath);
        }
    }
    // Nodes left from the load before go, starting after the last one that was placed.
    if (parent != nullptr) dropFrom(*parent, placed);
    return built;
}

bool RecordDataSource::inKeywordOrder(const kiv::data::Record& record) {
    for (unsigned int i = 1; i < record.count(); ++i) {
        // Equal keywords next to each other still count as ordered.
        if (record.at(i).keyword() < record.at(i - 1).keyword()) return false;
    }
    return true;
}

bool RecordDataSource::hasGrandchildren(const kiv::data::Record& record) {
    for (unsigned int i = 0; i < record.count(); ++i) {
        if (record.at(i).count() > 0) return true;
    }
    return false;
}

bool RecordDataSource::addChildNodes(kiv::BTree& parent, const kiv::data::Record& record,
                                     const std::string& path) {
    std::string childPath = path;
    if (!childPath.empty()) childPath += '.';
    const std::size_t stem = childPath.size();
    // The first child's path ends in 0 and is stepped in place for the ones after it: below "2"
    // they are "2.0", "2.1" and so on.
    childPath += '0';
    for (unsigned int i = 0; i < record.count(); ++i) {
        const kiv::data::Record& child = record.at(i);
        if (i > 0) stepIndex(childPath, stem);
        kiv::BTree& node = placeNode(parent, i, child, childPath);
        // A node that could not be built ends the tree's refill there.
        if (!node.isValid() || !addChildNodes(node, child, childPath)) {
            dropFrom(parent, i + 1);
            return false;
        }
    }
    // This also matters for a record without children: the count is then 0, and a node kept from
    // the load before loses the children it had.
    dropFrom(parent, record.count());
    return true;
}

const std::wstring& RecordDataSource::keywordDefinition() {
    // The name alone is not enough: if the scope no longer has the definition, it is made again.
    // The id returned is unqualified, so callers put the scope in front.
    if (keywordDefinition_.empty() || !scope_.getMetaDefine(kKeywordField).isValid()) {
        kiv::data::Record meta("meta");
        meta.setValueByName("name", std::wstring(kKeywordField));
        addFieldDefine(meta, kKeywordField, L"string");
        scope_.create(meta);
        keywordDefinition_ = kKeywordField;
    }
    return keywordDefinition_;
}

RecordDataSource::Shape& RecordDataSource::shapeOf(const kiv::data::Record& record) {
    // A shortcut for runs of alike records: the properties are compared with the last shape one by
    // one, without building a signature. It holds only for a shape whose definition was checked in
    // this build.
    if (lastShape_ != nullptr && lastShape_->checkedIn == build_) {
        auto it = record.const_property_begin();
        std::size_t i = 0;
        const auto& known = lastShape_->properties;
        for (; !it.atEnd() && i < known.size(); ++it, ++i) {
            if (inventedMetaType(it.value().type()) != known[i].second ||
                it.name() != known[i].first) {
                break;
            }
        }
        // Both lists must end together, so a record with one property more or fewer does not
        // match.
        if (it.atEnd() && i == known.size()) return *lastShape_;
    }
    std::wstring signature = kKeywordField;
    std::vector<std::pair<std::string, const wchar_t*>> properties;
    // A text "name" followed by an integer "age" gives "_keyword_~name:string~age:int64", and a
    // value that gets no field gives "-" as its type. The order counts too, because writeValues
    // matches values to columns by position.
    for (auto it = record.const_property_begin(); !it.atEnd(); ++it) {
        const wchar_t* metaType = inventedMetaType(it.value().type());
        properties.emplace_back(it.name(), metaType);
        signature += L"~" + kiv::toWString(it.name()) + L":" + (metaType ? metaType : L"-");
    }
    const auto found = shapes_.find(signature);
    if (found != shapes_.end() && (found->second.checkedIn == build_ ||
                                   scope_.getMetaDefine(found->second.metaId).isValid())) {
        found->second.checkedIn = build_;
        lastShape_ = &found->second;
        return found->second;
    }
    Shape shape;
    shape.metaId = kiv::toWString(kiv::generateGuid());
    shape.qualifiedId = qualified(shape.metaId);
    shape.checkedIn = build_;
    kiv::data::Record meta("meta");
    meta.setValueByName("name", shape.metaId);
    addFieldDefine(meta, kKeywordField, L"string");
    for (const auto& property : properties) {
        // A property without a field still gets an empty name, which keeps properties, fieldNames
        // and columns on the same index.
        shape.fieldNames.emplace_back();
        if (property.second == nullptr) continue;
        shape.fieldNames.back() = kiv::toWString(property.first);
        addFieldDefine(meta, shape.fieldNames.back(), property.second);
    }
    shape.properties.assign(properties.begin(), properties.end());
    scope_.create(meta);
    Shape& made = shapes_[signature] = std::move(shape);
    lastShape_ = &made;
    return made;
}

kiv::BTree& RecordDataSource::addCustomNode(kiv::BTree& parent, const kiv::data::Record& record,
                                            const std::string& path) {
    // A property "*" names the definition outright. Without it, the definition is sought by the
    // record's property names and value types.
    const std::wstring named = record.getValueByName("*").toWString();
    const kiv::BMetaDefine* define = &kiv::BMetaDefine::nil();
    if (!named.empty()) {
        define = &kiv::getMetaManager().getMetaDefine(qualified(named));
    } else if (record.propertyCount() > 0) {
        kiv::BMatch match(scope_);
        for (auto it = record.const_property_begin(); !it.atEnd(); ++it) {
            if (!match.addField(kiv::toWString(it.name()), it.value().type())) break;
        }
        define = &match.result();
    }
    // If no definition fits, the node gets the one with the keyword field alone, so the record
    // still shows up by its keyword.
    const bool fallback = !define->isValid();
    const std::wstring metaId = fallback ? qualified(keywordDefinition()) : qualified(define->id());
    kiv::BTree& node = parent.addFreeNode(metaId, path);
    if (!node.isValid()) return node;
    const std::wstring keyword = kiv::toWString(record.keyword());
    if (fallback) {
        node.setValue(kKeywordField, keyword);
        return node;
    }
    std::vector<std::wstring> names;
    define->getFieldNames(names, true, false);
    for (const std::wstring& name : names) {
        if (name == kKeywordField) {
            node.setValue(name, keyword);
            continue;
        }
        const kiv::data::Variant& value = record.getValueByName(kiv::toString(name));
        // A field for which the record has no valid value is left unset.
        if (value.isValid()) node.setValue(name, value);
    }
    return node;
}

kiv::BTree& RecordDataSource::addNode(kiv::BTree& parent, const kiv::data::Record& record,
                                      const std::string& path) {
    if (customDefinitions_) return addCustomNode(parent, record, path);
    Shape& shape = shapeOf(record);
    const bool modelled = loading_ && shape.model != nullptr;
    kiv::BTree& node = modelled ? parent.addFreeNodeLike(*shape.model, path)
                                : parent.addFreeNode(shape.qualifiedId, path);
    if (!node.isValid()) return node;
    // Only a node whose definition resolved can be a model for the others.
    if (loading_ && !modelled && node.metaDefine().isValid()) shape.model = &node;
    // A node made like the model shares its definition, which the columns were checked on.
    if (!modelled && (!shape.keywordColumn.isResolved() ||
                      shape.keywordColumn.layout != node.metaDefine().layout())) {
        resolveColumns(shape, node);
    }
    writeValues(node, shape, record);
    return node;
}

void RecordDataSource::writeValues(kiv::BTree& node, const Shape& shape,
                                   const kiv::data::Record& record) {
    // Needs a node whose layout the shape's columns were resolved in, and the very record the
    // shape was found for, since values go to columns by position.
    writer_.write(node, shape.keywordColumn, record.keyword());
    // The properties come in the shape's order: each value goes to its column at once. One
    // without a value empties its column, which a node kept from the load before may fill.
    std::size_t i = 0;
    for (auto it = record.const_property_begin(); !it.atEnd() && i < shape.columns.size();
         ++it, ++i) {
        // Skips properties whose value type gets no field.
        if (!shape.columns[i].isResolved()) continue;
        writer_.write(node, shape.columns[i],
                      it.value().isValid() ? it.value() : kiv::data::Variant::nil());
    }
}

kiv::BTree& RecordDataSource::placeNode(kiv::BTree& parent, unsigned index,
                                        const kiv::data::Record& record, const std::string& path) {
    // Outside a refill, or beyond the nodes kept so far, the node is simply added. Callers go
    // through the indexes in ascending order, so it lands at `index`.
    if (!reusing_ || index >= parent.count()) return addNode(parent, record, path);
    kiv::BTree& kept = parent.at(index);
    Shape& shape = shapeOf(record);
    // The columns fit the node only in the layout they were resolved in.
    if (kept.id() != path || !shape.keywordColumn.isResolved() ||
        kept.metaDefine().layout() != shape.keywordColumn.layout) {
        // A misfit takes all later siblings with it, because a new node can only be added at the
        // end. They are then made anew as well.
        dropFrom(parent, index);
        return addNode(parent, record, path);
    }
    // A kept node serves as a model just like a new one, for records of this shape that have no
    // old node to refill.
    if (shape.model == nullptr) shape.model = &kept;
    // Open, as a node made anew; the fold state is laid over the tree after the load.
    kept.expand();
    writeValues(kept, shape, record);
    return kept;
}

void RecordDataSource::dropFrom(kiv::BTree& parent, unsigned count) {
    // Only a refill finds nodes of an earlier load below a parent; otherwise there is nothing left
    // over to remove.
    if (!reusing_) return;
    // None left: the child list goes as a new node has none (the view's root clears its map at
    // once).
    if (count == 0) {
        parent.clearChildren();
        return;
    }
    while (parent.count() > count) parent.remove(parent.count() - 1);
}

void RecordDataSource::resolveColumns(Shape& shape, const kiv::BTree& node) {
    shape.keywordColumn = node.fieldHandle(keywordField());
    shape.columns.clear();
    for (const std::wstring& name : shape.fieldNames) {
        // The unresolved handle for an empty name holds the place, and writeValues skips it.
        shape.columns.push_back(name.empty() ? kiv::FieldHandle() : node.fieldHandle(name));
    }
}

bool RecordDataSource::commitData() {
    modified_ = false;
    // The root has no values of its own, so only its children are copied. For a whole record, the
    // first node below the root carries the record's own values and is copied like the others.
    if (!wholeRecord_) return copyNode(root_, *record_, true);
    if (root_.count() == 0) return true;
    return copyNode(root_.at(0), *record_, false);
}

bool RecordDataSource::copyNode(const kiv::BTree& node, kiv::data::Record& record, bool top) {
    if (!top) {
        const kiv::BTableMetaDefine& define = node.metaDefine();
        if (!define.isValid()) return false;
        std::vector<std::wstring> names;
        define.fields(names);
        for (const std::wstring& name : names) {
            const std::string property = kiv::toString(name);
            kiv::data::Variant& target = record.getValueByName(property);
            // Only properties the record already has are written, so the added keyword field does
            // not become a new property.
            if (!target.isValid()) continue;
            kiv::BField stored;
            kiv::data::Variant current;
            if (!node.getValue(name, stored) || !stored.get(current)) continue;
            // The value goes back in the type the property had: a 32-bit integer shown in an int64
            // field returns as a 32-bit integer. If the conversion fails, the old value stays.
            const kiv::type::DATA_TYPE kind = target.type();
            kiv::data::Variant::Value converted{};
            if (kiv::data::Variant::convertValueTo(current.type(), current.const_value(), kind,
                                                   converted)) {
                kiv::data::Variant replaced;
                replaced.attach(kind, converted);
                record.setValueByName(property, replaced);
            }
        }
    }
    // A node whose children are not made holds only their stand-in.
    if (!unmade_.empty() && unmade_.count(node.id()) != 0) return true;
    for (unsigned int i = 0; i < node.count(); ++i) {
        if (i >= record.count()) {
            G3::writeGridLog(L"RecordView", kDataSourceSource, __LINE__,
                             L"Record中不存在对应的数据节点", 3.0f);
            // A node without a record is logged and passed over; it does not make the copy fail.
            continue;
        }
        if (!copyNode(node.at(i), record.at(i), false)) return false;
    }
    return true;
}

bool RecordDataSource::loadMetaDefines(const kiv::data::Record& bindDefine) {
    // Shapes and the keyword definition belong to the old scope, so they go with it. The tree is
    // not rebuilt here: the new definitions apply to nodes made afterwards.
    scope_ = kiv::BCustomMetaDefineScope();
    lastShape_ = nullptr;
    shapes_.clear();
    keywordDefinition_.clear();
    if (!scope_.load(bindDefine.at("metadefine"))) {
        customDefinitions_ = false;
        // Whatever a failed load left in the scope is thrown away, and the next data load
        // registers a fresh one.
        scope_ = kiv::BCustomMetaDefineScope();
        return false;
    }
    // A section that loads but holds no definitions leaves the invented shapes in use.
    customDefinitions_ = scope_.metaDefineCount() > 0;
    return true;
}

int RecordDataSource::nodeAt(const std::string& key, kiv::BTree& out) {
    // For a plain record the empty key means the cursor's node, and an empty node without a
    // cursor. For a whole record it is looked up like other keys.
    if (key.empty() && !wholeRecord_) {
        out = cursorKey_.empty() ? kiv::BTree::nil() : view_.at(cursorKey_);
    } else if (wholeRecord_ && key == root_.id()) {
        out = root_;
    } else {
        out = reach(key);
    }
    // The result is the same when nothing was found: callers have to test the node itself.
    return kiv::RESULT_OK;
}

int RecordDataSource::hasValue(const std::string& indexPath, const std::wstring& field) const {
    // Asks the record and makes nothing, so a record still waiting in unread_ is not found by
    // this.
    const kiv::data::Record& at = record_->const_atIndexPath(indexPath);
    if (!at.isValid()) return kiv::RESULT_NONE;
    return at.getValueByName(kiv::toString(field)).isValid() ? kiv::RESULT_OK : kiv::RESULT_NONE;
}

int RecordDataSource::getRecord(const std::string& key, kiv::BTree& out) {
    nodeAt(key, out);
    return out.isValid() ? kiv::RESULT_OK : kiv::RESULT_NONE;
}

int RecordDataSource::topCount() const {
    // A whole record counts as one, however many children it has.
    return static_cast<int>(root_.count());
}

int RecordDataSource::hasField(const std::string& key, const std::wstring& field) {
    return hasValue(key.empty() ? cursorKey_ : key, field);
}

int RecordDataSource::getCursor(std::string& key) {
    key = cursorKey_;
    return kiv::RESULT_OK;
}

int RecordDataSource::setCursorSilently(const std::string& key, const std::wstring& field) {
    if (!key.empty()) {
        // Making the ancestors here lets the cursor go to a record below a folded node. An unknown
        // key returns before the old cursor is touched.
        if (!reach(key).isValid()) return kiv::RESULT_NONE;
        cursorKey_ = key;
    } else {
        // The empty key stands for the one top node of a whole record; for a plain record it is
        // refused, and the cursor stays where it was.
        if (!wholeRecord_ || root_.count() == 0) return kiv::RESULT_NONE;
        cursorKey_ = root_.at(0).id();
    }
    cursorField_ = field;
    return kiv::RESULT_OK;
}

int RecordDataSource::setCursor(const std::string& key, const std::wstring& field) {
    if (setCursorSilently(key, field) != kiv::RESULT_OK) return kiv::RESULT_NONE;
    if (kiv::IComponent* component = viewComponent()) {
        // Both codes are queued to run later and not handled here, the selection's follow-up ahead
        // of the cursor notice. Without an owner component the cursor moves silently.
        const kiv::data::Variant follow(kFollowCursorRunLater);
        add_runlater(component, &follow);
        const kiv::data::Variant code(kCursorRunLater);
        add_runlater(component, &code);
    }
    return kiv::RESULT_OK;
}

kiv::IComponent* RecordDataSource::viewComponent() const {
    return owner_.ownerComponent();
}

int RecordDataSource::requestEnterEdit(const std::string& key, const std::wstring& field) {
    return requestThrough(viewComponent(), enterEditSignal(), key, field, nullptr);
}

int RecordDataSource::requestEditing(const std::string& key, const std::wstring& field,
                                     const kiv::data::Record& values) {
    return requestThrough(viewComponent(), editingSignal(), key, field, &values);
}

int RecordDataSource::setFieldValue(const std::string& key, const std::wstring& field,
                                    const kiv::data::Record& values) {
    kiv::IComponent* component = viewComponent();
    if (component != nullptr && component->runtimeData().isSignalConnected(exitEditSignal())) {
        // A listener may rebuild or shift the records while it handles the request. The generation
        // has then risen, the key may lead to another record, and the value is not written any
        // more.
        const auto marker = owner_.dataGeneration();
        if (requestThrough(component, exitEditSignal(), key, field, &values) != kiv::RESULT_OK) {
            return kiv::RESULT_NONE;
        }
        if (owner_.dataGeneration() != marker) return kiv::RESULT_OK;
    }
    // Looked up only after the signal, so no node is held while listeners run.
    kiv::BTree node;
    nodeAt(key, node);
    if (!node.isValid()) return kiv::RESULT_NONE;
    // The value travels under the empty property name. Only a value the node took marks the data
    // as modified.
    if (node.setValue(field, values.getValueByName(""))) modified_ = true;
    return kiv::RESULT_OK;
}

std::unique_ptr<IRecordSource> createRecordSource(DBObject& owner) {
    // The source keeps a reference to its owner, so the owner has to outlive it; DBObject holds it
    // in local_.
    return std::make_unique<RecordDataSource>(owner);
}

}  // namespace G3
