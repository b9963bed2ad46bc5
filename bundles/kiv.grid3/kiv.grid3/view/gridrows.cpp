/*
 * Binds the members of three grid interfaces to the string names by which they are looked up. A
 * property row joins a getter, a setter, a name and a list of record keys, while a procedure row
 * joins one method and a name. The methods are given as template arguments, so a renamed or
 * removed method stops the build, whereas a changed string compiles without complaint. The three
 * functions do not call one another, so a caller that needs the rows of several interfaces calls
 * several of them, each with the builder of its own interface.
 */
#include "kiv.grid3/view/gridrows.h"

namespace kiv::grid3 {

// Works purely by declaring rows on the builder it is given: no getter, setter or procedure is run
// here. The properties come first and the procedures follow in a second chain on the same builder.
void declareGridBaseRows(kit::InterfaceBuilder<IGridBase> rows) {
    using B = IGridBase;
    // The key list has one entry for a property with a single part and two for one with a pair,
    // such as Head with _horizontal and _vertical. Keys have meaning only within their own row:
    // _color recurs in several rows, and _count serves HoriLock, VertLock and HeadCellCount alike.
    // Their order is particular to the row too, since GridColor lists _color before _style but
    // BorderStyle lists _style before _color. The public name need not match the method either:
    // HoriLock reads horiLockCount and writes through setHoriLockCount.
    rows.property<&B::clickEdit, &B::setClickEdit>("ClickEdit", {"_clickedit"})
        .property<&B::head, &B::setHead>("Head", {"_horizontal", "_vertical"})
        .property<&B::autoSizeHint, &B::setAutoSizeHint>("AutoSizeHint", {"_auto"})
        .property<&B::horiRepeat, &B::setHoriRepeat>("HoriRepeat", {"_horiRepeat"})
        .property<&B::repeatCellSize, &B::setRepeatCellSize>("RepeatCellSize", {"_size"})
        .property<&B::antialias, &B::setAntialias>("Antialias", {"_antialias"})
        .property<&B::dragAxisOnlyHeader, &B::setDragAxisOnlyHeader>("DragAxisOnlyHeader",
                                                                     {"_onlyHeader"})
        .property<&B::formMode, &B::setFormMode>("FormMode", {"_formMode"})
        .property<&B::horiLockCount, &B::setHoriLockCount>("HoriLock", {"_count"})
        .property<&B::vertLockCount, &B::setVertLockCount>("VertLock", {"_count"})
        .property<&B::gridLine, &B::setGridLine>("GridLine", {"_horiVisiable", "_vertVisiable"})
        .property<&B::selectMode, &B::setSelectMode>("SelectMode", {"_bMode"})
        .property<&B::supportHighlight, &B::setSupportHighlight>("SupportHighlight",
                                                                 {"_bHighlight"})
        .property<&B::supportResize, &B::setSupportResize>("SupportResize", {"_bResize"})
        .property<&B::highlightColor, &B::setHighlightColor>("HighlightColor", {"_color"})
        .property<&B::selectedColor, &B::setSelectedColor>("SelectedColor", {"_color"})
        .property<&B::gridColor, &B::setGridColor>("GridColor", {"_color", "_style"})
        .property<&B::startGridLine, &B::setStartGridLine>("StartGridLine", {"_gx", "_gy"})
        .property<&B::stretchLastHoriCell, &B::setStretchLastHoriCell>("StretchLastHoriCell",
                                                                       {"_bStretch"})
        .property<&B::allowDragRepeatAxis, &B::setAllowDragRepeatAxis>("AllowDragRepeatAxis",
                                                                       {"_allow"})
        .property<&B::backgroundColor, &B::setBackgroundColor>("BackgroundColor", {"_color"})
        .property<&B::drawShadow, &B::setDrawShadow>("DrawShadow", {"_bShadow"})
        .property<&B::borderStyle, &B::setBorderStyle>("BorderStyle", {"_style", "_color"})
        .property<&B::dpi, &B::setDPI>("DPI", {"_dpi"})
        .property<&B::bindDefine, &B::setBindDefine>("BindDefine", {"_bindDefine"})
        .property<&B::autoResize, &B::setAutoResize>("AutoResize", {"_autoResize"})
        .property<&B::borderColor, &B::setBorderColor>("BorderColor", {"_color"})
        .property<&B::alternateColor, &B::setAlternateColor>("AlternateColor",
                                                             {"_color1", "_color2"})
        .property<&B::folderStyle, &B::setFolderStyle>("FolderStyle", {"_style", "_color"})
        .property<&B::fieldCheckable, &B::setFieldCheckable>("FieldCheckable", {"_checkable"})
        .property<&B::autoHighLightSize, &B::setAutoHighLightSize>("AutoHighLightSize",
                                                                   {"_autoSize"})
        .property<&B::formatDefine, &B::setFormatDefine>("FormatDefine", {"_url"})
        .property<&B::supportClearField, &B::setSupportClearField>("SupportClearField",
                                                                   {"_clearField"})
        .property<&B::headCellCount, &B::setHeadCellCount>("HeadCellCount", {"_count"})
        .property<&B::scrollSpace, &B::setScrollSpace>("ScrollSpace", {"_space"})
        .property<&B::supportKeyboard, &B::setSupportKeyboard>("SupportKeyboard", {"_keyboard"})
        .property<&B::languageContextName, &B::setLanguageContextName>("LanguageContextName",
                                                                       {"_name"})
        .property<&B::autoEnterNextEditor, &B::setAutoEnterNextEditor>("AutoEnterNextEditor",
                                                                       {"_autoEnterNextEditor"})
        .property<&B::supportSaveStatus, &B::setSupportSaveStatus>("SupportSaveStatus",
                                                                   {"_support"});
    // Procedures take no keys, and here each name repeats its method's name. The method pointer is
    // deduced from the template argument, so a method that gains an overload no longer compiles in
    // this short form and needs a typed pointer, as setRecord has further down. The reserved rows
    // belong to the sequence as well: keep them in place, and put a new row where its method
    // stands in the interface.
    rows.procedure<&B::reservedQuad>("reservedQuad")
        .procedure<&B::setSizes>("setSizes")
        .procedure<&B::sizes>("sizes")
        .procedure<&B::reservedRefTripleA>("reservedRefTripleA")
        .procedure<&B::testExpanded>("testExpanded")
        .procedure<&B::scrollToField>("scrollToField")
        .procedure<&B::scrollToCell>("scrollToCell")
        .procedure<&B::reservedPair>("reservedPair")
        .procedure<&B::reservedActionA>("reservedActionA")
        .procedure<&B::reservedActionB>("reservedActionB")
        .procedure<&B::relayout>("relayout")
        .procedure<&B::reservedRefFlagA>("reservedRefFlagA")
        .procedure<&B::setCursor>("setCursor")
        .procedure<&B::reservedRefFlagB>("reservedRefFlagB")
        .procedure<&B::reservedActionC>("reservedActionC")
        .procedure<&B::clearRecord>("clearRecord")
        .procedure<&B::reservedQuadInt>("reservedQuadInt")
        .procedure<&B::reservedPairFlag>("reservedPairFlag")
        .procedure<&B::expandNode>("expandNode")
        .procedure<&B::expandToLevel>("expandToLevel")
        .procedure<&B::collapseNode>("collapseNode")
        .procedure<&B::collapseToLevel>("collapseToLevel")
        .procedure<&B::reservedRefPair>("reservedRefPair")
        .procedure<&B::checkedFields>("checkedFields")
        .procedure<&B::selectedKeys>("selectedKeys")
        .procedure<&B::selectionRecord>("selectionRecord")
        .procedure<&B::setFieldCheckStates>("setFieldCheckStates")
        .procedure<&B::fieldCheckStates>("fieldCheckStates")
        .procedure<&B::setCellStyle>("setCellStyle")
        .procedure<&B::clearValueStyles>("clearValueStyles")
        .procedure<&B::setValueStyle>("setValueStyle")
        .procedure<&B::reloadTree>("reloadTree")
        .procedure<&B::showWaitText>("showWaitText")
        .procedure<&B::isWaiting>("isWaiting")
        .procedure<&B::endWait>("endWait")
        .procedure<&B::viewSize>("viewSize")
        .procedure<&B::refresh>("refresh")
        .procedure<&B::updateTree>("updateTree")
        .procedure<&B::reload>("reload")
        .procedure<&B::rebuild>("rebuild")
        .procedure<&B::clear>("clear")
        .procedure<&B::repaint>("repaint")
        .procedure<&B::reservedRef>("reservedRef")
        .procedure<&B::reservedRefTripleB>("reservedRefTripleB")
        .procedure<&B::loadSizes>("loadSizes")
        .procedure<&B::saveSizes>("saveSizes");
}

// Adds just the rows that IGrid is listed with here. The shared rows come from
// declareGridBaseRows, which this function does not call.
void declareGridRows(kit::InterfaceBuilder<IGrid> rows) {
    using G = IGrid;
    // The public name is spelt AutoHeader but its key is the all-lowercase _autoheader, so one
    // cannot be derived from the other by changing the first letter.
    rows.property<&G::autoHeader, &G::setAutoHeader>("AutoHeader", {"_autoheader"});
    // Starts a separate statement on the same builder, which keeps the procedures after the
    // property, the order the base rows follow as well.
    rows.procedure<&G::applyLayout>("applyLayout")
        .procedure<&G::exportData>("exportData")
        .procedure<&G::reservedGridRef>("reservedGridRef");
}

// Like the IGrid rows, these are complete only for the interface named in the parameter; the base
// rows are declared separately.
void declareRecordViewRows(kit::InterfaceBuilder<IRecordView> rows) {
    using R = IRecordView;
    // The keys are shorter than the names they serve: FieldTooltip is stored under _fieldtip and
    // ImportLevel under _level. Renaming a property therefore does not call for a new key.
    rows.property<&R::fieldTooltip, &R::setFieldTooltip>("FieldTooltip", {"_fieldtip"})
        .property<&R::importLevel, &R::setImportLevel>("ImportLevel", {"_level"});
    // By name the copying load: a caller by name keeps its record.
    constexpr RESULT (R::*copyingLoad)(const data::Record&, bool) = &R::setRecord;
    // The typed pointer settles which setRecord is bound: the form taking a const Record& and a
    // bool. The names tree, treeView and getTree all run the same method, so a change to R::tree
    // reaches callers of any of the three, and dropping one row breaks only those who use that
    // name. Folded and on-demand loading have names of their own, so a caller by name never has to
    // choose between overloads.
    rows.procedure<copyingLoad>("setRecord")
        .procedure<&R::record>("record")
        .procedure<&R::tree>("tree")
        .procedure<&R::tree>("treeView")
        .procedure<&R::tree>("getTree")
        .procedure<&R::selectedNode>("selectedNode")
        .procedure<&R::setCurrentKey>("setCurrentKey")
        .procedure<&R::insertNode>("insertNode")
        .procedure<&R::removeNode>("removeNode")
        .procedure<&R::setCurrentPath>("setCurrentPath")
        .procedure<&R::showPath>("showPath")
        .procedure<&R::setRecordFolded>("setRecordFolded")
        .procedure<&R::setRecordOnDemand>("setRecordOnDemand");
}

}  // namespace kiv::grid3
