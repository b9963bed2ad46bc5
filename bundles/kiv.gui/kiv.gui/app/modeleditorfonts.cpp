#include "kiv.gui/app/modeleditorfonts.h"

namespace ds {

void initFonts() {}

}  // namespace ds
