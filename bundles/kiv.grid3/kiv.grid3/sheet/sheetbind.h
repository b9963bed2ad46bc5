#pragma once
// GSheetBind: the content of one sheet cell, a row of typed parts side by side, the field name
// of its principal part and the cell's style, kept in the "bind" child of the cell record.
// Every part takes a serial from its sheet's GSheetSerials when it is made: the handle callers
// name it by, valid while the part lives.

#include <QFont>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kiv.grid3/cells/irender.h"
#include "kiv.grid3/value/cellstyle.h"
#include "kiv.grid3/value/sharedcellstyle.h"
#include "kiv.grid3/value/stylerecordwriter.h"
#include "kiv/data/record.h"

class GCache;
class SheetContext;
class GSheetBind;
class GSheetBindPart;
class QPainter;

// The serial counter of one sheet (cells and parts, from 1) and the live parts by serial.
class GSheetSerials {
public:
    std::uint64_t take() { return next_++; }
    // Where the parts' own renders are kept (dropped with their part).
    GCache* renderCache = nullptr;
    std::uint64_t next() const { return next_; }
    void continueFrom(const GSheetSerials& other) { next_ = other.next_; }

    GSheetBindPart* part(std::uint64_t serial) const;
    void enter(std::uint64_t serial, GSheetBindPart* part) { parts_[serial] = part; }
    void leave(std::uint64_t serial) { parts_.erase(serial); }

private:
    std::uint64_t next_ = 1;
    std::unordered_map<std::uint64_t, GSheetBindPart*> parts_;
};

class GSheetBindPart : public G3::IRenderData {
public:
    enum Type {
        Text = 1,
        Image = 2,
        CheckBox = 3,
        RichText = 4,
        Field = 5,
        Placeholder = 6,
        Value = 7,
        EditorMark = 8,
        Mark = 9,
        AltMark = 10
    };
    enum SizePolicy { Fixed = 0, Automatic = 3, Expanding = 4 };
    static constexpr float kDefaultMinHeight = 8;

    explicit GSheetBindPart(GSheetBind& owner);
    ~GSheetBindPart();
    GSheetBindPart(const GSheetBindPart&) = delete;
    const kiv::data::Record& renderOptions() override { return kiv::data::Record::nil(); }
    GSheetBindPart& operator=(const GSheetBindPart&) = delete;

    std::uint64_t serial() const { return serial_; }
    GSheetBind& bind() const { return *bind_; }

    // Absent keys keep their members; a "style" child gives the part a style of its own
    // (started from the bind's with margins 0), no child drops it. Always true.
    bool read(const kiv::data::Record& record);
    // Only what differs from the defaults, "type" always.
    void write(kiv::data::Record& record) const;
    void readEditorSettings(const kiv::data::Record& record);
    // The label while designing; kept as it was for placeholders and unknown types.
    void displayText(std::wstring& text) const;
    // A text part with an id takes the dictionary's text of that id.
    void applyTextVariable(const std::map<std::string, std::wstring>& dictionary);
    // The part's own style, made from the bind's (margins 0) on first use.
    GCellStyle& ownStyle();
    // The style the part draws with: its own, else the bind's.
    const GCellStyle& drawStyle() const;
    bool hasOwnStyle() const { return style_ != nullptr; }
    // The shared render of the name (kept), else the part's own from the sheet's cache.
    G3::IRender* findRender(SheetContext& sheet);
    // Paints into the part rect (sheet units); `visible` is its visible part. A text part paints
    // in place, its font and pen left on the painter (no state saved, so a printer writes no
    // state back).
    void paint(SheetContext& sheet, QPainter* painter, const QRectF& rect, const QRectF& visible);
    // A text part drawn as one kept line that stays inside the rect is drawn so, unclipped;
    // false, nothing drawn, for any other part.
    bool drawUnclipped(SheetContext& sheet, QPainter* painter, const QRectF& rect,
                       GLineLayouts& lines);
    // A text part drawn from its kept line (its cell's parts all text, the sheet neither in
    // design mode nor wrapping texts): that line placed in the rect at the sheet's font scale,
    // the painter's font and pen set for it; false, nothing placed, for any other.
    bool placeShownLine(float fontScale, QPainter* painter, const QRectF& rect, GShownLine& line);
    // Whether the placed line's ink stays well inside the bounds (see GCellStyle).
    bool shownLineWithin(const QPainter& painter, const GShownLine& line, const QRectF& bounds) {
        return GCellStyle::shownLineWithin(painter, line, lineText_, bounds);
    }
    void drawShownLine(float fontScale, QPainter* painter, const GShownLine& line) const;
    void paintDesign(SheetContext& sheet, QPainter* painter, const QRectF& rect,
                     const QRectF& visible);
    // The natural width of an automatic part among several.
    float measure(SheetContext& sheet, float spacing);
    // Frees the kept layout of its text line and drops its own copy of the drawn text (both made
    // again when next drawn).
    void dropLayout() {
        lineText_.dropLayout();
        dataText_.clear();
    }

