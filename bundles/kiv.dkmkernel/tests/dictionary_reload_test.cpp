// Loading a dictionary over an earlier load: the definitions, pens and field list are filled
// over what the earlier load left, and must come out as a fresh dictionary gives them; a
// definition reference held over a reload never reads another load's record.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "dictionarytexts.h"
#include "kerneltesting.h"
#include "kiv.dkmkernel/dictionary/deviceconfig.h"
#include "kiv.dkmkernel/dictionary/dictionary.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/support/format.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::data::Record;
using kiv::dkmkernel::CVariableDefineMap;
using kiv::dkmkernel::VariableDefine;
using kivtest::textOf;

// Every member of a definition, as text.
std::string dump(const VariableDefine& d, const CVariableDefineMap& owner) {
    std::ostringstream out;
    out << kiv::toString(d.name) << '|' << d.groupPath << '|' << d.fullName << '|' << d.index << '|'
        << d.narrowName << '|' << kiv::toString(d.label) << '|' << d.storageName << '|'
        << d.typeCode << '|' << d.valueKind << '|' << kiv::toString(d.description) << '|'
        << d.hasInitialValue << d.initialValue << '|' << kiv::toString(std::wstring(d.typeName))
        << '|' << d.store << d.recordType << '|' << d.readCacheLimit << ',' << d.writeCacheLimit
        << '|' << textOf(*d.definition) << '|' << (d.device != nullptr) << '|'
        << textOf(d.deviceAddress) << '|' << d.minValue << ',' << d.maxValue << ',' << d.rawMin
        << ',' << d.rawMax << '|' << d.hasMin << d.hasMax << d.hasRawMin << d.hasRawMax << d.scaled
        << '|' << d.deviceName << '|' << d.access << '|' << d.samplingInterval
        << d.hasSamplingInterval << '|' << d.hasErrorBand << d.positiveError << ','
        << d.negativeError << '|' << d.hasValueDisplay << textOf(d.valueDisplay) << '|'
        << (d.owner == &owner) << '|' << d.warningEnabled;
    const auto& w = d.warning;
    out << '|' << kiv::toString(w.group) << w.priority << ',' << w.kind << '|';
    for (const auto& l : w.limits) {
        out << l.present << l.limit << ',' << l.code << ',' << l.delay << l.delayOn << ','
            << l.enter << ',' << l.leave << ';';
    }
    out << w.hasDeadBand << w.deadBand << '|';
    for (const auto& v : w.deviations) {
        out << v.present << v.deviation << ',' << v.code << ',' << v.enter << ',' << v.leave << ';';
    }
    out << w.hasDeviationDeadBand << w.deviationDeadBand << ',' << w.hasTargetValue << w.targetValue
        << ',' << w.deviationDelay << w.deviationDelayOn << '|' << w.hasChangeRate << w.changeRate
        << ',' << w.changeRateCode << '|' << w.switchKind << ',' << w.switchCode << ','
        << w.switchDelay << w.switchDelayOn << '|' << kiv::toString(w.moduleName);
    return out.str();
}

// What a load leaves: its result, the pens, the field list, the signature, every definition
// record and every definition, by position and by full name.
std::vector<std::string> loaded(const CVariableDefineMap& dictionary, bool result) {
    std::vector<std::string> texts = kivtest::loadedTexts(dictionary);
    texts.push_back(result ? "loaded" : "failed");
    texts.push_back(dictionary.isLoaded() ? "is loaded" : "not loaded");
    int count = 0;
    dictionary.count(count);
    for (int i = 0; i < count; ++i) {
        const VariableDefine* define = dictionary.at(i);
        if (define == nullptr) {
            texts.push_back("no definition at " + std::to_string(i));
            continue;
        }
        texts.push_back(dump(*define, dictionary));
        texts.push_back(dictionary.find(define->fullName) == define ? "found" : "not found");
    }
    return texts;
}

bool loadText(CVariableDefineMap& dictionary, const std::string& text, bool taken, int mode) {
    Record record;
    EXPECT_TRUE(record.loadFromString(text)) << text;
    if (taken) return dictionary.load(std::move(record), mode);
    return dictionary.load(record, mode);
}

// `count` variables over three groups, the first two with an alarm of each kind in turn.
std::string manyVariables(int count) {
    std::string text = "dict{ '名称'='d' ";
    for (int group = 0; group < 3; ++group) {
        text += "g" + std::to_string(group) + "{ ";
        for (int i = group; i < count; i += 3) {
            text += "variabledefine{ '变量名'='v" + std::to_string(i) +
                    "' '变量类型'='内存实数' '最小值'=" + std::to_string(-i) +
                    " '最大值'=" + std::to_string(i * 10) + " ";
            if (i < 2) {
                text += i == 0
                            ? "warning{ '报警类别'=1 '报警限'{ '高界限值'=9 '高报警故障编号'=3 } } "
                            : "warning{ '报警类别'=3 '变化率报警'{ '变化率'=2 "
                              "'变化率报警故障编号'=4 } } ";
            }
            text += "} ";
        }
        text += "} ";
    }
    return text + "}";
}

