// The member lists of the drawing's objects, read through the model's drawing view.

#include "kiv.pxlt/objectmembers.h"

#include <algorithm>

#include "kiv.pxlt/membersignatures.h"
#include "kiv.pxlt/scriptdefinemodel.h"
#include "kx/model/blockref.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/model/model.h"
#include "kx/view/viewhandles.h"

namespace kiv::pxlt {

// Flattens the per-class levels into one list on the record. record.hasCode is only ever raised
// here, so the caller has to set it to false beforehand.
bool collectObjectSignalSlots(const ScriptedMembers& scripted, ObjectMemberRecord& record,
                              const kx::ClassDefine& classDefine) {
    std::vector<std::string> classes;
    std::vector<kx::ClassDefine::TableRefMap> levels;
    classDefine.getAllSignalDefine(classes, levels);
    for (const kx::ClassDefine::TableRefMap& level : levels) {
        for (const auto& [signal, table] : level) {
            SignalSlotCandidate candidate;
            candidate.title = formatParameterTableSignature(signal, *table);
            // For object "a1" and signal "done" the slot name is "a1_done".
            candidate.slotName = record.objectId + "_" + signal;
            // The lookup uses the pair of id and signal, not the joined name, because joining is
            // ambiguous: "a_b" with "c" and "a" with "b_c" both give "a_b_c".
            candidate.hasCode = scripted.signalSlots.count({record.objectId, signal}) != 0;
            candidate.signalName = signal;
            candidate.signalType = table->fullType().empty() ? signal : table->fullType();
            if (candidate.hasCode) record.hasCode = true;
            record.signalSlots.push_back(candidate);
        }
    }
    // Stability matters when two levels hold the same signal: both entries stay, in the order of
    // their levels.
    std::stable_sort(record.signalSlots.begin(), record.signalSlots.end(),
                     [](const SignalSlotCandidate& a, const SignalSlotCandidate& b) {
                         return a.signalName < b.signalName;
                     });
    return true;
}

// Works like the signal collector, but over the methods and with the delegates alone kept. Here
// the joined name, such as "a1.paint", is itself the key into the scripted set.
bool collectObjectDelegates(const ScriptedMembers& scripted, ObjectMemberRecord& record,
                            const kx::ClassDefine& classDefine) {
    std::vector<std::string> classes;
    std::vector<kx::ClassDefine::TableRefMap> levels;
    classDefine.getAllMethodDefine(classes, levels);
    for (const kx::ClassDefine::TableRefMap& level : levels) {
        for (const auto& [method, table] : level) {
            if (!table->isDelegate()) continue;
            DelegateCandidate candidate;
            candidate.title = formatParameterTableSignature(method, *table);
            candidate.delegatorName = record.objectId + "." + method;
            candidate.hasCode = scripted.delegates.count(candidate.delegatorName) != 0;
            candidate.methodName = method;
            if (candidate.hasCode) record.hasCode = true;
            record.delegates.push_back(candidate);
        }
    }
    std::stable_sort(record.delegates.begin(), record.delegates.end(),
                     [](const DelegateCandidate& a, const DelegateCandidate& b) {
                         return a.methodName < b.methodName;
                     });
    return true;
}

kx::Model* ScriptDefineModel::drawing() const {
    return kx::findViewModel(view_);
}

bool ScriptDefineModel::collectObjectMembers(std::vector<ObjectMemberRecord>& out) const {
    // Without a drawing the answer is false and out keeps its former content, since it is cleared
    // only after this check.
    kx::Model* model = drawing();
    if (model == nullptr) return false;
    out.clear();
    ScriptedMembers scripted;
    // The scripted names are gathered once, before the loop, and serve every object.
    scriptedMembers(scripted);
    for (kx::DbObject* object : model->block().objects()) {
        if (object == nullptr || object->id().empty()) continue;
        const kx::ClassDefine* classDefine = object->classDefine();
        // An object without a class still gets a record, built from the shared empty definition,
        // so the collectors can take a reference.
        if (classDefine == nullptr) classDefine = &kx::ClassDefine::none();
        ObjectMemberRecord record;
        record.className = classDefine->name();
        record.objectId = object->id();
        // Must precede both collectors, which set this flag but do not reset it.
        record.hasCode = false;
        collectObjectSignalSlots(scripted, record, *classDefine);
        collectObjectDelegates(scripted, record, *classDefine);
        out.push_back(std::move(record));
    }
    return true;
}

}  // namespace kiv::pxlt
