#pragma once
// The process's request to end (SIGTERM or SIGINT caught by its program): once made it holds
// for the rest of the process, so that code a modal dialog returns to while its loop is being
// ended goes no further, and no main event loop starts after it.

#include "kivcommon/api.h"

namespace kiv {

// Records the request; any thread, also more than once.
KIV_API void requestQuit();
KIV_API bool isQuitRequested();

}  // namespace kiv
