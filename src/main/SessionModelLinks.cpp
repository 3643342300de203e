/*
 * Wires a session's signals to the configuration models, so that identification, initialisation,
 * the first data package and the release of the connection reach them. attach first has
 * attachModels make the links that do not involve the session, then adds the session's own. Each
 * model is looked up through instance(), and where one is missing its links are skipped until
 * attach runs again. Links made with Qt::UniqueConnection are not doubled when the same session is
 * attached again.
 */
#include "SessionModelLinks.h"

#include "ConfigurationModelsReload.h"
#include "CycleMeasure.h"
#include "GcfgDataBar.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataInteg.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataMotor.h"
#include "GcfgDataNumeric.h"
#include "GcfgDataSystem.h"
#include "GglobalDataTable.h"
#include "MeasureWindow.h"
#include "MessageBoxInfo.h"
#include "ShownWindowsQuery.h"
#include "T830Object.h"

#include <QPointer>

namespace SessionModelLinks {

namespace {

void showNotice(const QString &title, const QString &message)
{
    MessageBoxInfo::instance()->showMessage(title, message, MessageBoxInfo::Information);
}

// Links that belong to the models alone, made once per model object.
void attachModels()
{
    GcfgDataBar::setShownWindowsQuerySource(&buildShownWindowsQueryCommand);
    // The lambda looks the motor model up on each refresh instead of capturing it, so it holds no
    // pointer that could outlive the model.
    GglobalDataTable::instance()->setWindowRefresh(MW_MOTOR, [] {
        if (GcfgDataMotor *motor = GcfgDataMotor::instance())
            motor->slotDataUpdate();
    });
    // Qt::UniqueConnection does not work for a free function such as showNotice, so this pointer
    // remembers which model is already linked. QPointer turns null when that model is destroyed,
    // so a successor is linked again even if it gets the same address.
    static QPointer<GcfgDataNumeric> noticesShownFor;
    GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    if (numeric && noticesShownFor != numeric) {
        QObject::connect(numeric, &GcfgDataNumeric::sigOverloadProtectionNotice, numeric, &showNotice);
        noticesShownFor = numeric;
    }
}

} // namespace

void attach(T830Object *session)
{
    attachModels();
    session->setBarValueWriter(&GcfgDataBar::updateBarValue);
    // The motor card's cycle sync source is restored at the first frame of
    // every newly identified instrument.
    QObject::connect(session, &T830Object::sigIdentifyingInstrument, CycleMeasure::instance(),
                     &CycleMeasure::requestMotorSync, Qt::UniqueConnection);
    // The session is also the context object here, so the link ends when the session is destroyed.
    QObject::connect(session, &T830Object::sigReloadConfigurationModels, session, &reloadConfigurationModels);
    if (GcfgDataSystem *system = GcfgDataSystem::instance()) {
        QObject::connect(session, &T830Object::sigCloseInitProgress, system, &GcfgDataSystem::slotExecuteInit,
                         Qt::UniqueConnection);
        // After an initialisation the new configuration refills the system
        // pages before the progress closes.
        QObject::connect(session, &T830Object::sigReinitialiseAfterParameterInit, system, &GcfgDataSystem::guiInit,
                         Qt::UniqueConnection);
        QObject::connect(session, &T830Object::sigCloseTranslateProgress, system,
                         &GcfgDataSystem::slotCloseProgress, Qt::UniqueConnection);
        QObject::connect(session, &T830Object::sigDisconnectCloseProgress, system,
                         &GcfgDataSystem::slotDisconnectCloseProgress, Qt::UniqueConnection);
    }
    if (GcfgDataInteg *integ = GcfgDataInteg::instance()) {
        QObject::connect(session, &T830Object::integStateChanged, integ, &GcfgDataInteg::onIntegStatechanged,
                         Qt::UniqueConnection);
        // This link joins two models and is the same for whichever session is attached. Without
        // Qt::UniqueConnection, attaching another session would make one rate change call the slot
        // twice.
        if (GcfgDataMeasure *measure = GcfgDataMeasure::instance())
            QObject::connect(measure, &GcfgDataMeasure::rateChanged, integ, &GcfgDataInteg::slotUpdateRateChanged,
                             Qt::UniqueConnection);
    }
    if (GcfgDataIecHarmonic *iec = GcfgDataIecHarmonic::instance())
        QObject::connect(session, &T830Object::firstDataPackageSyncComplete, iec,
                         &GcfgDataIecHarmonic::onClearUnvalidBoard, Qt::UniqueConnection);
    if (GcfgDataMeasure *measure = GcfgDataMeasure::instance()) {
        // Qt calls the slots of one signal in the order they were connected. For a newly attached
        // session the first data package therefore reaches the harmonic model, then range,
        // efficiency and degree here, then the system model and last the numeric model.
        QObject::connect(session, &T830Object::firstDataPackageSyncComplete, measure,
                         &GcfgDataMeasure::onInitRangeConfigWidget, Qt::UniqueConnection);
        QObject::connect(session, &T830Object::firstDataPackageSyncComplete, measure,
                         &GcfgDataMeasure::onInitEfficiencyFomula, Qt::UniqueConnection);
        QObject::connect(session, &T830Object::firstDataPackageSyncComplete, measure, &GcfgDataMeasure::onInitDegree,
                         Qt::UniqueConnection);
        QObject::connect(session, &T830Object::sigExpressResult, measure, &GcfgDataMeasure::onExpressRet,
                         Qt::UniqueConnection);
        QObject::connect(session, &T830Object::sigUserZeroProgress, measure, &GcfgDataMeasure::onUserZeroProgress,
                         Qt::UniqueConnection);
    }
    // Kept apart from the earlier block for the same model: merged into it, these slots would be
    // connected first and run before those of the harmonic and measure models.
    if (GcfgDataSystem *system = GcfgDataSystem::instance()) {
        QObject::connect(session, &T830Object::firstDataPackageSyncComplete, system,
                         &GcfgDataSystem::onCurrentExtChanged, Qt::UniqueConnection);
        QObject::connect(session, &T830Object::firstDataPackageSyncComplete, system,
                         &GcfgDataSystem::wiringChangedProc, Qt::UniqueConnection);
    }
    GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    // Leaving early is possible because just the numeric model's links follow. Links for other
    // models belong above this line, or a missing numeric model would drop them too.
    if (!numeric)
        return;
    QObject::connect(session, &T830Object::firstDataPackageSyncComplete, numeric,
                     &GcfgDataNumeric::slotGetElementCount, Qt::UniqueConnection);
    QObject::connect(session, &T830Object::firstDataPackageSyncComplete, numeric,
                     &GcfgDataNumeric::slotGetavailableElement, Qt::UniqueConnection);
    QObject::connect(session, &T830Object::firstDataPackageSyncComplete, numeric,
                     &GcfgDataNumeric::getPresentElementList, Qt::UniqueConnection);
    QObject::connect(session, &T830Object::updateNumericStatus, numeric, &GcfgDataNumeric::onNumericStatusChanged,
                     Qt::UniqueConnection);
    QObject::connect(session, &T830Object::sigConnectionReleased, numeric, &GcfgDataNumeric::resetConnectionState,
                     Qt::UniqueConnection);
}

} // namespace SessionModelLinks
