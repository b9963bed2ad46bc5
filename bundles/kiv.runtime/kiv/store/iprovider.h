#pragma once
// The object store behind a table's data.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kiv/data/variant.h"
#include "kiv/store/fieldhandle.h"
#include "kiv/store/metadefine.h"
#include "kivcommon/api.h"

namespace kiv {

class BFieldDefine;
class BTable;
class BTableMetaDefine;

// Objects with unique ids, one typed cell per object and field. An object's index is its
// position 0..count-1; every operation that takes an index refuses one outside that range.
class KIV_API IProvider {
public:
    virtual ~IProvider() = default;

    virtual void fields(std::vector<std::wstring>& names) const = 0;
    // Puts a field at a column (later columns move up); null removes the field at the column.
    virtual bool setField(int column, const BFieldDefine* define) = 0;
    virtual bool setMetaDefine(const std::wstring& metaId) = 0;
    virtual BTableMetaDefine& metaDefine() = 0;
    virtual bool removeField(const std::wstring& name) = 0;
    virtual int count() const = 0;
    virtual bool resize(int n) = 0;
    virtual int append(std::string& id) = 0;
    // Room for n objects in all, so that appends up to n do not move the storage.
    virtual void reserve(size_t n) { (void)n; }
    virtual bool remove(int index) = 0;
    virtual void clear() = 0;
    virtual const std::string& objectId(int index) const = 0;
    // True when the object at the index has a non-empty id.
    virtual bool hasObjectId(int index) const = 0;
    virtual int objectIndex(const std::string& id) const = 0;
    virtual bool setObjectInformation(int index, uint32_t information) = 0;
    virtual bool getObjectInformation(int index, uint32_t& information) const = 0;
    // Raw read of one cell; null on failure. `field` is only written when given.
    virtual const BFieldDefine* getValue(int index, const std::wstring& field, std::string& id,
                                         data::Variant::Value& value, uint8_t& status,
                                         const BMetaDefine::Field** realField) const = 0;
    // As getValue, but `id` points at the store's own id, valid until the store next changes:
    // a read copies nothing.
    virtual const BFieldDefine* peekValue(int index, const std::wstring& field,
                                          const std::string*& id, data::Variant::Value& value,
                                          uint8_t& status,
                                          const BMetaDefine::Field** realField) const = 0;
    // As peekValue without the id: none is looked up or made.
    virtual const BFieldDefine* peekFieldValue(int index, const std::wstring& field,
                                               data::Variant::Value& value, uint8_t& status,
                                               const BMetaDefine::Field** realField) const = 0;
    // The raw value and status of the cell at a column, the whole value of a dynamic field;
    // false outside the objects or columns.
    virtual bool cellAt(int index, int column, data::Variant::Value& value,
                        uint8_t& status) const = 0;
    // Raw write of one cell converted to the field's type; kind -1 clears it. Null on failure.
    virtual const BFieldDefine* setValue(int index, const std::wstring& field, type::DATA_TYPE kind,
                                         const data::Variant::Value& value, bool& changed) = 0;
    // As setValue, with `define` what metaDefine() finds for `field`.
    virtual const BFieldDefine* setValueAt(int index, const BFieldDefine& define,
                                           const std::wstring& field, type::DATA_TYPE kind,
                                           const data::Variant::Value& value, bool& changed) = 0;
    // A handle on the plain field of the name, for the reads and writes by handle below; an
    // unresolved handle for an unknown name, a dynamic field or one of its parts (those go by
    // name).
    virtual FieldHandle fieldHandle(const std::wstring& field) const = 0;
    // True while the handle is this store's for its present fields.
    virtual bool holds(const FieldHandle& field) const = 0;
    // As peekValue for the handle's field; false outside the objects or for a handle the store
    // does not hold.
    virtual bool peekCell(int index, const FieldHandle& field, const std::string*& id,
                          data::Variant::Value& value, uint8_t& status) const = 0;
    // As peekCell without the id.
    virtual bool peekCellValue(int index, const FieldHandle& field, data::Variant::Value& value,
                               uint8_t& status) const = 0;
    // As setValueAt for the handle's field; null outside the objects, for a value the field
    // does not take or for a handle the store does not hold.
    virtual const BFieldDefine* setCell(int index, const FieldHandle& field, type::DATA_TYPE kind,
                                        const data::Variant::Value& value, bool& changed) = 0;
    virtual void getIdArray(std::vector<std::string>& ids) const = 0;
    // Replaces all objects by empty objects with these ids; false (nothing changed) when an id
    // repeats.
    virtual bool createByIdArray(const std::vector<std::string>& ids) = 0;
    virtual void clearObjectIndex() = 0;
    virtual bool setObjectIdAndInformation(int index, const std::string& id,
                                           uint32_t information) = 0;
    virtual int appendObjectById(const std::string& id) = 0;
    virtual bool copyObjectFrom(const BTable& source, const std::string& id, bool& appended) = 0;
    virtual bool copyFieldFrom(const BTable& source, const std::string& id,
                               const std::wstring& field, bool& appended) = 0;
    // As copyFieldFrom, between objects already found: the source's object at sourceIndex into
    // this store's object at index. False outside either store's objects or for an unknown field.
    virtual bool copyFieldAt(const IProvider& source, int sourceIndex, int index,
                             const std::wstring& field) = 0;
    virtual bool getFieldEditStatus(int index, const std::wstring& field,
                                    uint8_t& status) const = 0;
    virtual bool setFieldEditStatus(int index, const std::wstring& field, uint8_t status,
                                    bool replace) = 0;
    // New stores; the caller owns them.
    virtual IProvider* cloneObjects(const std::vector<std::string>& ids) const = 0;
    virtual IProvider* clone(const std::string& id, bool all) const = 0;
    // Renames objects and single-reference values; true when anything changed. A renaming that
    // would leave two objects with one id is refused and changes nothing.
    virtual bool updateObjectId(const std::map<std::string, std::string>& ids) = 0;
    // Puts the objects in a new order: order[i] is the present index of the object that goes to
    // position i. False, with nothing changed, unless order is a permutation of the indexes.
    virtual bool reorder(const std::vector<int>& order) = 0;
};

}  // namespace kiv
