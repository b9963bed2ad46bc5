#pragma once
// A record template: the block of cells one row object is laid out in (fields at columns and
// rows with spans, each with a cell type and a style) and the sizes of the block's rows.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv/base/result.h"
#include "kiv/component/icomponent.h"

namespace kiv::data {
class Record;
}

namespace kiv::grid {

class IStyleTable;
class RowItem;
class Track;

// How a cell is rendered, formatted, edited and validated (by names in the data factory).
struct CellType {
    std::string id;
    std::string dataType;
    std::wstring renderName;
    std::wstring formatorName;
    std::wstring editorName;
    std::wstring validatorName;
    // Given to each new formator and validator; null for none.
    std::shared_ptr<const data::Record> formatorSettings;
    std::shared_ptr<const data::Record> validatorSettings;
};

struct ComponentRelease {
    void operator()(IComponent* component) const { component->release(); }
};
using OwnedComponent = std::unique_ptr<IComponent, ComponentRelease>;

class RecordTemplateData;

// One cell of a template's block. Keeps its style by name: the entry is found again in the
// style table whenever the table's change counter moved.
struct TemplateField {
    std::string name;
    int column = 0;
    int row = 0;
    int columnSpan = 1;
    int rowSpan = 1;
    bool required = false;
    std::string styleName;
    int index = 0;
    const CellType* cellType = nullptr;
    RecordTemplateData* owner = nullptr;
    // Made from the cell type when the field is set; the field's renders format with it.
    OwnedComponent formator;

    int columnEnd() const { return column + columnSpan; }
    int rowEnd() const { return row + rowSpan; }
    // The style component to draw with: the named style, else the table's default; null
    // without a table.
    IComponent* style(IStyleTable* table);

private:
    IComponent* style_ = nullptr;
    IStyleTable* styleTable_ = nullptr;
    unsigned int styleChanges_ = 0;
    bool styleResolved_ = false;
};

// The render cache's keys of a field's render for a row: "<row serial>:<field>" for a render
// of that row alone, "<template>:<field>" for one shared by the template's rows.
std::string ownerRenderKey(const TemplateField& field, const RowItem& row);
std::string sharedRenderKey(const TemplateField& field);

// A rectangle of a placed field, inclusive bounds.
struct FieldRect {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

class ColumnAxis;
struct TrackSegment;

// What a template reads from the registry that holds it.
class TemplateContext {
public:
    // The data factory fields make their formators with; not owned.
    virtual IComponent* dbFactory() const = 0;
    virtual const CellType* cellType(const std::string& id) const = 0;

protected:
    ~TemplateContext() = default;
};

// The block geometry and fields of one template.
class RecordTemplateData {
public:
    static constexpr int kDefaultSize = 22;
    // Columns and rows of a block stay below this.
    static constexpr int kMaxCells = 1024;

    explicit RecordTemplateData(std::string name, TemplateContext* registry = nullptr);
    // Detaches and releases the component.
    ~RecordTemplateData();
    RecordTemplateData(const RecordTemplateData&) = delete;
    RecordTemplateData& operator=(const RecordTemplateData&) = delete;

    const std::string& name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    TemplateContext* registry() const { return registry_; }
    // The template's "kiv.grid.RecordTemplate" component, owned; null when none was made.
    IComponent* component() const { return component_; }
    void setComponent(IComponent* component) { component_ = component; }

    // 0 for a negative position, a span below 1 or a block reaching past kMaxCells.
    RESULT setField(const std::string& name, int column, int row, int columnSpan, int rowSpan,
                    const CellType* cellType, const std::string& styleName, bool required);
    TemplateField* field(const std::string& name) const;
    TemplateField* fieldAt(int index) const;
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    RESULT removeField(const std::string& name);
    void clearFields();

    void addSize(int size);
    // Row i's size, the default size past the sizes (and for a negative index).
    int size(int index) const;
    void clearSizes() { sizes_.clear(); }
    int sizeCount() const { return static_cast<int>(sizes_.size()); }
    int defaultSize() const { return defaultSize_; }
    void setDefaultSize(int size);

    // Recomputes the totals; they are stale after field and size changes until then.
    void update();
    int pixelsSizeTotal() const { return pixelsSizeTotal_; }
    int axisCount() const { return axisCount_; }
    int rowCount() const { return rowCount_; }
    TemplateField* lastField() const { return lastField_; }

    // The first field covering cell (column, row), null when none.
    TemplateField* findField(int column, int row) const;
    // Summed sizes of rows first..last, 0 when last < first.
    int rowsExtent(int first, int last) const;
    // Appends the block's row segments to a vertical track from position, cut by offset
    // pixels scrolled off its top; advances nextIndex and position.
    void rowSegments(Track& track, int offset, int& nextIndex, int& position, int part,
                     RowItem* row, unsigned char parity) const;
    // Places a field of the row whose segment is rowSegment: its full and visible rectangles,
    // grid-relative. False when the field lies outside the laid-out part.
    bool fieldRect(const TemplateField& field, const ColumnAxis& axis, const Track& columns,
                   const Track& rows, const TrackSegment& rowSegment, FieldRect& cell,
                   FieldRect& visible) const;

private:
    std::string name_;
    int pixelsSizeTotal_ = 0;
    int axisCount_ = 0;
    int rowCount_ = 0;
    int defaultSize_ = kDefaultSize;
    std::vector<int> sizes_;
    TemplateField* lastField_ = nullptr;
    std::vector<std::unique_ptr<TemplateField>> fields_;
    std::map<std::string, TemplateField*> byName_;
    TemplateContext* registry_;
    IComponent* component_ = nullptr;
};

}  // namespace kiv::grid
