// The kernel over ten minutes of simulated time: a model object driven by hand at its 10 ms
// base interval, the simulated device's sines and random switch and a scripted driver's values
// crossing alarm limits many times. Every data frame and alarm event, and after each cycle the
// active alarms and pending delays, agree with a plain reference evaluation of the same samples
// (I/O schedule and time bases, frame merging, limits with dead bands, delays, switch edges).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "iscripteddevice.h"
#include "kerneltesting.h"
#include "kiv.dkmkernel/device/simulatedeviceimpl.h"
#include "kiv.dkmkernel/dictionary/warningmanager.h"
#include "kiv.dkmkernel/imodel.h"
#include "kiv.dkmkernel/imodelserver.h"
#include "kiv.dkmkernel/io/iocontrol.h"
#include "kiv.dkmkernel/io/iovariable.h"
#include "kiv.dkmkernel/io/kernelclock.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/model/modelobject.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/tempdir.h"
#include "modelobjectowner.h"
#include "modelserverdouble.h"

namespace {

namespace k = kiv::dkmkernel;
using kiv::data::Record;
using kiv::data::Variant;

constexpr int64_t kSoakSteadyStart = 100000;
constexpr int64_t kSoakCycleMs = 10;
constexpr int kSoakCycles = 60000;  // ten minutes
constexpr int64_t kSoakSimulationStepMs = 200;
constexpr int64_t kSoakDelayTickMs = 100;
constexpr int64_t kSoakDeviceClock = 7000;  // the scripted driver's own clock leads by this
constexpr int64_t kSoakNoTime = INT64_MIN;

// Steady time set by the run; the wall clock follows it from a fixed date.
class SoakClock : public k::KernelClock {
public:
    int64_t steadyMs() const override { return now; }
    kiv::DateTime wallNow() const override { return base.add(now); }

