#pragma once
// The pipe width that "pipe" remembers between runs (shared by all views, 16 at first).

#include "kivcommon/api.h"

namespace kx {
namespace commands {

KIV_API double pipeWidth();
KIV_API void setPipeWidth(double width);

}  // namespace commands
}  // namespace kx
