#include "kx/object/dbobject.h"

#include <algorithm>
#include <utility>

#include "kx/base/runmode.h"
#include "kx/data/data.h"
#include "kx/object/classdefine.h"
#include "kx/object/contextmenuentries.h"
#include "kx/object/delegate.h"
#include "kx/object/eventslot.h"
#include "kx/object/objectcontainer.h"
#include "kx/object/objectlog.h"
#include "kx/object/viewcontext.h"
#include "kx/source/databinding.h"
#include "kx/source/datasubscriber.h"
#include "kx/source/designvalues.h"
#include "kx/value/variable.h"

namespace kx {

namespace {

const char* const kIdProperty = "id";
const char* const kIndexProperty = "index";
const char* const kBindProperty = "bind";
const char* const kDbInsertClass = "insert";

bool isDataTree(const Variable& value) {
    return value.type() == ParameterTable::TypeData && !value.isArray();
}

// Binds with a data-tree value; any other value unbinds and is refused.
RESULT writeBinding(DbObject* object, const Variable& value) {
    if (isDataTree(value)) {
        Data definition;
        value.get(definition);
        bind(object, definition);
        return RES_SUCCESS;
    }
    unbind(object);
    return RES_ERROR;
}

}  // namespace

void registerObjectClass() {
    static ClassDefine definition("object", "", L"object", false, L":sys/icons/object.png", nullptr,
                                  L"基类", ClassDefine::builtInCopyright(),
                                  R"d(object{ interface{
            properties{
                id{ type="string"; access=15; category=1 }
                index{ type="int"; access=12; category=1 }
                bind{ type="data"; access=3; category=1 }
            }
        } })d",
                                  true);
}

// ---- life

DbObject::DbObject(ClassDefine* classDefine, IObjectContainer* container)
    : classDefine_(classDefine), container_(container) {
    if (container_) {
        DbObject* holder = container_->object();
        if (holder && holder->isBlockRef()) container_->onObjectAdded(this);
    }
}

DbObject::~DbObject() {
    if (status(StatusBound)) unbind(this);
    delete eventSlot_;
    eventSlot_ = nullptr;
    detach();
    if (weakRef_) weakRef_->detach();
    if (delegates_) {
        for (auto& entry : *delegates_) delete entry.second;
        delete delegates_;
        delegates_ = nullptr;
    }
}

ObjectWeakRef* DbObject::weakRef() const {
    if (!weakRef_) weakRef_ = new ObjectWeakRef(const_cast<DbObject*>(this));
    return weakRef_;
}

void DbObject::detach() {
    IObjectContainer* container = container_;
    if (!container) return;
    container->onObjectRemoved(this);
    container_ = nullptr;
}

void DbObject::erase() {
    if (status(StatusHeldByUndo)) {
        detach();
    } else {
        delete this;
    }
}

DbObject* DbObject::create(IObjectContainer* container) {
    ClassDefine* definition = classDefine();
    if (!definition || !definition->isValid()) return nullptr;
    if (definition->parantName() == kDbInsertClass) return createObject(kDbInsertClass, container);
    return definition->create(container);
}

// ---- class

ClassDefine* DbObject::classDefine() {
    return classDefine_;
}

const ClassDefine* DbObject::classDefine() const {
    return classDefine_;
}

void DbObject::setClassDefine(const ClassDefine* classDefine) {
    classDefine_ = const_cast<ClassDefine*>(classDefine);
}

bool DbObject::supportDataBindDefine() const {
    const ClassDefine* definition = classDefine();
    return definition && definition->supportDataBindDefine();
}

const ClassDefine& DbObject::agentClassDefine() const {
    return ClassDefine::none();
}

IDataSubscriber* DbObject::dataSubscriber() {
    return dynamic_cast<IDataSubscriber*>(this);
}

bool DbObject::hasProperty(const std::string& name) const {
    const ClassDefine* definition = classDefine();
    return definition && definition->findPropertyDefine(name).isValid();
}

std::string DbObject::className() const {
    const ClassDefine* definition = classDefine();
    return definition ? definition->name() : std::string();
}