    int64_t now = kSoakSteadyStart;
    kiv::DateTime base{2026, 1, 5, 8, 0, 0, 0};
};

enum class SoakSource { Simulated, Scripted, Memory };

// One limit of an alarm: scope limits low-low, low, high, high-high; deviations small, large;
// a switch uses the first. Code 0: absent.
struct SoakLimit {
    double value = 0;
    int code = 0;
    int delay = 0;
};

// A variable of the run's dictionary, as the reference knows it.
struct SoakVariable {
    const char* name;
    int valueKind;  // 2 double, 3 bool, 4 int32, 6 string
    SoakSource source;
    const char* device;  // its driver's path under "devices"
    int period;
    int readDepth;
    bool scaled;
    double range[4];  // device min, max, configured min, max
    int alarmKind;    // 0 none, 1 limits, 2 deviation, 4 switched
    SoakLimit limits[4];
    double deadBand;
    int switchKind;  // 0 off, 1 on, 2 off to on, 3 on to off
};

// In name order (the order of queues, processes and the simulated device's phases). The text
// variable gets no samples but takes its place in the phase order; 35 ms is no multiple of the
// 10 ms cycle.
// clang-format off
const SoakVariable kSoakVariables[] = {
    {"a_flow", 2, SoakSource::Simulated, "plc", 20, 1, true, {0, 100, 0, 1000}, 1,
     {{100, 101, 250}, {250, 102, 0}, {750, 103, 300}, {900, 104, 0}}, 20, 0},
    {"b_level", 4, SoakSource::Simulated, "plc", 30, 1, true, {0, 100, -500, 500}, 2,
     {{200, 201, 150}, {400, 202, 150}}, 15, 0},
    {"b_text", 6, SoakSource::Simulated, "plc", 20, 1, false, {}, 0, {}, 0, 0},
    {"c_trip", 3, SoakSource::Simulated, "plc", 20, 1, false, {}, 4, {{0, 301, 250}}, 0, 1},
    {"c_wait", 3, SoakSource::Simulated, "plc", 20, 1, false, {}, 4, {{0, 311, 0}}, 0, 0},
    {"d_temp", 2, SoakSource::Simulated, "plc", 35, 1, true, {0, 10, 20, 80}, 0, {}, 0, 0},
    {"m_note", 2, SoakSource::Memory, "", 0, 1, false, {}, 0, {}, 0, 0},
    {"p_press", 2, SoakSource::Scripted, "rtu", 90, 4, false, {}, 1,
     {{0, 0, 0}, {20, 402, 200}, {60, 401, 0}, {0, 0, 0}}, 0, 0},
    {"q_door", 3, SoakSource::Scripted, "plc", 20, 1, false, {}, 4, {{0, 501, 0}}, 0, 2},
    {"q_gate", 3, SoakSource::Scripted, "plc", 20, 1, false, {}, 4, {{0, 511, 100}}, 0, 3},
};
// clang-format on

std::string soakNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The fault number key of each switch kind.
const char* const kSoakSwitchKeys[] = {"关断报警故障编号", "开通报警故障编号",
                                       "由关变为开报警故障编号", "由开变为关报警故障编号"};

std::string soakAlarmText(const SoakVariable& v) {
    static const char* const kLimitKeys[4][3] = {
        {"低低界限值", "低低报警故障编号", "低低限延时时间"},
        {"低界限值", "低报警故障编号", "低限延时时间"},
        {"高界限值", "高报警故障编号", "高限延时时间"},
        {"高高界限值", "高高报警故障编号", "高高限延时时间"}};
    std::string text;
    switch (v.alarmKind) {
        case 1:
            text = "warning{ '报警类别'=1 '报警限'{ ";
            for (int i = 0; i < 4; ++i) {
                if (v.limits[i].code == 0) continue;
                text += std::string("'") + kLimitKeys[i][0] + "'=" + soakNumber(v.limits[i].value) +
                        " '" + kLimitKeys[i][1] + "'=" + std::to_string(v.limits[i].code) + " ";
                if (v.limits[i].delay > 0) {
                    text += std::string("'") + kLimitKeys[i][2] +
                            "'=" + std::to_string(v.limits[i].delay) + " ";
                }
            }
            if (v.deadBand > 0) text += "'死区界限值'=" + soakNumber(v.deadBand) + " ";
            return text + "} }";
        case 2:
            return "warning{ '报警类别'=2 '偏差报警'{ '小偏差值'=" + soakNumber(v.limits[0].value) +
                   " '小偏差值报警故障编号'=" + std::to_string(v.limits[0].code) +
                   " '大偏差值'=" + soakNumber(v.limits[1].value) +
                   " '大偏差值报警故障编号'=" + std::to_string(v.limits[1].code) +
                   " '死区界限值'=" + soakNumber(v.deadBand) +
                   " '延迟时间'=" + std::to_string(v.limits[0].delay) + " } }";
        case 4:
            text = std::string("warning{ '报警类别'=4 '开关量报警'{ '") +
                   kSoakSwitchKeys[v.switchKind] + "'=" + std::to_string(v.limits[0].code) + " ";
            if (v.limits[0].delay > 0) text += "'延迟时间'=" + std::to_string(v.limits[0].delay);
            return text + " } }";
        default:
            return "";
    }
}

std::string soakDictionaryText() {
    std::string text = "dict{ '名称'='站' '基准采样间隔'=10 ";
    for (const SoakVariable& v : kSoakVariables) {
        const char* kind = v.valueKind == 2   ? "实数"
                           : v.valueKind == 3 ? "离散"
                           : v.valueKind == 6 ? "字符串"
                                              : "整数";
        text += std::string("variabledefine{ '变量名'='") + v.name + "' '变量类型'='" +
                (v.source == SoakSource::Memory ? "内存" : "I/O") + kind + "' ";
        if (v.source != SoakSource::Memory) {
            text += "'读写属性'='只读' '采样间隔'=" + std::to_string(v.period) +
                    " '连接设备'='devices." + v.device + "' device{ } ";
            if (v.readDepth > 1)
                text += "'记录类型'=0 '读缓存上限'=" + std::to_string(v.readDepth) + " ";
        }
        if (v.scaled) {
            text += "'最小原始值'=" + soakNumber(v.range[0]) +
                    " '最大原始值'=" + soakNumber(v.range[1]) +
                    " '最小值'=" + soakNumber(v.range[2]) + " '最大值'=" + soakNumber(v.range[3]) +
                    " ";
        }
        text += soakAlarmText(v) + " } ";
    }
    return text + "}";
}

// The scripted drivers' values: a pressure pushed every 60 ms with its own time stamp, a door
// switch every 120 ms and a gate switch every 240 ms without one.
constexpr int64_t kSoakPressureEveryMs = 60;
constexpr int64_t kSoakDoorEveryMs = 120;
constexpr int64_t kSoakGateEveryMs = 240;  // with every other door push: no frames of its own

double soakPressure(int64_t atMs) {
    const double t = static_cast<double>(atMs);
    return 40 + 30 * std::sin(t / 3000.0) + 12 * std::sin(t / 370.0);
}

// The driver's time stamp of a pressure pushed at `atMs`: its own clock, jittering by up to
// 15 ms, so that its samples fall between, and on, the read cycles' times.
int64_t soakPressureStamp(int64_t atMs) {
    const int64_t jitter = ((atMs / kSoakPressureEveryMs) * 7919 % 7 - 3) * 5;
    return atMs + kSoakDeviceClock + jitter;
}

// Mostly on, off now and then for one or more pushes.
bool soakGate(int64_t atMs) {
    const uint32_t n = static_cast<uint32_t>(atMs / kSoakGateEveryMs) * 40503u;
    return ((n >> 9) % 5u) != 0;
}

bool soakDoor(int64_t atMs) {
    const uint32_t n = static_cast<uint32_t>(atMs / kSoakDoorEveryMs) * 2654435761u;
    return ((n >> 13) & 3u) == 0;
}

// ---- The reference ----

struct RefSample {
    int64_t time;
    double value;
};

struct RefFrame {
    int64_t time = 0;
    std::map<int, double> fields;  // variable index -> value
};

struct RefEvent {
    bool raised;
    int variable;
    int64_t time;
    int code;
    bool boolValue;  // the value's kind
    double value;
};

// The state of one alarm limit: 0 normal, 1 delayed, 2 alarm.
struct RefLimit {
    int code = 0;
    int state = 0;
};

struct RefDelay {
    int variable;
    int limit;
    int code;
    int remaining;
    bool boolValue;
    double value;
};

class SoakReference {
public:
    explicit SoakReference(std::map<std::string, int> indexes) : index_(std::move(indexes)) {
        for (const SoakVariable& v : kSoakVariables) {
            tableIndex_.push_back(index_.at(v.name));
            if (v.source == SoakSource::Memory) continue;
            variables_.push_back(Io{&v, index_.at(v.name), 0, {}});
            for (int i = 0; i < 4; ++i)
                limits_[{index_.at(v.name), i}] = RefLimit{v.limits[i].code};
        }
    }

