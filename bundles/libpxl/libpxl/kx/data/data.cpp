/*
 * Implements a tree node that owns its children and keeps them in two lists, one in document order
 * and one sorted by keyword. Single insertions and removals go through attachChild and
 * detachChild, which keep both lists, the parent pointer and index_ in step; bulk copies fill the
 * ordered list first and then build the keyword index once. A lookup that fails returns a shared
 * nil node, recognised by being its own parent, so calls can be chained without null checks. A
 * detached node has the nil node as its parent and belongs to whoever holds it.
 */
#include "kx/data/data.h"

#include <algorithm>
#include <utility>

#include "kx/base/text.h"

namespace kx {

namespace {

// Plain byte order, so "Z" stands before "a". lowerBound and findByKeyword search by the same
// order and would miss entries if this one changed alone.
bool keywordLess(const Data* a, const Data* b) {
    return a->keyword() < b->keyword();
}

// Stands in for a property table that was never allocated, so that iteration needs no special
// case.
const Data::PropertyTable& emptyTable() {
    static const Data::PropertyTable table;
    return table;
}

}  // namespace

// A fresh node hangs under the nil node, which makes it valid but detached.
Data::Data() : parent_(&none()) {}

Data::Data(const std::string& keyword) : keyword_(keyword), parent_(&none()) {}

// Being its own parent is what makes isValid false. This constructor must not call none(), whose
// static is still being initialised while it runs.
Data::Data(NilTag) : parent_(this) {}

Data::Data(const std::string& keyword, Data* parent) : keyword_(keyword), parent_(parent) {}

Data::~Data() {
    // A node deleted while still linked leaves its parent's lists first.
    if (parent_ != this && parent_->isValid()) parent_->detachChild(this);
    delete properties_;
    if (children_) {
        for (Data* child : children_->ordered) {
            // Cut the link first, or the child's destructor would call detachChild and erase from
            // the list this loop is walking.
            child->parent_ = &none();
            delete child;
        }
        delete children_;
    }
    if (weak_) weak_->detach();
}

// The nil node is never deleted, so nodes destroyed while the process exits can still link to it.
Data& Data::none() {
    static Data* nil = new Data(NilTag{});
    return *nil;
}

void Data::release(Data* node) {
    if (node && node->isValid()) delete node;
}

Data::PropertyTable& Data::propertyTable() {
    if (!properties_) properties_ = new PropertyTable();
    return *properties_;
}

Data::ChildLists& Data::childLists() {
    if (!children_) children_ = new ChildLists();
    return *children_;
}

DataWeakRef* Data::weakRecord() {
    if (!weak_) weak_ = new DataWeakRef(this);
    return weak_;
}

// ---- identity and structure ----

void Data::setKeyword(const std::string& keyword) {
    if (!isValid() || keyword == keyword_) return;
    Data* parent = parent_;
    if (parent->isValid() && parent->count() >= 2) {
        // Re-enter the parent's keyword index under the new keyword, at the same position.
        const int at = index_;
        // Detach while the old keyword is still set, because indexRemove searches by it.
        // detachChild also resets index_, which is why the position was saved.
        parent->detachChild(this);
        keyword_ = keyword;
        parent->attachChild(this, at);
    } else {
        // A detached node or an only child cannot put an index out of order, so no re-entry is
        // needed.
        keyword_ = keyword;
    }
}

Data& Data::root() {
    Data* node = this;
    while (node->parent_->isValid()) node = node->parent_;
    return *node;
}

const Data& Data::const_root() const {
    return const_cast<Data*>(this)->root();
}

// Walks upwards from the parent, so a node is not its own ancestor; the cost is the depth of the
// tree, not its size.
bool Data::from(const Data& a) const {
    if (!a.isValid()) return false;
    for (const Data* node = parent_; node->isValid(); node = node->parent_) {
        if (node == &a) return true;
    }
    return false;
}

int Data::levelTo(const Data& a) const {
    int level = 0;
    for (const Data* node = this; node->isValid(); node = node->parent_, ++level) {
        if (node == &a) return level;
    }
    return -1;
}

int Data::count() const {
    return children_ ? static_cast<int>(children_->ordered.size()) : 0;
}

int Data::propertyCount() const {
    return properties_ ? static_cast<int>(properties_->size()) : 0;
}

bool Data::empty() const {
    return count() > 0 || propertyCount() > 0;
}

// ---- keyword index ----

Data* Data::findByKeyword(const std::string& keyword) const {
    if (!children_) return nullptr;
    const std::vector<Data*>& index = children_->byKeyword;
    int lo = 0;
    int hi = static_cast<int>(index.size()) - 1;
    // Stops at the first equal probe, so with duplicates the result need not be the first entry.
    // With three equal keywords, lo 0 and hi 2 give mid 1, the second entry; at(keyword, 0)
    // returns the first one instead.
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const int c = index[mid]->keyword_.compare(keyword);
        if (c < 0) {
            lo = mid + 1;
        } else if (c > 0) {
            hi = mid - 1;
        } else {
            return index[mid];
        }
    }
    // The loop can end with one candidate untested, or with hi at -1 when the keyword sorts before
    // all entries.
    if (hi >= 0 && index[hi]->keyword_ == keyword) return index[hi];
    return nullptr;
}

