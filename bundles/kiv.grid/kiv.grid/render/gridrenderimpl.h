#pragma once
// GridRenderImpl ("kiv.grid.GridRender"): a whole nested grid inside a cell. Its engine grid
// is bound, on the first beginRender on a grid of a view model, to that view model's core and
// registered there; it lets the core go when the view model goes. Never shared between cells.

#include <memory>
#include <string>

#include "kiv.grid/griddefaults.h"
#include "kiv.grid/igridrender.h"
#include "kiv.grid/renderbase.h"
#include "kiv/component/eventslotweakhandle.h"

namespace kiv::grid {

class Grid;
class GridOwner;
class ViewModelCore;

class GridRenderImpl : public GridDefaults<RenderBase<IGridRender>> {
public:
    GridRenderImpl();
    ~GridRenderImpl() override;

    // The nested engine grid.
    uint64_t owner() const override { return reinterpret_cast<uintptr_t>(grid_.get()); }
    IComponent* getPlug(const std::string& name) override;

    RESULT setValue(const std::string& name, const data::Variant& value) override;
    RESULT setRenderData(int, int, ComponentData*) override { return RESULT_NONE; }
    RESULT createRenderData(int, int, ComponentData*& data) override;
    RESULT beginRender(IComponent* helper, RowHandle row, const std::string& field,
                       IComponent* style, IComponent* view) override;
    RESULT isShared() override { return RESULT_NONE; }
    RESULT reserved2() override { return RESULT_NONE; }
    RESULT sizeHint(IComponent* style, int& width, int& height, bool& align) override;
    RESULT draw(const DrawContext* context) override;

    RESULT setGridId(const std::string& id) override;
    RESULT gridId(std::string& id) override;
    IComponent* grid() override;

private:
    // The core while its view model lives; null unbound.
    ViewModelCore* liveCore();
    void rebuildGrid(GridOwner* owner);

    std::unique_ptr<Grid> grid_;
    std::string id_;
    ComponentWeakHandle helper_;
    ViewModelCore* core_ = nullptr;
    ComponentWeakHandle viewModel_;
};

}  // namespace kiv::grid
