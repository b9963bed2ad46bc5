/*
 * Stands in for a pop-up editor in grid tests: it owns a widget and, on demand, a scene, and
 * writes the commands of the pop-up protocol to one journal. Tests first choose how it behaves
 * with setModal, setSceneless and answer; getPlug, getResize and onGetValue then read those
 * settings when the code under test calls them. The emit methods go the other way and send the
 * pop-up's own signals through the runtime data. Entries are added by note, which numbers them.
 */
#include "popupdouble.h"

#include "kiv/component/componentinfo.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "viewdoubles.h"

namespace grid3test {

using kiv::RESULT_OK;

namespace {

std::string narrowed(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

}  // namespace

PopupDouble::PopupDouble(kiv::MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    widget_ = kiv::createComponent(std::string("kiv.gui.Widget"), nullptr);
}

// The plugs are released before the double's own runtime data; scene_ stays null unless getPlug
// made one.
PopupDouble::~PopupDouble() {
    if (scene_ != nullptr) scene_->release();
    if (widget_ != nullptr) widget_->release();
    runtimeData().release();
}

IComponent* PopupDouble::getPlug(const std::string& name) {
    if (name == "scene" && modal_ && !sceneless_) {
        // The scene is made at the first request and kept, so later requests get the same
        // component until the destructor releases it.
        if (scene_ == nullptr)
            scene_ = kiv::createComponent(std::string("kiv.gui.UiView"), nullptr);
        return scene_;
    }
    return name == "widget" ? widget_ : nullptr;
}

// Has an effect only together with setModal(true), since getPlug tests both flags.
RESULT PopupDouble::setSceneless(bool sceneless) {
    sceneless_ = sceneless;
    return RESULT_OK;
}

RESULT PopupDouble::setModal(bool modal) {
    modal_ = modal;
    return RESULT_OK;
}

RESULT PopupDouble::journal(std::vector<std::string>& out) {
    out = journal_;
    return RESULT_OK;
}

RESULT PopupDouble::answer(const std::wstring& name, const std::wstring& value) {
    answerName_ = name;
    answerValue_ = value;
    return RESULT_OK;
}

RESULT PopupDouble::emitValueChanged() {
    void* args[] = {kiv::ProcArgs::countSlot(0)};
    runtimeData().sendEvent(kiv::EventId("kiv.grid3.signal.popupedit.valuechanged", ""), args);
    return RESULT_OK;
}

RESULT PopupDouble::emitRequestClose(bool accept) {
    // The first slot carries the argument count, and the second points to the local accept, which
    // is valid only while sendEvent runs.
    void* args[] = {kiv::ProcArgs::countSlot(1), &accept};
    runtimeData().sendEvent(kiv::EventId("kiv.grid3.signal.popupedit.requestclose", "!7"), args);
    note(journal_, "requestclose returned");
    return RESULT_OK;
}

RESULT PopupDouble::getResize(bool& resizable, bool& modal) {
    note(journal_, "getResize");
    resizable = false;
    modal = modal_;
    return RESULT_OK;
}

RESULT PopupDouble::onInit(const std::string& key, const std::wstring& field,
                           const kiv::data::Record& values) {
    std::string text = "onInit " + key + " " + narrowed(field);
    std::string atEmpty;
    values.getValueByName("", atEmpty);
    text += " ''=" + atEmpty;
    for (auto it = values.const_property_begin(); !it.atEnd(); ++it) {
        // Nameless properties are left out of the name=value list; a property min holding 1 adds "
        // min=1".
        if (it.name().empty()) continue;
        std::wstring value;
        values.getValueByName(it.name(), value);
        text += " " + it.name() + "=" + narrowed(value);
    }
    note(journal_, text);
    return RESULT_OK;
}

RESULT PopupDouble::onGetValue(std::string&, kiv::data::Record& out) {
    note(journal_, "onGetValue");
    // Without an answer name the record stays untouched, yet the call still succeeds; key is
    // neither read nor set.
    if (!answerName_.empty()) out.setValueByName(narrowed(answerName_), answerValue_);
    return RESULT_OK;
}

RESULT PopupDouble::onTextFilter(const std::wstring& text) {
    note(journal_, "onTextFilter " + narrowed(text));
    return RESULT_OK;
}

RESULT PopupDouble::onEditorKeyPressed(int key) {
    note(journal_, "onEditorKeyPressed " + std::to_string(key));
    return RESULT_OK;
}

}  // namespace grid3test