// ---- id and index

bool DbObject::setId(const std::string& id) {
    if (container_ && id != id_ && !container_->onRequestChangeObjectId(this, id)) return false;
    id_ = id;
    return true;
}

void DbObject::setIndex(int64_t index) {
    if (container_) {
        container_->onIndexChanged(this, static_cast<int>(index));
    } else {
        index_ = index;
    }
}

void DbObject::setStatus(uint32_t mask, bool on) const {
    if (on) {
        status_ = static_cast<uint16_t>(status_ | mask);
    } else {
        status_ = static_cast<uint16_t>(status_ & ~mask);
    }
}

const std::string& DbObject::generateId() {
    if (!id_.empty() || !container_) return id_;
    const ClassDefine* definition = classDefine();
    if (!definition) return id_;
    std::string name;
    if (container_->makeObjectName(definition->perfix(), name) && !name.empty() &&
        container_->onRequestChangeObjectId(this, name)) {
        id_ = name;
    }
    return id_;
}

bool DbObject::getIdPath(std::string& out) const {
    if (id_.empty()) return true;
    std::string path = id_;
    for (IObjectContainer* at = container_; at;) {
        const DbObject* holder = at->object();
        if (!holder || !holder->isSet()) break;
        if (holder->id().empty()) return false;
        path = holder->id() + "." + path;
        at = holder->container();
    }
    out = std::move(path);
    return true;
}

// ---- properties

RESULT DbObject::get(const std::string& name, Variable& value, PropertyReadReason reason) const {
    try {
        if (name == kBindProperty && status(StatusBound)) {
            value.set(findBindDefineByObject(this));
            return RES_SUCCESS;
        }
        const RESULT result = onGet(name, value, reason);
        if (result != RES_UNDEFINE_PROPERTY) return result;
        return getThroughEditorHook(name, value);
    } catch (...) {
        logObjectFailure(L"Attr", __FILE__, __LINE__, L"get property %s error.", name);
        return RES_ERROR;
    }
}

RESULT DbObject::set(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    try {
        if (name == kBindProperty) return writeBinding(this, value);
        // A user or script write of a bound property goes to its data source first; a write
        // the data source refused is not made.
        if (runMode() && status(StatusBound) && reason == PWR_NORMAL &&
            !StoredValuesReading::active() && !submitData(this, name, value)) {
            return RES_ERROR;
        }
        if (!runMode()) {
            // A simulated delivery's write is given back at the simulation's end; any other
            // write stays.
            DesignValues& designValues = DesignValues::instance();
            if (designValues.delivering()) {
                designValues.remember(this, this, name);
            } else {
                designValues.forget(this, name);
            }
        }
        RESULT result = onSet(name, value, reason);
        if (result == RES_UNDEFINE_PROPERTY) result = setThroughEditorHook(name, value);
        if (result == RES_SUCCESS && updatesAfterSet(name)) onUpdate();
        return result;
    } catch (...) {
        logObjectFailure(L"Attr", __FILE__, __LINE__, L"set property %s error.", name);
        return RES_ERROR;
    }
}

bool DbObject::submit(const std::string& name, const Variable& value) {
    DbObject* at = this;
    for (;;) {
        if (at->status(StatusBound)) {
            if (!submitData(at, name, value)) return false;
            break;
        }
        DbObject* insert = at->isBlockRef() ? at->shownByInsert() : nullptr;
        if (!insert) break;
        at = insert;
    }
    if (value.isValid()) at->set(name, value, PWR_DATA);
    return true;
}

bool DbObject::edit(View& view, const std::string& name, const Variable& in, Variable& out) const {
    const auto editable = [&name](const ClassDefine* definition) {
        if (!definition || !definition->isValid()) return false;
        const ParameterTable::Property& property = definition->findPropertyDefine(name);
        return property.isValid() &&
               property.hasAccess(ParameterTable::Property::AccessInteractive);
    };
    if (!editable(classDefine()) && !editable(&agentClassDefine())) return false;
    return onEdit(view, name, in, out);
}