// Needs children_ to exist; callers either test it or are handling a child already in the lists.
size_t Data::lowerBound(const std::string& keyword) const {
    const std::vector<Data*>& index = children_->byKeyword;
    return std::lower_bound(index.begin(), index.end(), keyword,
                            [](const Data* d, const std::string& k) { return d->keyword_ < k; }) -
           index.begin();
}

void Data::indexInsert(Data* child) {
    std::vector<Data*>& index = children_->byKeyword;
    // The upper bound puts a newcomer behind its equals, so they stand in order of entry, not of
    // position. After insert(0, "a") beside an older "a", at(0) is the new node but at("a", 0) is
    // still the older one.
    index.insert(std::upper_bound(index.begin(), index.end(), child, keywordLess), child);
}

void Data::indexRemove(Data* child) {
    std::vector<Data*>& index = children_->byKeyword;
    // Keywords may repeat, so start at the first equal one and match by address.
    for (size_t i = lowerBound(child->keyword_); i < index.size(); ++i) {
        if (index[i] == child) {
            index.erase(index.begin() + i);
            return;
        }
    }
}

void Data::renumber(size_t from) {
    std::vector<Data*>& ordered = children_->ordered;
    for (size_t i = from; i < ordered.size(); ++i) ordered[i]->index_ = static_cast<int>(i);
}

// Takes ownership of a node that must not be in any child list; callers detach it first.
Data& Data::attachChild(Data* child, int i) {
    ChildLists& lists = childLists();
    const int n = static_cast<int>(lists.ordered.size());
    // Clamp the position: with three children, 7 becomes 3 and -2 becomes 0.
    const int at = i < 0 ? 0 : (i > n ? n : i);
    lists.ordered.insert(lists.ordered.begin() + at, child);
    child->parent_ = this;
    // Only the positions from the insertion point on have shifted.
    renumber(at);
    indexInsert(child);
    return *child;
}

void Data::detachChild(Data* child) {
    std::vector<Data*>& ordered = children_->ordered;
    // index_ is trusted as the position in the ordered list, so anything that reorders that list
    // must renumber it.
    const size_t at = child->index_;
    ordered.erase(ordered.begin() + at);
    renumber(at);
    indexRemove(child);
    // From here the node is detached and ownership passes to the caller, which must keep, attach
    // or delete it.
    child->parent_ = &none();
    child->index_ = 0;
}

int Data::countForKeyword(const std::string& keyword) const {
    if (!children_) return 0;
    const std::vector<Data*>& index = children_->byKeyword;
    size_t n = 0;
    for (size_t i = lowerBound(keyword); i < index.size() && index[i]->keyword_ == keyword; ++i)
        ++n;
    return static_cast<int>(n);
}

// ---- children by position and keyword ----

Data& Data::at(int i) {
    return const_cast<Data&>(const_at(i));
}

const Data& Data::const_at(int i) const {
    if (i < 0 || i >= count()) return none();
    return *children_->ordered[i];
}

