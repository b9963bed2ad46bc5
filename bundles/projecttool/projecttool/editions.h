/*
 * Compile-time constants that let one set of class templates serve two editions. Edition1 and
 * Edition2 declare the same member names, so a template reads an id, flag, text type or table from
 * its edition parameter without knowing which one it has. The flags and the ManagerLookup value
 * select behaviour, while the view, menu and action tables are data to be walked, with lengths
 * that differ by edition. Several strings stand in more than one place, for instance as a constant
 * and again in a table row, and those copies must stay equal. The ids after the structs belong to
 * the view grid and the workbench and are the same for both editions.
 */
#pragma once
// What tells the two editions of the project tool apart: id prefixes, the ids of the shared
// classes and interfaces, the names their procedures are published under, feature ids and
// starting values. Every shared class template takes one of these as its parameter.

#include <string>

namespace kiv::projecttool {

// How a project wizard finds its project manager on the application plugged into it.
enum class ManagerLookup {
    // Needs a feature id in the edition's kProjectApplication.
    FeaturePlug,  // the application's project-application feature, its plug "projectManager"
    // Needs an interface id in the edition's kProjectApplication.
    Interface,    // the application's project-application interface, "projectManager"
};

// The application's tables: its views, the lines of its main menu and its actions.
struct ApplicationView {
    // Names the view apart from its class: the project view has one guid in both editions but a
    // different classId in each.
    const char* guid;
    // Need not carry the edition's prefix; the log view's class comes from the workbench.
    const char* classId;
    // The two can differ: the first edition's property view has first 3 and area 2, while the log
    // view has 8 for both.
    int first;  // the dock areas the perspective places the view in first and at all
    int area;
};
enum class MenuLine {
    Menu,  // a menu with its title
    Separator,
    Item,        // an action's item
    OptionItem,  // the options item, shown only while option pages are registered
};
struct ApplicationMenuRow {
    // Decides which of id and title is set. In both menu tables a Menu row has a title and a null
    // id, and the other kinds have an id and a null title, so check the kind before reading
    // either.
    MenuLine line;
    // On a Menu row the path of the menu itself, on the other rows the path of the menu they
    // belong to, such as "file" for "kiv.tmk.file.exit".
    const char* path;
    const char* id;
    const wchar_t* title;
};
struct ApplicationAction {
    // The key shared with the menu: "kiv.tmk.file.exit" stands in kMenu and in kActions, so a
    // rename has to touch both tables.
    const char* id;
    const wchar_t* label;
    // Test this before making a std::string of it, since constructing one from null is undefined
    // behaviour.
    const char* iconId;  // null for none
    const char* procedure;
    // False for the new and open project actions, which have no row in kMenu either.
    bool inPerspective;
};

// The first edition, bundle "kiv.tmk".
struct Edition1 {
    // The prefix is written out in each id below rather than composed from this constant, so
    // changing it here alone renames nothing else.
    static constexpr const char* kBundle = "kiv.tmk";

    // The ids are pointers to literals. Compare them as std::string or with strcmp, because == on
    // two of them compares addresses and may fail for equal text.
    static constexpr const char* kIAppShellTool = "kiv.tmk.IAppShellTool";
    static constexpr const char* kIPropertyView = "kiv.tmk.IPropertyView";
    static constexpr const char* kIFolder = "kiv.tmk.IFolder";
    static constexpr const char* kIFile = "kiv.tmk.IFile";
    static constexpr const char* kIFileCustom = "kiv.tmk.IFileCustom";
    static constexpr const char* kITMKApplication = "kiv.tmk.ITMKApplication";

    static constexpr const char* kAppShellTool = "kiv.tmk.AppShellTool";
    // Also written out as a classId in kViews, as is kFunctionView; change the constant and the
    // row together.
    static constexpr const char* kPropertyView = "kiv.tmk.PropertyView";
    static constexpr const char* kFolder = "kiv.tmk.Folder";
    static constexpr const char* kFile = "kiv.tmk.File";

    // The shell tool's procedures, in slot order.
    static constexpr const char* kSetArgument = "setValue";
    // The constant names follow the second edition's wording, so name and value differ here:
    // kArgument is "getValue" and kRunProgram is "startProcess".
    static constexpr const char* kArgument = "getValue";
    static constexpr const char* kOpenFile = "shellOpen";
    static constexpr const char* kRunProgram = "startProcess";

