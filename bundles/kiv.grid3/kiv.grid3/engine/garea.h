#pragma once
// GArea: the layout template of one grid line (the column header, a body line, or the line of
// one table's records in a tree): a cell table whose cells may carry a bind, whose parts (a
// field through a render, a header label, a static text, an image, the row number) are laid out
// side by side in the cell, painted, hit-tested and exported. An area never holds record data:
// values come from the line being drawn (GLineContext). GAreaSet keeps the areas of the tables
// of a record tree ("repeat" areas) and finds or generates the one for a table.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QVariant>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kiv.grid3/cells/areacells.h"
#include "kiv.grid3/cells/irender.h"
#include "kiv/data/record.h"
#include "kiv/store/btree.h"
#include "kiv/store/metadefine.h"

class GAreaPart;
class GCellFrame;
class GGrid;
class GridContext;
class QColor;
class QPainter;

namespace kiv {
class BTableMetaDefine;
namespace mvc3 {
class IDBView;
}
}  // namespace kiv

// What a bind is painted, measured, hit-tested or exported for: the grid, the cell frame (none
// in the export), the line's record node (empty without a line) and row index.
struct GLineContext {
    GGrid* grid = nullptr;
    GCellFrame* frame = nullptr;
    kiv::BTree record;
    int row = 0;
};

class GArea : public GCellTable {
public:
    class Bind;

    GArea() = default;
    ~GArea() override;

    // Deletes every bind with its parts and every cell.
    void clearBinds();
    // Takes the cell under its name; false, the cell left with the caller, when the name is
    // taken.
    bool addCell(std::unique_ptr<GCell>& cell);
    // Stores the bind under its cell's name, replacing a bind of that name.
    void addBind(std::unique_ptr<Bind> bind);

    std::vector<std::wstring> cellOrder() const { return order; }
    void markFirstDataBind();
    void collectEditParts();
    // The extent and order, the first data bind, the edit parts.
    void finish();
    bool differsFromView(kiv::mvc3::IDBView* view) const;
    void readCheckStates(const kiv::data::Record& states);
    void writeCheckStates(kiv::data::Record& states) const;
    bool checkedFields(kiv::data::Record& out) const;
    void filterFields(std::vector<std::wstring>& keys, std::vector<std::wstring>& filters) const;
    void groupFields(std::vector<std::wstring>& keys) const;
    // The first part, in bind order, whose key is the field; null when none.
    GAreaPart* findPart(const std::wstring& field) const;

    // From an area definition record (areadefinition.cpp); always true.
    bool read(GGrid* grid, const kiv::data::Record& def, bool isHeader);
    std::unique_ptr<Bind> createBind(GGrid* grid, GCell* cell, const std::wstring& name,
                                     const kiv::data::Record& cellDef);
    // One label per column of the bound view; false without data.
    bool buildDefaultHeader(GGrid* grid);
    // One data cell per column of the bound view whose field the table holds; always true.
    bool buildFromTable(GGrid* grid, const kiv::BTableMetaDefine& table, const std::wstring& prefix,
                        int& counter);
    // One data cell per value field of the definition and of those it refers to, each
    // definition visited once.
    void buildFromMeta(const kiv::BMetaDefine& meta, const std::wstring& prefix, int& counter,
                       std::set<std::wstring>& visited);
    bool writeTemplate(kiv::data::Record& out, const QColor& background) const;
    bool writeData(kiv::data::Record& out, GGrid* grid, int position, const std::string& key,
                   const std::string& templateName) const;

    std::string tableName;
    std::map<std::wstring, std::unique_ptr<Bind>> binds;
    // Parts that are editable and name an editor, in cell order (not owned).
    std::vector<GAreaPart*> editParts;

private:
    // A generated data cell with its bind and major part; false when the name is taken.
    bool addDataCell(const std::wstring& name, int column, int row);
};

// A piece of a bind (GArea::Bind::Part): measured, drawn side by side in the bind's cell,
// edited and exported.
class GAreaPart : public G3::IRenderData {
public:
    enum Type {
        Spacer = 0,
        Field = 1,
        MeasuredField = 2,
        Label = 3,
        MultiSortLabel = 4,
        StaticText = 5,
        Image = 6,
        Expression = 7
    };
    enum SizePolicy { Fixed = 0, Automatic = 3, Expanding = 4 };

    GAreaPart(const std::wstring& key, const std::wstring& renderName,
              const std::wstring& editorName, float prefWidth, float prefHeight, int type,
              bool editable, GCellStyle* style);
    virtual ~GAreaPart() = default;