Data& Data::at(const std::string& keyword) {
    return const_cast<Data&>(const_at(keyword));
}

const Data& Data::const_at(const std::string& keyword) const {
    Data* found = findByKeyword(keyword);
    return found ? *found : none();
}

Data& Data::at(const std::string& keyword, int n) {
    return const_cast<Data&>(const_at(keyword, n));
}

const Data& Data::const_at(const std::string& keyword, int n) const {
    if (!children_ || n < 0) return none();
    const std::vector<Data*>& index = children_->byKeyword;
    // For an index of a, b, b, c, asking for "b" with n 1 gives 1 + 1 = 2, the second b. With n 2
    // it lands on c, whose keyword differs, so the result is the nil node.
    const size_t at = lowerBound(keyword) + static_cast<size_t>(n);
    if (at >= index.size() || index[at]->keyword_ != keyword) return none();
    return *index[at];
}

Data& Data::sortedAt(int i) {
    return const_cast<Data&>(const_sortedAt(i));
}

const Data& Data::const_sortedAt(int i) const {
    if (i < 0 || i >= count()) return none();
    return *children_->byKeyword[i];
}

// On the nil node nothing is found and push refuses, so the nil node comes back and nothing is
// created.
Data& Data::get(const std::string& keyword) {
    Data* found = findByKeyword(keyword);
    return found ? *found : push(keyword);
}

Data& Data::find(const std::string& keyword) {
    // as_const selects the const overload; without it this method would call itself without end.
    return const_cast<Data&>(std::as_const(*this).find(keyword));
}

const Data& Data::find(const std::string& keyword) const {
    if (!isValid()) return none();
    if (keyword_ == keyword) return *this;
    if (children_) {
        for (const Data* child : children_->ordered) {
            const Data& found = child->find(keyword);
            if (found.isValid()) return found;
        }
    }
    return none();
}

int Data::indexOf(const std::string& keyword) const {
    // Picks the earliest entered of equal keywords, so the position may belong to a different node
    // than at(keyword) returns.
    return indexOf(keyword, 0);
}

int Data::indexOf(const std::string& keyword, int n) const {
    const Data& found = const_at(keyword, n);
    return found.isValid() ? found.index_ : -1;
}

// ---- adding, moving and removing children ----

Data& Data::push(const std::string& keyword) {
    if (!isValid()) return none();
    return attachChild(new Data(keyword, this), count());
}

Data& Data::push(const Data& node) {
    if (!isValid() || !node.isValid()) return none();
    // The clone is complete before it is attached, so a node may be pushed into itself or into its
    // own descendant.
    return attachChild(node.clone(), count());
}

Data& Data::pushWithoutClone(Data& node) {
    if (!isValid()) return none();
    if (!node.isValid()) return node;
    return insertWithoutClone(count(), node);
}

Data& Data::insert(int i, const std::string& keyword) {
    if (!isValid()) return none();
    return attachChild(new Data(keyword, this), i);
}

// Moves the node itself, and this node becomes its owner. To reposition a node under its present
// parent use move, since that case is refused here.
Data& Data::insertWithoutClone(int i, Data& node) {
    if (!isValid() || !node.isValid()) return none();
    // Refusing this node, a child of it and any ancestor of it keeps the tree free of cycles.
    if (&node == this || node.parent_ == this || from(node)) return none();
    // The old parent is a different node, so detaching does not shift the position i in this one.
    if (node.parent_->isValid()) node.parent_->detachChild(&node);
    return attachChild(&node, i);
}

bool Data::setParent(Data& parent) {
    // A refused move yields the nil node, which turns into false here.
    return parent.pushWithoutClone(*this).isValid();
}

bool Data::move(int i) {
    if (!isValid() || !parent_->isValid() || i == index_) return false;
    Data* parent = parent_;
    // Detaching comes first, so i counts among the remaining siblings: moving a to 2 in a, b, c
    // leaves b, c and then gives b, c, a. The node also becomes the last entered among siblings
    // with its keyword.
    parent->detachChild(this);
    parent->attachChild(this, i);
    return true;
}

