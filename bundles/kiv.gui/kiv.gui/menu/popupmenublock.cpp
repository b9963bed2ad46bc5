/*
 * Holds several menu blocks, of which at most one is current, and shows the chain starting at the
 * current one as a popup menu. Each popup builds a temporary UI definition, lets the chain
 * register its actions and entries there, and drops it afterwards. The menu table and the action
 * search go to the current block as well.
 */
#include "kiv.gui/menu/popupmenublock.h"

#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv.gui/menu/menublockimpls.h"
#include "kiv.gui/menu/popupmenuservice.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"

namespace kiv::gui {

PopupMenuBlockImpl::PopupMenuBlockImpl()
    : blocks_("MenuBlocks", this), sibling_("SiblingMenuBlock", this) {
    plugs_.multiSlot(
        blocks_, nullptr,
        [this](IComponent*) {
            // An existing selection is kept. With none, the first held block becomes current,
            // which need not be the one just plugged.
            if (!current_.isValid() && blocks_.count() != 0) {
                current_.bindTo(blocks_.at(0)->component());
            }
        },
        [this](IComponent* block) {
            // Removing the current block selects no replacement: with A and B held and A current,
            // removing A leaves none until selectMenuBlock or the next plug.
            if (blocks_.count() <= 1 || block == current_.component()) current_.bindTo(nullptr);
        });
    blockSlot(plugs_, sibling_).heldOnly().emptiedByName();
}

PopupMenuBlockImpl::~PopupMenuBlockImpl() {
    // Done in the destructor body because the unplug callback uses blocks_ and current_, which
    // must still exist.
    plugs_.unplugAll();
}

// A null plug leaves the menu blocks as they are.
bool PopupMenuBlockImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    // Bypasses installIntoBlock, which would take a null plug as an order to empty the slot.
    if (name == blocks_.name()) return plug != this && plugs_.install(name, plug);
    return installIntoBlock(plugs_, this, name, plug);
}

RESULT PopupMenuBlockImpl::selectMenuBlock(const Feature& block) {
    IComponent* wanted = block.component();
    for (int i = blocks_.count() - 1; i >= 0; --i) {
        // Only a block already held can be selected; a failed call leaves the selection as it was.
        if (wanted != nullptr && blocks_.at(i)->component() == wanted) {
            current_.bindTo(wanted);
            return RESULT_OK;
        }
    }
    return RESULT_NONE;
}

RESULT PopupMenuBlockImpl::currentMenuBlock(Feature& out) {
    // Answers 3 even without a current block, so the result alone does not tell whether there is
    // one.
    out.____attach(feature::kMenuBlock, current_.component());
    return RESULT_OK;
}

RESULT PopupMenuBlockImpl::popup(IComponent* parent, int x, int y) {
    IComponent* first = current_.component();
    if (first == nullptr) return RESULT_NONE;
    // Released when the call ends, whatever its parent.
    IComponent* made = createComponent(std::string("kiv.gui.UiDefine"), parent);
    Component held(made);
    IUiDefine* ui = IUiDefine::cast(made);
    IResource* resource = ui != nullptr ? IResource::cast(ui->resource()) : nullptr;
    IComponent* define = nullptr;
    RESULT result = RESULT_NONE;
    if (resource != nullptr && resource->createMenuDefine("", define) == RESULT_OK) {
        // Actions and entries must both be in the definition before popupMenu, since the menu
        // filter keeps only entries whose action it can find. The empty name passed there is the
        // define created above.
        blockcall::registerAction(first, made);
        blockcall::menuBar(first, "", define);
        result = popupMenu(parent, x, y, made, "");
    }
    held.release();
    return result;
}

// Starts at the current block, not at this component's own sibling; getActionById does the same.
RESULT PopupMenuBlockImpl::getMenuDefine(BTable& table) {
    return blockcall::menuTable(current_.component(), table);
}

RESULT PopupMenuBlockImpl::getActionById(const std::string& id, Feature& out) {
    return blockcall::actionById(current_.component(), id, out);
}

}  // namespace kiv::gui
