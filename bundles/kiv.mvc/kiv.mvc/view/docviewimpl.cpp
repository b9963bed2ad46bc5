/*
 * Shows one attribute of a list's current object in a Qt text browser. Events that can change the
 * text end in show(), which looks up the definition, the plugged list and its current object
 * afresh, so the handlers ignore the row they are given. Definition, geometry and list are kept
 * without a browser, and createWidget applies what has gathered, so they may arrive in any order.
 */
#include "kiv.mvc/view/docviewimpl.h"

#include <QTextBrowser>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"

namespace kiv::mvc {

// Unplugging comes first, while the members show() reads still exist. The QPointer is already null
// if the Qt host has deleted the browser, so it is not deleted twice.
DocViewImpl::~DocViewImpl() {
    unplugAll();
    if (browser_ != nullptr) browser_->deleteLater();
}

RESULT DocViewImpl::getBinding(std::string& binding) {
    binding.clear();
    define_.getValueByName("binding", binding);
    return RESULT_OK;
}

RESULT DocViewImpl::setUIDefine(const data::Record& define) {
    define_.copyFrom(define);
    show();
    return RESULT_OK;
}

RESULT DocViewImpl::getUIDefine(data::Record& define) {
    define.copyFrom(define_);
    return RESULT_OK;
}

RESULT DocViewImpl::setGeometry(int left, int top, int width, int height) {
    // Kept even without a browser, for createWidget to apply. getGeometry returns these numbers,
    // so a browser that fills its host still reports zeros.
    geometry_[0] = left;
    geometry_[1] = top;
    geometry_[2] = width;
    geometry_[3] = height;
    if (browser_ != nullptr) browser_->setGeometry(left, top, width, height);
    return RESULT_OK;
}

RESULT DocViewImpl::getGeometry(int& left, int& top, int& width, int& height) {
    left = geometry_[0];
    top = geometry_[1];
    width = geometry_[2];
    height = geometry_[3];
    return RESULT_OK;
}

RESULT DocViewImpl::createWidget(IComponent* parent) {
    // owner() carries the host's QWidget pointer as an integer. A null parent or a zero owner ends
    // the call before an existing browser is touched.
    auto* host = parent != nullptr
                     ? reinterpret_cast<QWidget*>(static_cast<uintptr_t>(parent->owner()))
                     : nullptr;
    if (host == nullptr) return RESULT_NONE;
    if (browser_ == nullptr) {
        browser_ = new QTextBrowser(host);
        browser_->setReadOnly(true);
        browser_->setOpenLinks(false);
    } else if (browser_->parentWidget() != host) {
        browser_->setParent(host);
    }
    // Without a geometry of its own the browser fills its host.
    if (geometry_[2] > 0 && geometry_[3] > 0) {
        browser_->setGeometry(geometry_[0], geometry_[1], geometry_[2], geometry_[3]);
    } else {
        browser_->setGeometry(host->rect());
    }
    // Needed after a move too: Qt hides a widget when setParent gives it a new parent.
    browser_->show();
    show();
    return RESULT_OK;
}

RESULT DocViewImpl::refresh() {
    show();
    return RESULT_OK;
}

RESULT DocViewImpl::onListDataReset() {
    show();
    return RESULT_OK;
}

RESULT DocViewImpl::refreshRow(const data::Record&, int) {
    show();
    return RESULT_OK;
}

RESULT DocViewImpl::selectRow(const data::Record&) {
    show();
    return RESULT_OK;
}

bool DocViewImpl::installBusinessObjectList(IComponent* list) {
    // The base changes the plug first, so show() already sees the new list.
    const bool plugged = InertViewBase<IDocView>::installBusinessObjectList(list);
    show();
    return plugged;
}

bool DocViewImpl::uninstallBusinessObjectList(IComponent* list) {
    const bool unplugged = InertViewBase<IDocView>::uninstallBusinessObjectList(list);
    show();
    return unplugged;
}

void DocViewImpl::show() {
    if (browser_ == nullptr) return;
    std::string binding;
    getBinding(binding);
    std::vector<IComponent*> plugged;
    getPlugs("BusinessObjectList", plugged);
    auto* list = plugged.empty() ? nullptr : IBusinessObjectList::cast(plugged.front());
    std::wstring text;
    data::RecordRef object;
    // If one link of this chain fails, the text stays empty and the browser is blanked, so the
    // previous object's document does not linger.
    if (list != nullptr && !binding.empty() && list->getCurrentObject(object) == RESULT_OK &&
        !object.isEmpty() && !object->getValueByName(binding).get(text)) {
        text.clear();
    }
    const QString document = QString::fromStdWString(text);
    if (Qt::mightBeRichText(document)) {
        browser_->setHtml(document);
    } else {
        browser_->setPlainText(document);
    }
}

}  // namespace kiv::mvc
