#pragma once
// The parts a tree view makes for itself and owns: a resource, a data factory, a style table,
// a grid view and a view model with the view as its data model, and a UI define for menus;
// its one grid sits in a vertical layout without headers or grid lines.

#include <string>

#include "kiv/base/result.h"

namespace kiv {
class IComponent;
}  // namespace kiv

namespace kiv::grid {

// The cell type of a tree view's one field and the render name it draws with.
constexpr const char* kTreeCellType = "nodeview:type:path";
constexpr const wchar_t* kTreeRenderName = L"nodeview:path:树形节点";

class TreeViewParts {
public:
    // The render of data type "string" under the name is a component of the class.
    void create(IComponent* view, const std::wstring& renderName, const char* renderClass);
    // The vertical layout with the grid of that id, sized and plain; null when none came.
    IComponent* createGrid(const std::string& id);
    // The grid view lets go of the view model first: the grid's rows ask the view while they go.
    void release();
    // "kiv.gui.service.Menu.popup" over the grid view; 0 without the GUI bundle.
    RESULT popupMenu(int x, int y, IComponent* define) const;
    // The custom define goes into the view's own UI define, which then updates; nothing
    // without either.
    void mergeCustomDefine(IComponent* custom) const;

    IComponent* resource = nullptr;
    IComponent* dbFactory = nullptr;
    IComponent* styleTable = nullptr;
    IComponent* gridView = nullptr;
    IComponent* viewModel = nullptr;
    IComponent* uiDefine = nullptr;
};

}  // namespace kiv::grid
