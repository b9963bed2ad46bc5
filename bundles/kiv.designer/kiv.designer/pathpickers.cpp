#include "kiv.designer/pathpickers.h"

#include <QFileDialog>
#include <QString>

#include "kiv.designer/ids.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"

namespace kiv::designer {

namespace {

// Qt's buttons value of a box with an OK button only.
constexpr int kPickerOkButton = 1024;

QString pickerText(const std::wstring& text) {
    return QString::fromStdWString(text);
}

class StandardPathPickers : public PathPickers {
public:
    std::wstring openFile(const std::wstring& caption, const std::wstring& folder,
                          const std::wstring& filter) override {
        return QFileDialog::getOpenFileName(nullptr, pickerText(caption), pickerText(folder),
                                            pickerText(filter))
            .toStdWString();
    }
    std::wstring chooseFolder(const std::wstring& caption) override {
        return QFileDialog::getExistingDirectory(
                   nullptr, pickerText(caption), QString(),
                   QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks)
            .toStdWString();
    }
    void question(const std::wstring& title, const std::wstring& text) override {
        // Shown only by a GUI bundle already loaded.
        kiv_bundle* gui = BundleManager::instance().loadedBundle("kiv.gui");
        if (gui == nullptr) return;
        IComponent* parent = nullptr;
        std::wstring shownTitle = title;
        std::wstring shownText = text;
        int buttons = kPickerOkButton;
        int answer = 0;
        void* args[] = {
            ProcArgs::countSlot(5), &parent, &shownTitle, &shownText, &buttons, &answer};
        kiv_bundle_call_service(gui, "kiv.gui.service.Dialog.question", args);
    }
};

PathPickers* installedPathPickers = nullptr;

}  // namespace

PathPickers& pathPickers() {
    static StandardPathPickers standard;
    return installedPathPickers != nullptr ? *installedPathPickers : standard;
}

void setPathPickers(PathPickers* pickers) {
    installedPathPickers = pickers;
}

IComponent* createChoiceAction(IComponent* owner, const char* handler) {
    IComponent* action = createComponent(std::string("kiv.common.Action"), owner);
    if (action == nullptr) return nullptr;
    std::wstring label = L"选择...";
    callProcedure(action, "setLabel", label);
    connectSignal(action, EventId(kActionExecSignal, kActionFeatureKey), owner, handler, false);
    return action;
}

}  // namespace kiv::designer
