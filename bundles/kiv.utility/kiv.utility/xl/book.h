#pragma once
// A spreadsheet workbook in memory with the operations the spreadsheet component uses: sheets
// with typed cells, row heights, column widths and merged ranges, one font and one format per
// styled cell, custom number formats, and serial dates. `load` reads an Office Open XML
// workbook (".xlsx") or a BIFF one (".xls"); `save` writes Office Open XML.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kiv/data/propertystore.h"

namespace kiv::utility::xl {

enum class CellType { Empty, Number, String, Boolean, Blank, Error };

// Codes are the closed library's: colours 8-63 indexed, 64/65 system and 0x7FFF default.
class Font {
public:
    void setBold(bool bold) { bold_ = bold; }
    void setColor(int color) { color_ = color; }
    void setItalic(bool italic) { italic_ = italic; }
    void setScript(int script) { script_ = script; }
    void setSize(int size) { size_ = size; }
    void setStrikeOut(bool strikeOut) { strikeOut_ = strikeOut; }
    void setUnderline(int underline) { underline_ = underline; }
    void setName(const std::wstring& name) { name_ = name; }

private:
    friend class BookWriter;
    bool bold_ = false;
    std::optional<int> color_;
    bool italic_ = false;
    int script_ = 0;
    std::optional<int> size_;
    bool strikeOut_ = false;
    int underline_ = 0;
    std::optional<std::wstring> name_;
};

class Format {
public:
    void setFont(const Font* font) { font_ = font; }
    void setAlignH(int align) { alignH_ = align; }
    void setAlignV(int align) { alignV_ = align; }
    void setBorder(int style) {
        setBorderTop(style);
        setBorderBottom(style);
        setBorderLeft(style);
        setBorderRight(style);
    }
    void setBorderColor(int color) {
        setBorderTopColor(color);
        setBorderBottomColor(color);
        setBorderLeftColor(color);
        setBorderRightColor(color);
    }
    void setBorderTop(int style) { sides_[0].style = style; }
    void setBorderTopColor(int color) { sides_[0].color = color; }
    void setBorderBottom(int style) { sides_[1].style = style; }
    void setBorderBottomColor(int color) { sides_[1].color = color; }
    void setBorderLeft(int style) { sides_[2].style = style; }
    void setBorderLeftColor(int color) { sides_[2].color = color; }
    void setBorderRight(int style) { sides_[3].style = style; }
    void setBorderRightColor(int color) { sides_[3].color = color; }
    void setBorderDiagonal(int diagonal) { diagonal_ = diagonal; }
    void setBorderDiagonalColor(int color) { diagonalSide_.color = color; }
    void setBorderDiagonalStyle(int style) { diagonalSide_.style = style; }
    void setFillPattern(int pattern) { fillPattern_ = pattern; }
    void setPatternBackgroundColor(int color) { patternBackground_ = color; }
    void setPatternForegroundColor(int color) { patternForeground_ = color; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    void setIndent(int indent) { indent_ = indent; }
    void setLocked(bool locked) { locked_ = locked; }
    // A built-in code (0-49) or one that `Book::addCustomNumFormat` handed out (164 on).
    void setNumFormat(int code) { numFormat_ = code; }
    void setShrinkToFit(bool shrink) { shrinkToFit_ = shrink; }
    void setWrap(bool wrap) { wrap_ = wrap; }

private:
    friend class BookWriter;
    struct Side {
        std::optional<int> style;
        std::optional<int> color;
    };
    const Font* font_ = nullptr;
    std::optional<int> alignH_;
    std::optional<int> alignV_;
    Side sides_[4];
    std::optional<int> diagonal_;
    Side diagonalSide_;
    std::optional<int> fillPattern_;
    std::optional<int> patternBackground_;
    std::optional<int> patternForeground_;
    bool hidden_ = false;
    std::optional<int> indent_;
    bool locked_ = true;
    std::optional<int> numFormat_;
    bool shrinkToFit_ = false;
    bool wrap_ = false;
};

struct Cell {
    CellType type = CellType::Empty;
    double number = 0;
    std::wstring text;
    bool boolean = false;
    bool date = false;               // read: a number shown as a date
    const Format* format = nullptr;  // written
};

struct Range {
    int rowFirst = 0;
    int rowLast = 0;
    int colFirst = 0;
    int colLast = 0;
};

// The cells by (row, column), their nodes from the sheet's own pool rather than a heap block each.
using CellMap = std::map<std::pair<int, int>, Cell, std::less<std::pair<int, int>>,
                         data::PropertyNodeAllocator<std::pair<const std::pair<int, int>, Cell>>>;

class Sheet {
public:
    explicit Sheet(std::wstring name) : name_(std::move(name)) {}
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    const std::wstring& name() const { return name_; }
    // The used range from the cells: first row and column, and the row and column after the
    // last; all 0 for a sheet without cells.
    int firstRow() const;
    int lastRow() const;
    int firstCol() const;
    int lastCol() const;