    // The node and view readers' procedures.
    static constexpr const char* kLabel = "getLabel";
    // The readers have a "get" prefix in this edition and none in the second, "getIconId" against
    // "iconId", so a template has to go through the constant and not a literal.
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
    // This id and kOptionPage appear again in kFeatures and must match the entries there.
    static constexpr const char* kOptionManagerModule = "kiv.tmk.feature.OptionManagerModule";
    static constexpr const char* kOptionPage = "kiv.tmk.feature.OptionPage";
    // The options dialog's procedure; this edition's takes no title and no icon.
    static constexpr const char* kShowOptionDialog = "showOptionDialog";
    // Belongs with kShowOptionDialog: the name says which procedure to call, this flag which
    // arguments it takes. Changing one without the other makes the call disagree with the
    // procedure.
    static constexpr bool kTitledOptionDialog = false;

    // The length comes from the initializer, five entries here and seven in the second edition, so
    // loop over the array itself and not up to a fixed count.
    static constexpr const char* kFeatures[] = {
        "kiv.tmk.feature.OptionManagerModule", "kiv.tmk.feature.OptionPage",
        "kiv.tmk.feature.ProjectApplication", "kiv.tmk.feature.Wizard",
        "kiv.tmk.feature.WizardPage"};

    // The option manager's content module until a property sets it.
    static constexpr const wchar_t* kContentModule = L"m:tmk.功能模型.选项管理";

