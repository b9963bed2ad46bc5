#pragma once
// The chart views' tests: a fixture with the stand-ins of the test bundle, frame writers over a
// definition, and log records of a channel.

#include <string>
#include <vector>

#include "chartdoubles.h"
#include "chartstestkit.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv/base/datetime.h"
#include "kivtest/kpccall.h"
#include "kivtest/loglistener.h"

namespace chartstest {

// 2026-12-19 10:00:00.000 moved by the milliseconds, as a date-time value.
inline long long stampAt(long long milliseconds) {
    return kiv::DateTime(2026, 12, 19, 10, 0, 0, 0).add(milliseconds).value();
}

class ChartViewTest : public ChartsTest {
protected:
    void SetUp() override {
        ChartsTest::SetUp();
        logs_.connectAll();
    }

    std::vector<std::string> journalOf(kiv::IComponent* stand_in) {
        std::vector<std::string> entries;
        kivtest::call(stand_in, "journal", entries);
        return entries;
    }
    kiv::dkmcommon::IFrameWriter* writerOver(kiv::dkmcommon::IDataDefine* definition) {
        auto* writer = makeAs<kiv::dkmcommon::IFrameWriter>(kiv::dkmcommon::kFrameWriterClass);
        writer->setDefine(definition);
        return writer;
    }
    // The texts logged on the channel since the fixture began.
    std::vector<std::wstring> logged(const wchar_t* channel) const {
        std::vector<std::wstring> out;
        for (const auto& event : logs_.events) {
            if (event.kind == "add" && event.channel == channel) out.push_back(event.text);
        }
        return out;
    }
    bool wasLogged(const wchar_t* channel, const std::wstring& text) const {
        for (const std::wstring& entry : logged(channel)) {
            if (entry.find(text) != std::wstring::npos) return true;
        }
        return false;
    }

private:
    kivtest::LogListener logs_{kiv::Log::instance()};
};

}  // namespace chartstest
