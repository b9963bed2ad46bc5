#pragma once
// GaugeComponent<Interface, UiX>: what the three gauge components share on top of the plain
// widget component: their Qt widget is made at construction; label, style sheet and layout are
// not theirs; tool tip, enabled and visible act on the widget only; an icon id is looked up as
// a resource define; run-later items repaint; the bound frame field, the frame feed and the
// reserved operations.
//
// Frames may be announced on the kernel's thread: a frame handed over there is read at once
// (the frame is valid only while it is announced) and the reading is applied on the GUI thread
// through the run-later queue. A frame that carries no readable value of the field leaves the
// gauge as it is.

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <list>
#include <string>
#include <thread>

#include "kiv.dkmview1/gauge/colortext.h"
#include "kiv.dkmview1/gauge/framefield.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/feature.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/tasks/runlater.h"

namespace kiv {
class MetaObject;
}

namespace kiv::dkmview1 {

// A reading queued for the GUI thread: the record "frameValue" with "value".
constexpr const char* kQueuedReading = "frameValue";

// A real number as an int, truncated toward zero and held inside int's range.
int truncatedInt(double value);

template <class Interface, class UiX>
class GaugeComponent : public gui::WidgetComponent<Interface, UiX> {
public:
    GaugeComponent(MetaObject* meta, IComponent* parent) : guiThread_(std::this_thread::get_id()) {
        this->runtimeData().create(meta, this, parent, true);
        this->create(nullptr);
    }

    // kiv::IComponent
    bool isReady() override { return true; }
    RESULT onRunLater(const std::list<data::Variant>& items) override {
        for (const data::Variant& item : items) {
            data::Record reading;
            double value = 0;
            UiX* ui = this->binder().ui();
            if (ui != nullptr && item.get(reading) && reading.keyword() == kQueuedReading &&
                reading.getValueByName("value", value)) {
                ui->setValue(value);
            }
        }
        repaint();
        return RESULT_OK;
    }

    // kiv::gui::IWidget where the gauges differ from the plain widget
    RESULT setLabel(const std::wstring&) override {
        return this->withUi([](UiX&) {});
    }
    RESULT label(std::wstring& out) override {
        return this->withUi([&](UiX&) { out.clear(); });
    }
    RESULT setIconId(const std::string& iconId) override {
        this->binder().setIconId(iconId);
        UiX* ui = this->binder().ui();
        std::wstring path;
        if (ui == nullptr || !getResourceDefine(iconId, path)) return RESULT_NONE;
        const QPixmap picture(QString::fromStdWString(path));
        if (picture.isNull()) return RESULT_NONE;
        ui->setWindowIcon(QIcon(picture));
        return RESULT_OK;
    }
    RESULT setToolTip(const std::wstring& text) override {
        return this->withUi([&](UiX& ui) { ui.setToolTip(QString::fromStdWString(text)); });
    }
    RESULT setEnabled(bool enabled) override {
        return this->withUi([&](UiX& ui) { ui.setEnabled(enabled); });
    }
    RESULT setVisible(bool visible) override {
        return this->withUi([&](UiX& ui) { ui.setVisible(visible); });
    }
    RESULT setStyleSheet(const std::string&) override { return RESULT_NONE; }
    RESULT styleSheet(std::string&) override { return RESULT_NONE; }
    RESULT addChild(const Feature& child) override { return this->core().addChild(child, false); }
    // A new Qt widget starts with the defaults, unbound.
    RESULT createWidget(IComponent* parent) override {
        const bool fresh = this->binder().widget() == nullptr;
        const RESULT made = gui::WidgetComponent<Interface, UiX>::createWidget(parent);
        if (fresh) field_.setName(std::string());
        return made;
    }

    // The operations every gauge interface has
    RESULT setPrecision(int precision) override {
        this->withUi([&](UiX& ui) { ui.setPrecision(precision); });
        return RESULT_OK;
    }
    RESULT getPrecision(int& out) override {
        return this->withUi([&](UiX& ui) { out = ui.precision(); });
    }
    RESULT setFieldName(const std::string& name) override {
        if (this->binder().ui() == nullptr) return RESULT_OK;
        field_.setName(name);
        RunLaterManager::instance().add(this, data::Variant(0));
        return RESULT_OK;
    }
    RESULT getFieldName(std::string& out) override {
        return this->withUi([&](UiX&) { out = field_.name(); });
    }
    RESULT repaint() override {
        return this->withUi([](UiX& ui) { ui.update(); });
    }
    RESULT reserved1(long long) override { return RESULT_OK; }
    RESULT reserved2(long long) override { return RESULT_OK; }
    RESULT reserved3(long long) override { return RESULT_OK; }
    RESULT reserved4(long long, long long&) override { return RESULT_OK; }
    RESULT updateFromFrame(IComponent* frame) override {
        double value = 0;
        if (std::this_thread::get_id() != guiThread_) {
            if (field_.read(frame, value)) {
                data::Record reading(kQueuedReading);
                reading.setValueByName("value", value, true);
                RunLaterManager::instance().add(this, data::Variant(reading));
            }
            return RESULT_OK;
        }
        return this->withUi([&](UiX& ui) {
            if (field_.read(frame, value)) ui.setValue(value);
            ui.update();
        });
    }

protected:
    // The colour text read and handed to the widget's setter; 0 without the widget or for a
    // text that does not read.
    template <class Setter>
    RESULT applyColor(const std::string& text, Setter set) {
        UiX* ui = this->binder().ui();
        QColor color;
        if (ui == nullptr || !parseColorText(text, color)) return RESULT_NONE;
        (ui->*set)(color);
        return RESULT_OK;
    }
    template <class Getter>
    RESULT readColor(std::string& out, Getter get) {
        return this->withUi([&](UiX& ui) { out = colorText((ui.*get)()); });
    }
    // Two colours, both or neither.
    template <class Setter>
    RESULT applyColors(const std::string& first, const std::string& second, Setter setFirst,
                       Setter setSecond) {
        UiX* ui = this->binder().ui();
        QColor one;
        QColor two;
        if (ui == nullptr || !parseColorText(first, one) || !parseColorText(second, two)) {
            return RESULT_NONE;
        }
        (ui->*setFirst)(one);
        (ui->*setSecond)(two);
        return RESULT_OK;
    }
    template <class Getter>
    RESULT readColors(std::string& first, std::string& second, Getter getFirst, Getter getSecond) {
        return this->withUi([&](UiX& ui) {
            first = colorText((ui.*getFirst)());
            second = colorText((ui.*getSecond)());
        });
    }

private:
    // Kept by the component, so that a frame read on another thread never touches the widget.
    FrameField field_;
    std::thread::id guiThread_;
};

}  // namespace kiv::dkmview1
