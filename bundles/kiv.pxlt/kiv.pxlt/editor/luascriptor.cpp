/*
 * Shows one script section in a Scintilla editor and carries text and requests between that editor
 * and the component document. Typed characters and a resting mouse record a request and ask the
 * document for a member list or call tip; the answer comes back later through showCompletion,
 * which compares it with that record. Text changes flag the section as modified, but the code
 * reaches the document only in commitSection. Committing needs the document handle, so it has to
 * come before the document is left. Zoom is read from the settings at construction and written
 * back at destruction.
 */
#include "kiv.pxlt/editor/luascriptor.h"

#include <QImage>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv.pxlt/script/codestyle.h"
#include "kiv.pxlt/script/scintillaedit.h"
#include "kiv.pxlt/script/scripttext.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"

namespace kiv::pxlt {

namespace {

constexpr const char* kZoomSettings = "LuaEditor";
constexpr int kBreakpointMarker = 1;
constexpr int kBookmarkMarker = 2;
// Scintilla reports the markers of a line as a bit mask with bit n for marker n, so breakpoint
// marker 1 is tested with 1 << 1 = 2.
constexpr long kBreakpointMask = 1L << kBreakpointMarker;

// The two lists become keyword sets 0 and 1 of the lexer, which colours them as styles 5 and 13;
// applyCodeStyle gives those the keyword1 and keyword2 colours.
constexpr const char* kKeywords =
    "return function local for do if while end break repeat until in then else elseif and or not";
constexpr const char* kBuiltinWords =
    "this member kx nil false true assert loadstring loadfile print pairs ipairs next dofile load "
    "pcall error _G tostring tonumber select type _VERSION ";

// The member list's icons: 1 property, 2 method, 3 object; an image that does not resolve or
// load is not registered and its entries show none.
void registerListImages(ScintillaEdit& edit) {
    const wchar_t* const images[] = {L":lib/pxlt/icon/property_16.png",
                                     L":lib/pxlt/icon/method_16.png",
                                     L":lib/pxlt/icon/object_16.png"};
    for (unsigned long number = 1; number <= 3; ++number) {
        std::wstring path;
        // A failed image is skipped without shifting the others: numbers are tied to array
        // positions, so the object icon stays 3 even if the method icon is absent.
        if (!getResourceUrl(images[number - 1], path, true)) continue;
        QImage image(QString::fromStdWString(path));
        if (image.isNull()) continue;
        // Scintilla takes the pixels as R, G, B, A bytes.
        image = image.convertToFormat(QImage::Format_RGBA8888);
        // The register message carries only a number and a pixel pointer. Scintilla takes the size
        // from the last width and height set, so both must be sent before each registration.
        edit.SendScintilla(QsciScintillaBase::SCI_RGBAIMAGESETWIDTH,
                           static_cast<unsigned long>(image.width()));
        edit.SendScintilla(QsciScintillaBase::SCI_RGBAIMAGESETHEIGHT,
                           static_cast<unsigned long>(image.height()));
        // At four bytes a pixel QImage rows need no padding, so constBits is one unbroken block of
        // width * height * 4 bytes, 1024 for a 16 by 16 icon.
        edit.SendScintilla(QsciScintillaBase::SCI_REGISTERRGBAIMAGE, number,
                           reinterpret_cast<const char*>(image.constBits()));
    }
}

// The Lua lexer in the colours of the scheme, with line numbers and folding.
void applyCodeStyle(ScintillaEdit& edit) {
    using Sci = QsciScintillaBase;
    const CodeStyle& style = CodeStyle::instance();
    // Fixes the argument types to the numeric overload of SendScintilla, so that a literal zero
    // can't be taken for a string pointer.
    auto send = [&](unsigned int message, unsigned long first, long second) {
        edit.SendScintilla(message, first, second);
    };
    send(Sci::SCI_SETSELBACK, 1UL, static_cast<long>(style.selectBack));
    send(Sci::SCI_SETCARETFORE, style.caret, 0L);
    edit.SendScintilla(Sci::SCI_SETLEXERLANGUAGE, 0UL, "lua");
    // Lexer 0 means that the container does the styling, so the name was not accepted. The Lua
    // lexer is then chosen by its number, 15.
    if (edit.SendScintilla(Sci::SCI_GETLEXER) == 0) send(Sci::SCI_SETLEXER, 15UL, 0L);
    edit.SendScintilla(Sci::SCI_SETKEYWORDS, 0UL, kKeywords);
    edit.SendScintilla(Sci::SCI_SETKEYWORDS, 1UL, kBuiltinWords);
    send(Sci::SCI_STYLESETFORE, Sci::STYLE_DEFAULT, static_cast<long>(style.foreground));
    send(Sci::SCI_STYLESETBACK, Sci::STYLE_DEFAULT, static_cast<long>(style.background));
    send(Sci::SCI_STYLESETSIZE, Sci::STYLE_DEFAULT, static_cast<long>(style.fontSize));
    edit.SendScintilla(Sci::SCI_STYLESETFONT, Sci::STYLE_DEFAULT, style.font.c_str());
    // Copies the default style into every other style. The default font, size and colours must
    // therefore be set before this line and each individual style after it, or this call would
    // overwrite them.
    edit.SendScintilla(Sci::SCI_STYLECLEARALL);
    send(Sci::SCI_SETMARGINTYPEN, 0UL, Sci::SC_MARGIN_SYMBOL);
    // 31 is bits 0 to 4, so this margin shows markers 1, 2 and 3 but none of the fold markers,
    // which start at 25.
    send(Sci::SCI_SETMARGINMASKN, 0UL, 31L);
    send(Sci::SCI_SETMARGINTYPEN, 1UL, Sci::SC_MARGIN_NUMBER);
    send(Sci::SCI_SETMARGINWIDTHN, 1UL, 62L);
    send(Sci::SCI_MARKERSETBACK, 0UL, 0xCDCDCDL);
    send(Sci::SCI_SETTABINDENTS, 1UL, 0L);
    edit.SendScintilla(Sci::SCI_SETPROPERTY, "fold", "1");
    edit.SendScintilla(Sci::SCI_SETPROPERTY, "fold.preprocessor", "1");
    send(Sci::SCI_SETMARGINTYPEN, 2UL, Sci::SC_MARGIN_SYMBOL);
    // The folder mask covers markers 25 to 31, which keeps the fold symbols in this margin and out
    // of margin 0.
    send(Sci::SCI_SETMARGINMASKN, 2UL, static_cast<long>(Sci::SC_MASK_FOLDERS));
    send(Sci::SCI_SETMARGINWIDTHN, 2UL, 20L);
    // Only a sensitive margin reports clicks. Breakpoint toggling and folding in onMarginClick
    // both depend on this.
    for (unsigned long margin = 0; margin < 3; ++margin) {
        send(Sci::SCI_SETMARGINSENSITIVEN, margin, 1L);
    }
    // Marker 1 marks breakpoints (the default circle), 2 bookmarks, 3 the line being run.
    send(Sci::SCI_MARKERDEFINE, 2UL, 8L);
    send(Sci::SCI_MARKERSETALPHA, 2UL, 0L);
    send(Sci::SCI_MARKERSETFORE, 2UL, static_cast<long>(0xFFFFC8E6u));
    send(Sci::SCI_MARKERSETBACK, 2UL, static_cast<long>(0xFF9B6482u));
    send(Sci::SCI_MARKERDEFINE, 3UL, 4L);
    send(Sci::SCI_MARKERSETFORE, 3UL, 0x229922L);
    send(Sci::SCI_MARKERSETBACK, 3UL, 0x22FF22L);
    send(Sci::SCI_MARKERSETFORE, 1UL, 0x0000FFL);
    send(Sci::SCI_MARKERSETBACK, 1UL, 0x0000AAL);
    const std::pair<unsigned long, long> folders[] = {{30, 12}, {31, 14}, {25, 13}, {26, 15},
                                                      {27, 11}, {29, 9},  {28, 10}};
    for (const auto& [marker, symbol] : folders) {
        send(Sci::SCI_MARKERDEFINE, marker, symbol);
        send(Sci::SCI_MARKERSETBACK, marker,
             static_cast<long>(marker == 30 ? style.unexpandFolder : style.folder));
        // Markers 25, 26, 30 and 31 are boxes with a plus or minus; 27 to 29 are plain lines and
        // corners. Only the boxes get a separate foreground colour.
        if (marker >= 30 || marker == 25 || marker == 26) {
            send(Sci::SCI_MARKERSETFORE, marker, static_cast<long>(style.folderBack));
        }
    }
    send(Sci::SCI_STYLESETBACK, Sci::STYLE_LINENUMBER, static_cast<long>(style.lineNumberBack));
    send(Sci::SCI_STYLESETFORE, Sci::STYLE_LINENUMBER, static_cast<long>(style.lineNumber));
    send(Sci::SCI_STYLESETFORE, Sci::STYLE_INDENTGUIDE, static_cast<long>(style.folder));
    // Flag 16 draws a line below a fold header while its block is contracted.
    send(Sci::SCI_SETFOLDFLAGS, 16UL, 0L);
    send(Sci::SCI_SETFOLDMARGINCOLOUR, 1UL, static_cast<long>(style.folderBack));
    send(Sci::SCI_SETFOLDMARGINHICOLOUR, 1UL, static_cast<long>(style.folderBack));
    send(Sci::SCI_SETTABWIDTH, 4UL, 0L);
    const std::pair<unsigned long, uint32_t> styles[] = {
        {0, style.text},        {1, style.comment},      {2, style.comment},   {3, style.comment},
        {4, style.number},      {5, style.keyword1},     {13, style.keyword2}, {6, style.string},
        {11, style.identifier}, {9, style.preprocessor}, {10, style.operators}};
    for (const auto& [number, colour] : styles) {
        send(Sci::SCI_STYLESETFORE, number, static_cast<long>(colour));
    }
    send(Sci::SCI_STYLESETBOLD, 5UL, 1L);
    send(Sci::SCI_STYLESETBOLD, 10UL, 1L);
    send(Sci::SCI_SETCARETLINEVISIBLE, 1UL, 0L);
    send(Sci::SCI_SETCARETLINEBACK, style.highlightBack, 0L);
    send(Sci::SCI_STYLESETFORE, Sci::STYLE_CALLTIP, static_cast<long>(0xFF000000u));
    send(Sci::SCI_USEPOPUP, 1UL, 0L);
    // Scintilla sends no dwell notifications until a time is set, so onDwellStart runs only
    // because of these 500 milliseconds.
    send(Sci::SCI_SETMOUSEDWELLTIME, 500UL, 0L);
    edit.setMouseTracking(true);
    registerListImages(edit);
}

}  // namespace

LuaScriptor::LuaScriptor(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("scriptVerticalLayout"));
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);
    title_ = new LuaScriptorTitle(this);
    title_->setObjectName(QStringLiteral("scriptTitleWidget"));
    title_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    title_->setMinimumSize(0, 24);
    title_->setStyleSheet(QStringLiteral("background: rgb(220, 220, 220)"));
    editor_ = new ScintillaEdit(this);
    editor_->setObjectName(QStringLiteral("ScintillaEdit"));
    // Styling comes before the signals are connected, so nothing it triggers in the editor reaches
    // the handlers below.
    applyCodeStyle(*editor_);
    // Stays read-only until loadSection puts in a section whose kind is not none.
    editor_->setReadOnly(true);
    layout->addWidget(title_);
    layout->addWidget(editor_, 1);
    connect(editor_, &ScintillaEdit::saveRequested, this, &LuaScriptor::saveRequested);
    connect(editor_, &QsciScintillaBase::SCN_CHARADDED, this, &LuaScriptor::onCharAdded);
    connect(editor_, &QsciScintillaBase::SCN_UPDATEUI, this, &LuaScriptor::onUpdateUi);
    connect(editor_, &QsciScintillaBase::SCN_MARGINCLICK, this, &LuaScriptor::onMarginClick);
    connect(editor_, &QsciScintillaBase::SCN_DWELLSTART, this, &LuaScriptor::onDwellStart);
    connect(
        editor_, &QsciScintillaBase::SCN_MODIFIED, this,
        [this](int position, int type, const char*, int, int linesAdded, int, int, int, int, int) {
            trackMouse();
            if (linesAdded != 0) onLinesAdded(position, linesAdded);
            using Sci = QsciScintillaBase;
            // SCN_MODIFIED also reports style, marker and fold changes. Without this test, setting
            // a breakpoint or recolouring text would mark the section as edited.
            if ((type & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT)) != 0) {
                onTextModified();
            }
        });
    data::Record settings;
    int zoom = 0;
    // Without a stored group or a "scale" entry the editor keeps its own zoom.
    if (readConfig(kZoomSettings, settings) && settings.getValueByName("scale", zoom)) {
        editor_->SendScintilla(QsciScintillaBase::SCI_SETZOOM, static_cast<unsigned long>(zoom));
    }
}

