#pragma once
// What the application designer's project wizard page includes to take part in the second
// edition's wizards: the wizard dialog (its 6th operation `currentPage`, its 9th
// `refreshButtons`), the wizard, the project wizard (`getData`: a handle on the live data record
// finishing hands to the project manager) and the page, with their ids and feature ids.

#include "projecttool/editions.h"
#include "projecttool/iwizards.h"

namespace kiv::tmk2 {

using IWizardDialog = projecttool::IWizardDialog<projecttool::Edition2>;
using IWizard = projecttool::IWizard<projecttool::Edition2>;
using IProjectWizard = projecttool::IProjectWizard<projecttool::Edition2>;
using IWizardPage = projecttool::IWizardPage<projecttool::Edition2>;

inline constexpr const char* kWizardFeature = projecttool::Edition2::kWizardFeature;
inline constexpr const char* kWizardPageFeature = projecttool::Edition2::kWizardPageFeature;

}  // namespace kiv::tmk2
