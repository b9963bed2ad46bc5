// A style entry's text sizes: each the bounding box its font gives, before and after the font
// changes and past the cache's limit.

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <string>

#include "gridtesting.h"
#include "kiv.grid/style/styleentry.h"
#include "kiv.grid/style/textsizecache.h"

namespace {

class TextSizes : public gridtest::GridTest {};

QSize boxIn(const QFont& font, const std::wstring& text) {
    return QFontMetrics(font).boundingRect(QString::fromStdWString(text)).size();
}

TEST_F(TextSizes, EachTextMeasuresAsItsFontGivesIt) {
    kiv::grid::StyleEntry entry;
    const std::wstring texts[] = {L"", L"a", L"Wide words", L"节点 12", L"a"};
    for (const std::wstring& text : texts) {
        EXPECT_EQ(entry.textBox(text), boxIn(entry.font(), text));
    }
    const QFont before = entry.font();
    QFont larger = before;
    larger.setPointSize(before.pointSize() * 3);
    ASSERT_NE(boxIn(larger, L"Wide words"), boxIn(before, L"Wide words"));
    entry.setFont(larger);
    for (const std::wstring& text : texts) {
        EXPECT_EQ(entry.textBox(text), boxIn(larger, text));
    }
}

TEST_F(TextSizes, MoreTextsThanTheLimitStillMeasureRight) {
    kiv::grid::StyleEntry entry;
    const int count = static_cast<int>(kiv::grid::TextSizeCache::kMaxTexts) + 5;
    for (int i = 0; i < count; ++i) entry.textBox(std::to_wstring(i));
    for (int i : {0, 1, count - 1}) {
        const std::wstring text = L"x" + std::to_wstring(i) + L"x";
        EXPECT_EQ(entry.textBox(text), boxIn(entry.font(), text)) << i;
    }
}

TEST(TextSizeCacheLimit, ATextPastTheLimitTakesThePlaceOfOne) {
    kivtest::testApplication();
    const QFontMetrics metrics{QFont()};
    kiv::grid::TextSizeCache cache;
    const std::size_t limit = kiv::grid::TextSizeCache::kMaxTexts;
    // Two rounds of a paint that shows a quarter more texts than the limit.
    const std::size_t shown = limit + limit / 4;
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < shown; ++i) {
            const std::wstring text = L"v" + std::to_wstring(i);
            ASSERT_EQ(cache.size(metrics, text), boxIn(QFont(), text)) << round << " " << i;
            ASSERT_LE(cache.count(), limit);
        }
    }
    EXPECT_EQ(cache.count(), limit);
    cache.clear();
    EXPECT_EQ(cache.count(), 0u);
}

}  // namespace
