/*
 * Joins this copy's measurements with those of the other copies. A data update collects the own
 * page into m_own and publishes it, even while the window is hidden; when it is visible,
 * readDevices then loads the attached devices into the pages and formulas, and updateResult turns
 * the formulas into text for the strip below. updateTab has to attach another copy before its data
 * can appear. The settings form supplies switches, units and expressions, so the strip shows no
 * results until that form exists.
 */
#include "MasterSlave.h"

#include "GglobalDataTable.h"
#include "MasterSlaveCalcWin.h"
#include "MasterSlaveSetting.h"
#include "MasterSlave_itemNum.h"

#include <QContextMenuEvent>
#include <QDebug>
#include <QShowEvent>
#include <QVBoxLayout>

QPointer<MasterSlave> MasterSlave::s_window;

namespace {
constexpr int ResultDigits = 6;

const QString &noResultText()
{
    static const QString text = QStringLiteral("------");
    return text;
}
} // namespace

MasterSlave::MasterSlave(int instanceNumber, QWidget *parent)
    : QWidget(parent)
    , m_segments(instanceNumber)
{
    initWidgets();
    connect(GglobalDataTable::instance(), &GglobalDataTable::sigDataUpdated, this, &MasterSlave::onDataUpdated);
    s_window = this;
    retranslate();
}

MasterSlave::~MasterSlave()
{
    // A later window may have taken s_window over, so it is cleared just when it still names this
    // one.
    if (s_window == this)
        s_window = nullptr;
    // The QPointer is null when the form's parent has already deleted it, which prevents a second
    // delete here.
    if (m_settingsForm) {
        m_settingsForm->hide();
        delete m_settingsForm;
    }
}

