// The local source of a data-bound object: none of its own yet, so it holds no records and
// refuses every write.

#include "kiv.grid3/dbobject.h"
#include "kiv.grid3/irecordsource.h"
#include "kiv/base/result.h"

namespace G3 {

namespace {

class EmptyRecordSource : public IRecordSource {
public:
    int getRecord(const std::string&, kiv::BTree&) override { return kiv::RESULT_NONE; }
    int topCount() const override { return 0; }
    int hasField(const std::string&, const std::wstring&) override { return kiv::RESULT_NONE; }
    bool setFieldValue(const std::string&, const std::wstring&, const kiv::BField&) override {
        return false;
    }
    int requestEditing(const std::string&, const std::wstring&,
                       const kiv::data::Record&) override {
        return kiv::RESULT_NONE;
    }
};

}  // namespace

std::unique_ptr<IRecordSource> createRecordSource(DBObject&) {
    return std::make_unique<EmptyRecordSource>();
}

}  // namespace G3
