#pragma once
// Grouping a drawing's entities into a new set and breaking a set up into its members, each as
// one undoable action on the view's model.

#include <QPointF>
#include <vector>

#include "kivcommon/api.h"
#include "kx/value/objectref.h"

namespace kx {

class BlockRef;
class DbSet;
class View;

// Moves clones of the entities into a new set based at base, added to the view's drawing (else
// to the drawing given); null when no set can be made.
KIV_API DbSet* makeSet(BlockRef& drawing, View& view, std::vector<DbObjectReader>& objects,
                       const QPointF& base);
// Replaces the set by its members in the drawing; out lists the members. True when out is not
// empty.
KIV_API bool explodeSet(BlockRef& drawing, View& view, DbSet* set,
                        std::vector<DbObjectReader>& out);

}  // namespace kx
