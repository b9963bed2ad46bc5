#pragma once
// The graphics library's tree node: keyword, named typed values and ordered children.

#include <map>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/data/dataref.h"
#include "kx/data/datatype.h"
#include "kx/data/datavar.h"
#include "kx/data/path.h"

namespace kx {

class Data;

// Ordering used by Data::sort: true when a must stand before b.
class IDataCompare {
public:
    virtual ~IDataCompare() = default;
    virtual bool less(const Data& a, const Data& b) = 0;
};

// A data tree node. Lookups never yield null: what is not found is the shared nil node (or the
// nil value), on which every changing operation does nothing.
class KIV_API Data {
public:
    using PropertyTable = std::map<std::string, DataVar>;
    using property_iterator = PropertyTable::iterator;
    using const_property_iterator = PropertyTable::const_iterator;

    Data();
    explicit Data(const std::string& keyword);
    ~Data();
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;

    static Data& none();
    // Destroys a heap node; null and the nil node are ignored.
    static void release(Data* node);

    bool isValid() const { return parent_ != this; }
    bool is(const Data& other) const { return this == &other; }
    const std::string& keyword() const { return keyword_; }
    void setKeyword(const std::string& keyword);
    Data& parent() { return *parent_; }
    const Data& const_parent() const { return *parent_; }
    Data& root();
    const Data& const_root() const;
    int index() const { return index_; }
    // True when a is a proper ancestor of this node.
    bool from(const Data& a) const;
    // Parent steps up to a; 0 for this node, -1 when a is no ancestor.
    int levelTo(const Data& a) const;
    int count() const;
    int propertyCount() const;
    // True when the node holds at least one child or one property.
    bool empty() const;
    int countForKeyword(const std::string& keyword) const;

    Data& at(int i);
    const Data& const_at(int i) const;
    Data& operator[](int i) { return at(i); }
    Data& at(const std::string& keyword);
    const Data& const_at(const std::string& keyword) const;
    Data& operator[](const std::string& keyword) { return at(keyword); }
    Data& at(const std::string& keyword, int n);
    const Data& const_at(const std::string& keyword, int n) const;
    Data& sortedAt(int i);
    const Data& const_sortedAt(int i) const;
    // The child with that keyword, appended when there is none.
    Data& get(const std::string& keyword);
    // First node with that keyword in depth-first pre-order, this node included.
    Data& find(const std::string& keyword);
    const Data& find(const std::string& keyword) const;
    int indexOf(const std::string& keyword) const;
    int indexOf(const std::string& keyword, int n) const;

    // Path walks; a Path argument is consumed.
    Data& atPath(Path& path);
    Data& atPath(const std::string& path);
    const Data& const_atPath(Path& path) const;
    const Data& const_atPath(const std::string& path) const;
    Data& atPath(Path& path, bool create);
    Data& atPath(const std::string& path, bool create);
    Data& createPath(Path& path, bool create);
    Data& createPath(const std::string& path, bool create);
    DataVar& value(Path& path);
    DataVar& value(const std::string& path);
    const DataVar& const_value(Path& path) const;
    const DataVar& const_value(const std::string& path) const;
    Data& atPathBy(const std::string& path, char separator);
    const Data& const_atPathBy(const std::string& path, char separator) const;
    Data& atIndexPath(const std::string& path);
    const Data& const_atIndexPath(const std::string& path) const;
    // Keywords from the root down to this node joined by the separator.
    std::string path(char separator) const;
    bool pathTo(const Data& descendant, std::string& out) const;
    std::string indexPath() const;
    // A new path (owned by the caller) of the keywords from the root down to this node.
    Path* makePath() const;

    Data& push(const std::string& keyword);
    Data& push(const Data& node);
    Data& pushWithoutClone(Data& node);
    Data& insert(int i, const std::string& keyword);
    Data& insertWithoutClone(int i, Data& node);
    bool setParent(Data& parent);
    bool move(int i);
    // Detaches a child without destroying it; the caller then owns it.
    Data& takeout(int i);
    bool takeout(Data& child);
    bool remove(int i);
    bool remove(Data& descendant);
    bool removeFromParent();
    bool pop();
    void clearChildren();
    void clear();
    bool swap(Data& other);
    bool swapWithoutChild(Data& other);
    void check(bool recursive);
    // Destroys the descendants that hold nothing; true when any was destroyed.
    bool clearEmptyNode();
    bool sort(IDataCompare* compare, bool recursive);

    Data* clone() const;
    Data* cloneWithoutChild() const;
    bool copyFrom(const Data& source, bool withKeyword = true);
    bool copyFromWithoutChild(const Data& source, bool withKeyword = true);
    bool as(const Data& other) const;
    static bool compare(const Data& a, const Data& b, bool deep);

