#include "kiv.gui/modeleditorfonts.h"

namespace ds {

void initFonts() {}

}  // namespace ds
