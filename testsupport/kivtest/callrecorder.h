#pragma once
// A component for tests whose procedures, registered by name and key, record every call with
// its arguments as text. It stands in for views, listeners and other peers a class calls by
// name.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "kiv/base/codepage.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace kivtest {

// Each call becomes "<procedure>(<argument>,...)"; an argument is written by its key code: a
// number, bool (0/1) or text (wide text in UTF-8) as itself, a component as "null" or
// "component", a record as its keyword and child count ("<keyword>/<n>"), anything else as "?".
class CallRecorder : public kiv::BasicComponent {
public:
    static constexpr int kMaxProcedures = 16;

    explicit CallRecorder(const std::string& classId = "kiv.test.CallRecorder")
        : meta_(new kiv::MetaObject(nullptr, classId, classId + "Interface", nullptr, false)) {
        meta_->incRef();
        runtimeData().create(meta_, this, nullptr, false);
    }
    // Slots that hold the recorder are told of its release while it is still whole.
    ~CallRecorder() override {
        runtimeData().release();
        meta_->decRef();
    }

    // Also appends every call to `journal` (which outlives the recorder), e.g. to see the
    // calls a release brings.
    void copyCallsTo(std::vector<std::string>* journal) { journal_ = journal; }

    // Adds a procedure answering `result`; false when the table is full or the name is taken.
    bool addProcedure(const std::string& name, const std::string& key,
                      kiv::RESULT result = kiv::RESULT_OK) {
        const int slot = static_cast<int>(procedures_.size());
        if (slot >= kMaxProcedures) return false;
        if (!meta_->registerKpcCallBack(name, key, callbacks()[slot])) return false;
        procedures_.push_back(Procedure{name, splitKey(key), result});
        return true;
    }

    // Adds a procedure that receives the signal `event` (its key is the signal's mask).
    bool addSignalSlot(const std::string& name, const kiv::EventId& event) {
        if (!addProcedure(name, event.mask())) return false;
        meta_->addSignalSlot(name, event);
        return true;
    }

    // Adds a procedure that receives the notification `event`.
    bool addNotifySlot(const std::string& name, const kiv::EventId& event) {
        if (!addProcedure(name, event.mask())) return false;
        meta_->addNotifySlot(name, event);
        return true;
    }

    const std::vector<std::string>& calls() const { return calls_; }
    // The calls of one procedure, in order.
    std::vector<std::string> callsOf(const std::string& name) const {
        std::vector<std::string> out;
        for (const std::string& call : calls_) {
            if (call.compare(0, name.size() + 1, name + "(") == 0) out.push_back(call);
        }
        return out;
    }
    void clear() { calls_.clear(); }
    // The component argument of the last call that had one (null when none).
    kiv::IComponent* lastComponent() const { return lastComponent_; }

private:
    struct Procedure {
        std::string name;
        std::vector<std::string> codes;
        kiv::RESULT result;
    };
    using Callback = kiv::RESULT (*)(kiv::IComponent*, void**);

    static std::vector<std::string> splitKey(const std::string& key) {
        std::vector<std::string> codes;
        std::size_t start = 0;
        while (start < key.size()) {
            std::size_t end = key.find(' ', start);
            if (end == std::string::npos) end = key.size();
            codes.push_back(key.substr(start, end - start));
            start = end + 1;
        }
        return codes;
    }

    std::string describe(const std::string& code, void* value) {
        if (value == nullptr || code.size() < 2) return "?";
        const char letter = code[1];
        if (letter == 'Z' && code.size() > 2 && code[2] == 'E') {
            auto* component = *static_cast<kiv::IComponent**>(value);
            lastComponent_ = component;
            return component != nullptr ? "component" : "null";
        }
        switch (letter) {
            case 'l':
                return std::to_string(*static_cast<int*>(value));
            case '1':
                return std::to_string(*static_cast<unsigned int*>(value));
            case 'n':
                return std::to_string(*static_cast<long long*>(value));
            case '0':
                return std::to_string(*static_cast<unsigned long long*>(value));
            case '7':
                return *static_cast<bool*>(value) ? "1" : "0";
            case 'r': {
                char text[64];
                std::snprintf(text, sizeof text, "%g", *static_cast<double*>(value));
                return text;
            }
            case 'B':
                return *static_cast<std::string*>(value);
            case 'C': {
                std::string text;
                kiv::unicodeToUtf8(*static_cast<std::wstring*>(value), text);
                return text;
            }
            case 'x': {
                const auto& record = *static_cast<kiv::data::Record*>(value);
                return record.keyword() + "/" + std::to_string(record.count());
            }
            default:
                return "?";
        }
    }

    kiv::RESULT record(int slot, void** args) {
        const Procedure& procedure = procedures_[static_cast<std::size_t>(slot)];
        std::string call = procedure.name + "(";
        const int64_t count = kiv::ProcArgs::countOf(args);
        for (int64_t i = 0; i < count; ++i) {
            if (i > 0) call += ",";
            const std::string code = static_cast<std::size_t>(i) < procedure.codes.size()
                                         ? procedure.codes[static_cast<std::size_t>(i)]
                                         : std::string();
            call += describe(code, args[i + 1]);
        }
        calls_.push_back(call + ")");
        if (journal_ != nullptr) journal_->push_back(calls_.back());
        return procedure.result;
    }

    template <int Slot>
    static kiv::RESULT callback(kiv::IComponent* component, void** args) {
        return static_cast<CallRecorder*>(component)->record(Slot, args);
    }
    template <std::size_t... I>
    static std::array<Callback, sizeof...(I)> makeCallbacks(std::index_sequence<I...>) {
        return {&callback<static_cast<int>(I)>...};
    }
    static const std::array<Callback, kMaxProcedures>& callbacks() {
        static const auto table = makeCallbacks(std::make_index_sequence<kMaxProcedures>());
        return table;
    }

    kiv::MetaObject* meta_;
    std::vector<Procedure> procedures_;
    std::vector<std::string> calls_;
    kiv::IComponent* lastComponent_ = nullptr;
    std::vector<std::string>* journal_ = nullptr;
};

}  // namespace kivtest
