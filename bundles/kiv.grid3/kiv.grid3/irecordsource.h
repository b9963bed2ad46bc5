#pragma once
// G3::IRecordSource: the records a data-bound widget or controller works on while no DB view
// is bound.

#include <memory>
#include <string>

namespace kiv {
class BField;
class BTree;
namespace data {
class Record;
}
}  // namespace kiv

namespace G3 {

class DBObject;

class IRecordSource {
public:
    virtual ~IRecordSource() = default;

    // 3 and the node at the key (the cursor record for an empty key); 0 when there is none.
    virtual int getRecord(const std::string& key, kiv::BTree& out) = 0;
    // The number of top-level records.
    virtual int topCount() const = 0;
    // 3 when the record at the key has the field, else 0.
    virtual int hasField(const std::string& key, const std::wstring& field) = 0;
    // Writes the value into the field of the record at the key; false when refused.
    virtual bool setFieldValue(const std::string& key, const std::wstring& field,
                               const kiv::BField& value) = 0;
    // 3 when the edit may go ahead, else 0.
    virtual int requestEditing(const std::string& key, const std::wstring& field,
                               const kiv::data::Record& values) = 0;
};

// The local source of an object (which it may read back, e.g. its marker).
std::unique_ptr<IRecordSource> createRecordSource(DBObject& owner);

}  // namespace G3
