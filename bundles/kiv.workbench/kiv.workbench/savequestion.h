#pragma once
// The question "编辑器内容已经被改变, 要保存吗?" asked before changed editors are saved or closed.
// The asker is the one seam through which the answer comes: by default the GUI bundle's
// question service, replaceable for scripted answers.

#include <functional>
#include <string>

namespace kiv::workbench {

enum class SaveAnswer { Yes, YesToAll, No, Cancel };

class SaveQuestion {
public:
    // Qt's standard message-box buttons.
    static constexpr int kYes = 0x4000;
    static constexpr int kYesToAll = 0x8000;
    static constexpr int kNo = 0x10000;
    static constexpr int kCancel = 0x400000;
    static constexpr int kCloseButtons = kYes | kYesToAll | kNo | kCancel;  // 0x41c000
    static constexpr int kSaveButtons = kYes | kNo | kCancel;               // 0x414000

    // Asks with the translated title and text and the buttons; answers the button value, 0 when
    // nothing answered.
    using Asker =
        std::function<int(const std::wstring& title, const std::wstring& text, int buttons)>;

    SaveQuestion();

    // Only a button offered counts; no answer, a closed dialog or a missing service is Cancel.
    SaveAnswer ask(int buttons) const;
    void setAsker(Asker asker) { asker_ = std::move(asker); }

    // The question service `service` of the bundle `bundle`; 0 when either is missing.
    static Asker serviceAsker(const std::string& bundle, const std::string& service);

private:
    Asker asker_;
};

}  // namespace kiv::workbench
