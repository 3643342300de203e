/*
 * Builds the program's shared objects at start and watches events for pop-ups and modal windows
 * while it runs. The constructor adjusts the font, sets the style sheet and calls init, which
 * starts the log, shows the splash screen and registers the modules. Registration also connects
 * otherwise separate parts through callbacks and ends with the creation of the panel held in
 * m_otherWidget. Later, notify looks at events ahead of their receivers: a mouse press may close
 * the pop-up and the panel, and the showing or hiding of a modal window is reported to the main
 * window.
 */
#include "Application.h"

#include "CycleMeasure.h"
#include "GXYViewDataManager.h"
#include "GcfgDataBar.h"
#include "GcfgDataFFT.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataInteg.h"
#include "GcfgDataLVRT.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataMotor.h"
#include "GcfgDataNumeric.h"
#include "GcfgDataSystem.h"
#include "GcfgDataTrend.h"
#include "GcfgDataVector.h"
#include "GcfgDataWave.h"
#include "GcfgDataWaveOperation.h"
#include "GcfgStoreSetting.h"
#include "IModule.h"
#include "LogHandler.h"
#include "MainWindow.h"
#include "NumericItemText.h"
#include "OtherWidget.h"
#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "ui_MainWindow.h"
#include "ProcessObjects.h"
#include "ProgramFonts.h"
#include "RawDataStorage.h"
#include "ScreenScaling.h"
#include "winWiring_Way.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPixmap>
#include <QStandardPaths>

namespace {
const char *const StyleSheetResources[] = {
    ":/qss/comTabBarStyle.qss",
    ":/qss/comWidgetStyle.qss",
    ":/qss/comContainerWidgetStyle.qss",
};
const char OtherWidgetObjectName[] = "objOtherWidget";
// Bit 0 stands for the first element, so the eighth is bit 7, value 128.
constexpr quint32 EighthElementBit = 1u << 7;
constexpr Qt::Alignment SplashMessageAlignment = Qt::AlignBottom | Qt::AlignHCenter;

bool isPress(const QEvent *event)
{
    // Qt delivers the second press of a double click under its own event type, so both types count
    // as a press.
    return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
}

bool isOutside(const QWidget *widget, const QPoint &globalPos)
{
    // The press position is in screen coordinates, so the widget's corner is mapped there too. The
    // window frame is not part of size(), so a press on the title bar counts as outside.
    return !QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).contains(globalPos);
}
} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
    , m_splash(QPixmap())
{
    // A font sized in pixels (point size -1) is left alone.
    QFont font = QApplication::font();
    if (font.pointSizeF() > 0) {
        // With a scaling factor of 1.5, a font of 9 points becomes 6 points.
        font.setPointSizeF(font.pointSizeF() / scalingFactor());
        QApplication::setFont(font);
    }

    // The style sheet is in place before init creates the first widgets.
    setStyleSheet();
    init();
    m_splash.showMessage(tr("Registering META types ..."), SplashMessageAlignment, Qt::white);
}

// The pop-up's type is complete here.
Application::~Application() = default;

Application *Application::instance()
{
    return qobject_cast<Application *>(QCoreApplication::instance());
}

bool Application::init()
{
    // The log handler comes first so that the messages of the steps below pass through it.
    installLogFileHandler(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                          QString::fromLatin1(ZentoLog::FileName), ZentoLog::FileSizeLimit);
    ZentoLog::writeStartBanner();
    ProgramFonts::reportMissing();

    qDebug("Loading splash-screen page ...");
    m_splash.setPixmap(QPixmap(QString::fromLatin1(SplashImageFile)));
    qDebug("Painting splash-screen page ...");
    // The splash screen is shown ahead of the module registration, which runs inside the
    // constructor, before any event loop has started.
    m_splash.show();

    registerModules();
    m_splash.showMessage(tr("Loading JSON objects ..."), SplashMessageAlignment, Qt::white);
    qDebug() << QDir::currentPath();
    return true;
}

