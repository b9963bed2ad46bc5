#include "kiv.mvc/cell/objecteditorimpl.h"

#include <QScreen>
#include <algorithm>
#include <QVBoxLayout>
#include <QWidget>

#include "kiv.grid/editor/popupgeometry.h"
#include "kiv.gui/input/iformats.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv.gui/widget/nativewidget.h"
#include "kiv.mvc/support/viewutils.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procedurecall.h"
#include "kiv/tasks/runlater.h"

namespace kiv::mvc {

namespace {

constexpr int kEscapeKey = 0x01000000;
constexpr int kUpKey = 0x01000013;
constexpr int kDownKey = 0x01000015;
constexpr int kFocusRequest = 1;
constexpr int kPopupMargin = 8;
constexpr int kPopupGap = 1;

QWidget* qtWidgetOf(IComponent* component) {
    return gui::nativeObject<QWidget>(component, "kiv.gui.IWidget");
}

void showWidget(IComponent* component, bool shown) {
    if (auto* widget = gui::IWidget::cast(component)) widget->setVisible(shown);
}

void releaseOwned(IComponent*& component) {
    if (component == nullptr) return;
    component->release();
    component = nullptr;
}

}  // namespace

ObjectEditorImpl::ObjectEditorImpl() {
    follow_.setInterval(kFollowInterval);
    QObject::connect(&follow_, &QTimer::timeout, editorWidget_.listener(),
                     [this] { followEditor(); });
}

// The timer stops and the popup hides before the parts go; the popup window is a Qt child of
// the editor widget and goes before it.
ObjectEditorImpl::~ObjectEditorImpl() {
    closePopup();
    selector_.bindTo(nullptr);
    if (filter_ != nullptr) {
        filter_->clearEventHandler();
        filter_->release();
        filter_ = nullptr;
    }
    releaseOwned(selectorModule_);
    releaseOwned(ownValidator_);
    releaseOwned(popup_);
}

bool ObjectEditorImpl::isReady() { return !filterId_.empty() && !selectorModuleName_.empty(); }

RESULT ObjectEditorImpl::onRunLater(const std::list<data::Variant>& items) {
    for (const data::Variant& item : items) {
        int request = 0;
        if (!item.get(request) || request != kFocusRequest || filter_ == nullptr) continue;
        if (auto* widget = gui::IWidget::cast(filter_->widget())) widget->setFocus();
    }
    return RESULT_OK;
}

RESULT ObjectEditorImpl::setValidator(IComponent* validator) {
    validator_.assign(validator);
    return RESULT_OK;
}

// Attribute names are compared without regard to case; an unknown name changes nothing.
RESULT ObjectEditorImpl::init(const std::string& name, const data::Variant& value) {
    const std::string key = toLowerString(name);
    auto narrow = [&](std::string& target) {
        return value.type() == type::TYPE_STR && value.get(target) ? RESULT_OK : RESULT_NONE;
    };
    auto number = [&](int& target) {
        return value.type() == type::TYPE_INT32 && value.get(target) ? RESULT_OK : RESULT_NONE;
    };
    if (key == "filter") return narrow(filterId_);
    if (key == "editorvalidatorname") return narrow(validatorName_);
    if (key == "editorvalidatorcondition") return narrow(validatorCondition_);
    if (key == "editattribute") return narrow(editAttribute_);
    if (key == "editattributetype") return number(editAttributeType_);
    if (key == "selectormodule") {
        std::wstring text;
        if (value.type() != type::TYPE_WSTR || !value.get(text)) return RESULT_NONE;
        selectorModuleName_ = L"m:" + text;
        return RESULT_OK;
    }
    if (key == "width" || key == "height") {
        int size = 0;
        if (number(size) != RESULT_OK) return RESULT_NONE;
        (key == "width" ? popupWidth_ : popupHeight_) = size;
        (key == "width" ? effectiveWidth_ : effectiveHeight_) = size;
        return RESULT_OK;
    }
    if (key == "extenddata") {
        data::Record record;
        if (value.type() != type::TYPE_RECORD || !value.get(record)) return RESULT_NONE;
        extendData_.copyFrom(record);
        return RESULT_OK;
    }
    return RESULT_OK;
}

RESULT ObjectEditorImpl::create(IComponent* host, grid::RowHandle row, const std::string& field,
                                IComponent* style, IComponent* parentWidget) {
    EditorBase::create(host, row, field, style, parentWidget);
    host_ = host;
    row_ = row;
    field_ = field;
    style_ = style;
    if (editorWidget_.create(parentWidget, style)) {
        if (QWidget* widget = editorWidget_.qtWidget<QWidget>()) {
            widget->setCursor(Qt::ArrowCursor);
            widget->setAttribute(Qt::WA_MouseTracking);
            widget->setFocusPolicy(Qt::StrongFocus);
        }
    }
    if (popupStyle_ != 1 && popup_ == nullptr && editorWidget_.component() != nullptr) {
        popup_ = createComponent(std::string("kiv.gui.Widget"), nullptr);
        auto* window = gui::IWidget::cast(popup_);
        if (window != nullptr && window->create(editorWidget_.component()) == RESULT_OK) {
            if (QWidget* native = popupWindow()) {
                native->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint);
                auto* layout = new QVBoxLayout(native);
                layout->setContentsMargins(0, 0, 0, 0);
            }
        }
    }
    popupOpen_ = true;
    return RESULT_OK;
}

