#pragma once
// The second edition's factory table in its fixed order.

#include "projecttool/declareshared.h"

namespace kiv::tmk2 {

inline constexpr projecttool::ClassRow kClassTable[] = {
    {"kiv.tmk2.PropertyView", "kiv.tmk2.IPropertyView", false},                          // 0
    {"kiv.tmk2.ProjectView", "kiv.tmk2.IProjectView", false},                            // 1
    {"kiv.tmk2.ProjectWizardNodeHandler", "kiv.tmk2.IProjectWizardNodeHandler", false},  // 2
    {"kiv.tmk2.ModuleContainerEditor", "kiv.tmk2.IModuleContainerEditor", false},        // 3
    {"kiv.tmk2.TMKApplication", "kiv.tmk2.ITMKApplication", false},                      // 4
    {"kiv.tmk2.NewWizard", "kiv.tmk2.INewWizard", false},                                // 5
    {"kiv.tmk2.CategoryNodeHandler", "kiv.tmk2.ICategoryNodeHandler", false},            // 6
    {"kiv.tmk2.DefaultProject", "kiv.tmk2.IDefaultProject", false},                      // 7
    {"kiv.tmk2.WizardDialog", "kiv.tmk2.IWizardDialog", false},                          // 8
    {"kiv.tmk2.AppShellTool", "kiv.tmk2.IAppShellTool", true},                           // 9
    {"kiv.tmk2.NewWizardSelectionPage", "kiv.tmk2.IProjectSelectedWizardPage", false},   // 10
    {"kiv.tmk2.ProjectWizard", "kiv.tmk2.IProjectWizard", false},                        // 11
    {"kiv.tmk2.OptionManagerInner", "kiv.tmk2.IOptionManagerInner", false},              // 12
    {"kiv.tmk2.File", "kiv.tmk2.IFile", false},                                          // 13
    {"kiv.tmk2.ProjectManager", "kiv.tmk2.IProjectManager", false},                      // 14
    {"kiv.tmk2.Folder", "kiv.tmk2.IFolder", false},                                      // 15
    {"kiv.tmk2.DBWizardPage", "kiv.tmk2.IDBWizardPage", false},                          // 16
    {"kiv.tmk2.OptionManager", "kiv.tmk2.IOptionManager", true},                         // 17
};

}  // namespace kiv::tmk2
