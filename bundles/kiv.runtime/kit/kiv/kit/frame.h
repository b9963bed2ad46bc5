#pragma once
// The frame every bundle shares: its entry points, the singleton map with its creation guard,
// the server description run at the bundle's run and the release at its stop. One frame per
// bundle library (the kit is compiled into each); used from the thread that loads bundles.

#include <string>

#include "kiv/base/result.h"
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

// Entry points. Start hands the tables over (0 for a null bundle); run reads the server
// description and creates and publishes what it lists (always 1); stop releases the server
// components, then the singletons in class-id order, then lets the bundle go. No exception
// leaves them: it is logged on "Bundle".
int startBundle(IBundle* bundle, DeclareFunction declare);
int runBundle();
void stopBundle();
// The bundle handed to startBundle, null before it and after stopBundle.
IBundle* currentBundle();

// Singletons of the bundle, by class id.
using ReleaseFunction = void (*)(IComponent* instance);
IComponent* findSingleton(const MetaObject& meta);
// False, and nothing entered, when the class has an instance already.
bool registerSingleton(IComponent* instance, ReleaseFunction release);
void deleteSingleton(IComponent* instance);
// prepareToRelease, then the release function, for each singleton in class-id order.
void releaseSingletons();

// Marks a singleton class as being constructed for the guard's life. A class already marked
// (asked for from inside its own construction) is not entered: one record "递归创建单例 <id>"
// goes to the channel "单例异常".
class SingletonCreation {
public:
    explicit SingletonCreation(const MetaObject& meta);
    ~SingletonCreation();
    SingletonCreation(const SingletonCreation&) = delete;
    SingletonCreation& operator=(const SingletonCreation&) = delete;

    bool entered() const { return entered_; }

private:
    std::string classId_;
    bool entered_ = false;
};

// Publishes the component's procedure for remote calls under the full name; every
// publication is logged on "Bundle". A bundle that declares its remote services publishes
// only those: any other name is refused (logged, RESULT_NONE) and never registered. The
// runtime's registration result otherwise.
RESULT publishService(const std::string& fullName, IComponent* component,
                      const std::string& procedure);

// The server description's components, created by runServerDescription.
bool runServerDescription();
// Releases those still alive (singletons stay), and forgets them.
bool releaseServerComponents();

}  // namespace kiv::kit
