/*
 * Opening, creating and saving a project all work on one in-memory document whose state is told by
 * treeRead_, treeFailed_ and fileBytes_, so open and create set these together. Opening may leave
 * just the project node parsed; readTree then completes it before getProjectRoot answers or
 * saveProjectFile writes. A project with an empty prjFile_ is placed through the plugged-in
 * manager's working location, and the same manager supplies the application whose editors closing
 * walks through.
 */
#include "kiv.designer/project/jaskoprojectimpl.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "kiv.designer/designerpaths.h"
#include "kiv.designer/ids.h"
#include "kiv.designer/iprojectmanager.h"
#include "kiv.designer/project/projectdocument.h"
#include "kiv.designer/project/projectfilehead.h"
#include "kiv.designer/project/projectinteraction.h"
#include "kiv.designer/solution/dircompare.h"
#include "kiv.designer/solution/projectmanagerimpl.h"
#include "kiv/base/nativepath.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/optionalcomponent.h"
#include "kiv/component/feature.h"
#include "kiv/data/recordfilebytes.h"
#include "kiv/data/recordref.h"
#include "kiv/runtime/config.h"

namespace kiv::designer {

namespace fs = std::filesystem;

namespace {

// The view owns nothing, so the byte array must outlive it and keep its buffer unchanged.
std::string_view textOf(const ByteArray& bytes) {
    return {reinterpret_cast<const char*>(bytes.getBuffer()), bytes.getLength()};
}

}  // namespace

JaskoProjectImpl::JaskoProjectImpl(MetaObject* meta, IComponent* parent)
    : manager_(kManagerSlot, this) {
    plugs_.slot(manager_, kProjectManagerInterface).heldOnly();
    runtimeData().create(meta, this, parent, true);
    data::Record settings;
    readConfig(ProjectManagerImpl::kConfigSection, settings);
    std::string workbenchClass;
    settings.getValueByName(ProjectManagerImpl::kWorkbenchClassKey, workbenchClass);
    // An absent setting and an empty one both fall back to the default class.
    if (workbenchClass.empty()) workbenchClass = "kiv.workbench.Workbench";
    workbench_ = createOptionalComponent(workbenchClass, nullptr, L"designer");
}

// The dialog and the manager are let go before the runtime data, which the constructor set up
// ahead of reading its settings.
JaskoProjectImpl::~JaskoProjectImpl() {
    newItemDialog_.release();
    manager_.unplug();
    runtimeData().release();
}

RESULT JaskoProjectImpl::getId(std::string& out) {
    out = id_;
    return RESULT_OK;
}

RESULT JaskoProjectImpl::setId(const std::string& id) {
    id_ = id;
    return RESULT_OK;
}

RESULT JaskoProjectImpl::getName(std::wstring& out) {
    out = name_;
    return RESULT_OK;
}

RESULT JaskoProjectImpl::setName(const std::wstring& name) {
    name_ = name;
    return RESULT_OK;
}

RESULT JaskoProjectImpl::getPrjFile(std::wstring& out) {
    out = prjFile_;
    return RESULT_OK;
}

RESULT JaskoProjectImpl::setPrjFile(const std::wstring& file) {
    prjFile_ = file;
    return RESULT_OK;
}

RESULT JaskoProjectImpl::getIsOpen(bool& out) {
    out = isOpen_;
    return RESULT_OK;
}

RESULT JaskoProjectImpl::setIsOpen(bool open) {
    isOpen_ = open;
    return RESULT_OK;
}

// Answers false both without a manager and when the manager gives no location, so callers need a
// single test.
bool JaskoProjectImpl::workingLocation(std::wstring& out) {
    auto* manager = IProjectManager::cast(manager_.component());
    return manager != nullptr && manager->getWorkingLocation(out) == RESULT_OK;
}

// An opened file wins over the derived place. With prjFile_ empty, location "/w" and name "Demo"
// give "/w/Demo/Demo.kprj".
std::wstring JaskoProjectImpl::projectFilePath(const std::wstring& workingLocation) const {
    if (!prjFile_.empty()) return prjFile_;
    return workingLocation + L"/" + name_ + L"/" + name_ + L".kprj";
}

// The location, the name and the target file are checked before any member changes, so a refusal
// at these checks leaves the project held so far as it was.
RESULT JaskoProjectImpl::create(const std::wstring& name) {
    std::wstring location;
    if (!workingLocation(location)) return RESULT_NONE;
    std::error_code error;
    if (!fs::is_directory(nativePath(location), error)) return RESULT_NONE;
    // The name becomes both a folder and a file name, so it must not bring separators of its own
    // into the path.
    if (!isSinglePathSegment(name)) return RESULT_NONE;
    const std::wstring file = location + L"/" + name + L"/" + name + L".kprj";
    // The status of the entry itself is asked for, so a link whose target is gone still counts as
    // an existing project.
    if (fs::exists(fs::symlink_status(nativePath(file), error))) {
        projectInteraction().information(L"错误", formatted(L"工程%s已存在", name));
        return RESULT_NONE;
    }
    name_ = name;
    fs::create_directories(nativePath(location + L"/" + name), error);
    // The error code is tested because create_directories also returns false for a folder that is
    // already there, which is fine here.
    if (error) return RESULT_NONE;
    initProjectTree(document_, name);
    treeRead_ = true;
    // An earlier open may have left a failure mark or unread bytes; either would spoil the new
    // tree, the first by blocking its save.
    treeFailed_ = false;
    fileBytes_.clear();
    id_ = toString(projectFileUrl(name));
    prjFile_.clear();  // a new project lives in its own folder below the working location
    // Must follow the clearing of prjFile_, or projectFilePath would still name the file opened
    // before and the new tree would be written over it.
    if (!saveProjectFile()) {
        projectInteraction().information(L"错误", formatted(L"保存%s文件失败！", file));
        return RESULT_NONE;
    }
    return RESULT_OK;
}

RESULT JaskoProjectImpl::open(const std::wstring& file) {
    treeFailed_ = false;
    fileBytes_.clear();
    // The project opened before is let go first: a failed open leaves nothing a save would
    // write over that project's file.
    name_.clear();
    id_.clear();
    prjFile_.clear();
    // One read: the head parsed now, the rest from the same bytes when the tree is asked for.
    ByteArray bytes;
    if (!bytes.loadFromFile(file)) {
        document_.clear();
        // Nothing is left to parse, so a later readTree must return at once.
        treeRead_ = true;
        return RESULT_NONE;
    }
    const std::string_view text = textOf(bytes);
    treeRead_ = !readProjectFileHead(text, file, document_);
    if (treeRead_) {
        // On failure name_ is still empty, which makes saveProjectFile refuse to write.
        if (!data::loadRecordFileBytes(text, file, document_)) return RESULT_NONE;
    } else {
        // The view in text must not be used after this move.
        fileBytes_ = std::move(bytes);
    }
    sortNodes(document_);
    const data::Record& project = document_.const_at(0u);
    id_ = toString(nodeText(project, "resourceurl"));
    project.getValueByName("name", name_);
    prjFile_ = file;
    return RESULT_OK;
}

void JaskoProjectImpl::readTree() {
    if (treeRead_) return;
    // Set before parsing, so a failed read is not tried again; treeFailed_ carries the outcome
    // from here on.
    treeRead_ = true;
    // Moved into a local, the bytes are freed on every way out.
    const ByteArray bytes = std::move(fileBytes_);
    data::Record& project = document_.at(0u);
    data::Record whole;
    if (!project.isValid() || !data::loadRecordFileBytes(textOf(bytes), prjFile_, whole)) {
        treeFailed_ = true;
        return;
    }
    sortNodes(whole);
    // In place: the manager and the view hold the project node.
    if (whole.count() > 0) project.copyFrom(whole.const_at(0u), false);
    // The head holds exactly one top-level node, so appending from index 1 adds the file's further
    // ones without doubling the first.
    for (unsigned int i = 1; i < whole.count(); ++i) document_.push(whole.const_at(i));
}

bool JaskoProjectImpl::saveProjectFile() {
    readTree();
    // The document then holds the project node alone, and writing it would wipe the nodes still in
    // the file.
    if (treeFailed_) return false;
    // Sorted even when not written: the manager shows the tree as it is.
    sortNodes(document_);
    if (name_.empty()) return false;
    std::wstring location;
    // The location matters just for a project without a file of its own; otherwise it stays empty
    // and projectFilePath ignores it.
    if (prjFile_.empty() && !workingLocation(location)) return false;
    return document_.writeToRecordFile(projectFilePath(location));
}

RESULT JaskoProjectImpl::save() {
    return saveProjectFile() ? RESULT_OK : RESULT_NONE;
}

RESULT JaskoProjectImpl::close() {
    if (manager_.component() == nullptr) return RESULT_NONE;
    // The project node is walked too, so the editors of its files close with the project.
    const data::Record& project = document_.const_at(0u);
    // The conditional applies to the whole "or": a document without a project node counts as
    // closed.
    return !project.isValid() || closeEditorsUnder(project) ? RESULT_OK : RESULT_NONE;
}

RESULT JaskoProjectImpl::getProjectRoot(data::RecordRef& out) {
    readTree();
    return getProjectNode(out);
}

// Unlike getProjectRoot this does not trigger the parse, so the node may still lack its children.
RESULT JaskoProjectImpl::getProjectNode(data::RecordRef& out) {
    out = document_.at(0u);
    return RESULT_OK;
}

RESULT JaskoProjectImpl::updateSolution() {
    auto* manager = IProjectManager::cast(manager_.component());
    if (manager == nullptr) return RESULT_NONE;
    return manager->updateProject(Feature(kProjectFeature, this));
}

bool JaskoProjectImpl::closeFileEditor(const data::Record& node) {
    auto* manager = IProjectManager::cast(manager_.component());
    // Without a manager the editor counts as not closed, which stops the walk in
    // closeEditorsUnder.
    if (manager == nullptr) return false;
    return projectInteraction().closeEditor(workbench_.component(), manager->getApplication(),
                                            nodeText(node, "resourcetype"),
                                            nodeText(node, "resourceurl"));
}

// Goes depth first and stops at the first editor that stays open; those closed before it are not
// reopened. Children whose type is neither 0 nor 1, such as -1 for an absent one, are passed over
// with everything below them.
bool JaskoProjectImpl::closeEditorsUnder(const data::Record& node) {
    if (manager_.component() == nullptr) return false;
    for (unsigned int i = 0; i < node.count(); ++i) {
        const data::Record& child = node.const_at(i);
        if (!child.isValid()) continue;
        const int type = nodeTypeOf(child);
        if (type == 0) {
            if (!closeEditorsUnder(child)) return false;
        } else if (type == 1) {
            if (!closeFileEditor(child)) return false;
        }
    }
    return true;
}

bool JaskoProjectImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    return plugs_.getPlugs(name, out);
}

bool JaskoProjectImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    return plugs_.install(name, plug);
}

void JaskoProjectImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    plugs_.uninstall(name, plug);
}

}  // namespace kiv::designer
