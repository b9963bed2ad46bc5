#pragma once
// The declaration of the bundle kiv.gui: its interfaces, its 95 classes, its 8 static
// services. Each family of classes declares its interfaces and its classes in a file of its
// own; the bundle's declaration calls them, the classes in the table's order.

namespace kiv::kit {
class BundleBuilder;
}

namespace kiv::gui {

// The families.
void declareWidgetInterfaces(kit::BundleBuilder& bundle);
void declareWidgetClass(kit::BundleBuilder& bundle);
void declareApplicationInterfaces(kit::BundleBuilder& bundle);
void declareApplicationClass(kit::BundleBuilder& bundle);
void declareContainerInterfaces(kit::BundleBuilder& bundle);
void declareHLayoutClass(kit::BundleBuilder& bundle);
void declareVLayoutClass(kit::BundleBuilder& bundle);
void declareWidgetContainerClass(kit::BundleBuilder& bundle);
void declareFrameClass(kit::BundleBuilder& bundle);
void declareGroupBoxClass(kit::BundleBuilder& bundle);
void declareFrameContainerClass(kit::BundleBuilder& bundle);
void declareScrollAreaClass(kit::BundleBuilder& bundle);
void declarePageInterfaces(kit::BundleBuilder& bundle);
void declareStackedWidgetClass(kit::BundleBuilder& bundle);
void declareTabWidgetClass(kit::BundleBuilder& bundle);
void declareTabClass(kit::BundleBuilder& bundle);
void declareToolBoxClass(kit::BundleBuilder& bundle);
void declareSplitterClass(kit::BundleBuilder& bundle);
void declareSpacerClass(kit::BundleBuilder& bundle);
void declareFocusInterfaces(kit::BundleBuilder& bundle);
void declareFocusGroupClass(kit::BundleBuilder& bundle);
void declareFocusUnitClass(kit::BundleBuilder& bundle);
void declareFocusWidgetContainerClass(kit::BundleBuilder& bundle);
void declareModuleInterfaces(kit::BundleBuilder& bundle);
void declareModuleViewClass(kit::BundleBuilder& bundle);
void declareModuleWidgetClass(kit::BundleBuilder& bundle);
void declareButtonInterfaces(kit::BundleBuilder& bundle);
void declareButtonClass(kit::BundleBuilder& bundle);
void declareCheckBoxClass(kit::BundleBuilder& bundle);
void declareRadioButtonClass(kit::BundleBuilder& bundle);
void declareCommandLinkButtonClass(kit::BundleBuilder& bundle);
void declareRangeInterfaces(kit::BundleBuilder& bundle);
void declareProgressBarClass(kit::BundleBuilder& bundle);
void declareHSliderClass(kit::BundleBuilder& bundle);
void declareVSliderClass(kit::BundleBuilder& bundle);
void declareHScrollBarClass(kit::BundleBuilder& bundle);
void declareVScrollBarClass(kit::BundleBuilder& bundle);
void declareComboBoxInterfaces(kit::BundleBuilder& bundle);
void declareComboBoxClass(kit::BundleBuilder& bundle);
void declareLineEditInterfaces(kit::BundleBuilder& bundle);
// Interfaces without a class here: implemented by other bundles.
void declareFormatInterfaces(kit::BundleBuilder& bundle);
void declareLineEditClass(kit::BundleBuilder& bundle);
void declareUrlAutoCompleteClass(kit::BundleBuilder& bundle);
void declareDateInterfaces(kit::BundleBuilder& bundle);
void declareDateEditClass(kit::BundleBuilder& bundle);
void declareDateTimeEditClass(kit::BundleBuilder& bundle);
void declareCalendarClass(kit::BundleBuilder& bundle);
void declareFontInterfaces(kit::BundleBuilder& bundle);
void declareFontClass(kit::BundleBuilder& bundle);
void declareIconInterfaces(kit::BundleBuilder& bundle);
void declareIconClass(kit::BundleBuilder& bundle);
void declareImageInterfaces(kit::BundleBuilder& bundle);
void declareImageClass(kit::BundleBuilder& bundle);
void declareBitmapPainterInterfaces(kit::BundleBuilder& bundle);
void declareBitmapClass(kit::BundleBuilder& bundle);
void declarePainterClass(kit::BundleBuilder& bundle);
void declareFileResourceCacheInterfaces(kit::BundleBuilder& bundle);
void declareFileResourceCacheClass(kit::BundleBuilder& bundle);
void declareSystemIconInterfaces(kit::BundleBuilder& bundle);
void declareSystemIconClass(kit::BundleBuilder& bundle);
void declareWidgetAgentInterfaces(kit::BundleBuilder& bundle);
void declareWidgetAgentClass(kit::BundleBuilder& bundle);
void declareTextEditInterfaces(kit::BundleBuilder& bundle);
void declareTextEditClass(kit::BundleBuilder& bundle);
void declareListWidgetInterfaces(kit::BundleBuilder& bundle);
void declareListWidgetClass(kit::BundleBuilder& bundle);
void declareDialogInterfaces(kit::BundleBuilder& bundle);
void declareDialogClass(kit::BundleBuilder& bundle);
void declareTemplateDialogClass(kit::BundleBuilder& bundle);
void declareDialogUtilClass(kit::BundleBuilder& bundle);
void declareModuleDialogUtilClass(kit::BundleBuilder& bundle);
void declareFileDialogClass(kit::BundleBuilder& bundle);
void declareTrayInterfaces(kit::BundleBuilder& bundle);
void declareLogInterfaces(kit::BundleBuilder& bundle);
void declareLogWidgetClass(kit::BundleBuilder& bundle);
void declareTrayIconClass(kit::BundleBuilder& bundle);
// The static services; each takes its id from the service table.
void declareExistingDirectoryService(kit::BundleBuilder& bundle, const char* id);
void declareOpenFilesService(kit::BundleBuilder& bundle, const char* id);
void declareSaveFileService(kit::BundleBuilder& bundle, const char* id);
void declareOpenFileService(kit::BundleBuilder& bundle, const char* id);
void declareQuestionService(kit::BundleBuilder& bundle, const char* id);
void declareModuleDialogService(kit::BundleBuilder& bundle, const char* id);
void declareAboutService(kit::BundleBuilder& bundle, const char* id);
void declareUiViewInterfaces(kit::BundleBuilder& bundle);
void declareUiViewClass(kit::BundleBuilder& bundle);
void declareDesignWidgetClass(kit::BundleBuilder& bundle);
void declarePreviewWidgetClass(kit::BundleBuilder& bundle);
void declareModelGraphicViewClass(kit::BundleBuilder& bundle);
void declareUiItemWidgetClass(kit::BundleBuilder& bundle);
void declareDisplayInterfaces(kit::BundleBuilder& bundle);
void declareLabelClass(kit::BundleBuilder& bundle);
void declareImageWidgetClass(kit::BundleBuilder& bundle);
void declareDockInterfaces(kit::BundleBuilder& bundle);
void declareDockViewClass(kit::BundleBuilder& bundle);
void declareDockWidgetClass(kit::BundleBuilder& bundle);
void declarePlaceholderInterfaces(kit::BundleBuilder& bundle);
void declareDateTimeClass(kit::BundleBuilder& bundle);
void declarePenClass(kit::BundleBuilder& bundle);
void declareGradientLinearClass(kit::BundleBuilder& bundle);
void declareDateClass(kit::BundleBuilder& bundle);
void declareTimeClass(kit::BundleBuilder& bundle);
void declareBrushClass(kit::BundleBuilder& bundle);
void declareKxSceneInterfaces(kit::BundleBuilder& bundle);
void declareKxSceneClass(kit::BundleBuilder& bundle);

void declareResourceManagerInterfaces(kit::BundleBuilder& bundle);
void declareResourceManagerClass(kit::BundleBuilder& bundle);
void declareNavigationInterfaces(kit::BundleBuilder& bundle);
// The navigation bar's features.
void declareNavBarInterfaces(kit::BundleBuilder& bundle);
void declareNavigationButtonClass(kit::BundleBuilder& bundle);
void declareNavigationSpliterClass(kit::BundleBuilder& bundle);
void declareNavigationStyleManageClass(kit::BundleBuilder& bundle);
void declareNavigationMainWindowInterfaces(kit::BundleBuilder& bundle);
void declareNavigationMainWindowClass(kit::BundleBuilder& bundle);
void declareSiteMapMainWindowInterfaces(kit::BundleBuilder& bundle);
void declareSiteMapMainWindowClass(kit::BundleBuilder& bundle);

}  // namespace kiv::gui
