#pragma once
// The designer's widgets around the UI view: kiv::gui::IDesignWidget ("kiv.gui.IDesignWidget",
// the editor of one module), IPreviewWidget ("kiv.gui.IPreviewWidget", a document preview) and
// IModelGraphicView ("kiv.gui.IModelGraphicView", a placeholder view).

#include <string>
#include <vector>

#include "kiv.gui/container/ifocus.h"
#include "kiv.gui/iteminfo.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"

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
    // By path: "scene" and "scene." paths go to the UI view, every other one to the module
    // view; 0 before the Qt widget exists.
    virtual RESULT select(const std::string& path) = 0;
    virtual RESULT pageMenuOf(const std::string& path, IComponent*& uiDefine) = 0;
    virtual RESULT designRecord(data::RecordRef& out) = 0;
    virtual RESULT currentSelection(std::string& path, ItemInfo& out) = 0;
    virtual RESULT itemInfo(const std::string& path, ItemInfo& out) = 0;
    virtual RESULT getItemProperty(const std::string& path, data::Record& property,
                                   bool& editable) = 0;
    virtual RESULT setItemProperty(const std::string& path, const data::Record& property) = 0;
    // 0 for the same text or a name already anywhere in the module definition.
    virtual RESULT renameItem(const std::string& oldPath, const std::string& newName) = 0;
    virtual RESULT changedProperties(const std::string& path, std::vector<std::string>& out) = 0;
    // The module definition with "extend"."view" (the page) and, when it verifies, "valid".
    virtual RESULT load(const data::Record& module) = 0;
    virtual RESULT save(data::Record& module) = 0;
    virtual RESULT moduleName(data::Record& out) = 0;
    virtual RESULT setModuleName(const data::Record& name) = 0;
    virtual RESULT showModuleView() = 0;
    virtual RESULT showUiView() = 0;
    virtual RESULT showScript() = 0;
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
