#include "kiv.gui/bundle.h"

#include "kiv.gui/menu/blockdeclaration.h"
#include "kiv.gui/menu/definedeclaration.h"
#include "kiv.gui/menu/popupmenuservice.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetdeclaration.h"
#include "kiv.gui/window/mainwindowdeclaration.h"
#include "kiv/kit/entry.h"
#include "kiv/tasks/guithread.h"

namespace kiv::gui {

namespace {

using ClassDeclaration = void (*)(kit::BundleBuilder& bundle);

// The classes in the order of the factory table; the comments give the positions and the seven
// singletons.
const ClassDeclaration kClasses[] = {
    &declareDateTimeEditClass,           // 0
    &declareDateTimeClass,               // 1
    &declareCommandLinkButtonClass,      // 2
    &declareUrlAutoCompleteClass,        // 3
    &declareHSliderClass,                // 4
    &declareMainWindowClass,             // 5
    &declareMenuBarClass,                // 6
    &declareWidgetClass,                 // 7
    &declareFocusGroupClass,             // 8
    &declareMenuDefineClass,             // 9
    &declareToolBarDefineClass,          // 10
    &declareModuleWidgetClass,           // 11
    &declareIconClass,                   // 12
    &declareUiDefineClass,               // 13
    &declareMenuBlockClass,              // 14
    &declareLogWidgetClass,              // 15
    &declareResourceManagerClass,        // 16 singleton
    &declareUiItemWidgetClass,           // 17
    &declareUiDefineBlockClass,          // 18
    &declareTabClass,                    // 19
    &declareFontClass,                   // 20
    &declareCheckBoxClass,               // 21
    &declareScrollAreaClass,             // 22
    &declareLabelClass,                  // 23
    &declareApplicationClass,            // 24 singleton
    &declarePenClass,                    // 25
    &declareTabWidgetClass,              // 26
    &declareNavigationMainWindowClass,   // 27
    &declareToolBoxClass,                // 28
    &declareStatusBarDefineClass,        // 29
    &declareComboBoxClass,               // 30
    &declareModuleDialogUtilClass,       // 31 singleton
    &declareFrameContainerClass,         // 32
    &declareFocusWidgetContainerClass,   // 33
    &declareVLayoutClass,                // 34
    &declareImageWidgetClass,            // 35
    &declareSplitterClass,               // 36
    &declareFocusUnitClass,              // 37
    &declareNavigationStyleManageClass,  // 38 singleton
    &declareListWidgetClass,             // 39
    &declareSubMenuBlockClass,           // 40
    &declareUiDefineFClass,              // 41
    &declareSiteMapMainWindowClass,      // 42
    &declareVScrollBarClass,             // 43
    &declareImageClass,                  // 44
    &declareProgressBarClass,            // 45
    &declareGroupBoxClass,               // 46
    &declareFileResourceCacheClass,      // 47 singleton
    &declareCalendarClass,               // 48
    &declareMenuBarBlockClass,           // 49
    &declareStackedWidgetClass,          // 50
    &declareFileDialogClass,             // 51
    &declareLineEditClass,               // 52
    &declareMenuBlockInnerClass,         // 53
    &declareHScrollBarClass,             // 54
    &declareGradientLinearClass,         // 55
    &declareDateClass,                   // 56
    &declareHLayoutClass,                // 57
    &declarePainterClass,                // 58
    &declareUiViewClass,                 // 59
    &declareTemplateDialogClass,         // 60
    &declareTrayIconClass,               // 61
    &declareDialogUtilClass,             // 62 singleton
    &declareImageBlockClass,             // 63
    &declareDialogClass,                 // 64
    &declareTimeClass,                   // 65
    &declareWidgetAgentClass,            // 66
    &declareDesignWidgetClass,           // 67
    &declareDockViewClass,               // 68
    &declareTextEditClass,               // 69
    &declareFrameClass,                  // 70
    &declareVSliderClass,                // 71
    &declareBitmapClass,                 // 72
    &declareSpacerClass,                 // 73
    &declareSeperatorBlockClass,         // 74
    &declareMenuClass,                   // 75
    &declareToolBarBlockClass,           // 76
    &declareDateEditClass,               // 77
    &declareModuleViewClass,             // 78
    &declareSystemIconClass,             // 79 singleton
    &declareKxSceneClass,                // 80
    &declareNavigationSpliterClass,      // 81
    &declareModuleBlockClass,            // 82
    &declarePopupMenuBlockClass,         // 83
    &declareBrushClass,                  // 84
    &declareModelGraphicViewClass,       // 85
    &declareResourceClass,               // 86
    &declareButtonClass,                 // 87
    &declareSpaceBlockClass,             // 88
    &declareWidgetContainerClass,        // 89
    &declareRadioButtonClass,            // 90
    &declarePreviewWidgetClass,          // 91
    &declareDockWidgetClass,             // 92
    &declareMenuBlockPlaceholderClass,   // 93
    &declareNavigationButtonClass,       // 94
};

using ServiceDeclaration = void (*)(kit::BundleBuilder& bundle, const char* id);

// One static service of the table: its id and the function that declares it.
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

// The catalogue's own signals, and those of the bundle's features, are defined here; those of
// the common bundle are known.
void declareSignalCatalogue(kit::BundleBuilder& bundle) {
    for (const SignalDef& signal : kSignalCatalogue) {
        const std::string id = signal.id;
        if (id.rfind("kiv.gui.signal.", 0) == 0 || id.rfind("kiv.gui.feature.signal.", 0) == 0) {
            bundle.signal(signal.id, signal.key);
        } else {
            bundle.known({signal.id});
        }
    }
}

void declareBundle(kit::BundleBuilder& bundle) {
    claimGuiThread();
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
    for (ClassDeclaration declare : kClasses) declare(bundle);
    for (const ServiceRow& row : kStaticServices) row.declare(bundle, row.id);
}

}  // namespace

}  // namespace kiv::gui

KIV_BUNDLE(kiv::gui::declareBundle)
