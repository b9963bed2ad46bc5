#pragma once
// The typed record tree: keyword, single-valued and array properties, owned ordered children.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "kiv/data/propertystore.h"
#include "kiv/data/recordchildlist.h"
#include "kiv/data/variant.h"
#include "kivcommon/api.h"

namespace kiv {
class ByteArray;
class Date;
class Time;
class DateTime;
class Array;
}  // namespace kiv

namespace kiv::data {

class Variant;
class Record;
class RecordRef;
class WeakRef;
class RecordChildList;
class Path;

// One entry of the flat property list handed to the C interface.
struct record_property {
    const char* name;
    void* value;
    int32_t type;
};

// Ordering of children supplied by callers of Record::sort: true when a must precede b.
class KIV_API IRecordCompare {
public:
    virtual ~IRecordCompare() = default;
    virtual bool compare(const Record& a, const Record& b) = 0;
};

// A named tree node owning its properties and children; see the nil record for failed lookups.
class KIV_API Record {
public:
    using PropertyMap = PropertyValueMap;
    using ArrayPropertyMap = std::map<std::string, std::vector<Variant>>;

    // Walks the single-valued properties in name order.
    class property_iterator {
    public:
        property_iterator() = default;
        bool atEnd() const { return map_ == nullptr || it_ == map_->end(); }
        const std::string& name() const { return it_->first; }
        Variant& value() const { return it_->second; }
        property_iterator& operator++() {
            ++it_;
            return *this;
        }

    private:
        friend class Record;
        property_iterator(PropertyMap* map, PropertyMap::iterator it) : map_(map), it_(it) {}
        PropertyMap* map_ = nullptr;
        PropertyMap::iterator it_{};
    };

    // Read-only walk over the single-valued properties in name order.
    class const_property_iterator {
    public:
        const_property_iterator() = default;
        bool atEnd() const { return map_ == nullptr || it_ == map_->end(); }
        const std::string& name() const { return it_->first; }
        const Variant& value() const { return it_->second; }
        const_property_iterator& operator++() {
            ++it_;
            return *this;
        }

    private:
        friend class Record;
        const_property_iterator(const PropertyMap* map, PropertyMap::const_iterator it)
            : map_(map), it_(it) {}
        const PropertyMap* map_ = nullptr;
        PropertyMap::const_iterator it_{};
    };

    Record();
    explicit Record(const std::string& keyword);
    ~Record();

    // A heap record may share its block with its property store (see pushWithRoom).
    static void* operator new(std::size_t bytes) { return ::operator new(bytes); }
    static void operator delete(void* memory) noexcept { ::operator delete(memory); }

    // Construction, identity and housekeeping.
    static Record& nil();
    static Record& NilRecord() { return nil(); }
    bool isValid() const { return this != &nil(); }
    bool is(const Record& other) const { return this == &other; }
    const std::string& keyword() const { return keyword_; }
    void setKeyword(const std::string& keyword);
    static void release(Record* record);
    // True while a handle other than the record itself (a RecordRef, a record value) holds its
    // reference block; asking makes no block.
    bool referenced() const;
    void memorySize(unsigned long long& total) const;
    void check(bool deep = false);

    // Navigation.
    Record& parent() { return *parent_; }
    const Record& const_parent() const { return *parent_; }
    Record& root();
    const Record& const_root() const;
    int index() const { return index_; }
    unsigned int count() const;
    bool from(const Record& ancestor) const;
    int levelTo(const Record& ancestor) const;
    int pos(const Record& child) const;

    // Lookups.
    Record& at(unsigned int i);
    const Record& at(unsigned int i) const { return const_at(i); }
    Record& operator[](unsigned int i) { return at(i); }
    const Record& operator[](unsigned int i) const { return const_at(i); }
    const Record& const_at(unsigned int i) const;
    Record& at(const std::string& keyword);
    const Record& at(const std::string& keyword) const { return const_at(keyword); }
    Record& operator[](const std::string& keyword) { return at(keyword); }
    const Record& operator[](const std::string& keyword) const { return const_at(keyword); }
    const Record& const_at(const std::string& keyword) const;
    Record& at(const std::string& keyword, unsigned int n);
    const Record& at(const std::string& keyword, unsigned int n) const {
        return const_at(keyword, n);
    }
    const Record& const_at(const std::string& keyword, unsigned int n) const;
    Record& get(const std::string& keyword);
    int indexOf(const std::string& keyword) const;
    int indexOf(const std::string& keyword, unsigned int n) const;
    unsigned int countForKeyword(const std::string& keyword) const;
    Record& sortedAt(unsigned int i);
    const Record& const_sortedAt(unsigned int i) const;

