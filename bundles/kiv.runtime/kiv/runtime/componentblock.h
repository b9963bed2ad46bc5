#pragma once
// A whole component packed into a byte array and made again from it: a marker byte 0xFF, the
// block's length (32 bits, marker and length included), the class id, the keyword and the
// state record in binary form.

#include "kivcommon/api.h"

namespace kiv {

class ByteArray;
class IComponent;

// Writes the component's block at the byte array's position. False, with the byte array as it
// was, for a null component, a failed `IComponent::write` or a record that cannot be written.
KIV_API bool writeComponentToByteArray(IComponent* component, ByteArray& bytes);

// Reads a block at the position and makes a new component (no parent) from it. The class id
// must name a class already registered; module urls and files are never loaded from a block.
// Null, with the position where it was, when the block is short, malformed or refused.
KIV_API IComponent* readComponentFromByteArray(const ByteArray& bytes);

}  // namespace kiv