RESULT DbObject::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    if (name == kIdProperty) {
        if (!(reason == PRR_SAVE && id_.empty())) value.set(id_);
        return RES_SUCCESS;
    }
    if (name == kIndexProperty) {
        value.set(static_cast<long long>(index_));
        return RES_SUCCESS;
    }
    if (name == kBindProperty) {
        if (status(StatusBound)) value.set(findBindDefineByObject(this));
        return RES_SUCCESS;
    }
    return RES_UNDEFINE_PROPERTY;
}

RESULT DbObject::onSet(const std::string& name, const Variable& value, PropertyWriteReason) {
    if (name == kIdProperty) {
        if (value.type() != ParameterTable::TypeString || value.isArray()) {
            return RES_UNDEFINE_PROPERTY;
        }
        std::string id;
        value.get(id);
        return setId(id) ? RES_SUCCESS : RES_ERROR;
    }
    if (name == kIndexProperty) {
        long long index = 0;
        if (value.isArray() || !value.get(index)) return RES_PARAM_ERROR;
        setIndex(index);
        return RES_SUCCESS;
    }
    if (name == kBindProperty) return writeBinding(this, value);
    return RES_UNDEFINE_PROPERTY;
}

bool DbObject::onEdit(View&, const std::string&, const Variable&, Variable&) const {
    return false;
}

RESULT DbObject::readFromPropertyEditor(const PropertyEditor& editor, const std::string& name,
                                        const Variable& value) {
    const RESULT result = onPropertyEditor_Set(editor, name, value);
    if (result == RES_NOT_HANDLED) return set(name, value, PWR_NORMAL);
    return result;
}

RESULT DbObject::onWriteToPropertyEditor(PropertyEditor&) {
    return RES_NOT_HANDLED;
}

RESULT DbObject::onPropertyEditor_Set(const PropertyEditor&, const std::string&, const Variable&) {
    return RES_NOT_HANDLED;
}

RESULT DbObject::onPropertyEditor_Get(const PropertyEditor&, const std::string&, Variable&) const {
    return RES_NOT_HANDLED;
}

// ---- commands

RESULT DbObject::runCommand(const std::string& name, const std::vector<Variable*>& args) {
    DbObject* current = this;
    std::string command = name;
    // Each (object, member) is followed once: a delegate cycle ends instead of looping.
    std::vector<std::pair<const DbObject*, std::string>> followed;
    while (current->delegates_) {
        auto it = current->delegates_->find(command);
        if (it == current->delegates_->end()) break;
        DbObject* target = it->second->object().object();
        if (!target) {
            delete it->second;
            current->delegates_->erase(it);
            if (current->delegates_->empty()) {
                delete current->delegates_;
                current->delegates_ = nullptr;
            }
            return RES_UNDEFINE_COMMAND;
        }
        if (std::find(followed.begin(), followed.end(),
                      std::make_pair(static_cast<const DbObject*>(current), command)) !=
            followed.end()) {
            logObjectFailure(L"Command", __FILE__, __LINE__, L"delegate cycle at %s", name);
            return RES_ERROR;
        }
        followed.emplace_back(current, command);
        command = it->second->method();
        current = target;
    }
    RESULT result = RES_UNDEFINE_COMMAND;
    try {
        result = current->onCommand(command, args);
    } catch (...) {
        logObjectFailure(L"Command", __FILE__, __LINE__, L"run command %s error.", command);
        return RES_ERROR;
    }
    if (result != RES_UNDEFINE_COMMAND) return result;
    if (current->isBlockRef()) {
        if (DbObject* insert = current->shownByInsert()) {
            result = insert->runCommand(command, args);
            if (result != RES_UNDEFINE_COMMAND) return result;
        }
    }
    return RES_UNDEFINE_COMMAND;
}

RESULT DbObject::runPacked(const std::string& name, const std::vector<Variable*>& args) {
    // A command may run a modal loop in which this object is destroyed.
    const DbObjectReader alive(this);
    const RESULT result = runCommand(name, args);
    if (result == RES_SUCCESS && alive.isValid()) onUpdate();
    return result;
}