    // What a paint reads comes first, so that a drawn part spans few cache lines.
    std::string id;
    std::wstring data;
    int type = Text;
    int sizePolicy = Automatic;
    float minWidth = 0;
    // Set by the bind layout.
    float x = 0;
    float width = 0;
    float naturalWidth = 0;

private:
    // The text of the bound value; false without one.
    bool valueText(SheetContext& sheet, std::wstring& text);
    // A value part without id asks the sheet to resolve its reference.
    void resolveReference(SheetContext& sheet);
    // The text part's text in its style, elided or wrapped by the sheet's text mode.
    void drawText(SheetContext& sheet, QPainter* painter, const QRectF& rect);
    // The data as drawn, kept while the data stays the same.
    const QString& dataText();

    // The width of the text in the style's font at the scale on a device of the dpi (0: no
    // device), kept across paints.
    struct MeasuredText {
        QString text;
        QFont font;
        float scale = -1;
        int dpi = -1;
        float width = 0;
    };
    float textWidth(const GCellStyle& style, float scale, QPaintDevice* device,
                    const QString& text);
    void dropOwnRender();

    GSheetBind* bind_;
    std::unique_ptr<GCellStyle> style_;
    QString dataText_;
    GLineTextMemo lineText_;
    MeasuredText measured_;

public:
    std::wstring field;
    std::wstring subtableDefine;
    float minHeight = kDefaultMinHeight;
    std::wstring render = L"text";
    std::wstring editor;
    bool editable = false;
    std::wstring editorTableName;
    std::wstring editorFieldName;
    bool editorOpened = false;
    kiv::data::Record options;

private:
    G3::IRender* cachedRender_ = nullptr;
    // The key of the part's own render in the sheet's cache, empty while it has none.
    std::wstring renderKey_;
    std::uint64_t serial_;
};

class GSheetBind {
public:
    using Part = GSheetBindPart;

    explicit GSheetBind(GSheetSerials& serials);
    // Sharing the style.
    GSheetBind(GSheetSerials& serials, const GSharedCellStyle& shared);
    ~GSheetBind();
    GSheetBind(const GSheetBind&) = delete;
    GSheetBind& operator=(const GSheetBind&) = delete;

    GSheetSerials& serials() const { return *serials_; }
    void clear();
    // Parts, major and style from a cell record: false when a part could not be made. With
    // `styles`, the style is what the record makes of the default style, shared with the cells
    // read before that read the same (`previous`: the cell record read just before).
    bool read(const kiv::data::Record& cellRecord, GSharedCellStyles* styles = nullptr,
              const kiv::data::Record* previous = nullptr);
    // The "bind" child only when there are parts; the style keys always (through `styles`
    // when given, which copies the records of a style shared with the cell written before).
    void write(kiv::data::Record& cellRecord, GStyleRecordWriter* styles = nullptr) const;
    bool writePart(int index, kiv::data::Record& record) const;
    // The first part whose laid-out span holds x (sheet units, from rect's left).
    Part* partAt(float x) const;
    Part* part(int index) const;
    int partCount() const { return static_cast<int>(parts.size()); }
    Part& addPart(int type);
    bool removePart(int index);
    // Places the parts side by side in rect: false without parts.
    bool layout(SheetContext& sheet, QPainter* painter);
    // Leaves the font and pen of its text parts on the painter.
    void paint(SheetContext& sheet, QPainter* painter);
    void dropLayouts();

    std::vector<std::unique_ptr<Part>> parts;
    QRectF rect;
    QRectF clipRect;
    bool visible = false;
    // The sheet's count of paints when it last drew the cell.
    unsigned paintedIn = 0;
    std::wstring major;
    GSharedCellStyle style;

private:
    // The rect of a part starting at x.
    QRectF partRect(double x, const Part& part) const;
    // A printed cell of one text that stays inside it, on the page, is drawn without a clip:
    // false, nothing drawn, for any other.
    bool printUnclipped(SheetContext& sheet, QPainter* painter);
    // A cell of text parts drawn from their kept lines; without a clip where every line stays
    // inside the cell. False, nothing drawn, for any other cell.
    bool paintShownLines(SheetContext& sheet, QPainter* painter);
    // Paints the parts from the one at `first`, which starts at x, under the clip set.
    void paintParts(SheetContext& sheet, QPainter* painter, std::size_t first, double x);

    GSheetSerials* serials_;
};
