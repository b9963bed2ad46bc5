#pragma once
// Ids of the view grid's components and features.

namespace kiv::grid {

constexpr const char* kStyleClass = "kiv.grid.Style";
constexpr const char* kViewModelClass = "kiv.grid.ViewModel";
constexpr const char* kGridViewClass = "kiv.grid.GridView";
constexpr const char* kDBFactoryClass = "kiv.grid.DBFactory";
constexpr const char* kStyleTableClass = "kiv.grid.StyleTable";
constexpr const char* kDrawStatusClass = "kiv.grid.DrawStatus";
constexpr const char* kTextRenderClass = "kiv.grid.TextRender";
constexpr const char* kTextEditorClass = "kiv.grid.TextEditor";
constexpr const char* kEditorExClass = "kiv.grid.EditorEx";
constexpr const char* kThumbnailRenderClass = "kiv.grid.ThumbnailRender";
constexpr const char* kVLayoutClass = "kiv.grid.VLayout";
constexpr const char* kTreeItemRenderClass = "kiv.grid.TreeItemRender";
constexpr const char* kTreeNodeRenderClass = "kiv.grid.TreeNodeRender";
constexpr const char* kImageRenderClass = "kiv.grid.ImageRender";
constexpr const char* kWidgetRenderClass = "kiv.grid.WidgetRender";
constexpr const char* kListViewClass = "kiv.grid.ListView";
constexpr const char* kGridRenderClass = "kiv.grid.GridRender";
constexpr const char* kPathNodeHandlerClass = "kiv.grid.PathNodeHandler";
constexpr const char* kTreeNodeViewClass = "kiv.grid.TreeNodeView";
constexpr const char* kNodeViewClass = "kiv.grid.NodeView";
constexpr const char* kExplorerClass = "kiv.grid.Explorer";
constexpr const char* kExplorerNodeHandlerClass = "kiv.grid.ExplorerNodeHandler";
constexpr const char* kRecordTreeViewClass = "kiv.grid.RecordTreeView";
constexpr const char* kRecordTreeViewNodeHandlerClass = "kiv.grid.RecordTreeViewNodeHandler";

namespace feature {
// The host of a cell editor: answers "nextEdit", "endEdit", "cancelEdit" and
// "onEditorDataChanged", each with the reporting editor.
inline constexpr char kEditorEventHandler[] = "kiv.grid.feature.EditorEventHandler";
// What a record tree view reports to: "onTreeViewAction" and "onTreeViewSelected".
inline constexpr char kTreeViewEventHandler[] = "kiv.grid.feature.TreeViewEventHandler";
}  // namespace feature

// The procedure of a record tree view's event handler that fills a node's context menu: the
// tree node view, the node path, the node's record and the fresh "kiv.gui.UiDefine" of the
// menu; 3 shows the menu. Not part of the feature: a handler without it keeps the feature.
inline constexpr char kTreeViewContextMenu[] = "onTreeViewContextMenu";

}  // namespace kiv::grid
