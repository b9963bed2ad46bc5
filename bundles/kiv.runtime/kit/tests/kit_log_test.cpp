// The kit's log records: the origin prefix names a source file from the source tree's
// "bundles/" on, never the build machine's folders; a plain name stays as it is.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv/kit/kitlog.h"
#include "kiv/log/log.h"
#include "kivtest/loglistener.h"

namespace {

TEST(KitLog, TheOriginShowsASourcePathFromTheSourceTreeOnAndANameAsGiven) {
    kivtest::LogListener listener(kiv::Log::instance());
    ASSERT_TRUE(listener.connectAll());
    kiv::kit::logOrigin(L"KitLogTest", 3, "/home/builder/kiv/bundles/kiv.pxl/source/a.cpp", 7,
                        "词典加载成功。");
    kiv::kit::logOrigin(L"KitLogTest", 3, "SyncChartViewImpl", 9, "切片");
    std::vector<std::wstring> texts;
    for (const auto& event : listener.events)
        if (event.kind == "add" && event.channel == L"KitLogTest") texts.push_back(event.text);
    const std::vector<std::wstring> expected = {
        L"[bundles/kiv.pxl/source/a.cpp , 7] 词典加载成功。", L"[SyncChartViewImpl , 9] 切片"};
    EXPECT_EQ(texts, expected);
}

}  // namespace
