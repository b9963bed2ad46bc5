/*
 * Shows the designer's dialogs by creating GUI components and modules by name and calling their
 * procedures by name. The utility, option manager and preview components are created anew for each
 * call, whereas runDialog reuses the module its caller keeps. A pointer local to the file holds
 * the installed dialogs, and designerDialogs() consults it on each call, falling back to one GUI
 * object. showOptions relies on runDialog as well: it prepares a page module itself and passes it
 * in ready made.
 */
#include "kiv.designer/application/designerdialogs.h"

#include <QUrl>
#include <string>
#include <vector>

#include "kiv.designer/application/applicationoptions.h"
#include "kiv.gui/platform/desktopopener.h"
#include "kiv.pxl/moduledialog.h"
#include "kiv/bundle/guiabout.h"
#include "kiv/bundle/optionalcomponent.h"
#include "kiv/component/feature.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/module/modulecreation.h"
#include "kiv/runtime/config.h"

namespace kiv::designer {

namespace {

constexpr const wchar_t* kDialogsLogChannel = L"designer";
constexpr const wchar_t* kOptionPageModule = L":lib/atelix/选项配置/设计工程位置.jm";

class GuiDesignerDialogs : public DesignerDialogs {
public:
    void message(const std::wstring& caption, const std::wstring& text) override {
        showGuiAbout(nullptr, caption, text);
    }
    void information(const std::wstring& caption, const std::wstring& text) override {
        Component util(createOptionalComponent("kiv.gui.DialogUtil", nullptr, kDialogsLogChannel));
        std::wstring c = caption;
        std::wstring t = text;
        callProcedure(util.component(), "information", c, t);
    }
    bool openFile(const std::wstring& title, const std::wstring& folder, const std::wstring& filter,
                  std::wstring& path) override {
        Component util(createOptionalComponent("kiv.gui.DialogUtil", nullptr, kDialogsLogChannel));
        std::wstring t = title;
        std::wstring f = folder;
        std::wstring x = filter;
        bool accepted = false;
        // Cleared first, so that a path the caller left in the string cannot pass the non-empty
        // test below.
        path.clear();
        return callProcedure(util.component(), "getOpenFileName", t, f, x, accepted, path) ==
                   RESULT_OK &&
               accepted && !path.empty();
    }
    // The url, the parent and `start` matter only while `module` is empty. Once created, the
    // module stays in the caller's component even if a later check fails or the user cancels, so
    // the next call goes straight to setModuleValue and does not run the start procedures again.
    bool runDialog(IComponent* parent, Component& module, const std::wstring& url,
                   const std::wstring& title, bool start, const data::Record& in,
                   data::Record& out) override {
        if (!module.isValid()) {
            module = createModule(url, parent);
            if (!module.isValid()) return false;
            if (start) {
                callProcedure(module.component(), "activeModule");
                callProcedure(module.component(), "runModule");
            }
        }
        IComponent* component = module.component();
        Feature io(std::string("kiv.common.feature.InputOutput"), component);
        // Both are needed before anything is shown: a view to put in the dialog and the
        // input/output feature for passing values. Returning here leaves `out` untouched.
        if (!pxl::hasModuleView(component) || !io.isValid()) return false;
        data::Record sent;
        sent.copyFrom(in, true);
        callProcedure(component, "setModuleValue", sent);
        int result = 0;
        // Only result 1 counts as accepted. With 0, for example, the answer is not fetched and
        // `out` keeps what it held.
        if (!pxl::execModuleDialog(component, &title, result) || result != 1) return false;
        return callProcedure(component, "getModuleValue", out) == RESULT_OK;
    }
    void showOptions(const std::wstring& title) override {
        Component manager(
            createOptionalComponent("kiv.tmk2.OptionManager", nullptr, kDialogsLogChannel));
        std::wstring t = title;
        std::wstring icon;
        if (callProcedure(manager.component(), "showOptionsDialog", t, icon) == RESULT_OK) return;
        // Without an option manager that shows its dialog, the page module itself edits the
        // option record while the locations are missing, so the designer can be set up alone.
        data::Record option;
        readConfig(ApplicationOptions::kRecordName, option);
        // Leaving here takes both a manager and a complete record. With a manager whose dialog
        // call failed and an incomplete record the page opens; with no manager it opens even when
        // the record is complete.
        if (manager.isValid() && ApplicationOptions::isComplete(option)) return;
        // Alone, the page shows its own 确定 and 取消.
        Component page(createModule(std::wstring(kOptionPageModule), nullptr));
        if (!page.isValid()) return;
        callProcedure(page.component(), "activeModule");
        callProcedure(page.component(), "runModule");
        callProcedure(page.component(), "showAsDialog");
        data::Record answer;
        // The page is already valid, so runDialog neither creates nor starts it. The configuration
        // is written only after an accepted answer.
        if (runDialog(nullptr, page, kOptionPageModule, title, false, option, answer)) {
            // The page answers its own keys; the record's other keys stay.
            std::vector<std::string> names;
            answer.propertyNameArray(names);
            for (const std::string& name : names) {
                option.setValueByName(name, answer.getValueByName(name));
            }
            writeConfig(ApplicationOptions::kRecordName, option);
        }
        page.release();
    }
    bool openFolder(const std::wstring& path) override {
        // fromLocalFile builds a file URL from a plain path, so a character such as # in a folder
        // name is not taken for URL syntax.
        return gui::platform::openWithDesktopQuietly(
            QUrl::fromLocalFile(QString::fromStdWString(path)));
    }
    void previewDocument(const std::wstring& url) override {
        Component preview(
            createOptionalComponent("kiv.docclient.PreviewDialog", nullptr, kDialogsLogChannel));
        std::wstring document = url;
        callProcedure(preview.component(), "openDocument", document);
    }
};

// Returns a reference to the static pointer, so the getter and the setter share one variable. It
// is null until dialogs are installed.
DesignerDialogs*& installedDialogs() {
    static DesignerDialogs* dialogs = nullptr;
    return dialogs;
}

}  // namespace

// The choice is made at each call. A reference kept from an earlier call still names the former
// object after setDesignerDialogs.
DesignerDialogs& designerDialogs() {
    static GuiDesignerDialogs gui;
    DesignerDialogs* installed = installedDialogs();
    return installed != nullptr ? *installed : gui;
}

void setDesignerDialogs(DesignerDialogs* dialogs) {
    installedDialogs() = dialogs;
}

}  // namespace kiv::designer