void Application::registerModules()
{
    // Clearing drops only the pointers; the modules themselves are not deleted.
    m_modules.clear();
    m_registrationOrder.clear();
    // Created once for the whole run: the modules outlive the registry.
    const QList<IModule *> modules = {
        new GcfgDataMotor(),
        new GcfgDataInteg(),
        GcfgStoreSetting::instance(),
        new GcfgDataMeasure(),
        new GcfgDataSystem(),
        new GcfgDataNumeric(),
        new GcfgDataTrend(),
        new GcfgDataVector(),
        new GcfgDataWave(),
        new GcfgDataFFT(),
        new GcfgDataFlicker(),
        new GcfgDataIecHarmonic(),
        new GXYViewDataManager(),
        new GcfgDataLVRT(),
        CycleMeasure::instance(),
        GcfgDataBar::instance(),
    };
    // Each module is initialised before it is entered under its name. Names must differ, since a
    // second module with the same name would replace the first in the lookup; the separate name
    // list keeps the order of creation.
    for (IModule *module : modules) {
        module->initModule();
        m_modules.insert(module->moduleName(), module);
        m_registrationOrder << module->moduleName();
    }
    new GcfgDataWaveOperation();
    m_wiringWay.reset(new winWiring_Way);
    // The receiver is fetched through instance(), so this connection is made after the list above
    // has created the measure module.
    connect(m_wiringWay.get(), &winWiring_Way::sigGroupChanged, GcfgDataMeasure::instance(),
            &GcfgDataMeasure::changedWiringType);
    // The analyzer picks the motor board's scaling set by the motor model's mode.
    GPowerAnalyzer::instance()->setMotorModeSource([] {
        // The mode is read whenever the analyzer asks, so a later change is seen without a new
        // registration. Without a motor model the answer is the single-motor mode.
        const GcfgDataMotor *motor = GcfgDataMotor::instance();
        return motor ? motor->getMotorMode() : GcfgDataMotor::SingleMotor;
    });
    // The IEC state items and class C2 read values and over-range flags as
    // the numeric display does.
    GcfgDataIecHarmonic::setNumericRules(
        [](int element, int function, int order) {
            return NumericItemText::valueText(GpckDataBasicItem::E_BasicItemInfo{element, function, order});
        },
        &NumericItemText::overRangeFlags);
    createOtherWidget();
}

void Application::createOtherWidget()
{
    OtherWidget::Services services;
    // These callbacks look up their objects when called, not now: the element mask may still
    // change and the main window need not exist yet.
    services.hasEighthElement = [] { return (GPowerAnalyzer::instance()->elementMask() & EighthElementBit) != 0; };
    services.rawDataSaveAllowed = &RawDataStorage::isSaveAllowed;
    services.cycleCanOpen = &isCycleAvailable;
    services.instrumentModelName = [] { return ConnectManager::instance()->modelName(); };
    services.sendButtonStates = [] {
        if (MainWindow *window = ProcessObjects::mainWindow())
            window->sendBtnStates();
    };
    services.openRawDataStorage = [] {
        RawDataStorage *window = RawDataStorage::instance();
        // Reloading comes before showing, so that the window opens with its settings already read.
        window->reloadSettings();
        window->show();
    };
    OtherWidget::setServices(services);

    RawDataStorage::Services rawData;
    // The lambda captures this and reads m_otherWidget at call time, because the panel is created
    // only further down and may be replaced.
    rawData.setConflictingControlsEnabled = [this](bool enabled, bool runControls) {
        MainWindow *window = ProcessObjects::mainWindow();
        if (!window)
            return;
        Ui_MainWindow *ui = window->form();
        // The three analysis buttons are switched in every case, the store, integration and start
        // buttons only when runControls is set.
        QList<QPushButton *> buttons = {ui->btn_FFTUI, ui->btn_FlickerUI, ui->btn_IEC};
        if (runControls)
            buttons << ui->btn_StoreStart << ui->btn_IntgStart << ui->btn_Start;
        // These two buttons are found by object name. After a rename findChild would return null,
        // and the null test below would pass over the button without a message.
        if (OtherWidget *other = m_otherWidget)
            buttons << other->findChild<QPushButton *>(QStringLiteral("cycleButton"))
                    << other->findChild<QPushButton *>(QStringLiteral("lvrtButton"));
        for (QPushButton *button : qAsConst(buttons)) {
            if (button)
                button->setEnabled(enabled);
        }
    };
    // The cast gives the lambda the return type QWidget pointer. The main window may still be
    // missing, in which case null is returned.
    rawData.hostWindow = [] { return static_cast<QWidget *>(ProcessObjects::mainWindow()); };
    RawDataStorage::setServices(rawData);

    // A repeated call replaces the panel; on a null pointer delete does nothing. Both sets of
    // services have been handed over by now, so they are in place when the constructor runs.
    delete m_otherWidget;
    m_otherWidget = new OtherWidget();
    m_otherWidget->setObjectName(QString::fromLatin1(OtherWidgetObjectName));
}

