/*
 * Gives an interface builder the procedures of IDataDefine, each as a member pointer with its
 * published name and a key that spells out its parameters. It is one chain of calls on the
 * caller's builder, so a class that implements the interface gets the whole set from a single call
 * and no list has to be repeated per bundle.
 */
#pragma once
// The procedures of kiv.dkmcommon.IDataDefine, in their interface order, as every bundle whose
// classes implement the interface declares them (this bundle, and the data kernel through a
// foreign interface).

#include "kiv.dkmcommon/idatadefine.h"
#include "kiv/kit/builder.h"

namespace kiv::dkmcommon {

// A key holds one token per parameter, in order: fieldAt(int, std::string&, std::string&) goes
// with "!l )B )B", and fieldByName, which takes the name and gives back the index, with "#B )l
// )B". A member whose parameters change needs its key changed with it.
inline void declareDataDefineProcedures(kit::InterfaceBuilder<IDataDefine>& define) {
    // The builder is changed in place and nothing is returned. The twins by index and by name
    // differ in their first token, "!l" against "#B". The key of fieldLimits repeats ")7 )r" four
    // times, for its four pairs of a bool and a double.
    define.procedure<&IDataDefine::fieldCount>("fieldCount", ")l")
        .procedure<&IDataDefine::md5>("md5", ")B")
        .procedure<&IDataDefine::loadDefine>("loadDefine", "#x")
        .procedure<&IDataDefine::name>("name", ")C")
        .procedure<&IDataDefine::isSameDefine>("isSameDefine", "!ZEkiv.dkmcommon.IDataDefine")
        .procedure<&IDataDefine::fieldAt>("fieldAt", "!l )B )B")
        .procedure<&IDataDefine::fieldByName>("fieldByName", "#B )l )B")
        .procedure<&IDataDefine::fieldRange>("fieldRange", "!l )r )r")
        .procedure<&IDataDefine::fieldLabel>("fieldLabel", "!l )C")
        .procedure<&IDataDefine::fieldLabelByName>("fieldLabelByName", "#B )C")
        .procedure<&IDataDefine::fieldText>("fieldText", "!l )B")
        .procedure<&IDataDefine::fieldTextByName>("fieldTextByName", "#B )B")
        .procedure<&IDataDefine::fieldNameByText>("fieldNameByText", "#B )B")
        .procedure<&IDataDefine::fieldExtra>("fieldExtra", "!l )x")
        .procedure<&IDataDefine::fieldExtraByName>("fieldExtraByName", "#B )x")
        .procedure<&IDataDefine::fieldVisible>("fieldVisible", "!l )7")
        .procedure<&IDataDefine::fieldVisibleByName>("fieldVisibleByName", "#B )7")
        .procedure<&IDataDefine::reserved>("reserved", "!n")
        .procedure<&IDataDefine::fieldLimits>("fieldLimits", "!l )7 )r )7 )r )7 )r )7 )r")
        .procedure<&IDataDefine::fieldLimitsByName>("fieldLimitsByName",
                                                    "#B )7 )r )7 )r )7 )r )7 )r")
        .procedure<&IDataDefine::warningValue>("warningValue", "!l )0")
        .procedure<&IDataDefine::warningInfo>("warningInfo", "!l )x")
        .procedure<&IDataDefine::fieldValueDisplay>("fieldValueDisplay", "!l )x")
        .procedure<&IDataDefine::fieldValueDisplayByName>("fieldValueDisplayByName", "#B )x")
        .procedure<&IDataDefine::fieldRecord>("fieldRecord", "!l )O")
        .procedure<&IDataDefine::defineRecord>("defineRecord", ")x");
}

}  // namespace kiv::dkmcommon
