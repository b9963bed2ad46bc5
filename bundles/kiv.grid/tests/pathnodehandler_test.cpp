// The path node handler: one label and icon per path, the first one kept, tree node renders
// filled and every other render left alone, always answering 3.

#include <string>

#include "gridtesting.h"
#include "kiv.grid/ipathnodehandler.h"
#include "kiv.grid/itreenoderender.h"
#include "kiv/data/record.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;

class PathNodeHandlerTest : public gridtest::GridTest {
protected:
    int partsAfterFill(IComponent* handler, const std::string& path) {
        IComponent* render = make("kiv.grid.TreeNodeRender");
        auto* nodeRender = kiv::grid::ITreeNodeRender::cast(render);
        EXPECT_NE(nodeRender, nullptr);
        if (nodeRender == nullptr) return -1;
        EXPECT_EQ(RESULT_OK,
                  kiv::grid::INodeHandler::cast(handler)->fillRender(nullptr, path, "0", render));
        int count = -1;
        nodeRender->getPartCount(count);
        return count;
    }
};

TEST_F(PathNodeHandlerTest, FirstEntryOfAPathStaysAndFillsTheTreeNodeRender) {
    IComponent* handler = make("kiv.grid.PathNodeHandler");
    ASSERT_NE(handler, nullptr);
    std::string path = "p.a";
    std::wstring first = L"第一";
    std::wstring second = L"second";
    std::string iconA = "icon.a";
    std::string iconB = "icon.b";
    EXPECT_EQ(RESULT_OK, kivtest::call(handler, "addPath", path, first, iconA));
    EXPECT_EQ(RESULT_NONE, kivtest::call(handler, "addPath", path, second, iconB));
    // Without a resource behind the render the icon draws nothing: the title is the one part.
    EXPECT_EQ(1, partsAfterFill(handler, "p.a"));
    EXPECT_EQ(0, partsAfterFill(handler, "p.a."));
    EXPECT_EQ(0, partsAfterFill(handler, "unknown"));

    EXPECT_EQ(RESULT_OK, kivtest::call(handler, "removePath", path));
    EXPECT_EQ(RESULT_NONE, kivtest::call(handler, "removePath", path));
    EXPECT_EQ(0, partsAfterFill(handler, "p.a"));
}

TEST_F(PathNodeHandlerTest, OtherRendersGetNothingAndPresetsStand) {
    IComponent* handler = make("kiv.grid.PathNodeHandler");
    auto* paths = kiv::grid::IPathNodeHandler::cast(handler);
    ASSERT_NE(paths, nullptr);
    paths->addPath("a", L"label", "icon");
    IComponent* text = make("kiv.grid.TextRender");
    EXPECT_EQ(RESULT_OK, paths->fillRender(nullptr, "a", "0", text));

    int count = 7;
    bool editable = false;
    EXPECT_EQ(RESULT_OK, paths->childCount(nullptr, "a", count));
    EXPECT_EQ(RESULT_OK, paths->canEdit(nullptr, "a", "0", editable));
    EXPECT_EQ(7, count);
    EXPECT_FALSE(editable);
    kiv::data::Record node;
    EXPECT_EQ(RESULT_NONE, paths->hasContextMenu(nullptr, node, "0"));
    EXPECT_EQ(RESULT_NONE, paths->assembleMenu(nullptr, "a", nullptr));

    EXPECT_EQ(RESULT_OK, paths->clearPaths());
    EXPECT_EQ(RESULT_OK, paths->addPath("a", L"again", "icon"));
}

}  // namespace
