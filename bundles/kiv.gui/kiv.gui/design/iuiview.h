#pragma once
// kiv::gui::IUiView ("kiv.gui.IUiView"): the surface on which a module's widgets are laid out,
// in run, design or placeholder mode.

#include <string>

#include "kiv.gui/container/ifocus.h"
#include "kiv/component/feature.h"

namespace kiv {
class Action;
}

namespace kiv::gui {

class IUiView : public IFocusWidget {
public:
    KIV_INTERFACE(IUiView, "kiv.gui.IUiView")

    static constexpr int kRunMode = 0;
    static constexpr int kDesignMode = 1;
    static constexpr int kPlaceholderMode = 2;

    virtual RESULT setSceneSize(int width, int height) = 0;
    virtual RESULT sceneSize(int& width, int& height) = 0;
    // The enabled state of the action the change action is attached to; 3 always.
    virtual RESULT setChanged(bool changed) = 0;
    virtual RESULT isChanged(bool& out) = 0;
    virtual RESULT setLayoutName(const std::string& name) = 0;
    virtual RESULT layoutName(std::string& out) = 0;
    virtual RESULT setMode(int mode) = 0;
    virtual RESULT mode(int& out) = 0;
    virtual RESULT setModuleId(const std::string& id) = 0;
    virtual RESULT moduleId(std::string& out) = 0;
    virtual RESULT setModuleUrl(const std::wstring& url) = 0;
    virtual RESULT moduleUrl(std::wstring& out) = 0;
    virtual RESULT setBackgroundColor(const std::string& color) = 0;
    virtual RESULT backgroundColor(std::string& out) = 0;
    virtual RESULT setBackgroundImage(const std::wstring& url) = 0;
    virtual RESULT backgroundImage(std::wstring& out) = 0;
    // The view's own UI definition component, null when none could be made.
    virtual IComponent* uiDefine() = 0;
    // A handle on the module in the "module" slot; unbound when none.
    virtual Feature module() = 0;
    virtual bool plugDesignWidget(IComponent* widget) = 0;
    virtual bool plugModule(IComponent* module) = 0;
    virtual bool unplugDesignWidget() = 0;
    virtual bool unplugModule() = 0;
    // Attaches the change action to the outside action (a save action); 0 without Qt widget.
    virtual RESULT setSaveAction(const Action* action) = 0;
    // The scene's widget tree as module composition builds it: a node made from a class id at
    // a dotted path, a sub-module's scene embedded at a path, the module's "extend" record.
    virtual RESULT addNode(const std::string& path, const std::string& componentId,
                           const data::Record& properties, int index, IComponent*& node) = 0;
    virtual RESULT addModule(const std::string& path, IComponent* scene,
                             const data::Record& properties, int index) = 0;
    virtual RESULT setExtendData(const data::Record& extend) = 0;
    // Shows the view in a modal dialog over the active window; `mode` (1-3) chooses the window
    // flags on the way in and holds the dialog's result (1 accepted) on the way out.
    virtual RESULT execDialog(int& mode) = 0;
    // Shows the view in a dialog that does not block (window flags as for execDialog) and answers
    // at once; 0 while a dialog of the view is shown. Closing it puts the view back.
    virtual RESULT showDialog(int mode) = 0;
    // Ends the dialog execDialog or showDialog shows with `result`; 0 when none is shown.
    virtual RESULT closeDialog(int result) = 0;
};

}  // namespace kiv::gui