    // A start of the model at that wall time: the I/O schedule, time bases and frame times
    // begin again; alarm states and switch histories go on.
    void start(kiv::DateTime startWall) {
        startWall_ = startWall;
        for (Io& io : variables_) {
            io.nextRead = 0;
            io.pending.clear();
        }
        offsets_.clear();
        exported_ = false;
        lastExported_ = 0;
        accepting_ = true;
    }
    // A stop drops the pending delays (their limits back to normal); alarms stay.
    void stop() {
        for (const auto& [key, delay] : delays_) moveTo(limits_[{delay.variable, delay.limit}], 0);
        delays_.clear();
        accepting_ = false;
    }
    // While paused (or stopped) the variables refuse samples.
    void setPaused(bool paused) { accepting_ = !paused; }

    // One step n of the simulated device over its readers in name order.
    void simulate(int n) {
        if (!accepting_) return;
        int position = 0;
        for (Io& io : variables_) {
            const SoakVariable& v = *io.define;
            if (v.source != SoakSource::Simulated) continue;
            const double dMin = v.scaled ? v.range[0] : 0;
            const double dMax = v.scaled ? v.range[1] : 32000;
            const double cMin = v.scaled ? v.range[2] : 0;
            const double cMax = v.scaled ? v.range[3] : 32000;
            const double angle = static_cast<double>(n + position++) * (3.14159265 / 180);
            const double raw = (std::sin(angle) + 1) * ((dMax - dMin) * 0.5) + dMin;
            const double scale = (cMax - cMin) / (dMax - dMin);
            double value = 0;
            if (v.valueKind == 2) {
                value = (raw - dMin) * scale + cMin;
            } else if (v.valueKind == 4) {
                value = static_cast<int>((static_cast<int>(raw) - dMin) * scale + cMin);
            } else if (v.valueKind == 3) {
                value = random_() % 100 > 95 ? 1 : 0;
            } else {
                continue;  // text: nothing
            }
            push(io, kSoakNoTime, value);
        }
    }
    void pushScripted(const std::string& name, int64_t time, double value) {
        if (!accepting_) return;
        for (Io& io : variables_) {
            if (name == io.define->name) push(io, time, value);
        }
    }

