#pragma once
// What the three layouts share: the helper services answered with defaults, their own
// geometry, the view model whose core their grids belong to and the parent component.

#include <memory>
#include <string>

#include "kiv.grid/engine/grid.h"
#include "kiv.grid/engine/layoutitem.h"
#include "kiv.grid/griddefaults.h"
#include "kiv.grid/ilayout.h"
#include "kiv/kit/accessors.h"

namespace kiv::grid {

class LayoutBase {
protected:
    // A new grid of the view model's core inside this layout; null without a view model and
    // when the grid got no component.
    std::unique_ptr<Grid> makeGrid(const std::string& id, IComponent* layout) const;
    // The grid's component paints it; 3 when every grid was asked.
    static RESULT paintGrid(Grid& grid, DrawContext& context);
    // True with the grid's component when the query falls on the grid or a grid inside it.
    static bool hitGrid(Grid& child, const GridQuery& query, IComponent*& grid);

    LayoutItem geometry_;
    IComponent* viewModel_ = nullptr;
    IComponent* parent_ = nullptr;
};

template <class Interface>
class LayoutComponent : public GridDefaults<kit::PropertiesByName<Interface>>,
                        protected LayoutBase {
public:
    IComponent* resource() override { return nullptr; }
    IComponent* widget() override { return nullptr; }
    IComponent* dbFactory() override { return nullptr; }
    RESULT createEditor(RowHandle, const std::string&, IComponent*&) override { return RESULT_OK; }
    RESULT toggleRow(RowHandle) override { return RESULT_OK; }
    RESULT animationFrame(const std::string&, IComponent*&) override { return RESULT_OK; }
    RESULT addAnimationCell(const std::string&, RowHandle, const std::string&) override {
        return RESULT_OK;
    }

    RESULT setSize(int width, int height) override {
        geometry_.setSize(width, height);
        return RESULT_OK;
    }
    RESULT size(int& width, int& height) override {
        width = geometry_.width();
        height = geometry_.height();
        return RESULT_OK;
    }
    RESULT setPosition(int x, int y) override {
        geometry_.setPosition(x, y);
        return RESULT_OK;
    }
    RESULT position(int& x, int& y) override {
        x = geometry_.x();
        y = geometry_.y();
        return RESULT_OK;
    }
    RESULT setAlignment(int) override { return RESULT_OK; }
    RESULT alignment(int&) override { return RESULT_OK; }
    RESULT setMargins(int, int, int, int) override { return RESULT_OK; }
    RESULT margins(int&, int&, int&, int&) override { return RESULT_OK; }
    RESULT isFixedWidth() override { return RESULT_NONE; }
    RESULT isFixedHeight() override { return RESULT_NONE; }
    RESULT reservedLayoutItemOperation1() override { return RESULT_OK; }
    RESULT reservedLayoutItemOperation2() override { return RESULT_OK; }

    IComponent* parent() override { return parent_; }
    RESULT reservedLayoutOperation1() override { return RESULT_NONE; }
    RESULT setViewModel(IComponent* viewModel, IComponent* parent) override {
        viewModel_ = viewModel;
        parent_ = parent;
        return RESULT_OK;
    }
    RESULT reservedLayoutOperation2() override { return RESULT_OK; }
    RESULT reservedLayoutOperation3() override { return RESULT_OK; }
    RESULT reservedLayoutOperation4() override { return RESULT_OK; }
};

}  // namespace kiv::grid
