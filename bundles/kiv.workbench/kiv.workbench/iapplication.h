/*
 * Defines a table of pure virtual calls that covers an application's identity, loading, view and
 * action creation, permission questions and editor events. Answers come back through reference
 * parameters, while the RESULT carries the status. Editors and views travel as Feature values, and
 * other objects as IComponent pointers that the receiver casts by interface id. Changing a
 * parameter type breaks existing bundles just as moving a slot does.
 */
#pragma once
// kiv::workbench::IApplication ("kiv.workbench.IApplication"): the contract every designer
// application implements and the workbench calls. The slot order is a binary contract with the
// application bundles: never reorder, only append in a derived interface.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/feature.h"
#include "kiv/component/interfacecast.h"

namespace kiv {
namespace data {
// A forward declaration is enough because Record appears here by const reference; an
// implementation that reads it needs kiv/data/record.h.
class Record;
}  // namespace data
}  // namespace kiv

namespace kiv::workbench {

class IApplication : public BasicComponent {
public:
    // The id is what IApplication::cast goes by. LogViewImpl::setApplication relies on it to
    // choose between plugging a component in and emptying its slot.
    KIV_INTERFACE(IApplication, "kiv.workbench.IApplication")

    virtual RESULT getIconId(std::string& out) = 0;                                // 1
    virtual RESULT getId(std::string& out) = 0;                                    // 2
    virtual RESULT getTitle(std::wstring& out) = 0;                                // 3
    virtual RESULT getViewCount(int& out) = 0;                                     // 4
    virtual RESULT setEditorCount(int count) = 0;                                  // 5
    virtual RESULT getEditorCount(int& out) = 0;                                   // 6
    virtual RESULT setOptionDefine(const std::string& define) = 0;                 // 7
    virtual RESULT getOptionDefine(std::string& out) = 0;                          // 8
    // There is no RESULT here, so a null pointer is the way to report that there is no resource.
    virtual IComponent* getResource() = 0;                                         // 9
    virtual RESULT load() = 0;                                                     // 10
    virtual RESULT createViews(IComponent* sharedRegistry) = 0;                    // 11
    virtual RESULT createActions(IComponent* sharedRegistry, IComponent* ui) = 0;  // 12
    virtual RESULT unload() = 0;                                                   // 13
    // The verdict travels in allow, apart from the RESULT. Set allow before calling, since the
    // signature does not force an implementation to write it.
    virtual RESULT canOpenDocument(const std::wstring& type, const std::wstring& url,
                                   bool& allow) = 0;                                    // 14
    // Unlike canOpenDocument, the sharing questions in slots 15 to 18 have no bool, so the RESULT
    // itself is the answer.
    virtual RESULT canShare(const std::string& requester, const std::string& key) = 0;  // 15
    virtual RESULT canShareEditor(const std::string& requester, const std::wstring& type,
                                  const std::wstring& url) = 0;                    // 16
    virtual RESULT canShareMenu(const std::string& other) = 0;                     // 17
    virtual RESULT canShareToolBar(const std::string& other) = 0;                  // 18
    // Slots 19 to 21 hold their places: without these three, canEnterPerspective would move from
    // 22 to 19 and callers built earlier would reach the wrong method.
    virtual RESULT reserved19(int value) = 0;                                      // 19
    virtual RESULT reserved20(int value) = 0;                                      // 20
    virtual RESULT reserved21(int value) = 0;                                      // 21
    virtual RESULT canEnterPerspective(IComponent* perspective, bool& allow) = 0;  // 22
    virtual RESULT canLeavePerspective(IComponent* perspective, bool& allow) = 0;  // 23
    virtual RESULT onEditorCreated(const Feature& editor, const std::wstring& url,
                                   const data::Record& parameters) = 0;                    // 24
    virtual RESULT canCloseEditor(const Feature& editor, bool& allow) = 0;                 // 25
    virtual RESULT onEditorRemoved() = 0;                                                  // 26
    virtual RESULT layoutPerspective(const std::string& viewId, const Feature& view) = 0;  // 27
    // Has the same parameters as layoutPerspective, so a mix-up compiles; the slot keeps
    // onEditorActivated at 29.
    virtual RESULT reserved28(const std::string& viewId, const Feature& view) = 0;         // 28
    virtual RESULT onEditorActivated(const Feature& editor) = 0;                           // 29
    virtual RESULT onEditorClosed(const Feature& editor) = 0;                              // 30
};

}  // namespace kiv::workbench