Data& Data::takeout(int i) {
    if (i < 0 || i >= count()) return none();
    Data* child = children_->ordered[i];
    detachChild(child);
    return *child;
}

bool Data::takeout(Data& child) {
    if (!isValid() || !child.isValid() || child.parent_ != this) return false;
    detachChild(&child);
    return true;
}

bool Data::remove(int i) {
    Data& child = takeout(i);
    if (!child.isValid()) return false;
    // The child is already detached, so its destructor does not touch this node's lists again.
    delete &child;
    return true;
}

bool Data::remove(Data& descendant) {
    if (!isValid() || !descendant.from(*this)) return false;
    // The descendant may lie at any depth, so it is its own parent that must let go of it, not
    // this node.
    descendant.parent_->detachChild(&descendant);
    delete &descendant;
    return true;
}

// Deletes the node it is called on, so after true the caller must not use it. A node without a
// parent is left alone and gives false.
bool Data::removeFromParent() {
    if (!isValid() || !parent_->isValid()) return false;
    parent_->detachChild(this);
    delete this;
    return true;
}

bool Data::pop() {
    // Without children this asks for position -1, which remove rejects with false.
    return remove(count() - 1);
}

void Data::clearChildren() {
    if (!children_) return;
    std::vector<Data*> doomed;
    // Empty both lists before deleting anything, so that they hold no pointer to a dying child.
    // The detached parent link then keeps each destructor from searching the emptied lists.
    doomed.swap(children_->ordered);
    children_->byKeyword.clear();
    for (Data* child : doomed) {
        child->parent_ = &none();
        delete child;
    }
}

void Data::clear() {
    clearChildren();
    clearProperty();
}

// Exchanges contents, not places: both nodes keep their address, parent, position and weak record,
// so references to either one now see the other's content.
bool Data::swap(Data& other) {
    if (!isValid() || !other.isValid() || &other == this) return false;
    // Exchanging child lists between a node and its ancestor would make a cycle.
    if (from(other) || other.from(*this)) return false;
    const std::string mine = keyword_;
    // Go through setKeyword rather than swapping the strings, because each parent's keyword index
    // must follow the change.
    setKeyword(other.keyword_);
    other.setKeyword(mine);
    std::swap(properties_, other.properties_);
    std::swap(children_, other.children_);
    // The exchanged children still name their former parent. Their index_ values stay right
    // because the lists moved as a whole.
    check(false);
    other.check(false);
    return true;
}

// Ancestor and descendant may be exchanged here, since the children stay where they are and no
// cycle can arise.
bool Data::swapWithoutChild(Data& other) {
    if (!isValid() || !other.isValid() || &other == this) return false;
    const std::string mine = keyword_;
    setKeyword(other.keyword_);
    other.setKeyword(mine);
    std::swap(properties_, other.properties_);
    return true;
}

// Repairs parent pointers only; positions and the keyword index are taken as correct.
void Data::check(bool recursive) {
    if (!isValid() || !children_) return;
    for (Data* child : children_->ordered) {
        if (child->parent_ != this) child->parent_ = this;
        if (recursive) child->check(true);
    }
}

bool Data::clearEmptyNode() {
    if (!isValid() || !children_) return false;
    bool removed = false;
    // Go backwards, because removing a child shifts the positions behind it, which have been
    // visited already.
    for (int i = count() - 1; i >= 0; --i) {
        Data* child = children_->ordered[i];
        // Clean the child before judging it, so that hollow chains vanish in one call: if a holds
        // only b and b only c, with no properties, c goes first, then b, then a.
        if (child->clearEmptyNode()) removed = true;
        // empty() is true when a node holds something, so the negation selects the nodes that hold
        // nothing.
        if (!child->empty()) {
            remove(i);
            removed = true;
        }
    }
    return removed;
}

bool Data::sort(IDataCompare* compare, bool recursive) {
    if (!isValid()) return false;
    return sortImpl(compare, recursive);
}

