#pragma once
// Copies of the base part of the design-time objects.

namespace kx {

class DbDesignEntity;

namespace design {

// Copies the entity part (visibility, enabling, opacity) and the box's position; the id, index
// and container stay the target's.
void copyDesignPart(DbDesignEntity& target, const DbDesignEntity& source);

}  // namespace design
}  // namespace kx
