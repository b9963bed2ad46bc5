#include "kiv.grid3/cells/rendergroupdevice.h"

GRenderGroupDevice::GRenderGroupDevice() : G3::IRender(Shared | ClickEditOnly) {}

void GRenderGroupDevice::addItem(int kind, int value, const std::wstring& text) {
    items_.push_back(Item{kind, value, text, 0});
}

std::wstring GRenderGroupDevice::stateText(int state) {
    switch (state) {
        case 1:
            return L"1";
        case -1:
            return L"-1";
        case 0:
            return L"0";
        default:
            return std::wstring();
    }
}