void Application::setStyleSheet()
{
    QString styleSheet;
    // The sheets are joined in list order, which matters: of two equally specific rules the later
    // one wins. A sheet that can't be opened is logged and left out, and the others still apply.
    for (const char *resource : StyleSheetResources) {
        QFile file(QString::fromLatin1(resource));
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning("qss load failed");
            continue;
        }
        // Latin-1 up to the first zero byte, as the resources are written.
        styleSheet += QString::fromLatin1(file.readAll().constData());
    }
    // The class name is needed because this class's own setStyleSheet, which takes no argument,
    // hides the inherited one.
    QApplication::setStyleSheet(styleSheet);
}

IModule *Application::module(const QString &name) const
{
    // An unknown name gives null, so callers have to test the result.
    return m_modules.value(name, nullptr);
}

void Application::markModulesForRefresh(bool refresh)
{
    // qAsConst keeps the loop from detaching the container, which would copy it if it were shared.
    for (IModule *module : qAsConst(m_modules))
        module->setRefreshPending(refresh);
}

void Application::setCurrentPopup(QWidget *popup)
{
    // Only one pop-up is tracked. A new one takes the place of the former without hiding it, and
    // null ends the tracking.
    m_currentPopup = popup;
}

// The handlers only observe. The event still goes on to its receiver, so a press that closes a
// pop-up also acts on the widget it hit.
bool Application::notify(QObject *receiver, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        closePopupsOnOutsidePress(receiver, event);
        break;
    // When another program becomes active, no press outside the pop-up would reach this one, so it
    // is hidden here.
    case QEvent::ApplicationDeactivate:
        if (m_currentPopup) {
            m_currentPopup->hide();
            m_currentPopup = nullptr;
        }
        break;
    case QEvent::Show:
    case QEvent::Hide:
        reportModalChange(receiver, event);
        break;
    default:
        break;
    }
    return QApplication::notify(receiver, event);
}

void Application::closePopupsOnOutsidePress(QObject *receiver, const QEvent *event)
{
    if (!isPress(event))
        return;
    // The cast is valid only because isPress has already limited the event to mouse types.
    const QPoint globalPos = static_cast<const QMouseEvent *>(event)->globalPos();
    if (m_currentPopup && isOutside(m_currentPopup, globalPos)) {
        m_currentPopup->hide();
        m_currentPopup = nullptr;
    }
    // A press inside the panel's rectangle leaves it open, even if the receiver is one of its
    // child widgets.
    if (!m_otherWidget || receiver == m_otherWidget || !isOutside(m_otherWidget, globalPos))
        return;
    // The button's own handler toggles the panel.
    Ui_MainWindow *form = ProcessObjects::mainWindowForm();
    QPushButton *allView = form ? form->btn_AllView : nullptr;
    if (allView && receiver == allView)
        return;
    m_otherWidget->hide();
    // The button's checked state has to follow the panel, which has just been hidden without a
    // click on the button.
    if (allView)
        allView->setChecked(false);
}

void Application::reportModalChange(QObject *receiver, const QEvent *event) const
{
    // Show and hide events also reach objects that are no widgets, such as QWindow, for which the
    // cast below would be invalid.
    if (!receiver->isWidgetType())
        return;
    const auto *widget = static_cast<const QWidget *>(receiver);
    // A dialog counts whatever its modality; any other widget counts only if its window is modal.
    if (!widget->inherits("QDialog") && widget->windowModality() == Qt::NonModal)
        return;
    MainWindow *window = ProcessObjects::mainWindow();
    if (!window)
        return;
    if (event->type() == QEvent::Show)
        window->sendModalCommand();
    else
        window->sendNoModalCommand();
}
