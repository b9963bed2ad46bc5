#pragma once
// A stand-in of a pop-up editor module: it has the features "kiv.grid3.feature.PopupEdit" and
// "kiv.common.feature.Module", a plug "widget" (a "kiv.gui.Widget" it makes) and, when modal, a
// plug "scene" (a "kiv.gui.UiView"), journals every command it receives, hands back
// the value set by "answer" and sends the pop-up signals on demand. The number of doubles made
// so far is kept for the tests.

#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"

namespace kiv {
class MetaObject;
namespace data {
class Record;
}
}  // namespace kiv

namespace grid3test {

using kiv::IComponent;
using kiv::RESULT;

class PopupDouble : public kiv::BasicComponent {
public:
    PopupDouble(kiv::MetaObject* meta, IComponent* parent);
    ~PopupDouble() override;

    IComponent* getPlug(const std::string& name) override;

    RESULT journal(std::vector<std::string>& out);
    // "onGetValue" hands back the value under the name.
    RESULT answer(const std::wstring& name, const std::wstring& value);
    RESULT emitValueChanged();
    // Sends requestclose and journals that the emission returned (this double still alive).
    RESULT emitRequestClose(bool accept);

    RESULT getResize(bool& resizable, bool& modal);
    // Asks for the modal mode at the next "getResize"; the scene is then a real UI view.
    RESULT setModal(bool modal);
    // A modal double without a "scene" plug.
    RESULT setSceneless(bool sceneless);
    RESULT onInit(const std::string& key, const std::wstring& field,
                  const kiv::data::Record& values);
    RESULT onGetValue(std::string& key, kiv::data::Record& out);
    RESULT onTextFilter(const std::wstring& text);
    RESULT onEditorKeyPressed(int key);

private:
    IComponent* widget_ = nullptr;
    IComponent* scene_ = nullptr;
    bool modal_ = false;
    bool sceneless_ = false;
    std::vector<std::string> journal_;
    std::wstring answerName_;
    std::wstring answerValue_;
};

}  // namespace grid3test
