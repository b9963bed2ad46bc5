#pragma once
// The value a drawing widget's PxlSignal carries: a signal name and its arguments.

#include <QMetaType>
#include <QString>
#include <QVector>
#include <memory>
#include <string>
#include <vector>

#include "kivcommon/api.h"

namespace kx {
class Variable;
}

// Holds its own copies of the arguments, so a message stays valid after the signal returns and
// can be queued to another thread; every copy of a message copies the arguments again.
class KIV_API KxMessage {
public:
    KxMessage();
    KxMessage(const KxMessage& other);
    // The name is UTF-8; the arguments are copied in order (a null argument stays null).
    KxMessage(const std::string& name, const std::vector<kx::Variable*>& params);
    virtual ~KxMessage();
    KxMessage& operator=(const KxMessage& other);

    const QString& signalName() const { return signalName_; }
    // The message's own copies; valid as long as the message.
    const QVector<kx::Variable*>& params() const { return params_; }

private:
    void copyParams(const QVector<kx::Variable*>& source);

    QString signalName_;
    QVector<kx::Variable*> params_;
    std::vector<std::unique_ptr<kx::Variable>> owned_;
};

Q_DECLARE_METATYPE(KxMessage)
