#pragma once
// What tells the two editions of the project tool apart: id prefixes, the ids of the shared
// classes and interfaces, the names their procedures are published under, feature ids and
// starting values. Every shared class template takes one of these as its parameter.

namespace kiv::projecttool {

// The first edition, bundle "kiv.tmk".
struct Edition1 {
    static constexpr const char* kBundle = "kiv.tmk";

    static constexpr const char* kIAppShellTool = "kiv.tmk.IAppShellTool";
    static constexpr const char* kIPropertyView = "kiv.tmk.IPropertyView";
    static constexpr const char* kIFolder = "kiv.tmk.IFolder";
    static constexpr const char* kIFile = "kiv.tmk.IFile";
    static constexpr const char* kIFileCustom = "kiv.tmk.IFileCustom";
    static constexpr const char* kITMKApplication = "kiv.tmk.ITMKApplication";

    static constexpr const char* kAppShellTool = "kiv.tmk.AppShellTool";
    static constexpr const char* kPropertyView = "kiv.tmk.PropertyView";
    static constexpr const char* kFolder = "kiv.tmk.Folder";
    static constexpr const char* kFile = "kiv.tmk.File";

    // The shell tool's procedures, in slot order.
    static constexpr const char* kSetArgument = "setValue";
    static constexpr const char* kArgument = "getValue";
    static constexpr const char* kOpenFile = "shellOpen";
    static constexpr const char* kRunProgram = "startProcess";

    // The node and view readers' procedures.
    static constexpr const char* kLabel = "getLabel";
    static constexpr const char* kIconId = "getIconId";
    static constexpr const char* kPath = "getPath";
    static constexpr const char* kTitle = "getTitle";
    static constexpr const char* kDockArea = "getDockArea";
    static constexpr const char* kMoveable = "getMoveable";
    static constexpr const char* kCloseable = "getCloseable";

    static constexpr const char* kIFunctionExplorerPart = "kiv.tmk.IFunctionExplorerPart";
    static constexpr const char* kFunctionExplorerPart = "kiv.tmk.FunctionExplorerPart";
    static constexpr const char* kIFunctionView = "kiv.tmk.IFunctionView";
    static constexpr const char* kFunctionView = "kiv.tmk.FunctionView";
    static constexpr const char* kIModuleContainerEditor = "kiv.tmk.IModuleContainerEditor";
    static constexpr const char* kModuleContainerEditor = "kiv.tmk.ModuleContainerEditor";
    static constexpr const char* kIOptionManager = "kiv.tmk.IOptionManager";
    static constexpr const char* kIOptionManagerInner = "kiv.tmk.IOptionManagerInner";
    static constexpr const char* kOptionManager = "kiv.tmk.OptionManager";
    static constexpr const char* kOptionManagerInner = "kiv.tmk.OptionManagerInner";
    static constexpr const char* kOptionManagerModule = "kiv.tmk.feature.OptionManagerModule";
    static constexpr const char* kOptionPage = "kiv.tmk.feature.OptionPage";
    // The options dialog's procedure; this edition's takes no title and no icon.
    static constexpr const char* kShowOptionDialog = "showOptionDialog";
    static constexpr bool kTitledOptionDialog = false;

    static constexpr const char* kFeatures[] = {
        "kiv.tmk.feature.OptionManagerModule", "kiv.tmk.feature.OptionPage",
        "kiv.tmk.feature.ProjectApplication", "kiv.tmk.feature.Wizard",
        "kiv.tmk.feature.WizardPage"};

    // The option manager's content module until a property sets it.
    static constexpr const wchar_t* kContentModule = L"m:tmk.功能模型.选项管理";
};

// The second edition, bundle "kiv.tmk2".
struct Edition2 {
    static constexpr const char* kBundle = "kiv.tmk2";

