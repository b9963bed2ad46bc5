#pragma once
// The process's GUI thread: the one that made the Qt application, until then the first that
// claimed it (the first GUI bundle declared). Every bundle's thread gate asks it, so all agree.

#include "kivcommon/api.h"

namespace kiv {

// The calling thread becomes the GUI thread (whoever makes the Qt application).
KIV_API void setGuiThread();
// The calling thread becomes the GUI thread unless one is set already.
KIV_API void claimGuiThread();
// True on the GUI thread; false on every thread while none is set.
KIV_API bool onGuiThread();

}  // namespace kiv
