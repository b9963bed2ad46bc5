#pragma once
// RecordTemplateImpl ("kiv.grid.RecordTemplate"): a record template as a component. It keeps
// only the template it is attached to (its owner), which detaches it before it goes.

#include <cstdint>

#include "kiv.grid/griddefaults.h"
#include "kiv.grid/irecordtemplate.h"
#include "kiv/kit/accessors.h"

namespace kiv::grid {

struct TemplateField;

class RecordTemplateImpl : public GridDefaults<kit::PropertiesByName<IRecordTemplate>> {
public:
    uint64_t owner() const override { return reinterpret_cast<uint64_t>(data_); }
    bool isReady() override { return data_ != nullptr; }

    RESULT setId(const std::string& name) override;
    RESULT id(std::string& name) override;
    RESULT fieldCount(int& count) override;
    RESULT axisCount(int& count) override;
    RESULT pixelsSizeTotal(int& size) override;
    RESULT setDefaultSize(int size) override;
    RESULT defaultSize(int& size) override;
    RESULT setStretchMaxScale(int) override { return RESULT_OK; }
    RESULT stretchMaxScale(int&) override { return RESULT_OK; }
    // Null detaches and answers 0.
    RESULT attachTemplate(RecordTemplateData* data) override;
    RESULT setField(const std::string& name, int column, int row, int columnSpan, int rowSpan,
                    const std::string& cellType, const std::string& style, int required) override;
    RESULT field(const std::string& name, int& column, int& row, int& columnSpan, int& rowSpan,
                 std::string& cellType, std::string& style, int& required) override;
    RESULT fieldAt(int index, std::string& name, int& column, int& row, int& columnSpan,
                   int& rowSpan, std::string& cellType, std::string& style, int& required) override;
    RESULT removeField(const std::string& name) override;
    RESULT clearFields() override;
    RESULT addSize(int size) override;
    RESULT size(int index, int& size) override;
    RESULT reservedTemplateOperation(int) override { return RESULT_OK; }
    RESULT clearSizes() override;
    RESULT update() override;

private:
    static RESULT describe(const TemplateField* f, int& column, int& row, int& columnSpan,
                           int& rowSpan, std::string& cellType, std::string& style, int& required);

    RecordTemplateData* data_ = nullptr;
};

}  // namespace kiv::grid
