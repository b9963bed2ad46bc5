#pragma once
// DocViewImpl ("kiv.mvc.DocView"): shows the document of its business-object list's current
// object: the text of the attribute its view definition binds ("binding"), rich text when it
// reads as such, else plain, read-only in a text browser made in the widget component given
// to createWidget (over the view's geometry or, without one, the whole widget). It shows the
// current object again on refresh, on a list reset, on a row selection or refresh, on a new list
// and on a new definition.

#include <QPointer>
#include <string>

#include "kiv.mvc/iviews.h"
#include "kiv.mvc/view/viewimpls.h"
#include "kiv/data/record.h"

class QTextBrowser;

namespace kiv::mvc {

class DocViewImpl : public InertViewBase<IDocView> {
public:
    ~DocViewImpl() override;

    // The attribute the definition binds; empty without one.
    RESULT getBinding(std::string& binding) override;
    // Its current object is always valid.
    RESULT validateCurrent(bool& valid) override {
        valid = true;
        return RESULT_OK;
    }
    RESULT setUIDefine(const data::Record& define) override;
    RESULT getUIDefine(data::Record& define) override;
    RESULT setGeometry(int left, int top, int width, int height) override;
    RESULT getGeometry(int& left, int& top, int& width, int& height) override;
    // The browser in the parent's Qt widget; 0 without a parent widget.
    RESULT createWidget(IComponent* parent) override;
    RESULT refresh() override;
    RESULT onListDataReset() override;
    RESULT refreshRow(const data::Record& row, int index) override;
    RESULT selectRow(const data::Record& object) override;
    bool installBusinessObjectList(IComponent* list) override;
    bool uninstallBusinessObjectList(IComponent* list) override;

private:
    // The current object's document into the browser; nothing before createWidget.
    void show();

    data::Record define_;
    int geometry_[4] = {0, 0, 0, 0};
    QPointer<QTextBrowser> browser_;
};

}  // namespace kiv::mvc
