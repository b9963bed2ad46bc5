#pragma once
// SheetContext: what a sheet's binds and blocks read back from the sheet that owns them. GSheet
// implements it, so those parts do not depend on the sheet's own header.

#include <map>
#include <string>

class GAxis;
class GAxisView;
class GLineLayouts;
class QPainter;
class QRectF;
class QSize;

namespace G3 {
class IController;
class IDict;
}  // namespace G3

namespace kiv {
class BField;
}

class SheetContext {
public:
    // The sheet as the controller of its cache, renders and editors.
    virtual G3::IController* controller() = 0;
    virtual bool isDesignMode() const = 0;
    // Pixels per millimetre.
    virtual float pixelsPerMm() const = 0;
    // The space between the parts of a cell.
    virtual const QSize& spacing() const = 0;
    // The axes and their laid-out items.
    virtual const GAxis& columnAxis() const = 0;
    virtual const GAxis& rowAxis() const = 0;
    virtual const GAxisView& columnLayout() const = 0;
    virtual const GAxisView& rowLayout() const = 0;
    // The lines kept across the pages of a print; null while not printing.
    virtual GLineLayouts* printedLines() = 0;
    // The page's content in page mode.
    virtual const QRectF& pageRect() const = 0;
    // What setClip clips to: the rect, within the page's content in page mode.
    virtual QRectF clipBounds(const QRectF& rect) const = 0;
    // Clips to the rect, within the page's content in page mode.
    virtual void setClip(QPainter* painter, const QRectF& rect) const = 0;
    virtual const std::map<std::string, std::wstring>& dictionary() const = 0;
    // What resolves the references of value parts.
    virtual const G3::IDict& dict() const = 0;
    // The field of the node with the id in the bound data: false when there is none.
    virtual bool lookupFieldValue(const std::string& id, const std::wstring& field,
                                  kiv::BField& out) = 0;

protected:
    ~SheetContext() = default;
};