const char* const kRich = R"(dict{ '名称'='d' '默认读缓存上限'=7
    variabledefine{ '变量名'='a' '变量类型'='I/O实数' '读写属性'='读写' '数据库名'='a_db'
        '变量标签'='一个相当长的变量标签文字' '变量描述'='一段比较长的描述文字，超过短文本'
        '初始值'=3.5 '最小值'=-5 '最大值'=5 '最小原始值'=0 '最大原始值'=4000 '采样间隔'=20
        '正误差'=0.5 '负误差'=0.25 '记录类型'=0 '读缓存上限'=9 '写缓存上限'=8 '是否存储'=false
        valuedisplay{ '格式'='%.2f' }
        warning{ '报警组'='炉' '优先级'=2 '报警类别'=2 '偏差报警'{ '小偏差值'=1
            '小偏差值报警故障编号'=5 '大偏差值'=3 '大偏差值报警故障编号'=6 '目标值'=50
            '死区界限值'=0.5 '延迟时间'=100 } } }
    g{ variabledefine{ '变量名'='b' '变量类型'='I/O离散' '读写属性'='只读'
           warning{ '报警类别'=4 '开关量报警'{ '开通报警故障编号'=7 '延迟时间'=5 } } }
       variabledefine{ '变量名'='c' '变量类型'='内存字符串'
           warning{ '报警类别'=5 '报警处理模块'='m.jm' } } }
    variabledefine{ '变量名'='d' '变量类型'='内存整数' '最小值'=1 '最大值'=2
        warning{ '报警类别'=1 '报警限'{ '低低界限值'=0 '低低报警故障编号'=1 '高高界限值'=9
            '高高报警故障编号'=2 '死区界限值'=1 '高高限延时时间'=30 } } } })";

const char* const kPlain = R"(dict{ '名称'='e'
    variabledefine{ '变量名'='a' '变量类型'='内存整数' }
    variabledefine{ '变量名'='g' '变量类型'='内存离散' }
    d{ variabledefine{ '变量名'='x' '变量类型'='内存实数' } } })";

const char* const kFaulty = R"(dict{ '名称'='f'
    variabledefine{ '变量名'='a' '变量类型'='内存整数' }
    variabledefine{ '变量名'='a' '变量类型'='内存整数' }
    variabledefine{ '变量名'='b' '变量类型'='坏' '最小值'=0 '最大值'=1 '最小原始值'=1
                    '最大原始值'=1 }
    g{ variabledefine{ '变量名'='c' '变量类型'='内存实数' } } })";

// Each dictionary over each other one (and over itself), copied and taken, with the pens and
// the field list of the first made or not, comes out as a fresh dictionary gives it.
TEST(DictionaryReload, AReloadLeavesNothingOfTheLoadBefore) {
    const std::vector<std::string> texts = {
        kRich, kPlain, kFaulty, "dict{ '名称'='empty' }", manyVariables(300), manyVariables(40)};
    for (const std::string& first : texts) {
        for (const std::string& second : texts) {
            for (const bool taken : {false, true}) {
                for (const bool madeFirst : {false, true}) {
                    CVariableDefineMap fresh;
                    const bool freshResult =
                        loadText(fresh, second, taken, CVariableDefineMap::kClientMode);
                    CVariableDefineMap reloaded;
                    const bool firstResult =
                        loadText(reloaded, first, taken, CVariableDefineMap::kClientMode);
                    if (madeFirst) loaded(reloaded, firstResult);
                    const bool result =
                        loadText(reloaded, second, taken, CVariableDefineMap::kClientMode);
                    EXPECT_EQ(loaded(reloaded, result), loaded(fresh, freshResult))
                        << first.substr(0, 40) << " then " << second.substr(0, 40)
                        << (taken ? " taken" : " copied") << (madeFirst ? ", pens made" : "");
                }
            }
        }
    }
}

