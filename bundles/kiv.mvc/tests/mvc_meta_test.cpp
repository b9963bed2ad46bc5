// The class and enumeration metas and the meta manager with its meta-define and entity-define
// files: building members from definitions, type and member-path look-ups, entity definitions,
// the cell vocabulary in the factory and what reloads release.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kiv.grid/gridids.h"
#include "kiv.mvc/imodel.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/runtime/logcomponent.h"
#include "kivtest/classroute.h"
#include "kivtest/loglistener.h"
#include "mvctesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::mvc::ComponentList;
using kiv::mvc::EntityDefinition;
using kiv::mvc::IAttributeInfo;
using kiv::mvc::IBusinessObjectMeta;
using kiv::mvc::IEnumMeta;
using kiv::mvc::IMetaManager;
using kiv::mvc::IReferenceInfo;
using mvctest::parsedRecord;

// "Color" marks both of its items as default and "Device" gives the name "id" twice, so the tests
// can see which row wins. Invoice leads through Order to Customer, which makes a member path of
// three steps possible, and "loose" points at a class that is not defined. Changing a row here
// changes expected lists and counts in many tests below.
const char* const kMetaDefine = R"(meta{
  enumdefines{
    e{ string name="Color";
       i{ wstring label="红"; int32 value=1; bool isdefault=true; }
       i{ wstring label="绿"; int32 value=2; bool isdefault=true; } }
  }
  metaclassdefines{
    c{ string name="Device"; string primarykey="id";
       attribute{ string name="id"; string datatype="integer"; int32 length=16; }
       attribute{ string name="title"; string datatype="wstring"; string column="TITLE";
                  bool query=false; }
       attribute{ string name="scratch"; string datatype="string"; bool temp=true; }
       attribute{ string name="id"; string datatype="string"; }
       attribute{ string name="tint"; string datatype="Color"; } }
    c{ string name="Invoice"; string table="INVOICES";
       reference{ string name="order"; string referencetype="Order"; string foreignkey="ORDER_ID"; }
       reference{ string name="lines"; string referencetype="Line"; bool iscontainer=true; }
       reference{ string name="loose"; string referencetype="Nowhere"; }
       attribute{ string name="total"; string datatype="double"; } }
    c{ string name="Order";
       reference{ string name="customer"; string referencetype="Customer"; } }
    c{ string name="Customer"; attribute{ string name="name"; string datatype="string"; } }
    c{ string name="Line"; attribute{ string name="amount"; string datatype="double"; } }
  }
})";

// Names and types are written in mixed capitals on purpose: "Zeta" with type "Integer" is later
// found as "zeta" with type "integer". The rows "bad", "nodata" and "path" are expected to leave
// no registration in the factory. "twice" is defined two times with different renders, so that the
// surviving one can be told by its render name.
const char* const kEntityDefine = R"(entities{
  renderdefines{
    r{ wstring name="text"; string datatype="string"; string component="kiv.mvc.LineEditorRender"; }
    r{ wstring name="bad"; string datatype="string"; string component=":lib/evil.jm"; }
    r{ wstring name="nodata"; string component="kiv.mvc.BoolRender"; }
  }
  editordefines{
    e{ wstring name="line"; string datatype="string"; string component="kiv.mvc.LineEditor"; }
  }
  formators{ f{ wstring name="money"; string component="kiv.mvc.DoubleFormator"; } }
  validators{ v{ wstring name="int"; string component="kiv.mvc.IntValidator"; }
              v{ wstring name="path"; string component="/tmp/x.so"; } }
  formview{
    f{ string name="Zeta"; string type="Integer";
       render{ wstring name="text"; wstring formator="money"; }
       editor{ wstring name="line"; string filter="my.Filter"; int32 width=30; int32 height=20;
               string editattribute="title"; opt{ int32 n=1; } } }
    f{ string name="beta"; string type="integer"; bool isdefault=true;
       editor{ wstring name="spin"; } }
    f{ string name="alpha"; string type="integer"; }
    f{ string name="device"; string type="string"; editor{ string editattribute="tint"; } }
  }
  gridview{
    g{ string name="pic"; string type="blob"; render{ wstring name="image"; } }
    g{ string name="twice"; string type="string"; render{ wstring name="first"; } }
    g{ string name="twice"; string type="string"; render{ wstring name="second"; x{} } }
  }
})";

template <class I>
I* as(IComponent* component) {
    return kiv::interfaceCast<I>(component, I::kInterfaceId);
}

// The tests share this fixture's code but not its state: GoogleTest builds a new instance for each
// test, with its own directory and listener. Managers and metas come from make() of the base
// fixture.
class MvcMeta : public mvctest::MvcTest {
protected:
    // The base set-up comes first. A failed ASSERT here keeps the test body from running, so no
    // test writes into a directory that could not be made. The listener is connected before any
    // manager exists, which lets a test count the messages of the very first load.
    void SetUp() override {
        MvcTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        listener_.connectAll();
    }

    // A file under a fresh resource define name; the name is returned.
    std::string defineFile(const std::string& fileName, const Record& record, bool binary) {
        // The caller's file name is kept whole, extension included, because the loader's choice of
        // format is tested through it. The text passes through QString so that a path with
        // non-ASCII letters reaches the wide form intact.
        const std::wstring path =
            QDir(dir_.path()).filePath(QString::fromStdString(fileName)).toStdWString();
        // The flag decides the content and not the extension, so a test can put XML text under a
        // ".data" name. In the binary branch the QFile leaves scope at the closing brace, which
        // flushes and closes it before the define is registered and read.
        if (binary) {
            kiv::ByteArray bytes;
            EXPECT_TRUE(record.write(bytes));
            QFile file(QString::fromStdWString(path));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(reinterpret_cast<const char*>(bytes.getBuffer()), bytes.size());
        } else {
            EXPECT_EQ(kiv::writeXML(record, path), RESULT_OK);
        }
        // The counter is static because the fixture is rebuilt for each test while the process
        // goes on. The names run "...meta1", "...meta2" and so forth, so a define left by an
        // earlier test is not hit by a later one.
        static int serial = 0;
        const std::string name = "kiv.mvctest.file.meta" + std::to_string(++serial);
        EXPECT_TRUE(kiv::addResourceDefine(name, path, kiv::DEFINE_FILE));
        return name;
    }

    // Loads both constants into a new manager, the meta definitions first and the entity
    // definitions after them. A failed load is reported but does not stop the test; null comes
    // back only when the manager itself could not be had. By then the factory and the log already
    // hold the entries of the entity file.
    IMetaManager* loadedManager(const std::string& extension = ".xml", bool binary = false) {
        IMetaManager* manager = as<IMetaManager>(make(kiv::mvc::kMetaManagerClass));
        EXPECT_NE(manager, nullptr);
        if (manager == nullptr) return nullptr;
        EXPECT_EQ(manager->loadMetaDefine(
                      defineFile("meta" + extension, *parsedRecord(kMetaDefine), binary)),
                  RESULT_OK);
        EXPECT_EQ(manager->loadEntityDefine(
                      defineFile("entity.xml", *parsedRecord(kEntityDefine), false)),
                  RESULT_OK);
        return manager;
    }

    // A failed look-up is recorded with the name asked for, and the test runs on with whatever the
    // cast then gives. Callers that use the result at once therefore count on the class being in
    // the loaded definitions.
    static IBusinessObjectMeta* metaOf(IMetaManager* manager, const std::string& name) {
        IComponent* meta = nullptr;
        EXPECT_EQ(manager->getBusinessObjectMeta(name, meta), RESULT_OK) << name;
        return as<IBusinessObjectMeta>(meta);
    }

