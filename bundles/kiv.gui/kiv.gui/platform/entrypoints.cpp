// The bundle's exported entry points (startBundle, runBundle, stopBundle) and the generator's
// accessor of its declaration.

#include "kiv.gui/bundle.h"
#include "kiv/kit/entry.h"

KIV_BUNDLE(kiv::gui::declareBundle)
