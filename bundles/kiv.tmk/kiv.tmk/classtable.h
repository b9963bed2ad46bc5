#pragma once
// The first edition's factory table in its fixed order.

#include "projecttool/declareshared.h"

namespace kiv::tmk {

inline constexpr projecttool::ClassRow kClassTable[] = {
    {"kiv.tmk.PropertyView", "kiv.tmk.IPropertyView", false},                          // 0
    {"kiv.tmk.LocalFolderExplorerPart", "kiv.tmk.ILocalFolderExplorerPart", false},    // 1
    {"kiv.tmk.ProjectView", "kiv.tmk.IProjectView", false},                            // 2
    {"kiv.tmk.ProjectWizardNodeHandler", "kiv.tmk.IProjectWizardNodeHandler", false},  // 3
    {"kiv.tmk.ModuleContainerEditor", "kiv.tmk.IModuleContainerEditor", false},        // 4
    {"kiv.tmk.OptionManager", "kiv.tmk.IOptionManager", true},                         // 5
    {"kiv.tmk.NewWizard", "kiv.tmk.INewWizard", false},                                // 6
    {"kiv.tmk.CategoryNodeHandler", "kiv.tmk.ICategoryNodeHandler", false},            // 7
    {"kiv.tmk.TMKApplication", "kiv.tmk.ITMKApplication", false},                      // 8
    {"kiv.tmk.WizardDialog", "kiv.tmk.IWizardDialog", false},                          // 9
    {"kiv.tmk.AppShellTool", "kiv.tmk.IAppShellTool", true},                           // 10
    {"kiv.tmk.NewWizardSelectionPage", "kiv.tmk.IProjectSelectedWizardPage", false},   // 11
    {"kiv.tmk.FunctionExplorerPart", "kiv.tmk.IFunctionExplorerPart", false},          // 12
    {"kiv.tmk.ProjectWizard", "kiv.tmk.IProjectWizard", false},                        // 13
    {"kiv.tmk.OptionManagerInner", "kiv.tmk.IOptionManagerInner", false},              // 14
    {"kiv.tmk.File", "kiv.tmk.IFile", false},                                          // 15
    {"kiv.tmk.ProjectManager", "kiv.tmk.IProjectManager", false},                      // 16
    {"kiv.tmk.ProjectExplorerPart", "kiv.tmk.IProjectExplorerPart", false},            // 17
    {"kiv.tmk.Folder", "kiv.tmk.IFolder", false},                                      // 18
    {"kiv.tmk.DBWizardPage", "kiv.tmk.IDBWizardPage", false},                          // 19
    {"kiv.tmk.FunctionView", "kiv.tmk.IFunctionView", false},                          // 20
};

}  // namespace kiv::tmk
