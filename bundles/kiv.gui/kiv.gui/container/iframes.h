/*
 * Declares the abstract operations of the framed widgets, with no code behind them. Two macros
 * hold the frame and the layout operations, and each interface pastes in what it carries: IFrame
 * the frame group, IGroupBox the layout group, IFrameContainer both, which IScrollArea then
 * inherits. A getter hands its values out through reference parameters and keeps the return value
 * for the RESULT. A line added to a macro becomes a pure virtual function of each interface that
 * uses it, so the classes implementing them must then define it.
 */
#pragma once
// The framed widgets: kiv::gui::IFrame ("kiv.gui.IFrame", the frame group of every QFrame-based
// class), IGroupBox ("kiv.gui.IGroupBox"), IFrameContainer ("kiv.gui.IFrameContainer": the
// frame group and the layout group) and IScrollArea ("kiv.gui.IScrollArea"). Shapes, shadows,
// alignments and policies are Qt's numbers, passed through.

#include <string>

#include "kiv.gui/widget/iwidget.h"

namespace kiv::gui {

// The frame group, declared once for the interfaces that carry it.
#define KIV_GUI_FRAME_OPERATIONS                                                \
    virtual RESULT setFrameRect(int left, int top, int width, int height) = 0;  \
    virtual RESULT frameRect(int& left, int& top, int& width, int& height) = 0; \
    virtual RESULT setFrameShadow(int shadow) = 0;                              \
    virtual RESULT frameShadow(int& out) = 0;                                   \
    virtual RESULT setFrameShape(int shape) = 0;                                \
    virtual RESULT frameShape(int& out) = 0;                                    \
    virtual RESULT setLineWidth(int width) = 0;                                 \
    virtual RESULT lineWidth(int& out) = 0;                                     \
    virtual RESULT setMidLineWidth(int width) = 0;                              \
    virtual RESULT midLineWidth(int& out) = 0;

// The layout group (containerlayout.h) without the direction.
#define KIV_GUI_LAYOUT_OPERATIONS                                                    \
    virtual RESULT setLayoutType(int type) = 0;                                      \
    virtual RESULT layoutType(int& out) = 0;                                         \
    virtual RESULT setSpacing(unsigned int spacing) = 0;                             \
    virtual RESULT spacing(unsigned int& out) = 0;                                   \
    virtual RESULT setContentsMargins(int left, int top, int right, int bottom) = 0; \
    virtual RESULT contentsMargins(int& left, int& top, int& right, int& bottom) = 0;

// Also the base of IToolBox and ISplitter, so an operation added here has to be implemented for
// those as well.
class IFrame : public IWidget {
public:
    KIV_INTERFACE(IFrame, "kiv.gui.IFrame")
    KIV_GUI_FRAME_OPERATIONS
};

// Carries no frame group and, unlike IFrameContainer, no layout direction.
class IGroupBox : public IWidget {
public:
    KIV_INTERFACE(IGroupBox, "kiv.gui.IGroupBox")

    virtual RESULT setAlignment(int alignment) = 0;
    virtual RESULT alignment(int& out) = 0;
    virtual RESULT setCheckable(bool checkable) = 0;
    virtual RESULT isCheckable(bool& out) = 0;
    virtual RESULT setChecked(bool checked) = 0;
    virtual RESULT isChecked(bool& out) = 0;
    virtual RESULT setFlat(bool flat) = 0;
    virtual RESULT isFlat(bool& out) = 0;
    // The macro expands to complete declarations that end in their own semicolons, so none follows
    // its name.
    KIV_GUI_LAYOUT_OPERATIONS
    // The title alone; the action's label stays.
    virtual RESULT setTitle(const std::wstring& title) = 0;
    virtual RESULT title(std::wstring& out) = 0;
    virtual RESULT layout(IComponent*& out) = 0;
};

// Repeats the frame operations instead of deriving from IFrame, so a pointer to this interface
// does not convert to IFrame* and code written against IFrame does not accept it.
class IFrameContainer : public IWidget {
public:
    KIV_INTERFACE(IFrameContainer, "kiv.gui.IFrameContainer")
    KIV_GUI_FRAME_OPERATIONS
    KIV_GUI_LAYOUT_OPERATIONS
    virtual RESULT setLayoutDirection(int direction) = 0;
    virtual RESULT layoutDirection(int& out) = 0;
    virtual RESULT layout(IComponent*& out) = 0;
};

// Frame, layout and direction come from IFrameContainer; only the placing of the content and the
// scroll bars are added here.
class IScrollArea : public IFrameContainer {
public:
    KIV_INTERFACE(IScrollArea, "kiv.gui.IScrollArea")

    virtual RESULT setAlignment(int alignment) = 0;
    virtual RESULT alignment(int& out) = 0;
    virtual RESULT setWidgetResizable(bool resizable) = 0;
    virtual RESULT isWidgetResizable(bool& out) = 0;
    virtual RESULT setHorizontalScrollBarPolicy(int policy) = 0;
    virtual RESULT horizontalScrollBarPolicy(int& out) = 0;
    virtual RESULT setVerticalScrollBarPolicy(int policy) = 0;
    virtual RESULT verticalScrollBarPolicy(int& out) = 0;
};

}  // namespace kiv::gui