    // Works like metaOf one level down. The attribute returned is the one the class meta itself
    // keeps, so a setter called on it changes what later look-ups, listings and the manager see.
    static IAttributeInfo* attributeOf(IBusinessObjectMeta* meta, const std::string& name) {
        IComponent* found = nullptr;
        EXPECT_EQ(meta->findAttribute(name, found), RESULT_OK) << name;
        return as<IAttributeInfo>(found);
    }

    // The names of the class's persistent attributes, in their order.
    static std::vector<std::string> persistentNames(IBusinessObjectMeta* meta) {
        // The result code is dropped here; a failed listing shows itself as a wrong vector of
        // names in the caller. Repeated names are kept, since tests count on seeing "id" two
        // times.
        ComponentList persistent;
        meta->getPersistentAttributes(persistent);
        std::vector<std::string> names;
        for (IComponent* component : persistent) {
            std::string name;
            as<IAttributeInfo>(component)->getName(name);
            names.push_back(name);
        }
        return names;
    }

    // The tests read two channels: refusals by the metas themselves arrive on "图形界面", while the
    // manager's registrations and its complaints about repeated definitions arrive on "界面框架".
    // Counts on one are not disturbed by the other.
    std::vector<std::wstring> logged(const std::wstring& channel) const {
        return mvctest::loggedOn(listener_, channel);
    }

    // Deleted with its content when the fixture goes, so the files outlive every reload within one
    // test. A define name registered for such a file points at nothing afterwards.
    QTemporaryDir dir_;
    // Listens to the one log instance of the process. Its events pile up from SetUp on, so a test
    // that looks for its own messages has to allow for those the loading already wrote to the same
    // channel.
    kivtest::LogListener listener_{kiv::Log::instance()};
};

TEST_F(MvcMeta, EveryFormOfTheMetaDefineFileLoadsByItsExtensionAlone) {
    struct Case {
        const char* file;
        bool binary;
        kiv::RESULT result;
    };
    // The extension is compared without regard to capitals, as "b.XML" shows, and content has to
    // agree with it: "d.txt" holds good XML under an unknown extension, and "e.data" holds XML
    // text where the binary form is expected. Both are refused.
    const Case cases[] = {{"a.xml", false, RESULT_OK},
                          {"b.XML", false, RESULT_OK},
                          {"c.data", true, RESULT_OK},
                          {"d.txt", false, RESULT_NONE},
                          {"e.data", false, RESULT_NONE}};
    // A new manager for each case keeps the second check honest: "Device" can be present only
    // through this very load. The same expected result serves for both calls, as a refused file
    // must register nothing.
    for (const Case& c : cases) {
        IMetaManager* manager = as<IMetaManager>(make(kiv::mvc::kMetaManagerClass));
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->loadMetaDefine(defineFile(c.file, *parsedRecord(kMetaDefine), c.binary)),
                  c.result)
            << c.file;
        EXPECT_EQ(manager->hasBusinessObjectMeta("Device"), c.result) << c.file;
    }
    IMetaManager* manager = as<IMetaManager>(make(kiv::mvc::kMetaManagerClass));
    EXPECT_EQ(manager->loadMetaDefine("no.such.define"), RESULT_NONE);
    // A path in place of a define name is refused.
    const std::string name = defineFile("f.xml", *parsedRecord(kMetaDefine), false);
    std::wstring path;
    ASSERT_TRUE(kiv::getResourceDefine(name, path));
    // The file behind this path exists, is well formed and has an accepted extension, and it would
    // load under its define name. The refusal can thus come only from the argument being a path.
    EXPECT_EQ(manager->loadMetaDefine(QString::fromStdWString(path).toStdString()), RESULT_NONE);
}

TEST_F(MvcMeta, NamesOfEnumerationsAreLowerCasedAndClassNamesKeptAsWritten) {
    IMetaManager* manager = loadedManager();
    // Lower-casing happens when the enumeration is stored, not when it is asked for. "Color" from
    // the file is kept as "color", and a question with the capital finds nothing, so callers have
    // to lower the name themselves.
    EXPECT_EQ(manager->hasEnumMeta("color"), RESULT_OK);
    EXPECT_EQ(manager->hasEnumMeta("Color"), RESULT_NONE);
    EXPECT_EQ(manager->hasBusinessObjectMeta("Device"), RESULT_OK);
    EXPECT_EQ(manager->hasBusinessObjectMeta("device"), RESULT_NONE);
    std::string table;
    // Device names no table and so answers with its own class name; Invoice has one and answers
    // "INVOICES".
    metaOf(manager, "Device")->getTable(table);
    EXPECT_EQ(table, "Device");
    metaOf(manager, "Invoice")->getTable(table);
    EXPECT_EQ(table, "INVOICES");
}

TEST_F(MvcMeta, TypeInfoAnswersKindAndStorageTypeOfEachName) {
    IMetaManager* manager = loadedManager();
    struct Case {
        const char* name;
        int kind;
        int dataType;
    };
    // The table's names, then lengths around them, mixed capitals and other scripts, then every
    // length up to eight with its last (or middle) byte the one that decides.
    const Case cases[] = {
        {"integer", 0, 5},     {"double", 1, 9},     {"string", 2, 11},   {"wstring", 3, 12},
        {"bool", 4, 8},        {"date", 7, 20},      {"datetime", 6, 22}, {"time", 8, 21},
        {"image", 9, 13},      {"file", 10, 13},     {"dwg", 11, 13},     {"blob", 12, 13},
        {"Blob", 12, 13},      {"INTEGER", 0, 5},    {"Color", 5, 5},     {"color", 5, 5},
        {"enum", 13, -7},      {"whatever", 13, -7}, {"DateTime", 6, 22}, {"integers", 13, -7},
        {"", 13, -7},          {"dwg ", 13, -7},     {"bOOl", 4, 8},      {"ÄImage", 13, -7},
        {"dwgdwgdwg", 13, -7}, {"d", 13, -7},        {"dw", 13, -7},      {"DWG", 11, 13},
        {"dXg", 13, -7},       {"dwG", 11, 13},      {"bloB", 12, 13},    {"blox", 13, -7},
        {"imagE", 9, 13},      {"doublE", 1, 9},     {"wstrinG", 3, 12},  {"wstrinx", 13, -7},
        {"datetimE", 6, 22},   {"datetimx", 13, -7},
    };
    for (const Case& c : cases) {
        // The two starting values lie outside the table's real answers and show what was written.
        // For an unknown name such as "integers" the kind becomes 13 while the storage type stays
        // at -7, untouched, and the call still answers RESULT_OK. Callers must look at the kind to
        // learn that a type is unknown.
        int kind = -1;
        int dataType = -7;
        EXPECT_EQ(manager->getTypeInfo(c.name, kind, dataType), RESULT_OK);
        EXPECT_EQ(kind, c.kind) << c.name;
        EXPECT_EQ(dataType, c.dataType) << c.name;
    }
}

