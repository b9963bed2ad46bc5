// The declaration of kiv.utility: twelve service components, their procedures by name, the two
// signals the timers and the drive notice send. Nothing is published for remote calls.

#include "kiv.utility/csv/csvutil.h"
#include "kiv.utility/dates/datetimecomponent.h"
#include "kiv.utility/dates/dateutil.h"
#include "kiv.utility/desktop/usbutil.h"
#include "kiv.utility/desktop/windowgeometryutil.h"
#include "kiv.utility/directory/directoryutilimpl.h"
#include "kiv.utility/documents/excelutil.h"
#include "kiv.utility/documents/htmltemplateimpl.h"
#include "kiv.utility/interfaces.h"
#include "kiv.utility/signals.h"
#include "kiv.utility/texts/bytearrayutil.h"
#include "kiv.utility/texts/commonutil.h"
#include "kiv.utility/timers/absolutetimer.h"
#include "kiv.utility/timers/intervaltimer.h"
#include "kiv/kit/entry.h"
#include "kiv/store/btable.h"

namespace kiv::utility {

namespace {

void declareDates(kit::BundleBuilder& bundle) {
    using D = IDateUtil;
    bundle.interface<D>(D::kInterfaceId)
        .procedure<static_cast<RESULT (D::*)(Date, int, Date&)>(&D::addDays)>("addDays", "!L !l )L")
        .procedure<static_cast<RESULT (D::*)(Date, int, Date&)>(&D::addMonths)>("addMonths",
                                                                                "!L !l )L")
        .procedure<static_cast<RESULT (D::*)(Date, int, Date&)>(&D::addYears)>("addYears",
                                                                               "!L !l )L")
        .procedure<static_cast<RESULT (D::*)(DateTime, int, DateTime&)>(&D::addDays)>(
            "addDaysDateTime", "!I !l )I")
        .procedure<static_cast<RESULT (D::*)(DateTime, int, DateTime&)>(&D::addMonths)>(
            "addMonthsDateTime", "!I !l )I")
        .procedure<static_cast<RESULT (D::*)(DateTime, int, DateTime&)>(&D::addYears)>(
            "addYearsDateTime", "!I !l )I")
        .procedure<static_cast<RESULT (D::*)(DateTime, DateTime, int&)>(&D::compare)>(
            "compareDateTime", "!I !I )l")
        .procedure<static_cast<RESULT (D::*)(Date, Date, int&)>(&D::compare)>("compare", "!L !L )l")
        .procedure<static_cast<RESULT (D::*)(Time, Time, int&)>(&D::compare)>("compareTime",
                                                                              "!K !K )l")
        .procedure<&D::daysBetween>("daysBetween", "!L !L )l");

    using Q = IQDateTime;
    bundle.interface<Q>(Q::kInterfaceId)
        .procedure<&Q::setDateTime>("setDateTime", "!l !l !l !l !l !l !l")
        .procedure<&Q::addDays>("addDays", "!l")
        .procedure<&Q::addMSecs>("addMSecs", "!n")
        .procedure<&Q::addMonths>("addMonths", "!l")
        .procedure<&Q::addSecs>("addSecs", "!l")
        .procedure<&Q::addYears>("addYears", "!l")
        .procedure<&Q::daysTo>("daysTo", "!ZEkiv.IComponent )l")
        .procedure<&Q::msecsTo>("msecsTo", "!ZEkiv.IComponent )n")
        .procedure<&Q::secsTo>("secsTo", "!ZEkiv.IComponent )l");
}

void declareTexts(kit::BundleBuilder& bundle) {
    bundle.interface<ICsvUtil>(ICsvUtil::kInterfaceId)
        .procedure<&ICsvUtil::readCsvFile>("readCsvFile", "#C )x");
    using C = ICommonUtil;
    bundle.interface<C>(C::kInterfaceId)
        .procedure<&C::base64Encode>("base64Encode", "#B )B")
        .procedure<&C::base64Decode>("base64Decode", "#B )B")
        .procedure<&C::ansiToUtf8>("ansiToUtf8", "#B )B")
        .procedure<&C::utf8ToAnsi>("utf8ToAnsi", "#B )B")
        .procedure<&C::trimString>("trimString", ")B")
        .procedure<&C::trimWString>("trimWString", ")C");
}

void declareDirectories(kit::BundleBuilder& bundle) {
    using F = IDirectoryUtil;
    bundle.interface<F>(F::kInterfaceId)
        .procedure<&F::documentsFolder>("documentsFolder", ")C")
        .procedure<&F::createFolder>("createFolder", "#C")
        .procedure<&F::deleteFolder>("deleteFolder", "#C")
        .procedure<&F::deleteFile>("deleteFile", "#C")
        .procedure<&F::deleteFile>("removeFile", "#C")
        .procedure<&F::rename>("rename", "#C #C")
        .procedure<&F::copyFile>("copyFile", "#C #C )7")
        .procedure<&F::copyFolder>("copyFolder", "#C #C )7")
        .procedure<&F::readFile>("readFile", "#C )C )7 )C")
        .procedure<&F::readTextFile>("readTextFile", "#C )C )7 )C")
        .procedure<&F::writeTextFile>("writeTextFile", "#C #C )7 )C")
        .procedure<&F::folderExists>("folderExists", "#C )7")
        .procedure<&F::exists>("exists", "#C )7")
        .procedure<&F::folderSize>("folderSize", "#C )o")
        .procedure<&F::fileSize>("fileSize", "#C )n")
        .procedure<&F::parentFolder>("parentFolder", "#C )C")
        .procedure<&F::fileName>("fileName", "#C )C")
        .procedure<&F::folderOfFile>("folderOfFile", "#C )C")
        .procedure<&F::suffix>("suffix", "#C )C")
        .procedure<&F::suffix>("completeSuffix", "#C )C")
        .procedure<&F::securityLevel>("securityLevel", "#C )l")
        .procedure<&F::getExistingDirectory>("getExistingDirectory", "#C #C )7 )C")
        .procedure<&F::getSaveFileName>("getSaveFileName", "#C #C #C )7 )C")
        .procedure<&F::getOpenFileName>("getOpenFileName", "#C #C #C )C")
        .procedure<&F::getOpenFileNames>("getOpenFileNames", "#C #C #C )7 )x")
        .procedure<&F::toNativeSeparators>("toNativeSeparators", "#C )C")
        .procedure<&F::separator>("separator", ")C")
        .procedure<&F::loadFolderOfFile>("loadFolderOfFile", "#C !7 )x")
        .procedure<&F::loadFolder>("loadFolder", "#C )x")
        .procedure<&F::loadFolderOfFileToTable>("loadFolderOfFileToTable", "#C #C !7 )P #B")
        .procedure<&F::loadApprovalFolderToTable>("loadApprovalFolderToTable", "#C #C #C )P #B")
        .procedure<&F::addApprovalFileToTable>("addApprovalFileToTable", "#C #C #C )P #B")
        .procedure<&F::addFileToTable>("addFileToTable", "#C #C #C )P")
        .procedure<&F::loadFolderToTable>("loadFolderToTable", "#C #C #C )P")
        .procedure<&F::addFolderToTable>("addFolderToTable", "#C #C #C )P !7")
        .procedure<&F::removeFromTable>("removeFromTable", "#C #C )P")
        .procedure<&F::programFolder>("programFolder", ")C")
        .procedure<&F::environmentValue>("environmentValue", "#C )C");
}

void declareDesktop(kit::BundleBuilder& bundle) {
    using W = IWindowGeometryUtil;
    bundle.interface<W>(W::kInterfaceId)
        .procedure<&W::hasGeometry>("hasGeometry", "#B #B")
        .procedure<&W::saveGeometry>("saveGeometry", "#B #B #B")
        .procedure<&W::loadGeometry>("loadGeometry", "#B #B )B");
    bundle.interface<IUsbUtil>(IUsbUtil::kInterfaceId)
        .procedure<&IUsbUtil::notifyHotPlug>("notifyHotPlug", "#x")
        .procedure<&IUsbUtil::removableDrive>("removableDrive", ")C");
}

void declareByteArrays(kit::BundleBuilder& bundle) {
    using B = IByteArrayUtil;
    bundle.interface<B>(B::kInterfaceId)
        .procedure<&B::readBool>("readBool", ")A )7")
        .procedure<&B::readChar>("readChar", ")A )8")
        .procedure<&B::readUChar>("readUChar", ")A )9")
        .procedure<&B::readShort>("readShort", ")A )j")
        .procedure<&B::readUShort>("readUShort", ")A )a")
        .procedure<&B::readInt>("readInt", ")A )l")
        .procedure<&B::readUInt>("readUInt", ")A )m")
        .procedure<&B::readInt64>("readInt64", ")A )n")
        .procedure<&B::readUInt64>("readUInt64", ")A )o")
        .procedure<&B::readFloat>("readFloat", ")A )s")
        .procedure<&B::readDouble>("readDouble", ")A )r")
        .procedure<&B::readByteArray>("readByteArray", ")A )A")
        .procedure<&B::readString>("readString", ")A )B")
        .procedure<&B::readWString>("readWString", ")A )C")
        .procedure<&B::readRecord>("readRecord", ")A )x")
        .procedure<&B::writeBool>("writeBool", ")A !7")
        .procedure<&B::writeChar>("writeChar", ")A !8")
        .procedure<&B::writeUChar>("writeUChar", ")A !9")
        .procedure<&B::writeShort>("writeShort", ")A !j")
        .procedure<&B::writeUShort>("writeUShort", ")A !a")
        .procedure<&B::writeInt>("writeInt", ")A !l")
        .procedure<&B::writeUInt>("writeUInt", ")A !m")
        .procedure<&B::writeInt64>("writeInt64", ")A !n")
        .procedure<&B::writeUInt64>("writeUInt64", ")A !o")
        .procedure<&B::writeFloat>("writeFloat", ")A !s")
        .procedure<&B::writeDouble>("writeDouble", ")A !r")
        .procedure<&B::writeByteArray>("writeByteArray", ")A #A")
        .procedure<&B::writeString>("writeString", ")A #B")
        .procedure<&B::writeWString>("writeWString", ")A #C")
        .procedure<&B::writeRecord>("writeRecord", ")A #x")
        .procedure<&B::setPosition>("setPosition", ")A !l")
        .procedure<&B::getPosition>("getPosition", ")A )l")
        .procedure<&B::getLength>("getLength", ")A )l");
}

void declareTimers(kit::BundleBuilder& bundle) {
    using A = IAbsoluteTimer;
    bundle.interface<A>(A::kInterfaceId)
        .procedure<&A::start>("start", "!I")
        .procedure<&A::dateTime>("dateTime", ")I")
        .procedure<&A::stop>("stop", "");
    using T = IQTimer;
    // The properties' setters are the procedures "setSingleShot" and "setInterval".
    bundle.interface<T>(T::kInterfaceId)
        .property<&T::isSingleShot, &T::setSingleShot>("SingleShot", ")7", "!7", {"_singleShot"})
        .property<&T::interval, &T::setInterval>("Interval", ")l", "!l", {"_interval"})
        .procedure<&T::isSingleShot>("isSingleShot", ")7")
        .procedure<&T::interval>("interval", ")l")
        .procedure<&T::isActive>("isActive", "")
        .procedure<static_cast<RESULT (T::*)(int)>(&T::start)>("start", "!l")
        .procedure<static_cast<RESULT (T::*)()>(&T::start)>("startCurrent", "")
        .procedure<&T::stop>("stop", "");
}

void declareSpreadsheets(kit::BundleBuilder& bundle) {
    using E = IExcelUtil;
    bundle.interface<E>(E::kInterfaceId)
        .procedure<&E::importByRows>("importByRows", "#C !7 )x")
        .procedure<&E::importByColumns>("importByColumns", "#C !7 )x")
        .procedure<&E::exportByRows>("exportByRows", "#C #x")
        .procedure<&E::exportByColumns>("exportByColumns", "#C #x");
    bundle.interface<ICHtmlTemplate>(ICHtmlTemplate::kInterfaceId)
        .procedure<&ICHtmlTemplate::generate>("generate", "#C #x #C )C")
        .procedure<&ICHtmlTemplate::generate>("fillTemplate", "#C #x #C )C");
}

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.utility");
    bundle.known({"kiv.IComponent"});
    declareDates(bundle);
    declareTexts(bundle);
    declareDirectories(bundle);
    declareDesktop(bundle);
    declareByteArrays(bundle);
    declareTimers(bundle);
    declareSpreadsheets(bundle);

