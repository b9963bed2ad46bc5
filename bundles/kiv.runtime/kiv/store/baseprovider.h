#pragma once
// The built-in in-memory object store of a table.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv/store/btablemetadefine.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/objectentry.h"
#include "kiv/store/objectidindex.h"
#include "kivcommon/api.h"

namespace kiv {

class ByteArray;

// Field definitions, the ordered objects with their ids, an id index and the cells column by
// column.
class KIV_API BaseProvider : public IProvider {
public:
    BaseProvider();
    ~BaseProvider() override;
    BaseProvider(const BaseProvider&) = delete;
    BaseProvider& operator=(const BaseProvider&) = delete;

    void fields(std::vector<std::wstring>& names) const override;
    bool setField(int column, const BFieldDefine* define) override;
    bool setMetaDefine(const std::wstring& metaId) override;
    BTableMetaDefine& metaDefine() override { return *m_define; }
    const BTableMetaDefine& metaDefine() const { return *m_define; }
    bool removeField(const std::wstring& name) override;
    int count() const override { return static_cast<int>(m_objects.size()); }
    bool resize(int n) override;
    int append(std::string& id) override;
    bool remove(int index) override;
    void clear() override { clearAll(false); }
    const std::string& objectId(int index) const override;
    bool hasObjectId(int index) const override {
        return validIndex(index) && (m_states[static_cast<size_t>(index)] & OBJECT_NO_ID) == 0;
    }
    int objectIndex(const std::string& id) const override;
    bool setObjectInformation(int index, uint32_t information) override;
    bool getObjectInformation(int index, uint32_t& information) const override;
    const BFieldDefine* getValue(int index, const std::wstring& field, std::string& id,
                                 data::Variant::Value& value, uint8_t& status,
                                 const BMetaDefine::Field** realField) const override;
    const BFieldDefine* peekValue(int index, const std::wstring& field, const std::string*& id,
                                  data::Variant::Value& value, uint8_t& status,
                                  const BMetaDefine::Field** realField) const override;
    bool cellAt(int index, int column, data::Variant::Value& value, uint8_t& status) const override;
    const BFieldDefine* setValue(int index, const std::wstring& field, type::DATA_TYPE kind,
                                 const data::Variant::Value& value, bool& changed) override;
    const BFieldDefine* setValueAt(int index, const BFieldDefine& define, const std::wstring& field,
                                   type::DATA_TYPE kind, const data::Variant::Value& value,
                                   bool& changed) override;
    FieldHandle fieldHandle(const std::wstring& field) const override;
    bool holds(const FieldHandle& field) const override {
        return field.define != nullptr && field.layout == m_define->layout();
    }
    bool peekCell(int index, const FieldHandle& field, const std::string*& id,
                  data::Variant::Value& value, uint8_t& status) const override;
    const BFieldDefine* setCell(int index, const FieldHandle& field, type::DATA_TYPE kind,
                                const data::Variant::Value& value, bool& changed) override;
    void getIdArray(std::vector<std::string>& ids) const override;
    bool createByIdArray(const std::vector<std::string>& ids) override;
    void clearObjectIndex() override { m_idIndex.clear(); }
    bool setObjectIdAndInformation(int index, const std::string& id, uint32_t information) override;
    int appendObjectById(const std::string& id) override;
    bool copyObjectFrom(const BTable& source, const std::string& id, bool& appended) override;
    bool copyFieldFrom(const BTable& source, const std::string& id, const std::wstring& field,
                       bool& appended) override;
    bool copyFieldAt(const IProvider& source, int sourceIndex, int index,
                     const std::wstring& field) override;
    bool getFieldEditStatus(int index, const std::wstring& field, uint8_t& status) const override;
    bool setFieldEditStatus(int index, const std::wstring& field, uint8_t status,
                            bool replace) override;
    IProvider* cloneObjects(const std::vector<std::string>& ids) const override;
    IProvider* clone(const std::string& id, bool all) const override;
    bool updateObjectId(const std::map<std::string, std::string>& ids) override;
    bool reorder(const std::vector<int>& order) override;

    // Removes every object with its values; with clearDefine the field definitions too.
    void clearAll(bool clearDefine);

    // Room for n objects in all; a reader filling a new store then adds objects and values in
    // order.
    void reserve(size_t n) override;
    // Appends an object without a place in the id index, for a reader filling a new store;
    // indexAppended then indexes the objects appended so, before the store is used.
    void appendUnindexed(std::string id, uint32_t information);
    // Indexes every object of a store filled by appendUnindexed alone; false when a non-empty
    // id is held twice (empty ids may repeat, as setObjectIdAndInformation lets them: the index
    // keeps the first).
    bool indexAppended();
    // True for the fields whose values readValue reads: texts and fixed-width values.
    static bool readsInPlace(const BFieldDefine& define);
    // Reads a value of the field's own value type in its binary form (after the kind byte)
    // straight into the cell; false, the cell then empty, when the bytes hold no such value.
    bool readValue(int index, const BFieldDefine& define, const ByteArray& in);

private:
    bool validIndex(int index) const { return index >= 0 && index < count(); }
    const BFieldDefine* findField(int index, const std::wstring& field) const;
    int addObject(const std::string& id);
    // Appends an object without cell values and without a place in the id index.
    void pushObject(std::string id, uint8_t state);
    void setId(size_t index, const std::string& id);
    bool isWritten(int index) const {
        return (m_states[static_cast<size_t>(index)] & OBJECT_WRITTEN) != 0;
    }
    // Takes the id out of the index and renumbers the objects behind it.
    void eraseId(const std::string& id, int index);
    // The object's cell at the column, the object then counting as written.
    FieldCell& writableCell(int index, int column);
    // Releases every value of the object's cells, which stay in their columns.
    void releaseCells(int index);
    // The source's store and the object's position there, with this store's index for it.
    int prepareCopy(const BTable& source, const std::string& id, bool& appended,
                    const IProvider*& from, int& sourceIndex);
    bool copyCell(const IProvider& from, int sourceIndex, int index, const BFieldDefine& define,
                  bool clearUnreadable);
    // Appends a deep copy of another store's object (of the same field definitions).
    void appendCopy(const BaseProvider& source, int sourceIndex);
    bool resolveDynamicPart(const FieldCell& cell, const BFieldDefine& define,
                            const std::wstring& name, data::Variant::Value& value,
                            const BMetaDefine::Field*& part) const;
    bool writeDynamicPart(FieldCell& cell, const BFieldDefine& define, const std::wstring& name,
                          type::DATA_TYPE kind, const data::Variant::Value& value) const;

    std::unique_ptr<BTableMetaDefine> m_define;
    std::vector<ObjectEntry> m_objects;
    // ObjectState bits by object, as long as m_objects.
    std::vector<uint8_t> m_states;
    // Struct of arrays: one column of cells per field, by the field's index, each as long as
    // m_objects (empty columns while there are no objects).
    std::vector<FieldColumn> m_columns;
    // The text objects of the text cells.
    TextPool m_texts;
    // Rows by id, the ids themselves read from m_objects.
    ObjectIdIndex m_idIndex;
};

}  // namespace kiv
