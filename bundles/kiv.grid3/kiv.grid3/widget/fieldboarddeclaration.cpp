// The field board: its interface and its class.

#include "kiv.grid3/bundle.h"
#include "kiv.grid3/widget/databounddeclaration.h"
#include "kiv.grid3/widget/dbfieldboardimpl.h"

namespace kiv::grid3 {

void declareFieldBoardInterfaces(kit::BundleBuilder& bundle) {
    using F = IDBFieldBoard;
    auto board = bundle.interface<IDBFieldBoard>(F::kInterfaceId, gui::IWidget::kInterfaceId);
    board.property<&F::title, &F::setTitle>("Title", ")C", "#C", {"_Title"})
        .property<&F::dataModelFileUrl, &F::setDataModelFileUrl>("DataModelFileUrl", ")C", "#C",
                                                                 {"_URL"})
        .property<&F::itemCount, &F::setItemCount>("ItemCount", ")l )l", "!l !l",
                                                   {"_HoriCount", "_VertCount"})
        .property<&F::spacing, &F::setSpacing>("Spacing", ")l )l", "!l !l", {"_X", "_Y"})
        .property<&F::itemStyle, &F::setItemStyle>("ItemStyle", ")l )B", "!l #B",
                                                   {"_LineStyle", "_BkColor"})
        .property<&F::titleStyle, &F::setTitleStyle>("TitleStyle", ")l )B", "!l #B",
                                                     {"_LineStyle", "_BkColor"})
        .property<&F::titleFont, &F::setTitleFont>("TitleFont", ")C )B", "#C #B",
                                                   {"_Font", "_Color"})
        .property<&F::labelFont, &F::setLabelFont>("LabelFont", ")C )B", "#C #B",
                                                   {"_Font", "_Color"})
        .property<&F::fieldFont, &F::setFieldFont>("FieldFont", ")C )B", "#C #B",
                                                   {"_Font", "_Color"})
        .property<&F::editMode, &F::setEditMode>("EditMode", ")7", "!7", {"_Edit"})
        .property<&F::autoHideCursor, &F::setAutoHideCursor>("AutoHideCursor", ")7", "!7",
                                                             {"_AutoHideCursor"})
        .property<&F::data, &F::setData>("Data", ")x", "#x", {"_record"})
        .procedure<&F::setItem>("setItem", "!l !l #C #C");
    declareDataViewNotices(board);
}

void declareFieldBoardClass(kit::BundleBuilder& bundle) {
    using C = DBFieldBoardImpl;
    auto component = declareDataBoundClass<C, IDBFieldBoard>(bundle, "kiv.grid3.DBFieldBoard");
    component.plugSlot(C::kPopupMenuSlot, kit::componentType(gui::IPopupMenuBlock::kInterfaceId),
                       true);
    gui::declareSignals(component, {kFieldClickedSignal, kFieldContextMenuSignal});
}

}  // namespace kiv::grid3