TEST_F(MvcMeta, AttributesTakeTheirDefaultsAndTypesFromTheManager) {
    IMetaManager* manager = loadedManager();
    IBusinessObjectMeta* device = metaOf(manager, "Device");
    std::string key;
    device->getPrimarykey(key);
    EXPECT_EQ(key, "id");
    IAttributeInfo* id = attributeOf(device, "id");
    std::string column;
    int length = 0;
    int dbType = 0;
    int variantType = 0;
    std::string dataType;
    id->getColumn(column);
    id->getLength(length);
    // The database type equals the kind that getTypeInfo gives, the variant type equals its
    // storage type. For "integer" that is 0 and 5; for the enumeration "tint" further down the
    // database type is 5. Mixing the two up would go unnoticed for enumerations, where both
    // numbers are 5.
    id->getDBDataType(dbType);
    id->getVariantDataType(variantType);
    id->getDataType(dataType);
    // The first of two attributes of one name keeps it.
    EXPECT_EQ(dataType, "integer");
    EXPECT_EQ(column, "id");
    EXPECT_EQ(length, 16);
    EXPECT_EQ(dbType, 0);
    EXPECT_EQ(variantType, 5);
    // No column was given for this attribute, so the column follows the name even after a rename:
    // "id" becomes "ident". For "title" below, the explicit column "TITLE" stays when the name
    // changes to "caption".
    id->setName("ident");
    id->getColumn(column);
    EXPECT_EQ(column, "ident");

    IAttributeInfo* title = attributeOf(device, "title");
    bool query = true;
    title->getQuery(query);
    title->getLength(length);
    EXPECT_FALSE(query);
    // The definition of "title" has no length, and 255 is what an attribute then answers.
    EXPECT_EQ(length, 255);
    title->setName("caption");
    title->getColumn(column);
    EXPECT_EQ(column, "TITLE");

    IAttributeInfo* scratch = attributeOf(device, "scratch");
    // The variable still holds false from "title", so the true seen next was really written by
    // this call. It is the default of an attribute whose definition has no query key.
    scratch->getQuery(query);
    EXPECT_TRUE(query);
    IAttributeInfo* tint = attributeOf(device, "tint");
    tint->getDBDataType(dbType);
    EXPECT_EQ(dbType, 5);

    ComponentList persistent;
    ASSERT_EQ(device->getPersistentAttributes(persistent), RESULT_OK);
    std::vector<std::string> names;
    for (IComponent* component : persistent) {
        std::string name;
        as<IAttributeInfo>(component)->getName(name);
        names.push_back(name);
    }
    // In definition order, the repeated name included and the temporary one left out.
    EXPECT_EQ(names, (std::vector<std::string>{"ident", "caption", "id", "tint"}));
}

// What each key gives an attribute of the class definition and one of an extension, which
// reads fewer keys; values of another kind leave the default.
TEST_F(MvcMeta, AttributesReadEachKeyOfTheirDefinition) {
    IMetaManager* manager = loadedManager();
    IBusinessObjectMeta* line = metaOf(manager, "Line");
    // One text of keys serves both the class definition and the extension, so any difference
    // between the two attributes comes from the reader and not from the input. "other" is a key
    // that neither reader knows; it must not make the definition fail.
    const char* const keys = R"keys(
        wstring label="温度设定值"; wstring tooltips="上限"; bool required=true;
        string column="TEMP_SET"; int32 length=8; string constrains="(range 0 99)";
        wstring docurl="doc://t"; wstring symbol="T"; wstring unit="℃"; bool query=false;
        bool temp=true; bool primarykey=true; string datatype="double"; int32 other=1; )keys";
    ASSERT_EQ(line->setMetaDefineData(*parsedRecord(
                  (std::string("d{ attribute{ string name=\"full\"; ") + keys + "} }").c_str())),
              RESULT_OK);
    ASSERT_EQ(line->extendMetaDefine(*parsedRecord(
                  (std::string("x{ attribute{ string name=\"extra\"; ") + keys + "} }").c_str())),
              RESULT_OK);
    // A second call adds to the class and does not replace it: "full" and "extra" are still found
    // after this one. The length is given as text here, which leads to the default 255 checked at
    // the end.
    ASSERT_EQ(line->setMetaDefineData(
                  *parsedRecord(R"(d{ attribute{ string name="odd"; string length="long"; } })")),
              RESULT_OK);
    struct Expected {
        const char* name;
        std::wstring docURL;
        std::wstring symbol;
        std::wstring unit;
        bool query;
        bool temp;
    };
    // Five keys are not read from an extension: docurl, symbol, unit, query and temp. "extra"
    // therefore has empty texts, stays in queries and is persistent, although its row says
    // otherwise.
    const Expected cases[] = {{"full", L"doc://t", L"T", L"℃", false, true},
                              {"extra", L"", L"", L"", true, false}};
    for (const Expected& c : cases) {
        IAttributeInfo* attribute = attributeOf(line, c.name);
        ASSERT_NE(attribute, nullptr) << c.name;
        std::wstring text;
        std::string narrow;
        int number = 0;
        bool flag = false;
        attribute->getLabel(text);
        EXPECT_EQ(text, L"温度设定值") << c.name;
        attribute->getToolTips(text);
        EXPECT_EQ(text, L"上限") << c.name;
        attribute->getRequired(flag);
        EXPECT_TRUE(flag) << c.name;
        attribute->getColumn(narrow);
        EXPECT_EQ(narrow, "TEMP_SET") << c.name;
        attribute->getLength(number);
        EXPECT_EQ(number, 8) << c.name;
        attribute->getConstrains(narrow);
        EXPECT_EQ(narrow, "(range 0 99)") << c.name;
        // The type name "double" has been resolved to storage type 9 for the extension's attribute
        // as well, the same number that the type table gives.
        attribute->getVariantDataType(number);
        EXPECT_EQ(number, 9) << c.name;
        attribute->getDocURL(text);
        EXPECT_EQ(text, c.docURL) << c.name;
        attribute->getSymbol(text);
        EXPECT_EQ(text, c.symbol) << c.name;
        attribute->getUnit(text);
        EXPECT_EQ(text, c.unit) << c.name;
        attribute->getQuery(flag);
        EXPECT_EQ(flag, c.query) << c.name;
        attribute->getTemp(flag);
        EXPECT_EQ(flag, c.temp) << c.name;
    }
    // Both rows carry primarykey=true. The extension came later and still did not take the key
    // away from "full".
    std::string key;
    line->getPrimarykey(key);
    EXPECT_EQ(key, "full");

    IAttributeInfo* odd = attributeOf(line, "odd");
    int length = 0;
    odd->getLength(length);
    EXPECT_EQ(length, 255);
    std::string column;
    odd->getColumn(column);
    EXPECT_EQ(column, "odd");
}