RESULT DbObject::command(const std::string& name) {
    return runPacked(name, {});
}

RESULT DbObject::command(const std::string& name, Variable& a1) {
    return runPacked(name, {&a1});
}

RESULT DbObject::command(const std::string& name, Variable& a1, Variable& a2) {
    return runPacked(name, {&a1, &a2});
}

RESULT DbObject::command(const std::string& name, Variable& a1, Variable& a2, Variable& a3) {
    return runPacked(name, {&a1, &a2, &a3});
}

RESULT DbObject::command(const std::string& name, Variable& a1, Variable& a2, Variable& a3,
                         Variable& a4) {
    return runPacked(name, {&a1, &a2, &a3, &a4});
}

RESULT DbObject::command(const std::string& name, Variable& a1, Variable& a2, Variable& a3,
                         Variable& a4, Variable& a5) {
    return runPacked(name, {&a1, &a2, &a3, &a4, &a5});
}

RESULT DbObject::command(const std::string& name, Variable& a1, Variable& a2, Variable& a3,
                         Variable& a4, Variable& a5, Variable& a6) {
    return runPacked(name, {&a1, &a2, &a3, &a4, &a5, &a6});
}

RESULT DbObject::command(const std::string& name, Variable& a1, Variable& a2, Variable& a3,
                         Variable& a4, Variable& a5, Variable& a6, Variable& a7) {
    return runPacked(name, {&a1, &a2, &a3, &a4, &a5, &a6, &a7});
}

RESULT DbObject::command(const std::string& name, Variable& a1, Variable& a2, Variable& a3,
                         Variable& a4, Variable& a5, Variable& a6, Variable& a7, Variable& a8) {
    return runPacked(name, {&a1, &a2, &a3, &a4, &a5, &a6, &a7, &a8});
}

RESULT DbObject::command(const std::string& name, Variable& a1, Variable& a2, Variable& a3,
                         Variable& a4, Variable& a5, Variable& a6, Variable& a7, Variable& a8,
                         Variable& a9) {
    return runPacked(name, {&a1, &a2, &a3, &a4, &a5, &a6, &a7, &a8, &a9});
}

RESULT DbObject::command(const std::string& name, Variable& a1, Variable& a2, Variable& a3,
                         Variable& a4, Variable& a5, Variable& a6, Variable& a7, Variable& a8,
                         Variable& a9, Variable& a10) {
    return runPacked(name, {&a1, &a2, &a3, &a4, &a5, &a6, &a7, &a8, &a9, &a10});
}

RESULT DbObject::onCommand(const std::string&, const std::vector<Variable*>&) {
    return RES_UNDEFINE_COMMAND;
}

// ---- signals

EventSlot& DbObject::ensureEventSlot() {
    if (!eventSlot_) eventSlot_ = new EventSlot();
    return *eventSlot_;
}

bool DbObject::connectChecked(const std::string& signal, DbObject* target,
                              const std::string& slot) {
    ensureEventSlot().connect(signal, target, slot);
    onConnectEvent(signal, target);
    return true;
}

bool DbObject::connect(const std::string& signal, DbObject* target, const std::string& slot) {
    if (signal.empty() || !classDefine_ || !target) return false;
    const ClassDefine* targetClass = target->classDefine();
    if (!targetClass) return false;
    const ClassDefine::SignalSlot& signalSlot = targetClass->findSignalSlot(slot);
    if (signalSlot.isValid()) {
        if (!classDefine_->findSignalDefine(signal, true).isValid() && isInsert()) {
            const ClassDefine* shown = classDefine();
            if (!shown || !shown->findSignalDefine(signal, true).isValid()) return false;
        }
        if (signalSlot.signal != signal) return false;
        return connectChecked(signal, target, slot);
    }
    const ClassDefine::CustomSignalSlot& customSlot = targetClass->findCustomSignalSlot(slot);
    if (customSlot.isValid()) {
        const std::string fullName = signal[0] == '@' ? classDefine_->name() + signal : signal;
        if (customSlot.type.find(fullName) == std::string::npos) return false;
        return connectChecked(fullName, target, slot);
    }
    return false;
}