    const kiv::data::Record& renderOptions() override { return renderOptionsRecord; }
    // The cached shared render, else the cache's render under this part's own key ("%s-%x"
    // of the render name and the part's serial).
    G3::IRender* render(G3::IController* controller);
    bool hasEditor() const { return editable && !editorName.empty(); }

    void paint(GLineContext& line, QPainter* painter, const QRectF& partRect, const QRectF& clip);
    bool isElided(GLineContext& line, QPainter* painter, const QRectF& partRect);
    void tooltipValues(GLineContext& line, QList<QVariant>& out);
    void writeTemplate(kiv::data::Record& out) const;
    void writeData(kiv::data::Record& out, GLineContext& line) const;

    std::wstring text;
    std::wstring key;
    float preferredWidth = 0;
    float preferredHeight = 0;
    int sizePolicy = Automatic;
    int type = Spacer;
    std::wstring renderName;
    std::wstring editorName;
    kiv::data::Record editorOptions;
    bool editable = false;
    bool groupable = false;
    bool listEditor = false;
    std::wstring filter;
    GCellStyle* style = nullptr;
    kiv::data::Record renderOptionsRecord;
    float x = 0;
    float width = 0;
    float measuredWidth = 0;
    GArea::Bind* bind = nullptr;

private:
    G3::IRender* render_ = nullptr;
    std::uint64_t renderGeneration_ = 0;
    std::uint64_t serial_ = 0;
};

class GArea::Bind {
public:
    using Part = GAreaPart;
    enum Kind {
        Data = 0,
        StaticText = 1,
        Image = 2,
        Expression = 3,
        SortHeader = 4,
        MultiSortHeader = 5
    };
    // Sort state bits: sorted ascending (4) or descending (8) by the last click.
    enum Flag { Sortable = 1, SortAscending = 4, SortDescending = 8 };

    Bind(const std::wstring& name, GCell* cell, int kind);

    // False, the part left with the caller, when its key is taken (static texts, images and
    // expressions first get the number of parts held appended to their key).
    bool addPart(std::unique_ptr<Part>& part, bool major);
    // The grid's style of (recordId, major key), else of the major key, else the cell's; for
    // data binds with a major key only.
    void resolveStyle(GridContext* grid, const std::string& recordId);
    void restoreStyle();

    // bindlayout.cpp
    bool layout(GLineContext& line, const QRectF& cellRect, const QRectF& clip);
    void paint(GLineContext& line, QPainter* painter, const QRectF& cellRect, const QRectF& clip);
    bool isElided(GLineContext& line, const QRectF& cellRect, const QRectF& clip);
    void tooltipValues(GLineContext& line, QList<QVariant>& out);
    Part* partAt(GLineContext& line, const QRectF& cellRect, const QRectF& clip, const QPointF& pos,
                 bool& onMarker);
    int headerZone(GGrid* grid, const QRectF& cellRect, const QPointF& pos) const;

    void writeTemplate(kiv::data::Record& out) const;
    void writeData(kiv::data::Record& out, GLineContext& line) const;

    int kind = Data;
    bool firstData = false;
    bool checked = false;
    bool checkable = false;
    std::vector<std::unique_ptr<Part>> parts;
    std::map<std::wstring, Part*> partsByKey;
    std::wstring majorKey;
    Part* majorPart = nullptr;
    GCell* cell = nullptr;
    unsigned char flags = 0;
    GCellStyle* style = nullptr;
};

class GAreaSet {
public:
    explicit GAreaSet(GridContext* grid);
    ~GAreaSet();
    GAreaSet(const GAreaSet&) = delete;
    GAreaSet& operator=(const GAreaSet&) = delete;

    void clear();
    // The area of the table: an area whose definition the table's includes (largest first),
    // the area of that name, else a new one generated from the data; null for an unknown
    // table.
    GArea* areaFor(const std::wstring& tableName);
    // The "repeat" areas, one per child; false at a repeated name (the areas read so far stay).
    bool read(const kiv::data::Record& repeatDef);

    std::map<std::wstring, GArea*> byName;
    std::vector<std::unique_ptr<GArea>> areas;

private:
    GridContext* context_;
    GGrid* grid_;
};

// The field of a path ("a.b" through the reference field "a"), or the nil field.
const kiv::BMetaDefine::Field& findFieldByPath(const kiv::BMetaDefine& meta,
                                               const std::wstring& path);
