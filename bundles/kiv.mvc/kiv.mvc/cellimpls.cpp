/*
 * Keeps the settings of an object editor and the text of an object filter between calls. Setters
 * store what they are given without parsing or checking it, getters copy it out unchanged, and
 * both report RESULT_OK, so a bad value shows up only where it is used.
 */
#include "kiv.mvc/cellimpls.h"

namespace kiv::mvc {

RESULT ObjectEditorImpl::setEditorInfo(const std::string& info) {
    editorInfo_ = info;
    return RESULT_OK;
}

RESULT ObjectEditorImpl::getEditorInfo(std::string& info) {
    info = editorInfo_;
    return RESULT_OK;
}

RESULT ObjectEditorImpl::setPopupInfo(const std::wstring& info) {
    popupInfo_ = info;
    return RESULT_OK;
}

RESULT ObjectEditorImpl::getPopupInfo(std::wstring& info) {
    info = popupInfo_;
    return RESULT_OK;
}

RESULT ObjectEditorImpl::setPopupStyle(int style) {
    popupStyle_ = style;
    return RESULT_OK;
}

RESULT ObjectEditorImpl::getPopupStyle(int& style) {
    style = popupStyle_;
    return RESULT_OK;
}

RESULT ObjectFilterImpl::setText(const std::wstring& text) {
    text_ = text;
    return RESULT_OK;
}

RESULT ObjectFilterImpl::getText(std::wstring& text) {
    text = text_;
    return RESULT_OK;
}

}  // namespace kiv::mvc
