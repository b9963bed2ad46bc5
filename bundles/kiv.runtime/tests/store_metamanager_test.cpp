/*
 * Checks how value type and table definitions are found, loaded from feature files, built from
 * records and remembered. An id such as mt.pkg.Units.metameta.Speed names a feature, a kind and an
 * entry; the first look-up reads the feature's file from a registered folder, and later ones
 * return the same object. The fixture writes two features that refer to each other and registers
 * their folder once for its suite. Other tests use ids or folders of their own, because loaded
 * definitions and remembered misses outlive a test. The rest covers the fields themselves: their
 * indexes, part names and dynamic values.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "kiv/data/record.h"
#include "kiv/resources/featurefile.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/store/tablemetamanager.h"
#include "kivtest/runname.h"
#include "tempdir.h"

using kiv::BFieldType;
using kiv::BMetaDefine;
using kiv::BTableMetaMetaDefine;
using kiv::getMetaManager;
using kiv::data::Record;
namespace type = kiv::type;

namespace {

using kivtest::writeFile;

// Feature files in a search folder of the process (ids are unique to this file: the manager
// lives as long as the process).
class MetaManagerFiles : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The files are written before their folder is
    // registered, so that the first look-up of an id already finds them.
    static void SetUpTestSuite() {
        dir_ = new kivtest::TempDir;
        std::filesystem::create_directory(dir_->file("featuredefines"));
        // Speed is a usable value type, while Bad names the unknown storage type int33 and must be
        // refused without spoiling its neighbours. Point gives the other feature a definition with
        // two fields to expand.
        writeFile(dir_->file("featuredefines/mt.pkg.Units.xml"),
                  "<root><metametas>"
                  "<m name..kiv_wstring=\"Speed\" valuetype..kiv_string=\"double\"/>"
                  "<m name..kiv_wstring=\"Bad\" valuetype..kiv_string=\"int33\"/>"
                  "</metametas><metas>"
                  "<meta name..kiv_wstring=\"Point\">"
                  "<field name..kiv_wstring=\"x\" metameta..kiv_wstring=\"Speed\"/>"
                  "<field name..kiv_wstring=\"y\" metameta..kiv_wstring=\"int32\"/>"
                  "</meta></metas></root>");
        // Both forms: only the record text is read.
        writeFile(
            dir_->file("featuredefines/mt.pkg.Plant.mdf"),
            "root{ metametas{ m{ wstring name = 'Level' string valuetype = 'int32' } }"
            " metas{"
            "  meta{ wstring name = 'Pump' wstring tablename = '泵表'"
            "   field{ wstring name = 'speed' wstring metameta = 'mt.pkg.Units.metameta.Speed' "
            "default = 5 }"
            "   field{ wstring name = 'level' wstring metameta = 'Level' wstring category = 'UI' }"
            "   field{ wstring name = 'level' wstring metameta = 'int32' }"
            "   valuereference{ wstring name = 'pos' wstring meta = 'mt.pkg.Units.meta.Point' }"
            "   valuereference{ wstring name = 'gone' wstring meta = 'Nothing' }"
            "   singlereference{ wstring name = 'owner' wstring meta = 'Site' }"
            "   dynamicfield{ wstring name = 'extra' wstring typelabel = '类别'"
            "    type{ wstring name = 'lvl' wstring metameta = 'Level' }"
            "    type{ wstring name = 'pt' wstring meta = 'mt.pkg.Units.meta.Point' }"
            "    type{ wstring name = 'none' wstring metameta = 'Missing' }"
            "    other{ wstring name = 'skip' wstring metameta = 'Level' } }"
            "  }"
            "  meta{ wstring name = 'Pump' }"
            "  meta{ wstring name = 'Big' includes{ i{ wstring meta = 'Pump' } }"
            "   field{ wstring name = 'own' wstring metameta = 'bool' } }"
            "  meta{ wstring name = 'Broken' field{ wstring name = 'a' wstring metameta = 'Nope' } "
            "}"
            " } }");
        writeFile(
            dir_->file("featuredefines/mt.pkg.Plant.xml"),
            "<root><metametas><m name..kiv_wstring=\"FromXml\" valuetype..kiv_string=\"int32\"/>"
            "</metametas></root>");
        kiv::appendResourcePath(std::wstring(dir_->path().begin(), dir_->path().end()),
                                L"meta test");
    }
    static void TearDownTestSuite() { delete dir_; }
    // Static because gtest makes a new fixture object for each test, while the folder has to serve
    // the whole suite.
    static kivtest::TempDir* dir_;
};
kivtest::TempDir* MetaManagerFiles::dir_ = nullptr;

TEST_F(MetaManagerFiles, ValueTypesLoadOnDemandWithQualifiedIds) {
    const BTableMetaMetaDefine& speed =
        getMetaManager().getMetaMetaDefine(std::wstring(L"mt.pkg.Units.metameta.Speed"));
    ASSERT_TRUE(speed.isValid());
    EXPECT_EQ(speed.name(), L"mt.pkg.Units.metameta.Speed");
    EXPECT_EQ(speed.storageType(), type::TYPE_DOUBLE);
    // Bad stands in the file but has an unknown storage type, and None does not stand there at
    // all. Both give back a definition that is not valid, so callers test isValid() on the result.
    EXPECT_FALSE(
        getMetaManager().getMetaMetaDefine(std::wstring(L"mt.pkg.Units.metameta.Bad")).isValid());
    EXPECT_FALSE(
        getMetaManager().getMetaMetaDefine(std::wstring(L"mt.pkg.Units.metameta.None")).isValid());
    // Comparing addresses shows that the narrow and the wide form of an id reach one shared
    // definition, not two equal ones.
    EXPECT_EQ(&getMetaManager().getMetaMetaDefine(std::string("mt.pkg.Units.metameta.Speed")),
              &speed);
}

TEST_F(MetaManagerFiles, RecordTextIsReadBeforeXml) {
    // Level stands only in the record text and FromXml only in the XML of the same feature, so the
    // pair shows which file was read. The two forms are not merged.
    EXPECT_TRUE(
        getMetaManager().getMetaMetaDefine(std::wstring(L"mt.pkg.Plant.metameta.Level")).isValid());
    EXPECT_FALSE(getMetaManager()
                     .getMetaMetaDefine(std::wstring(L"mt.pkg.Plant.metameta.FromXml"))
                     .isValid());
}

TEST_F(MetaManagerFiles, MetaDefinitionFromFile) {
    const BMetaDefine& pump =
        getMetaManager().getMetaDefine(std::wstring(L"mt.pkg.Plant.meta.Pump"));
    ASSERT_TRUE(pump.isValid());
    EXPECT_EQ(pump.tableName(), L"泵表");
    EXPECT_EQ(pump.type(), BMetaDefine::STATIC);
    // The first "level" stays; "gone" names no definition and adds nothing.
    std::vector<std::wstring> names;
    // With both flags false the names come sorted. The value reference "pos" has no entry of its
    // own: it is replaced by one field for each field of Point, pos.x and pos.y.
    pump.getFieldNames(names, false, false);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"extra", L"level", L"owner", L"pos.x", L"pos.y",
                                                L"speed"}));
    const BMetaDefine::Field& level = pump.fieldAt(L"level");
    // The two "level" fields differ in type, Level and int32, so the type tells which one stayed.
    // The short name Level is completed with the feature it stands in.
    EXPECT_EQ(level.metameta().name(), L"mt.pkg.Plant.metameta.Level");
    EXPECT_FALSE(level.needWriteLog());
    // The file gives the default as a bare 5; it is held in the storage type of the field's value
    // type, here double, and so reads as 5.0.
    EXPECT_EQ(pump.fieldAt(L"speed").defaultValue().type(), type::TYPE_DOUBLE);
    EXPECT_EQ(pump.fieldAt(L"speed").defaultValue().toDouble(), 5.0);
    // An expanded field remembers the definition it came from and takes its value type from there:
    // x in Point is a Speed, hence double.
    EXPECT_EQ(pump.fieldAt(L"pos.x").referedMetaId(), L"mt.pkg.Units.meta.Point");
    EXPECT_EQ(pump.fieldAt(L"pos.x").metameta().storageType(), type::TYPE_DOUBLE);
    EXPECT_EQ(pump.fieldAt(L"owner").fieldType(), kiv::BFIELD_SINGLE_REFERENCE);
    // No definition named Site is set up here, yet the field stays and its id is completed with
    // the feature. A single reference thus keeps an id without needing its target, unlike the
    // value reference "gone", which adds nothing. Its default is a text.
    EXPECT_EQ(pump.fieldAt(L"owner").referedMetaId(), L"mt.pkg.Plant.meta.Site");
    EXPECT_EQ(pump.fieldAt(L"owner").defaultValue().type(), type::TYPE_STR);

    // Indexes stay dense: 0 .. count-1.
    std::vector<std::wstring> byIndex;
    // The first flag asks for the names by index. A gap in the indexes would make this list and
    // count() disagree.
    pump.getFieldNames(byIndex, true, false);
    EXPECT_EQ(byIndex.size(), static_cast<size_t>(pump.count()));
    std::vector<std::wstring> noUi;
    // The second flag leaves out "level", the one field here with the category 'UI', so the list
    // is one name shorter.
    pump.getFieldNames(noUi, true, true);
    EXPECT_EQ(noUi.size(), byIndex.size() - 1);
}

TEST_F(MetaManagerFiles, DynamicFieldItems) {
    const BMetaDefine& pump =
        getMetaManager().getMetaDefine(std::wstring(L"mt.pkg.Plant.meta.Pump"));
    const BMetaDefine::Field& extra = pump.fieldAt(L"extra");
    ASSERT_EQ(extra.fieldType(), kiv::BFIELD_DYNAMIC);
    // The choice of type is a field of its own, named after the dynamic field with "*" added; its
    // label is the typelabel of the definition.
    EXPECT_EQ(extra.dynamicTypeField().name(), L"extra*");
    EXPECT_EQ(extra.dynamicTypeField().label(), L"类别");
    EXPECT_EQ(extra.dynamicTypeField().fieldType(), kiv::BFIELD_DYNAMIC_TYPE);
    const auto& items = extra.dynamicItems();
    // Of the four children two remain. "none" names a value type that does not exist, and "skip"
    // stands under the keyword other instead of type.
    ASSERT_EQ(items.size(), 2u);
    const BMetaDefine::Field& lvl = items.at("lvl");
    // The value part is called "extra@", without the item's name; the item shows in the referred
    // id, "extra@lvl".
    EXPECT_EQ(lvl.name(), L"extra@");
    EXPECT_EQ(lvl.referedMetaId(), L"extra@lvl");
    EXPECT_EQ(lvl.valueType(), type::TYPE_INT32);
    const BMetaDefine::Field& pt = items.at("pt");
    // An item that names a definition instead of a value type is itself dynamic and holds one
    // sub-item per field of Point. Their names carry the sub-field, as in "extra@y", and y has
    // index 1 because it comes second in Point.
    EXPECT_EQ(pt.fieldType(), kiv::BFIELD_DYNAMIC);
    ASSERT_EQ(pt.dynamicItems().size(), 2u);
    EXPECT_EQ(pt.dynamicItems().at("y").name(), L"extra@y");
    EXPECT_EQ(pt.dynamicItems().at("y").index(), 1);
}

TEST_F(MetaManagerFiles, DynamicFieldValues) {
    const BMetaDefine& pump =
        getMetaManager().getMetaDefine(std::wstring(L"mt.pkg.Plant.meta.Pump"));
    const BMetaDefine::Field& extra = pump.fieldAt(L"extra");
    ASSERT_EQ(extra.fieldType(), kiv::BFIELD_DYNAMIC);
    // The keyword of the record says which item is current, so this record starts out as an "lvl"
    // without a value.
    Record value("lvl");
    const kiv::data::Variant seven(std::string("7"));
    // The text "7" is converted to the item's storage type on the way in, which is why it reads
    // back as the int32 7.
    EXPECT_TRUE(extra.setDynamicFieldValue(value, seven.type(), seven.const_value()));
    kiv::data::Variant::Value raw{};
    bool ok = false;
    // The return value is the definition of the current item, by reference, while the value itself
    // goes to raw. Look at raw only when ok is true.
    EXPECT_EQ(&extra.getDynamicFieldValue(value, raw, ok), &extra.dynamicItems().at("lvl"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(raw.i32, 7);
    // Unknown item: the record stays as it is; the current item keeps its values.
    EXPECT_FALSE(extra.setDynamicFieldType(value, "none"));
    EXPECT_TRUE(extra.setDynamicFieldType(value, "lvl"));
    EXPECT_EQ(value.propertyCount(), 1u);
    // Writing with TYPE_UNKNOW removes the value: the property count goes from 1 to 0, the keyword
    // stays usable, and the next read reports ok as false.
    EXPECT_TRUE(extra.setDynamicFieldValue(value, type::TYPE_UNKNOW, raw));
    EXPECT_EQ(value.propertyCount(), 0u);
    extra.getDynamicFieldValue(value, raw, ok);
    EXPECT_FALSE(ok);

    // A multi-value item: sub-values under the sub-field names.
    EXPECT_TRUE(extra.setDynamicFieldType(value, "pt"));
    EXPECT_EQ(value.keyword(), "pt");
    const kiv::data::Variant half(0.5);
    EXPECT_TRUE(extra.setDynamicFieldValue(value, "x", half.type(), half.const_value()));
    // Point has x and y but no z, so the write is refused although the value would fit a double.
    EXPECT_FALSE(extra.setDynamicFieldValue(value, "z", half.type(), half.const_value()));
    EXPECT_EQ(&extra.getDynamicFieldValue(value, "x", raw, ok),
              &extra.dynamicItems().at("pt").dynamicItems().at("x"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(raw.d, 0.5);
    // y is a known sub-field that was never written: the read gives no value and reports that
    // through ok.
    extra.getDynamicFieldValue(value, "y", raw, ok);
    EXPECT_FALSE(ok);
    // A sub-value can be removed once. The second call finds nothing to remove and returns false.
    EXPECT_TRUE(extra.setDynamicFieldValue(value, "x", type::TYPE_UNKNOW, raw));
    EXPECT_FALSE(extra.setDynamicFieldValue(value, "x", type::TYPE_UNKNOW, raw));
    // A plain field has no dynamic values.
    EXPECT_FALSE(pump.fieldAt(L"speed").getDynamicField(value).isValid());
    EXPECT_FALSE(pump.fieldAt(L"speed").setDynamicFieldType(value, "lvl"));
}

TEST_F(MetaManagerFiles, IncludesMergeAndFirstDefinitionWins) {
    const BMetaDefine& big = getMetaManager().getMetaDefine(std::wstring(L"mt.pkg.Plant.meta.Big"));
    ASSERT_TRUE(big.isValid());
    // Big itself declares only "own"; "speed" arrives through its includes entry for Pump, and the
    // included definition is also recorded for isInclude.
    EXPECT_TRUE(big.fieldAt(L"speed").isValid());
    EXPECT_TRUE(big.fieldAt(L"own").isValid());
    EXPECT_TRUE(
        big.isInclude(getMetaManager().getMetaDefine(std::wstring(L"mt.pkg.Plant.meta.Pump"))));
    // A plain field whose value type cannot be found makes the whole definition invalid. An
    // unresolved value reference, such as "gone" in Pump, only drops that entry.
    EXPECT_FALSE(
        getMetaManager().getMetaDefine(std::wstring(L"mt.pkg.Plant.meta.Broken")).isValid());
    // The file has a second Pump without fields. Had it replaced the first, the count would be 0.
    EXPECT_GT(getMetaManager().getMetaDefine(std::wstring(L"mt.pkg.Plant.meta.Pump")).count(), 0);
}

TEST(MetaManager, BuiltInsAndIdsThatLoadNothing) {
    kiv::BTableMetaManager& manager = getMetaManager();
    EXPECT_EQ(manager.getMetaMetaDefine(std::wstring(L"int32")).storageType(), type::TYPE_INT32);
    EXPECT_EQ(manager.getMetaMetaDefine(std::wstring(L"date")).type(), BTableMetaMetaDefine::OTHER);
    EXPECT_EQ(manager.getMetaMetaDefine(std::string("runtime.metameta.动态字段")).storageType(),
              type::TYPE_RECORD);
    // These ids have too few parts, name features that do not exist, or contain path pieces. Each
    // must give an invalid definition for both kinds of look-up.
    for (const wchar_t* id : {L"runtime", L"runtime.metameta", L"a.b", L"a.b.c", L"",
                              L"x.y.z.metameta.q", L"../../etc.passwd.x.y", L":nope/../x.y"}) {
        EXPECT_FALSE(manager.getMetaMetaDefine(std::wstring(id)).isValid());
        EXPECT_FALSE(manager.getMetaDefine(std::wstring(id)).isValid());
    }
}

TEST(MetaManager, CreateMetaDefine) {
    kiv::BTableMetaManager& manager = getMetaManager();
    Record record("meta");
    Record& field = record.push("field");
    field.setValueByName("name", std::wstring(L"v"));
    field.setValueByName("metameta", std::wstring(L"int32"));
    bool loaded = false;
    EXPECT_FALSE(manager.createMetaDefine(L"", record, loaded).isValid());
    const BMetaDefine& made = manager.createMetaDefine(L"mt.dyn.one", record, loaded);
    ASSERT_TRUE(made.isValid());
    EXPECT_TRUE(loaded);
    EXPECT_EQ(made.type(), BMetaDefine::DYNAMIC);
    // The record gives no table name, so the id takes its place; Pump above has a tablename and
    // uses that instead.
    EXPECT_EQ(made.tableName(), L"mt.dyn.one");
    EXPECT_EQ(made.count(), 1);
    // Reset so that the true below must come from the second call. That call makes nothing new:
    // the same address comes back for a known id.
    loaded = false;
    EXPECT_EQ(&manager.createMetaDefine(L"mt.dyn.one", record, loaded), &made);
    EXPECT_TRUE(loaded);
    // An "includes" child needs a name here.
    Record bad("meta");
    bad.push("includes");
    // Reset again, as the flag is still true from the call before and a refusal must be seen to
    // leave it false.
    loaded = false;
    EXPECT_FALSE(manager.createMetaDefine(L"mt.dyn.two", bad, loaded).isValid());
    EXPECT_FALSE(loaded);
}

TEST(MetaManager, ConcurrentFirstLookUpsAgree) {
    kivtest::TempDir dir;
    std::filesystem::create_directory(dir.file("featuredefines"));
    writeFile(dir.file("featuredefines/mt.race.Feat.xml"),
              "<root><metametas><m name..kiv_wstring=\"R\" "
              "valuetype..kiv_string=\"int16\"/></metametas></root>");
    kiv::appendResourcePath(std::wstring(dir.path().begin(), dir.path().end()), L"race");
    // Each thread writes a slot of its own and both are joined before the slots are read, so the
    // test needs no lock.
    const BTableMetaMetaDefine* seen[2] = {};
    std::thread a([&] {
        seen[0] = &getMetaManager().getMetaMetaDefine(std::wstring(L"mt.race.Feat.metameta.R"));
    });
    std::thread b([&] {
        seen[1] = &getMetaManager().getMetaMetaDefine(std::wstring(L"mt.race.Feat.metameta.R"));
    });
    a.join();
    b.join();
    EXPECT_TRUE(seen[0]->isValid());
    // Both threads may find the id not yet loaded. They must still end with one object, since
    // callers keep references and compare addresses.
    EXPECT_EQ(seen[0], seen[1]);
}

// At namespace scope so that the probe, a lambda without captures, can reach it.
std::vector<std::wstring> probes;

TEST(MetaManager, MissingFeatureFileIsProbedOnceUntilFoldersChange) {
    // Missing features are remembered for the whole process: a feature of this run's own.
    const std::string feature = kivtest::nameOfThisRun("mt.miss.Feat");
    const std::wstring wideFeature(feature.begin(), feature.end());
    probes.clear();
    kiv::setFeatureFileProbe([](const std::wstring& name) { probes.push_back(name); });
    kiv::BTableMetaManager& manager = getMetaManager();
    EXPECT_FALSE(manager.getMetaMetaDefine(wideFeature + L".metameta.x").isValid());
    // The order matters: the record text is tried first and the XML only after it is not found.
    EXPECT_EQ(probes, (std::vector<std::wstring>{L"featuredefines/" + wideFeature + L".mdf",
                                                 L"featuredefines/" + wideFeature + L".xml"}));
    // The miss is remembered for the feature, not for the id. Another value type and even a table
    // definition of the same feature cause no further probe, so the count below is still 2.
    EXPECT_FALSE(manager.getMetaMetaDefine(wideFeature + L".metameta.y").isValid());
    EXPECT_FALSE(manager.getMetaDefine(wideFeature + L".meta.z").isValid());
    // Ids that would leave the feature folders never become a path.
    EXPECT_FALSE(manager.getMetaDefine(std::wstring(L"mt/../../x.y.z.meta.q")).isValid());
    EXPECT_FALSE(manager.getMetaDefine(std::wstring(L":mt/../x.meta.q")).isValid());
    EXPECT_EQ(probes.size(), 2u);

    kivtest::TempDir dir;
    std::filesystem::create_directory(dir.file("featuredefines"));
    writeFile(dir.file("featuredefines/" + feature + ".xml"),
              "<root><metametas><m name..kiv_wstring=\"x\" valuetype..kiv_string=\"int8\"/>"
              "</metametas></root>");
    // Registering a folder makes the remembered misses void. The next look-up probes the .mdf and
    // then the .xml again, which takes the count from 2 to 4, and this time finds the file.
    kiv::appendResourcePath(std::wstring(dir.path().begin(), dir.path().end()), L"late");
    EXPECT_TRUE(manager.getMetaMetaDefine(wideFeature + L".metameta.x").isValid());
    EXPECT_EQ(probes.size(), 4u);
    // The probe is set for the process, so it is taken out before other tests look up features.
    kiv::setFeatureFileProbe(nullptr);
}

struct PartCase {
    std::wstring name;
    kiv::EDynamicFieldPart part;
    std::wstring field;
};

// The first marker in the name decides both results: the field is what stands before it, and "@"
// means the value part, "*" the type part. In "a*b@" the "*" comes first, so it is the type part
// of "a". Without a marker the name is the whole field.
TEST(MetaDefineNames, PartNamesLeadToTheirDynamicField) {
    const PartCase cases[] = {
        {L"a@b", kiv::DYNAMIC_VALUE_PART, L"a"},  {L"a*", kiv::DYNAMIC_TYPE_PART, L"a"},
        {L"a*b@", kiv::DYNAMIC_TYPE_PART, L"a"},  {L"a*b", kiv::DYNAMIC_TYPE_PART, L"a"},
        {L"a@b*", kiv::DYNAMIC_VALUE_PART, L"a"}, {L"a", kiv::DYNAMIC_WHOLE_FIELD, L"a"},
        {L"", kiv::DYNAMIC_WHOLE_FIELD, L""}};
    for (const PartCase& c : cases) {
        EXPECT_EQ(BMetaDefine::getDynamicFieldNameType(c.name), c.part);
        EXPECT_EQ(BMetaDefine::dynamicFieldName(c.name), c.field);
    }
}

TEST(MetaDefineFields, ReplaceKeepsIndexAndRemoveClosesTheGap) {
    BMetaDefine meta;
    const BTableMetaMetaDefine& int32 = getMetaManager().getMetaMetaDefine(std::wstring(L"int32"));
    // Indexes follow the order of adding, not the names: c is 0, a is 1, b is 2.
    for (const wchar_t* name : {L"c", L"a", L"b"}) {
        meta.addField(BMetaDefine::Field(&int32, name, kiv::BFIELD_VALUE, L"", name, true, name,
                                         L"", false, kiv::data::Variant(), L""));
    }
    // Adding a name that exists replaces the field in place, so a takes the new label but keeps
    // index 1 and the count stays 3.
    meta.addField(BMetaDefine::Field(&int32, L"a", kiv::BFIELD_VALUE, L"", L"a", true, L"again",
                                     L"", false, kiv::data::Variant(), L""));
    EXPECT_EQ(meta.count(), 3);
    EXPECT_EQ(meta.fieldAt(L"a").index(), 1);
    EXPECT_EQ(meta.fieldAt(L"a").label(), L"again");
    // Removing a, at index 1, moves b from 2 to 1 and leaves c at 0. The second removal finds
    // nothing.
    EXPECT_TRUE(meta.removeField(L"a"));
    EXPECT_FALSE(meta.removeField(L"a"));
    EXPECT_EQ(meta.fieldAt(L"c").index(), 0);
    EXPECT_EQ(meta.fieldAt(L"b").index(), 1);
    // The names are appended and the list is not cleared: one name already there and two fields
    // twice make 5.
    std::vector<std::wstring> names{L"z"};
    meta.getFieldNames(names, false, false);
    meta.getFieldNames(names, false, false);
    EXPECT_EQ(names.size(), 5u);
}

}  // namespace

TEST(MetaManager, ReplacedValueTypeIsNotAnsweredFromAnEarlierLookUp) {
    auto& manager = getMetaManager();
    manager.add(L"mtReplaced",
                std::make_unique<BTableMetaMetaDefine>(L"mtReplaced", type::TYPE_INT32));
    // This look-up between the two calls of add is what gives a remembered answer the chance to go
    // stale; without it the test would prove little.
    EXPECT_EQ(manager.getMetaMetaDefine(std::wstring(L"mtReplaced")).storageType(),
              type::TYPE_INT32);
    manager.add(L"mtReplaced",
                std::make_unique<BTableMetaMetaDefine>(L"mtReplaced", type::TYPE_DOUBLE));
    EXPECT_EQ(manager.getMetaMetaDefine(std::wstring(L"mtReplaced")).storageType(),
              type::TYPE_DOUBLE);
    // The same question from a second thread shows that the replacement is not seen only by the
    // thread that made it.
    std::thread other([&manager] {
        EXPECT_EQ(manager.getMetaMetaDefine(std::wstring(L"mtReplaced")).storageType(),
                  type::TYPE_DOUBLE);
    });
    other.join();
}
