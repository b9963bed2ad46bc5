#pragma once
// The entries through which the component core reaches the runtime host and the rest of the
// component model. Their owners install them while the runtime library loads, before other
// threads can enter it; an entry left empty gives the least behaviour noted beside it.

#include <cstdint>
#include <string>

#include "kiv/base/result.h"
#include "kivcommon/api.h"

namespace kiv {

class EventId;
class EventSlot;
class FeatureDefine;
class IComponent;
class MetaObject;
class VariantIO;
namespace data {
class Variant;
}  // namespace data

// Function table of the services the component core calls.
struct ComponentServices {
    // Component manager: registers a live component (and its class's singleton instance) and
    // answers its handle. Empty: the handle comes from the handle counter, nothing is registered.
    uint64_t (*componentCreated)(IComponent* component) = nullptr;
    // Component manager: forgets a component that is going away. Empty: nothing.
    void (*componentDestroyed)(IComponent* component) = nullptr;
    // Component manager: the live instance of a singleton class, or null. Empty: null.
    IComponent* (*liveSingleton)(const std::string& classId) = nullptr;

    // Run-later manager: takes a departing component's queued items out of the queue (handing
    // them to it on the manager's own thread). Empty: nothing.
    void (*forgetRunLater)(IComponent* component) = nullptr;
    // Run-later manager: queues a copy of the value for the component; true when the queue took
    // it. Empty: false (nothing queued).
    bool (*queueRunLater)(IComponent* component, const data::Variant& value) = nullptr;

    // Command dispatch: converts each argument by the method key, builds the procedure argument
    // array and calls the component's kpc; a list of fewer than the key's `count` arguments is
    // refused. Empty: 0 (nothing done).
    RESULT(*invokeCommand)
    (IComponent* component, const std::string& name, const std::string& key, VariantIO** args,
     int count) = nullptr;

    // Event slots: a new, empty signal table for a component. Empty: no table, so signals
    // cannot be connected.
    EventSlot* (*createEventSlot)() = nullptr;
    // The runtime's notification table while the event system runs, else null. Empty: the event
    // system is not running.
    EventSlot* (*notifyTable)() = nullptr;
    // Notify message queue: subscribe to / cancel the topic of a notification; publish one
    // (true when a queue took it). Empty: nothing, and nothing is published.
    void (*subscribeNotify)(const EventId& id) = nullptr;
    void (*cancelNotifySubscription)(const EventId& id) = nullptr;
    bool (*publishNotify)(const EventId& id, void** args) = nullptr;

    // Feature definitions: find one by feature type id (loading definitions on demand), match a
    // class against it, and read its type id and parent type id. Empty: no feature is known.
    const FeatureDefine* (*findFeatureDefine)(const std::string& type) = nullptr;
    bool (*matchFeature)(const FeatureDefine& define, const MetaObject* meta, bool force,
                         bool checkSignals) = nullptr;
    std::string (*featureName)(const FeatureDefine& define) = nullptr;
    std::string (*parentFeatureType)(const FeatureDefine& define) = nullptr;

    // Class relation table: whether `wanted` is registered as related to the class interface
    // id. Empty: only the built-in rules of isKindOfClass hold.
    bool (*isRelatedClass)(const std::string& wanted, const std::string& interfaceId) = nullptr;

    // Module composition: a module from a resource url (":alias/path") or from a module file
    // path. Empty: null.
    IComponent* (*createModule)(const std::string& url, IComponent* parent) = nullptr;
    IComponent* (*createModuleByUrl)(const std::wstring& path, IComponent* parent) = nullptr;

    // Bundle manager: loads the named bundle so that its classes register with the
    // ComponentFactory; true when the bundle is loaded. The name is already checked. Empty: false.
    bool (*loadBundle)(const std::string& name) = nullptr;
    // Bundle manager: the last step of creating a component by class id, once per component (a
    // class with the translation feature is shown the current language). Empty: nothing.
    void (*finishCreation)(IComponent* component) = nullptr;
};

// The process-wide table.
KIV_API ComponentServices& componentServices();

// The next value of the runtime-wide component handle counter (starting at 0).
KIV_API uint64_t takeComponentHandle();

// True when `wanted` is empty, equals the interface id, is "kiv.IComponent", or is related to
// the interface id in the class relation table.
KIV_API bool isKindOfClass(const std::string& wanted, const std::string& interfaceId);

// The runtime's notification table when the event system runs, else null.
EventSlot* runningNotifyTable();

// The feature definition of a type id through the installed service, or null.
const FeatureDefine* featureDefineOf(const std::string& type);

// The live instance of a singleton class through the installed service, or null.
IComponent* liveSingletonOf(const std::string& classId);

}  // namespace kiv