// True means that some node had at least two children and was put in order, even if that order did
// not change.
bool Data::sortImpl(IDataCompare* compare, bool recursive) {
    bool sorted = false;
    if (count() >= 2) {
        std::vector<Data*> order = children_->ordered;
        if (compare) {
            // Sort a copy: a comparison that throws leaves the children as they were.
            std::stable_sort(order.begin(), order.end(), [compare](const Data* a, const Data* b) {
                return compare->less(*a, *b);
            });
        } else {
            // Without a comparison the order is by lowercased keyword, and these must be distinct.
            // "Pen" and "pen" share one entry, so the size is 1 against 2 and this node and its
            // subtree stay unsorted.
            std::map<std::string, Data*> byLowerKeyword;
            for (Data* child : children_->byKeyword) {
                std::string lowered = child->keyword_;
                byLowerKeyword.emplace(toLower(lowered), child);
            }
            if (byLowerKeyword.size() != order.size()) return false;
            order.clear();
            for (const auto& entry : byLowerKeyword) order.push_back(entry.second);
        }
        // Only the document order changes; the keyword index stays valid, but index_ must be
        // renumbered before anyone detaches a child.
        children_->ordered.swap(order);
        renumber(0);
        sorted = true;
    }
    if (recursive && children_) {
        for (Data* child : children_->ordered) {
            if (child->sortImpl(compare, true)) sorted = true;
        }
    }
    return sorted;
}

// ---- copies and comparison ----

Data* Data::cloneImpl(bool withChildren) const {
    // Cloning the nil node gives the nil node itself, so a result should be destroyed through
    // release, which ignores it, and not by a plain delete.
    if (!isValid()) return &none();
    Data* copy = new Data(keyword_);
    if (properties_) copy->properties_ = new PropertyTable(*properties_);
    if (withChildren) copy->appendClonesOf(*this);
    return copy;
}

Data* Data::clone() const {
    return cloneImpl(true);
}

Data* Data::cloneWithoutChild() const {
    return cloneImpl(false);
}

// Leaves the keyword index behind the ordered list; until rebuildKeywordIndex has run, keyword
// searches and detachChild must not be used.
void Data::appendUnindexed(Data* child) {
    ChildLists& lists = childLists();
    child->parent_ = this;
    child->index_ = static_cast<int>(lists.ordered.size());
    lists.ordered.push_back(child);
}

void Data::rebuildKeywordIndex() {
    if (!children_) return;
    // Children entered in document order: a stable sort gives the same index as one-by-one entry.
    children_->byKeyword = children_->ordered;
    std::stable_sort(children_->byKeyword.begin(), children_->byKeyword.end(), keywordLess);
}

void Data::appendClonesOf(const Data& source) {
    if (!source.children_) return;
    // The index is built once after the loop, which spares shifting its entries for every child
    // added.
    for (const Data* child : source.children_->ordered) appendUnindexed(child->clone());
    rebuildKeywordIndex();
}

void Data::copyPropertiesFrom(const Data& source) {
    if (!source.properties_) {
        delete properties_;
        properties_ = nullptr;
        return;
    }
    // Copy first and swap afterwards, so that a copy that throws leaves the old properties in
    // place.
    PropertyTable fresh(*source.properties_);
    propertyTable().swap(fresh);
}

bool Data::copyFromImpl(const Data& source, bool withKeyword, bool withChildren) {
    if (!isValid() || !source.isValid() || &source == this) return false;
    if (source.from(*this) || from(source)) {
        // The source lies inside this node's subtree or above it: copy from a snapshot.
        Data* snapshot = source.clone();
        // The snapshot has no parent and is no ancestor, so this second call takes the direct way
        // below and cannot recurse again.
        const bool done = copyFromImpl(*snapshot, withKeyword, withChildren);
        release(snapshot);
        return done;
    }
    // The old children go even when none are copied. This would destroy a source inside the
    // subtree, hence the snapshot above.
    clearChildren();
    if (withKeyword) setKeyword(source.keyword_);
    copyPropertiesFrom(source);
    if (withChildren) appendClonesOf(source);
    return true;
}

bool Data::copyFrom(const Data& source, bool withKeyword) {
    return copyFromImpl(source, withKeyword, true);
}

bool Data::copyFromWithoutChild(const Data& source, bool withKeyword) {
    return copyFromImpl(source, withKeyword, false);
}

