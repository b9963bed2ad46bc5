/*
 * Checks printf-style formatting into narrow and wide strings, mainly at lengths where a fixed
 * buffer stops being enough. It also covers conversion between UTF-8 and wide arguments and
 * appending to existing text.
 */
#include <gtest/gtest.h>

#include <string>

#include "kiv/support/format.h"

namespace {

TEST(HostFormatTest, NarrowResultsAroundTheBufferSizeAreComplete) {
    // In a buffer of 1024 characters, 1023 just fit beside the terminating zero and 1024 do not.
    for (std::size_t size : {0u, 1u, 1022u, 1023u, 1024u, 1025u, 5000u}) {
        const std::string filler(size, 'x');
        SCOPED_TRACE(size);
        EXPECT_EQ(kiv::formatString("%s", filler.c_str()), filler);
        // The arguments after a long one must survive the second formatting pass.
        EXPECT_EQ(kiv::formatString("[%s , %d] %s", filler.c_str(), 42, "end"),
                  "[" + filler + " , 42] end");
    }
}

TEST(HostFormatTest, WideResultsAroundTheBufferSizeAreComplete) {
    for (std::size_t size : {0u, 1023u, 1024u, 5000u, 70000u}) {
        const std::wstring filler(size, L'字');
        SCOPED_TRACE(size);
        EXPECT_EQ(kiv::formatWString(L"%ls|%d", filler.c_str(), -7), filler + L"|-7");
    }
}

TEST(HostFormatTest, ConvertsBetweenNarrowUtf8AndWideArguments) {
    EXPECT_EQ(kiv::formatString("%ls=%.2f", L"温度", 21.5), "温度=21.50");
    EXPECT_EQ(kiv::formatWString(L"%s:%ls", "通道", L"文本"), L"通道:文本");
}

TEST(HostFormatTest, ArgumentsThatCannotBeConvertedGiveAnEmptyString) {
    // Neither byte can occur in UTF-8. Such a failure must not be taken for a buffer that is too
    // small, since growing it would never help.
    EXPECT_EQ(kiv::formatWString(L"%s", "\xff\xfe"), L"");
    // Half of a surrogate pair has no UTF-8 form.
    const wchar_t lone[] = {0xD800, 0};
    EXPECT_EQ(kiv::formatString("%ls", lone), "");
}

}  // namespace

TEST(HostFormatTest, AppendedResultsOfAnyLengthFollowWhatWasThere) {
    for (std::size_t length :
         {std::size_t(0), std::size_t(127), std::size_t(128), std::size_t(5000)}) {
        std::wstring out = L"<";
        // 2.25 is exact in binary and lies midway, so it rounds to the even digit: 2.2.
        kiv::appendFormatWString(out, L"%ls|%.1f", std::wstring(length, L'x').c_str(), 2.25);
        EXPECT_EQ(out, L"<" + std::wstring(length, L'x') + L"|2.2") << length;
    }
}
