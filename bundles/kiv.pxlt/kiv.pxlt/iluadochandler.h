#pragma once
// ILuaDocHandler: what the script editor tells the component document it edits: text changes,
// the save key, member completion and call tip requests, and its margin markers. Operations
// 9 to 13 are not called by the editor.

#include <string>
#include <vector>

class ILuaDocHandler {
public:
    virtual void onTextModified() = 0;
    virtual void onSaveRequested() = 0;
    virtual void requestMemberList() = 0;
    virtual void requestCallTip() = 0;
    virtual void onBreakpointToggled() = 0;
    virtual void onLinesAdded(int line, int count) = 0;
    virtual void collectMarkerLines(std::vector<int>& breakpoints, std::vector<int>& bookmarks) = 0;
    virtual bool canToggleBreakpoint() = 0;
    virtual void reserved9() = 0;
    virtual void reserved10() = 0;
    virtual void reserved11() = 0;
    virtual void reserved12() = 0;
    virtual void reserved13() = 0;

protected:
    ~ILuaDocHandler() = default;
};