// Compares exactly and recursively, with children matched by position, so the same children in
// another order make the nodes differ.
bool Data::as(const Data& other) const {
    if (keyword_ != other.keyword_) return false;
    if ((properties_ == nullptr) != (other.properties_ == nullptr)) return false;
    if (properties_) {
        if (properties_->size() != other.properties_->size()) return false;
        // Both maps are sorted by name and of equal size, so one joint pass pairs the properties
        // and b cannot run past its end.
        auto b = other.properties_->begin();
        for (auto a = properties_->begin(); a != properties_->end(); ++a, ++b) {
            if (a->first != b->first || a->second.compare(b->second) != 0) return false;
        }
    }
    if ((children_ == nullptr) != (other.children_ == nullptr)) return false;
    if (children_) {
        const std::vector<Data*>& mine = children_->ordered;
        const std::vector<Data*>& theirs = other.children_->ordered;
        if (mine.size() != theirs.size()) return false;
        for (size_t i = 0; i < mine.size(); ++i) {
            if (!mine[i]->as(*theirs[i])) return false;
        }
    }
    return true;
}

bool Data::compare(const Data& a, const Data& b, bool deep) {
    if (a.keyword_ != b.keyword_ || a.propertyCount() != b.propertyCount()) return false;
    if (a.properties_) {
        auto q = b.properties_->begin();
        for (auto p = a.properties_->begin(); p != a.properties_->end(); ++p, ++q) {
            if (p->second.compare(q->second) != 0) return false;
        }
    }
    if (deep) {
        if (a.count() != b.count()) return false;
        for (int i = 0; i < a.count(); ++i) {
            if (!compare(*a.children_->ordered[i], *b.children_->ordered[i], true)) return false;
        }
    }
    return true;
}

// ---- properties ----

DataVar& Data::getValue(const std::string& name) {
    // Casting away const lets a missing property come back as the shared nil value, so callers
    // test isValid before relying on the reference.
    return const_cast<DataVar&>(std::as_const(*this).getValue(name));
}

const DataVar& Data::getValue(const std::string& name) const {
    if (!properties_) return DataVar::none();
    auto found = properties_->find(name);
    return found == properties_->end() ? DataVar::none() : found->second;
}

DataVar& Data::operator()(const std::string& name, bool create) {
    DataVar& found = getValue(name);
    // The nil node must be caught here, or the line below would give it a property table that all
    // failed lookups share.
    if (found.isValid() || !create || !isValid()) return found;
    return propertyTable()[name];
}

bool Data::getValue(const std::string& name, double& out) const {
    const DataVar& v = getValue(name);
    return v.isValid() && v.get(out);
}

bool Data::getValue(const std::string& name, long long& out) const {
    const DataVar& v = getValue(name);
    return v.isValid() && v.get(out);
}

bool Data::getValue(const std::string& name, bool& out) const {
    const DataVar& v = getValue(name);
    return v.isValid() && v.get(out);
}

bool Data::getValue(const std::string& name, std::string& out) const {
    const DataVar& v = getValue(name);
    return v.isValid() && v.get(out);
}

bool Data::getValue(const std::string& name, std::wstring& out) const {
    const DataVar& v = getValue(name);
    return v.isValid() && v.get(out);
}

bool Data::getValue(const std::string& name, Data& out) const {
    const DataVar& v = getValue(name);
    return v.isValid() && v.get(out);
}

bool Data::getValue(const std::string& name, DataRef& out) const {
    const DataVar& v = getValue(name);
    return v.isValid() && v.get(out);
}

bool Data::getValue(const std::string& name, DataVar& out) const {
    const DataVar& v = getValue(name);
    if (!v.isValid()) return false;
    // The target is changed only when the property exists; otherwise it keeps its earlier value.
    out.copy(v);
    return true;
}

// The default covers both a missing property and one whose value get cannot deliver as this type;
// getInt and getReal work the same way.
bool Data::getBool(const std::string& name, bool defaultValue) const {
    bool v = defaultValue;
    return getValue(name, v) ? v : defaultValue;
}