    // The wizard framework.
    static constexpr const char* kIWizardDialog = "kiv.tmk.IWizardDialog";
    static constexpr const char* kIWizard = "kiv.tmk.IWizard";
    static constexpr const char* kINewWizard = "kiv.tmk.INewWizard";
    static constexpr const char* kIProjectWizard = "kiv.tmk.IProjectWizard";
    static constexpr const char* kIWizardPage = "kiv.tmk.IWizardPage";
    static constexpr const char* kIProjectSelectedWizardPage = "kiv.tmk.IProjectSelectedWizardPage";
    static constexpr const char* kIDBWizardPage = "kiv.tmk.IDBWizardPage";
    static constexpr const char* kICategoryNodeHandler = "kiv.tmk.ICategoryNodeHandler";
    static constexpr const char* kIProjectWizardNodeHandler = "kiv.tmk.IProjectWizardNodeHandler";
    static constexpr const char* kWizardDialog = "kiv.tmk.WizardDialog";
    static constexpr const char* kNewWizard = "kiv.tmk.NewWizard";
    static constexpr const char* kProjectWizard = "kiv.tmk.ProjectWizard";
    static constexpr const char* kNewWizardSelectionPage = "kiv.tmk.NewWizardSelectionPage";
    static constexpr const char* kDBWizardPage = "kiv.tmk.DBWizardPage";
    static constexpr const char* kCategoryNodeHandler = "kiv.tmk.CategoryNodeHandler";
    static constexpr const char* kProjectWizardNodeHandler = "kiv.tmk.ProjectWizardNodeHandler";
    // This and kWizardPageFeature are arrays, unlike the pointer constants around them. An array
    // with static storage can be a template argument of type const char*, which a pointer to a
    // string literal cannot, so turning them into pointers would break such a use.
    static constexpr char kWizardFeature[] = "kiv.tmk.feature.Wizard";
    static constexpr char kWizardPageFeature[] = "kiv.tmk.feature.WizardPage";
    // The signal ids differ by edition, so whoever emits and whoever listens must take the
    // constant from the same edition.
    static constexpr const char* kSelectCategorySignal =
        "kiv.tmk.signal.categorynode.selectCategory";
    static constexpr const char* kSelectProjectWizardSignal =
        "kiv.tmk.signal.projectwizardnode.selectProjectWizard";
    static constexpr const char* kWizardDialogImage = "kiv.tmk.image.wizarddialogBK";
    static constexpr const char* kFolderImage = "kiv.tmk.image.folder";
    static constexpr const char* kWizardImage = "kiv.tmk.image.wizard";
    // Reads "Select project wizard:", ending in a full-width colon.
    static constexpr const wchar_t* kWizardHeaderTitle = L"选择工程向导：";
    // The project type record and the structures the project manager hands over.
    using TypeText = std::string;
    using IconText = std::string;
    // Positions are not the same in both editions. "metaattributename" exists here alone and
    // stands second, so "projectcomponentinfo" has index 2 here and 1 in the second edition; look
    // a key up by its text, not by a shared index.
    static constexpr const char* kProjectTypeKeys[] = {
        "projecttype", "metaattributename", "projectcomponentinfo", "wizardcategory",
        "wizardicon",  "wizardname",        "wizarddescription",    "wizard"};
    static constexpr const char* kProjectTypeStruct = "kiv.tmk.ProjectTypeInfo";
    static constexpr const char* kProjectTypeListStruct = "kiv.tmk.ProjectTypeInfoList";
    static constexpr const char* kWizardPageListStruct = "kiv.tmk.WizardPageList";
    // Must agree with kProjectApplication below, which for this route holds a feature id.
    static constexpr ManagerLookup kManagerLookup = ManagerLookup::FeaturePlug;
    static constexpr const char* kProjectApplication = "kiv.tmk.feature.ProjectApplication";
    // The feature of a project view module (the second edition's view forwards to one).
    static constexpr const char* kProjectViewModule = "";
    // The application.
    static constexpr const char* kTMKApplication = "kiv.tmk.TMKApplication";
    static constexpr const char* kITMKApplicationExtend = "kiv.tmk.ITMKApplicationExtend";
    static constexpr const char* kProjectManager = "kiv.tmk.ProjectManager";
    static constexpr const char* kIProjectView = "kiv.tmk.IProjectView";
    static constexpr const char* kProjectOptionRecord = "kiv.tmk.project.option";
    static constexpr const char* kAboutModuleKey = "kiv.tmk.about.module";
    // Goes with the onNewProject and onOpenProject rows of kActions, which the second edition
    // leaves out while setting this to false. Keep flag and rows in step.
    static constexpr bool kHasProjectCommands = true;
    // This flag and the next have the opposite value in the second edition, so a branch on either
    // one is taken in a single edition.
    static constexpr bool kManagerTakesWorkingLocation = false;
    static constexpr bool kBindsProjectViewUnderAnyGuid = false;
    // The guids mix upper and lower case, so copy them exactly wherever they are compared as text.
    // The last row, the function view, and the property view exist in this edition alone.
    static constexpr ApplicationView kViews[] = {
        {"787CDEFB-27B4-435b-9254-1E9DB633781E", "kiv.tmk.ProjectView", 3, 1},
        {"70293951-182D-4384-8EFD-2042D53F6097", "kiv.tmk.PropertyView", 3, 2},
        {"AF1007D9-F9BF-41ea-983D-40ED9445A862", "kiv.workbench.LogView", 8, 8},
        {"183E76DB-3799-4e05-B286-00E147C5C51D", "kiv.tmk.FunctionView", 3, 1}};
    // Each Menu row stands before the rows that share its path, so a reader going from top to
    // bottom meets a menu before its lines; keep that order when adding rows. With no option pages
    // registered, the options item drops out and the file menu comes down to the separator and the
    // exit item.
    static constexpr ApplicationMenuRow kMenu[] = {
        {MenuLine::Menu, "file", nullptr, L"kiv.tmk.fileMenu"},
        {MenuLine::Separator, "file", "kiv.tmk.file.sp1", nullptr},
        {MenuLine::OptionItem, "file", "kiv.tmk.file.option", nullptr},
        {MenuLine::Item, "file", "kiv.tmk.file.exit", nullptr},
        {MenuLine::Menu, "help", nullptr, L"kiv.tmk.help"},
        {MenuLine::Item, "help", "kiv.tmk.uidesign", nullptr},
        {MenuLine::Item, "help", "kiv.tmk.netTest", nullptr},
        {MenuLine::Item, "help", "kiv.tmk.help.about", nullptr}};
    // The labels read "New project", "Open project", "Options", "Exit" and "About". They are wide
    // because of the Chinese text, while ids and procedure names stay narrow.
    static constexpr ApplicationAction kActions[] = {
        {"kiv.tmk.file.newProject", L"新建工程", "kiv.tmk.image.new", "onNewProject", false},
        {"kiv.tmk.file.openProject", L"打开工程", "kiv.tmk.image.open", "onOpenProject", false},
        {"kiv.tmk.file.option", L"选项", nullptr, "onOption", true},
        {"kiv.tmk.file.exit", L"退出", nullptr, "onExit", true},
        {"kiv.tmk.help.about", L"关于", nullptr, "onAbout", true}};
};

// The second edition, bundle "kiv.tmk2".
struct Edition2 {
    // A constant added to one edition has to be added to the other too: a template that names it
    // does not compile for an edition without it.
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

