/*
 * Keeps the perspectives in one map per application and moves a single current handle between
 * them. addPerspective opens an application's group when its first perspective arrives, and
 * switchTo walks these groups, takes a target from candidateIn and reassigns current_ once the
 * applications involved agree. The application-wide perspectives sit apart in wide_, which neither
 * switchTo nor firstPerspective looks at.
 */
#include "kiv.workbench/perspectivelist.h"

#include "kiv.workbench/iapplication.h"
#include "kiv.workbench/iperspective.h"

namespace kiv::workbench {

namespace {

std::string perspectiveGuidOf(IPerspective* perspective) {
    std::string id;
    if (perspective != nullptr) perspective->getGuid(id);
    return id;
}

}  // namespace

PerspectiveList::Group::Group(IComponent* application, IComponentContainerEventHandler* handler)
    : application(application), perspectives(handler, IPerspective::kInterfaceId) {}

PerspectiveList::~PerspectiveList() = default;

PerspectiveList::Group* PerspectiveList::groupOf(IComponent* application) {
    for (auto& group : groups_) {
        if (group->application.get() == application) return group.get();
    }
    return nullptr;
}

RESULT PerspectiveList::addPerspective(IComponent* component) {
    IPerspective* perspective = IPerspective::cast(component);
    IComponent* application = perspective != nullptr ? perspective->application() : nullptr;
    if (application == nullptr) return RESULT_NONE;
    Group* group = groupOf(application);
    // Groups are held through unique_ptr, so a Group pointer stays good when groups_ grows and
    // moves its elements.
    if (group == nullptr) {
        groups_.push_back(std::make_unique<Group>(application, this));
        group = groups_.back().get();
    }
    return group->perspectives.add(perspectiveGuidOf(perspective), component) ? RESULT_OK
                                                                              : RESULT_NONE;
}

RESULT PerspectiveList::setApplicationPerspective(IComponent* component) {
    IPerspective* perspective = IPerspective::cast(component);
    IComponent* application = perspective != nullptr ? perspective->application() : nullptr;
    if (application == nullptr) return RESULT_NONE;
    // A replacement happens in place, so an application has one entry at most and keeps the
    // position of its first registration.
    for (Wide& wide : wide_) {
        if (wide.application.get() == application) {
            wide.perspective.assign(component);
            return RESULT_OK;
        }
    }
    Wide wide;
    wide.application.assign(application);
    wide.perspective.assign(component);
    wide_.push_back(std::move(wide));
    return RESULT_OK;
}

IComponent* PerspectiveList::candidateIn(Group& group, const std::string& id) {
    // The empty id means "any" only while the group has something to offer. With perspectives "a"
    // and "b", "" gives "a" and "b" gives "b".
    if (!id.empty() || group.perspectives.count() == 0) return group.perspectives.at(id);
    std::vector<IComponent*> byId;
    group.perspectives.components(byId);
    return byId.empty() ? nullptr : byId.front();
}

IComponent* PerspectiveList::switchTo(const std::string& id) {
    for (auto& group : groups_) {
        IComponent* candidate = candidateIn(*group, id);
        if (candidate == nullptr) continue;
        // Without a current perspective nobody is asked to leave. Otherwise the current
        // application is asked again for each further candidate, even when the candidate is the
        // current perspective itself.
        IPerspective* current = IPerspective::cast(current_.get());
        if (current != nullptr) {
            if (IApplication* leaving = IApplication::cast(current->application())) {
                bool allow = true;
                leaving->canLeavePerspective(current_.get(), allow);
                if (!allow) break;
            }
        }
        IApplication* entering = IApplication::cast(group->application.get());
        // The flag starts as true and the call's result is not looked at, so an application that
        // leaves the flag alone consents.
        bool allow = true;
        if (entering != nullptr) entering->canEnterPerspective(candidate, allow);
        if (allow) {
            current_.assign(candidate);
            break;
        }
    }
    // An unknown id or a veto gives back the former perspective, so a non-null answer does not
    // prove that the switch took place.
    return current_.get();
}

IComponent* PerspectiveList::firstPerspective() const {
    for (const auto& group : groups_) {
        // The skip also guards front() below, which needs a non-empty vector.
        if (group->perspectives.count() == 0) continue;
        std::vector<IComponent*> byId;
        group->perspectives.components(byId);
        return byId.front();
    }
    return nullptr;
}

}  // namespace kiv::workbench