QWidget* ObjectEditorImpl::popupWindow() const { return qtWidgetOf(popup_); }

bool ObjectEditorImpl::createFilter() {
    if (filter_ != nullptr) return true;
    if (host_ == nullptr) return false;
    IComponent* made = createComponent(filterId_, this);
    filter_ = IObjectFilter::cast(made);
    if (filter_ == nullptr) {
        if (made != nullptr) made->release();
        return false;
    }
    filter_->setEventHandler(this);
    if (filter_->create(host_, row_, field_, style_, editorWidget_.component()) != RESULT_OK) {
        filter_->release();
        filter_ = nullptr;
        return false;
    }
    if (!validatorName_.empty() && ownValidator_ == nullptr) {
        IComponent* validator = createComponent(validatorName_, this);
        if (auto* typed = gui::IValidator::cast(validator)) {
            data::Record condition;
            parseAttributeList(toWString(validatorCondition_), condition);
            typed->setAttribute(condition);
            ownValidator_ = validator;
            validator_.assign(validator);
            filter_->setValidator(validator);
        } else if (validator != nullptr) {
            validator->release();
        }
    }
    if (filter_->widget() != nullptr) {
        showWidget(filter_->widget(), false);
        filter_->connectWidget();
    }
    return true;
}

bool ObjectEditorImpl::createSelector() {
    if (selectorModule_ != nullptr) return selector_.isValid();
    if (host_ == nullptr) {
        popupOpen_ = false;
        return false;
    }
    selectorModule_ = createComponent(selectorModuleName_, popup_);
    if (!selector_.bindTo(selectorModule_)) {
        releaseOwned(selectorModule_);
        popupOpen_ = false;
        return false;
    }
    Feature module("kiv.common.feature.Module", selectorModule_);
    if (IComponent* runnable = module.component()) {
        callProcedure(runnable, "activeModule");
        callProcedure(runnable, "runModule");
    }
    IComponent* list = selectorModule_->getPlug("widget");
    auto* listWidget = gui::IWidget::cast(list);
    if (listWidget != nullptr && popup_ != nullptr && listWidget->create(popup_) == RESULT_OK) {
        QWidget* window = popupWindow();
        if (window != nullptr && window->layout() != nullptr) {
            if (QWidget* native = qtWidgetOf(list)) window->layout()->addWidget(native);
        }
    }
    data::Record& editorData = extendData_.at("editor");
    if (editorData.isValid()) callProcedure(selector_.component(), "setExtendData", editorData);
    if (listWidget == nullptr) {
        popupOpen_ = false;
        return false;
    }
    return true;
}

void ObjectEditorImpl::wireFilterAndSelector() {
    filter_->setAttributeType(editAttributeType_);
    filter_->installObjectEditor(this);
    filter_->installObjectSelector(selector_.component());
    callProcedure(selector_.component(), "setFilterAttribute", editAttribute_);
    selector_.component()->installPlugToSlot("_objectEditor", this);
    selector_.component()->installPlugToSlot("_objectFilter", filter_);
}

RESULT ObjectEditorImpl::setValue(const std::string&, const data::Variant& value) {
    if (filterId_.empty() || selectorModuleName_.empty() || editAttribute_.empty()) {
        return RESULT_NONE;
    }
    const bool hadPair = filter_ != nullptr && selector_.isValid();
    if (!hadPair) {
        const bool filtered = createFilter();
        const bool selecting = createSelector();
        if (filtered && selecting) {
            wireFilterAndSelector();
            if (popupOpen_) openPopup();
        }
    }
    if (validator_.get() != nullptr && filter_ != nullptr) filter_->setValidator(validator_.get());
    if (filter_ == nullptr || !selector_.isValid() || value.type() != type::TYPE_RECORD) {
        return RESULT_OK;
    }
    data::Record object;
    value.get(object);
    const data::Variant& shown = object.getValueByName(editAttribute_);
    if (shown.isValid()) {
        filter_->setValue("value", shown);
        callProcedure(selector_.component(), "setSelected", object);
        RunLaterManager::instance().add(this, data::Variant(kFocusRequest));
    } else {
        data::Variant empty;
        if (editAttributeType_ >= 0) empty.create(static_cast<type::DATA_TYPE>(editAttributeType_));
        filter_->setValue("value", empty);
    }
    return RESULT_OK;
}

RESULT ObjectEditorImpl::getValue(const std::string&, data::Variant& value) {
    if (!picked_) return RESULT_NONE;
    value = data::Variant(selected_);
    return RESULT_OK;
}