    // The same slot order as in the first edition: set the argument, read it, open a file, run a
    // program. Only the published names differ.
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
    // No row of this edition's kViews refers to this id.
    static constexpr const char* kFunctionView = "kiv.tmk2.FunctionView";
    static constexpr const char* kIModuleContainerEditor = "kiv.tmk2.IModuleContainerEditor";
    static constexpr const char* kModuleContainerEditor = "kiv.tmk2.ModuleContainerEditor";
    static constexpr const char* kIOptionManager = "kiv.tmk2.IOptionManager";
    static constexpr const char* kIOptionManagerInner = "kiv.tmk2.IOptionManagerInner";
    static constexpr const char* kOptionManager = "kiv.tmk2.OptionManager";
    static constexpr const char* kOptionManagerInner = "kiv.tmk2.OptionManagerInner";
    static constexpr const char* kOptionManagerModule = "kiv.tmk2.feature.OptionManagerModule";
    static constexpr const char* kOptionPage = "kiv.tmk2.feature.OptionPage";
    // Differs from the first edition's name by one letter, the "s" in "Options", which is easy to
    // miss when a literal is typed instead of the constant.
    static constexpr const char* kShowOptionDialog = "showOptionsDialog";
    // True here, so the call differs from the first edition's in its arguments as well as its
    // name.
    static constexpr bool kTitledOptionDialog = true;

    // Holds no ProjectApplication entry, unlike the first edition's list, because here the project
    // application is reached through an interface and not a feature.
    static constexpr const char* kFeatures[] = {
        "kiv.tmk2.feature.AppProject",  "kiv.tmk2.feature.OptionManagerModule",
        "kiv.tmk2.feature.OptionPage",  "kiv.tmk2.feature.Project",
        "kiv.tmk2.feature.ProjectView", "kiv.tmk2.feature.Wizard",
        "kiv.tmk2.feature.WizardPage"};

    // A path ending in ".jm", where the first edition's value starts with "m:"; code that handles
    // this setting meets both forms.
    static constexpr const wchar_t* kContentModule = L":lib/tmk2/功能模型/选项管理1.jm";