// An attribute asked for twice is one component, the one the listing gives too; released from
// outside it is gone from look-ups and the listing, and an extension may take its name again.
TEST_F(MvcMeta, AnAttributeIsOneComponentUntilItIsReleased) {
    IMetaManager* manager = loadedManager();
    IBusinessObjectMeta* device = metaOf(manager, "Device");
    IComponent* first = nullptr;
    IComponent* again = nullptr;
    ASSERT_EQ(device->findAttribute("title", first), RESULT_OK);
    ASSERT_EQ(device->findAttribute("title", again), RESULT_OK);
    EXPECT_EQ(first, again);
    ComponentList persistent;
    device->getPersistentAttributes(persistent);
    // The four are "id", "title", the second "id" and "tint"; "scratch" is temporary. The fixed
    // indexes 1 and 3 used below depend on that order, hence the ASSERT before them.
    ASSERT_EQ(persistent.size(), 4u);
    EXPECT_EQ(persistent[1], first);
    ComponentList twice;
    device->getPersistentAttributes(twice);
    // The casts compare the lists as plain vectors of pointers, which checks that the second
    // listing holds the identical components in the same order and not equal copies.
    EXPECT_EQ(static_cast<std::vector<IComponent*>&>(twice),
              static_cast<std::vector<IComponent*>&>(persistent));

    // Made temporary after it was made, the attribute leaves the listing.
    as<IAttributeInfo>(persistent[3])->setTemp(true);
    // From here on the pointer must not be used again. The class meta has to notice the release by
    // itself, since nothing tells it directly; the look-ups after this would otherwise hand out a
    // dead component.
    first->release();
    IComponent* found = nullptr;
    EXPECT_EQ(device->findAttribute("title", found), RESULT_NONE);
    int kind = 0;
    EXPECT_EQ(device->getMemberKind("title", kind), RESULT_NONE);
    EXPECT_EQ(persistentNames(device), (std::vector<std::string>{"id", "id"}));

    // The replacement is typed "string" where the first definition said "wstring", so the type
    // read below proves that a new attribute was made from the new row.
    ASSERT_EQ(device->extendMetaDefine(*parsedRecord(
                  R"(x{ attribute{ string name="title"; string datatype="string"; } })")),
              RESULT_OK);
    ASSERT_EQ(device->findAttribute("title", found), RESULT_OK);
    std::string dataType;
    as<IAttributeInfo>(found)->getDataType(dataType);
    EXPECT_EQ(dataType, "string");
    EXPECT_EQ(device->getMemberKind("title", kind), RESULT_OK);
}

// Made as something that is not an attribute, or not made at all: either way the row is gone
// for good and every question about its name agrees.
TEST_F(MvcMeta, AnAttributeThatCannotBeMadeIsGoneForEveryQuestion) {
    // The two targets fail in different ways: the first class id cannot be created, the second
    // creates a live component that has no attribute interface. The class meta has to treat both
    // alike.
    for (const char* target : {"kiv.mvctest.NoSuchAttribute", "kiv.mvc.EnumMeta"}) {
        SCOPED_TRACE(target);
        IMetaManager* manager = loadedManager();
        IBusinessObjectMeta* device = metaOf(manager, "Device");
        IComponent* found = nullptr;
        {
            // While this object lives, requests for the attribute class go to the target. The
            // block ends before the next look-up, which could then make the attribute but still
            // answers RESULT_NONE: the row was dropped at the first failure and is not tried
            // again.
            kivtest::ClassRoute failing("kiv.mvc.AttributeInfo", target,
                                        IAttributeInfo::kInterfaceId);
            EXPECT_EQ(device->findAttribute("title", found), RESULT_NONE);
        }
        EXPECT_EQ(device->findAttribute("title", found), RESULT_NONE);
        int kind = 0;
        EXPECT_EQ(device->getMemberKind("title", kind), RESULT_NONE);
        // The manager's questions by path go through the same class meta, so they must not find a
        // row that the meta has given up.
        EXPECT_EQ(manager->getMemberType("Device", "title", kind), RESULT_NONE);
        EXPECT_EQ(manager->getAttributeInfoByPath("Device", "title", found), RESULT_NONE);
        EXPECT_EQ(persistentNames(device), (std::vector<std::string>{"id", "id", "tint"}));

        // A later definition of the name takes it over.
        ASSERT_EQ(device->extendMetaDefine(*parsedRecord(
                      R"(x{ attribute{ string name="title"; string datatype="string"; } })")),
                  RESULT_OK);
        ASSERT_EQ(device->findAttribute("title", found), RESULT_OK);
        EXPECT_EQ(device->getMemberKind("title", kind), RESULT_OK);
        // Kind 1 stands for an attribute, as for "total" of Invoice in the test of references.
        EXPECT_EQ(kind, 1);
    }
}

TEST_F(MvcMeta, AReloadReleasesTheAttributesOfTheMetasItReplaces) {
    IMetaManager* manager = loadedManager();
    IComponent* id = nullptr;
    ASSERT_EQ(metaOf(manager, "Device")->findAttribute("id", id), RESULT_OK);
    // A weak handle is needed because the raw pointer says nothing once the component is gone.
    // After the reload, null here shows that the attribute was released together with the meta
    // that owned it.
    kiv::ComponentWeakHandle held(id);
    std::string define;
    // The manager remembers the define name it loaded from and gives it back, so the test can load
    // the same file again without knowing the generated name.
    manager->getMetaDefine(define);
    ASSERT_EQ(manager->loadMetaDefine(define), RESULT_OK);
    EXPECT_EQ(held.get(), nullptr);
    IComponent* fresh = nullptr;
    ASSERT_EQ(metaOf(manager, "Device")->findAttribute("id", fresh), RESULT_OK);
    int length = 0;
    // The length 16 comes from the file and shows that the new attribute was built from its
    // definition and not from defaults, which would give 255.
    as<IAttributeInfo>(fresh)->getLength(length);
    EXPECT_EQ(length, 16);
}

TEST_F(MvcMeta, ReferencesAreListedByNameAndKnowTheirKinds) {
    IMetaManager* manager = loadedManager();
    IBusinessObjectMeta* invoice = metaOf(manager, "Invoice");
    ComponentList references;
    ASSERT_EQ(invoice->getReferences(references), RESULT_OK);
    std::vector<std::string> names;
    for (IComponent* component : references) {
        std::string name;
        as<IReferenceInfo>(component)->getName(name);
        names.push_back(name);
    }
    // The file gives "order", "lines", "loose"; the listing sorts them by name, unlike attributes,
    // which keep the order of definition. "loose" is listed although its class "Nowhere" does not
    // exist, so a missing target does not remove a reference.
    EXPECT_EQ(names, (std::vector<std::string>{"lines", "loose", "order"}));
    IComponent* order = nullptr;
    ASSERT_EQ(invoice->findReference("order", order), RESULT_OK);
    std::string column;
    as<IReferenceInfo>(order)->getColumn(column);
    EXPECT_EQ(column, "ORDER_ID");
    IComponent* target = nullptr;
    as<IReferenceInfo>(order)->getReferenceType(target);
    // The reference leads to the very component the manager hands out for "Order", so a change
    // made through one is seen through the other. The column checked before comes from the
    // foreignkey of the definition.
    EXPECT_EQ(target, static_cast<IComponent*>(metaOf(manager, "Order")));

    // A reference flagged iscontainer gets a kind of its own, 3 in place of 2.
    const std::pair<const char*, int> kinds[] = {{"total", 1}, {"order", 2}, {"lines", 3}};
    for (const auto& [name, expected] : kinds) {
        int kind = 0;
        EXPECT_EQ(invoice->getMemberKind(name, kind), RESULT_OK) << name;
        EXPECT_EQ(kind, expected) << name;
    }
    // Starting at -1 shows that a name which is no member leaves the caller's variable alone.
    int kind = -1;
    EXPECT_EQ(invoice->getMemberKind("nothing", kind), RESULT_NONE);
    EXPECT_EQ(kind, -1);
}

