#pragma once
// The frame every bundle shares: its entry points, the singleton map with its creation guard,
// the server description run at the bundle's run and the release at its stop. One frame per
// bundle library (the kit is compiled into each). The entry points run on the thread that loads
// bundles; singletons may be asked for from any thread.

#include <mutex>
#include <string>
#include <vector>

#include "kiv/base/result.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/kit/declaration.h"

namespace kiv {
class IBundle;
class IComponent;
class MetaObject;
}  // namespace kiv

namespace kiv::kit {

// The bundle's declaration, made by `declare` on the first call and kept for the library's
// life (its tables stay where the runtime was told they are).
const BundleDeclaration& declaration(DeclareFunction declare);
// The declaration made so far, or null.
const BundleDeclaration* currentDeclaration();

// Entry points. Start hands the tables over, then runs the declaration's start hook (0 for a
// null bundle or a failed hook, after releasing the singletons and letting the bundle go); run
// reads the server description and creates and publishes what it lists (always 1); stop
// releases the server components, then the singletons in class-id order, then runs the stop
// hook when the start succeeded, then lets the bundle go. No exception leaves them: it is
// logged on "Bundle".
int startBundle(IBundle* bundle, DeclareFunction declare);
int runBundle();
void stopBundle();
// The bundle handed to startBundle, null before it and after stopBundle.
IBundle* currentBundle();

// Singletons of the bundle, by class id, under the bundle's recursive singleton lock.
using ReleaseFunction = void (*)(IComponent* instance);
IComponent* findSingleton(const MetaObject& meta);
// False, and nothing entered, when the class has an instance already.
bool registerSingleton(IComponent* instance, ReleaseFunction release);
void deleteSingleton(IComponent* instance);
// prepareToRelease, then the release function, for each singleton in class-id order.
void releaseSingletons();

// Holds the bundle's singleton lock and marks a singleton class as being constructed on this
// thread for the guard's life, so that another thread asking for the class waits for the
// instance. A class already marked on this thread (asked for from inside its own construction)
// is not entered: one record "递归创建单例 <id>" goes to the channel "单例异常".
class SingletonCreation {
public:
    explicit SingletonCreation(const MetaObject& meta);
    ~SingletonCreation();
    SingletonCreation(const SingletonCreation&) = delete;
    SingletonCreation& operator=(const SingletonCreation&) = delete;

    // The instance made before the guard was taken, or null.
    IComponent* existing() const { return existing_; }
    // True when this guard may construct the class.
    bool entered() const { return entered_; }

private:
    std::unique_lock<std::recursive_mutex> hold_;
    const std::string* classId_ = nullptr;
    IComponent* existing_ = nullptr;
    bool entered_ = false;
};

// Publishes the component's procedure for remote calls under the full name, only when the
// declaration publishes that procedure of the component's class under that name (publish,
// publishAs, remoteServices): anything else is refused, logged on "Bundle", and answers 0. A
// registration is logged too; 0 when it fails.
RESULT publishService(const std::string& fullName, IComponent* component,
                      const std::string& procedure);

// The server description's components, created by runServerDescription.
bool runServerDescription();
// Creates the components of a server description and registers their remote services, only as
// far as the declaration publishes them (each registration and each refusal logged on
// "Bundle"); the components made are appended to `created`.
void applyServerDescription(const BundleDeclaration& declaration, const data::Record& description,
                            std::vector<ComponentWeakHandle>& created);
// Releases those still alive (singletons stay), and forgets them.
bool releaseServerComponents();

}  // namespace kiv::kit
