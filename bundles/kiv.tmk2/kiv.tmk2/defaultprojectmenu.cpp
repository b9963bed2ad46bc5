// The default project's popup menu and its three actions: new folder, remove folder and close
// project.

#include <string>

#include "kiv.tmk2/defaultproject.h"
#include "kiv.tmk2/iprojectmanager.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procedurecall.h"
#include "kiv/log/log.h"
#include "projecttool/support/projectpath.h"

namespace kiv::tmk2 {

namespace {

constexpr const char* kActionTriggered = "kiv.common.feature.signal.action.exec";
// Paired with the signal name above to form the EventId that makeActions connects for each action.
constexpr const char* kActionTriggeredKey = "~ZCkiv.common.feature.Action";

// One row describes one action. The pointer to member names the field that keeps the component, so
// one loop can fill three separate fields.
struct ActionRow {
    Component DefaultProjectImpl::*handle;
    const char* id;
    const char* iconId;
    const wchar_t* label;
};

// Adds a child record with an empty path and the given action id, so entries appear in the order
// of the calls.
void appendEntry(data::Record& menu, const std::string& actionId) {
    data::Record& entry = menu.push("menu");
    entry.setValueByName("fullpath", std::wstring(), true);
    entry.setValueByName("actionid", actionId, true);
}

// Asks the action itself whether the triggered feature is its own, and RESULT_OK means yes. The
// call gets a copy because the parameter is const. A null action owns nothing.
bool ownsFeature(IComponent* action, const Feature& triggered) {
    Feature probe = triggered;
    return action != nullptr && callProcedure(action, "isAction", probe) == RESULT_OK;
}

// A text of the triggered action's record.
std::string actionNodeId(const Feature& triggered) {
    // The record read here is the one getActionById gave the action through setRecord, so the id
    // is that of the node whose menu was last asked for.
    data::Record record;
    callProcedure(triggered.component(), "getRecord", record);
    return projectnode::narrowValue(record, "nodeid");
}
std::wstring actionProjectId(const Feature& triggered) {
    data::Record record;
    callProcedure(triggered.component(), "getRecord", record);
    return projectnode::wideValue(record, "projectid");
}

void logAction(const wchar_t* text) {
    logWriteRecord(L"DefaultProject", text, 3, false);
}

void showMessage(IComponent* dialogs, const std::wstring& text) {
    std::wstring title = L"信息";
    std::wstring shown = text;
    callProcedure(dialogs, "information", title, shown);
}

}  // namespace

// Works in two passes over the same table: the first creates and labels the actions, the second
// connects them.
void DefaultProjectImpl::makeActions() {
    const ActionRow rows[] = {
        {&DefaultProjectImpl::newFolderAction_, kNewFolderAction, "kiv.tmk2.icon.newfolder",
         L"新建文件夹"},
        {&DefaultProjectImpl::deleteFolderAction_, kDeleteFolderAction,
         "kiv.tmk2.icon.deletefolder", L"移除文件夹"},
        {&DefaultProjectImpl::closeProjectAction_, kCloseProjectAction,
         "kiv.tmk2.icon.closeproject", L"关闭工程"},
    };
    for (const ActionRow& row : rows) {
        Component& handle = this->*row.handle;
        handle = createComponent(std::string("kiv.common.Action"), nullptr);
        if (!handle.isValid()) continue;
        std::string id = row.id;
        std::string iconId = row.iconId;
        std::wstring label = row.label;
        callProcedure(handle.component(), "setId", id);
        callProcedure(handle.component(), "setIconId", iconId);
        callProcedure(handle.component(), "setLabel", label);
    }
    // All three signals arrive at the same procedure, which is why onActionExec has to find out
    // which action fired.
    for (const ActionRow& row : rows) {
        connectSignal((this->*row.handle).component(),
                      EventId(kActionTriggered, kActionTriggeredKey), this, "onActionExec", false);
    }
}

// Without a valid application project, or for an unknown node id, the menu stays as it was passed
// in and the result is still RESULT_OK.
RESULT DefaultProjectImpl::getProjectPopupMenu(const std::string& nodeId, data::Record& menu) {
    if (!appProject_.isValid()) return RESULT_OK;
    data::Record* node = index_.find(nodeId);
    if (node == nullptr) return RESULT_OK;
    // Remembered for getActionById, which copies this node into the action it hands out. The menu
    // must therefore be asked for before its actions.
    menuNode_ = *node;
    // The project node is recognised by its address, since the index returns pointers into the
    // tree rooted at project_.
    const bool isProject = node == &project_;
    if (projectnode::kindOf(*node) == projectnode::Kind::Folder) {
        appendEntry(menu, kNewFolderAction);
        appendEntry(menu, kDeleteFolderAction);
    }
    if (isProject) {
        appendEntry(menu, "-");
        appendEntry(menu, kCloseProjectAction);
    }
    // The remove action is one shared component, so its state is set anew for every menu: disabled
    // on the project node, enabled on any other.
    bool enabled = !isProject;
    callProcedure(deleteFolderAction_.component(), "setEnabled", enabled);
    // Called last, so the application project receives a menu that already holds the entries added
    // above.
    callProcedure(appProject_.component(), "onGetProjectPopupMenu", *node, menu);
    return RESULT_OK;
}

// Own ids are answered from the three fields, and any other id goes to the application project.
// RESULT_OK does not prove that an action was found, so a caller has to test the feature.
RESULT DefaultProjectImpl::getActionById(const std::string& actionId, Feature& out) {
    Component* own = actionId == kNewFolderAction      ? &newFolderAction_
                     : actionId == kDeleteFolderAction ? &deleteFolderAction_
                     : actionId == kCloseProjectAction ? &closeProjectAction_
                                                       : nullptr;
    if (own != nullptr) {
        if (own->isValid()) {
            data::Record node;
            // The action gets a copy of the node, so its record is separate from the project tree.
            node.copyFrom(menuNode_.record(), true);
            callProcedure(own->component(), "setRecord", node);
        }
        out.____attach(own->component());
        return RESULT_OK;
    }
    if (appProject_.isValid()) {
        std::string id = actionId;
        callProcedure(appProject_.component(), "getActionById", id, out);
    }
    if (out.isValid()) {
        data::Record node;
        node.copyFrom(menuNode_.record(), true);
        callProcedure(out.component(), "setRecord", node);
    }
    return RESULT_OK;
}

// The first action that claims the feature handles it. A feature that none of them claims is
// ignored, also with RESULT_OK.
RESULT DefaultProjectImpl::onActionExec(const Feature& action) {
    if (ownsFeature(newFolderAction_.component(), action)) {
        onNewFolder(action);
    } else if (ownsFeature(deleteFolderAction_.component(), action)) {
        onDeleteFolder(action);
    } else if (ownsFeature(closeProjectAction_.component(), action)) {
        onCloseProject(action);
    }
    return RESULT_OK;
}

void DefaultProjectImpl::onNewFolder(const Feature& action) {
    logAction(L"newFolder");
    const std::string nodeId = actionNodeId(action);
    Component dialogs = createComponent(std::string("kiv.gui.DialogUtil"), nullptr);
    if (!dialogs.isValid()) return;
    std::wstring title = L"信息";
    std::wstring label = L"输入文件夹名称";
    bool accepted = false;
    std::wstring name;
    callProcedure(dialogs.component(), "getText", title, label, accepted, name);
    if (!accepted) return;
    // Looked up only after the dialog has closed, so no node pointer is held while the user types.
    // If the id no longer leads to a node, nothing is created.
    data::Record* node = index_.find(nodeId);
    if (node == nullptr) return;
    std::string folderId;
    if (createFolder(*node, name, folderId) != RESULT_OK) {
        // The name decides the message: a valid single name means the creation itself failed,
        // anything else is reported as an invalid name.
        showMessage(dialogs.component(), projecttool::isSingleName(name)
                                             ? L"文件夹" + name + L"创建失败！"
                                             : invalidNameMessage(name));
        return;
    }
    // A failed save is reported but does not undo the new folder; it stays in the tree and the
    // view is still refreshed.
    if (save() != RESULT_OK) showMessage(dialogs.component(), L"工程文件保存失败！");
    updateView();
}

void DefaultProjectImpl::onDeleteFolder(const Feature& action) {
    logAction(L"deleteFolder");
    const std::string nodeId = actionNodeId(action);
    data::Record* node = index_.find(nodeId);
    // The project node is the root held by value in this object, so it must not be removed from a
    // parent.
    if (node == nullptr || node == &project_) return;
    node->parent().remove(*node);
    // Has to follow the removal at once, before anything searches the tree again, so that the
    // index does not lead to the removed node.
    index_.invalidate();
    save();
    updateView();
}

void DefaultProjectImpl::onCloseProject(const Feature& action) {
    logAction(L"closeProject");
    const std::wstring projectId = actionProjectId(action);
    // Closing goes through the project manager by project id, not through this object's own close.
    // With no manager plugged in, the action does nothing.
    if (IProjectManager* owner = manager()) owner->closeProject(projectId);
}

}  // namespace kiv::tmk2