TEST_F(MvcMeta, MemberPathsWalkTheReferences) {
    IMetaManager* manager = loadedManager();
    struct Case {
        const char* className;
        const char* path;
        kiv::RESULT result;
        int kind;
    };
    // Both '.' and '@' separate steps. "order.customer@name" goes from Invoice to Order, from
    // there to Customer, and ends at the attribute "name", kind 1. Leading dots are passed over,
    // but a path that ends in a separator or is empty has no last member and fails. "loose.name"
    // fails because there is no class to step into.
    const Case cases[] = {
        {"Invoice", "order.customer@name", RESULT_OK, 1},
        {"Invoice", "..total", RESULT_OK, 1},
        {"Invoice", "order.", RESULT_NONE, 0},
        {"Invoice", "", RESULT_NONE, 0},
        {"Invoice", "loose.name", RESULT_NONE, 0},
        {"Invoice", "lines", RESULT_OK, 3},
        {"Invoice", "order", RESULT_OK, 2},
        {"Nobody", "name", RESULT_NONE, 0},
    };
    for (const Case& c : cases) {
        int kind = 0;
        EXPECT_EQ(manager->getMemberType(c.className, c.path, kind), c.result) << c.path;
        EXPECT_EQ(kind, c.kind) << c.path;
    }
    IComponent* info = nullptr;
    EXPECT_EQ(manager->getAttributeInfoByPath("Invoice", "order.customer@name", info), RESULT_OK);
    std::string name;
    as<IAttributeInfo>(info)->getName(name);
    EXPECT_EQ(name, "name");
    EXPECT_EQ(manager->getReferenceInfoByPath("Invoice", "order", info), RESULT_OK);
    // Cleared because the successful call before it left a pointer here. It must stay null through
    // two refusals: "lines" is a container and "total" is an attribute, and neither counts as a
    // plain reference for this look-up.
    info = nullptr;
    EXPECT_EQ(manager->getReferenceInfoByPath("Invoice", "lines", info), RESULT_NONE);
    EXPECT_EQ(manager->getReferenceInfoByPath("Invoice", "total", info), RESULT_NONE);
    EXPECT_EQ(info, nullptr);
}

TEST_F(MvcMeta, FormViewDefinitionsAreFoundByNameTypeOrKind) {
    IMetaManager* manager = loadedManager();
    struct Case {
        const char* type;
        int kind;
        const char* name;
        const char* found;
    };
    // An empty name yields the default of the type, "beta" among three integer entries. A name is
    // lowered before the search, so "ZETA" finds "zeta". With type "integer" and kind 2 the type
    // text decides, not the kind, which would lead to "device". The type is not lowered: "Integer"
    // with an unknown name finds nothing.
    const Case cases[] = {
        {"integer", 0, "", "beta"},
        {"integer", 0, "ZETA", "zeta"},
        {"string", 2, "missing", "device"},
        {"integer", 2, "missing", "beta"},
        {"bool", 4, "", ""},
        {"Integer", 0, "missing", ""},
    };
    for (const Case& c : cases) {
        EntityDefinition define;
        // The call answers RESULT_OK even when nothing fits, so the name is the only sign of a
        // miss. The stale text shows that the definition is emptied and not left as it was.
        define.name = "stale";
        EXPECT_EQ(manager->findFormViewDefine(c.type, c.kind, c.name, define), RESULT_OK);
        EXPECT_EQ(define.name, c.found) << c.type << " " << c.name;
    }
    EntityDefinition zeta;
    Record records;
    ASSERT_EQ(manager->getFormViewDefine("zeta", zeta, records), RESULT_OK);
    EXPECT_EQ(zeta.type, "integer");
    EXPECT_EQ(zeta.kind, 0);
    EXPECT_EQ(zeta.renderName, L"text");
    EXPECT_EQ(zeta.renderFormator, L"money");
    EXPECT_EQ(zeta.filter, "my.Filter");
    EXPECT_EQ(zeta.width, 30);
    // The records are the render and the editor row of the entry. The editor's own count of 1 is
    // its nested "opt" record; plain values such as width are not counted.
    ASSERT_EQ(records.count(), 2u);
    EXPECT_EQ(records.at(0).keyword(), "render");
    EXPECT_EQ(records.at(1).keyword(), "editor");
    EXPECT_EQ(records.at(1).count(), 1u);
    EntityDefinition beta;
    ASSERT_EQ(manager->getFormViewDefine("beta", beta, records), RESULT_OK);
    // "beta" has an editor row without a filter and gets the object filter. "alpha" has no editor
    // at all, so its filter stays empty while the size is still 600 by 400.
    EXPECT_EQ(beta.filter, "kiv.mvc.ObjectFilter");
    EXPECT_EQ(beta.width, 600);
    EXPECT_EQ(beta.height, 400);
    EntityDefinition alpha;
    ASSERT_EQ(manager->getFormViewDefine("alpha", alpha, records), RESULT_OK);
    EXPECT_EQ(alpha.filter, "");
    EXPECT_EQ(alpha.width, 600);
    EXPECT_EQ(alpha.height, 400);
    EXPECT_EQ(alpha.editAttributeType, 0);
    EXPECT_EQ(alpha.source.empty(), false);

    EntityDefinition empty;
    manager->findFormViewDefine("bool", 4, "", empty);
    // A definition that was not found differs from one with defaults: its width is 0, not 600.
    EXPECT_EQ(empty.kind, 0);
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.filter, "");
}

// A second entity-define file replaces the definitions of the first in every look-up.
TEST_F(MvcMeta, AnEntityReloadReplacesEveryDefinition) {
    IMetaManager* manager = loadedManager();
    ASSERT_EQ(manager->loadEntityDefine(defineFile("second.xml", *parsedRecord(R"(entities{
      formview{ f{ string name="Omega"; string type="bool"; } }
      gridview{ g{ string name="pic"; string type="image"; } }
    })"),
                                                   false)),
              RESULT_OK);
    EntityDefinition define;
    Record records;
    EXPECT_EQ(manager->getFormViewDefine("zeta", define, records), RESULT_NONE);
    ASSERT_EQ(manager->getFormViewDefine("omega", define, records), RESULT_OK);
    EXPECT_EQ(define.kind, 4);
    // All four questions ask for type "integer", which the second file no longer has. "omega" is
    // found by its name although its type is "bool", while "zeta" and "beta" must not turn up
    // through the name, the type or the old default.
    const std::pair<const char*, const char*> byName[] = {
        {"OMEGA", "omega"}, {"omega", "omega"}, {"zeta", ""}, {"beta", ""}};
    for (const auto& [name, found] : byName) {
        define.name = "stale";
        EXPECT_EQ(manager->findFormViewDefine("integer", 0, name, define), RESULT_OK);
        EXPECT_EQ(define.name, found) << name;
    }
    ASSERT_EQ(manager->getGridViewDefine("pic", define), RESULT_OK);
    // The entry "pic" was a blob of kind 12 in the first file and is an image of kind 9 now.
    EXPECT_EQ(define.kind, 9);
    EXPECT_EQ(manager->getGridViewDefine("twice", define), RESULT_NONE);
}

TEST_F(MvcMeta, GridViewEntriesReplaceByNameAndKnowBlob) {
    IMetaManager* manager = loadedManager();
    EntityDefinition define;
    ASSERT_EQ(manager->getGridViewDefine("pic", define), RESULT_OK);
    EXPECT_EQ(define.kind, 12);
    ASSERT_EQ(manager->getGridViewDefine("twice", define), RESULT_OK);
    // Among grid-view entries the last of one name wins, the opposite of attributes, where the
    // first one stays. The look-up by name minds capitals, so "Twice" is not found.
    EXPECT_EQ(define.renderName, L"second");
    EXPECT_EQ(manager->getGridViewDefine("Twice", define), RESULT_NONE);
}

