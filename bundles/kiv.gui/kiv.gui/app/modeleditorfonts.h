#pragma once
// The shared drawing fonts of the function-model editor, set up once the Qt application exists.

namespace ds {

void initFonts();

}  // namespace ds
