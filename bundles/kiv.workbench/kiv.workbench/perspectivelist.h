#pragma once
// The desktop's perspectives: the switcher's perspectives grouped by application and the
// application-wide ones, both in registration order (so the first perspective is the same on
// every run), and the current perspective, held weakly. Switching asks the applications'
// consent.

#include <memory>
#include <string>
#include <vector>

#include "kiv/base/result.h"
#include "kiv/component/componentcontainer.h"
#include "kiv/component/eventslotweakhandle.h"

namespace kiv::workbench {

class PerspectiveList : public IComponentContainerEventHandler {
public:
    // One application's perspectives by id.
    struct Group {
        explicit Group(IComponent* application, IComponentContainerEventHandler* handler);
        ComponentWeakHandle application;
        ComponentMap perspectives;
    };
    // One application's application-wide perspective.
    struct Wide {
        ComponentWeakHandle application;
        ComponentWeakHandle perspective;
    };

    PerspectiveList() = default;
    PerspectiveList(const PerspectiveList&) = delete;
    PerspectiveList& operator=(const PerspectiveList&) = delete;
    ~PerspectiveList();

    // 0 for a perspective without application or with an id its application listed already.
    RESULT addPerspective(IComponent* perspective);
    // Replaces the application's application-wide perspective; 0 without application.
    RESULT setApplicationPerspective(IComponent* perspective);

    // Walks the groups in registration order: an empty id takes a group's perspective with the
    // smallest id, else the perspective of that id. The current application may veto leaving
    // (the walk ends), the candidate's application entering (the walk goes on). Answers the
    // current perspective after the walk.
    IComponent* switchTo(const std::string& id);
    // The first group's perspective with the smallest id, null without any.
    IComponent* firstPerspective() const;

    IComponent* current() const { return current_.get(); }
    const std::vector<std::unique_ptr<Group>>& groups() const { return groups_; }
    const std::vector<Wide>& applicationWide() const { return wide_; }

    void onContainerComponentRelease(IComponentContainer*, IComponent*) override {}

private:
    Group* groupOf(IComponent* application);
    // The candidate of a group for the id, null when it has none.
    static IComponent* candidateIn(Group& group, const std::string& id);

    std::vector<std::unique_ptr<Group>> groups_;
    std::vector<Wide> wide_;
    ComponentWeakHandle current_;
};

}  // namespace kiv::workbench
