/*
 * Stands in for dialog modules and reports what happens to them in the journal of a DB view double
 * instead of one of their own. The methods build a line of text and pass it to noteInView, which
 * picks the receiver: the plugged DB view if there is one, otherwise the parent. The group-by
 * module reuses all of this and adds its own calls.
 */
#include "filtermoduledouble.h"

#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/componentweakref.h"
#include "viewdoubles.h"

namespace grid3test {

namespace {

// Joins with commas and no spaces, so a and b become "a,b"; an empty list gives an empty string.
std::string joined(const std::vector<std::wstring>& texts) {
    std::string out;
    for (const std::wstring& text : texts) {
        if (!out.empty()) out += ',';
        out += kiv::toString(text);
    }
    return out;
}

}  // namespace

FilterModuleDouble::FilterModuleDouble(kiv::MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

FilterModuleDouble::~FilterModuleDouble() {
    // Has to come first: noteInView reads view_ or the parent, and the reference to the view is
    // given up on the next line.
    noteInView("released");
    if (view_ != nullptr) view_->decRef();
    if (scene_ != nullptr) scene_->release();
    runtimeData().release();
}

IComponent* FilterModuleDouble::getPlug(const std::string& name) {
    if (name != "scene") return nullptr;
    // The scene is made on the first request and kept, so later requests get the same component;
    // the destructor releases it.
    if (scene_ == nullptr) scene_ = kiv::createComponent(std::string("kiv.gui.UiView"), nullptr);
    return scene_;
}

bool FilterModuleDouble::installPlugToSlot(const std::string& name, IComponent* plug) {
    // Takes one DB view for the module's lifetime: a null plug, another slot name or a second view
    // is refused.
    if (name != "DBView" || plug == nullptr || view_ != nullptr) return false;
    view_ = plug->runtimeData().weakRef();
    if (view_ != nullptr) view_->incRef();
    // Noted after view_ is set, so the line lands in the view just plugged in, not in the parent.
    noteInView("plug DBView");
    return true;
}

RESULT FilterModuleDouble::setFields(const std::vector<std::wstring>& keys,
                                     const std::vector<std::wstring>& filters) {
    noteInView("setFields " + joined(keys) + " " + joined(filters));
    return kiv::RESULT_OK;
}

void FilterModuleDouble::noteInView(const std::string& text) {
    IComponent* view = view_ != nullptr ? view_->component() : parent();
    // The cast gives null for a null pointer or for a component that is no DBViewDouble, and the
    // text is then dropped silently.
    if (auto* double_ = dynamic_cast<DBViewDouble*>(view)) double_->noteFromOutside(text);
}

GroupByModuleDouble::GroupByModuleDouble(kiv::MetaObject* meta, IComponent* parent)
    : FilterModuleDouble(meta, parent) {}

RESULT GroupByModuleDouble::activeModule() {
    noteInView("activeModule");
    return kiv::RESULT_OK;
}

RESULT GroupByModuleDouble::runModule() {
    noteInView("runModule");
    return kiv::RESULT_OK;
}

RESULT GroupByModuleDouble::setGroupFields(const std::vector<std::wstring>& keys,
                                           const std::vector<std::wstring>& names,
                                           const std::vector<bool>& flags) {
    std::string marks;
    // One digit per flag without separators: keys a and b, names A and B and the flags true and
    // false give "setFields a,b A,B 10".
    for (bool flag : flags) marks += flag ? '1' : '0';
    noteInView("setFields " + joined(keys) + " " + joined(names) + " " + marks);
    return kiv::RESULT_OK;
}

}  // namespace grid3test
