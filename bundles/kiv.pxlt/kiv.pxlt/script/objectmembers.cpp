// The member lists of one drawing object, from its class's signals and delegate methods.

#include "kiv.pxlt/script/objectmembers.h"

#include <algorithm>

#include "kiv.pxlt/script/membersignatures.h"
#include "kx/object/classdefine.h"

namespace kiv::pxlt {

bool collectObjectSignalSlots(const ScriptedMembers& scripted, ObjectMemberRecord& record,
                              const kx::ClassDefine& classDefine) {
    std::vector<std::string> classes;
    std::vector<kx::ClassDefine::TableRefMap> levels;
    classDefine.getAllSignalDefine(classes, levels);
    for (const kx::ClassDefine::TableRefMap& level : levels) {
        for (const auto& [signal, table] : level) {
            SignalSlotCandidate candidate;
            candidate.title = formatParameterTableSignature(signal, *table);
            candidate.slotName = record.objectId + "_" + signal;
            candidate.hasCode = scripted.signalSlots.count({record.objectId, signal}) != 0;
            candidate.signalName = signal;
            candidate.signalType = table->fullType().empty() ? signal : table->fullType();
            if (candidate.hasCode) record.hasCode = true;
            record.signalSlots.push_back(candidate);
        }
    }
    std::stable_sort(record.signalSlots.begin(), record.signalSlots.end(),
                     [](const SignalSlotCandidate& a, const SignalSlotCandidate& b) {
                         return a.signalName < b.signalName;
                     });
    return true;
}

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

}  // namespace kiv::pxlt
