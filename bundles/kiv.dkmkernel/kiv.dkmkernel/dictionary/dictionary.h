#pragma once
// The loaded data dictionary: one definition per variable keyed by its full name, the list
// that gives every variable its position, the dictionary-wide sampling and cache defaults,
// the pen records for trend charts and the signature of the variable list.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "kiv.dkmkernel/dictionary/variabledefine.h"
#include "kiv.dkmkernel/dictionary/variabledefinestore.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"

namespace kiv::dkmkernel {

class DeviceConfig;
class DictionaryHost;
class FrameObject;
class IVariableWarningProcess;
class WarningManager;

// Loaded in model mode by the model object (devices and alarms too) or in client mode by the
// model client (definitions only). No lock: loaded while the model does not run, read
// afterwards. The pens, the field list and the signature are made on their first request after a
// load (under a lock of their own, from any reading thread).
class CVariableDefineMap {
public:
    enum Mode : int { kModelMode = 0, kClientMode = 1 };

    // The pen palette, used in order and cycling.
    static constexpr int kPaletteSize = 8;
    static const char* const kPenPalette[kPaletteSize];
    // Groups nest at most this deep.
    static constexpr int kMaxGroupDepth = 512;
    // The smallest base sampling interval in milliseconds.
    static constexpr int kMinBaseInterval = 10;

    CVariableDefineMap();
    virtual ~CVariableDefineMap();
    CVariableDefineMap(const CVariableDefineMap&) = delete;
    CVariableDefineMap& operator=(const CVariableDefineMap&) = delete;

    // Model mode: the owning model object and its device configuration (and through the host
    // its warning manager).
    void setContext(DictionaryHost* host, DeviceConfig* deviceConfig);
    // Client mode: the client's own warning store.
    void setWarningStore(WarningManager* store);

    // Replaces the whole content. Every fault is collected into one text, logged on
    // "Dictionary" (definitions) or "ModelObject" (device configuration); false then, and the
    // dictionary counts as not loaded.
    bool load(const data::Record& dictionary, int mode);
    // The same, taking the record itself instead of a copy (the caller's record is left with
    // the previous content).
    bool load(data::Record&& dictionary, int mode);
    // Closes the devices first while the model runs, then drops every definition.
    void clear();

    // Devices (model mode).
    // Creates the I/O variable of every I/O definition that has a queue and adds it to its
    // device; true when every one was bound.
    bool bindIoVariables();
    bool openDevices();
    // Stops every device, makes them forget their variables, closes them and stops the I/O
    // control, each once.
    bool closeDevices();

    // Frames made by the variable manager; false (the caller keeps the frame) without a host.
    bool postDataFrame(FrameObject* frame);
    bool postEvaluationFrame(FrameObject* frame);

    // One new process per variable with an enabled limit, deviation, change-rate or switched
    // alarm, in full-name order; the caller owns them. False when not loaded or without a
    // warning manager.
    bool createWarningProcesses(std::vector<IVariableWarningProcess*>& out) const;

    // Fault lookups of the warning store; false without one or for an unknown code.
    bool warningInfo(int code, data::Record& out) const;
    bool warningAttribute(int code, int64_t& out) const;

    // Queries: positions index the name list, full names the map; false when not found.
    bool count(int& n) const;
    bool nameAt(int position, std::string& fullName, std::string& name) const;
    bool indexOf(const std::string& fullName, int& index, std::string& name) const;
    bool storageNameAt(int position, std::string& storageName) const;
    bool storageNameOf(const std::string& fullName, std::string& storageName) const;
    bool fullNameOfStorageName(const std::string& storageName, std::string& fullName) const;
    bool labelAt(int position, std::wstring& label) const;
    bool labelOf(const std::string& fullName, std::wstring& label) const;
    bool rangeAt(int position, double& min, double& max) const;
    // The four limits of an enabled limit alarm, each with its flag.
    bool scopeLimitsAt(int position, bool flags[4], double limits[4]) const;
    bool scopeLimitsOf(const std::string& fullName, bool flags[4], double limits[4]) const;
    bool valueDisplayAt(int position, data::Record& display) const;
    bool valueDisplayOf(const std::string& fullName, data::Record& display) const;
    bool definitionAt(int position, data::RecordRef& definition) const;
    bool signature(std::string& out) const;
    // The pens for trend charts: one per definition met, failed ones included, in the tree of
    // the dictionary's groups.
    const data::Record& penRecords() const;
    bool copyPenRecords(data::Record& out) const;
    const std::wstring& name() const { return dictionaryName_; }
    int modelTolerance() const;