void DbObject::disconnect(const std::string& signal, DbObject* target) {
    if (!eventSlot_) return;
    eventSlot_->disconnect(signal, target);
    onDisconnectEvent(signal, target);
}

bool DbObject::isSignalConnected(const std::string& signal) const {
    return eventSlot_ && eventSlot_->hasConnection(signal);
}

bool DbObject::sendSignal(const std::string& signal, const std::vector<Variable*>& args) {
    bool taken = false;
    if (eventSlot_) {
        // A slot may destroy this object.
        const DbObjectReader self(this);
        const RESULT result = eventSlot_->send(signal, args);
        // Nothing was delivered in design mode.
        taken = result != RES_ERROR && result != RES_EDIT_MODE;
        if (!self.isValid()) return taken;
    }
    if (isBlockRef()) {
        if (DbObject* insert = shownByInsert()) taken = insert->sendSignal(signal, args) || taken;
    }
    return taken;
}

void DbObject::onConnectEvent(const std::string&, DbObject*) {}

void DbObject::onDisconnectEvent(const std::string&, DbObject*) {}

// ---- delegates

bool DbObject::setDelegate(const std::string& member, const DbObject* target,
                           const std::string& method) {
    if (!classDefine_ || !classDefine_->isValid()) return false;
    if (target) {
        if (member.empty()) return false;
        const ClassDefine* targetClass = target->classDefine();
        if (!targetClass || !targetClass->findServiceDefine(method).isValid()) return false;
        auto made = new Delegate(target, method);
        if (!delegates_) delegates_ = new std::map<std::string, Delegate*>();
        Delegate*& entry = (*delegates_)[member];
        delete entry;
        entry = made;
        return true;
    }
    if (!delegates_) return true;
    auto it = delegates_->find(member);
    if (it != delegates_->end()) {
        delete it->second;
        delegates_->erase(it);
    }
    for (auto at = delegates_->begin(); at != delegates_->end();) {
        if (at->second->object().isValid()) {
            ++at;
        } else {
            delete at->second;
            at = delegates_->erase(at);
        }
    }
    if (delegates_->empty()) {
        delete delegates_;
        delegates_ = nullptr;
    }
    return true;
}

const Delegate* DbObject::delegateOf(const std::string& member) const {
    if (!delegates_) return nullptr;
    auto it = delegates_->find(member);
    return it == delegates_->end() ? nullptr : it->second;
}

// ---- life hooks

void DbObject::init() {
    onInit();
}

bool DbObject::run() {
    return onRun();
}

bool DbObject::onInit() {
    return true;
}

bool DbObject::onRun() {
    return true;
}

void DbObject::onUpdate() {
    requestModel(RMA_UPDATE);
}

bool DbObject::updatesAfterSet(const std::string&) const {
    return true;
}

void DbObject::onTranslate() {}

// ---- context menu

namespace {

// The commands the asking view carries out itself.
bool isViewObjectCommand(const std::string& command) {
    return command == "DbObject::copy" || command == "DbObject::paste" ||
           command == "DbObject::delete" || command == "DbObject::export";
}

}  // namespace

bool DbObject::onContextMenu(View& view, ContextMenuEntries& menu, const QPointF&, int,
                             std::string& command) {
    Data items("menu");
    if (menu.support("object")) {
        Variable none;
        ContextMenuEntries::addAction(items, "DbObject::copy", "复制", ":sys/icons/copy.png")
            .setValue("enabled", ViewContext(view).getActionStatus(VA_COPY, none));
        ContextMenuEntries::addAction(items, "DbObject::delete", "删除", ":sys/icons/delete.png");
        items.push("sp");
        ContextMenuEntries::addAction(items, "DbObject::export", "导出到PXL文件...", nullptr);
    }
    if (!menu.popup(items, command)) return false;
    return isViewObjectCommand(command);
}

}  // namespace kx