    // An empty cell for a position without one.
    const Cell& cell(int row, int col) const;
    // The merged range holding the cell, if any.
    bool getMerge(int row, int col, Range& range) const;

    bool writeStr(int row, int col, const std::wstring& text, const Format* format);
    bool writeNum(int row, int col, double value, const Format* format);
    bool writeBool(int row, int col, bool value, const Format* format);
    bool setRow(int row, double height);
    bool setCol(int colFirst, int colLast, double width);
    bool setMerge(int rowFirst, int rowLast, int colFirst, int colLast);

    // For the readers.
    Cell& cellAt(int row, int col) {
        used_.reset();
        const std::pair<int, int> at{row, col};
        // Cells mostly come in order: a cell past the last one goes in at the end.
        if (cells_.empty() || cells_.rbegin()->first < at) {
            return cells_.emplace_hint(cells_.end(), at, Cell{})->second;
        }
        return cells_[at];
    }
    void addMerge(const Range& range) { merges_.push_back(range); }
    const CellMap& cells() const { return cells_; }
    const std::vector<Range>& merges() const { return merges_; }
    const std::map<int, double>& rowHeights() const { return rowHeights_; }
    const std::map<int, double>& colWidths() const { return colWidths_; }

private:
    void usedRange(int& rowFirst, int& rowEnd, int& colFirst, int& colEnd) const;
    // The cell at a position, emptied and given the type and format; null off the sheet.
    Cell* freshCell(int row, int col, CellType type, const Format* format);

    std::wstring name_;
    data::PropertyNodePool cellNodes_{nullptr, 0};  // before the map: its nodes go back first
    CellMap cells_{CellMap::allocator_type(&cellNodes_)};
    std::vector<Range> merges_;
    std::map<int, double> rowHeights_;
    std::map<int, double> colWidths_;
    // First row, row end, first column, column end; worked out again after a write.
    mutable std::optional<std::array<int, 4>> used_;
};

class Book {
public:
    Book();
    ~Book();
    Book(const Book&) = delete;
    Book& operator=(const Book&) = delete;

    // Null for a name the format refuses (over 31 characters, one of []:*?/\, a leading or
    // trailing apostrophe) or one taken already in any case; an empty name is "Sheet<n>".
    Sheet* addSheet(const std::wstring& name);
    int sheetCount() const { return static_cast<int>(sheets_.size()); }
    Sheet* getSheet(int index) const;
    // Appended by the readers without the writer's checks.
    Sheet* appendSheet(const std::wstring& name);

    Font* addFont();
    Format* addFormat();
    // The code of the text, from 164 on; the same text gives the same code.
    int addCustomNumFormat(const std::wstring& code);
    const std::wstring* customNumFormat(int code) const;

    bool isDate1904() const { return date1904_; }
    void setDate1904(bool date1904) { date1904_ = date1904; }
    double datePack(int year, int month, int day, int hour, int min, int sec, int msec) const;
    bool dateUnpack(double value, int& year, int& month, int& day, int& hour, int& min, int& sec,
                    int& msec) const;

    // Reads ".xls" as BIFF and everything else as Office Open XML; false with `errorMessage`.
    bool load(const std::wstring& path, bool biff);
    // Written to a temporary file beside the path and renamed over it.
    bool save(const std::wstring& path);
    const std::string& errorMessage() const { return error_; }
    void setError(std::string error) { error_ = std::move(error); }

private:
    std::vector<std::unique_ptr<Sheet>> sheets_;
    std::vector<std::unique_ptr<Font>> fonts_;
    std::vector<std::unique_ptr<Format>> formats_;
    std::map<int, std::wstring> customFormats_;
    bool date1904_ = false;
    std::string error_;
};

}  // namespace kiv::utility::xl
