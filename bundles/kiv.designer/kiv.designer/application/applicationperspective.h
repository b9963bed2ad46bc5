#pragma once
// The views and editors the designer application registers with the workbench, and where its
// perspective places the views.

namespace kiv::designer {

struct AppView {
    const char* guid;
    const char* classId;
};

struct AppViewPlacement {
    const char* guid;
    int first;
    int area;
};

struct AppEditor {
    const wchar_t* type;
    const char* editor;
};

constexpr const char* kProjectViewGuid = "32109E8D-4251-4ae9-BA65-32E3CBCEFABB";

// In registration order.
constexpr AppView kAppViews[] = {
    {kProjectViewGuid, "kiv.designer.ProjectView"},
    {"7A981B62-B7F1-4701-9155-68D050879DE4", "kiv.designer.PaletteView"},
    {"072770f0-95e9-449b-82c3-a89a6e7f68bd", "kiv.designer.ComponentPropertyView"},
    {"0546DCCB-4006-48c4-9A44-AC1B6C7FDEC3", "kiv.designer.UITreeView"},
    {"AF1007D9-F9BF-41ea-983D-40ED9445A862", "kiv.workbench.LogView"},
    {"41DA3E4A-F0F1-47c0-80A0-E311518D01E0", "kiv.script.ModuleView"},
    {"3e9f5237-8564-468c-8aab-7fcff4bd4c71", "kiv.debugview.StackView"},
    {"9888d4da-db7f-4a00-aa31-66b190eb6446", "kiv.debugview.VariableView"},
    {"51f501d3-81d8-4640-82a8-e497c5b2392d", "kiv.debugview.OutputView"},
    {"206bdd17-9a65-4932-b506-7c0d8091552c", "kiv.debugview.BreakPointView"},
    {"6e8346a7-9e1a-4ed3-91a2-7f92aed66e90", "kiv.designerview.BookmarkView"},
};

// In placement order.
constexpr AppViewPlacement kAppViewPlacements[] = {
    {kProjectViewGuid, 1, 1},
    {"7A981B62-B7F1-4701-9155-68D050879DE4", 1, 1},
    {"0546DCCB-4006-48c4-9A44-AC1B6C7FDEC3", 2, 2},
    {"AF1007D9-F9BF-41ea-983D-40ED9445A862", 8, 8},
    {"41DA3E4A-F0F1-47c0-80A0-E311518D01E0", 2, 2},
    {"3e9f5237-8564-468c-8aab-7fcff4bd4c71", 8, 8},
    {"9888d4da-db7f-4a00-aa31-66b190eb6446", 9, 8},
    {"51f501d3-81d8-4640-82a8-e497c5b2392d", 8, 8},
    {"206bdd17-9a65-4932-b506-7c0d8091552c", 8, 8},
    {"072770f0-95e9-449b-82c3-a89a6e7f68bd", 2, 2},
    {"6e8346a7-9e1a-4ed3-91a2-7f92aed66e90", 8, 8},
};

// The module that edits ".mdf" files when it resolves; else the record editor opens them.
constexpr const char* kMetaDefineEditorModule =
    ":lib/脚本编辑UI/数据模型设计/数据模型设计编辑器.jm";
constexpr const char* kMetaDefineFallbackEditor = "kiv.script.RecordEditor";

// In registration order; "mdf" follows them.
constexpr AppEditor kAppEditors[] = {
    {L"xml", "kiv.script.XmlEditor"},  {L"jm", "kiv.designer.UIEditor"},
    {L"txt", "kiv.script.TextEditor"}, {L"rec", "kiv.script.RecordEditor"},
    {L"pxl", "kiv.pxlt.PxlView"},      {L"png", "kiv.pxlt.PxlView"},
    {L"jpg", "kiv.pxlt.PxlView"},      {L"jpeg", "kiv.pxlt.PxlView"},
    {L"bmp", "kiv.pxlt.PxlView"},
};

}  // namespace kiv::designer