    // A read cycle at steady time t, `elapsed` after the start; merges and evaluates what it
    // read.
    void readCycle(int64_t t, int64_t elapsed) {
        round_.clear();
        for (Io& io : variables_) {
            if (t < io.nextRead) continue;
            io.nextRead = t + io.define->period;
            if (io.pending.empty()) continue;
            std::vector<RefSample> batch;
            batch.swap(io.pending);
            for (RefSample& sample : batch) {
                if (sample.time == kSoakNoTime) {
                    sample.time = elapsed;
                    continue;
                }
                // The first stamped sample of a device after the start lands on now.
                auto& [known, offset] = offsets_[io.define->device];
                if (!known) {
                    offset = elapsed - sample.time;
                    known = true;
                }
                sample.time += offset;
            }
            round_.push_back(Batch{io.index, std::move(batch), 0});
        }
        if (round_.empty()) return;
        // The evaluation frame: the latest value of each, at the latest first time.
        RefFrame evaluation;
        evaluation.time = INT64_MIN;
        for (const Batch& batch : round_) {
            evaluation.time = std::max(evaluation.time, batch.samples.front().time);
            evaluation.fields[batch.index] = batch.samples.back().value;
        }
        evaluate(evaluation, startWall_.add(elapsed).value());
        // Data frames: one per time, increasing; a time not after the last frame's moves just
        // behind it.
        while (true) {
            bool any = false;
            int64_t next = 0;
            for (const Batch& batch : round_) {
                if (batch.taken == batch.samples.size()) continue;
                const int64_t at = effective(batch.samples[batch.taken].time);
                if (!any || at < next) next = at;
                any = true;
            }
            if (!any) break;
            RefFrame frame;
            frame.time = startWall_.add(next).value();
            for (Batch& batch : round_) {
                if (batch.taken == batch.samples.size() ||
                    effective(batch.samples[batch.taken].time) != next) {
                    continue;
                }
                frame.fields[batch.index] = batch.samples[batch.taken++].value;
            }
            exported_ = true;
            lastExported_ = next;
            frames.push_back(std::move(frame));
        }
    }

    // One tick of the delays, `elapsed` after the start.
    void tick(int64_t elapsed) {
        for (auto it = delays_.begin(); it != delays_.end();) {
            RefDelay& delay = it->second;
            delay.remaining -= static_cast<int>(kSoakDelayTickMs);
            if (delay.remaining > 0) {
                ++it;
                continue;
            }
            moveTo(limits_[{delay.variable, delay.limit}], 2);
            events.push_back(RefEvent{true, delay.variable, startWall_.add(elapsed).value(),
                                      delay.code, delay.boolValue, delay.value});
            it = delays_.erase(it);
        }
    }

    // (variable, code) of every limit in alarm, by variable and limit.
    const std::vector<std::pair<int, int>>& activeAlarms() {
        if (!activeChanged_) return active_;
        active_.clear();
        for (const auto& [key, limit] : limits_) {
            if (limit.state == 2) active_.emplace_back(key.first, limit.code);
        }
        activeChanged_ = false;
        return active_;
    }
    std::size_t pendingDelays() const { return delays_.size(); }
    // The state of every alarm's limits (0 normal, 1 delayed, 2 alarm), alarm by alarm in
    // full-name order: four limits, two deviations or one switch.
    const std::vector<int>& machineStates() {
        if (!statesChanged_) return states_;
        statesChanged_ = false;
        std::vector<int>& out = states_;
        out.clear();
        for (std::size_t row = 0; row < tableIndex_.size(); ++row) {
            const int kind = kSoakVariables[row].alarmKind;
            const int limits = kind == 1 ? 4 : kind == 2 ? 2 : kind == 4 ? 1 : 0;
            for (int i = 0; i < limits; ++i) out.push_back(limits_[{tableIndex_[row], i}].state);
        }
        return out;
    }

    std::vector<RefFrame> frames;
    std::vector<RefEvent> events;
    int cancelledDelays = 0;
    std::map<int, int> raisedByCode;

private:
    struct Io {
        const SoakVariable* define;
        int index;
        int64_t nextRead;
        std::vector<RefSample> pending;
    };
    // What one read cycle collected of a variable, and how much of it went into frames.
    struct Batch {
        int index;
        std::vector<RefSample> samples;
        std::size_t taken;
    };

