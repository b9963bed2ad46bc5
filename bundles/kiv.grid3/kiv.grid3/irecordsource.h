#pragma once
// G3::IRecordSource: the records a data-bound widget or controller works on while no DB view
// is bound, with the cursor and the edit requests a grid makes of them.

#include <memory>
#include <string>

namespace kiv {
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

    // 3 and the node at the key (the cursor record for an empty key); 0 and the nil node when
    // there is none.
    virtual int getRecord(const std::string& key, kiv::BTree& out) = 0;
    // The number of top-level records.
    virtual int topCount() const = 0;
    // 3 when the record at the key has a valid value of the field, else 0.
    virtual int hasField(const std::string& key, const std::wstring& field) = 0;
    // 3 and the cursor key.
    virtual int getCursor(std::string& key) = 0;
    // 3 after moving the cursor to the record and field; 0 for an unknown key.
    virtual int setCursor(const std::string& key, const std::wstring& field) = 0;
    // Whether an edit of the field may begin: 3 when it may.
    virtual int requestEnterEdit(const std::string& key, const std::wstring& field) = 0;
    // Reports a value being typed (under "" of the values): 3 when accepted.
    virtual int requestEditing(const std::string& key, const std::wstring& field,
                               const kiv::data::Record& values) = 0;
    // Ends an edit: writes the value under "" of the values into the field; 3 when done, 0
    // when refused.
    virtual int setFieldValue(const std::string& key, const std::wstring& field,
                              const kiv::data::Record& values) = 0;
};

// The local source of an object (which it may read back, e.g. its data generation).
std::unique_ptr<IRecordSource> createRecordSource(DBObject& owner);

}  // namespace G3
