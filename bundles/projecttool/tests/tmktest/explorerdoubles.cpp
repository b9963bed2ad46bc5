/*
 * Gives project parts an explorer node handler, a node render and a desk to call, and turns the
 * noted calls into journal lines. The handler and the render override interface methods on top of
 * default bases, while the desk's procedures are declared by name. Some calls succeed without a
 * line, and the getters answer fixed values, so these classes keep no state of their own; what a
 * test can observe is the journal and the results.
 */
#include "tmktest/explorerdoubles.h"

#include <string>
#include <vector>

#include "kiv.grid/griddefaults.h"
#include "kiv.grid/iexplorer.h"
#include "kiv.grid/itreenoderender.h"
#include "kiv.grid/nodehandlerdefaults.h"
#include "kiv.grid/renderbase.h"
#include "kiv/base/codepage.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/data/record.h"
#include "tmktest/journal.h"

namespace tmktest {
namespace {

using kiv::IComponent;
using kiv::RESULT;
using kiv::RESULT_OK;

// Always answers RESULT_OK, so an override can note its call and return in one statement.
RESULT noteLine(const std::string& line) {
    journal().push_back(line);
    return RESULT_OK;
}

// Notes "refreshNode <path>", "setChildren <path> [a,b]", "removeNode <path>", "expandPath
// <path>"; the tree's questions keep their defaults.
class ExplorerNodeHandlerDouble : public kiv::grid::NodeHandlerDefaults<
                                      kiv::kit::PropertiesByName<kiv::grid::IExplorerNodeHandler>> {
public:
    RESULT name(std::string& out) override {
        out = "part";
        return RESULT_OK;
    }
    // This handler has neither a view nor a part, and stays that way after attach, which drops its
    // arguments. Code under test has to cope with null from both.
    IComponent* treeNodeView() override { return nullptr; }
    IComponent* explorerPart() override { return nullptr; }
    RESULT attach(const std::string&, IComponent*, IComponent*) override { return RESULT_OK; }
    RESULT addNode(const std::string& path) override { return noteLine("addNode " + path); }
    // Only the path goes into the line; a test cannot tell from the journal what the second
    // argument was.
    RESULT insertNode(const std::string& path, const std::string&) override {
        return noteLine("insertNode " + path);
    }
    RESULT removeNode(const std::string& path) override { return noteLine("removeNode " + path); }
    // Succeeds without a line, as collapseNode and attach do, so a missing line does not prove
    // that the call was not made.
    RESULT swapNodes(const std::string&, const std::string&) override { return RESULT_OK; }
    RESULT reservedExplorerHandlerOperation() override { return RESULT_OK; }
    RESULT expandPath(const std::string& path) override { return noteLine("expandPath " + path); }
    RESULT collapseNode(const std::string&) override { return RESULT_OK; }
    RESULT setChildren(const std::string& path, const std::vector<std::string>& names) override {
        std::string line = "setChildren " + path + " [";
        // The comma goes before every name but the first: "docs" with names "a" and "b" gives
        // "setChildren docs [a,b]", and no names give "setChildren docs []".
        for (size_t i = 0; i < names.size(); ++i) line += (i > 0 ? "," : "") + names[i];
        return noteLine(line + "]");
    }
    RESULT clearTree() override { return noteLine("clearTree"); }
    RESULT refreshNode(const std::string& path) override { return noteLine("refreshNode " + path); }
};

// Notes "image <id>", "icon <id>", "text <text>", "animation <id>".
class TreeNodeRenderRecorder
    : public kiv::grid::GridDefaults<kiv::grid::RenderBase<kiv::grid::ITreeNodeRender>> {
public:
    RESULT setLevel(int) override { return RESULT_OK; }
    // Setters and getters are not connected in this class: the level reads 0 whatever setLevel was
    // given.
    RESULT getLevel(int& level) override {
        level = 0;
        return RESULT_OK;
    }
    RESULT setExpandStatus(int) override { return RESULT_OK; }
    RESULT getExpandStatus(int& status) override {
        // Fixed as well, whatever setExpandStatus was given.
        status = 2;
        return RESULT_OK;
    }
    RESULT setPartCount(int) override { return RESULT_OK; }
    RESULT getPartCount(int& count) override {
        // Stays 0 even after parts were added, since the add methods only note their call.
        count = 0;
        return RESULT_OK;
    }
    RESULT setImageSize(int, int) override { return RESULT_OK; }
    RESULT getImageSize(int& width, int& height) override {
        // The size reads 16 by 16 whatever setImageSize was given.
        width = height = 16;
        return RESULT_OK;
    }
    // The number arguments are dropped; only the text, converted to UTF-8, reaches the journal.
    RESULT setTextPart(const std::wstring& text, unsigned int, int) override {
        std::string narrow;
        kiv::unicodeToUtf8(text, narrow);
        return noteLine("text " + narrow);
    }
    RESULT addImagePart(const std::string& imageId, bool) override {
        return noteLine("image " + imageId);
    }
    RESULT addIconPart(const std::string& iconId, bool) override {
        return noteLine("icon " + iconId);
    }
    RESULT addAnimationPart(const std::string& animation, bool) override {
        return noteLine("animation " + animation);
    }
    // Hint text leaves no line, unlike the text given to setTextPart.
    RESULT addHintTextPart(const std::wstring&, unsigned int, unsigned int, int, int) override {
        return RESULT_OK;
    }
    RESULT reservedTreeNodeOperation(int, int, int, int, int) override { return RESULT_OK; }
    RESULT addSeparator() override { return RESULT_OK; }
};

// A workbench and a shell tool in one (a test routes both class ids to it): notes
// "openDocument <type> <url> <title>", with an editor for every type but "none" and the empty
// one, and "shellOpen <url>".
class DeskDouble : public kiv::PassiveComponent {
public:
    RESULT openDocument(const std::wstring& type, const std::wstring& url,
                        const kiv::data::Record& parameters) {
        std::wstring title;
        parameters.getValueByName("title", title);
        std::string line;
        // The line is joined as wide text and converted once: type "txt", url "a.txt" and title
        // "A" give "openDocument txt a.txt A". With an empty title the line ends in a space.
        kiv::unicodeToUtf8(L"openDocument " + type + L" " + url + L" " + title, line);
        noteLine(line);
        // The call has been noted by now, so a refused type still shows in the journal.
        // RESULT_NONE stands for "no editor" and lets a test drive the caller's way on from there.
        return type.empty() || type == L"none" ? kiv::RESULT_NONE : RESULT_OK;
    }
    RESULT shellOpen(const std::wstring& url) {
        std::string line;
        kiv::unicodeToUtf8(L"shellOpen " + url, line);
        return noteLine(line);
    }
};

}  // namespace

void declareExplorerDoubles(kiv::kit::BundleBuilder& bundle) {
    bundle.component<ExplorerNodeHandlerDouble>("kiv.tmktest.ExplorerNodeHandler")
        .interface("kiv.grid.IExplorerNodeHandler");
    bundle.component<TreeNodeRenderRecorder>("kiv.tmktest.TreeNodeRenderRecorder")
        .interface("kiv.grid.ITreeNodeRender");
    // Declared with nothing more than the plain component interface, so openDocument and shellOpen
    // have to be called by procedure name.
    bundle.component<DeskDouble>("kiv.tmktest.Desk")
        .interface("kiv.IComponent")
        .procedure<&DeskDouble::openDocument>("openDocument")
        .procedure<&DeskDouble::shellOpen>("shellOpen");
}

}  // namespace tmktest
