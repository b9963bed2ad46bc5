#pragma once
// Deleting entities from a view as one undoable action, each one open to the design tool's veto.

#include <vector>

#include "kivcommon/api.h"

namespace kx {

class DbObjectReader;
class View;

// Asks the view to delete every listed entity (View::requestDeleteObject) and records only those
// it deleted, in one action "删除%d个实体" counting the whole list. The action is opened at the
// first deletion, so a delete that was refused throughout leaves the history as it was. Entities
// that are gone or lie in no container are skipped. Answers the number deleted.
KIV_API int deleteEntities(View& view, const std::vector<DbObjectReader>& entities);

}  // namespace kx
