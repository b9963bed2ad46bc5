#include "mvctest/viewdoubles.h"

#include "kiv/data/record.h"

namespace kiv::mvctest {

namespace {

Journal& viewJournal() {
    static Journal journal;
    return journal;
}

}  // namespace

bool RecordingDBView::installPlugToSlot(const std::string& slot, IComponent* plug) {
    viewJournal().add(name_ + " plug " + slot + " " + describeComponent(plug));
    return plug != nullptr;
}

RESULT RecordingDBView::loadUI(IComponent* datasetManager) {
    viewJournal().add(name_ + " loadUI " + describeComponent(datasetManager));
    if (IComponent* other = other_.get()) other->release();
    return RESULT_OK;
}

RESULT RecordingDBView::onObjectSelect(const std::string& list, const std::string& className,
                                       data::RecordRef object) {
    std::string guid = "none";
    if (!object.isEmpty()) object.record().getValueByName("____guid", guid);
    viewJournal().add(name_ + " select " + list + " " + className + " " + guid);
    return RESULT_OK;
}

RESULT RecordingDBView::sharedJournal(std::vector<std::string>& out) {
    return viewJournal().read(out);
}

RESULT RecordingDBView::clearShared() {
    viewJournal() = Journal();
    return RESULT_OK;
}

RESULT RecordingComponentView::requestSetProperty(const std::string& path,
                                                  const data::Record& group) {
    std::string entry = "set " + path + " " + group.keyword();
    for (auto it = group.const_property_begin(); !it.atEnd(); ++it) {
        entry += " " + it.name() + "=" + valueText(it.value());
    }
    journal_.add(entry);
    return refusing_ ? RESULT_NONE : RESULT_OK;
}

RESULT RecordingComponentView::requestChangeKeyword(const std::string& path,
                                                    const std::string& name) {
    journal_.add("rename " + path + " " + name);
    return refusing_ ? RESULT_NONE : RESULT_OK;
}

RESULT PropertyModuleDouble::setModuleValue(const data::Record& input) {
    input.at("_width").getValueByName("value", width_);
    return RESULT_OK;
}

RESULT PropertyModuleDouble::getModuleValue(data::Record& output) {
    output.clear();
    output.setKeyword("Width");
    output.push("_width").setValueByName("value", width_ + 1);
    return RESULT_OK;
}

}  // namespace kiv::mvctest
