#pragma once
// The interfaces of the MVC bundle's cell renders and editors, over the view grid's. The
// operation order of each interface is an ABI: operations are appended, never reordered.

#include <string>

#include "kiv.grid/ieditor.h"
#include "kiv.grid/irender.h"
#include "kiv.grid/itexteditor.h"

namespace kiv::mvc {

class IEnumRender : public grid::IRender {};
class ILineEditorRender : public grid::IRender {};

class IBoolRender : public grid::IRender {
public:
    KIV_INTERFACE(IBoolRender, "kiv.mvc.IBoolRender")
};

#define KIV_MVC_EDITOR_INTERFACE(Name, Id) \
    class Name : public grid::IEditor {    \
    public:                                \
        KIV_INTERFACE(Name, Id)            \
    };
KIV_MVC_EDITOR_INTERFACE(IFileEditor, "kiv.mvc.IFileEditor")
KIV_MVC_EDITOR_INTERFACE(IEnumComboBoxEditor, "kiv.mvc.IEnumComboBoxEditor")
KIV_MVC_EDITOR_INTERFACE(IMultiLineEditor, "kiv.mvc.IMultiLineEditor")
KIV_MVC_EDITOR_INTERFACE(IDateEditor, "kiv.mvc.IDateEditor")
KIV_MVC_EDITOR_INTERFACE(IRichTextEditor, "kiv.mvc.IRichTextEditor")
KIV_MVC_EDITOR_INTERFACE(IBoolEditor, "kiv.mvc.IBoolEditor")
KIV_MVC_EDITOR_INTERFACE(IEnumEditor, "kiv.mvc.IEnumEditor")
#undef KIV_MVC_EDITOR_INTERFACE

class IObjectEditor : public grid::IEditor {
public:
    KIV_INTERFACE(IObjectEditor, "kiv.mvc.IObjectEditor")

    virtual RESULT setEditorInfo(const std::string& info) = 0;
    virtual RESULT getEditorInfo(std::string& info) = 0;
    virtual RESULT setPopupInfo(const std::wstring& info) = 0;
    virtual RESULT getPopupInfo(std::wstring& info) = 0;
    virtual RESULT setPopupStyle(int style) = 0;
    virtual RESULT getPopupStyle(int& style) = 0;
};

// The inline filter an object editor shows; the selector it drives offers
// "kiv.mvc.feature.ObjectSelector".
class IObjectFilter : public grid::ITextEditor {
public:
    KIV_INTERFACE(IObjectFilter, "kiv.mvc.IObjectFilter")

    virtual bool installObjectEditor(IComponent* editor) = 0;
    virtual bool installObjectSelector(IComponent* selector) = 0;
    virtual bool uninstallObjectEditor(IComponent* editor) = 0;
    virtual bool uninstallObjectSelector(IComponent* selector) = 0;
    virtual RESULT selectAll() = 0;
    virtual RESULT setAttributeType(int type) = 0;
};

}  // namespace kiv::mvc
