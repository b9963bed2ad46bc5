#include "griddoubles/layoutdoubles.h"

#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"

namespace kiv::mvctest {

namespace {

constexpr const char* kAxisDoubleClass = "kiv.grid.Axis";
constexpr const char* kRepeatAxisDoubleClass = "kiv.grid.RepeatAxis";
constexpr const char* kLayoutGridDoubleClass = "kiv.grid.Grid";

std::string flagText(bool on) {
    return on ? "1" : "0";
}

}  // namespace

RESULT AxisDouble::setSize(int item, int size) {
    note("line " + std::to_string(item) + "=" + std::to_string(size));
    sizes_[item] = size;
    return RESULT_OK;
}

RESULT AxisDouble::getSize(int item, int& size) {
    auto found = sizes_.find(item);
    if (found == sizes_.end()) return RESULT_NONE;
    size = found->second;
    return RESULT_OK;
}

LayoutGridDouble::~LayoutGridDouble() {
    horizontal_.release();
    vertical_.release();
}

void LayoutGridDouble::build(const std::string& id, Journal* journal) {
    id_ = id;
    link(journal, "grid ");
    horizontal_.____attach(createComponent(kAxisDoubleClass, nullptr));
    if (auto* axis = dynamic_cast<AxisDouble*>(horizontal_.component())) {
        axis->link(journal, "hori ");
    }
    vertical_.____attach(createComponent(kRepeatAxisDoubleClass, nullptr));
    if (auto* axis = dynamic_cast<RepeatAxisDouble*>(vertical_.component())) {
        axis->link(journal, "vert ");
    }
}

RESULT LayoutGridDouble::id(std::string& id) {
    id = id_;
    return RESULT_OK;
}

RESULT LayoutGridDouble::setGridLinesVisible(bool horizontal, bool vertical) {
    note("lines " + flagText(horizontal) + " " + flagText(vertical));
    return RESULT_OK;
}

RESULT LayoutGridDouble::setSelectMode(int mode) {
    note("selectMode " + std::to_string(mode));
    return RESULT_OK;
}

RESULT LayoutGridDouble::setSupportHighlight(bool on) {
    note("highlight " + flagText(on));
    return RESULT_OK;
}

RESULT LayoutGridDouble::setAllowDragHoriSize(bool on) {
    note("dragHori " + flagText(on));
    return RESULT_OK;
}

RESULT LayoutGridDouble::setAllowDragVertSize(bool on) {
    note("dragVert " + flagText(on));
    return RESULT_OK;
}

RESULT LayoutGridDouble::setBackgroundColor(unsigned int color) {
    note("background " + std::to_string(color));
    return RESULT_OK;
}

RESULT LayoutGridDouble::setAlternateColors(unsigned int first, unsigned int second, bool perRow) {
    note("alternate " + std::to_string(first) + " " + std::to_string(second) + " " +
         flagText(perRow));
    return RESULT_OK;
}

RESULT LayoutGridDouble::topRow(int index, RowHandle& row) {
    if (index < 0) return RESULT_NONE;
    row = static_cast<RowHandle>(100 + index);
    return RESULT_OK;
}

RESULT LayoutGridDouble::resetRenders(RowHandle row, const std::string& field, bool notify,
                                      bool recursive) {
    note("resetRenders " + std::to_string(row) + " '" + field + "' " + flagText(notify) + " " +
         flagText(recursive));
    return RESULT_OK;
}

RESULT LayoutGridDouble::clearRows() {
    note("clearRows");
    return RESULT_OK;
}

RESULT LayoutGridDouble::rowOf(const data::RecordRef& object, RowHandle& row) {
    if (object.isEmpty() || !object.record().isValid()) return RESULT_NONE;
    std::string guid;
    if (!object.record().getValueByName("____guid", guid) || guid.size() < 2 || guid[0] != 'g' ||
        guid.find_first_not_of("0123456789", 1) != std::string::npos) {
        return RESULT_NONE;
    }
    row = static_cast<RowHandle>(101 + std::stoi(guid.substr(1)));
    return RESULT_OK;
}

RESULT LayoutGridDouble::scrollToRow(RowHandle row) {
    note("scrollToRow " + std::to_string(row));
    return RESULT_OK;
}

RESULT LayoutGridDouble::selectRow(RowHandle row, bool exclusive) {
    note("selectRow " + std::to_string(row) + " " + flagText(exclusive));
    return RESULT_OK;
}

LayoutDouble::~LayoutDouble() {
    for (auto& grid : grids_) grid->release();
}

RESULT LayoutDouble::createGrid(const std::string& id, IComponent*& grid) {
    if (journal_ != nullptr) journal_->add("createGrid " + id);
    auto handle = std::make_unique<Component>();
    handle->____attach(createComponent(kLayoutGridDoubleClass, nullptr));
    auto* made = dynamic_cast<LayoutGridDouble*>(handle->component());
    if (made == nullptr) return RESULT_NONE;
    made->build(id, journal_);
    grid = made;
    grids_.push_back(std::move(handle));
    return RESULT_OK;
}

LayoutGridDouble* LayoutDouble::lastGrid() const {
    return grids_.empty() ? nullptr : dynamic_cast<LayoutGridDouble*>(grids_.back()->component());
}

RESULT RecordTemplateDouble::setDefaultSize(int size) {
    note("defaultRowHeight " + std::to_string(size));
    return RESULT_OK;
}

RESULT RecordTemplateDouble::setField(const std::string& name, int column, int row, int columnSpan,
                                      int rowSpan, const std::string& cellType,
                                      const std::string& style, int required) {
    note("field " + name + " " + std::to_string(column) + "," + std::to_string(row) + "," +
         std::to_string(columnSpan) + "," + std::to_string(rowSpan) + " entity=" + cellType +
         " style=" + style + " required=" + std::to_string(required));
    for (Field& field : fields_) {
        if (field.name != name) continue;
        field.entity = cellType;
        return RESULT_OK;
    }
    fields_.push_back(Field{name, cellType});
    return RESULT_OK;
}

RESULT RecordTemplateDouble::fieldCount(int& count) {
    count = static_cast<int>(fields_.size());
    return RESULT_OK;
}

RESULT RecordTemplateDouble::addSize(int size) {
    note("rowSize " + std::to_string(size));
    return RESULT_OK;
}

RESULT RecordTemplateDouble::reservedTemplateOperation(int value) {
    note("order " + std::to_string(value));
    return RESULT_OK;
}

RESULT RecordTemplateDouble::clearFields() {
    note("clearFields");
    fields_.clear();
    return RESULT_OK;
}

RESULT RecordTemplateDouble::update() {
    note("update");
    return RESULT_OK;
}

}  // namespace kiv::mvctest
