#pragma once
// The designer's widgets around the UI view: kiv::gui::IDesignWidget ("kiv.gui.IDesignWidget",
// the editor of one module), IPreviewWidget ("kiv.gui.IPreviewWidget", a document preview) and
// IModelGraphicView ("kiv.gui.IModelGraphicView", a placeholder view).

#include <string>

#include "kiv.gui/container/ifocus.h"

namespace kiv::gui {

class IDesignWidget : public IFocusWidget {
public:
    KIV_INTERFACE(IDesignWidget, "kiv.gui.IDesignWidget")

    // Pages of "DesignViewType"; any other value shows the module view.
    static constexpr int kModulePage = 0;
    static constexpr int kUiPage = 1;
    static constexpr int kScriptPage = 2;

    virtual RESULT setChanged(bool changed) = 0;
    virtual RESULT isChanged(bool& out) = 0;
    virtual RESULT setModuleId(const std::string& id) = 0;
    virtual RESULT moduleId(std::string& out) = 0;
    virtual RESULT setDesignViewType(int type) = 0;
    virtual RESULT designViewType(int& out) = 0;
};

class IPreviewWidget : public IFocusWidget {
public:
    KIV_INTERFACE(IPreviewWidget, "kiv.gui.IPreviewWidget")

    virtual RESULT setAutoDelect(bool autoDelete) = 0;
    virtual RESULT isAutoDelect(bool& out) = 0;
    // A new file path in the preview's own temporary folder, for a previewer to write to.
    virtual RESULT issueTemporaryFile(const std::wstring& suffix, std::wstring& path) = 0;
    // The previewer class for an extension (".pdf": lower case, with its dot); 0 for an empty
    // extension.
    virtual RESULT registerPreviewer(const std::wstring& extension, const std::string& classId) = 0;
    virtual RESULT isRegistered(const std::wstring& extension) = 0;
    // Shows the document with the previewer of its extension; 0 when none can show it.
    virtual RESULT open(const std::wstring& path) = 0;
    // A previewer loaded the file.
    virtual RESULT onLoaded(const std::wstring& path, bool flag) = 0;
};

class IModelGraphicView : public IWidget {
public:
    KIV_INTERFACE(IModelGraphicView, "kiv.gui.IModelGraphicView")

    // Without effect here; 3.
    virtual RESULT graphicModel(IComponent*& out) = 0;
};

}  // namespace kiv::gui
