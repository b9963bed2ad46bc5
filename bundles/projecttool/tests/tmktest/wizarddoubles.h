#pragma once
// The wizard framework's doubles: a recording tree node view, a project manager of either
// edition, applications that hand the manager out (or not), wizard pages that answer the page
// procedures by name, and a page built like the application designer's.

#include "kiv/kit/builder.h"

namespace tmktest {

void declareWizardDoubles(kiv::kit::BundleBuilder& bundle);

}  // namespace tmktest
