// Running a UI module of the project in the designer's process, and announcing one for
// debugging.

#include <exception>

#include "kiv.designer/project/jaskoprojectimpl.h"
#include "kiv.designer/project/projectdocument.h"
#include "kiv.gui/design/iuiview.h"
#include "kiv/base/textutils.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/feature.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"
#include "kiv/log/log.h"
#include "kiv/module/modulecreation.h"
#include "kiv/module/modulefile.h"
#include "kiv/resources/resourcepath.h"
#include "kx/base/runmode.h"

namespace kiv::designer {

namespace {

// Run mode for the graphics library while it lives; design mode again however the run ends.
class RunModeScope {
public:
    RunModeScope() { kx::setRunMode(true); }
    ~RunModeScope() { kx::setRunMode(false); }
    RunModeScope(const RunModeScope&) = delete;
    RunModeScope& operator=(const RunModeScope&) = delete;
};

RESULT showModuleView(IComponent* module) {
    Feature handle(std::string("kiv.common.feature.Module"), module);
    auto* view = gui::IUiView::cast(module->getPlug("scene"));
    if (view == nullptr) return RESULT_NONE;
    callProcedure(module, "activeModule");
    callProcedure(module, "runModule");
    int kind = 0;
    try {
        return view->execDialog(kind);
    } catch (const std::exception&) {
        return RESULT_NONE;
    }
}

}  // namespace

const data::Record* JaskoProjectImpl::moduleNode(const std::string& path) {
    std::wstring location;
    if (!workingLocation(location)) return nullptr;
    const data::Record& node = document_.const_atIndexPath(path);
    if (!node.isValid() || nodeTypeOf(node) != 1 || nodeText(node, "resourcetype") != L"jm") {
        return nullptr;
    }
    // Only the project's own files: the stored url names the node's place below the project.
    std::wstring folderPath;
    if (!nodeFolderPath(node, folderPath) ||
        nodeText(node, "resourceurl") != L":lib/" + folderPath ||
        nodeLocation(location, node).empty()) {
        return nullptr;
    }
    return &node;
}

RESULT JaskoProjectImpl::runUIModule(const std::string& path) {
    readTree();
    const data::Record* node = moduleNode(path);
    if (node == nullptr) return RESULT_NONE;
    const std::wstring url = nodeText(*node, "resourceurl");
    std::wstring file;
    if (!getResourceUrl(url, file, true)) file.clear();
    logWriteRecord(kRunLogChannel, L"开始运行---------------- " + file, 5);
    RESULT result = RESULT_NONE;
    {
        data::Record definition;
        loadModuleFile(file, definition);
        RunModeScope runMode;
        definition.setKeyword(toString(url));
        Component module(createModule(definition, nullptr));
        if (module.isValid()) result = showModuleView(module.component());
        module.release();
    }
    logWriteRecord(kRunLogChannel, L"结束运行-----------------module", 5);
    return result;
}

RESULT JaskoProjectImpl::debugUIModule(const std::string& path) {
    readTree();
    const data::Record* node = moduleNode(path);
    if (node == nullptr) return RESULT_NONE;
    std::wstring url = nodeText(*node, "resourceurl");
    void* args[] = {ProcArgs::countSlot(1), &url};
    sendNotify(EventId(kDebugStartNotify, "#C"), args);
    return RESULT_OK;
}

}  // namespace kiv::designer