long long Data::getInt(const std::string& name, long long defaultValue) const {
    long long v = defaultValue;
    return getValue(name, v) ? v : defaultValue;
}

double Data::getReal(const std::string& name, double defaultValue) const {
    double v = defaultValue;
    return getValue(name, v) ? v : defaultValue;
}

// Returns a reference to the stored text or to defaultValue itself. A temporary passed as the
// default ends with the calling expression, so copy the result to keep it longer.
const std::string& Data::getString(const std::string& name, const std::string& defaultValue) const {
    const std::string* text = getValue(name).toStringPtr();
    return text ? *text : defaultValue;
}

namespace {

// Sets an existing property through setter, or adds it when create is set.
template <typename Setter>
Data& setProperty(Data& node, const std::string& name, bool create, Setter setter) {
    if (!node.isValid()) return node;
    DataVar& v = node(name, create);
    if (v.isValid()) setter(v);
    return node;
}

}  // namespace

Data& Data::setValue(const std::string& name, const std::string& v, bool create) {
    return setProperty(*this, name, create, [&v](DataVar& var) { var.set(v); });
}

// Without this overload a string literal would convert to bool in preference to std::string. Null
// leaves the node unchanged and creates no property.
Data& Data::setValue(const std::string& name, const char* v, bool create) {
    if (!v) return *this;
    return setProperty(*this, name, create, [v](DataVar& var) { var.set(v); });
}

Data& Data::setValue(const std::string& name, long long v, bool create) {
    return setProperty(*this, name, create, [v](DataVar& var) { var.set(v); });
}

// Without this overload an int argument would be ambiguous between long long, bool and double.
Data& Data::setValue(const std::string& name, int v, bool create) {
    return setValue(name, static_cast<long long>(v), create);
}

Data& Data::setValue(const std::string& name, bool v, bool create) {
    return setProperty(*this, name, create, [v](DataVar& var) { var.set(v); });
}

Data& Data::setValue(const std::string& name, double v, bool create) {
    return setProperty(*this, name, create, [v](DataVar& var) { var.set(v); });
}

Data& Data::setValue(const std::string& name, const Data& v, bool create) {
    return setProperty(*this, name, create, [&v](DataVar& var) { var.set(v); });
}

Data& Data::setValue(const std::string& name, const DataRef& v, bool create) {
    return setProperty(*this, name, create, [&v](DataVar& var) { var.set(v); });
}

Data& Data::setValue(const std::string& name, const DataVar& v, bool create) {
    // Test before setProperty runs, so that an invalid value does not leave a newly created
    // property behind.
    if (!v.isValid()) return *this;
    // The value may come from this same node: adding an entry to a std::map does not move the
    // existing ones, so the reference holds.
    return setProperty(*this, name, create, [&v](DataVar& var) { var.copy(v); });
}

Data& Data::setCode(const std::string& name, const std::string& code, bool create) {
    return setProperty(*this, name, create, [&code](DataVar& var) { var.setCode(code); });
}

Data& Data::setCode(const std::string& name, const char* code, bool create) {
    if (!code) return *this;
    return setProperty(*this, name, create, [code](DataVar& var) { var.setCode(code); });
}

bool Data::removeProperty(const std::string& name) {
    return properties_ && properties_->erase(name) > 0;
}

// Keeps the emptied table allocated for reuse, whereas copyPropertiesFrom drops it when the source
// has none.
void Data::clearProperty() {
    if (properties_) properties_->clear();
}

// Without a table, begin and end both come from the one static empty table and compare equal.
// Adding the first property between the two calls would pair iterators of different maps, so take
// both after any such change.
Data::property_iterator Data::property_begin() {
    return properties_ ? properties_->begin() : const_cast<PropertyTable&>(emptyTable()).begin();
}

Data::property_iterator Data::property_end() {
    return properties_ ? properties_->end() : const_cast<PropertyTable&>(emptyTable()).end();
}

Data::const_property_iterator Data::const_property_begin() const {
    return properties_ ? properties_->cbegin() : emptyTable().cbegin();
}

Data::const_property_iterator Data::const_property_end() const {
    return properties_ ? properties_->cend() : emptyTable().cend();
}

}  // namespace kx