    void moveTo(RefLimit& limit, int state) {
        limit.state = state;
        activeChanged_ = true;
        statesChanged_ = true;
    }
    void push(Io& io, int64_t time, double value) {
        if (static_cast<int>(io.pending.size()) >= io.define->readDepth) {
            io.pending.erase(io.pending.begin());
        }
        io.pending.push_back(RefSample{time, value});
    }
    int64_t effective(int64_t time) const {
        return exported_ && time <= lastExported_ ? lastExported_ + 1 : time;
    }

    // Processes run in full-name order: the table's order.
    void evaluate(const RefFrame& frame, int64_t now) {
        for (std::size_t row = 0; row < tableIndex_.size(); ++row) {
            const SoakVariable& v = kSoakVariables[row];
            const int index = tableIndex_[row];
            const auto field = frame.fields.find(index);
            if (v.alarmKind == 0 || field == frame.fields.end()) continue;
            const double x = field->second;
            if (v.alarmKind == 1) {
                for (int i = 0; i < 4; ++i) {
                    const SoakLimit& limit = v.limits[i];
                    if (limit.code == 0) continue;
                    const float band = static_cast<float>(v.deadBand);
                    const double d = band > 0 ? static_cast<double>(band) : 0.0;
                    int condition = 0;
                    if (i < 2) {
                        condition = x <= limit.value - d ? 1 : (x > limit.value + d ? -1 : 0);
                    } else {
                        condition = x >= limit.value + d ? 1 : (x < limit.value - d ? -1 : 0);
                    }
                    test(index, i, condition, limit, false, x, now);
                }
            } else if (v.alarmKind == 2) {
                const double deviation = std::fabs(x);
                for (int i = 0; i < 2; ++i) {
                    const SoakLimit& limit = v.limits[i];
                    const float band = static_cast<float>(v.deadBand);
                    const float enter = static_cast<float>(limit.value + (band > 0 ? band : 0));
                    const float leave = static_cast<float>(limit.value - (band > 0 ? band : 0));
                    const int condition = deviation >= enter ? 1 : (deviation < leave ? -1 : 0);
                    test(index, i, condition, limit, false, deviation, now);
                }
            } else {
                const bool b = x != 0;
                const auto last = lastSwitch_.find(index);
                const bool known = last != lastSwitch_.end();
                int condition = 0;
                const bool rose = known && !last->second && b;
                const bool fell = known && last->second && !b;
                switch (v.switchKind) {
                    case 0:
                        condition = b ? -1 : 1;
                        break;
                    case 1:
                        condition = b ? 1 : -1;
                        break;
                    case 2:
                        condition = rose ? 1 : (fell ? -1 : 0);
                        break;
                    default:  // 3: the edge from on to off raises, the other clears
                        condition = fell ? 1 : (rose ? -1 : 0);
                        break;
                }
                test(index, 0, condition, v.limits[0], true, b ? 1 : 0, now);
                lastSwitch_[index] = b;
            }
        }
    }

    void test(int index, int limitIndex, int condition, const SoakLimit& limit, bool boolValue,
              double value, int64_t now) {
        if (condition == 0) return;
        RefLimit& state = limits_[{index, limitIndex}];
        if (limit.delay <= 0) {
            if (condition > 0 && state.state == 0) {
                moveTo(state, 2);
                events.push_back(RefEvent{true, index, now, limit.code, boolValue, value});
                ++raisedByCode[limit.code];
            } else if (condition < 0 && state.state == 2) {
                moveTo(state, 0);
                events.push_back(RefEvent{false, index, now, limit.code, boolValue, value});
            }
            return;
        }
        const std::string key = std::to_string(index) + "-" + std::to_string(limit.code);
        const auto delay = delays_.find(key);
        if (delay != delays_.end()) {
            if (condition > 0) return;
            if (state.state == 1) {
                moveTo(state, 0);
                ++cancelledDelays;
            }
            delays_.erase(delay);
        } else if (condition > 0) {
            if (state.state != 0) return;
            moveTo(state, 1);
            delays_[key] = RefDelay{index, limitIndex, limit.code, limit.delay, boolValue, value};
            ++raisedByCode[limit.code];
        } else if (state.state == 2) {
            moveTo(state, 0);
            events.push_back(RefEvent{false, index, now, limit.code, boolValue, value});
        }
    }