TEST_F(MvcMeta, ADefinitionOfAClassTakesItsEditAttribute) {
    IMetaManager* manager = loadedManager();
    IAttributeInfo* tint = attributeOf(metaOf(manager, "Device"), "tint");
    // Set on the live attribute after both files were loaded, and still seen in the definition
    // below. The constraint is thus read when the definition is asked for, not copied at load
    // time.
    tint->setConstrains("(range 1 2)");
    EntityDefinition define;
    Record records;
    // The class name "Device" leads to the entry "device", whose editor names "tint" as its edit
    // attribute. The attribute's type 5 and its constraint text are then put into the definition.
    // The grid view has no entry for this class, so the same question there fails.
    ASSERT_EQ(manager->getFormViewDefineOfClass("Device", define, records), RESULT_OK);
    EXPECT_EQ(define.editAttributeType, 5);
    EXPECT_EQ(define.editorAttributes, "(range 1 2)");
    EXPECT_EQ(manager->getGridViewDefineOfClass("Device", define, records), RESULT_NONE);
}

TEST_F(MvcMeta, TheFactoryHearsOnlyPlainClassIds) {
    IMetaManager* manager = loadedManager();
    // The journal follows the sections: renders, editors, formators, validators. For renders and
    // editors the data type stands before the name in the editor call and after "registerRender
    // string" in the render call, with formators and validators having no type.
    const std::vector<std::string> expected = {
        "registerRender string text kiv.mvc.LineEditorRender",
        "registerEditor string line kiv.mvc.LineEditor",
        "registerFormator money kiv.mvc.DoubleFormator",
        "registerValidator int kiv.mvc.IntValidator"};
    EXPECT_EQ(journalOf(manager->dbFactory()), expected);
    EXPECT_EQ(logged(L"界面框架").size(), 4u);
    // Each registration is a detail, not information.
    for (const auto& event : listener_.events) {
        // Other channels and other kinds of events also reach the listener and have levels of
        // their own, so they are passed over. The count of four was checked before, which keeps
        // this loop from passing with nothing to look at.
        if (event.kind != "add" || event.channel != L"界面框架") continue;
        EXPECT_TRUE(event.readable);
        EXPECT_FLOAT_EQ(event.level, 4.0f) << kiv::toString(event.text);
    }
}

TEST_F(MvcMeta, InstallingFormViewsDefinesOneEntityEachInKeyOrder) {
    IMetaManager* manager = loadedManager();
    EXPECT_EQ(manager->installFormViewDefines(nullptr), RESULT_NONE);
    IComponent* model = make(kiv::grid::kViewModelClass);
    ASSERT_EQ(manager->installFormViewDefines(model), RESULT_OK);
    // The file lists Zeta, beta, alpha, device; the model receives them sorted by the lowered
    // name. The type is lowered too, and entries of the grid view are not installed here.
    const std::vector<std::string> expected = {
        "addCellType alpha integer", "addCellType beta integer", "addCellType device string",
        "addCellType zeta integer"};
    EXPECT_EQ(journalOf(model), expected);
}

TEST_F(MvcMeta, NewObjectsTakeTheDefaultsOfPersistentAttributes) {
    IMetaManager* manager = loadedManager();
    IBusinessObjectMeta* device = metaOf(manager, "Device");
    // This has to come before the object is filled, because the record takes the defaults that
    // stand at that moment. The value 2 then reaches the record through "tint".
    attributeOf(device, "tint")->setDefaultValue(kiv::data::Variant(2));
    Record object;
    ASSERT_EQ(manager->initObjectRecord("Device", object), RESULT_OK);
    // A text other than the expected one is put in first, so the empty result shows that the
    // record really holds an empty "title". "scratch" is temporary, and its name is absent from
    // the record altogether.
    std::wstring title = L"x";
    EXPECT_TRUE(object.getValueByName("title", title));
    EXPECT_EQ(title, L"");
    std::string name;
    EXPECT_FALSE(object.getValueByName("scratch", name));
    int tint = 0;
    EXPECT_TRUE(object.getValueByName("tint", tint));
    EXPECT_EQ(tint, 2);
    // The integer attribute writes nothing; the later text attribute of its name an empty text.
    std::string id = "x";
    EXPECT_TRUE(object.getValueByName("id", id));
    EXPECT_EQ(id, "");
    EXPECT_EQ(manager->initObjectRecord("Nobody", object), RESULT_NONE);
    EXPECT_EQ(attributeOf(device, "tint")->writeDefaultValue(Record::nil()), RESULT_NONE);
}

TEST_F(MvcMeta, AnExtensionReportsRepeatedNames) {
    IMetaManager* manager = loadedManager();
    IBusinessObjectMeta* invoice = metaOf(manager, "Invoice");
    auto extension = parsedRecord(R"(x{
      attribute{ string name="total"; }
      attribute{ string name="note"; string datatype="wstring"; bool temp=true; }
      reference{ string name="order"; }
      attribute{ string name="late"; }
    })");
    // RESULT_NONE does not mean that nothing was added. "note" follows the repeated attribute and
    // is still taken; "late" follows the repeated reference and is not. A caller cannot undo a
    // failed extension by simply ignoring it.
    EXPECT_EQ(invoice->extendMetaDefine(*extension), RESULT_NONE);
    IComponent* found = nullptr;
    EXPECT_EQ(invoice->findAttribute("note", found), RESULT_OK);
    bool temp = true;
    as<IAttributeInfo>(found)->getTemp(temp);
    // The row says temp=true, but an extension does not read that key, so the attribute is
    // persistent.
    EXPECT_FALSE(temp);
    EXPECT_EQ(invoice->findAttribute("late", found), RESULT_NONE);
    const std::vector<std::wstring> expected = {L"BusinessObjectMetaImpl错误：属性total已经存在。",
                                                L"BusinessObjectMetaImpl错误：引用order已经存在。"};
    EXPECT_EQ(logged(L"图形界面"), expected);
    EXPECT_EQ(invoice->extendMetaDefine(Record::nil()), RESULT_NONE);
}

TEST_F(MvcMeta, AddingDefinitionsLogsRepeatedNamesAndKeepsTheNewOnes) {
    IMetaManager* manager = loadedManager();
    auto more = parsedRecord(R"(m{
      enumdefines{ e{ string name="COLOR"; } e{ string name="Size"; i{ int32 value=3; } } }
      metaclassdefines{ c{ string name="Device"; } c{ string name="Extra"; } }
    })");
    // "COLOR" is lowered first and so collides with the loaded "color". The repeated enumeration
    // and the repeated class make the whole call answer RESULT_NONE, yet "Size" and "Extra" next
    // to them are registered.
    EXPECT_EQ(manager->addMetaDefine(*more), RESULT_NONE);
    EXPECT_EQ(manager->hasEnumMeta("size"), RESULT_OK);
    EXPECT_EQ(manager->hasBusinessObjectMeta("Extra"), RESULT_OK);
    const std::vector<std::wstring> log = logged(L"界面框架");
    // Loading the entity file has already written registrations to this channel, so only the last
    // two messages are looked at. Enumerations are handled before classes, which fixes their
    // order. The ASSERT guards the index below.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], L"枚举定义color已存在。");
    EXPECT_EQ(log.back(), L"元信息定义Device已存在。");
}

