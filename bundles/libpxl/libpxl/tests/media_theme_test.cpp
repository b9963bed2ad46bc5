// Colour themes, tones and resource URL recording.

#include <gtest/gtest.h>

#include <list>
#include <string>

#include "kx/base/urlrecord.h"
#include "kx/media/sound.h"
#include "kx/value/theme.h"

namespace {

TEST(Theme, ItemsAreLookedUpAndChangedOnlyWhenPresent) {
    kx::Theme theme;
    EXPECT_FALSE(theme.at("accent").isValid());
    EXPECT_FALSE(theme.setAt("accent", Qt::red));
    EXPECT_FALSE(theme.at("accent").isValid());

    theme.append("accent", Qt::green);
    kx::Theme copy;
    copy.copyFrom(theme);
    ASSERT_TRUE(copy.at("accent").isValid());
    EXPECT_TRUE(copy.setAt("accent", Qt::blue));
    EXPECT_EQ(copy.at("accent").color(), QColor(Qt::blue));
    EXPECT_EQ(theme.at("accent").color(), QColor(Qt::green));
    EXPECT_FALSE(copy.at("accent").isChanged());

    copy.clear();
    EXPECT_FALSE(copy.at("accent").isValid());
}

TEST(Sound, TonesOfTheScaleAndTheirLimits) {
    struct Case {
        int64_t note, octave;
        int hertz;
    };
    for (const Case& c : {Case{1, 0, 587}, Case{6, 2, 3951}, Case{6, -2, 246}, Case{0, 0, 0},
                          Case{7, 0, 0}, Case{1, 3, 0}, Case{1, -3, 0}})
        EXPECT_EQ(kx::toneFrequency(c.note, c.octave), c.hertz) << c.note << " " << c.octave;
    EXPECT_TRUE(kx::sound(1, 0, 1));
    for (float duration : {0.0f, 1000.0f, -5.0f}) EXPECT_FALSE(kx::sound(1, 0, duration));
    EXPECT_FALSE(kx::sound(7, 0, 100));
}

TEST(Sound, UnresolvableWaveUrlAnswersFalse) {
    EXPECT_FALSE(kx::playWav(L":nosuchalias/ding.wav"));
}

TEST(ResourceUrlRecording, RecordsEachUrlOnceSortedAndStops) {
    std::list<std::wstring> requested{L"stale"}, failed{L"kept"};
    kx::endRecordResourceUrl(requested, failed);  // not recording
    EXPECT_TRUE(requested.empty());
    EXPECT_EQ(failed, std::list<std::wstring>{L"kept"});

    kx::beginRecordResourceUrl();
    kx::addRequestedResourceUrl(L":prj/old.pxl");
    kx::beginRecordResourceUrl();  // starts again empty
    for (int i = 0; i < 3; ++i) kx::addRequestedResourceUrl(L":prj/b.pxl");
    kx::addRequestedResourceUrl(L":prj/a.png");
    kx::addFailedResourceUrl(L":prj/b.pxl");
    ASSERT_TRUE(kx::supportRecordResourceUrl());

    failed.clear();
    kx::endRecordResourceUrl(requested, failed);
    EXPECT_EQ(requested, (std::list<std::wstring>{L":prj/a.png", L":prj/b.pxl"}));
    EXPECT_EQ(failed, std::list<std::wstring>{L":prj/b.pxl"});
    EXPECT_FALSE(kx::supportRecordResourceUrl());
    kx::addRequestedResourceUrl(L":prj/c.pxl");
    kx::endRecordResourceUrl(requested, failed);
    EXPECT_TRUE(requested.empty());
}

}  // namespace
