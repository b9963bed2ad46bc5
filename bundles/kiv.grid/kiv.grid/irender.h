#pragma once
// A cell render: draws one field of one row inside a cell with the cell's style. One render
// serves many cells: the grid binds it to a cell (beginRender), lets the data model fill it,
// asks its size, draws it and lets it go (endRender). The operation order is fixed; the
// operations on snapshots, paint records and mouse records are for callers in the process.

#include <string>

#include "kiv.grid/cellevents.h"
#include "kiv.grid/rowhandle.h"
#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentdata.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Variant;
}

namespace kiv::grid {

class IRender : public BasicComponent {
public:
    KIV_INTERFACE(IRender, "kiv.grid.IRender")

    virtual RESULT setErrorStatus(bool error) = 0;
    virtual RESULT errorStatus(bool& error) = 0;
    virtual RESULT setRequiredStatus(bool required) = 0;
    virtual RESULT requiredStatus(bool& required) = 0;
    virtual IComponent* widget() = 0;
    virtual IComponent* formator() = 0;
    virtual RESULT setFormator(IComponent* formator) = 0;
    // 0 widget, 1 text, 2 image; a render without a kind leaves the value.
    virtual RESULT renderType(int& type) = 0;
    virtual RESULT reserved1() = 0;
    virtual RESULT setValue(const std::string& name, const data::Variant& value) = 0;
    virtual RESULT setAttribute(const std::string& name, const data::Variant& value) = 0;
    // A snapshot made by createRenderData back into the render; 0 for none.
    virtual RESULT setRenderData(int width, int height, ComponentData* data) = 0;
    // A snapshot of what the render shows, owned by the caller (released with release()).
    virtual RESULT createRenderData(int width, int height, ComponentData*& data) = 0;
    virtual RESULT beginRender(IComponent* helper, RowHandle row, const std::string& field,
                               IComponent* style, IComponent* view) = 0;
    virtual RESULT endRender() = 0;
    // 3 when one instance serves every row of a template cell.
    virtual RESULT isShared() = 0;
    virtual RESULT reserved2() = 0;
    // The size the value needs, given the content size; align is true on entry.
    virtual RESULT sizeHint(IComponent* style, int& width, int& height, bool& align) = 0;
    virtual RESULT reserved3() = 0;
    virtual RESULT reserved4() = 0;
    // 33 when handled and the view must repaint.
    virtual RESULT mouseReleaseEvent(const MouseInfo* mouse) = 0;
    virtual RESULT mouseDoubleClickEvent(const MouseInfo* mouse) = 0;
    virtual RESULT reserved5() = 0;
    virtual RESULT reserved6() = 0;
    virtual RESULT reserved7() = 0;
    virtual RESULT draw(const DrawContext* context) = 0;
    virtual RESULT reserved8() = 0;
};

}  // namespace kiv::grid