    std::map<std::string, int> index_;
    std::vector<int> tableIndex_;  // the field index of each row of the table
    kiv::DateTime startWall_;
    std::vector<Io> variables_;
    std::vector<Batch> round_;
    std::minstd_rand random_;
    bool accepting_ = false;
    std::map<std::string, std::pair<bool, int64_t>> offsets_;  // by device
    bool exported_ = false;
    int64_t lastExported_ = 0;
    std::map<std::pair<int, int>, RefLimit> limits_;
    std::vector<std::pair<int, int>> active_;
    bool activeChanged_ = true;
    std::vector<int> states_;
    bool statesChanged_ = true;
    std::map<std::string, RefDelay> delays_;
    std::map<int, bool> lastSwitch_;
};

// ---- The run ----

std::string soakDescribe(const RefEvent& e) {
    std::ostringstream out;
    out << (e.raised ? "raise" : "clear") << " v" << e.variable << " code " << e.code << " at "
        << e.time << " value " << e.value << (e.boolValue ? " (bool)" : "");
    return out.str();
}

RefEvent soakEventOf(const Record& record) {
    RefEvent e{};
    int type = 0;
    long long time = 0;
    record.getValueByName("warningType", type);
    record.getValueByName("variableIndex", e.variable);
    record.getValueByName("time", time);
    record.getValueByName("warningCode", e.code);
    const Variant value = record.getValueByName("value");
    e.raised = type == 1;
    e.time = time;
    e.boolValue = value.type() == kiv::type::TYPE_BOOL;
    e.value = value.toDouble();
    return e;
}

// The model object driven by hand beside the reference: devices, cycles, passes and delay
// ticks on the test's clock, the same samples handed to both.
class KernelReferenceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kivtest::addKernelBundleFolders(); }

    KernelReferenceTest() {
        kiv::appendResourceAlias(L"prj", kiv::toWString(project_.path()));
        std::filesystem::create_directories(project_.path() + "/站/设备");
        std::ofstream(project_.path() + "/站/设备/DeviceConfig.rec")
            << "devices{ plc{ '驱动工业件'='kiv.dkmtest.ScriptedDevice' }"
               " rtu{ '驱动工业件'='kiv.dkmtest.ScriptedDevice' } }";
    }
    ~KernelReferenceTest() override {
        if (object_) object_->stop();
    }

    // Loads the dictionary into the model object and starts it.
    void begin() {
        Record dictionary;
        ASSERT_TRUE(dictionary.loadFromString(soakDictionaryText()));
        kiv::IComponent* serverComponent = made_.make(kiv::dkmtest::kModelServerClass);
        server_ =
            dynamic_cast<kiv::dkmtest::IModelServerDouble*>(k::IModelServer::cast(serverComponent));
        ASSERT_NE(server_, nullptr);
        // The frame writers' definition: a model component with the same dictionary.
        k::IModel* definition = k::IModel::cast(made_.make(k::kModelClass));
        ASSERT_NE(definition, nullptr);
        ASSERT_EQ(definition->loadDefine(dictionary), kiv::RESULT_OK);
        owner_ = std::make_unique<kivtest::ModelObjectTestOwner>(definition, server_);
        object_ = std::make_unique<k::ModelObject>(*owner_, clock_, k::Driving::Manual);
        object_->createFrameWriters();
        ASSERT_TRUE(object_->load(dictionary));
        std::map<std::string, int> indexes;
        for (const SoakVariable& v : kSoakVariables) {
            std::string shortName;
            ASSERT_TRUE(object_->dictionary().indexOf(v.name, indexes[v.name], shortName));
        }
        indexes_ = indexes;
        reference_ = std::make_unique<SoakReference>(indexes);
        plc_ =
            kiv::dkmtest::IScriptedDevice::cast(object_->deviceConfig().findDevice("devices.plc"));
        rtu_ =
            kiv::dkmtest::IScriptedDevice::cast(object_->deviceConfig().findDevice("devices.rtu"));
        ASSERT_NE(plc_, nullptr);
        ASSERT_NE(rtu_, nullptr);
        simulator_.open();
        start();
    }

    // Starts the model; the simulated device takes the new variables and counts from step 1.
    void start() {
        ASSERT_TRUE(object_->start());
        EXPECT_EQ(object_->ioControl().interval(), 10);
        simulator_.clearVariables();
        for (const SoakVariable& v : kSoakVariables) {
            if (v.source != SoakSource::Simulated) continue;
            k::io::IVariable* variable = object_->ioControl().getVariable(v.name);
            ASSERT_NE(variable, nullptr) << v.name;
            ASSERT_EQ(simulator_.addVariable(variable->reader(), Record("device")), kiv::RESULT_OK);
        }
        reference_->start(object_->ioControl().startTime());
        started_ = clock_.now;
        step_ = 0;
        running_ = true;
    }
    void stop() {
        object_->stop();
        reference_->stop();
        running_ = false;
    }
    void pause() {
        object_->pause();
        reference_->setPaused(true);
        paused_ = true;
    }
    void resume() {
        object_->resume();
        reference_->setPaused(false);
        paused_ = false;
    }

    // `count` cycles of 10 ms: the devices' samples, the read cycle and the passes (none while
    // paused or stopped), a delay tick every 100 ms while started; then the alarm states are
    // compared.
    void run(int count) {
        for (int i = 0; i < count; ++i) {
            clock_.now += kSoakCycleMs;
            if (!running_) continue;
            const int64_t elapsed = clock_.now - started_;
            const int64_t driverTime = clock_.now - kSoakSteadyStart;
            if (elapsed % kSoakSimulationStepMs == 0) {
                simulator_.generate(++step_);
                reference_->simulate(step_);
            }
            if (driverTime % kSoakPressureEveryMs == 0) {
                const double pressure = soakPressure(driverTime);
                const int64_t stamp = soakPressureStamp(driverTime);
                Record sample;
                sample.setValueByName("value", pressure);
                sample.setValueByName("time", static_cast<long long>(stamp));
                ASSERT_EQ(rtu_->pushNow("p_press", sample) == kiv::RESULT_OK, !paused_);
                reference_->pushScripted("p_press", stamp, pressure);
            }
            if (driverTime % kSoakDoorEveryMs == 0) {
                ASSERT_NO_FATAL_FAILURE(pushSwitch("q_door", soakDoor(driverTime)));
            }
            if (driverTime % kSoakGateEveryMs == 0) {
                ASSERT_NO_FATAL_FAILURE(pushSwitch("q_gate", soakGate(driverTime)));
            }
            if (!paused_) {
                object_->ioControl().readCycle(clock_.now);
                reference_->readCycle(clock_.now, elapsed);
                object_->runPass();
            }
            if (elapsed % kSoakDelayTickMs == 0) {
                object_->warningManager()->countDown(static_cast<int>(kSoakDelayTickMs));
                reference_->tick(elapsed);
                object_->runPass();
            }
            compareStates(elapsed);
        }
    }

    // An untimed switch value through the scripted driver (refused while paused) and the
    // reference.
    void pushSwitch(const char* name, bool on) {
        Record sample;
        sample.setValueByName("value", on);
        ASSERT_EQ(plc_->pushNow(name, sample) == kiv::RESULT_OK, !paused_) << name;
        reference_->pushScripted(name, kSoakNoTime, on ? 1 : 0);
    }

    // Runs on until a delay is pending (at most `count` cycles).
    void runUntilADelayIsPending(int count) {
        for (int i = 0; i < count && reference_->pendingDelays() == 0; ++i) run(1);
        EXPECT_GT(reference_->pendingDelays(), 0u);
    }

    // The alarm state machines, the active alarms and the pending delays; only the first
    // disagreement is reported.
    void compareStates(int64_t elapsed) {
        if (!statesAgree_) return;
        const k::WarningManager& warnings = *object_->warningManager();
        const std::vector<int> machines = warnings.machineStates();
        const auto active = warnings.activeAlarms();
        const std::size_t delays = warnings.pendingDelays();
        statesAgree_ = machines == reference_->machineStates() &&
                       active == reference_->activeAlarms() &&
                       delays == reference_->pendingDelays();
        if (statesAgree_) return;
        EXPECT_EQ(machines, reference_->machineStates()) << elapsed << " ms after the start";
        EXPECT_EQ(active, reference_->activeAlarms()) << elapsed << " ms after the start";
        EXPECT_EQ(delays, reference_->pendingDelays()) << elapsed << " ms after the start";
    }

    // Every alarm event and data frame the server received against the reference's.
    void compareOutput() {
        Record frames;
        Record alarms;
        server_->received(frames, alarms);
        RecordProperty("frames", static_cast<int>(frames.count()));
        RecordProperty("alarmEvents", static_cast<int>(alarms.count()));
        const std::vector<RefEvent>& events = reference_->events;
        EXPECT_EQ(alarms.count(), events.size());
        for (unsigned int i = 0; i < alarms.count() && i < events.size(); ++i) {
            const RefEvent got = soakEventOf(alarms.const_at(i));
            const RefEvent& want = events[i];
            const bool same = got.raised == want.raised && got.variable == want.variable &&
                              got.time == want.time && got.code == want.code &&
                              got.boolValue == want.boolValue && got.value == want.value;
            if (!same) {
                ADD_FAILURE() << "alarm event " << i << ": " << soakDescribe(got) << ", expected "
                              << soakDescribe(want);
                break;
            }
        }
        const std::vector<RefFrame>& expected = reference_->frames;
        EXPECT_EQ(frames.count(), expected.size());
        for (unsigned int i = 0; i < frames.count() && i < expected.size(); ++i) {
            const std::string fault = frameFault(frames.const_at(i), expected[i]);
            if (!fault.empty()) {
                ADD_FAILURE() << "frame " << i << ":" << fault;
                break;
            }
        }
    }

    // What differs between a received frame and the reference's (time, fields, values, codes).
    std::string frameFault(const Record& got, const RefFrame& want) const {
        std::ostringstream fault;
        long long time = 0;
        got.getValueByName("time", time);
        if (time != want.time) fault << " time " << time << ", expected " << want.time;
        for (const auto& [name, index] : indexes_) {
            double value = 0;
            int code = -1;
            const bool present = got.getValueByName("v" + std::to_string(index), value);
            got.getValueByName("a" + std::to_string(index), code);
            const auto expected = want.fields.find(index);
            if (present != (expected != want.fields.end())) {
                fault << " " << name << (present ? " present" : " missing");
            } else if (present && (std::fabs(value - expected->second) > 1e-9 || code != 0)) {
                fault << " " << name << "=" << value << " code " << code << ", expected "
                      << expected->second;
            }
        }
        return fault.str();
    }

    kivtest::TempDir project_;
    kivtest::MadeComponents made_;
    SoakClock clock_;
    kiv::dkmtest::IModelServerDouble* server_ = nullptr;
    std::unique_ptr<kivtest::ModelObjectTestOwner> owner_;
    k::SimulateDeviceImpl simulator_;
    std::unique_ptr<k::ModelObject> object_;
    std::unique_ptr<SoakReference> reference_;
    std::map<std::string, int> indexes_;
    kiv::dkmtest::IScriptedDevice* plc_ = nullptr;
    kiv::dkmtest::IScriptedDevice* rtu_ = nullptr;
    int64_t started_ = 0;
    int step_ = 0;
    bool running_ = false;
    bool paused_ = false;
    bool statesAgree_ = true;
};