LuaScriptor::~LuaScriptor() {
    // The order matters: commitSection still needs the document handle that leaveDocument resets.
    // The child editor is alive as well, since Qt deletes children only in the base class
    // destructor.
    commitSection();
    keepZoom();
    leaveDocument();
}

void LuaScriptor::leaveDocument() {
    PXLFileImpl* target = document();
    // The document may have been given another script editor in the meantime. Its pointer is
    // cleared only if it still refers to this one.
    if (target != nullptr && target->scriptEditor() == static_cast<IScriptEditor*>(this))
        target->setScriptEditor(nullptr);
    document_.reset();
}

// The zoom is written only when it differs from the one kept.
void LuaScriptor::keepZoom() {
    const int zoom = static_cast<int>(editor_->SendScintilla(QsciScintillaBase::SCI_GETZOOM));
    data::Record settings;
    const bool known = readConfig(kZoomSettings, settings);
    int kept = 0;
    settings.getValueByName("scale", kept);
    // A zoom of 0 with no stored group equals the initial value of kept, so known is tested too;
    // in that case the group is written for the first time.
    if (known && kept == zoom) return;
    // The value is set in the record just read, so other entries of the group are written back
    // with it.
    settings.setValueByName("scale", zoom);
    writeConfig(kZoomSettings, settings);
    saveConfig();
}