    // Adding children.
    Record& push(const std::string& keyword);
    // As push, with the child's property store, room for `properties` entries, in the child's
    // own heap block: one block where a child of a few properties takes two.
    Record& pushWithRoom(const std::string& keyword, unsigned properties);
    Record& push(const Record& src);
    // As push(src), the copy under another keyword; the source keeps its own.
    Record& push(const Record& src, const std::string& keyword);
    Record& pushWithoutClone(Record& r);
    Record& insert(int pos, const std::string& keyword);
    Record& insertWithoutClone(int pos, Record& r);
    // Puts r, taken from its parent, in the place of the child at i, which is destroyed; refuses
    // (answering the nil record) what insertWithoutClone refuses and a position without a child.
    Record& replace(unsigned int i, Record& r);
    bool setParent(Record& parent);
    // Appends an empty child for each child of the source, with its keyword, in its order, and
    // indexes them in one go; answers how many were added.
    unsigned int pushKeywordsOf(const Record& source);

    // Removing, detaching and moving.
    bool remove(unsigned int i);
    bool remove(Record& r);
    bool removeFromParent();
    Record& takeout(unsigned int i);
    bool takeout(Record& r);
    bool pop();
    bool move(int newPos);
    void clearChildren();
    void clear();

    // Copying and exchanging.
    Record& clone() const;
    Record& cloneWithoutChild() const;
    bool copyFrom(const Record& src, bool withKeyword = true);
    bool copyFromWithoutChild(const Record& src, bool withKeyword = true);
    bool swap(Record& other);
    bool swapWithoutChild(Record& other);

    // Comparing and sorting.
    static bool compare(const Record& a, const Record& b, bool deep = true);
    bool as(const Record& other) const;
    bool sort(IRecordCompare* cmp = nullptr, bool recursive = false);
    // Puts the children in the given order at once: the child now at order[i] goes to place
    // i, as a sort to that order would. An order that is not a permutation of the children is
    // refused (false) and changes nothing.
    bool reorderChildren(const std::vector<unsigned int>& order);

    // Typed getters: false (out untouched) when absent or not deliverable as the type.
    bool getValueByName(const std::string& name, char& out) const;
    bool getValueByName(const std::string& name, unsigned char& out) const;
    bool getValueByName(const std::string& name, unsigned short& out) const;
    bool getValueByName(const std::string& name, short& out) const;
    bool getValueByName(const std::string& name, unsigned int& out) const;
    bool getValueByName(const std::string& name, int& out) const;
    bool getValueByName(const std::string& name, unsigned long long& out) const;
    bool getValueByName(const std::string& name, long long& out) const;
    bool getValueByName(const std::string& name, unsigned long& out) const;
    bool getValueByName(const std::string& name, long& out) const;
    bool getValueByName(const std::string& name, bool& out) const;
    bool getValueByName(const std::string& name, double& out) const;
    bool getValueByName(const std::string& name, float& out) const;
    bool getValueByName(const std::string& name, Date& out) const;
    bool getValueByName(const std::string& name, Time& out) const;
    bool getValueByName(const std::string& name, DateTime& out) const;
    bool getValueByName(const std::string& name, RecordRef& out) const;
    bool getValueByName(const std::string& name, std::string& out) const;
    bool getValueByName(const std::string& name, std::wstring& out) const;
    bool getValueByName(const std::string& name, ByteArray& out) const;
    bool getValueByName(const std::string& name, Record& out) const;
    bool getValueByName(const std::string& name, Array& out) const;
    bool getValueByName(const std::string& name, Variant& out) const;

