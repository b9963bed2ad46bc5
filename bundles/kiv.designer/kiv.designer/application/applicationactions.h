#pragma once
// The application designer's fourteen own actions (ids, default labels, icons) in creation
// order, and which of them the open solution and the editors enable.

namespace kiv::designer {

enum class AppAction {
    NewSolution,
    NewAppSolution,
    OpenSolution,
    NewProject,
    AddProject,
    OpenFile,
    Close,
    CloseSolution,
    Save,
    SaveAll,
    Options,
    Quit,
    About,
    DeveloperGuide,
};
constexpr int kAppActionCount = 14;

struct AppActionRow {
    AppAction action;
    const char* id;
    const wchar_t* label;
    const char* icon;
};

// In creation order.
extern const AppActionRow kAppActions[kAppActionCount];

// The state the enabled actions follow.
struct AppActionFlags {
    bool solutionOpen = false;
    bool editorOpen = false;
    bool currentEditorModified = false;
    bool anyEditorModified = false;
};

// Whether the flags enable the action; the actions the table leaves out are always enabled.
bool isAppActionEnabled(AppAction action, const AppActionFlags& flags);

}  // namespace kiv::designer
