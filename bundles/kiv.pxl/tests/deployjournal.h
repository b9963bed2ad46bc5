#pragma once
// An owner for deploy workers in tests: it journals the "msg" and "process" records it gets
// through the run-later queue as "msg <text>" and "process <n>".

#include <list>
#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace pxltest {

class DeployJournal : public kiv::BasicComponent {
public:
    DeployJournal()
        : meta_(new kiv::MetaObject(nullptr, "kiv.test.DeployJournal", "kiv.test.IDeployJournal",
                                    nullptr, false)) {
        meta_->incRef();
        runtimeData().create(meta_, this, nullptr, false);
    }
    ~DeployJournal() override {
        runtimeData().release();
        meta_->decRef();
    }

    kiv::RESULT onRunLater(const std::list<kiv::data::Variant>& items) override {
        for (const kiv::data::Variant& item : items) {
            kiv::data::Record record;
            if (!item.get(record)) continue;
            if (record.keyword() == "msg") {
                std::wstring text;
                record.getValueByName("value", text);
                lines_.push_back(L"msg " + text);
            } else if (record.keyword() == "process") {
                int percent = -1;
                record.getValueByName("value", percent);
                lines_.push_back(L"process " + std::to_wstring(percent));
            }
        }
        return kiv::RESULT_OK;
    }

    const std::vector<std::wstring>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    // The lines that start with the prefix, in order.
    std::vector<std::wstring> linesStarting(const std::wstring& prefix) const {
        std::vector<std::wstring> out;
        for (const std::wstring& line : lines_) {
            if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
        }
        return out;
    }
    bool has(const std::wstring& line) const {
        for (const std::wstring& seen : lines_) {
            if (seen == line) return true;
        }
        return false;
    }
    // A run ends with its verdict: success, or failures counted, after the last progress; an
    // early failure ends with progress 100 after "系统发布失败".
    bool finished() const {
        if (lines_.empty()) return false;
        const std::wstring& last = lines_.back();
        if (last == L"msg 系统发布成功" || last.rfind(L"msg 系统发布失败，", 0) == 0) return true;
        return last == L"process 100" && lines_.size() > 1 &&
               lines_[lines_.size() - 2] == L"msg 系统发布失败";
    }

private:
    kiv::MetaObject* meta_;
    std::vector<std::wstring> lines_;
};

}  // namespace pxltest
