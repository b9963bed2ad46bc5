#pragma once
// GridContext: what the parts of a grid's engine (areas, lines, line layout, view, selection)
// read back from the grid that owns them, and what the line layout tells the view through it.
// GGrid implements it, so the parts do not depend on the grid's own header; the grid itself
// (owner) they only hand on to the parts above them.

#include <string>

class GCache;
class GCellStyle;
class GGrid;
class GGridLayout;
class GGridView;
class GLine;
class GRepeatLayout;
class QColor;
class QWidget;

namespace G3 {
class DBObject;
class IController;
}  // namespace G3

namespace kiv {
class BTree;
namespace data {
class Record;
}
}  // namespace kiv

class GridContext {
public:
    // The grid itself, handed on to the parts that work with all of it.
    virtual GGrid* owner() = 0;
    // The grid as the controller of its cache, renders and editors.
    virtual G3::IController* controller() = 0;
    // The binding: the DB view, else the local record source.
    virtual G3::DBObject* dbObject() = 0;
    virtual GGridLayout& gridLayout() = 0;
    virtual GGridView& gridView() = 0;
    virtual GCache* cache() = 0;
    virtual QWidget* widget() = 0;
    // Pixels per layout millimetre.
    virtual float unitScale() = 0;
    virtual void update() = 0;
    virtual void relayout(bool recompute) = 0;

    // The record tree shown and its levels.
    virtual const kiv::BTree& dataTree() = 0;
    // The nodes of the tree opened since their children were last made, made before the
    // rows are built from it.
    virtual void makeOpenedNodes() {}
    virtual int treeLevels() = 0;
    virtual bool hasCustomDefinitions() = 0;
    virtual bool isReadOnly() const = 0;
    virtual bool isFormMode() const = 0;
    // The last record of check states given to the header.
    virtual const kiv::data::Record& headerCheckStates() const = 0;
    virtual GCellStyle* assignedStyle(const std::string& recordId,
                                      const std::wstring& field) const = 0;
    virtual int folderStyleValue() const = 0;
    virtual const QColor& folderColour() const = 0;
    // Tool tips name the field and ask the owner for their text.
    virtual bool showsFieldTooltips() const = 0;
    virtual bool fieldTooltip(const std::string* key, const std::wstring* field,
                              std::wstring* text) = 0;

    // The line layout's notices to the view. The lines are about to go: the cell frames and
    // the hover let go of them first.
    virtual void releaseLines() = 0;
    // A layout pass: the hover references are stale.
    virtual void forgetHover() = 0;
    // The lines were built anew: the selection finds its rows again by record id.
    virtual void remapSelection(const GRepeatLayout& lines) = 0;
    virtual void clearSelection() = 0;
    virtual void selectLine(GLine* line) = 0;

protected:
    ~GridContext() = default;
};