    static constexpr const char* kIAppShellTool = "kiv.tmk2.IAppShellTool";
    static constexpr const char* kIPropertyView = "kiv.tmk2.IPropertyView";
    static constexpr const char* kIFolder = "kiv.tmk2.IFolder";
    static constexpr const char* kIFile = "kiv.tmk2.IFile";
    static constexpr const char* kIFileCustom = "kiv.tmk2.IFileCustom";
    static constexpr const char* kITMKApplication = "kiv.tmk2.ITMKApplication";

    static constexpr const char* kAppShellTool = "kiv.tmk2.AppShellTool";
    static constexpr const char* kPropertyView = "kiv.tmk2.PropertyView";
    static constexpr const char* kFolder = "kiv.tmk2.Folder";
    static constexpr const char* kFile = "kiv.tmk2.File";

    static constexpr const char* kSetArgument = "setArgument";
    static constexpr const char* kArgument = "argument";
    static constexpr const char* kOpenFile = "openFile";
    static constexpr const char* kRunProgram = "runProgram";

    static constexpr const char* kLabel = "label";
    static constexpr const char* kIconId = "iconId";
    static constexpr const char* kPath = "path";
    static constexpr const char* kTitle = "title";
    static constexpr const char* kDockArea = "dockArea";
    static constexpr const char* kMoveable = "moveable";
    static constexpr const char* kCloseable = "closeable";

    // The second edition has no function explorer or view; the ids keep the templates one.
    static constexpr const char* kIFunctionExplorerPart = "kiv.tmk2.IFunctionExplorerPart";
    static constexpr const char* kFunctionExplorerPart = "kiv.tmk2.FunctionExplorerPart";
    static constexpr const char* kIFunctionView = "kiv.tmk2.IFunctionView";
    static constexpr const char* kFunctionView = "kiv.tmk2.FunctionView";
    static constexpr const char* kIModuleContainerEditor = "kiv.tmk2.IModuleContainerEditor";
    static constexpr const char* kModuleContainerEditor = "kiv.tmk2.ModuleContainerEditor";
    static constexpr const char* kIOptionManager = "kiv.tmk2.IOptionManager";
    static constexpr const char* kIOptionManagerInner = "kiv.tmk2.IOptionManagerInner";
    static constexpr const char* kOptionManager = "kiv.tmk2.OptionManager";
    static constexpr const char* kOptionManagerInner = "kiv.tmk2.OptionManagerInner";
    static constexpr const char* kOptionManagerModule = "kiv.tmk2.feature.OptionManagerModule";
    static constexpr const char* kOptionPage = "kiv.tmk2.feature.OptionPage";
    static constexpr const char* kShowOptionDialog = "showOptionsDialog";
    static constexpr bool kTitledOptionDialog = true;

    static constexpr const char* kFeatures[] = {
        "kiv.tmk2.feature.AppProject",  "kiv.tmk2.feature.OptionManagerModule",
        "kiv.tmk2.feature.OptionPage",  "kiv.tmk2.feature.Project",
        "kiv.tmk2.feature.ProjectView", "kiv.tmk2.feature.Wizard",
        "kiv.tmk2.feature.WizardPage"};

    static constexpr const wchar_t* kContentModule = L":lib/tmk2/功能模型/选项管理1.jm";
};

// The view grid's node view, which folder and file nodes hold (its bundle declares it).
inline constexpr const char* kNodeViewInterface = "kiv.grid.INodeView";

// The workbench's application, which editors and views hold (its bundle declares it).
inline constexpr const char* kWorkbenchApplicationInterface = "kiv.workbench.IApplication";

// The view grid's explorer part contract and its node handler (its bundle declares them).
inline constexpr const char* kExplorerPartInterface = "kiv.grid.IExplorerPart";
inline constexpr const char* kExplorerNodeHandlerInterface = "kiv.grid.IExplorerNodeHandler";

// The view grid's record tree view, the options dialog's navigator (its bundle declares it).
inline constexpr const char* kRecordTreeViewInterface = "kiv.grid.IRecordTreeView";

}  // namespace kiv::projecttool
