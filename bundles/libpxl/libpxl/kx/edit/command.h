#pragma once
// Named interactive commands: the process-wide command table, commands run with or without a
// view, and the input waits (points, entities, selections, numbers, texts) of a running command.
// Only library code and host programs reach the table; drawing scripts have no way to it.

#include <QPointF>
#include <functional>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/data/data.h"
#include "kx/edit/commandtypes.h"
#include "kx/value/objectref.h"
#include "kx/view/viewdrawable.h"

class QEventLoop;

namespace kx {

class DbEntity;
class DbObject;
class View;

class KIV_API Command {
public:
    using WaitReason = CommandWaitReason;
    using Function = CommandResult (*)(Command&);

    // ---- command table ----
    // False, with the table unchanged, when the name is taken. The label is what the user sees
    // for the command (its command bar, its undo step).
    static bool reg(const std::string& name, Function function, const std::wstring& label = {});
    // The label the name was registered with; the name itself without one.
    static std::wstring labelOf(const std::string& name);
    static bool unreg(const std::string& name);
    static bool has(const std::string& name);
    // Runs a command without a view; CommandFailed for an unknown name. A valid data tree is
    // swapped in and back, so the caller receives what the command wrote.
    static CommandResult run(const std::string& name, Data& data);
    static Command& none();

    // Ends the waits of every command bound to the view with InputAborted (an undo changed the
    // drawing under them, or the view is closing). A closing view is forgotten by its commands,
    // which see the none view from then on.
    static void abortWaits(View* view, bool viewClosing);

    // A valid data tree is swapped into the command's user data (the caller's is left empty).
    Command(View* view, const std::string& name, Data& data);
    ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // Runs the bound command; CommandUnknown without a view or for an unknown name.
    CommandResult run();

    const std::string& name() const { return name_; }
    std::wstring label() const { return labelOf(name_); }
    // The name of the undo step the command makes: "命令:" and its label.
    std::string actionName() const;
    Data& userData() { return userData_; }
    // The none view when the command has no view (or its view was closed).
    View& view() const;
    bool isVaild() const;

    // Installs a drawable (owned by the caller) until the end of the next point, entity or
    // selection wait; null reinstalls the own line drawable.
    void setViewDrawable(IViewDrawable* drawable);
    IViewDrawable* viewDrawable() const { return drawable_; }
    WaitReason waitReason() const { return waitReason_; }
    bool receiveGrip() const { return waitReason_ == WaitPoint; }

    void print(const std::wstring& text);
    void abort();

    // ---- waits ----
    InputResult getPoint(const QPointF* basePoint, const std::wstring& prompt, QPointF& point,
                         std::string* keyword = nullptr);
    InputResult getEntity(const std::wstring& prompt, DbObjectReader& entity,
                          std::string* keyword = nullptr);
    // The filter is accepted and not consulted.
    InputResult getSelection(const std::wstring& prompt, const Data& filter,
                             std::vector<DbObjectReader>& selection,
                             std::string* keyword = nullptr);
    InputResult getDistance(const std::wstring& prompt, double& value);
    InputResult getAngle(const std::wstring& prompt, double& value);
    InputResult getString(const std::wstring& prompt, std::wstring& text);

    // ---- input hooks, called by the view (world coordinates; true when consumed) ----
    bool onMousePress(const QPointF& point, bool leftButton);
    bool onMouseMove(const QPointF& point, bool leftButtonHeld);
    bool onMouseRelease(const QPointF& point, bool leftButton);
    bool onProcessWaitData(const Data& answer);
    bool onGetEntity(DbEntity* entity);

    // ---- objects ----
    // A new object of the registered class with the id set; owned by the caller until appended.
    DbObject* createObject(const std::string& className, const std::string& id);
    // Null (and the object erased) when the class does not make entities.
    DbEntity* createEntity(const std::string& className, const std::string& id);
    // Appends to the view's drawing with automatic naming; records no undo step.
    bool appendObject(DbObject* object);

private:
    struct NoneTag {};
    explicit Command(NoneTag);

    enum LoopExit {
        ExitNone = 0,
        ExitPoint = 1,
        ExitKeyword = 2,
        ExitEntity = 3,
        ExitSelection = 4,
        ExitRightButton = 5,
        ExitAborted = -1,
    };

    bool hasView() const;
    bool waiting() const { return loop_ != nullptr; }
    void exitLoop(int code);
    // Sets the reason, tells the view and shows the prompt.
    void beginWait(WaitReason reason, const std::wstring& prompt);
    // The nested loop's exit code; `destroyed` turns true when the command died during the
    // wait (then nothing of it may be touched).
    int runLoop(bool& destroyed);
    // Shows a modal dialog with the wait reason set; false when the command died meanwhile.
    bool runDialog(WaitReason reason, const std::function<void()>& show);
    void endWait();
    // The keyword menu after a right click; `fallback` is the answer without a choice.
    // `destroyed` turns true when the command died while the menu was open.
    InputResult keywordMenu(const std::wstring& prompt, InputResult fallback, bool& destroyed);
    InputResult dialogWait(WaitReason reason, const std::wstring& prompt, double& value,
                           double minimum, double maximum);
    // A selection box was dragged with the own line drawable.
    bool boxDragged() const;

    View* view_ = nullptr;
    std::string name_;
    Data userData_;
    const QPointF* basePoint_ = nullptr;
    QPointF inputPoint_;
    std::string* keywordOut_ = nullptr;
    DbObjectReader* entityOut_ = nullptr;
    std::vector<DbObjectReader>* selectionOut_ = nullptr;
    WaitReason waitReason_ = WaitNone;
    IViewDrawable* drawable_ = nullptr;
    ViewDrawable_Line ownDrawable_;
    // The corners of a selection box being dragged (press and last move).
    QPointF boxStart_;
    QPointF boxEnd_;
    QEventLoop* loop_ = nullptr;
    // Set by the destructor when a wait is running, so the waiting call touches nothing.
    bool* destroyedFlag_ = nullptr;
    // In the list of live commands (every command but the none command).
    bool listed_ = false;
};

// The library-wide scene-only switch of "edit.SceneOnly" and "edit.All"; off at start.
KIV_API bool sceneOnlyEditing();

}  // namespace kx
