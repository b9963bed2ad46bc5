#pragma once
// The binding editor module the tests install in place of the shipped one, and the closer of
// the modal dialog it shows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <string>

#include "kiv/resources/resourcepath.h"

namespace pxlttest {

// A binding editor that answers every property bound to "dev1" / "f1".
inline constexpr const char* kBindingEditorDouble = R"(v0001t
binding{
  bool valid=true;
  string guid="pxlttest.binding";
  moduledefine{
    features{ io{ string name="kiv.common.feature.InputOutput"; } }
    services{ input{ string name="setModuleValue"; string key="#x"; }
              output{ string name="getModuleValue"; string key=")x"; } }
  }
  extend{ script{ string type="lua";
                  se{ setModuleValue{ string key="#x"; } getModuleValue{ string key=")x"; } } } }
  content{ components{ scene{ properties{ SceneSize{ int32 _width=100; int32 _height=100; } }
                              note{ string component="kiv.gui.Label"; } } } }
}
local kept = record.new('')
function setModuleValue(m, value)
  kept = record.new('')
  kept.copyFrom(value)
  return 3
end
function getModuleValue(m, out)
  local answer = record.new('')
  answer.copyFrom(kept.getRecord('bindNode'))
  for i = 0, answer.count() - 1 do
    local child = answer.at(i)
    child.setString('source', 'dev1')
    child.setString('field', 'f1')
  end
  return 3, answer
end
)";

// The double as the screen-project designer's binding editor of a library below the folder,
// beside a project folder "project" with its data model folder.
inline void installBindingEditorDouble(const QString& folder) {
    QDir(folder).mkpath("lib/pxlt/属性视图/属性绑定");
    QDir(folder).mkpath("project/数据模型");
    QFile module(folder + "/lib/pxlt/属性视图/属性绑定/属性绑定_pxl.jm");
    ASSERT_TRUE(module.open(QIODevice::WriteOnly));
    module.write(kBindingEditorDouble);
}

// While it lives, the library alias points at the "lib" folder below the folder.
class LibraryAliasAt {
public:
    explicit LibraryAliasAt(const QString& folder) {
        kiv::getResourceUrl(L":lib", kept_, false);
        kiv::appendResourceAlias(L"lib", (folder + "/lib").toStdWString());
    }
    ~LibraryAliasAt() { kiv::appendResourceAlias(L"lib", kept_); }
    LibraryAliasAt(const LibraryAliasAt&) = delete;
    LibraryAliasAt& operator=(const LibraryAliasAt&) = delete;

private:
    std::wstring kept_;
};

// Closes every modal dialog with the result once it shows, counting them.
class BindingDialogCloser {
public:
    explicit BindingDialogCloser(int result) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, result] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            ++shown;
            dialog->done(result);
        });
        timer_.start();
    }
    int shown = 0;

private:
    QTimer timer_;
};

}  // namespace pxlttest
