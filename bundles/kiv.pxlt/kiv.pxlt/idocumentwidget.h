#pragma once
// The focus widgets that show one document: the run-time drawing view (IPxlView) and the two
// placeholders (IDataEditor, IImageView). They share one operation list after
// kiv::gui::IFocusWidget (IDocumentWidget); each own interface names it once for itself.

#include <string>

#include "kiv.gui/container/ifocus.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::pxlt {

template <class Widget>
class IDocumentWidget : public gui::IFocusWidget {
public:
    virtual RESULT setStyleUrl(const std::string& url) = 0;
    virtual RESULT title(std::wstring& out) = 0;
    virtual RESULT documentType(std::wstring& out) = 0;
    virtual RESULT documentUrl(std::wstring& url, data::Record& data) = 0;
    virtual RESULT setDocumentUrl(const std::wstring& url, const data::Record& data) = 0;
    virtual RESULT isChanged(bool& out) = 0;
    virtual RESULT isCloseable(bool& out) = 0;
    virtual RESULT tooltip(std::wstring& out) = 0;
    virtual IComponent* uiDefine() = 0;
    virtual IComponent* focusUnit() = 0;
    virtual IComponent* application() = 0;
    virtual bool plugApplication(IComponent* application) = 0;
    virtual bool unplugApplication() = 0;
    // Answers 3: the workbench asks every editor for it.
    virtual RESULT createEditor() = 0;
    virtual RESULT loadDocument() = 0;
    virtual RESULT canClose(bool& out) = 0;
    virtual RESULT reserved190() = 0;
    virtual RESULT reserved191() = 0;
    virtual RESULT reserved192() = 0;
    virtual RESULT reserved193() = 0;
    virtual RESULT reserved194(void* first, void* second) = 0;
    // Slot handlers.
    virtual RESULT onWidgetEvent(int value) = 0;
    virtual RESULT onSearch(const std::wstring& text, int next) = 0;
    virtual RESULT onWidgetNotify(void* first, void* second, bool flag) = 0;
};

class IPxlView : public IDocumentWidget<IPxlView> {
public:
    KIV_INTERFACE(IPxlView, "kiv.pxlt.IPxlView")
};

class IDataEditor : public IDocumentWidget<IDataEditor> {
public:
    KIV_INTERFACE(IDataEditor, "kiv.pxlt.IDataEditor")
};

class IImageView : public IDocumentWidget<IImageView> {
public:
    KIV_INTERFACE(IImageView, "kiv.pxlt.IImageView")
};

}  // namespace kiv::pxlt
