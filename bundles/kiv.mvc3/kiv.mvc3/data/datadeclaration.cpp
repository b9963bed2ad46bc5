// The data-side interfaces: the data set, the data table, the providers and the parent-child
// relation, each with its procedures in table order (a property's accessors, getX and setX, first).

#include "kiv.mvc3/bundle.h"
#include "kiv.mvc3/idataproviders.h"
#include "kiv.mvc3/idataset.h"
#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/iparentchildrelation.h"

namespace kiv::mvc3 {

namespace {

// The requests every provider serves, in their table order.
template <class P>
void declareProviderRequests(kit::InterfaceBuilder<P>& provider) {
    // The template keyword is needed at each step because the builder's type depends on P. The
    // member pointers are taken through P, so an interface passed in must offer these seven
    // requests under these names. Inserting or moving an entry here shifts the later ones in the
    // table of each interface declared through this function, not just in one.
    provider.template procedure<&P::setDataSet>("setDataSet", "!ZEkiv.IComponent")
        .template procedure<&P::singleQuery>("singleQuery", "#C #C #x")
        .template procedure<&P::query>("query", "#x")
        .template procedure<&P::createTable>("createTable", "#C #C")
        .template procedure<&P::excute>("excute", "#C")
        .template procedure<&P::customQuery>("customQuery", "#x")
        .template procedure<&P::save>("save", "#A");
}

// The three provider interfaces share one block of requests, and what is their own goes before or
// after it: the record provider's DataURL accessors come first, the remote provider's on...
// procedures last. The local provider adds nothing of its own here; saveChanges, which the data
// set calls on it directly in C++, is not declared as a procedure.
void declareProviders(kit::BundleBuilder& bundle) {
    using R = IRecordDataProvider;
    auto record = bundle.interface<R>(R::kInterfaceId);
    record.property<&R::getDataURL, &R::setDataURL>("DataURL", ")C", "#C", {"_dataurl"});
    // Follows the property so that the accessors keep the leading places; called earlier, the
    // shared requests would take them.
    declareProviderRequests(record);
    auto local = bundle.interface<ILocalDataProvider>(ILocalDataProvider::kInterfaceId);
    declareProviderRequests(local);
    using M = IRemoteDataProvider;
    auto remote = bundle.interface<M>(M::kInterfaceId);
    declareProviderRequests(remote);
    // One procedure for each shared request except setDataSet, in the same order as the requests.
    // They all end in a flag and a text; onSingleQuery, onQuery and onSave have one more argument
    // in front.
    remote.procedure<&M::onSingleQuery>("onSingleQuery", "#x !7 #C")
        .procedure<&M::onQuery>("onQuery", "#x !7 #C")
        .procedure<&M::onCreateTable>("onCreateTable", "!7 #C")
        .procedure<&M::onExcute>("onExcute", "!7 #C")
        .procedure<&M::onCustomQuery>("onCustomQuery", "!7 #C")
        .procedure<&M::onSave>("onSave", "#A !7 #C");
}

// The signature strings follow the C++ parameters one by one and have to change with them.
// loadData(const Record&, bool, wstring&) is "#x !7 )C": the record passed in, the flag by value,
// the message filled for the caller. An empty string means no parameters, so the RESULT is then
// the whole answer.
void declareDataSet(kit::BundleBuilder& bundle) {
    using S = IDataSet;
    // A property names its getter before its setter, and the two signature strings come in that
    // same order: ")C" belongs to getConfigureURL, "#C" to setConfigureURL. Swapping one pair
    // without the other would describe the wrong method.
    bundle.interface<S>(S::kInterfaceId)
        .property<&S::getConfigureURL, &S::setConfigureURL>("ConfigureURL", ")C", "#C",
                                                            {"_configureURL"})
        .property<&S::getConfigure, &S::setConfigure>("Configure", ")x", "#x", {"_configure"})
        .procedure<&S::loadConfigure>("loadConfigure", "")
        .procedure<&S::getDataTable>("getDataTable", "#C )ZEkiv.IComponent")
        .procedure<&S::getDataTableNames>("getDataTableNames", "+C")
        .procedure<&S::getDataProvider>("getDataProvider", ")ZCkiv.mvc3.feature.DataProvider")
        .procedure<&S::loadData>("loadData", "#x !7 )C")
        .procedure<&S::updateData>("updateData", "#A")
        .procedure<&S::requestSave>("requestSave", "")
        .procedure<&S::save>("save", "")
        .procedure<&S::hasEmptyDataTable>("hasEmptyDataTable", ")7")
        .procedure<&S::clearData>("clearData", "")
        .procedure<&S::cancel>("cancel", "")
        .procedure<&S::afterQuery>("afterQuery", "")
        .procedure<&S::reportError>("reportError", "#C")
        .procedure<&S::afterSave>("afterSave", "")
        .procedure<&S::saveFailed>("saveFailed", "#C")
        .procedure<&S::attachDataTable>("attachDataTable", "!ZEkiv.IComponent")
        .procedure<&S::detachDataTable>("detachDataTable", "!ZEkiv.IComponent")
        .procedure<&S::reloadConfigure>("reloadConfigure", "");
}

// A setter and getter pair of the typed value family.
template <auto Set, auto Get>
void typedPair(kit::InterfaceBuilder<IDataTable>& table, const std::string& type,
               const std::string& code) {
    // Adds two entries, the setter first, which is the reverse of a property's order. With type
    // "Int32" and code "l" they are setInt32 as "#B #C !l" and getInt32 as "#B #C )l": the same
    // two leading arguments, then the value going in or coming out. Only the second call needs the
    // template keyword, as its builder's type depends on Set.
    table.procedure<Set>("set" + type, "#B #C !" + code)
        .template procedure<Get>("get" + type, "#B #C )" + code);
}

// Twenty pairs make forty consecutive entries of the data table's interface. The order of the
// calls is the order in the table, so a new type put between two others moves all entries after
// it, including those declared once this function has returned.
void declareTypedValues(kit::InterfaceBuilder<IDataTable>& t) {
    using T = IDataTable;
    typedPair<&T::setInt32, &T::getInt32>(t, "Int32", "l");
    typedPair<&T::setFloat, &T::getFloat>(t, "Float", "s");
    typedPair<&T::setDouble, &T::getDouble>(t, "Double", "r");
    typedPair<&T::setString, &T::getString>(t, "String", "B");
    typedPair<&T::setWString, &T::getWString>(t, "WString", "C");
    typedPair<&T::setBool, &T::getBool>(t, "Bool", "7");
    typedPair<&T::setDate, &T::getDate>(t, "Date", "L");
    typedPair<&T::setTime, &T::getTime>(t, "Time", "K");
    typedPair<&T::setDateTime, &T::getDateTime>(t, "DateTime", "I");
    typedPair<&T::setInt8, &T::getInt8>(t, "Int8", "h");
    typedPair<&T::setUInt8, &T::getUInt8>(t, "UInt8", "i");
    typedPair<&T::setInt16, &T::getInt16>(t, "Int16", "j");
    typedPair<&T::setUInt16, &T::getUInt16>(t, "UInt16", "k");
    typedPair<&T::setUInt32, &T::getUInt32>(t, "UInt32", "1");
    typedPair<&T::setInt64, &T::getInt64>(t, "Int64", "n");
    typedPair<&T::setUInt64, &T::getUInt64>(t, "UInt64", "0");
    typedPair<&T::setChar, &T::getChar>(t, "Char", "8");
    typedPair<&T::setWChar, &T::getWChar>(t, "WChar", "l");
    typedPair<&T::setByte, &T::getByte>(t, "Byte", "9");
    typedPair<&T::setByteArray, &T::getByteArray>(t, "ByteArray", "A");
}

// The table's interface is declared in three stretches on one builder: properties and general
// procedures, the typed value pairs, then sharing, saving and relations. The builder is kept in a
// variable so that a helper can add the middle stretch.
void declareDataTable(kit::BundleBuilder& bundle) {
    using T = IDataTable;
    auto table = bundle.interface<T>(T::kInterfaceId);
    // Some questions are answered by the RESULT alone and have an empty signature, such as hasLog,
    // while others, such as isModified or count, fill an output argument. A caller has to test the
    // one that applies.
    table.property<&T::getName, &T::setName>("Name", ")C", "#C", {"_name"})
        .property<&T::getMetaID, &T::setMetaID>("MetaID", ")C", "#C", {"_metaID"})
        .property<&T::getAutoEdit, &T::setAutoEdit>("AutoEdit", ")7", "!7", {"_autoEdit"})
        .property<&T::getReadOnly, &T::setReadOnly>("ReadOnly", ")7", "!7", {"_readOnly"})
        .property<&T::getThrowChangedEvent, &T::setThrowChangedEvent>("ThrowChangedEvent", ")7",
                                                                      "!7", {"_throwChangedEvent"})
        .procedure<&T::hasMetaDefine>("hasMetaDefine", "")
        .procedure<&T::suspendEvents>("suspendEvents", "")
        .procedure<&T::resumeEvents>("resumeEvents", "")
        .procedure<&T::getTable>("getTable", ")P")
        .procedure<&T::objectIndex>("objectIndex", "#B )l")
        .procedure<&T::readData>("readData", "#A )C")
        .procedure<&T::readLog>("readLog", "#C #A")
        .procedure<&T::removeObjects>("removeObjects", "*B")
        .procedure<&T::clearObjects>("clearObjects", "")
        .procedure<&T::setValue>("setValue", "#B #C #ZBkiv.BField")
        .procedure<&T::getValue>("getValue", "#B #C )ZBkiv.BField")
        .procedure<&T::clearValue>("clearValue", "#B #C")
        .procedure<&T::setVariant>("setVariant", "#B #C #ZBkiv.data.Variant")
        .procedure<&T::getVariant>("getVariant", "#B #C )ZBkiv.data.Variant")
        .procedure<&T::getIdArray>("getIdArray", "+B")
        .procedure<&T::getLogState>("getLogState", "#B )7")
        .procedure<&T::writeLog>("writeLog", ")x")
        .procedure<&T::hasLog>("hasLog", "")
        .procedure<&T::getFieldType>("getFieldType", "#C )l")
        .procedure<&T::appendObject>("appendObject", ")B")
        .procedure<&T::appendObjectById>("appendObjectById", "#B )l")
        .procedure<&T::deleteObject>("deleteObject", "#B")
        .procedure<&T::removeObjectUnlogged>("removeObjectUnlogged", "#B")
        .procedure<&T::resize>("resize", "!l +B")
        .procedure<&T::cancel>("cancel", "")
        .procedure<&T::count>("count", ")l");
    // The place of this call matters: the typed pairs belong right after count and before
    // setObjectFieldTable.
    declareTypedValues(table);
    // setObjectFieldTable and shareTable take a kiv.mvc3.IDataTable, so a caller holding a plain
    // component has to cast it first, as the data set does before sharing. Views and relations are
    // passed as kiv.IComponent.
    table.procedure<&T::setObjectFieldTable>("setObjectFieldTable", "#C !ZEkiv.mvc3.IDataTable")
        .procedure<&T::addDataView>("addDataView", "!ZEkiv.IComponent")
        .procedure<&T::removeDataView>("removeDataView", "!ZEkiv.IComponent")
        .procedure<&T::shareTable>("shareTable", "!ZEkiv.mvc3.IDataTable")
        .procedure<&T::detachTable>("detachTable", "")
        .procedure<&T::isModified>("isModified", ")7")
        .procedure<&T::getLogInfo>("getLogInfo", ")x")
        .procedure<&T::save>("save", "")
        .procedure<&T::cancelDataSet>("cancelDataSet", "")
        .procedure<&T::hasParentRelation>("hasParentRelation", ")7")
        .procedure<&T::getLinkField>("getLinkField", ")C")
        .procedure<&T::relationChanged>("relationChanged", "!l")
        .procedure<&T::filterByParent>("filterByParent", "#B")
        .procedure<&T::addChildRelation>("addChildRelation", "!ZEkiv.IComponent")
        .procedure<&T::removeChildRelation>("removeChildRelation", "!ZEkiv.IComponent")
        .procedure<&T::setParentRelation>("setParentRelation", "!ZEkiv.IComponent")
        .procedure<&T::deleteByParent>("deleteByParent", "#B")
        .procedure<&T::childChanged>("childChanged", "!l")
        .procedure<&T::setCurrentObject>("setCurrentObject", "#B #C !7")
        .procedure<&T::getParentObjectId>("getParentObjectId", ")B");
}

void declareRelation(kit::BundleBuilder& bundle) {
    using R = IParentChildRelation;
    // Relation is one property with two values, so its accessors have two arguments each and two
    // names stand in the braces, parent field first. The names must stay in the order of the
    // arguments.
    bundle.interface<R>(R::kInterfaceId)
        .property<&R::getRelation, &R::setRelation>("Relation", ")C )C", "#C #C",
                                                    {"_parentFieldName", "_childFieldName"})
        .property<&R::getCascadeDelete, &R::setCascadeDelete>("CascadeDelete", ")7", "!7",
                                                              {"_cascadeDelete"})
        .procedure<&R::setParentObject>("setParentObject", "#B !7")
        .procedure<&R::getParentObject>("getParentObject", ")B )7")
        .procedure<&R::getParentKeyValue>("getParentKeyValue", ")ZBkiv.BField")
        .procedure<&R::parentObjectRemoved>("parentObjectRemoved", "#B")
        .procedure<&R::cancelChild>("cancelChild", "")
        .procedure<&R::childChanged>("childChanged", "!l")
        .procedure<&R::isChildModified>("isChildModified", ")7");
}

}  // namespace

// Each helper declares complete interfaces on the same bundle builder, so a new interface of this
// family needs its declaration in one of them or a further call here.
void declareDataInterfaces(kit::BundleBuilder& bundle) {
    declareProviders(bundle);
    declareDataSet(bundle);
    declareDataTable(bundle);
    declareRelation(bundle);
}

}  // namespace kiv::mvc3