RESULT ObjectEditorImpl::setSelectedObject(const data::Record& object) {
    selected_.clear();
    selected_.copyFrom(object);
    picked_ = true;
    if (filter_ == nullptr) return RESULT_NONE;
    const data::Variant& shown = object.getValueByName(editAttribute_);
    if (shown.isValid()) filter_->setValue("value", shown);
    return RESULT_OK;
}

// Escape leaves without the picked object ("cancelEdit"), Return and Enter move on; Up and Down
// move in the selector; the rest goes to the inline filter.
RESULT ObjectEditorImpl::keyPressEvent(const KeyInfo* key) {
    if (key == nullptr) return RESULT_OK;
    if (!key->pressed) {
        if (key->key == kEscapeKey) return tellHandler("cancelEdit");
        if (key->key == kReturnKey || key->key == kEnterKey) return tellHandler("nextEdit");
        if ((key->key == kUpKey || key->key == kDownKey) && selector_.isValid()) {
            callProcedure(selector_.component(), key->key == kUpKey ? "movePrevious" : "moveNext");
            return RESULT_OK;
        }
    }
    return filter_ != nullptr ? filter_->keyPressEvent(key) : RESULT_OK;
}

// A release on the button toggles the popup; elsewhere it goes to the inline filter.
RESULT ObjectEditorImpl::mouseReleaseEvent(const MouseInfo* mouse) {
    if (mouse == nullptr) return RESULT_OK;
    if (cellWidth_ > 0 && mouse->x >= cellWidth_ - kButtonWidth) {
        if (popupOpen_) {
            closePopup();
        } else if (host_ != nullptr && selector_.isValid()) {
            popupOpen_ = true;
            openPopup();
        }
        return RESULT_OK;
    }
    return filter_ != nullptr ? filter_->mousePressEvent(mouse) : RESULT_OK;
}

// Places the editor widget and the filter in it; creates and shows nothing.
RESULT ObjectEditorImpl::draw(const DrawContext* context) {
    if (context == nullptr) return RESULT_NONE;
    cellWidth_ = context->width;
    editorWidget_.place(context);
    if (filter_ != nullptr) {
        DrawContext inner;
        inner.painter = context->painter;
        inner.width = context->width - kButtonWidth;
        inner.height = context->height;
        filter_->draw(&inner);
        showWidget(filter_->widget(), true);
    }
    return RESULT_OK;
}

QRect ObjectEditorImpl::popupPlacement() const {
    QWidget* editor = editorWidget_.qtWidget<QWidget>();
    if (editor == nullptr) return QRect();
    const QRect anchor(editor->mapToGlobal(QPoint(0, 0)), editor->size());
    QScreen* screen = editor->screen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect();
    return grid::placePopup(area, anchor, QSize(effectiveWidth_, effectiveHeight_), kPopupMargin,
                            kPopupGap);
}

void ObjectEditorImpl::openPopup() {
    QWidget* window = popupWindow();
    if (window != nullptr) {
        window->setGeometry(popupPlacement());
        window->show();
    }
    if (IComponent* list = selectorModule_ != nullptr ? selectorModule_->getPlug("widget")
                                                      : nullptr) {
        showWidget(list, true);
    }
    follow_.start();
}

void ObjectEditorImpl::closePopup() {
    popupOpen_ = false;
    follow_.stop();
    if (QWidget* window = popupWindow()) window->hide();
}

// The popup closes when the editor widget is hidden, else follows it.
void ObjectEditorImpl::followEditor() {
    if (!popupOpen_) return;
    QWidget* editor = editorWidget_.qtWidget<QWidget>();
    if (editor == nullptr || !editor->isVisible()) {
        closePopup();
        return;
    }
    QWidget* window = popupWindow();
    if (window == nullptr) return;
    effectiveWidth_ = std::max(popupWidth_, window->width());
    effectiveHeight_ = std::max(popupHeight_, window->height());
    const QRect placed = popupPlacement();
    if (placed != window->geometry()) window->setGeometry(placed);
}

RESULT ObjectEditorImpl::setEditorInfo(const std::string& info) {
    filterId_ = info;
    return RESULT_OK;
}

RESULT ObjectEditorImpl::getEditorInfo(std::string& info) {
    info = filterId_;
    return RESULT_OK;
}

RESULT ObjectEditorImpl::setPopupInfo(const std::wstring& info) {
    selectorModuleName_ = info;
    return RESULT_OK;
}

RESULT ObjectEditorImpl::getPopupInfo(std::wstring& info) {
    info = selectorModuleName_;
    return RESULT_OK;
}

RESULT ObjectEditorImpl::setPopupStyle(int style) {
    popupStyle_ = style;
    return RESULT_OK;
}

RESULT ObjectEditorImpl::getPopupStyle(int& style) {
    style = popupStyle_;
    return RESULT_OK;
}

}  // namespace kiv::mvc
