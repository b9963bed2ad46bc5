#pragma once
// The member lists of one drawing object for the script editor: every signal that can get a
// slot and every delegate method that can get code, with their titles and whether the script
// already has code for them.

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kiv::pxlt {

struct SignalSlotCandidate {
    std::wstring title;
    std::string slotName;  // object id, "_", signal name
    bool hasCode = false;
    std::string signalName;
    std::string signalType;  // the parameter table's full type, else the signal name
};

struct DelegateCandidate {
    std::wstring title;
    std::string delegatorName;  // object id, ".", method name
    bool hasCode = false;
    std::string methodName;
};

// The signal slots (by sender and signal) and delegates (by delegator) the script has code
// entries for, gathered once for a whole member list.
struct ScriptedMembers {
    std::set<std::pair<std::string, std::string>> signalSlots;
    std::set<std::string> delegates;
};

struct ObjectMemberRecord {
    std::string className;
    std::string objectId;
    bool hasCode = false;
    std::vector<SignalSlotCandidate> signalSlots;  // by signal name, bytewise
    std::vector<DelegateCandidate> delegates;      // by method name, bytewise
};

}  // namespace kiv::pxlt

namespace kx {
class ClassDefine;
}  // namespace kx

namespace kiv::pxlt {

// Fill one list of one record from the class's signals (every level, the derived one winning)
// and delegate methods; neither clears the record's hasCode.
bool collectObjectSignalSlots(const ScriptedMembers& scripted, ObjectMemberRecord& record,
                              const kx::ClassDefine& classDefine);
bool collectObjectDelegates(const ScriptedMembers& scripted, ObjectMemberRecord& record,
                            const kx::ClassDefine& classDefine);

}  // namespace kiv::pxlt
