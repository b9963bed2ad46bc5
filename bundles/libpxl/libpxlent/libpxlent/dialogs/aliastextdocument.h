#pragma once
// A rich-text document whose images and other resources load only from embedded Qt resources
// (":/...") and from resource aliases (":sys/...", ":prj/..."); plain file paths and remote
// URLs are refused and shown as a blank placeholder.

#include <QTextDocument>

#include "kivcommon/api.h"

namespace kx {

class KIV_API AliasTextDocument : public QTextDocument {
    Q_OBJECT
public:
    explicit AliasTextDocument(QObject* parent = nullptr);

    // The reference to store for an image file: its alias URL, or an empty string when the file
    // lies in no alias folder.
    static QString imageReference(const QString& filePath);

    // The file an alias URL names, or an empty string when the name is no alias URL or leaves
    // its folder.
    static QString resolveAliasUrl(const QString& name);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

}  // namespace kx
