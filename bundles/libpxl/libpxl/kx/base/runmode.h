#pragma once
// Whether the library runs drawings (true) or edits them (false).

namespace kx {

bool runMode();
void setRunMode(bool run);

}  // namespace kx
