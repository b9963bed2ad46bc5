#pragma once
// DbValidator: the validator of a data-bound text input. Its verdict is that of the inner
// validator made for the bound field's kind (integers 0..7, floating point 9 and 10, none for
// the others: every text acceptable); an acceptable text is then handed to the change handler,
// which writes it and may refuse it, which makes the text invalid. A text the inner validator
// takes for unfinished (empty, a sign alone) is no value yet: the handler clears the field, so
// that what is stored never differs from what is shown. While the handler puts a stored value
// into the text, texts are accepted without being handed on.
//
// The inner validator is a child of this one, and this one of the input it checks.

#include <QString>
#include <QValidator>

namespace kiv::grid3 {

class IChangHandler {
public:
    // A typed text that passed the inner validator: false refuses it.
    virtual bool onChange(const QString& text) = 0;
    // A typed text that is no value yet: the field is cleared; false refuses the text.
    virtual bool onNoValue() = 0;
    // True while the input itself is showing a stored value.
    virtual bool isRefreshing() const = 0;

protected:
    ~IChangHandler() = default;
};

class DbValidator : public QValidator {
public:
    // The inner validator for a field's value kind (codes of kiv::type::DATA_TYPE), or null.
    static QValidator* innerFor(int valueKind, QObject* parent);

    DbValidator(int valueKind, IChangHandler& handler, QObject* parent);

    State validate(QString& input, int& pos) const override;
    // With an inner validator its fixup; else the text becomes the last accepted one.
    void fixup(QString& input) const override;

    bool isValidating() const { return validating_; }

private:
    QValidator* inner_;
    IChangHandler& handler_;
    mutable bool validating_ = false;
    mutable QString lastAccepted_;
};

}  // namespace kiv::grid3
