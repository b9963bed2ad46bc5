#pragma once
// Ids of the component designer's bundle that more than one of its files uses.

namespace kiv::pxlt {

constexpr const char* kBundleName = "kiv.pxlt";

constexpr const char* kPropertyViewClass = "kiv.pxlt.PropertyView";
constexpr const char* kDataEditorClass = "kiv.pxlt.DataEditor";
constexpr const char* kExploreViewClass = "kiv.pxlt.ExploreView";
constexpr const char* kEditorClass = "kiv.pxlt.PXLEditor";
constexpr const char* kFileClass = "kiv.pxlt.PXLFile";
constexpr const char* kPxlViewClass = "kiv.pxlt.PxlView";
constexpr const char* kUndoRedoViewClass = "kiv.pxlt.UndoRedoView";
constexpr const char* kImageViewClass = "kiv.pxlt.ImageView";
constexpr const char* kScintillaEditWidgetClass = "kiv.pxlt.ScintillaEditWidget";
constexpr const char* kPxlUtilClass = "kiv.pxlt.PxlUtil";
constexpr const char* kScriptTreeViewClass = "kiv.pxlt.ScriptTreeView";
constexpr const char* kApplicationClass = "kiv.pxlt.Application";
constexpr const char* kImageUtilClass = "kiv.pxlt.ImageUtil";
constexpr const char* kObjectTreeViewClass = "kiv.pxlt.ObjectTreeView";
constexpr const char* kEditWidgetClass = "kiv.pxlt.PXLEditWidget";
constexpr const char* kPropertyView1Class = "kiv.pxlt.PropertyView1";
constexpr const char* kFolderClass = "kiv.pxlt.PXLFolder";

// The preview hand-off of the drawing editor, heard by the screen-project designer.
constexpr const char* kPxlRunSignal = "kiv.pxlt.signal.pxleditor.pxlRun";
constexpr const char* kPxlRunKey = "!ZAkiv.pxlt.PxlAppType #C !7";
constexpr const char* kFileUpdateSignal = "kiv.pxlt.signal.file.update";
constexpr const char* kEntitySelectSignal = "kiv.pxlt.signal.pxleditor.entitySelect";
// The script tree's module asks its view to open the script section of a picked node.
constexpr const char* kOpenSectionSignal = "kiv.pxlt.signal.scripttree.openSection";
// The script tree's module changed the document's definitions: its view shows the tree again.
constexpr const char* kRefreshTreeSignal = "kiv.pxlt.signal.scripttree.refresh";
// The record view's edit signals the property views answer.
constexpr const char* kRequestEnterEditSignal = "kiv.mvc3.signal.dataview.RequestEnterEdit";
constexpr const char* kRequestExitEditSignal = "kiv.mvc3.signal.dataview.RequestExitEdit";

// Designer host modes kept by "kiv.pxlt.PxlUtil".
constexpr int kAppTypeComponentDesigner = 0;
constexpr int kAppTypeScreenDesigner = 1;
constexpr int kAppTypeRecordDictionary = 2;
constexpr int kAppTypeUnset = 255;

}  // namespace kiv::pxlt
