/*
 * Hosts an engine grid inside a cell and paints it with the cell's painter. The grid starts
 * without an owner; beginRender finds the outer grid's core through the helper and rebuilds the
 * nested grid on it, and draw refuses to work until that has happened. Methods that need the core
 * go through liveCore, which drops it once the view model is gone.
 */
#include "kiv.grid/render/gridrenderimpl.h"

#include <QPainter>

#include "kiv.grid/engine/grid.h"
#include "kiv.grid/engine/viewmodelcore.h"
#include "kiv.grid/igrid.h"
#include "kiv/data/variant.h"

namespace kiv::grid {

GridRenderImpl::GridRenderImpl() : grid_(std::make_unique<Grid>(std::string(), nullptr)) {}

GridRenderImpl::~GridRenderImpl() {
    // Called for its side effect: if the view model is gone, the grid forgets its owner before it
    // is destroyed and so does not reach for a dead core.
    liveCore();
    grid_.reset();
}

IComponent* GridRenderImpl::getPlug(const std::string& name) {
    if (name == "grid") return grid();
    return RenderBase::getPlug(name);
}

ViewModelCore* GridRenderImpl::liveCore() {
    // The weak handle is the only sign that the core has ended; core_ itself would still look
    // valid.
    if (core_ != nullptr && viewModel_.get() == nullptr) {
        grid_->forgetOwner();
        core_ = nullptr;
    }
    return core_;
}

// The grid's id and owner are its own from its making: a new id or owner makes it anew.
void GridRenderImpl::rebuildGrid(GridOwner* owner) {
    // The old grid is destroyed before the new one is made, so the two never exist at once under
    // the same owner.
    grid_.reset();
    grid_ = std::make_unique<Grid>(id_, owner);
}

RESULT GridRenderImpl::setValue(const std::string&, const data::Variant& value) {
    std::string id;
    if (value.type() != type::TYPE_STR || !value.get(id)) return RESULT_NONE;
    return setGridId(id);
}

RESULT GridRenderImpl::createRenderData(int, int, ComponentData*& data) {
    data = nullptr;
    return RESULT_NONE;
}

RESULT GridRenderImpl::beginRender(IComponent* helper, RowHandle, const std::string&, IComponent*,
                                   IComponent*) {
    if (IGrid::cast(helper) == nullptr) return RESULT_NONE;
    if (helper_.get() == helper) return RESULT_OK;
    helper_.assign(helper);
    // Once bound, a different helper does not rebind the grid while the view model lives.
    if (liveCore() != nullptr) return RESULT_OK;
    // The helper's owner number is read as a Grid only after the IGrid cast above has succeeded.
    auto* outer = reinterpret_cast<Grid*>(static_cast<uintptr_t>(helper->owner()));
    auto* core = outer != nullptr ? dynamic_cast<ViewModelCore*>(outer->owner()) : nullptr;
    if (core != nullptr && core->viewModel() != nullptr) {
        core_ = core;
        viewModel_.assign(core->viewModel());
        rebuildGrid(core);
    }
    return RESULT_OK;
}

RESULT GridRenderImpl::sizeHint(IComponent*, int&, int&, bool& align) {
    align = false;
    return RESULT_OK;
}

RESULT GridRenderImpl::draw(const DrawContext* context) {
    if (liveCore() == nullptr || context == nullptr || context->painter == nullptr) {
        return RESULT_NONE;
    }
    grid_->setPosition(context->x + context->scrollX, context->y + context->scrollY);
    // A negative minimum fixes the size; otherwise the cell's, at least the minimum.
    if (context->width != grid_->width() || context->height != grid_->height()) {
        grid_->setSize(context->width, context->height);
    }
    const int left = grid_->x();
    const int top = grid_->y();
    // The rectangle's right and bottom are inclusive: left 10 and width 100 give right 109.
    grid_->place(ItemRect{left, top, left + grid_->width() - 1, top + grid_->height() - 1});
    QPainter& painter = *context->painter;
    painter.setClipping(false);
    painter.translate(-context->x, -context->y);
    DrawContext nested = *context;
    if (IGrid* grid = IGrid::cast(grid_->component())) grid->paint(nested);
    painter.translate(context->x, context->y);
    return RESULT_OK;
}

RESULT GridRenderImpl::setGridId(const std::string& id) {
    if (id == id_) return RESULT_OK;
    id_ = id;
    // An unbound render passes null here, and the new id is kept for the grid that beginRender
    // makes later.
    rebuildGrid(liveCore());
    return RESULT_OK;
}

RESULT GridRenderImpl::gridId(std::string& id) {
    id = id_;
    return RESULT_OK;
}

IComponent* GridRenderImpl::grid() {
    return grid_->component();
}

}  // namespace kiv::grid