    // Typed setters: replace an existing value in place; add a new one only when add is set.
    Record& setValueByName(const std::string& name, unsigned char value, bool add = true);
    Record& setValueByName(const std::string& name, char value, bool add = true);
    Record& setValueByName(const std::string& name, unsigned short value, bool add = true);
    Record& setValueByName(const std::string& name, short value, bool add = true);
    Record& setValueByName(const std::string& name, unsigned int value, bool add = true);
    Record& setValueByName(const std::string& name, int value, bool add = true);
    Record& setValueByName(const std::string& name, unsigned long long value, bool add = true);
    Record& setValueByName(const std::string& name, long long value, bool add = true);
    Record& setValueByName(const std::string& name, unsigned long value, bool add = true);
    Record& setValueByName(const std::string& name, long value, bool add = true);
    Record& setValueByName(const std::string& name, bool value, bool add = true);
    Record& setValueByName(const std::string& name, double value, bool add = true);
    Record& setValueByName(const std::string& name, float value, bool add = true);
    Record& setValueByName(const std::string& name, const Date& value, bool add = true);
    Record& setValueByName(const std::string& name, const Time& value, bool add = true);
    Record& setValueByName(const std::string& name, const DateTime& value, bool add = true);
    Record& setValueByName(const std::string& name, const std::string& value, bool add = true);
    Record& setValueByName(const std::string& name, const std::wstring& value, bool add = true);
    Record& setValueByName(const std::string& name, const char* value, bool add = true);
    Record& setValueByName(const std::string& name, const wchar_t* value, bool add = true);
    Record& setValueByName(const std::string& name, const ByteArray& value, bool add = true);
    Record& setValueByName(const std::string& name, const Record& value, bool add = true);
    Record& setValueByName(const std::string& name, const RecordRef& value, bool add = true);
    Record& setValueByName(const std::string& name, const Array& value, bool add = true);
    Record& setValueByName(const std::string& name, const Variant& value, bool add = true);

    // Variant access; the shared nil variant when nothing fits.
    Variant& getValueByName(const std::string& name);
    const Variant& getValueByName(const std::string& name) const;
    Variant& operator()(const std::string& name);
    const Variant& operator()(const std::string& name) const;
    Variant& operator()(const std::string& name, bool create);
    Variant& operator()(const std::string& name, unsigned int i);
    const Variant& operator()(const std::string& name, unsigned int i) const;
    Variant& operator()(const std::string& name, int i, bool create);

    // Array properties.
    std::vector<Variant>* getArrayByName(const std::string& name, bool create = false);
    const std::vector<Variant>* const_getArrayByName(const std::string& name) const;

    // Removal, counting and listing.
    bool removeProperty(const std::string& name);
    void clearProperty();
    unsigned int propertyCount() const;
    // The same number while no single-valued property is added or removed, so their values
    // stay where they are; never given twice (a swap takes it along with the properties). 0
    // without any.
    std::uint64_t propertyStamp() const {
        return properties_ != nullptr ? properties_->stamp() : 0;
    }
    // Change watch for caches over a tree: a record marked by `watchChanges` (with everything
    // under it, and every record that comes under it later) adds one to a process-wide count
    // whenever its keyword, children or properties may change, a mutable reference to one of its
    // values handed out included (a value written later through a reference kept from before is
    // not seen). A cache over a watched tree holds while `watchedChanges()` answers the number
    // it was built at.
    void watchChanges();
    bool watchesChanges() const { return watched_; }
    static std::uint64_t watchedChanges();

    // Room for n single-valued properties, so that adding that many takes no further heap block;
    // a record that already holds properties keeps its room.
    void reserveProperties(unsigned int n);
    unsigned int propertyNameArray(std::vector<std::string>& names) const;
    unsigned int getPropertyArray(record_property* out, int max) const;
    property_iterator property_begin();
    const_property_iterator const_property_begin() const;

    // Binary form.
    bool write(ByteArray& out) const;
    bool read(const ByteArray& in);
    bool read_c(const ByteArray& in, bool& isNull);

    // Text form and record files.
    bool loadFromString(const std::string& text);
    bool writeToString(std::string& out) const;
    bool loadFromRecordFile(const std::wstring& path);
    bool writeToRecordFile(const std::wstring& path) const;

