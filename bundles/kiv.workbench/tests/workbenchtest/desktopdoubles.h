/*
 * Builds a desktop editor and a desktop view around a focus unit and a label made from the GUI
 * bundle. createEditor or createView has to run before getPlug("focusUnit"), because only then
 * does LabelUnit make the unit; until then the plug is null. Tests steer DesktopEditor through its
 * changed, allowClose and saveResult fields, and can read the saves and shows counters afterwards.
 */
#pragma once
// Doubles the real desktop places: an editor and a view whose focus units hold a real label of
// the GUI bundle, scripted through public fields, and a view that lacks "show".

#include <string>

#include "kiv.gui/container/ifocus.h"
#include "kiv.workbench/iapplication.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"

namespace workbenchtest {

// A focus unit of the GUI bundle around a label; released with its owner.
class LabelUnit {
public:
    // The unit, which was given the label as its widget, is released before the label. Both are
    // null if make never ran.
    ~LabelUnit() {
        if (unit_ != nullptr) unit_->release();
        if (label_ != nullptr) label_->release();
    }
    kiv::IComponent* make() {
        // A second call returns the same unit, so the pointer handed out stays the same.
        if (unit_ != nullptr) return unit_;
        label_ = kiv::createComponent(std::string("kiv.gui.Label"), nullptr);
        unit_ = kiv::createComponent(std::string("kiv.gui.FocusUnit"), nullptr);
        if (auto* typed = kiv::gui::IFocusUnit::cast(unit_)) typed->setWidget(label_);
        return unit_;
    }
    kiv::IComponent* unit() const { return unit_; }

private:
    kiv::IComponent* label_ = nullptr;
    kiv::IComponent* unit_ = nullptr;
};

class DesktopEditor : public kiv::BasicComponent {
public:
    DesktopEditor() : application_("Application", this) {}
    // Unplugs the application while the slot and the focus unit still exist; members are destroyed
    // after this body.
    ~DesktopEditor() override { application_.unplug(); }

    bool changed = false;
    bool allowClose = true;
    kiv::RESULT saveResult = kiv::RESULT_OK;
    int saves = 0;

    kiv::RESULT setDocumentUrl(const std::wstring& document, const kiv::data::Record&) {
        url_ = document;
        return kiv::RESULT_OK;
    }
    kiv::RESULT createEditor() {
        unit_.make();
        return kiv::RESULT_OK;
    }
    kiv::RESULT getChanged(bool& out) {
        out = changed;
        return kiv::RESULT_OK;
    }
    kiv::RESULT getTitle(std::wstring& out) {
        out = url_;
        return kiv::RESULT_OK;
    }
    kiv::RESULT save() {
        ++saves;
        // A failed save leaves changed set, yet saves has already counted the attempt.
        if (saveResult == kiv::RESULT_OK) changed = false;
        return saveResult;
    }
    kiv::RESULT onRequestClose(bool& allow) {
        allow = allowClose;
        return kiv::RESULT_OK;
    }
    kiv::RESULT onOpen() { return kiv::RESULT_OK; }

    IComponent* getPlug(const std::string& name) override {
        if (name == "focusUnit") return unit_.unit();
        if (name == "application") return application_.component();
        return nullptr;
    }
    bool installPlugToSlot(const std::string& slot, IComponent* plug) override {
        // The slot name is compared first, so a plug for any other slot is refused without
        // touching application_.
        return slot == "Application" && application_.plug(plug);
    }

private:
    kiv::PlugSlotS<kiv::workbench::IApplication> application_;
    std::wstring url_;
    LabelUnit unit_;
};

// A view offering what the desktop calls; "kiv.workbenchtest.ViewWithoutShow" lacks "show".
class DesktopView : public kiv::BasicComponent {
public:
    int shows = 0;

    kiv::RESULT createView() {
        unit_.make();
        return kiv::RESULT_OK;
    }
    kiv::RESULT getTitle(std::wstring& out) {
        out = L"视图";
        return kiv::RESULT_OK;
    }
    kiv::RESULT getDockArea(int& out) {
        out = 3;
        return kiv::RESULT_OK;
    }
    // Counts calls with either flag value, since the flag is ignored.
    kiv::RESULT show(bool) {
        ++shows;
        return kiv::RESULT_OK;
    }

    IComponent* getPlug(const std::string& name) override {
        return name == "focusUnit" ? unit_.unit() : nullptr;
    }

private:
    LabelUnit unit_;
};

}  // namespace workbenchtest