// Pens and fields requested first from several threads at once are made once, as a single
// thread makes them.
TEST(DictionaryReload, PensAndFieldsRequestedFromSeveralThreadsAtOnce) {
    const std::string text = manyVariables(600);
    CVariableDefineMap single;
    ASSERT_TRUE(loadText(single, text, false, CVariableDefineMap::kClientMode));
    const std::string pens = textOf(single.penRecords());
    const std::string fields = textOf(single.fieldDefines());
    for (int round = 0; round < 3; ++round) {
        CVariableDefineMap dictionary;
        ASSERT_TRUE(loadText(dictionary, text, true, CVariableDefineMap::kClientMode));
        std::vector<std::string> seen(8);
        std::vector<std::thread> readers;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            readers.emplace_back([&dictionary, &seen, i] {
                if (i % 2 == 0) {
                    seen[i] = textOf(dictionary.fieldDefines());
                } else {
                    Record copy;
                    dictionary.copyPenRecords(copy);
                    seen[i] = textOf(copy);
                }
            });
        }
        for (std::thread& reader : readers) reader.join();
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i], i % 2 == 0 ? fields : pens) << round << " " << i;
        }
    }
}

// A clear drops the definitions but leaves the pens and the field list of the last load; a
// load that fails before it reads a definition leaves no definition, pen or field behind.
TEST(DictionaryReload, AClearOrAnEarlyFailureDropsTheLastLoad) {
    CVariableDefineMap rich;
    ASSERT_TRUE(loadText(rich, kRich, true, CVariableDefineMap::kClientMode));
    CVariableDefineMap dictionary;
    ASSERT_TRUE(loadText(dictionary, kRich, true, CVariableDefineMap::kClientMode));
    dictionary.clear();
    EXPECT_EQ(textOf(dictionary.fieldDefines()), textOf(rich.fieldDefines()));
    EXPECT_EQ(textOf(dictionary.penRecords()), textOf(rich.penRecords()));
    int count = -1;
    dictionary.count(count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(dictionary.find("a"), nullptr);
    EXPECT_EQ(dictionary.at(0), nullptr);
    ASSERT_TRUE(loadText(dictionary, kPlain, false, CVariableDefineMap::kClientMode));
    CVariableDefineMap fresh;
    ASSERT_TRUE(loadText(fresh, kPlain, false, CVariableDefineMap::kClientMode));
    EXPECT_EQ(loaded(dictionary, true), loaded(fresh, true));

    // Model mode without a device configuration fails before the definitions.
    EXPECT_FALSE(loadText(dictionary, kRich, true, CVariableDefineMap::kModelMode));
    dictionary.count(count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(dictionary.penRecords().count(), 0u);
    EXPECT_EQ(dictionary.fieldDefines().count(), 0u);
    EXPECT_EQ(dictionary.find("a"), nullptr);
}

// A reference taken before a reload keeps reading its own record while that lives (the caller
// holds it after a taking load) and reads as the nil record once it is gone, whether the new
// load keeps the variable or not; it never reads the new load's definition.
TEST(DictionaryReload, AHeldDefinitionReferenceNeverReadsTheNextLoad) {
    const std::string first = R"(dict{ '名称'='d'
        variabledefine{ '变量名'='a' '变量类型'='内存实数' '变量标签'='旧' } })";
    struct Case {
        const char* name;
        std::string next;
    };
    const Case cases[] = {
        {"keeps a", R"(dict{ '名称'='d'
             variabledefine{ '变量名'='a' '变量类型'='内存实数' '变量标签'='新' } })"},
        {"drops a", R"(dict{ '名称'='d'
             variabledefine{ '变量名'='b' '变量类型'='内存实数' '变量标签'='新' } })"},
    };
    for (const Case& c : cases) {
        for (const bool taken : {false, true}) {
            CVariableDefineMap dictionary;
            ASSERT_TRUE(loadText(dictionary, first, taken, CVariableDefineMap::kClientMode));
            kiv::data::RecordRef held;
            ASSERT_TRUE(dictionary.definitionAt(0, held));

            Record next;
            ASSERT_TRUE(next.loadFromString(c.next));
            const bool loadedNext =
                taken ? dictionary.load(std::move(next), 1) : dictionary.load(next, 1);
            ASSERT_TRUE(loadedNext) << c.name;
            std::wstring label;
            if (taken) {
                // The caller got the first record back; the reference still reads it.
                EXPECT_TRUE(held.record().getValueByName("变量标签", label)) << c.name;
                EXPECT_EQ(label, L"旧") << c.name;
                next.clear();
            }
            EXPECT_FALSE(held.record().isValid()) << c.name << (taken ? " taken" : " copied");
            kiv::data::RecordRef current;
            ASSERT_TRUE(dictionary.definitionAt(0, current));
            EXPECT_TRUE(current.record().getValueByName("变量标签", label));
            EXPECT_EQ(label, L"新") << c.name;
        }
    }
}