    // Paths ('a/b[2]@name'). The Path& forms consume the steps they walk.
    Record& atPath(const std::string& path, bool create = false);
    Record& atPath(Path& path, bool create = false);
    const Record& const_atPath(const std::string& path) const;
    const Record& const_atPath(Path& path) const;
    Record& createPath(const std::string& path, bool createAll);
    Record& createPath(Path& path, bool createAll);
    Variant& value(const std::string& path);
    Variant& value(Path& path);
    const Variant& const_value(const std::string& path) const;
    const Variant& const_value(Path& path) const;
    Record& atPathBy(const std::string& path, char separator);
    const Record& const_atPathBy(const std::string& path, char separator) const;
    Record& atIndexPath(const std::string& path);
    const Record& const_atIndexPath(const std::string& path) const;
    Record& find(const std::string& keyword);
    const Record& find(const std::string& keyword) const;
    Path* makePath() const;
    std::string path(char separator) const;
    bool pathTo(const Record& descendant, std::string& out) const;
    std::string indexPath() const;

private:
    friend class RecordChildList;
    friend class WeakRef;
    friend class RecordRef;
    friend class RecordTextParser;
    friend KIV_API bool overwriteSameShape(Record& into, const Record& source);
    struct RecordCompareImpl;

    Record(const std::string& keyword, Record& parent);
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    bool _sort(RecordCompareImpl& cmp, bool recursive);
    // Frees the property store, or only ends it when it lives in this record's block.
    void dropStore(PropertyStore* store) noexcept;
    // Moves a store living in this record's block to a heap block of its own.
    void moveStoreOut();
    // Where pushWithRoom puts the store: just after the record.
    PropertyStore* blockStore() const;
    // operator()(name, true) for a name read from text, made from the view where it is new: a
    // name that orders after the last property goes to the end without a search.
    Variant& propertyFromText(std::string_view name);

    // Counts a change of a watched record.
    void changed() const {
        if (watched_) countChange();
    }
    static void countChange() noexcept;
    // Marks this record and everything under it as watched.
    void watchSubtree();

    bool _checkSingleValueMap(bool create);
    // Replaces the property store by an empty one with room for `expected` entries; the old
    // values go after the swap.
    void resetProperties(unsigned expected);
    bool _checkMultiValueMap(bool create);
    WeakRef* weakRef() const;

    Record& adopt(int pos, Record& r, bool append);
    // Appends copies of the source's children, indexing them in one go.
    void appendCopiesOf(const Record& src);
    bool copyContent(const Record& src, bool withKeyword, bool withChildren);
    Record& cloneImpl(bool withChildren) const { return cloneImpl(withChildren, keyword_); }
    Record& cloneImpl(bool withChildren, const std::string& keyword) const;
    void swapContent(Record& other, bool withChildren);
    Variant* slotFor(const std::string& name, bool add);
    bool readImpl(const ByteArray& in, bool& isNull);
    Variant* findProperty(const std::string& name) const;

    // Text writers: the compact layout used by every caller, and the fully expanded one.
    bool __writeToStringWithCompress(std::string& out, bool writeHeader,
                                     const std::string& indent) const;
    bool __writeToString(std::string& out, bool writeHeader, const std::string& indent) const;

    std::string keyword_;
    PropertyStore* properties_ = nullptr;
    ArrayPropertyMap* arrays_ = nullptr;
    Record* parent_;
    int32_t index_ = 0;
    bool storeInBlock_ = false;  // properties_ lives in this record's own heap block
    bool childrenMade_ = false;  // a child was added once; as() tells such a record apart
    bool watched_ = false;       // changes are counted (see watchChanges)
    mutable WeakRef* weakRef_ = nullptr;
    RecordChildList children_;
};

// Frees a heap record (taking it out of its parent first); the nil record and null are ignored.
KIV_API void releaseRecord(Record* record);

// A new heap record with the keyword; the caller owns it.
KIV_API Record& createRecord(const std::string& keyword);

}  // namespace kiv::data

extern "C" KIV_API void kiv_record_release(kiv::data::Record* record);
