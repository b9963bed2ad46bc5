#pragma once
// A layout: a layout item that builds and holds the grids of a view model's core. The
// operation order is fixed; the three layout interfaces add none of their own.

#include <string>

#include "kiv.grid/ilayoutitem.h"

namespace kiv::grid {

struct GridQuery;

class ILayout : public ILayoutItem {
public:
    KIV_INTERFACE(ILayout, "kiv.grid.ILayout")

    virtual IComponent* parent() = 0;
    virtual RESULT reservedLayoutOperation1() = 0;
    virtual RESULT setViewModel(IComponent* viewModel, IComponent* parent) = 0;
    // A new grid of that id inside the layout; its "kiv.grid.Grid" component.
    virtual RESULT createGrid(const std::string& id, IComponent*& grid) = 0;
    virtual RESULT reservedLayoutOperation2() = 0;
    virtual RESULT reservedLayoutOperation3() = 0;
    virtual RESULT reservedLayoutOperation4() = 0;
    virtual RESULT clear() = 0;
    // The grid component under a point of the view; in process only: no procedure.
    virtual RESULT hitTest(const GridQuery& query, IComponent*& grid) = 0;
};

class IFixedLayout : public ILayout {
public:
    KIV_INTERFACE(IFixedLayout, "kiv.grid.IFixedLayout")
};

class IVLayout : public ILayout {
public:
    KIV_INTERFACE(IVLayout, "kiv.grid.IVLayout")
};

class IHLayout : public ILayout {
public:
    KIV_INTERFACE(IHLayout, "kiv.grid.IHLayout")
};

}  // namespace kiv::grid
