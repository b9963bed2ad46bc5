#include "kiv.gui/bundle.h"

#include "kiv.gui/app/guithread.h"
#include "kiv.gui/menu/blockdeclaration.h"
#include "kiv.gui/menu/definedeclaration.h"
#include "kiv.gui/menu/popupmenuservice.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetdeclaration.h"
#include "kiv.gui/window/mainwindowdeclaration.h"
#include "kiv/kit/builder.h"

namespace kiv::gui {

namespace {

using ClassDeclaration = void (*)(kit::BundleBuilder& bundle);

// One class of the table: the function that declares it once it is built, else null (the class
// is pending: its id and most derived interface only).
struct ClassRow {
    const char* id;
    const char* interface;
    ClassDeclaration declare;
};

// The classes in the order of the factory table; the comments give the positions and the seven
// singletons.
const ClassRow kClasses[] = {
    {"kiv.gui.DateTimeEdit", "kiv.gui.IDateTimeEdit", &declareDateTimeEditClass},  // 0
    {"kiv.gui.DateTime", "kiv.gui.IDateTime", &declareDateTimeClass},              // 1
    {"kiv.gui.CommandLinkButton", "kiv.gui.ICommandLinkButton",
     &declareCommandLinkButtonClass},                                                       // 2
    {"kiv.gui.UrlAutoComplete", "kiv.gui.IUrlAutoComplete", &declareUrlAutoCompleteClass},  // 3
    {"kiv.gui.HSlider", "kiv.gui.IHSlider", &declareHSliderClass},                          // 4
    {"kiv.gui.MainWindow", "kiv.gui.IMainWindow", &declareMainWindowClass},                 // 5
    {"kiv.gui.MenuBar", "kiv.gui.IMenuBar", &declareMenuBarClass},                          // 6
    {"kiv.gui.Widget", "kiv.gui.IWidget", &declareWidgetClass},                             // 7
    {"kiv.gui.FocusGroup", "kiv.gui.IFocusGroup", &declareFocusGroupClass},                 // 8
    {"kiv.gui.MenuDefine", "kiv.gui.IMenuDefine", &declareMenuDefineClass},                 // 9
    {"kiv.gui.ToolBarDefine", "kiv.gui.IToolBarDefine", &declareToolBarDefineClass},        // 10
    {"kiv.gui.ModuleWidget", "kiv.gui.IModuleWidget", &declareModuleWidgetClass},           // 11
    {"kiv.gui.Icon", "kiv.gui.IIcon", &declareIconClass},                                   // 12
    {"kiv.gui.UiDefine", "kiv.gui.IUiDefine", &declareUiDefineClass},                       // 13
    {"kiv.gui.MenuBlock", "kiv.gui.IMenuBlock", &declareMenuBlockClass},                    // 14
    {"kiv.gui.LogWidget", "kiv.gui.ILogWidget", &declareLogWidgetClass},                    // 15
    {"kiv.gui.ResourceManager", "kiv.gui.IResourceManager",
     &declareResourceManagerClass},                                                // 16 singleton
    {"kiv.gui.UiItemWidget", "kiv.gui.IUiItemWidget", &declareUiItemWidgetClass},  // 17
    {"kiv.gui.UiDefineBlock", "kiv.gui.IUiDefineBlock", &declareUiDefineBlockClass},  // 18
    {"kiv.gui.Tab", "kiv.gui.ITab", &declareTabClass},                                // 19
    {"kiv.gui.Font", "kiv.gui.IFont", &declareFontClass},                             // 20
    {"kiv.gui.CheckBox", "kiv.gui.ICheckBox", &declareCheckBoxClass},                 // 21
    {"kiv.gui.ScrollArea", "kiv.gui.IScrollArea", &declareScrollAreaClass},           // 22
    {"kiv.gui.Label", "kiv.gui.ILabel", &declareLabelClass},                          // 23
    {"kiv.gui.Application", "kiv.gui.IApplication", &declareApplicationClass},   // 24 singleton
    {"kiv.gui.Pen", "kiv.gui.IPen", &declarePenClass},                           // 25
    {"kiv.gui.TabWidget", "kiv.gui.ITabWidget", &declareTabWidgetClass},         // 26
    {"kiv.gui.NavigationMainWindow", "kiv.gui.INavigationMainWindow",
     &declareNavigationMainWindowClass},                                         // 27
    {"kiv.gui.ToolBox", "kiv.gui.IToolBox", &declareToolBoxClass},               // 28
    {"kiv.gui.StatusBarDefine", "kiv.gui.IStatusBarDefine", &declareStatusBarDefineClass},  // 29
    {"kiv.gui.ComboBox", "kiv.gui.IComboBox", &declareComboBoxClass},                       // 30
    {"kiv.gui.ModuleDialogUtil", "kiv.gui.IModuleDialogUtil",
     &declareModuleDialogUtilClass},  // 31 singleton
    {"kiv.gui.FrameContainer", "kiv.gui.IFrameContainer", &declareFrameContainerClass},  // 32
    {"kiv.gui.FocusWidgetContainer", "kiv.gui.IFocusWidgetContainer",
     &declareFocusWidgetContainerClass},                                        // 33
    {"kiv.gui.VLayout", "kiv.gui.IVLayout", &declareVLayoutClass},              // 34
    {"kiv.gui.ImageWidget", "kiv.gui.IImageWidget", &declareImageWidgetClass},  // 35
    {"kiv.gui.Splitter", "kiv.gui.ISplitter", &declareSplitterClass},           // 36
    {"kiv.gui.FocusUnit", "kiv.gui.IFocusUnit", &declareFocusUnitClass},        // 37
    {"kiv.gui.NavigationStyleManage", "kiv.gui.INavigationStyleManage",
     &declareNavigationStyleManageClass},                                          // 38 singleton
    {"kiv.gui.ListWidget", "kiv.gui.IListWidget", &declareListWidgetClass},        // 39
    {"kiv.gui.SubMenuBlock", "kiv.gui.ISubMenuBlock", &declareSubMenuBlockClass},  // 40
    {"kiv.gui.UiDefineF", "kiv.gui.IUiDefineF", &declareUiDefineFClass},           // 41
    {"kiv.gui.SiteMapMainWindow", "kiv.gui.ISiteMapMainWindow",
     &declareSiteMapMainWindowClass},                                           // 42
    {"kiv.gui.VScrollBar", "kiv.gui.IVScrollBar", &declareVScrollBarClass},        // 43
    {"kiv.gui.Image", "kiv.gui.IImage", &declareImageClass},                       // 44
    {"kiv.gui.ProgressBar", "kiv.gui.IProgressBar", &declareProgressBarClass},     // 45
    {"kiv.gui.GroupBox", "kiv.gui.IGroupBox", &declareGroupBoxClass},              // 46
    {"kiv.gui.FileResourceCache", "kiv.gui.IFileResourceCache",
     &declareFileResourceCacheClass},                                              // 47 singleton
    {"kiv.gui.Calendar", "kiv.gui.ICalendar", &declareCalendarClass},              // 48
    {"kiv.gui.MenuBarBlock", "kiv.gui.IMenuBarBlock", &declareMenuBarBlockClass},  // 49
    {"kiv.gui.StackedWidget", "kiv.gui.IStackedWidget", &declareStackedWidgetClass},     // 50
    {"kiv.gui.FileDialog", "kiv.gui.IFileDialog", &declareFileDialogClass},              // 51
    {"kiv.gui.LineEdit", "kiv.gui.ILineEdit", &declareLineEditClass},                    // 52
    {"kiv.gui.MenuBlockInner", "kiv.gui.IMenuBlockInner", &declareMenuBlockInnerClass},  // 53
    {"kiv.gui.HScrollBar", "kiv.gui.IHScrollBar", &declareHScrollBarClass},              // 54
    {"kiv.gui.GradientLinear", "kiv.gui.IGradientLinear", &declareGradientLinearClass},  // 55
    {"kiv.gui.Date", "kiv.gui.IDate", &declareDateClass},                                // 56
    {"kiv.gui.HLayout", "kiv.gui.IHLayout", &declareHLayoutClass},                       // 57
    {"kiv.gui.Painter", "kiv.gui.IPainter", &declarePainterClass},                       // 58
    {"kiv.gui.UiView", "kiv.gui.IUiView", &declareUiViewClass},                          // 59
    {"kiv.gui.TemplateDialog", "kiv.gui.ITemplateDialog", &declareTemplateDialogClass},  // 60
    {"kiv.gui.TrayIcon", "kiv.gui.ITrayIcon", &declareTrayIconClass},                    // 61
    {"kiv.gui.DialogUtil", "kiv.gui.IDialogUtil", &declareDialogUtilClass},        // 62 singleton
    {"kiv.gui.ImageBlock", "kiv.gui.IImageBlock", &declareImageBlockClass},        // 63
    {"kiv.gui.Dialog", "kiv.gui.IDialog", &declareDialogClass},                    // 64
    {"kiv.gui.Time", "kiv.gui.ITime", &declareTimeClass},                          // 65
    {"kiv.gui.WidgetAgent", "kiv.gui.IWidgetAgent", &declareWidgetAgentClass},     // 66
    {"kiv.gui.DesignWidget", "kiv.gui.IDesignWidget", &declareDesignWidgetClass},  // 67
    {"kiv.gui.DockView", "kiv.gui.IDockView", &declareDockViewClass},              // 68
    {"kiv.gui.TextEdit", "kiv.gui.ITextEdit", &declareTextEditClass},              // 69
    {"kiv.gui.Frame", "kiv.gui.IFrame", &declareFrameClass},                       // 70
    {"kiv.gui.VSlider", "kiv.gui.IVSlider", &declareVSliderClass},                 // 71
    {"kiv.gui.Bitmap", "kiv.gui.IBitmap", &declareBitmapClass},                    // 72
    {"kiv.gui.Spacer", "kiv.gui.ISpacer", &declareSpacerClass},                    // 73
    {"kiv.gui.SeperatorBlock", "kiv.gui.ISeperatorBlock", &declareSeperatorBlockClass},  // 74
    {"kiv.gui.Menu", "kiv.gui.IMenu", &declareMenuClass},                                // 75
    {"kiv.gui.ToolBarBlock", "kiv.gui.IToolBarBlock", &declareToolBarBlockClass},        // 76
    {"kiv.gui.DateEdit", "kiv.gui.IDateEdit", &declareDateEditClass},                    // 77
    {"kiv.gui.ModuleView", "kiv.gui.IModuleView", &declareModuleViewClass},              // 78
    {"kiv.gui.SystemIcon", "kiv.gui.ISystemIcon", &declareSystemIconClass},  // 79 singleton
    {"kiv.gui.KxScene", "kiv.gui.IKxScene", &declareKxSceneClass},           // 80
    {"kiv.gui.NavigationSpliter", "kiv.gui.INavigationSpliter",
     &declareNavigationSpliterClass},                                                          // 81
    {"kiv.gui.ModuleBlock", "kiv.gui.IModuleBlock", &declareModuleBlockClass},                 // 82
    {"kiv.gui.PopupMenuBlock", "kiv.gui.IPopupMenuBlock", &declarePopupMenuBlockClass},        // 83
    {"kiv.gui.Brush", "kiv.gui.IBrush", &declareBrushClass},                                   // 84
    {"kiv.gui.ModelGraphicView", "kiv.gui.IModelGraphicView", &declareModelGraphicViewClass},  // 85
    {"kiv.gui.Resource", "kiv.gui.IResource", &declareResourceClass},                          // 86
    {"kiv.gui.Button", "kiv.gui.IButton", &declareButtonClass},                                // 87
    {"kiv.gui.SpaceBlock", "kiv.gui.ISpaceBlock", &declareSpaceBlockClass},                    // 88
    {"kiv.gui.WidgetContainer", "kiv.gui.IWidgetContainer", &declareWidgetContainerClass},     // 89
    {"kiv.gui.RadioButton", "kiv.gui.IRadioButton", &declareRadioButtonClass},                 // 90
    {"kiv.gui.PreviewWidget", "kiv.gui.IPreviewWidget", &declarePreviewWidgetClass},           // 91
    {"kiv.gui.DockWidget", "kiv.gui.IDockWidget", &declareDockWidgetClass},                    // 92
    {"kiv.gui.MenuBlockPlaceholder", "kiv.gui.IMenuBlockPlaceholder",
     &declareMenuBlockPlaceholderClass},                                                       // 93
    {"kiv.gui.NavigationButton", "kiv.gui.INavigationButton", &declareNavigationButtonClass},  // 94
};

using ServiceDeclaration = void (*)(kit::BundleBuilder& bundle, const char* id);

// One static service of the table: the function that declares it once it is built, else null.
struct ServiceRow {
    const char* id;
    ServiceDeclaration declare;
};

// The static services in table order.
const ServiceRow kStaticServices[] = {
    {"kiv.gui.service.Dialog.existingDirectory", &declareExistingDirectoryService},
    {"kiv.gui.service.Dialog.openFiles", &declareOpenFilesService},
    {"kiv.gui.service.Dialog.saveFile", &declareSaveFileService},
    {"kiv.gui.service.Dialog.openFile", &declareOpenFileService},
    {"kiv.gui.service.Menu.popup", &declarePopupMenuService},
    {"kiv.gui.service.Dialog.question", &declareQuestionService},
    {"kiv.gui.service.Dialog.module", &declareModuleDialogService},
    {"kiv.gui.service.Dialog.about", &declareAboutService},
};

// The catalogue's own signals are defined here; feature signals and those of the common bundle
// are known.
void declareSignalCatalogue(kit::BundleBuilder& bundle) {
    for (const SignalDef& signal : kSignalCatalogue) {
        if (std::string(signal.id).rfind("kiv.gui.signal.", 0) == 0) {
            bundle.signal(signal.id, signal.key);
        } else {
            bundle.known({signal.id});
        }
    }
}

}  // namespace

void declareBundle(kit::BundleBuilder& bundle) {
    setGuiThread();
    bundle.name("kiv.gui");
    bundle.threadGate(&onGuiThread);
    bundle.known({kActionFeature});
    declareSignalCatalogue(bundle);

    declareWidgetInterfaces(bundle);
    declareApplicationInterfaces(bundle);
    declareContainerInterfaces(bundle);
    declarePageInterfaces(bundle);
    declareFocusInterfaces(bundle);
    declareModuleInterfaces(bundle);
    declareButtonInterfaces(bundle);
    declareRangeInterfaces(bundle);
    declareComboBoxInterfaces(bundle);
    declareLineEditInterfaces(bundle);
    declareFormatInterfaces(bundle);
    declareDateInterfaces(bundle);
    declareFontInterfaces(bundle);
    declareIconInterfaces(bundle);
    declareImageInterfaces(bundle);
    declareBitmapPainterInterfaces(bundle);
    declareFileResourceCacheInterfaces(bundle);
    declareSystemIconInterfaces(bundle);
    declareWidgetAgentInterfaces(bundle);
    declareTextEditInterfaces(bundle);
    declareListWidgetInterfaces(bundle);
    declareDefineInterfaces(bundle);
    declareBlockInterfaces(bundle);
    declareDialogInterfaces(bundle);
    declareTrayInterfaces(bundle);
    declareLogInterfaces(bundle);
    declareUiViewInterfaces(bundle);
    declareDisplayInterfaces(bundle);
    declareMainWindowInterfaces(bundle);
    declareDockInterfaces(bundle);
    declarePlaceholderInterfaces(bundle);
    declareKxSceneInterfaces(bundle);
    declareResourceManagerInterfaces(bundle);
    declareNavigationInterfaces(bundle);
    declareNavigationMainWindowInterfaces(bundle);
    declareNavBarInterfaces(bundle);
    declareSiteMapMainWindowInterfaces(bundle);
    for (const ClassRow& row : kClasses) {
        if (row.declare != nullptr) {
            row.declare(bundle);
        } else {
            bundle.pendingComponent(row.id).interface(row.interface);
        }
    }
    for (const ServiceRow& row : kStaticServices) {
        if (row.declare != nullptr) {
            row.declare(bundle, row.id);
        } else {
            bundle.pendingService(row.id);
        }
    }
}

}  // namespace kiv::gui
