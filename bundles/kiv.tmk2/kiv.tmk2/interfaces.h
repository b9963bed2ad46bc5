#pragma once
// The second edition's interfaces: those both editions share, under this edition's ids.

#include "kiv.tmk2/iwizards.h"
#include "projecttool/editions.h"
#include "projecttool/iappshelltool.h"
#include "projecttool/imodulecontainereditor.h"
#include "projecttool/inodes.h"
#include "projecttool/ioptionmanager.h"
#include "projecttool/ipropertyview.h"
#include "projecttool/iwizards.h"

namespace kiv::tmk2 {

using Edition = projecttool::Edition2;
using IAppShellTool = projecttool::IAppShellTool<Edition>;
using IPropertyView = projecttool::IPropertyView<Edition>;
using IFolder = projecttool::IFolder<Edition>;
using IFile = projecttool::IFile<Edition>;
using IFileCustom = projecttool::IFileCustom<Edition>;
using IOptionManager = projecttool::IOptionManager<Edition>;
using IOptionManagerInner = projecttool::IOptionManagerInner<Edition>;
using IModuleContainerEditor = projecttool::IModuleContainerEditor<Edition>;

using INewWizard = projecttool::INewWizard<Edition>;
using IProjectSelectedWizardPage = projecttool::IProjectSelectedWizardPage<Edition>;
using IDBWizardPage = projecttool::IDBWizardPage<Edition>;
using ICategoryNodeHandler = projecttool::ICategoryNodeHandler<Edition>;
using IProjectWizardNodeHandler = projecttool::IProjectWizardNodeHandler<Edition>;

}  // namespace kiv::tmk2
