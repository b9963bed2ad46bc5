#pragma once
// The shared drawing fonts of the function-model editor, set up once the Qt application exists.
// The editor fills them in; until it exists the hook does nothing.

namespace ds {

void initFonts();

}  // namespace ds