    // The wizard framework.
    static constexpr const char* kIWizardDialog = "kiv.tmk2.IWizardDialog";
    static constexpr const char* kIWizard = "kiv.tmk2.IWizard";
    static constexpr const char* kINewWizard = "kiv.tmk2.INewWizard";
    static constexpr const char* kIProjectWizard = "kiv.tmk2.IProjectWizard";
    static constexpr const char* kIWizardPage = "kiv.tmk2.IWizardPage";
    static constexpr const char* kIProjectSelectedWizardPage =
        "kiv.tmk2.IProjectSelectedWizardPage";
    static constexpr const char* kIDBWizardPage = "kiv.tmk2.IDBWizardPage";
    static constexpr const char* kICategoryNodeHandler = "kiv.tmk2.ICategoryNodeHandler";
    static constexpr const char* kIProjectWizardNodeHandler = "kiv.tmk2.IProjectWizardNodeHandler";
    static constexpr const char* kWizardDialog = "kiv.tmk2.WizardDialog";
    static constexpr const char* kNewWizard = "kiv.tmk2.NewWizard";
    static constexpr const char* kProjectWizard = "kiv.tmk2.ProjectWizard";
    static constexpr const char* kNewWizardSelectionPage = "kiv.tmk2.NewWizardSelectionPage";
    static constexpr const char* kDBWizardPage = "kiv.tmk2.DBWizardPage";
    static constexpr const char* kCategoryNodeHandler = "kiv.tmk2.CategoryNodeHandler";
    static constexpr const char* kProjectWizardNodeHandler = "kiv.tmk2.ProjectWizardNodeHandler";
    // An array for the same reason as in the first edition, and so is the next one.
    static constexpr char kWizardFeature[] = "kiv.tmk2.feature.Wizard";
    static constexpr char kWizardPageFeature[] = "kiv.tmk2.feature.WizardPage";
    static constexpr const char* kSelectCategorySignal =
        "kiv.tmk2.signal.categorynode.selectCategory";
    static constexpr const char* kSelectProjectWizardSignal =
        "kiv.tmk2.signal.projectwizardnode.selectProjectWizard";
    static constexpr const char* kWizardDialogImage = "kiv.tmk2.image.wizarddialogBK";
    static constexpr const char* kFolderImage = "kiv.tmk2.image.folder";
    static constexpr const char* kWizardImage = "kiv.tmk2.image.wizard";
    // Reads "Select wizard:", without the word for project that the first edition's title has.
    static constexpr const wchar_t* kWizardHeaderTitle = L"选择向导：";
    // The project type record and the structures the project manager hands over.
    using TypeText = std::wstring;
    using IconText = std::wstring;
    // Seven keys, without "metaattributename". TypeText and IconText are wide in this edition, so
    // shared code cannot assign a narrow literal to them and still compile for both.
    static constexpr const char* kProjectTypeKeys[] = {
        "projecttype", "projectcomponentinfo", "wizardcategory", "wizardicon",
        "wizardname",  "wizarddescription",    "wizard"};
    static constexpr const char* kProjectTypeStruct = "kiv.tmk2.ProjectTypeInfo";
    static constexpr const char* kProjectTypeListStruct = "kiv.tmk2.ProjectTypeInfoList";
    static constexpr const char* kWizardPageListStruct = "kiv.tmk2.WizardPageList";
    // Pairs with the interface id in kProjectApplication below; switching the lookup means
    // replacing that id as well.
    static constexpr ManagerLookup kManagerLookup = ManagerLookup::Interface;
    static constexpr const char* kProjectApplication = "kiv.tmk2.IProjectApplication";
    // Repeats an entry of kFeatures; the first edition's list has no counterpart.
    static constexpr const char* kProjectViewModule = "kiv.tmk2.feature.ProjectView";
    // The application.
    static constexpr const char* kTMKApplication = "kiv.tmk2.TMKApplication";
    static constexpr const char* kITMKApplicationExtend = "kiv.tmk2.ITMKApplicationExtend";
    static constexpr const char* kProjectManager = "kiv.tmk2.ProjectManager";
    static constexpr const char* kIProjectView = "kiv.tmk2.IProjectView";
    static constexpr const char* kProjectOptionRecord = "kiv.tmk2.project.option";
    static constexpr const char* kAboutModuleKey = "kiv.tmk2.about.module";
    static constexpr bool kHasProjectCommands = false;
    static constexpr bool kManagerTakesWorkingLocation = true;
    static constexpr bool kBindsProjectViewUnderAnyGuid = true;
    // The project view keeps the guid it has in the first edition, so a guid alone does not tell
    // which edition's view is meant; the classId does.
    static constexpr ApplicationView kViews[] = {
        {"787CDEFB-27B4-435b-9254-1E9DB633781E", "kiv.tmk2.ProjectView", 3, 1},
        {"AF1007D9-F9BF-41ea-983D-40ED9445A862", "kiv.workbench.LogView", 8, 8}};
    // Apart from the prefix, the file rows equal the first edition's. The help menu holds the
    // about item alone.
    static constexpr ApplicationMenuRow kMenu[] = {
        {MenuLine::Menu, "file", nullptr, L"kiv.tmk2.fileMenu"},
        {MenuLine::Separator, "file", "kiv.tmk2.file.sp1", nullptr},
        {MenuLine::OptionItem, "file", "kiv.tmk2.file.option", nullptr},
        {MenuLine::Item, "file", "kiv.tmk2.file.exit", nullptr},
        {MenuLine::Menu, "help", nullptr, L"kiv.tmk2.help"},
        {MenuLine::Item, "help", "kiv.tmk2.help.about", nullptr}};
    // Each of these actions has a row in kMenu and a true inPerspective, unlike the first
    // edition's project commands.
    static constexpr ApplicationAction kActions[] = {
        {"kiv.tmk2.file.option", L"选项", nullptr, "onOption", true},
        {"kiv.tmk2.file.exit", L"退出", nullptr, "onExit", true},
        {"kiv.tmk2.help.about", L"关于", nullptr, "onAbout", true}};
};

// The view grid's node view, which folder and file nodes hold (its bundle declares it).
inline constexpr const char* kNodeViewInterface = "kiv.grid.INodeView";

// The workbench's application, which editors and views hold (its bundle declares it).
inline constexpr const char* kWorkbenchApplicationInterface = "kiv.workbench.IApplication";

// The view grid's explorer part contract and its node handler (its bundle declares them).
inline constexpr const char* kExplorerPartInterface = "kiv.grid.IExplorerPart";
// As inline constexpr, this is one variable shared by the source files that include the header.
// Without inline it would have internal linkage, and each source file would get its own.
inline constexpr const char* kExplorerNodeHandlerInterface = "kiv.grid.IExplorerNodeHandler";

// The view grid's record tree view, the options dialog's navigator (its bundle declares it).
inline constexpr const char* kRecordTreeViewInterface = "kiv.grid.IRecordTreeView";
// The feature a record tree view reports its selections and activations to.
inline constexpr const char* kTreeViewEventHandlerFeature = "kiv.grid.feature.TreeViewEventHandler";

// The view grid's tree node view, the wizard selection page's tree (its bundle declares it).
inline constexpr const char* kTreeNodeViewClass = "kiv.grid.TreeNodeView";

}  // namespace kiv::projecttool
