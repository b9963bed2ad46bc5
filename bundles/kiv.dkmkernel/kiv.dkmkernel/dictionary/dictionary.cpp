#include "kiv.dkmkernel/dictionary/dictionary.h"

#include <algorithm>
#include <charconv>

#include "kiv.dkmkernel/dictionary/deviceconfig.h"
#include "kiv.dkmkernel/dictionary/dictionaryhost.h"
#include "kiv.dkmkernel/dictionary/refilledrecord.h"
#include "kiv.dkmkernel/dictionary/warningmanager.h"
#include "kiv.dkmkernel/dictionary/warningprocess.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/kernellog.h"
#include "kiv/base/md5.h"
#include "kiv/base/sysutils.h"
#include "kiv/base/textutils.h"
#include "kiv/data/propertyname.h"
#include "kiv/resources/resourcepath.h"

namespace kiv::dkmkernel {

namespace {

constexpr const char* kDictionaryLoadUnit = "Dictionary";

// A name that would leave its place once put into a resource path.
bool isPathSafeName(const std::wstring& name) {
    return name.find(L'/') == std::wstring::npos && name.find(L'\\') == std::wstring::npos &&
           name.find(L"..") == std::wstring::npos;
}

}  // namespace

const std::string CVariableDefineMap::kVariableKeyword = "variabledefine";

const char* const CVariableDefineMap::kPenPalette[kPaletteSize] = {
    "0,184,230", "250,0,0",     "204,204,204", "255,166,33",
    "0,184,0",   "204,155,106", "240,24,168",  "192,168,96",
};

// What one load collects.
struct CVariableDefineMap::LoadState {
    bool failed = false;
    std::wstring errors;
};

CVariableDefineMap::CVariableDefineMap() : fieldDefines_("fields") {}

CVariableDefineMap::~CVariableDefineMap() {
    closeRunningDevices();
    dropDefinitions();
}

void CVariableDefineMap::setContext(DictionaryHost* host, DeviceConfig* deviceConfig) {
    host_ = host;
    deviceConfig_ = deviceConfig;
    if (host != nullptr) warningManager_ = host->warningManager();
}

void CVariableDefineMap::setWarningStore(WarningManager* store) {
    warningManager_ = store;
}

bool CVariableDefineMap::warningInfo(int code, data::Record& out) const {
    return warningManager_ != nullptr && warningManager_->getWarningInfo(code, out);
}

bool CVariableDefineMap::warningAttribute(int code, int64_t& out) const {
    return warningManager_ != nullptr && warningManager_->getWarningAttribute(code, out);
}

void CVariableDefineMap::clear() {
    fieldDefines();  // the field list and the signature of the last load stay
    std::string signature;
    this->signature(signature);
    closeRunningDevices();
    dropDefinitions();
}

void CVariableDefineMap::closeRunningDevices() {
    if (host_ != nullptr && host_->devicesRunning()) closeDevices();
}

void CVariableDefineMap::releaseShared() {
    const std::lock_guard<std::mutex> lock(sharedLock_);
    shared_.clear();
}

void CVariableDefineMap::dropDefinitions() {
    releaseShared();
    definitions_.clear();
    definitions_.releaseUnused();
}

bool CVariableDefineMap::load(const data::Record& dictionary, int mode) {
    beginLoad(mode);
    refillFrom(source_, dictionary);
    return loadSource(mode);
}

bool CVariableDefineMap::load(data::Record&& dictionary, int mode) {
    beginLoad(mode);
    if (!source_.is(dictionary) && !source_.swap(dictionary)) refillFrom(source_, dictionary);
    return loadSource(mode);
}

void CVariableDefineMap::beginLoad(int mode) {
    mode_ = mode;
    pens_.setKeyword("pens");
    pensMade_.store(false, std::memory_order_relaxed);
    fieldsMade_.store(false, std::memory_order_relaxed);
    signatureMade_.store(false, std::memory_order_relaxed);
    walked_ = false;
    runningIndex_ = 0;
    loaded_ = false;
    signature_.clear();
    closeRunningDevices();
    // Let go before the dictionary's record is filled again, so that it fills in place.
    releaseShared();
    // Room for as many definitions as the last load had: a dictionary is mostly loaded again
    // with much the same content, and the store grows when it holds more.
    loadRoom_ = definitions_.size();
    definitions_.clear(loadRoom_);
}

bool CVariableDefineMap::loadSource(int mode) {
    LoadState state;
    const bool loaded = readSource(mode, state);
    definitions_.releaseUnused();
    return loaded;
}

bool CVariableDefineMap::readSource(int mode, LoadState& state) {
    loadId_ = toWString(generateGuid());

    dictionaryName_.clear();
    if (!source_.getValueByName("名称", dictionaryName_)) {
        state.failed = true;
        state.errors += L"数据词典名称为空\n";
    }
    // The name becomes part of resource paths: a separator or ".." would lead elsewhere.
    const bool safeName = isPathSafeName(dictionaryName_);
    if (!safeName) {
        state.failed = true;
        state.errors += L"数据词典名称" + dictionaryName_ + L"含有路径分隔符或“..”。\n";
    }

    baseInterval_ = 50;
    defaultInterval_ = 1000;
    defaultReadCache_ = 1;
    defaultWriteCache_ = 1;
    source_.getValueByName("基准采样间隔", baseInterval_);
    source_.getValueByName("默认采样间隔", defaultInterval_);
    source_.getValueByName("默认读缓存上限", defaultReadCache_);
    source_.getValueByName("默认写缓存上限", defaultWriteCache_);
    if (baseInterval_ < kMinBaseInterval) {
        logKernel(kDictionaryChannel, 1, kDictionaryLoadUnit, __LINE__,
                  L"基准采样间隔" + std::to_wstring(baseInterval_) + L"毫秒过小，按" +
                      std::to_wstring(kMinBaseInterval) + L"毫秒处理。");
        baseInterval_ = kMinBaseInterval;
    }

    deviceConfigUrl_.clear();
    alarmConfigUrl_.clear();
    if (mode == kModelMode) {
        if (!safeName || !getResourceUrl(L":prj/" + dictionaryName_ + L"/设备/DeviceConfig.rec",
                                         deviceConfigUrl_, true)) {
            deviceConfigUrl_.clear();
            state.errors += L"设备配置为空。\n";
            logKernel(kModelObjectChannel, 3, kDictionaryLoadUnit, __LINE__, state.errors);
            return false;
        }
        if (deviceConfig_ != nullptr) {
            std::wstring deviceErrors;
            if (!deviceConfig_->load(deviceConfigUrl_, deviceErrors)) {
                state.errors += deviceErrors + L"\n";
                logKernel(kModelObjectChannel, 3, kDictionaryLoadUnit, __LINE__, state.errors);
                return false;
            }
        }
    }
    if (safeName) alarmConfigUrl_ = L":prj/" + dictionaryName_ + L"/数据模型/AlarmConfig.rec";
    qualifiedId_ = loadId_ + L"." + dictionaryName_;

    walked_ = true;
    const LoadState before = state;
    namesDeferred_ = true;
    walkAgain_ = false;
    walk(source_, std::string(), 0, state);
    if (walkAgain_ || !definitions_.indexPending()) {
        state = before;
        namesDeferred_ = false;
        walkAgain_ = false;
        runningIndex_ = 0;
        definitions_.clear(std::max(loadRoom_, definitions_.size()));
        walk(source_, std::string(), 0, state);
    }
    namesDeferred_ = false;

    if (state.failed) {
        logKernel(kDictionaryChannel, 3, kDictionaryLoadUnit, __LINE__, state.errors);
        return false;
    }
    loaded_ = true;
    return true;
}

bool CVariableDefineMap::walk(const data::Record& group, const std::string& groupPath, int depth,
                              LoadState& state) {
    if (depth >= kMaxGroupDepth) {
        state.failed = true;
        state.errors += L"数据词典分组嵌套超过" + std::to_wstring(kMaxGroupDepth) + L"层。\n";
        return false;
    }
    bool ok = true;
    for (unsigned int i = 0; i < group.count(); ++i) {
        const data::Record& child = group.const_at(i);
        if (data::samePropertyName(child.keyword(), kVariableKeyword)) {
            std::wstring errors;
            if (parseVariableDefine(groupPath, child, errors) != nullptr) continue;
            if (walkAgain_) return false;
            ok = false;
            state.failed = true;
            state.errors += errors + L"\n";
            if (depth == 0)
                logKernel(kDictionaryChannel, 3, kDictionaryLoadUnit, __LINE__, state.errors);
            continue;
        }
        const std::string path =
            groupPath.empty() ? child.keyword() : groupPath + "." + child.keyword();
        ok = walk(child, path, depth + 1, state) && ok;
        if (walkAgain_) return false;
    }
    return ok;
}

void CVariableDefineMap::makeOnce(std::atomic<bool>& made,
                                  void (CVariableDefineMap::*make)() const) const {
    if (made.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> lock(derivedLock_);
    if (made.load(std::memory_order_relaxed)) return;
    (this->*make)();
    made.store(true, std::memory_order_release);
}

const data::Record& CVariableDefineMap::penRecords() const {
    makeOnce(pensMade_, &CVariableDefineMap::makePens);
    return pens_;
}

const data::Record& CVariableDefineMap::fieldDefines() const {
    makeOnce(fieldsMade_, &CVariableDefineMap::makeFields);
    return fieldDefines_;
}

void CVariableDefineMap::makeFields() const {
    static const std::string kField = "field";
    static const std::string kLabel = "label";
    static const std::string kMetaMeta = "metameta";
    static const std::string kName = "name";
    static const std::string* const kNames[] = {&kLabel, &kMetaMeta, &kName};
    unsigned int position = 0;
    for (; position < definitions_.size(); ++position) {
        const VariableDefine& define = *definitions_.at(position);
        data::Variant* values[3];
        refilledProperties(refilledChild(fieldDefines_, position, kField), kNames, 3, values);
        putText(*values[0], define.label);
        putText(*values[1], define.typeName);
        putText(*values[2], define.name);
    }
    dropChildrenFrom(fieldDefines_, position);
}

bool CVariableDefineMap::postDataFrame(FrameObject* frame) {
    if (host_ == nullptr) return false;
    host_->postDataFrame(frame);
    return true;
}

bool CVariableDefineMap::postEvaluationFrame(FrameObject* frame) {
    if (host_ == nullptr) return false;
    host_->postEvaluationFrame(frame);
    return true;
}

bool CVariableDefineMap::createWarningProcesses(std::vector<IVariableWarningProcess*>& out) const {
    if (!loaded_ || warningManager_ == nullptr) return false;
    for (const VariableDefine* define : definitions_.byFullName()) {
        if (!define->warningEnabled) continue;
        if (IVariableWarningProcess* process = createWarningProcess(*define, warningManager_)) {
            out.push_back(process);
        }
    }
    return true;
}

const VariableDefine* CVariableDefineMap::find(const std::string& fullName) const {
    return definitions_.find(fullName);
}

const VariableDefine* CVariableDefineMap::at(int position) const {
    return position < 0 ? nullptr : definitions_.at(static_cast<std::size_t>(position));
}

bool CVariableDefineMap::count(int& n) const {
    n = static_cast<int>(definitions_.size());
    return true;
}

bool CVariableDefineMap::nameAt(int position, std::string& fullName, std::string& name) const {
    const VariableDefine* define = at(position);
    if (define == nullptr) return false;
    fullName = define->fullName;
    name = define->narrowName;
    return true;
}

bool CVariableDefineMap::indexOf(const std::string& fullName, int& index, std::string& name) const {
    const VariableDefine* define = find(fullName);
    if (define == nullptr) return false;
    index = define->index;
    name = define->narrowName;
    return true;
}

bool CVariableDefineMap::storageNameAt(int position, std::string& storageName) const {
    const VariableDefine* define = at(position);
    if (define == nullptr) return false;
    storageName = define->storageName;
    return true;
}

bool CVariableDefineMap::storageNameOf(const std::string& fullName,
                                       std::string& storageName) const {
    const VariableDefine* define = find(fullName);
    if (define == nullptr) return false;
    storageName = define->storageName;
    return true;
}

bool CVariableDefineMap::fullNameOfStorageName(const std::string& storageName,
                                               std::string& fullName) const {
    // The first in full-name order when several share the storage name.
    const VariableDefine* first = nullptr;
    for (std::size_t i = 0; i < definitions_.size(); ++i) {
        const VariableDefine* define = definitions_.at(i);
        if (define->storageName != storageName) continue;
        if (first == nullptr || define->fullName < first->fullName) first = define;
    }
    if (first == nullptr) return false;
    fullName = first->fullName;
    return true;
}

bool CVariableDefineMap::labelAt(int position, std::wstring& label) const {
    const VariableDefine* define = at(position);
    if (define == nullptr) return false;
    label = define->label;
    return true;
}

bool CVariableDefineMap::labelOf(const std::string& fullName, std::wstring& label) const {
    const VariableDefine* define = find(fullName);
    if (define == nullptr) return false;
    label = define->label;
    return true;
}

bool CVariableDefineMap::rangeAt(int position, double& min, double& max) const {
    const VariableDefine* define = at(position);
    if (define == nullptr || !define->hasMin || !define->hasMax) return false;
    min = define->minValue;
    max = define->maxValue;
    return true;
}

namespace {

bool limitsOf(const VariableDefine* define, bool flags[4], double limits[4]) {
    if (define == nullptr || !define->warningEnabled || define->warning.kind != kAlarmLimit) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        const LimitSetting& limit = define->warning.limits[static_cast<std::size_t>(i)];
        flags[i] = limit.present;
        limits[i] = limit.limit;
    }
    return true;
}

bool valueDisplayOfDefine(const VariableDefine* define, data::Record& display) {
    if (define == nullptr || !define->hasValueDisplay) return false;
    if (!display.is(define->valueDisplay)) display.copyFrom(define->valueDisplay, true);
    return true;
}

}  // namespace

bool CVariableDefineMap::scopeLimitsAt(int position, bool flags[4], double limits[4]) const {
    return limitsOf(at(position), flags, limits);
}

bool CVariableDefineMap::scopeLimitsOf(const std::string& fullName, bool flags[4],
                                       double limits[4]) const {
    return limitsOf(find(fullName), flags, limits);
}

bool CVariableDefineMap::valueDisplayAt(int position, data::Record& display) const {
    return valueDisplayOfDefine(at(position), display);
}

bool CVariableDefineMap::valueDisplayOf(const std::string& fullName, data::Record& display) const {
    return valueDisplayOfDefine(find(fullName), display);
}

bool CVariableDefineMap::definitionAt(int position, data::RecordRef& definition) const {
    const VariableDefine* define = at(position);
    if (define == nullptr) return false;
    const std::lock_guard<std::mutex> lock(sharedLock_);
    data::RecordRef& shared = shared_[position];
    if (shared.isEmpty()) shared = *define->definition;
    definition = shared;
    return true;
}

bool CVariableDefineMap::signature(std::string& out) const {
    // A load that failed has none.
    if (loaded_) {
        makeOnce(signatureMade_, &CVariableDefineMap::makeSignature);
        out = signature_;
    } else {
        out.clear();
    }
    return true;
}

void CVariableDefineMap::makeSignature() const {
    // Each definition's name and type code, in load order.
    signatureText_.clear();
    for (std::size_t i = 0; i < definitions_.size(); ++i) {
        const VariableDefine& define = *definitions_.at(i);
        signatureText_ += define.name;
        char digits[16];
        const char* end = std::to_chars(digits, digits + sizeof digits, define.typeCode).ptr;
        for (const char* digit = digits; digit < end; ++digit) signatureText_ += wchar_t(*digit);
    }
    signature_ = md5(signatureText_);
}

bool CVariableDefineMap::copyPenRecords(data::Record& out) const {
    const data::Record& pens = penRecords();
    if (!out.is(pens)) out.copyFrom(pens, true);
    return true;
}

int CVariableDefineMap::modelTolerance() const {
    return host_ != nullptr ? host_->frameTolerance() : 0;
}

}  // namespace kiv::dkmkernel
