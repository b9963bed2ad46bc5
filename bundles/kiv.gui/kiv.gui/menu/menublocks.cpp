/*
 * Implements the walks along a chain of sibling blocks. A walk enters a BlockWalkGuard, lets the
 * block do its own part through a virtual hook, then calls the same procedure on the sibling, so
 * the chain is followed by recursion. The blockcall functions pack the argument addresses for kpc,
 * with the argument count in the first slot. The guards share one set of blocks being walked,
 * which stops a chain that loops back on itself.
 */
#include "kiv.gui/menu/menublocks.h"

#include <set>

#include "kiv.gui/menu/menublockimpls.h"
#include "kiv.gui/menu/siteblocks.h"
#include "kiv/base/sysutils.h"
#include "kiv/component/procargs.h"
#include "kiv/store/btable.h"

namespace kiv::gui {

namespace {

// Shared by all kinds of walk, so a block busy with one walk also refuses a different one started
// from inside it. The pointers serve as keys only and are not dereferenced.
std::set<const IComponent*>& blocksInWalk() {
    static std::set<const IComponent*> blocks;  // GUI thread only
    return blocks;
}

}  // namespace

// insert reports false for a block already in the set. In a chain A, B, A the second visit to A is
// refused, and the walk unwinds through B.
BlockWalkGuard::BlockWalkGuard(const IComponent* block)
    : block_(block), entered_(blocksInWalk().insert(block).second) {}

BlockWalkGuard::~BlockWalkGuard() {
    // Only the guard that added the block removes it. Were a refused inner guard to erase it, the
    // outer walk would lose its mark and a looping chain could be entered again.
    if (entered_) blocksInWalk().erase(block_);
}

namespace blockcall {

RESULT setParentPath(IComponent* block, std::wstring path) {
    if (block == nullptr) return RESULT_NONE;
    void* args[] = {ProcArgs::countSlot(1), &path};
    return block->kpc("setParentPath", args);
}

RESULT menuTable(IComponent* block, BTable& table) {
    if (block == nullptr) return RESULT_NONE;
    void* args[] = {ProcArgs::countSlot(1), &table};
    return block->kpc("getMenuDefine", args);
}

RESULT menuTable(IComponent* block, const std::wstring& parentPath, BTable& table) {
    if (block == nullptr) return RESULT_NONE;
    // The path must be in place before the table call, which carries none. The result is ignored,
    // so the table is requested even if the block did not take the path.
    setParentPath(block, parentPath);
    return menuTable(block, table);
}

void appendMenuRow(BTable& table, const std::wstring& fullPath, const std::string& actionId) {
    int row = table.append();
    if (row < 0) return;
    table.setValue(row, L"fullpath", fullPath);
    table.setValue(row, L"actionid", actionId);
}

RESULT menuBar(IComponent* block, std::string path, IComponent* menuDefine) {
    if (block == nullptr) return RESULT_NONE;
    void* args[] = {ProcArgs::countSlot(2), &path, &menuDefine};
    return block->kpc("getMenuBarDefine", args);
}

RESULT toolBar(IComponent* block, std::string path, IComponent* menuDefine, IComponent* uiDefine,
               IComponent* toolBarDefine) {
    if (block == nullptr) return RESULT_NONE;
    void* args[] = {ProcArgs::countSlot(4), &path, &menuDefine, &uiDefine, &toolBarDefine};
    return block->kpc("getToolBarDefine", args);
}

RESULT siteMap(IComponent* block, data::Record& parent) {
    if (block == nullptr) return RESULT_NONE;
    void* args[] = {ProcArgs::countSlot(1), &parent};
    return block->kpc("getSiteMapDefine", args);
}

RESULT registerAction(IComponent* block, IComponent* uiDefine) {
    if (block == nullptr) return RESULT_NONE;
    void* args[] = {ProcArgs::countSlot(1), &uiDefine};
    return block->kpc("registerAction", args);
}

RESULT actionById(IComponent* block, std::string id, Feature& out) {
    if (block == nullptr) return RESULT_NONE;
    void* args[] = {ProcArgs::countSlot(2), &id, &out};
    return block->kpc("getActionById", args);
}

}  // namespace blockcall

// --- BlockBase

template <class I>
BlockBase<I>::BlockBase() : id_(generateGuid()), sibling_("SiblingMenuBlock", this) {
    addSlot(sibling_);
}

template <class I>
bool BlockBase<I>::installPlugToSlot(const std::string& name, IComponent* plug) {
    return installIntoBlock(this->plugs_, this, name, plug);
}

template <class I>
RESULT BlockBase<I>::setParentPath(const std::wstring& path) {
    parentPath_ = path;
    return RESULT_OK;
}

template <class I>
RESULT BlockBase<I>::getMenuDefine(BTable& table) {
    BlockWalkGuard guard(this);
    if (guard.refused()) return RESULT_NONE;
    ownMenuTablePart(table);
    // Siblings lie on the same level, so the next block gets this block's parent path unchanged. A
    // missing sibling ends the chain here, and its result does not affect the RESULT_OK below.
    blockcall::menuTable(sibling(), parentPath_, table);
    return RESULT_OK;
}

template <class I>
RESULT BlockBase<I>::getMenuBarDefine(const std::string& path, IComponent* menuDefine) {
    BlockWalkGuard guard(this);
    if (guard.refused()) return RESULT_NONE;
    ownMenuBarPart(path, menuDefine);
    blockcall::menuBar(sibling(), path, menuDefine);
    return RESULT_OK;
}

template <class I>
RESULT BlockBase<I>::getToolBarDefine(const std::string& path, IComponent* menuDefine,
                                      IComponent* uiDefine, IComponent* toolBarDefine) {
    BlockWalkGuard guard(this);
    if (guard.refused()) return RESULT_NONE;
    ownToolBarPart(path, menuDefine, uiDefine, toolBarDefine);
    blockcall::toolBar(sibling(), path, menuDefine, uiDefine, toolBarDefine);
    return RESULT_OK;
}

template <class I>
RESULT BlockBase<I>::getSiteMapDefine(data::Record& parent) {
    BlockWalkGuard guard(this);
    if (guard.refused()) return RESULT_NONE;
    ownSiteMapPart(parent);
    blockcall::siteMap(sibling(), parent);
    return RESULT_OK;
}

template <class I>
RESULT BlockBase<I>::registerAction(IComponent* uiDefine) {
    BlockWalkGuard guard(this);
    if (guard.refused()) return RESULT_NONE;
    ownRegisterPart(uiDefine);
    blockcall::registerAction(sibling(), uiDefine);
    return RESULT_OK;
}

template <class I>
RESULT BlockBase<I>::getActionById(const std::string& id, Feature& out) {
    BlockWalkGuard guard(this);
    if (guard.refused()) return RESULT_NONE;
    // The first match wins: if two blocks share an id, the one nearer the start of the chain
    // answers.
    if (ownsAction(id, out)) return RESULT_OK;
    return blockcall::actionById(sibling(), id, out) == RESULT_OK ? RESULT_OK : RESULT_NONE;
}

// The member templates are defined in this source file, so other sources can link only against the
// instantiations listed here; a BlockBase over a new interface needs its own line.
template class BlockBase<IMenuBlock>;
template class BlockBase<ISeperatorBlock>;
template class BlockBase<ISubMenuBlock>;
template class BlockBase<IMenuBlockPlaceholder>;
template class BlockBase<IImageBlock>;
template class BlockBase<IModuleBlock>;
template class BlockBase<ISpaceBlock>;

}  // namespace kiv::gui