// The first notification of the editor turns the widget's own mouse tracking on.
void LuaScriptor::trackMouse() {
    if (!hasMouseTracking()) setMouseTracking(true);
}

void LuaScriptor::setRequest(int position) {
    // Position and line are half of what showCompletion compares an answer with. Moving them makes
    // answers to the previous request stale.
    requestPosition_ = position;
    requestLine_ = static_cast<int>(editor_->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                                           static_cast<unsigned long>(position)));
}

void LuaScriptor::onCharAdded(int character) {
    trackMouse();
    // Recorded before the document check, because onUpdateUi needs it to indent new lines even
    // when no document is set.
    lastCharacter_ = character;
    if (document() == nullptr) return;
    const int caret =
        static_cast<int>(editor_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    const std::string text = editor_->text();
    // A closing parenthesis ends the tip of its call and brings back the one of a call around it.
    if (character == ' ' || character == '(' || character == ',' || character == ')') {
        requestCallTipAt(text, caret);
    } else if (character == '.') {
        setRequest(caret);
        // -1 means that no parameter is to be highlighted; a member list has none.
        parameterIndex_ = -1;
        editor_->SendScintilla(QsciScintillaBase::SCI_CALLTIPCANCEL);
        std::string expression;
        // The caret is already behind the dot. After typing "kx." it is 3, and 2, the index of the
        // dot, is passed so that the expression to its left is examined.
        if (expressionBefore(text, caret - 1, expression)) {
            // The request to the document takes no arguments; its data is exposed by the getters
            // of this class, so the members must be filled in before the call.
            requestExpression_ = expression;
            static_cast<ILuaDocHandler*>(document())->requestMemberList();
        }
    }
}

void LuaScriptor::requestCallTipAt(const std::string& text, int position) {
    // The old tip goes first, whether or not a new one is requested, so leaving a call also
    // removes its tip. The document is used below without a test: both callers have checked it.
    editor_->SendScintilla(QsciScintillaBase::SCI_CALLTIPCANCEL);
    setRequest(position);
    const CallTipRequest request = scanCallTip(text, position);
    // Taken over even when nothing is requested, so the index always belongs to the latest scan.
    parameterIndex_ = request.parameterIndex;
    if (request.requested) {
        requestExpression_ = request.expression;
        static_cast<ILuaDocHandler*>(document())->requestCallTip();
    }
}

void LuaScriptor::onDwellStart(int position, int, int) {
    trackMouse();
    // Resting on the position of the last request does not ask again, which leaves a tip or list
    // already shown for that place alone. A negative position has no text to scan.
    if (document() == nullptr || position < 0 || position == requestPosition_) return;
    requestCallTipAt(editor_->text(), position);
}

void LuaScriptor::onMarginClick(int position, int, int margin) {
    trackMouse();
    using Sci = QsciScintillaBase;
    const unsigned long line = static_cast<unsigned long>(
        editor_->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    // Folding is the editor's own business and works without a document. Margins 0 and 1 go on to
    // the breakpoint, which the document can refuse.
    if (margin == 2) {
        editor_->SendScintilla(Sci::SCI_TOGGLEFOLD, line);
        return;
    }
    PXLFileImpl* handler = document();
    if (margin > 1 || handler == nullptr ||
        !static_cast<ILuaDocHandler*>(handler)->canToggleBreakpoint())
        return;
    // Every MARKERADD puts one more instance on the line, so the marker is tested first and a
    // second click removes it instead of stacking another.
    if ((editor_->SendScintilla(Sci::SCI_MARKERGET, line) & kBreakpointMask) != 0) {
        clearMarker(static_cast<long>(line), kBreakpointMarker);
    } else {
        editor_->SendScintilla(Sci::SCI_MARKERADD, line, kBreakpointMarker);
    }
    // Sent after the marker has changed, so a handler that reads the editor's markers sees the new
    // state.
    static_cast<ILuaDocHandler*>(handler)->onBreakpointToggled();
}

// A line merged from removed ones carries one instance of a marker for each: all of them go.
void LuaScriptor::clearMarker(long line, int marker) {
    using Sci = QsciScintillaBase;
    const auto at = static_cast<unsigned long>(line);
    while ((editor_->SendScintilla(Sci::SCI_MARKERGET, at) & (1L << marker)) != 0)
        editor_->SendScintilla(Sci::SCI_MARKERDELETE, at, static_cast<long>(marker));
}

// Lines removed take their breakpoints and bookmarks with them, except those the document
// keeps. The line is the one the change happened on (the caret may not have moved there yet
// while the change is reported).
void LuaScriptor::onLinesAdded(int position, int count) {
    using Sci = QsciScintillaBase;
    PXLFileImpl* handler = document();
    if (handler == nullptr) return;
    const int caret = static_cast<int>(
        editor_->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    static_cast<ILuaDocHandler*>(handler)->onLinesAdded(caret, count);
    // The document hears of added and removed lines alike, but only a removal can pile up markers
    // that need clearing.
    if (count >= 0) return;
    std::vector<int> keptBreakpoints;
    std::vector<int> keptBookmarks;
    static_cast<ILuaDocHandler*>(handler)->collectMarkerLines(keptBreakpoints, keptBookmarks);
    const struct {
        int marker;
        const std::vector<int>* kept;
    } markers[] = {{kBreakpointMarker, &keptBreakpoints}, {kBookmarkMarker, &keptBookmarks}};
    for (const auto& entry : markers) {
        const long mask = 1L << entry.marker;
        long line =
            editor_->SendScintilla(Sci::SCI_MARKERNEXT, static_cast<unsigned long>(caret), mask);
        while (line >= 0 && line <= caret - count) {
            if (std::find(entry.kept->begin(), entry.kept->end(), static_cast<int>(line)) ==
                entry.kept->end())
                clearMarker(line, entry.marker);
            // Searching from the next line steps past a marker that was kept; starting at the same
            // line would find it forever.
            line = editor_->SendScintilla(Sci::SCI_MARKERNEXT, static_cast<unsigned long>(line + 1),
                                          mask);
        }
    }
}

void LuaScriptor::onUpdateUi(int) {
    trackMouse();
    if (lastCharacter_ == '\n') indentNewLine();
    // Updates also come from caret moves and selections. Clearing the character makes one newline
    // indent once.
    lastCharacter_ = 0;
}

void LuaScriptor::indentNewLine() {
    using Sci = QsciScintillaBase;
    const long caret = editor_->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long line =
        editor_->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    // The first line has no line above it to take an indentation from.
    if (line <= 0) return;
    const long start =
        editor_->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line - 1));
    const std::string text = editor_->text();
    // The caret and the copied text are read separately, so the end is held between the line start
    // and the text size. The substr below then gets a valid start and a length that isn't
    // negative.
    const long end = std::max(start, std::min<long>(caret, static_cast<long>(text.size())));
    const int previous = static_cast<int>(
        editor_->SendScintilla(Sci::SCI_GETLINEINDENTATION, static_cast<unsigned long>(line - 1)));
    // Indentation is counted in columns, not characters: with the tab width of 4, a line that
    // starts with one tab counts as 4 and is followed by four spaces. The result is capped at 1023
    // columns.
    const int columns = std::min(indentationAfter(text.substr(start, end - start), previous), 1023);
    if (columns <= 0) return;
    const std::string spaces(static_cast<size_t>(columns), ' ');
    // With nothing selected, replacing the selection inserts at the caret.
    editor_->SendScintilla(Sci::SCI_REPLACESEL, 0UL, spaces.c_str());
}

void LuaScriptor::showCompletion(const data::Record& result) {
    std::string codes;
    int line = 0;
    int position = 0;
    // An answer lacking one of the three entries is dropped just like one that doesn't match. If
    // the user types on and a new request is recorded, the late answer to the old one shows
    // nothing.
    if (!result.getValueByName("codes", codes) || !result.getValueByName("line", line) ||
        !result.getValueByName("pos", position) || codes != requestExpression_ ||
        line != requestLine_ || position != requestPosition_) {
        return;
    }
    std::string info;
    result.getValueByName("info", info);
    using Sci = QsciScintillaBase;
    if (result.keyword() == "this_member:autocomplete") {
        // Scintilla searches the list on the assumption that it is sorted. The 0 in the next call
        // says that no character of the name has been typed yet, as the list follows the dot.
        const std::string entries = sortMemberList(info);
        editor_->SendScintilla(Sci::SCI_AUTOCSHOW, 0UL, entries.c_str());
    } else if (result.keyword() == "this:tooltip") {
        editor_->SendScintilla(Sci::SCI_CALLTIPSHOW, static_cast<unsigned long>(position),
                               info.c_str());
        int count = 0;
        // The tip is already visible here; these returns only leave it without a highlighted
        // parameter. Valid indexes run from 0 to count - 1.
        if (!result.getValueByName("paramcount", count) || count == 0 || parameterIndex_ < 0 ||
            parameterIndex_ >= count) {
            return;
        }
        int from = 0;
        int to = 0;
        // A parameter ends where the next begins, so index 1 is highlighted from "pos-1" to
        // "pos-2", and the last of three parameters needs a "pos-3" as its end.
        if (!result.getValueByName("pos-" + std::to_string(parameterIndex_), from) ||
            !result.getValueByName("pos-" + std::to_string(parameterIndex_ + 1), to)) {
            return;
        }
        // The offsets count characters; the editor counts UTF-8 bytes.
        editor_->SendScintilla(Sci::SCI_CALLTIPSETHLT,
                               static_cast<unsigned long>(utf8Offset(info, from)),
                               static_cast<long>(utf8Offset(info, to)));
    }
}

void LuaScriptor::findText(const std::wstring& text, bool next) {
    if (text.empty() || !next) return;
    using Sci = QsciScintillaBase;
    const std::string needle = toString(text);
    const long length = editor_->SendScintilla(Sci::SCI_GETLENGTH);
    const long caret = editor_->SendScintilla(Sci::SCI_GETCURRENTPOS);
    // The first pass searches from the caret to the end, the second the whole text, which finds
    // matches before the caret. If both fail the selection stays as it was.
    for (const long from : {caret, 0L}) {
        editor_->SendScintilla(Sci::SCI_SETTARGETSTART, static_cast<unsigned long>(from));
        editor_->SendScintilla(Sci::SCI_SETTARGETEND, static_cast<unsigned long>(length));
        // No flags means that case is ignored and parts of words match.
        editor_->SendScintilla(Sci::SCI_SETSEARCHFLAGS, 0UL);
        const long found = editor_->SendScintilla(
            Sci::SCI_SEARCHINTARGET, static_cast<unsigned long>(needle.size()), needle.c_str());
        if (found >= 0) {
            const long end = editor_->SendScintilla(Sci::SCI_GETTARGETEND);
            // The caret lands at the end of the match, so the next call starts behind it and moves
            // on to the following match.
            editor_->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(found), end);
            return;
        }
    }
}

