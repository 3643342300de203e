/*
 * Turns mouse presses on a grid of function buttons into one choice. An event filter on the panel
 * and on each button receives the presses, emits itemChecked for an offered function and hides the
 * panel. setCurrentItem has to run before a show: it keeps the key that itemChecked later returns,
 * rebuilds the set of offered functions and marks the current one. The function names follow the
 * measure and system models through signals.
 */
#include "WinItemSetting.h"

#include "Buttons.h"
#include "FunctionButtonSet.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataMotor.h"
#include "GcfgDataSystem.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"

#include <QEvent>

namespace {

const QString PanelLook = QStringLiteral("background-color: rgba(255, 255, 255, 0);");
const QString InnerLook = QStringLiteral("QWidget#widget\n{\nborder-image: url(:/xyview/WinItemBG.png);\n}");

// The motor model's live mode goes before the stored one, which is read only while no model
// exists.
int motorMode()
{
    if (const GcfgDataMotor *motor = GcfgDataMotor::instance())
        return motor->getMotorMode();
    return SettingsAccess::value(SettingsKeys::MotorMotorModes, GcfgDataMotor::SingleMotor).toInt();
}

} // namespace

WinItemSetting::WinItemSetting(QWidget *parent)
    : Widget(parent)
{
    setFixedSize(PanelWidth, PanelHeight);
    setStyleSheet(PanelLook);
    m_inner = new QWidget(this);
    m_inner->setObjectName(QStringLiteral("widget"));
    m_inner->setGeometry(InnerLeft, InnerTop, InnerWidth, InnerHeight);
    m_inner->setFixedSize(InnerWidth, InnerHeight);
    m_inner->setStyleSheet(InnerLook);
    setupFramelessDialog();
    installEventFilter(this);

    m_functions = new FunctionButtonSet(m_inner);
    for (int code = 0; code < FunctionButtonSet::FunctionCount; ++code)
        m_functions->button(code)->installEventFilter(this);

    if (GcfgDataMeasure *measure = GcfgDataMeasure::instance())
        connect(measure, &GcfgDataMeasure::updateFxname, this, &WinItemSetting::setFxname);
    if (GcfgDataSystem *system = GcfgDataSystem::instance())
        connect(system, &GcfgDataSystem::sigSystemInit, this, &WinItemSetting::onsigSystemInit);
}

void WinItemSetting::setCurrentItem(int key, int code)
{
    m_key = key;
    m_code = code;
    // The order matters: everything is offered again, then the motor functions are withheld, and
    // only then are places given out, so that the layout follows this opening's set.
    m_functions->offerAll();
    hideUnavailableItems();
    layoutItemButtons();
    if (RadioButton *current = m_functions->button(code))
        current->setChecked(true);
}

void WinItemSetting::hideUnavailableItems()
{
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    // With no analyzer the motor board counts as absent.
    const bool motorBoard = analyzer && analyzer->motorInSlot8();
    m_functions->withholdMotorFunctions(motorBoard, motorMode() == GcfgDataMotor::SingleMotor);
}

void WinItemSetting::layoutItemButtons()
{
    m_functions->layOut({GridLeft, GridTop, GridStepX, GridStepY, ButtonsPerRow});
}

bool WinItemSetting::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return Widget::eventFilter(watched, event);
    if (watched == this) {
        hide();
        return true;
    }
    // A withheld function or another watched object falls through to the base class. For an
    // offered one the filter takes the press, so the button does not toggle itself; its mark comes
    // from setCurrentItem.
    const int code = m_functions->codeOf(watched);
    if (code >= 0 && m_functions->isOffered(code)) {
        emit itemChecked(m_key, GpckDataBasicItem::enum_BasicItem(code));
        hide();
        return true;
    }
    return Widget::eventFilter(watched, event);
}

void WinItemSetting::showEvent(QShowEvent *event)
{
    moveToMainWindowArea();
    Widget::showEvent(event);
}

void WinItemSetting::setFxname(int index, QString name)
{
    m_functions->setUserFunctionName(index, name);
}

void WinItemSetting::onsigSystemInit()
{
    m_functions->resetUserFunctionNames();
}
