#pragma once
// A component of a class no declaration names: checked casts and stubs refuse it.

#include "kiv/component/basiccomponent.h"

namespace kittest {

class Stranger : public kiv::BasicComponent {};

}  // namespace kittest
