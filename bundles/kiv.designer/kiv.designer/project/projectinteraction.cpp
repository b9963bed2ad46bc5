#include "kiv.designer/project/projectinteraction.h"

#include "kiv.designer/application/designerdialogs.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/bundle/optionalcomponent.h"
#include "kiv/component/feature.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"

namespace kiv::designer {

namespace {

constexpr const wchar_t* kInteractionLogChannel = L"designer";
constexpr const char* kOpenFilesService = "kiv.gui.service.Dialog.openFiles";
constexpr const wchar_t* kNewItemModule = L":lib/atelix/工程管理视图/新建文件.jm";

class GuiProjectInteraction : public ProjectInteraction {
public:
    bool runNewItemDialog(IComponent* project, Component& module, const std::wstring& title,
                          const data::Record& in, data::Record& out) override {
        return designerDialogs().runDialog(project, module, kNewItemModule, title, false, in, out);
    }
    bool confirm(const std::wstring& title, const std::wstring& text) override {
        Component util(dialogUtil());
        std::wstring t = title;
        std::wstring x = text;
        bool yes = false;
        return callProcedure(util.component(), "question", t, x, yes) == RESULT_OK && yes;
    }
    void warn(const std::wstring& title, const std::wstring& text) override {
        information(title, text);
    }
    void information(const std::wstring& title, const std::wstring& text) override {
        designerDialogs().information(title, text);
    }
    std::vector<std::wstring> chooseFiles(const std::wstring& title, const std::wstring& folder,
                                          const std::wstring& filter) override {
        IComponent* parent = nullptr;
        std::wstring caption = title;
        std::wstring start = folder;
        std::wstring filters = filter;
        std::wstring selected;
        int options = 0;
        std::vector<std::wstring> files;
        void* args[] = {ProcArgs::countSlot(7),
                        &parent,
                        &caption,
                        &start,
                        &filters,
                        &selected,
                        &options,
                        &files};
        if (callStaticService(kOpenFilesService, args) != RESULT_OK) files.clear();
        return files;
    }
    std::wstring chooseFolder(const std::wstring& title, const std::wstring& folder) override {
        Component util(dialogUtil());
        std::wstring caption = title;
        std::wstring start = folder;
        bool ok = false;
        std::wstring chosen;
        if (callProcedure(util.component(), "getExistingDirectory", caption, start, ok, chosen) !=
                RESULT_OK ||
            !ok) {
            return {};
        }
        return chosen;
    }
    bool closeEditor(IComponent* workbench, IComponent* application, const std::wstring& type,
                     const std::wstring& url) override {
        if (workbench == nullptr) return true;
        std::wstring t = type;
        std::wstring u = url;
        Feature editor;
        if (callProcedure(workbench, "requestGetEditor", application, t, u, editor) != RESULT_OK ||
            !editor.isValid()) {
            return true;
        }
        bool ask = true;
        return callProcedure(workbench, "requestCloseEditor", editor, ask) == RESULT_OK;
    }

private:
    static IComponent* dialogUtil() {
        return createOptionalComponent("kiv.gui.DialogUtil", nullptr, kInteractionLogChannel);
    }
};

ProjectInteraction*& installedInteraction() {
    static ProjectInteraction* interaction = nullptr;
    return interaction;
}

}  // namespace

ProjectInteraction& projectInteraction() {
    static GuiProjectInteraction gui;
    ProjectInteraction* installed = installedInteraction();
    return installed != nullptr ? *installed : gui;
}

void setProjectInteraction(ProjectInteraction* interaction) {
    installedInteraction() = interaction;
}

}  // namespace kiv::designer
