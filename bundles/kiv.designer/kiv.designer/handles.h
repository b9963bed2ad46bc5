/*
 * Turns interface ids into distinct handle types: each id is a named character array, and Handle
 * passes it as a template argument to the launcher's interface proxy. A new handle needs an id in
 * handleid and an alias below.
 */
#pragma once
// The typed handles through which the designer holds components of other bundles and its own
// tools: one proxy over the interface id each binds.

#include "launcher/interfaceproxy.h"

namespace kiv::designer {

namespace handleid {
// These are arrays, not pointers to literals, because a string literal cannot be a template
// argument. Being inline gives each array one address in the whole program, so the same alias
// names the same type in every source file that includes it.
inline constexpr char kDirectoryUtil[] = "kiv.utility.IDirectoryUtil";
inline constexpr char kHtmlTemplate[] = "kiv.utility.ICHtmlTemplate";
inline constexpr char kExcel[] = "kiv.mvc.IExcel";
inline constexpr char kJaskUtil[] = "kiv.jask.IJaskUtil";
inline constexpr char kAppCreator[] = "kiv.designer.IAppCreator";
inline constexpr char kMetaTool[] = "kiv.designer.IMetaTool";
inline constexpr char kOptionManager[] = "kiv.tmk2.IOptionManager";
inline constexpr char kCommonAction[] = "kiv.common.IAction";
inline constexpr char kDialogUtil[] = "kiv.gui.IDialogUtil";
inline constexpr char kPreviewDialog[] = "kiv.docclient.IPreviewDialog";
inline constexpr char kDebugViewHelper[] = "kiv.debugview.IDebugViewHelper";
inline constexpr char kDebugger[] = "kiv.debug.IDebugger";
inline constexpr char kDebugProject[] = "kiv.debug.IProject";
}  // namespace handleid

// The type follows the array's address, not its text: two arrays with equal spelling would produce
// two unrelated handle types.
template <const char* InterfaceId>
using Handle = launcher::InterfaceProxy<InterfaceId>;

using DirectoryUtilHandle = Handle<handleid::kDirectoryUtil>;
using HtmlTemplateHandle = Handle<handleid::kHtmlTemplate>;
using ExcelHandle = Handle<handleid::kExcel>;
using JaskUtilHandle = Handle<handleid::kJaskUtil>;
using AppCreatorHandle = Handle<handleid::kAppCreator>;
using MetaToolHandle = Handle<handleid::kMetaTool>;
using OptionManagerHandle = Handle<handleid::kOptionManager>;
using CommonActionHandle = Handle<handleid::kCommonAction>;
using DialogUtilHandle = Handle<handleid::kDialogUtil>;
using PreviewDialogHandle = Handle<handleid::kPreviewDialog>;
using DebugViewHelperHandle = Handle<handleid::kDebugViewHelper>;
using DebuggerHandle = Handle<handleid::kDebugger>;
using DebugProjectHandle = Handle<handleid::kDebugProject>;

}  // namespace kiv::designer
