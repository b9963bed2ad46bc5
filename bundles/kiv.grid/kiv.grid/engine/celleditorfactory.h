#pragma once
// Makes the editor of a cell type through a data factory: the editor by data type and editor
// name, given its own validator by the type's validator name.

namespace kiv {
class IComponent;
}

namespace kiv::grid {

class IDBFactory;
struct CellType;

// Null when the factory makes no editor of that interface (anything made is released).
IComponent* makeCellEditor(IDBFactory& factory, const CellType& type);

}  // namespace kiv::grid
