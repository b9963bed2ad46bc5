// The declaration of kiv.common: action components, the console echo of the log, the task
// centre, and the feature definitions other bundles and modules rely on.

#include "kiv.common/actions.h"
#include "kiv.common/consolelog.h"
#include "kiv.common/taskcenter.h"
#include "kiv/kit/entry.h"

namespace kiv::common {

namespace {

// Shared by isAction and attachAction of both action interfaces, so the feature argument is
// described by one text in all four places.
constexpr const char* kActionFeatureKey = "#ZCkiv.common.feature.Action";

// Declares the properties the two action interfaces share. The member pointers name IActionState,
// the common base, while Interface is the one being built, so a property added here reaches both
// IAction and ICheckableAction. Since the builder's type depends on Interface, each chained member
// template needs the template keyword to parse.
template <class Interface>
void declareActionState(kit::InterfaceBuilder<Interface>& builder) {
    // The quoted names are what callers look up, and they need not match the C++ names: setVisible
    // is published under Visiable, and actions_test expects Visible to give RESULT_NO_PROPERTY.
    // ActionHandle has a getter and no setter, so it can be read by name but setting it gives
    // RESULT_NO_PROPERTY too.
    builder.template setter<&IActionState::setId>("Id", "#B")
        .template getter<&IActionState::id>("Id", ")B")
        .template setter<&IActionState::setLabel>("Label", "#C")
        .template getter<&IActionState::label>("Label", ")C")
        .template setter<&IActionState::setIconId>("IconId", "#B")
        .template getter<&IActionState::iconId>("IconId", ")B")
        .template setter<&IActionState::setToolTip>("ToolTip", "#C")
        .template getter<&IActionState::toolTip>("ToolTip", ")C")
        .template setter<&IActionState::setEnabled>("Enabled", "!7")
        .template getter<&IActionState::isEnabled>("Enabled", ")7")
        .template setter<&IActionState::setVisible>("Visiable", "!7")
        .template getter<&IActionState::isVisible>("Visiable", ")7")
        .template setter<&IActionState::setRecord>("Record", "#x")
        .template getter<&IActionState::record>("Record", ")x")
        .template getter<&IActionState::getActionHandle>("ActionHandle", ")o");
}

void declareFeatures(kit::BundleBuilder& bundle) {
    bundle.feature(feature::kAction).service("getActionHandle", ")o");
    // TaskCenterImpl calls these six services by name and passes as many out pointers as the key
    // text has parts: two for getRange and getSupportStop, one for the others. A change of name or
    // shape here has to be made in taskcenter.cpp as well.
    bundle.feature(feature::kTask)
        .service("getId", ")B")
        .service("getLabel", ")C")
        .service("getIconUrl", ")C")
        .service("getRange", ")l )l")
        .service("getValue", ")l")
        .service("getSupportStop", ")7 )7");
    bundle.feature(feature::kTranslate).service("onTranslate", "");
    bundle.feature(feature::kInput).service("setModuleValue", "#x");
    // A module that takes a record of values and gives one back, such as a dialog.
    bundle.feature("kiv.common.feature.InputOutput")
        .service("setModuleValue", "#x")
        .service("getModuleValue", ")x");
    // A module meant to run as a dialog: the values handed in and read back.
    bundle.feature("kiv.common.feature.ModuleDialogInputOutput")
        .service("setModuleDialogValue", "#x")
        .service("getModuleDialogValue", ")x");
    // The three long signal names are repeated in the bundle's signal list below, so a renamed
    // signal must be changed in both places.
    bundle.feature(feature::kModule)
        .service("getComponentByPath", "#B -ZEkiv.IComponent")
        .service("activeModule", "")
        .service("runModule", "")
        .service("getSaveStatus", "-x")
        .service("setSaveStatus", "#x")
        .signal("init", "kiv.common.feature.signal.module.init", "")
        .signal("active", "kiv.common.feature.signal.module.active", "")
        .signal("run", "kiv.common.feature.signal.module.run", "");

    // The task signals use the constants that TaskCenterImpl::send works with, which keeps the
    // declared name and key equal to the ones sent.
    bundle.signal(kExecSignal, kExecKey, "an action ran")
        .signal(kCheckChangedSignal, kCheckChangedKey, "an action's checked state changed")
        .signal(TaskCenterImpl::kAdded, TaskCenterImpl::kIdKey, "a task was registered")
        .signal(TaskCenterImpl::kChanged, TaskCenterImpl::kIdKey, "a task changed")
        .signal(TaskCenterImpl::kRemoved, TaskCenterImpl::kIdKey, "a task was unregistered")
        .signal("kiv.common.feature.signal.module.init", "", "a module was made")
        .signal("kiv.common.feature.signal.module.active", "", "a module was activated")
        .signal("kiv.common.feature.signal.module.run", "", "a module started");
    bundle.notification("kiv.common.feature.notify.language.changed", "",
                        "the user interface language changed");
}

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.common");
    // The module and task signal names declared by this bundle all begin with this text.
    bundle.signalOwner("kiv.common.feature");
    declareFeatures(bundle);