void LuaScriptor::setDocument(PXLFileImpl* document) {
    // Leaving does not commit. Edits meant for the old document need commitSection before this
    // call; afterwards they would be stored in the new one.
    leaveDocument();
    document_.assign(document);
    if (document != nullptr) document->setScriptEditor(this);
}

PXLFileImpl* LuaScriptor::document() const {
    // Null when the document is gone or is of another class, so callers test the result before
    // using it.
    return dynamic_cast<PXLFileImpl*>(document_.get());
}

void LuaScriptor::showSection(const data::Record& section) {
    commitSection();
    loadSection(section);
}

void LuaScriptor::loadSection(const data::Record& section) {
    LuaScriptSection next;
    next.readFrom(section);
    section_ = next;
    title_->setTitle(QString::fromStdWString(section_.title));
    // Scintilla ignores text changes while it is read-only, so the lock of a previous section of
    // kind none has to be lifted before the new text goes in.
    editor_->setReadOnly(false);
    // Only the text put in here is not an edit; keystrokes after it are.
    loading_ = true;
    editor_->resetText(toString(section_.code));
    loading_ = false;
    editor_->setReadOnly(section_.kind() == kSectionNone);
}

// The first edit of a shown section tells the document (kind 3) that it changed.
void LuaScriptor::onTextModified() {
    // The modified flag limits this to one notification per round of edits; commitSection clears
    // it, and the next keystroke notifies again.
    if (loading_ || section_.kind() == kSectionNone || section_.isModified()) return;
    section_.setModified(true);
    if (PXLFileImpl* target = document()) target->notifyChanged(kChangeScriptCode);
}

void LuaScriptor::commitSection() {
    if (section_.kind() == kSectionNone || !editor_->isModified()) return;
    PXLFileImpl* target = document();
    // Without a document both modified flags stay set, so the edit remains uncommitted rather than
    // being marked as stored.
    if (target == nullptr) return;
    section_.code = toWString(editor_->text());
    // Set for the store, so the document receives the section flagged as changed even if
    // onTextModified never ran for it; cleared again below.
    section_.setModified(true);
    target->storeSectionCode(section_);
    target->notifyChanged(kChangeScriptCode);
    // Makes a second commit do nothing until the text changes, for example when the widget is
    // destroyed right after a commit.
    editor_->markUnmodified();
    section_.setModified(false);
}

}  // namespace kiv::pxlt