    // The definition of a full name or at a position, or null.
    const VariableDefine* find(const std::string& fullName) const;
    const VariableDefine* at(int position) const;
    bool isLoaded() const { return loaded_; }
    int mode() const { return mode_; }
    int baseInterval() const { return baseInterval_; }
    int defaultInterval() const { return defaultInterval_; }
    const std::wstring& deviceConfigUrl() const { return deviceConfigUrl_; }
    const std::wstring& alarmConfigUrl() const { return alarmConfigUrl_; }
    const std::wstring& qualifiedId() const { return qualifiedId_; }
    // The custom meta definition's fields ("field" records with "name", "label" and
    // "metameta"), one per loaded variable.
    const data::Record& fieldDefines() const;
    DeviceConfig* deviceConfig() const { return deviceConfig_; }

private:
    struct LoadState;

    // The keyword of a definition's record; every other child of a group is a group.
    static const std::string kVariableKeyword;

    // Forgets the last load, keeping room for the definitions of the next one; then source_
    // takes the new record and loadSource reads it.
    void beginLoad(int mode);
    bool loadSource(int mode);
    bool readSource(int mode, LoadState& state);
    bool walk(const data::Record& group, const std::string& groupPath, int depth, LoadState& state);
    // Parses into the store's next slot and stores it (pending while names are deferred),
    // answering it; null after a fault, the slot not stored.
    VariableDefine* parseVariableDefine(const std::string& groupPath, const data::Record& record,
                                        std::wstring& errors);
    // Closes the devices when the host runs them.
    void closeRunningDevices();
    void dropDefinitions();
    void releaseShared();

    // The pens, the field list and the signature, made on their first request after a load
    // (the first two over those of an earlier load); makeOnce calls `make` unless `made` is
    // set, and sets it.
    void makeOnce(std::atomic<bool>& made, void (CVariableDefineMap::*make)() const) const;
    void makeSignature() const;
    void makePens() const;
    void makePenGroup(const data::Record& group, data::Record& pens, int depth,
                      int& penCounter) const;
    void makeFields() const;
    // A pen's keyword (the definition's name) and its range, when its type has one.
    static bool penOf(const data::Record& definition, std::string& keyword, std::string& range);

    VariableDefineStore definitions_;
    mutable std::string signature_;
    mutable std::wstring signatureText_;  // what signature_ digests, kept for the next one
    data::Record source_;
    bool walked_ = false;  // source_ was read for definitions
    mutable std::mutex derivedLock_;
    mutable std::atomic<bool> pensMade_{false};
    mutable std::atomic<bool> fieldsMade_{false};
    mutable std::atomic<bool> signatureMade_{false};
    mutable data::Record pens_;
    mutable data::Record fieldDefines_;
    // The references handed out by definitionAt, one per definition asked for, made under the
    // lock and kept until the next load: a record's reference block is made on demand and
    // freed when no one else holds it, which readers on two threads must not do at once.
    mutable std::mutex sharedLock_;
    mutable std::unordered_map<int, data::RecordRef> shared_;
    int baseInterval_ = 500;
    int defaultInterval_ = 1000;
    int defaultReadCache_ = 1;
    int defaultWriteCache_ = 1;
    std::wstring qualifiedId_;
    std::wstring dictionaryName_;
    std::wstring loadId_;
    std::wstring deviceConfigUrl_;
    std::wstring alarmConfigUrl_;
    bool loaded_ = false;
    DictionaryHost* host_ = nullptr;
    DeviceConfig* deviceConfig_ = nullptr;
    WarningManager* warningManager_ = nullptr;
    int mode_ = kModelMode;
    int runningIndex_ = 0;
    // While set, the names of the definitions stored are checked for being taken in one run
    // once the walk ends, or before the first fault is logged, instead of one by one.
    bool namesDeferred_ = false;
    // A deferred name was taken: the walk stops and runs again, checking each name where it
    // meets it, so that its messages come out as they would have.
    bool walkAgain_ = false;
    // The room the store was given for this load: a second walk starts it again with as much.
    std::size_t loadRoom_ = 0;
};

}  // namespace kiv::dkmkernel
