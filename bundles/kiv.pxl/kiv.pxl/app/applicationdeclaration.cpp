// The application's interface and class as the bundle declares them.

#include "kiv.pxl/app/applicationimpl.h"
#include "kiv.pxl/bundle.h"
#include "kiv.pxl/ids.h"
#include "kiv/kit/builder.h"

namespace kiv::pxl {

// In the signatures ")" marks an out parameter, "#" a const reference and "!" a plain value; B is
// std::string, C std::wstring, l int and x data::Record. So openProject(const data::Record&, int)
// reads "#x !l".
void declareApplicationClass(kit::BundleBuilder& bundle) {
    using A = IApplication;
    using Impl = ApplicationImpl;
    bundle.known({"kiv.workbench.feature.Editor", "kiv.pxlt.PxlAppType",
                  "kiv.workbench.signal.editor.changed", "kiv.pxlt.signal.pxleditor.pxlRun",
                  "kiv.designer.feature.notify.project.projectOpen"});
    // A nullptr in place of the setter makes a property read-only. The names in braces are the
    // record keys that ApplicationImpl::getProperty writes and setProperty reads, so a key has to
    // change in both places. ViewCount and EditorCount share "_count".
    bundle.interface<IApplication>(kApplicationInterface, kWorkbenchApplicationInterface)
        .property<&A::getIconId, nullptr>("IconId", ")B", "", {"_iconId"})
        .property<&A::getId, nullptr>("Guid", ")B", "", {"_guid"})
        .property<&A::getTitle, nullptr>("Title", ")C", "", {"_title"})
        .property<&A::getViewCount, nullptr>("ViewCount", ")l", "", {"_count"})
        .property<&A::getEditorCount, &A::setEditorCount>("EditorCount", ")l", "!l", {"_count"})
        .property<&A::getOptionDefine, &A::setOptionDefine>("OptionDefine", ")B", "#B",
                                                            {"_optionDefine"})
        .property<&A::getProjectRootPath, &A::setProjectRootPath>("ProjectRootPath", ")C", "#C",
                                                                  {"_path"})
        .procedure<&A::getAction>("getAction", "#B )ZEkiv.IComponent")
        .procedure<&A::noOperation>("noOperation", "")
        .procedure<&A::openProject>("openProject", "#x !l")
        .procedure<&A::closeProject>("closeProject", "")
        .procedure<&A::openNode>("openNode", "#B")
        .procedure<&A::newProject>("newProject", "")
        .procedure<&A::browseProject>("browseProject", "");
    // ApplicationImpl connects slots by these names, for instance "onPxlRun" and "onProjectOpen",
    // and builds its EventIds from the same id and signature texts. A name or signature changed
    // here has to change there as well.
    bundle.component<ApplicationImpl>(kApplicationClass)
        .implements<IApplication>()
        .signalSlot<&Impl::onActionExec>("onActionExec", "kiv.common.feature.signal.action.exec",
                                         "~ZCkiv.common.feature.Action")
        .signalSlot<&Impl::onEditorChanged>("onEditorChanged",
                                            "kiv.workbench.signal.editor.changed",
                                            "~ZDkiv.workbench.feature.Editor")
        .signalSlot<&Impl::onPxlRun>("onPxlRun", "kiv.pxlt.signal.pxleditor.pxlRun",
                                     "!ZAkiv.pxlt.PxlAppType #C !7")
        .notifySlot<&Impl::onProjectOpen>("onProjectOpen",
                                          "kiv.designer.feature.notify.project.projectOpen", "#x");
}

}  // namespace kiv::pxl
