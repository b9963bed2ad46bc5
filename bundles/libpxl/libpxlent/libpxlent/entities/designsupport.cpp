/*
 * Carries the position over through the generic "base" property, so a source that cannot supply it
 * leaves the target in place; self-copy does nothing.
 */
#include "libpxlent/entities/designsupport.h"

#include "kx/entity/designentity.h"
#include "kx/value/variable.h"
#include "libpxlent/entities/shapesupport.h"

namespace kx {
namespace design {

void copyDesignPart(DbDesignEntity& target, const DbDesignEntity& source) {
    if (&target == &source) return;
    shape::copyEntityPart(target, source);
    Variable base;
    if (source.get("base", base) == RES_SUCCESS) target.set("base", base);
}

}  // namespace design
}  // namespace kx
