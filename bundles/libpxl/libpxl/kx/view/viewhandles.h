#pragma once
// The numbers under which components name the live views of the process: issued once per view
// at construction, never reused, and never turned back into an address without the table.

#include "kivcommon/api.h"

namespace kx {

class Data;
class Model;
class View;

// The view's number; 0 for null or a view that is gone.
KIV_API unsigned long long viewHandle(const View* view);
// The live view issued under the number, else null.
KIV_API View* findView(unsigned long long handle);
// The model the live view shows, else null.
KIV_API Model* findViewModel(unsigned long long handle);
// Adds the live view's design settings to the tree; false when no view has the number.
KIV_API bool getViewDesignData(unsigned long long handle, Data& tree);

}  // namespace kx
