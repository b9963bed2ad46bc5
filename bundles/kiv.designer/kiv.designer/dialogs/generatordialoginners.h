#pragma once
// The inner components of the bundle, database and meta-definition generator dialogs: one
// class each over the shared paths logic, told apart by their kinds.

#include <string>
#include <vector>

#include "kiv.designer/dialogs/generatordialogpaths.h"
#include "kiv.designer/igeneratordialoginners.h"
#include "kiv/component/feature.h"
#include "kiv/component/metaobject.h"
#include "kiv/kit/accessors.h"

namespace kiv::designer {

template <class Dialog>
class GeneratorDialogInner : public kit::PropertiesByName<Dialog> {
public:
    GeneratorDialogInner(MetaObject* meta, IComponent* parent, const GeneratorDialogKind& kind)
        : paths_(kind, this) {
        this->runtimeData().create(meta, this, parent, true);
        paths_.createActions();
    }
    ~GeneratorDialogInner() override {
        paths_.unplugAll();
        // The actions are children: they end with the runtime data.
        this->runtimeData().release();
    }

    bool setFileLineEdit(IComponent* lineEdit) { return paths_.setFileLineEdit(lineEdit); }
    bool setOutputLineEdit(IComponent* lineEdit) { return paths_.setOutputLineEdit(lineEdit); }
    bool clearFileLineEdit() { return paths_.clearFileLineEdit(); }
    bool clearOutputLineEdit() { return paths_.clearOutputLineEdit(); }

    RESULT values(std::wstring& file, std::wstring& output) override {
        return paths_.values(file, output);
    }
    RESULT setValues(const std::wstring& file, const std::wstring& output) override {
        return paths_.setValues(file, output);
    }
    RESULT accept() override { return paths_.accept(); }
    RESULT saveSettings() override { return paths_.saveSettings(); }
    RESULT loadSettings() override { return paths_.loadSettings(); }

    // The actions' handlers: the file picker and the folder picker.
    virtual RESULT onChoiceFile(const Feature&) { return paths_.chooseFile(); }
    virtual RESULT onChoiceOutput(const Feature&) { return paths_.chooseOutput(); }

    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override {
        return paths_.getPlugs(name, out);
    }
    bool installPlugToSlot(const std::string& name, IComponent* plug) override {
        return paths_.install(name, plug);
    }
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override {
        paths_.uninstall(name, plug);
    }

    // The two "选择..." actions are children of the dialog; here for the dialog's UI.
    IComponent* fileAction() const { return paths_.fileAction(); }
    IComponent* outputAction() const { return paths_.outputAction(); }

private:
    GeneratorDialogPaths paths_;
};

class BundleDialogInnerImpl : public GeneratorDialogInner<IBundleDialogInner> {
public:
    static const GeneratorDialogKind kKind;
    BundleDialogInnerImpl(MetaObject* meta, IComponent* parent)
        : GeneratorDialogInner(meta, parent, kKind) {}
};

class DatabaseDialogInnerImpl : public GeneratorDialogInner<IDatabaseDialogInner> {
public:
    static const GeneratorDialogKind kKind;
    DatabaseDialogInnerImpl(MetaObject* meta, IComponent* parent)
        : GeneratorDialogInner(meta, parent, kKind) {}
};

class MetaDefineDialogInnerImpl : public GeneratorDialogInner<IMetaDefineDialogInner> {
public:
    static const GeneratorDialogKind kKind;
    MetaDefineDialogInnerImpl(MetaObject* meta, IComponent* parent)
        : GeneratorDialogInner(meta, parent, kKind) {}
};

}  // namespace kiv::designer
