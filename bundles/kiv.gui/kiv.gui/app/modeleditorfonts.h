#pragma once
// The shared drawing fonts of the function-model editor, set up once the Qt application exists.

namespace ds {

void initFonts();
// Before the Qt application goes: the texts laid out with its fonts go first.
void releaseFonts();

}  // namespace ds