void MasterSlave::initWidgets()
{
    auto *layout = new QVBoxLayout;
    for (int instance = 1; instance <= DeviceCount; ++instance)
        m_itemPages[instance - 1] = new MasterSlave_itemNum(instance, this);
    m_calcWin = new MasterSlaveCalcWin;
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setObjectName(QStringLiteral("msTabWidget"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    setLayout(layout);
    layout->addWidget(m_tabWidget);
    layout->addWidget(m_calcWin);
    // Pages without a tab stay out of sight until updateTab gives them one.
    for (MasterSlave_itemNum *page : m_itemPages)
        page->hide();
}

MasterSlave_itemNum *MasterSlave::itemPage(int instance) const
{
    return MasterSlaveSegments::isDevice(instance) ? m_itemPages[instance - 1] : nullptr;
}

void MasterSlave::hideSettings()
{
    if (m_settingsForm && m_settingsForm->isVisible())
        m_settingsForm->hide();
}

bool MasterSlave::isShown()
{
    return s_window && s_window->isVisible();
}

// The tabs stay in place, but readDevices passes over the detached copies until updateTab attaches
// them again.
void MasterSlave::hiddenWidget()
{
    qDebug() << "--------hiddenWidget------";
    m_segments.detachOthers();
    emit otherSegmentsReleased();
}

void MasterSlave::hideView()
{
    if (isVisible())
        hide();
}

void MasterSlave::detachOwnSegment()
{
    m_segments.withdraw();
}

QString MasterSlave::tabText(int instance) const
{
    return tr("Device") + QString::number(instance);
}

void MasterSlave::updateTab()
{
    // clear() takes the pages out without deleting them, so the same page objects can be added
    // again. Tab positions follow the reachable copies: when copy 2 reaches just copy 4, page 2 is
    // at tab 0 and page 4 at tab 1.
    m_tabWidget->clear();
    for (int instance = 1; instance <= DeviceCount; ++instance) {
        if (instance == instanceNumber() || m_segments.attachOther(instance))
            m_tabWidget->addTab(m_itemPages[instance - 1], tabText(instance));
    }
}

void MasterSlave::retranslate()
{
    setWindowTitle(tr("Master/Slave"));
    for (int tab = 0; tab < m_tabWidget->count(); ++tab) {
        // The tab position does not give the device number, so the page itself is asked for it.
        if (auto *page = qobject_cast<MasterSlave_itemNum *>(m_tabWidget->widget(tab)))
            m_tabWidget->setTabText(tab, tabText(page->instanceNumber()));
    }
    if (m_settingsForm)
        m_settingsForm->retranslate();
}

void MasterSlave::onDataUpdated()
{
    const int own = instanceNumber();
    if (MasterSlaveSegments::isDevice(own)) {
        // publish comes before showLatest because it attaches the own segment, and readDevices
        // passes over an instance that is not attached, this copy's included.
        m_itemPages[own - 1]->collectData(&m_own);
        m_segments.publish(m_own);
    }
    if (isVisible())
        showLatest();
}

void MasterSlave::showLatest()
{
    readDevices();
    for (int index = 0; index < ResultCount; ++index)
        updateResult(index);
}

void MasterSlave::showEvent(QShowEvent *event)
{
    // Hidden, the window read nothing: shown again, it shows the pages and
    // results of the latest data update at once, not a frame later.
    showLatest();
    QWidget::showEvent(event);
}

void MasterSlave::readDevices()
{
    // The formulas forget all devices first; otherwise a copy that has gone would still count with
    // its last record.
    for (FormulaAnalysis &formula : m_formulas)
        formula.clearDeviceData();
    for (int instance = 1; instance <= DeviceCount; ++instance) {
        if (!m_segments.isAttached(instance))
            continue;
        MASTER_SLAVE_DATA_S &device = m_devices[instance - 1];
        if (instance == instanceNumber()) {
            device = m_own;
        } else if (!m_segments.read(instance, &device)) {
            // A malformed record shows no values and counts as no device.
            device = MASTER_SLAVE_DATA_S();
            device.instanceNumber = instance;
            m_itemPages[instance - 1]->setData(device);
            continue;
        }
        m_itemPages[instance - 1]->setData(device);
        for (FormulaAnalysis &formula : m_formulas)
            formula.setDeviceData(instance - 1, device);
    }
}

void MasterSlave::updateResult(int index)
{
    // Without a form there are no switches or units to ask. reset also returns the names to Y1 to
    // Y8, so names given earlier are dropped once the form has been deleted.
    if (!m_settingsForm) {
        m_calcWin->reset();
        return;
    }
    bool valid = false;
    // A result that is switched off leaves valid false and so shows the same dashes as a formula
    // that gives no value.
    const double value = m_settingsForm->isSwitchOn(index) ? m_formulas[index].calculate(&valid) : 0.0;
    if (!valid) {
        m_calcWin->setValue(index, noResultText());
        return;
    }
    // Six significant digits: 1234.5678 gives "1234.57" and 1234567 gives "1.23457e+06". With the
    // unit "W" the first becomes "1234.57 W".
    m_resultText.setNum(value, 'g', ResultDigits);
    const QString unit = m_settingsForm->unit(index);
    if (!unit.isEmpty())
        m_resultText.append(QLatin1Char(' ')).append(unit);
    m_calcWin->setValue(index, m_resultText);
}

void MasterSlave::onExpressionChange(int index, const QString &expr)
{
    if (index < 0 || index >= ResultCount)
        return;
    FormulaAnalysis &formula = m_formulas[index];
    // A refused expression leaves the earlier one in the formula, so the form gets that text back
    // and the two agree.
    if (!formula.checkExpression(expr) && m_settingsForm)
        m_settingsForm->setExpression(index, formula.expression());
}

void MasterSlave::openSettings()
{
    // The connections are made together with the form, so opening it again does not double them. A
    // name refused by onNameChange travels back to the form's edit through sigName.
    if (!m_settingsForm) {
        m_settingsForm = new MasterSlaveSetting(m_calcWin->names());
        connect(m_settingsForm, &MasterSlaveSetting::sigNameChange, m_calcWin, &MasterSlaveCalcWin::onNameChange);
        connect(m_settingsForm, &MasterSlaveSetting::sigExpressionChange, this, &MasterSlave::onExpressionChange);
        connect(m_calcWin, &MasterSlaveCalcWin::sigName, m_settingsForm, &MasterSlaveSetting::onName);
    }
    m_settingsForm->show();
}

void MasterSlave::contextMenuEvent(QContextMenuEvent *event)
{
    openSettings();
    event->accept();
}