    DataVar& getValue(const std::string& name);
    const DataVar& getValue(const std::string& name) const;
    DataVar& operator()(const std::string& name) { return getValue(name); }
    const DataVar& operator()(const std::string& name) const { return getValue(name); }
    DataVar& operator()(const std::string& name, bool create);
    bool getValue(const std::string& name, double& out) const;
    bool getValue(const std::string& name, long long& out) const;
    bool getValue(const std::string& name, bool& out) const;
    bool getValue(const std::string& name, std::string& out) const;
    bool getValue(const std::string& name, std::wstring& out) const;
    bool getValue(const std::string& name, Data& out) const;
    bool getValue(const std::string& name, DataRef& out) const;
    bool getValue(const std::string& name, DataVar& out) const;
    bool getBool(const std::string& name, bool defaultValue) const;
    long long getInt(const std::string& name, long long defaultValue) const;
    double getReal(const std::string& name, double defaultValue) const;
    const std::string& getString(const std::string& name, const std::string& defaultValue) const;

    Data& setValue(const std::string& name, const std::string& v, bool create = true);
    Data& setValue(const std::string& name, const char* v, bool create = true);
    Data& setValue(const std::string& name, long long v, bool create = true);
    Data& setValue(const std::string& name, int v, bool create = true);
    Data& setValue(const std::string& name, bool v, bool create = true);
    Data& setValue(const std::string& name, double v, bool create = true);
    Data& setValue(const std::string& name, const Data& v, bool create = true);
    Data& setValue(const std::string& name, const DataRef& v, bool create = true);
    Data& setValue(const std::string& name, const DataVar& v, bool create = true);
    Data& setCode(const std::string& name, const std::string& code, bool create = true);
    Data& setCode(const std::string& name, const char* code, bool create = true);
    bool removeProperty(const std::string& name);
    void clearProperty();
    property_iterator property_begin();
    property_iterator property_end();
    const_property_iterator const_property_begin() const;
    const_property_iterator const_property_end() const;

    // Text form.
    bool writeToString(std::string& out) const;
    bool save(const std::wstring& path) const;
    bool readFromString(const std::string& text);
    bool load(const std::wstring& path);
    // A file path taken as it stands, not looked up in the resource folders.
    bool loadFile(const std::wstring& filePath);

    // Buffer form; readFromBuffer advances pos past what it read.
    bool writeToBuffer(std::string& out) const;
    bool readFromBuffer(const std::string& in, int& pos);

private:
    friend class DataWeakRef;
    friend class DataRef;
    friend class DataTextReader;
    friend class DataTextWriter;
    friend class DataBufferCodec;

    // Reads the text file at filePath; name is what parse errors call it.
    bool readFile(const std::wstring& filePath, const std::wstring& name);

    struct ChildLists {
        std::vector<Data*> ordered;    // document order
        std::vector<Data*> byKeyword;  // keyword order, equal keywords in order of entry
    };
    struct NilTag {};

    explicit Data(NilTag);
    Data(const std::string& keyword, Data* parent);

    bool hasPropertyTable() const { return properties_ != nullptr; }
    bool hasChildLists() const { return children_ != nullptr; }
    PropertyTable& propertyTable();
    ChildLists& childLists();
    DataWeakRef* weakRecord();

    // Index search of a keyword (the entry the halving probe meets first), or null.
    Data* findByKeyword(const std::string& keyword) const;
    // First position in the keyword index whose keyword is not less than keyword.
    size_t lowerBound(const std::string& keyword) const;
    void indexInsert(Data* child);
    void indexRemove(Data* child);
    // Places a detached node at position i (clamped) of this node's children.
    Data& attachChild(Data* child, int i);
    // Unlinks a child from both lists without destroying it.
    void detachChild(Data* child);
    // Bulk filling: appends a detached node to the ordered children only; the keyword index is
    // made whole again by rebuildKeywordIndex before anything searches it.
    void appendUnindexed(Data* child);
    void rebuildKeywordIndex();
    void renumber(size_t from);
    void copyPropertiesFrom(const Data& source);
    void appendClonesOf(const Data& source);
    Data* cloneImpl(bool withChildren) const;
    bool copyFromImpl(const Data& source, bool withKeyword, bool withChildren);
    const Data* walk(Path& path, int createMode) const;
    const DataVar* walkValue(Path& path) const;
    bool sortImpl(IDataCompare* compare, bool recursive);

    std::string keyword_;
    PropertyTable* properties_ = nullptr;
    ChildLists* children_ = nullptr;
    Data* parent_;
    int index_ = 0;
    DataWeakRef* weak_ = nullptr;
};

}  // namespace kx
