// The tool palette from a fixture tool definition and from the shipped one: pages and their
// titles, complete and incomplete tools, a second load, a missing definition.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "designerviewtesting.h"
#include "kiv.designer/views/paletteviewimpl.h"
#include "kiv.gui/container/ipagecontainers.h"
#include "kiv.gui/widget/iwidget.h"

namespace {

using designertest::ViewsTest;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::designer::PaletteViewImpl;

// Two pages, the second without "label" or "icon"; on the first a tool with "properties", one
// without and one without "width".
const char* const kTwoPages =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<palette name..kiv_wstring=\"工具\">\n"
    "  <tools label..kiv_wstring=\"基本\" icon..kiv_string=\"kiv.designer.icon.palette\">\n"
    "    <tool label..kiv_wstring=\"标签\" icon..kiv_string=\"i\" "
    "widget..kiv_string=\"kiv.gui.Label\"\n"
    "          name..kiv_string=\"label\" width..kiv_int32=\"80\" height..kiv_int32=\"24\">\n"
    "      <properties><Label _label..kiv_wstring=\"标签\"/></properties>\n"
    "    </tool>\n"
    "    <tool label..kiv_wstring=\"按钮\" icon..kiv_string=\"i\" "
    "widget..kiv_string=\"kiv.gui.Button\"\n"
    "          name..kiv_string=\"button\" width..kiv_int32=\"80\" height..kiv_int32=\"28\"/>\n"
    "    <tool label..kiv_wstring=\"残缺\" icon..kiv_string=\"i\" "
    "widget..kiv_string=\"kiv.gui.Frame\"\n"
    "          name..kiv_string=\"frame\" height..kiv_int32=\"28\"/>\n"
    "  </tools>\n"
    "  <tools>\n"
    "    <tool label..kiv_wstring=\"框架\" icon..kiv_string=\"i\" "
    "widget..kiv_string=\"kiv.gui.Frame\"\n"
    "          name..kiv_string=\"frame\" width..kiv_int32=\"200\" height..kiv_int32=\"150\"/>\n"
    "  </tools>\n"
    "</palette>\n";

class PaletteTest : public ViewsTest {
protected:
    // The definition has to be set before createView, which already loads the tools: the tests
    // find pages and items without calling loadTools first. Null comes back only when the view
    // could not be made.
    PaletteViewImpl* palette(const std::string& define) {
        auto* view = local<PaletteViewImpl>("kiv.designer.PaletteView");
        if (view == nullptr) return nullptr;
        view->setToolDefine(define);
        view->createView();
        return view;
    }
    std::string writeDefinition(const char* text) {
        const std::string path = dir.file("tools.xml");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a view is given its path.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Titles can only be read from the current page, so this walks the tool box and leaves its
    // last page current. A missing tool box, a failed count and a box without pages all give an
    // empty list.
    static std::vector<std::wstring> pageTitles(PaletteViewImpl& view) {
        std::vector<std::wstring> titles;
        auto* box = kiv::gui::IToolBox::cast(view.toolBox());
        int count = 0;
        if (box == nullptr || box->count(count) != RESULT_OK) return titles;
        for (int i = 0; i < count; ++i) {
            box->setCurrentIndex(i);
            // Declared inside the loop, so that a title that is not delivered reads as empty and
            // does not repeat the previous page's.
            std::wstring text;
            box->currentItemText(text);
            titles.push_back(text);
        }
        return titles;
    }
    // An item that is no widget still adds an empty label, which keeps the result as long as
    // items() and in the same order.
    static std::vector<std::wstring> itemLabels(PaletteViewImpl& view) {
        std::vector<std::wstring> labels;
        for (kiv::IComponent* item : view.items()) {
            std::wstring label;
            if (auto* widget = kiv::gui::IWidget::cast(item)) widget->label(label);
            labels.push_back(label);
        }
        return labels;
    }
};

TEST_F(PaletteTest, TheDefinitionGivesItsPagesCompleteToolsAndTitle) {
    PaletteViewImpl* view = palette(writeDefinition(kTwoPages));
    ASSERT_NE(view, nullptr);
    // A page without "label" gets an empty one, not the first page's.
    EXPECT_EQ(pageTitles(*view), (std::vector<std::wstring>{L"基本", L""}));
    // The tool without "width" has no item at all.
    EXPECT_EQ(itemLabels(*view), (std::vector<std::wstring>{L"标签", L"按钮", L"框架"}));
    // The title comes from the definition's "name"; without a definition it is the longer default
    // that the next test expects.
    std::wstring title;
    view->title(title);
    EXPECT_EQ(title, L"工具");
    // A second load replaces the pages.
    ASSERT_EQ(view->loadTools(), RESULT_OK);
    // Tool box, page list and item list are checked separately because all of them must be emptied
    // before refilling. Pages that were added again would give 4 and 6 here, not 2 and 3.
    EXPECT_EQ(pageTitles(*view).size(), 2u);
    EXPECT_EQ(view->pages().size(), 2u);
    EXPECT_EQ(view->items().size(), 3u);
}

TEST_F(PaletteTest, WithoutItsDefinitionThePaletteStaysEmptyAndKeepsItsTitle) {
    PaletteViewImpl* view = palette(dir.file("none.xml"));
    ASSERT_NE(view, nullptr);
    // A missing file is reported as RESULT_NONE and leaves the view usable, as the remaining
    // checks show.
    EXPECT_EQ(view->loadTools(), RESULT_NONE);
    EXPECT_TRUE(pageTitles(*view).empty());
    std::wstring title;
    view->title(title);
    EXPECT_EQ(title, L"工具箱");
    // Each variable starts with something other than the expected answer, so a call that leaves
    // its argument alone makes the test fail.
    bool closeable = true;
    bool moveable = false;
    int area = 0;
    std::string icon;
    view->isCloseable(closeable);
    view->isMoveable(moveable);
    view->dockArea(area);
    view->iconId(icon);
    EXPECT_FALSE(closeable);
    EXPECT_TRUE(moveable);
    EXPECT_EQ(area, 3);
    EXPECT_EQ(icon, "kiv.designer.icon.palette");
    EXPECT_EQ(view->focusUnit() != nullptr, true);
}

TEST_F(PaletteTest, TheShippedDefinitionOffersTheGuiBundlesWidgets) {
    PaletteViewImpl* view = palette(PaletteViewImpl::kDefaultToolDefine);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(pageTitles(*view), (std::vector<std::wstring>{L"基本控件", L"容器", L"显示"}));
    // Only complete tools become items, so a shipped tool that loses its "width" lowers this count
    // to 15. Adding or removing a shipped tool or page means changing the numbers and titles here
    // too.
    EXPECT_EQ(view->items().size(), 16u);
}

}  // namespace
