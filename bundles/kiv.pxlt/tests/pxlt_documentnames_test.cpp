// The names of the document commands: a new file's label and the checks on its name, and the
// copy that "save as" proposes.

#include <gtest/gtest.h>

#include "kiv.pxlt/support/documentnames.h"

namespace {

using kiv::pxlt::copyProposal;
using kiv::pxlt::isPlainFileName;
using kiv::pxlt::labelOfFileName;

// Feeds plain strings to the three name helpers and compares their exact answers, with no file
// behind any of the names.
TEST(DocumentNames, LabelIsTheNameUpToItsLastDot) {
    EXPECT_EQ(labelOfFileName(L"阀门.pxl"), L"阀门");
    EXPECT_EQ(labelOfFileName(L"阀门"), L"阀门");
    EXPECT_EQ(labelOfFileName(L"a.b.pxl"), L"a.b");
}

TEST(DocumentNames, ANewFileNameStaysInItsFolder) {
    struct Case {
        const wchar_t* name;
        bool plain;
    };
    // Two dots in a row are refused even inside a name, as in a..pxl, while a single leading dot
    // passes.
    const Case cases[] = {{L"阀门.pxl", true},   {L"", false},   {L"a/b.pxl", false},
                          {L"a\\b.pxl", false},  {L"..", false}, {L"a..pxl", false},
                          {L"\"a\".pxl", false}, {L".pxl", true}};
    for (const Case& c : cases) EXPECT_EQ(isPlainFileName(c.name), c.plain) << c.name;
}

TEST(DocumentNames, SaveAsProposesACopyBesideTheFile) {
    struct Case {
        const wchar_t* folder;
        const wchar_t* name;
        const wchar_t* proposal;
    };
    // Both endings of a.pxl.pxl go before the suffix is added, and a folder that already ends in a
    // separator gets no second one. Nothing is proposed when no name is left before .pxl or when
    // the ending differs in case.
    const Case cases[] = {
        {L"/d", L"a.pxl.pxl", L"/d/a_副本.pxl"},
        {L"/d", L"阀门.pxl", L"/d/阀门_副本.pxl"},
        {L"/", L"a.pxl", L"/a_副本.pxl"},
        {L"C:\\", L"a.pxl", L"C:\\a_副本.pxl"},
        {L"/d", L".pxl", L""},
        {L"/d", L"a.PXL", L""},
        {L"/d", L"pxl", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(copyProposal(c.folder, c.name), c.proposal) << c.name;
}

}  // namespace
