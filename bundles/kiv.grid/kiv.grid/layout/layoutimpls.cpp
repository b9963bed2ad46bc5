#include "kiv.grid/layout/layoutimpls.h"

#include <cstdlib>

#include "kiv.grid/engine/corelookup.h"
#include "kiv.grid/engine/layoutgeometry.h"
#include "kiv.grid/igrid.h"

namespace kiv::grid {

std::unique_ptr<Grid> LayoutBase::makeGrid(const std::string& id, IComponent* layout) const {
    if (viewModel_ == nullptr) return nullptr;
    auto grid = std::make_unique<Grid>(id, coreOf(viewModel_));
    if (grid->component() == nullptr) return nullptr;
    grid->setParentLayout(layout);
    return grid;
}

RESULT LayoutBase::paintGrid(Grid& grid, DrawContext& context) {
    if (IGrid* face = IGrid::cast(grid.component())) face->paint(context);
    return RESULT_OK;
}

bool LayoutBase::hitGrid(Grid& child, const GridQuery& query, IComponent*& grid) {
    Grid* found = child.gridAt(query);
    if (found == nullptr) return false;
    grid = found->component();
    return true;
}

// ---- fixed

RESULT FixedLayoutImpl::minimumSize(int& width, int& height) {
    width = geometry_.minimumWidth();
    height = geometry_.minimumHeight();
    return RESULT_OK;
}

RESULT FixedLayoutImpl::setSizeHints(int, int, int minimumWidth, int minimumHeight,
                                     int alignmentHint) {
    geometry_.setSizeHints(std::abs(clampPixels(minimumWidth)),
                           std::abs(clampPixels(minimumHeight)), minimumWidth, minimumHeight,
                           alignmentHint);
    return RESULT_OK;
}

RESULT FixedLayoutImpl::paint(DrawContext& context) {
    if (grids_.empty()) return RESULT_NONE;
    for (auto& [id, grid] : grids_) paintGrid(*grid, context);
    return RESULT_OK;
}

RESULT FixedLayoutImpl::layout(int, int, int, int) {
    std::vector<LayoutItem*> items;
    for (auto& [id, grid] : grids_) items.push_back(grid.get());
    placeAtOwnGeometry(items, extentWidth_, extentHeight_);
    geometry_.setSize(extentWidth_, extentHeight_);
    return RESULT_OK;
}

RESULT FixedLayoutImpl::createGrid(const std::string& id, IComponent*& grid) {
    // A second grid of a known id is not kept.
    if (grids_.count(id) != 0) return RESULT_NONE;
    std::unique_ptr<Grid> made = makeGrid(id, this);
    if (made == nullptr) return RESULT_NONE;
    grid = made->component();
    grids_.emplace(id, std::move(made));
    return RESULT_OK;
}

RESULT FixedLayoutImpl::clear() {
    grids_.clear();
    return RESULT_OK;
}

RESULT FixedLayoutImpl::hitTest(const GridQuery& query, IComponent*& grid) {
    for (auto& [id, child] : grids_) {
        if (hitGrid(*child, query, grid)) return RESULT_OK;
    }
    return RESULT_NONE;
}

// ---- vertical

std::vector<LayoutItem*> VLayoutImpl::items() const {
    std::vector<LayoutItem*> out;
    for (const auto& grid : grids_) out.push_back(grid.get());
    return out;
}

RESULT VLayoutImpl::minimumSize(int& width, int& height) {
    stackMinimum(items(), width, height);
    geometry_.setSizeHints(geometry_.width(), geometry_.height(), width, height,
                           geometry_.alignmentHint());
    return RESULT_OK;
}

RESULT VLayoutImpl::paint(DrawContext& context) {
    if (grids_.empty()) return RESULT_NONE;
    for (auto& grid : grids_) paintGrid(*grid, context);
    return RESULT_OK;
}

RESULT VLayoutImpl::layout(int left, int top, int right, int bottom) {
    const ItemRect rect{left, top, right, bottom};
    const int width = layoutSide(rect.width(), geometry_.minimumWidth());
    const int height = layoutSide(rect.height(), geometry_.minimumHeight());
    geometry_.setSize(width, height);
    geometry_.place(rect);
    return stackVertically(rect, width, height, items()) ? RESULT_OK : RESULT_NONE;
}

RESULT VLayoutImpl::createGrid(const std::string& id, IComponent*& grid) {
    std::unique_ptr<Grid> made = makeGrid(id, this);
    if (made == nullptr) return RESULT_NONE;
    grid = made->component();
    grids_.push_back(std::move(made));
    return RESULT_OK;
}

RESULT VLayoutImpl::clear() {
    grids_.clear();
    return RESULT_OK;
}

RESULT VLayoutImpl::hitTest(const GridQuery& query, IComponent*& grid) {
    for (auto& child : grids_) {
        if (hitGrid(*child, query, grid)) return RESULT_OK;
    }
    return RESULT_NONE;
}

// ---- horizontal

RESULT HLayoutImpl::createGrid(const std::string&, IComponent*& grid) {
    grid = nullptr;
    return RESULT_NONE;
}

}  // namespace kiv::grid
