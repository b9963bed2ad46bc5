#include "kiv.gui/app/modeleditorfonts.h"

#include "kiv.gui/funcmodel/modelstyle.h"

namespace ds {

void initFonts() {
    modelStyle().setUpFonts();
}

void releaseFonts() {
    modelStyle().dropLaidOutTexts();
}

}  // namespace ds
