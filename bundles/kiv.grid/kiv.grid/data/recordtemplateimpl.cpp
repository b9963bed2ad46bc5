#include "kiv.grid/data/recordtemplateimpl.h"

#include "kiv.grid/engine/recordtemplate.h"

namespace kiv::grid {

RESULT RecordTemplateImpl::attachTemplate(RecordTemplateData* data) {
    data_ = data;
    return data != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT RecordTemplateImpl::setId(const std::string& name) {
    if (data_ == nullptr) return RESULT_NONE;
    data_->setName(name);
    return RESULT_OK;
}

RESULT RecordTemplateImpl::id(std::string& name) {
    if (data_ == nullptr) return RESULT_NONE;
    name = data_->name();
    return RESULT_OK;
}

RESULT RecordTemplateImpl::fieldCount(int& count) {
    if (data_ == nullptr) return RESULT_NONE;
    count = data_->fieldCount();
    return RESULT_OK;
}

RESULT RecordTemplateImpl::axisCount(int& count) {
    if (data_ == nullptr) return RESULT_NONE;
    count = data_->axisCount();
    return RESULT_OK;
}

RESULT RecordTemplateImpl::pixelsSizeTotal(int& size) {
    if (data_ == nullptr) return RESULT_NONE;
    size = data_->pixelsSizeTotal();
    return RESULT_OK;
}

RESULT RecordTemplateImpl::setDefaultSize(int size) {
    if (data_ == nullptr) return RESULT_NONE;
    data_->setDefaultSize(size);
    return RESULT_OK;
}

RESULT RecordTemplateImpl::defaultSize(int& size) {
    if (data_ == nullptr) return RESULT_NONE;
    size = data_->defaultSize();
    return RESULT_OK;
}

RESULT RecordTemplateImpl::setField(const std::string& name, int column, int row, int columnSpan,
                                    int rowSpan, const std::string& cellType,
                                    const std::string& style, int required) {
    if (data_ == nullptr) return RESULT_NONE;
    const TemplateContext* registry = data_->registry();
    const CellType* type = registry != nullptr ? registry->cellType(cellType) : nullptr;
    return data_->setField(name, column, row, columnSpan, rowSpan, type, style, required != 0);
}

RESULT RecordTemplateImpl::describe(const TemplateField* f, int& column, int& row, int& columnSpan,
                                    int& rowSpan, std::string& cellType, std::string& style,
                                    int& required) {
    if (f == nullptr) return RESULT_NONE;
    column = f->column;
    row = f->row;
    columnSpan = f->columnSpan;
    rowSpan = f->rowSpan;
    cellType = f->cellType != nullptr ? f->cellType->id : std::string();
    style = f->styleName;
    required = f->required ? 1 : 0;
    return RESULT_OK;
}

RESULT RecordTemplateImpl::field(const std::string& name, int& column, int& row, int& columnSpan,
                                 int& rowSpan, std::string& cellType, std::string& style,
                                 int& required) {
    if (data_ == nullptr) return RESULT_NONE;
    return describe(data_->field(name), column, row, columnSpan, rowSpan, cellType, style,
                    required);
}

RESULT RecordTemplateImpl::fieldAt(int index, std::string& name, int& column, int& row,
                                   int& columnSpan, int& rowSpan, std::string& cellType,
                                   std::string& style, int& required) {
    if (data_ == nullptr) return RESULT_NONE;
    const TemplateField* f = data_->fieldAt(index);
    if (f == nullptr) return RESULT_NONE;
    name = f->name;
    return describe(f, column, row, columnSpan, rowSpan, cellType, style, required);
}

RESULT RecordTemplateImpl::removeField(const std::string& name) {
    if (data_ == nullptr) return RESULT_NONE;
    return data_->removeField(name);
}

RESULT RecordTemplateImpl::clearFields() {
    if (data_ == nullptr) return RESULT_NONE;
    data_->clearFields();
    return RESULT_OK;
}

RESULT RecordTemplateImpl::addSize(int size) {
    if (data_ == nullptr) return RESULT_NONE;
    data_->addSize(size);
    return RESULT_OK;
}

RESULT RecordTemplateImpl::size(int index, int& size) {
    if (data_ == nullptr) return RESULT_NONE;
    size = data_->size(index);
    return RESULT_OK;
}

RESULT RecordTemplateImpl::clearSizes() {
    if (data_ == nullptr) return RESULT_NONE;
    data_->clearSizes();
    return RESULT_OK;
}

RESULT RecordTemplateImpl::update() {
    if (data_ == nullptr) return RESULT_NONE;
    data_->update();
    return RESULT_OK;
}

}  // namespace kiv::grid
