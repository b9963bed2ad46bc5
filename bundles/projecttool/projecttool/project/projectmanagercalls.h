#pragma once
// What the wizards ask of an edition's project manager, by procedure name: its project types in
// registration order, the type a wizard key finds, the creation of a project and the
// application the manager serves.

#include <string>

#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "projecttool/project/projecttype.h"

namespace kiv::projecttool::projectmanager {

template <class E>
RESULT projectTypes(IComponent* manager, ProjectTypeList<E>& types) {
    return callProcedure(manager, "projectTypes", types);
}

// 3 when a type was found for the key.
template <class E>
RESULT findProjectTypeByWizard(IComponent* manager, const std::string& key,
                               ProjectTypeInfo<E>& type) {
    std::string wizardKey = key;
    return callProcedure(manager, "findProjectTypeByWizard", wizardKey, type);
}

template <class E>
RESULT createProject(IComponent* manager, ProjectTypeInfo<E>& type, data::Record& data, bool& ok,
                     std::wstring& error) {
    return callProcedure(manager, "createProject", type, data, ok, error);
}

inline IComponent* application(IComponent* manager) {
    IComponent* application = nullptr;
    callProcedure(manager, "application", application);
    return application;
}

}  // namespace kiv::projecttool::projectmanager