// Many names, given out of order, each found by itself; a repeated one keeps its first row.
TEST_F(MvcMeta, EveryAttributeOfAWideClassIsFoundByItsName) {
    IMetaManager* manager = loadedManager();
    constexpr int kWide = 300;
    std::string text = R"(m{ metaclassdefines{ c{ string name="Wide"; )";
    for (int i = 0; i < kWide; ++i) {
        // 7919 and 300 have no common factor, so i * 7919 % 300 meets each number from 0 to 299
        // once, in mixed order: 0, 119, 238, 57 and so on. The largest product, 299 * 7919 =
        // 2367781, fits an int. A width sharing a factor with 7919 would repeat names.
        const int n = (i * 7919) % kWide;
        text += "attribute{ string name=\"a" + std::to_string(n) +
                "\"; string datatype=\"integer\"; } ";
    }
    // A second "a7" of another type comes as row 301. The loop below expects "integer" for all
    // names, so it would fail at n = 7 if the later row won.
    text += R"(attribute{ string name="a7"; string datatype="string"; } } } })";
    ASSERT_EQ(manager->addMetaDefine(*parsedRecord(text.c_str())), RESULT_OK);
    IBusinessObjectMeta* wide = metaOf(manager, "Wide");
    ASSERT_NE(wide, nullptr);
    for (int n = 0; n < kWide; ++n) {
        const std::string name = "a" + std::to_string(n);
        IComponent* found = nullptr;
        ASSERT_EQ(wide->findAttribute(name, found), RESULT_OK) << name;
        std::string dataType;
        as<IAttributeInfo>(found)->getDataType(dataType);
        EXPECT_EQ(dataType, "integer") << name;
    }
    IComponent* none = nullptr;
    // "a300" is the first number past the range, and "A7" differs from a real name just by its
    // capital.
    EXPECT_EQ(wide->findAttribute("a" + std::to_string(kWide), none), RESULT_NONE);
    EXPECT_EQ(wide->findAttribute("A7", none), RESULT_NONE);
    const std::vector<std::string> names = persistentNames(wide);
    // The listing has one entry more than there are distinct names, since the repeated "a7" keeps
    // its own row at the end. Its second entry is "a119", the order of definition and not a sorted
    // one.
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kWide + 1));
    EXPECT_EQ(names.front(), "a0");
    EXPECT_EQ(names[1], "a" + std::to_string(7919 % kWide));
    EXPECT_EQ(names.back(), "a7");
}

TEST_F(MvcMeta, AReloadReleasesTheMetasItReplaces) {
    IMetaManager* manager = loadedManager();
    IComponent* device = nullptr;
    ASSERT_EQ(manager->getBusinessObjectMeta("Device", device), RESULT_OK);
    IComponent* color = nullptr;
    ASSERT_EQ(manager->getEnumMeta("color", color), RESULT_OK);
    // The metas are watched through weak handles, because the raw pointers above are dead once the
    // reload has replaced what they point at.
    kiv::ComponentWeakHandle heldMeta;
    heldMeta.assign(device);
    kiv::ComponentWeakHandle heldEnum;
    heldEnum.assign(color);
    std::string define;
    manager->getMetaDefine(define);
    // Loading the same define again still replaces everything: both handles must be empty although
    // the new metas have the same names and content.
    ASSERT_EQ(manager->loadMetaDefine(define), RESULT_OK);
    EXPECT_EQ(heldMeta.get(), nullptr);
    EXPECT_EQ(heldEnum.get(), nullptr);
    EXPECT_EQ(manager->hasBusinessObjectMeta("Device"), RESULT_OK);
    // A failed reload keeps what is registered.
    EXPECT_EQ(manager->loadMetaDefine(defineFile("bad.txt", *parsedRecord(kMetaDefine), false)),
              RESULT_NONE);
    EXPECT_EQ(manager->hasBusinessObjectMeta("Device"), RESULT_OK);
}

TEST_F(MvcMeta, EnumerationsTakeTheFirstDefaultAndReleaseOldItems) {
    IComponent* component = make("kiv.mvc.EnumMeta");
    IEnumMeta* meta = as<IEnumMeta>(component);
    ASSERT_NE(meta, nullptr);
    struct Case {
        const char* define;
        std::size_t items;
        int defaultValue;
        kiv::RESULT defineRecord;
    };
    // One meta takes the three definitions in turn, so the order matters. Without a flag the first
    // item gives the default, 1. With two flags the first flagged one does, 6 and neither 5 nor 7.
    // The empty definition has no items and keeps the 6 from the case before, while its define
    // record is refused.
    const Case cases[] = {
        {R"(e{ i{ wstring label="a"; int32 value=1; } i{ wstring label="b"; int32 value=2; } })", 2,
         1, RESULT_OK},
        {R"(e{ i{ int32 value=5; } i{ int32 value=6; bool isdefault=true; }
               i{ int32 value=7; bool isdefault=true; } })",
         3, 6, RESULT_OK},
        {"e{}", 0, 6, RESULT_NONE},
    };
    // Holds the first item of the previous definition, so from the second round on the check
    // proves that setting a definition releases the old items. In the first round it is empty
    // anyway.
    kiv::ComponentWeakHandle oldItem;
    for (const Case& c : cases) {
        ASSERT_EQ(meta->setMetaDefineData(*parsedRecord(c.define)), RESULT_OK);
        EXPECT_EQ(oldItem.get(), nullptr) << c.define;
        ComponentList items;
        meta->getItems(items);
        EXPECT_EQ(items.size(), c.items) << c.define;
        if (!items.empty()) oldItem.assign(items.front());
        kiv::data::Variant value;
        meta->getDefaultValue(value);
        int number = 0;
        value.get(number);
        EXPECT_EQ(number, c.defaultValue) << c.define;
        Record copy;
        EXPECT_EQ(meta->getDefineRecord(copy), c.defineRecord) << c.define;
    }
    meta->setMetaDefineData(*parsedRecord(R"(e{ i{ wstring label="Red"; int32 value=1; } })"));
    IComponent* item = nullptr;
    EXPECT_EQ(meta->findItemByLabel(L"red", item), RESULT_NONE);
    EXPECT_EQ(meta->findItemByLabel(L"Red", item), RESULT_OK);
    EXPECT_NE(item, nullptr);

    IEnumMeta* named = as<IEnumMeta>(make("kiv.mvc.EnumMeta"));
    // This entry point reads the item's text from "name", where the other definitions use "label";
    // the item is found by label all the same.
    named->setComponentEnumDefine(
        *parsedRecord(R"(e{ i{ wstring name="on"; bool value=true; } })"));
    int kind = 0;
    named->getValueKind(kind);
    EXPECT_EQ(kind, 15);
    EXPECT_EQ(named->findItemByLabel(L"on", item), RESULT_OK);
}

TEST_F(MvcMeta, AReferenceTypeIsOnlyALiveClassMeta) {
    IComponent* reference = make("kiv.mvc.ReferenceInfo");
    IComponent* meta = make("kiv.mvc.BusinessObjectMeta");
    IComponent* other = make("kiv.mvc.AttributeInfo");
    struct Case {
        unsigned long long value;
        kiv::RESULT result;
    };
    // The property carries a component's address as a plain number, so the setter has to check
    // what is behind it. The accepted meta comes first on purpose: the live component of another
    // class and the number that belongs to no component must then both fail.
    const Case cases[] = {
        {static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(meta)), RESULT_OK},
        {static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(other)), RESULT_NONE},
        {0x5eedull, RESULT_NONE},
    };
    for (const Case& c : cases) {
        Record values;
        values.setValueByName("_referenceType", c.value);
        EXPECT_EQ(reference->setProperty("ReferenceType", values, kiv::Order::nil()), c.result);
    }
    IComponent* type = nullptr;
    as<IReferenceInfo>(reference)->getReferenceType(type);
    // The two refused values have not displaced the meta set by the first case.
    EXPECT_EQ(type, meta);
}

// The name a meta of interface I gives.
template <class I>
std::string nameOf(IComponent* component) {
    std::string name;
    as<I>(component)->getName(name);
    return name;
}