// Readers on two threads take and drop references to one definition at once: each reads the
// definition (the reference block is made once, not by both, and not freed under the other).
TEST(DictionaryReload, ReadersOnTwoThreadsShareADefinitionsReference) {
    CVariableDefineMap dictionary;
    ASSERT_TRUE(loadText(dictionary, R"(dict{ '名称'='d'
        variabledefine{ '变量名'='a' '变量类型'='内存实数' '变量标签'='甲' } })",
                         false, CVariableDefineMap::kClientMode));
    std::atomic<int> misread{0};
    auto read = [&] {
        for (int i = 0; i < 20000; ++i) {
            kiv::data::RecordRef definition;
            std::wstring label;
            if (!dictionary.definitionAt(0, definition) ||
                !definition.record().getValueByName("变量标签", label) || label != L"甲") {
                ++misread;
            }
        }
    };
    std::thread other(read);
    read();
    other.join();
    EXPECT_EQ(misread.load(), 0);
}

// A pen's range writes each bound as "%d" (ints, truncated) or "%.0f" (reals) would.
TEST(DictionaryReload, PenRangesWriteTheBoundsAsPrintfDoes) {
    const double bounds[] = {0,           -0.4,         0.5,           1.5,     2.5,   -2.5,
                             120.6,       -20,          1e10,          3e38,    -3e38, 1e-30,
                             123456789.0, 2147483648.0, -2147483649.0, 16777217};
    std::string text = "dict{ '名称'='d' ";
    int n = 0;
    for (const double bound : bounds) {
        for (const char* type : {"内存实数", "内存整数"}) {
            char values[128];
            std::snprintf(values, sizeof values, "'最小值'=%.17g '最大值'=%.17g", bound, -bound);
            text += "variabledefine{ '变量名'='v" + std::to_string(n++) + "' '变量类型'='" + type +
                    "' " + values + " } ";
        }
    }
    CVariableDefineMap dictionary;
    ASSERT_TRUE(loadText(dictionary, text + "}", false, CVariableDefineMap::kClientMode));
    for (int i = 0; i < n; ++i) {
        const VariableDefine* define = dictionary.at(i);
        ASSERT_NE(define, nullptr);
        const double min = define->minValue;
        const double max = define->maxValue;
        const auto truncated = [](double v) {
            return v >= 2147483647.0    ? 2147483647
                   : v <= -2147483648.0 ? -2147483647 - 1
                                        : static_cast<int>(v);
        };
        const std::string expected =
            i % 2 == 0 ? kiv::formatString("(%.0f,%.0f)", min, max)
                       : kiv::formatString("(%d,%d)", truncated(min), truncated(max));
        std::string range;
        EXPECT_TRUE(dictionary.penRecords()
                        .const_at(static_cast<unsigned>(i))
                        .getValueByName("range", range));
        EXPECT_EQ(range, expected) << bounds[i / 2];
    }
}

// A project with DeviceConfig.rec under ":prj", for the members only model mode fills.
class ModelDictionaryReload : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kivtest::addKernelBundleFolders(); }

    ModelDictionaryReload() {
        kiv::appendResourceAlias(L"prj", kiv::toWString(project_.path()));
        const std::string folder = project_.path() + "/站/设备";
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/DeviceConfig.rec")
            << "devices{ sim{ '驱动工业件'='kiv.dkmkernel.ModelDevice' } }";
    }

    bool load(CVariableDefineMap& dictionary, DeviceConfig& devices, const char* text) {
        dictionary.setContext(nullptr, &devices);
        return loadText(dictionary, text, true, CVariableDefineMap::kModelMode);
    }

    using DeviceConfig = kiv::dkmkernel::DeviceConfig;
    kivtest::TempDir project_;
};

TEST_F(ModelDictionaryReload, AMemoryVariableOverAnIoOneHasNoDeviceOrAddress) {
    const char* io = R"(dict{ '名称'='站'
        variabledefine{ '变量名'='a' '变量类型'='I/O实数' '读写属性'='只读'
                        '连接设备'='devices.sim' device{ '地址'='40001' } } })";
    const char* memory = R"(dict{ '名称'='站'
        variabledefine{ '变量名'='a' '变量类型'='内存实数' } })";
    DeviceConfig devices;
    CVariableDefineMap dictionary;
    ASSERT_TRUE(load(dictionary, devices, io));
    ASSERT_NE(dictionary.find("a")->device, nullptr);
    ASSERT_TRUE(load(dictionary, devices, memory));
    DeviceConfig freshDevices;
    CVariableDefineMap fresh;
    ASSERT_TRUE(load(fresh, freshDevices, memory));
    EXPECT_EQ(dictionary.find("a")->device, nullptr);
    EXPECT_EQ(loaded(dictionary, true), loaded(fresh, true));
}

}  // namespace