    // The builder is kept in a variable because declareActionState takes it by non-const
    // reference, and the procedures are then added to the same builder.
    auto action = bundle.interface<IAction>("kiv.common.IAction");
    declareActionState(action);
    // Callers use the quoted names: ownsAction answers to isAction and setActionFeature to
    // attachAction.
    action.procedure<&IAction::ownsAction>("isAction", kActionFeatureKey)
        .procedure<&IAction::setActionFeature>("attachAction", kActionFeatureKey)
        .procedure<&IAction::runAction>("runAction", "");
    auto checkable = bundle.interface<ICheckableAction>("kiv.common.ICheckableAction");
    declareActionState(checkable);
    // The checked state is published through set and is procedures instead of the setter and
    // getter calls used for the shared state. The tests call isChecked by that name and also read
    // Checked and Checkable as properties.
    checkable.procedure<&ICheckableAction::setChecked>("setChecked", "!7")
        .procedure<&ICheckableAction::isChecked>("isChecked", ")7")
        .procedure<&ICheckableAction::setCheckable>("setCheckable", "!7")
        .procedure<&ICheckableAction::isCheckable>("isCheckable", ")7")
        .procedure<&ICheckableAction::ownsAction>("isAction", kActionFeatureKey)
        .procedure<&ICheckableAction::setActionFeature>("attachAction", kActionFeatureKey)
        .procedure<&ICheckableAction::runAction>("runAction", "");
    // No procedures are listed because the interface adds none; the component works through the
    // log's signal alone.
    bundle.interface<IConsoleLog>("kiv.common.IConsoleLog");
    // plugTask and unplugTask are not among the procedures; tasks come in through the plug slot
    // declared on the component below.
    bundle.interface<ITaskCenter>("kiv.common.ITaskCenter")
        .procedure<&ITaskCenter::taskCount>("taskCount", ")l")
        .procedure<&ITaskCenter::taskId>("taskId", "!l )B")
        .procedure<&ITaskCenter::removeTask>("removeTask", "#B")
        .procedure<&ITaskCenter::totalPercent>("totalPercent", ")l")
        .procedure<&ITaskCenter::taskInfo>("taskInfo", "#B )C )C )l )7 )7")
        .procedure<&ITaskCenter::stopTask>("stopTask", "#B")
        .procedure<&ITaskCenter::pauseTask>("pauseTask", "#B")
        .procedure<&ITaskCenter::resumeTask>("resumeTask", "#B")
        .procedure<&ITaskCenter::notifyTaskChanged>("notifyTaskChanged", "#B")
        .procedure<&ITaskCenter::finishTask>("finishTask", "#B !7 )ZBkiv.data.Variant");

    bundle.component<ActionImpl>("kiv.common.Action")
        .implements<IAction>()
        .feature(feature::kAction)
        .signal(kExecSignal, kExecKey);
    // Only the checkable component declares the check-changed signal; the plain action above has
    // exec alone.
    bundle.component<CheckableActionImpl>("kiv.common.CheckableAction")
        .implements<ICheckableAction>()
        .feature(feature::kAction)
        .signal(kExecSignal, kExecKey)
        .signal(kCheckChangedSignal, kCheckChangedKey);
    // The procedure belongs to the component and not to IConsoleLog. Its name is the same kSlot
    // constant the constructor gives to logConnectSignal, so the name the log is told to call is
    // the one published here.
    bundle.component<ConsoleLogImpl>("kiv.common.ConsoleLog")
        .implements<IConsoleLog>()
        .procedure<&ConsoleLogImpl::onLogRecordAdded>(ConsoleLogImpl::kSlot, "#C !l");
    // The slot name is the kSlot constant that the constructor also gives to taskSlot_, so both
    // sides must keep using it.
    bundle.component<TaskCenterImpl>("kiv.common.TaskCenter")
        .implements<ITaskCenter>()
        .singleton()
        .plugSlot(TaskCenterImpl::kSlot, kit::featureType(feature::kTask), false)
        .signal(TaskCenterImpl::kAdded, TaskCenterImpl::kIdKey)
        .signal(TaskCenterImpl::kChanged, TaskCenterImpl::kIdKey)
        .signal(TaskCenterImpl::kRemoved, TaskCenterImpl::kIdKey);
}

}  // namespace

}  // namespace kiv::common

// Stands outside the namespaces, hence the qualified name. declareBundle sits in an unnamed
// namespace and can be named only from this source file.
KIV_BUNDLE(kiv::common::declareBundle)
