#pragma once
// The interfaces of the MVC bundle's cell renders and editors, over the view grid's. The
// operation order of each interface is an ABI: operations are appended, never reordered.

#include <string>

#include "kiv.grid/ieditor.h"
#include "kiv.grid/irender.h"
#include "kiv.grid/itexteditor.h"
#include "kiv.gui/widget/widgetevents.h"
#include "kiv/data/record.h"

namespace kiv::mvc {

class IEnumRender : public grid::IRender {};
class ILineEditorRender : public grid::IRender {};

class IBoolRender : public grid::IRender {
public:
    KIV_INTERFACE(IBoolRender, "kiv.mvc.IBoolRender")

    // Behind the property "Value"; they change nothing.
    virtual RESULT setCheckValue(int value) = 0;
    virtual RESULT checkValue(int& value) = 0;
};

// The reports an editor also offers as procedures, so that a widget signal or a script can
// trigger them: each passes its own name on to the host with the editor. Each interface
// declares its own, so that each has its own places in the procedure table.
#define KIV_MVC_EDITOR_REPORTS                         \
    virtual RESULT endEdit(IComponent* source) = 0;    \
    virtual RESULT cancelEdit(IComponent* source) = 0; \
    virtual RESULT nextEdit(IComponent* source) = 0;   \
    virtual RESULT onEditorDataChanged(IComponent* source) = 0;

// The image editor: the reports and its file name.
class IFileEditor : public grid::IEditor {
public:
    KIV_INTERFACE(IFileEditor, "kiv.mvc.IFileEditor")
    KIV_MVC_EDITOR_REPORTS

    // Behind the property "Value"; they keep nothing.
    virtual RESULT setFileValue(const std::wstring& value) = 0;
    virtual RESULT fileValue(std::wstring& value) = 0;
};

// The multi-line and rich-text editors: the reports and nothing of their own yet.
class IMultiLineEditor : public grid::IEditor {
public:
    KIV_INTERFACE(IMultiLineEditor, "kiv.mvc.IMultiLineEditor")
    KIV_MVC_EDITOR_REPORTS

    virtual RESULT multiLineEditorReserved() = 0;
};

class IRichTextEditor : public grid::IEditor {
public:
    KIV_INTERFACE(IRichTextEditor, "kiv.mvc.IRichTextEditor")
    KIV_MVC_EDITOR_REPORTS

    virtual RESULT richTextEditorReserved() = 0;
};

class IBoolEditor : public grid::IEditor {
public:
    KIV_INTERFACE(IBoolEditor, "kiv.mvc.IBoolEditor")
    KIV_MVC_EDITOR_REPORTS

    // Behind the property "Value"; they change nothing.
    virtual RESULT setCheckValue(int value) = 0;
    virtual RESULT checkValue(int& value) = 0;
    virtual RESULT boolEditorReserved() = 0;
};

class IEnumEditor : public grid::IEditor {
public:
    KIV_INTERFACE(IEnumEditor, "kiv.mvc.IEnumEditor")
    KIV_MVC_EDITOR_REPORTS

    virtual RESULT enumEditorReserved() = 0;
};

// Its combo box's index and edit-text changes reach it as these procedures.
// "showPopup" with one argument opens the drop-down list.
class IEnumComboBoxEditor : public grid::IEditor {
public:
    KIV_INTERFACE(IEnumComboBoxEditor, "kiv.mvc.IEnumComboBoxEditor")
    KIV_MVC_EDITOR_REPORTS
    virtual RESULT openPopup(IComponent* source) = 0;

    virtual RESULT onCurrentIndexChanged(int index) = 0;
    virtual RESULT onEditTextChanged(const std::wstring& text) = 0;
};

// Its date edit's changes reach it as `onDateChanged`.
class IDateEditor : public grid::IEditor {
public:
    KIV_INTERFACE(IDateEditor, "kiv.mvc.IDateEditor")
    KIV_MVC_EDITOR_REPORTS
    virtual RESULT openPopup(IComponent* source) = 0;

    virtual RESULT onDateChanged(int year, int month, int day) = 0;
};
#undef KIV_MVC_EDITOR_REPORTS

class IObjectEditor : public grid::IEditor {
public:
    KIV_INTERFACE(IObjectEditor, "kiv.mvc.IObjectEditor")

    virtual RESULT setEditorInfo(const std::string& info) = 0;
    virtual RESULT getEditorInfo(std::string& info) = 0;
    virtual RESULT setPopupInfo(const std::wstring& info) = 0;
    virtual RESULT getPopupInfo(std::wstring& info) = 0;
    virtual RESULT setPopupStyle(int style) = 0;
    virtual RESULT getPopupStyle(int& style) = 0;
    // The object the selector picked; the editor keeps a copy.
    virtual RESULT setSelectedObject(const data::Record& object) = 0;
    virtual RESULT endEdit() = 0;
    virtual RESULT cancelEdit() = 0;
    virtual RESULT nextEdit() = 0;
    virtual RESULT objectEditorReserved() = 0;
    virtual RESULT onEditorDataChanged() = 0;

    // Its editor widget's and popup window's signals; a painter travels as its address.
    virtual RESULT onEditorPaint(IComponent* widget, unsigned long long painter) = 0;
    virtual RESULT onEditorMouseReleaseEvent(IComponent* widget, const gui::MouseEvent& mouse) = 0;
    virtual RESULT onEditorKeyReleaseEvent(IComponent* widget, const gui::KeyEvent& key) = 0;
    virtual RESULT onEditorHideEvent(IComponent* widget) = 0;
    virtual RESULT onEditorTimeEvent(IComponent* widget, int timerId) = 0;
    virtual RESULT onPopupPaint(IComponent* widget, unsigned long long painter) = 0;
    virtual RESULT onPopupResizeEvent(IComponent* widget, int width, int height) = 0;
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

    // Its line edit's end, cancel, Return, change and focus: the first three reported on, a
    // change filters the selector, focus only logs.
    virtual RESULT onEndEdit() = 0;
    virtual RESULT onCancelEdit() = 0;
    virtual RESULT onNextEdit() = 0;
    virtual RESULT onDataChanged() = 0;
    virtual RESULT onHasFocus() = 0;
};

}  // namespace kiv::mvc