TEST_F(KernelReferenceTest, TenMinutesOfSamplesAgreeWithTheReferenceEvaluation) {
    ASSERT_NO_FATAL_FAILURE(begin());
    ASSERT_NO_FATAL_FAILURE(run(kSoakCycles));
    stop();
    // The run crossed every limit many times, and some delays were cancelled.
    for (const SoakVariable& v : kSoakVariables) {
        for (const SoakLimit& limit : v.limits) {
            if (limit.code == 0) continue;
            EXPECT_GE(reference_->raisedByCode[limit.code], 8) << limit.code;
        }
    }
    EXPECT_GT(reference_->cancelledDelays, 0);
    compareOutput();
}

// A pause, begun with a delay pending, refuses samples while delays still expire; a stop with
// a delay pending drops it and keeps the alarms; the next start begins the schedule, time
// bases and steps again.
TEST_F(KernelReferenceTest, APauseAndARestartAgreeWithTheReferenceEvaluation) {
    ASSERT_NO_FATAL_FAILURE(begin());
    for (int round = 0; round < 3; ++round) {
        ASSERT_NO_FATAL_FAILURE(run(2017));
        ASSERT_NO_FATAL_FAILURE(runUntilADelayIsPending(3000));
        pause();
        ASSERT_NO_FATAL_FAILURE(run(313));
        resume();
        ASSERT_NO_FATAL_FAILURE(run(1501));
        ASSERT_NO_FATAL_FAILURE(runUntilADelayIsPending(3000));
        stop();
        ASSERT_NO_FATAL_FAILURE(run(250));
        ASSERT_NO_FATAL_FAILURE(start());
    }
    ASSERT_NO_FATAL_FAILURE(run(1000));
    stop();
    compareOutput();
}

}  // namespace
