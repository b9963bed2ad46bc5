#pragma once
// PxlViewImpl ("kiv.pxlt.PxlView"): the run-time drawing view the workbench shows as a document:
// a drawing (suffix "pxl" in any case) or a picture, in run mode, never edited. Its widget is a
// QKivPxlView made with the component. Opening answers 0, and logs, when the url does not
// resolve or the file cannot be shown.

#include <list>
#include <string>

#include "kiv.gui/container/ifocus.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv.pxlt/idocumentwidget.h"
#include "kiv.pxlt/view/kivpxlview.h"
#include "kiv.workbench/iapplication.h"
#include "kiv/component/component.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}

namespace kiv::pxlt {

class PxlViewImpl final : public kit::PlugsByTable<gui::WidgetComponent<IPxlView, QKivPxlView>> {
public:
    PxlViewImpl(MetaObject* meta, IComponent* parent);
    ~PxlViewImpl() override;

    // kiv::IComponent
    IComponent* getPlug(const std::string& name) override;
    RESULT onRunLater(const std::list<data::Variant>& values) override;
    // The widget properties, except that the icon id is only read here (17).
    RESULT setProperty(const std::string& name, const data::Record& values,
                       const Order& order) override;

    // kiv::gui::IWidget: the size hints are not the view's to set.
    RESULT setSizeHint(int, int) override { return RESULT_NONE; }
    RESULT sizeHint(int&, int&) override { return RESULT_NONE; }
    RESULT setMinimumSizeHint(int, int) override { return RESULT_NONE; }
    RESULT minimumSizeHint(int&, int&) override { return RESULT_NONE; }
    RESULT setIconId(const std::string& iconId) override;
    RESULT setFocus() override;
    RESULT createWidget(IComponent* parent) override;

    // kiv::gui::IFocusWidget
    bool setFocusGroup(IComponent* group) override { return focusGroup_.plug(group); }
    bool clearFocusGroup() override { return focusGroup_.unplug(); }
    RESULT focusNotify() override { return RESULT_OK; }
    RESULT focusNotifyAlt() override { return RESULT_OK; }

    // kiv::pxlt::IPxlView
    RESULT setStyleUrl(const std::string&) override { return RESULT_OK; }
    RESULT title(std::wstring& out) override;
    RESULT documentType(std::wstring& out) override;
    RESULT documentUrl(std::wstring& url, data::Record& data) override;
    RESULT setDocumentUrl(const std::wstring& url, const data::Record& data) override;
    RESULT isChanged(bool& out) override;
    RESULT isCloseable(bool& out) override;
    RESULT tooltip(std::wstring& out) override;
    IComponent* uiDefine() override { return nullptr; }
    IComponent* focusUnit() override { return focusUnit_.component(); }
    IComponent* application() override { return application_.component(); }
    bool plugApplication(IComponent* application) override {
        return application_.plug(application);
    }
    bool unplugApplication() override { return application_.unplug(); }
    RESULT createEditor() override { return RESULT_OK; }
    // Opens the document: 3 when it is shown, else 0 with the widget emptied.
    RESULT loadDocument() override;
    RESULT canClose(bool& out) override;
    RESULT reserved190() override { return RESULT_OK; }
    RESULT reserved191() override { return RESULT_OK; }
    RESULT reserved192() override { return RESULT_OK; }
    RESULT reserved193() override { return RESULT_OK; }
    RESULT reserved194(void*, void*) override { return RESULT_OK; }
    RESULT onWidgetEvent(int) override { return RESULT_OK; }
    // Queues the search request for the next run-later turn.
    RESULT onSearch(const std::wstring& text, int next) override;
    RESULT onWidgetNotify(void*, void*, bool) override { return RESULT_OK; }

    // What the workbench calls last when it opens a document.
    RESULT onOpen() { return loadDocument(); }
    QKivPxlView* pxlWidget() { return binder().ui(); }
    // The last search request taken from the queue.
    const std::wstring& searchText() const { return searchText_; }

private:
    PlugSlotS<gui::IFocusGroup> focusGroup_{"FocusGroup", this};
    PlugSlotS<workbench::IApplication> application_{"Application", this};
    std::wstring url_;
    std::wstring title_;
    Component focusUnit_;
    std::wstring searchText_;
};

}  // namespace kiv::pxlt