    // The rows stand in the order of the create-function table.
    bundle.component<DateUtilImpl>("kiv.utility.DateUtil").implements<IDateUtil>().singleton();
    bundle.component<QDateTimeImpl>("kiv.utility.QDateTime").implements<IQDateTime>();
    bundle.component<CsvUtilImpl>("kiv.utility.CsvUtil").implements<ICsvUtil>().singleton();
    bundle.component<CommonUtilImpl>("kiv.utility.CommonUtil")
        .implements<ICommonUtil>()
        .singleton();
    bundle.component<DirectoryUtilImpl>("kiv.utility.DirectoryUtil")
        .implements<IDirectoryUtil>()
        .singleton();
    bundle.component<WindowGeometryUtilImpl>("kiv.utility.WindowGeometryUtil")
        .implements<IWindowGeometryUtil>()
        .singleton();
    bundle.component<UsbUtilImpl>("kiv.utility.UsbUtil")
        .implements<IUsbUtil>()
        .singleton()
        .signal(kHotPlugSignal, kHotPlugKey);
    bundle.component<ByteArrayUtilImpl>("kiv.utility.ByteArrayUtil")
        .implements<IByteArrayUtil>()
        .singleton();
    bundle.component<AbsoluteTimerImpl>("kiv.utility.AbsoluteTimer")
        .implements<IAbsoluteTimer>()
        .signal(kTimeoutSignal, kTimeoutKey);
    bundle.component<ExcelUtilImpl>("kiv.utility.ExcelUtil").implements<IExcelUtil>().singleton();
    bundle.component<QTimerImpl>("kiv.utility.QTimer")
        .implements<IQTimer>()
        .signal(kTimeoutSignal, kTimeoutKey);
    bundle.component<CHtmlTemplateImpl>("kiv.utility.CHtmlTemplate")
        .implements<ICHtmlTemplate>()
        .singleton();

    bundle.signal(kTimeoutSignal, kTimeoutKey, "a timer expired; the argument is the timer");
    bundle.signal(kHotPlugSignal, kHotPlugKey,
                  "a removable drive arrived (status 1) or went (status 0)");
}

}  // namespace

}  // namespace kiv::utility

KIV_BUNDLE(kiv::utility::declareBundle)