// Names with a NUL byte come back as other names from the stored forms (a text ends there):
// each meta refuses one where it is set, keeps the name it had and logs the refusal.
TEST_F(MvcMeta, NamesWithANulByteAreRefusedWhereTheyAreSet) {
    // Pairs the way a name is set with the way it is read, so one loop can serve all metas. The
    // owner is the class name with which the log message begins.
    struct Meta {
        const char* classId;
        const wchar_t* owner;
        std::function<kiv::RESULT(IComponent*, const std::string&)> set;
        std::function<std::string(IComponent*)> get;
    };
    // Attributes stand here twice because a name can enter through setName or through init, and
    // both ways have to refuse it. References are tried through init.
    const Meta metas[] = {
        {"kiv.mvc.BusinessObjectMeta", L"BusinessObjectMetaImpl",
         [](IComponent* c, const std::string& n) { return as<IBusinessObjectMeta>(c)->setName(n); },
         nameOf<IBusinessObjectMeta>},
        {"kiv.mvc.AttributeInfo", L"AttributeInfoImpl",
         [](IComponent* c, const std::string& n) { return as<IAttributeInfo>(c)->setName(n); },
         nameOf<IAttributeInfo>},
        {"kiv.mvc.AttributeInfo", L"AttributeInfoImpl",
         [](IComponent* c, const std::string& n) {
             return as<IAttributeInfo>(c)->init(n, L"标签", false, L"");
         },
         nameOf<IAttributeInfo>},
        {"kiv.mvc.ReferenceInfo", L"ReferenceInfoImpl",
         [](IComponent* c, const std::string& n) {
             return as<IReferenceInfo>(c)->init(n, L"标签", L"", false, false);
         },
         nameOf<IReferenceInfo>},
        {"kiv.mvc.EnumMeta", L"EnumMetaImpl",
         [](IComponent* c, const std::string& n) { return as<IEnumMeta>(c)->setName(n); },
         nameOf<IEnumMeta>},
    };
    const struct {
        // The lengths are given because a string made from the bare literal would end at the first
        // NUL: "a\0b" would become "a". The second column is how the log writes the same name,
        // with the NUL as a backslash and a zero.
        std::string name;
        const wchar_t* shown;
    } names[] = {{std::string("a\0b", 3), L"a\\0b"},
                 {std::string("\0", 1), L"\\0"},
                 {std::string("\0lead", 5), L"\\0lead"}};
    for (const Meta& meta : metas) {
        IComponent* component = make(meta.classId);
        ASSERT_NE(component, nullptr) << meta.classId;
        // A good name goes in first, which gives the refusals something to preserve. Without it,
        // an unchanged name could not be told from an emptied one.
        ASSERT_EQ(meta.set(component, "kept"), RESULT_OK) << meta.classId;
        for (const auto& name : names) {
            EXPECT_EQ(meta.set(component, name.name), RESULT_NONE) << meta.classId;
            EXPECT_EQ(meta.get(component), "kept") << meta.classId;
            const std::vector<std::wstring> log = logged(L"图形界面");
            // Calling back() on an empty vector is undefined, so this is an ASSERT. The last
            // message belongs to the refusal just made, since messages of earlier rounds stay in
            // the list.
            ASSERT_FALSE(log.empty());
            EXPECT_EQ(log.back(), std::wstring(meta.owner) + L"错误：名称" + name.shown +
                                      L"含有空字符，不能使用。");
        }
    }
}

// The binary definition file can carry a name that begins with NUL: that class, enumeration,
// attribute or reference is left out, the rest of the file loads; so from a record in memory.
TEST_F(MvcMeta, ADefinitionFileWithNulNamesLoadsWithoutThem) {
    auto define = parsedRecord(R"(meta{
      enumdefines{ e{ string name="~hue"; i{ int32 value=1; } } e{ string name="size"; } }
      metaclassdefines{
        c{ string name="~Ghost"; }
        c{ string name="Device";
           attribute{ string name="~x"; } attribute{ string name="id"; string datatype="integer"; }
           reference{ string name="~y"; string referencetype="Device"; }
           reference{ string name="self"; string referencetype="Device"; } }
      }
    })");
    // The definition is written to its binary form first and altered there, because the parsed
    // text above cannot carry the NUL itself. One byte is swapped for another, so the length and
    // every position in the buffer stay the same.
    kiv::ByteArray bytes;
    ASSERT_TRUE(define->write(bytes));
    // Each placeholder '~' becomes the NUL the file holds.
    unsigned char* buffer = bytes.getBuffer();
    int patched = 0;
    for (unsigned i = 0; i < bytes.size(); ++i) {
        if (buffer[i] == '~') {
            buffer[i] = 0;
            ++patched;
        }
    }
    // One each for "~hue", "~Ghost", "~x" and "~y". Another count would mean that the mark also
    // occurs elsewhere in the bytes or that a name was not stored as written, and the file would
    // not be the one meant.
    ASSERT_EQ(patched, 4);
    const QString path = QDir(dir_.path()).filePath("nul.data");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.getBuffer()), bytes.size());
    // Closed by hand because the object lives to the end of the test, while the manager reads the
    // file just below; buffered bytes might otherwise be missing.
    file.close();
    ASSERT_TRUE(
        kiv::addResourceDefine("kiv.mvctest.file.nulmeta", path.toStdWString(), kiv::DEFINE_FILE));
    IMetaManager* manager = as<IMetaManager>(make(kiv::mvc::kMetaManagerClass));
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->loadMetaDefine("kiv.mvctest.file.nulmeta"), RESULT_OK);
    // A name that starts with NUL could also have been stored as an empty text, so both spellings
    // are asked for.
    EXPECT_EQ(manager->hasBusinessObjectMeta(std::string("\0Ghost", 6)), RESULT_NONE);
    EXPECT_EQ(manager->hasBusinessObjectMeta(""), RESULT_NONE);
    EXPECT_EQ(manager->hasEnumMeta(std::string("\0hue", 4)), RESULT_NONE);
    EXPECT_EQ(manager->hasEnumMeta("size"), RESULT_OK);
    IBusinessObjectMeta* device = metaOf(manager, "Device");
    ASSERT_NE(device, nullptr);
    IComponent* found = nullptr;
    EXPECT_EQ(device->findAttribute("id", found), RESULT_OK);
    EXPECT_EQ(device->findReference("self", found), RESULT_OK);
    ComponentList attributes;
    device->getPersistentAttributes(attributes);
    // Just "id" is left of the two attributes, and "self" of the two references. The row left out
    // must not stay behind as a nameless entry.
    EXPECT_EQ(attributes.size(), 1u);
    ComponentList references;
    device->getReferences(references);
    EXPECT_EQ(references.size(), 1u);
    // One message for each name left out: the enumeration, the class, the attribute and the
    // reference.
    EXPECT_EQ(logged(L"图形界面").size(), 4u);

    // Added from memory, such a class is left out too, and the addition answers 0.
    Record more("m");
    Record& classes = more.get("metaclassdefines");
    // Here the NUL is put in directly with its length of 5, as no file or text parser stands in
    // between. The good class comes after the bad one, so finding "Late" shows that the addition
    // went on.
    classes.push("c").setValueByName("name", std::string("\0late", 5));
    classes.push("c").setValueByName("name", std::string("Late"));
    EXPECT_EQ(manager->addMetaDefine(more), RESULT_NONE);
    EXPECT_EQ(manager->hasBusinessObjectMeta("Late"), RESULT_OK);
    // Four messages from the file and one more for the class added from memory.
    EXPECT_EQ(logged(L"图形界面").size(), 5u);
}

}  // namespace
