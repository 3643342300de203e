#include "CycleMeasureWidget.h"

#include "CycleCommands.h"
#include "CycleConfigWidget.h"
#include "CycleMeasure.h"
#include "CycleMeasureTableModel.h"
#include "SettingsAccess.h"
#include "ui/MenuCycleMeasureForm.h"
#include "ui/MenuCycleMeasureItem.h"

#include <QDebug>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString LabelStyle = QStringLiteral("color: rgb(255, 255, 255);border-image: url(:/cycle/Label.png);"
                                          "border-radius:5;");
const QString ValueStyle = QStringLiteral("color: rgb(255, 255, 255);border-image: url(:/cycle/Edit.png);"
                                          "background-color: transparent;");
constexpr int RowsPerPage = CycleMeasure::RowsPerPage;

QLabel *namedLabel(const char *name, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(style);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

CycleMeasureWidget *CycleMeasureWidget::create(QWidget *parent)
{
    auto *window = new CycleMeasureWidget(parent);
    if (!window->init()) {
        qWarning() << "The cycle window could not be set up";
        delete window;
        return nullptr;
    }
    window->setWindowModality(Qt::NonModal);
    CycleWindowHost::setCurrent(window);
    if (CycleMeasure *module = CycleMeasure::instance())
        module->attachWindow();
    return window;
}

CycleMeasureWidget::CycleMeasureWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CycleMeasureWidget"));
    setMinimumSize(MinimumWidth, MinimumHeight);
}

CycleMeasureWidget::~CycleMeasureWidget()
{
    if (CycleWindowHost::current() == this)
        CycleWindowHost::setCurrent(nullptr);
    delete m_configPage;
}

bool CycleMeasureWidget::init()
{
    m_model = new CycleMeasureTableModel(this);
    buildForm();
    m_configPage = new CycleConfigWidget;
    retranslate();
    return m_model && m_configPage;
}

void CycleMeasureWidget::buildForm()
{
    auto *layout = new QVBoxLayout(this);
    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("LabelFrame"));
    auto *grid = new QGridLayout(strip);
    m_syncSourceTitle = namedLabel("cycleCountValue_2", LabelStyle, strip);
    m_syncSourceValue = namedLabel("syncSourceValue", ValueStyle, strip);
    m_statusTitle = namedLabel("statusLabel", LabelStyle, strip);
    m_statusValue = namedLabel("status", ValueStyle, strip);
    m_cycleCountTitle = namedLabel("syncSourceValue_2", LabelStyle, strip);
    m_cycleCountValue = namedLabel("cycleCountValue", ValueStyle, strip);
    m_speedLabel = namedLabel("speedLabel", LabelStyle, strip);
    m_speedLamp = namedLabel("speedColorLabel", QString::fromLatin1(LampNormalStyle), strip);
    m_torqueLabel = namedLabel("torqueLabel", LabelStyle, strip);
    m_torqueLamp = namedLabel("torqueColorLabel", QString::fromLatin1(LampNormalStyle), strip);
    grid->addWidget(m_syncSourceTitle, 0, 0);
    grid->addWidget(m_syncSourceValue, 0, 1);
    grid->addWidget(m_statusTitle, 0, 2);
    grid->addWidget(m_statusValue, 0, 3);
    grid->addWidget(m_cycleCountTitle, 1, 0);
    grid->addWidget(m_cycleCountValue, 1, 1);
    grid->addWidget(m_speedLabel, 0, 4);
    grid->addWidget(m_speedLamp, 0, 5);
    grid->addWidget(m_torqueLabel, 1, 4);
    grid->addWidget(m_torqueLamp, 1, 5);
    m_syncSourceValue->setText(QStringLiteral("U1"));
    m_statusTitle->setText(QStringLiteral("CBC:"));
    m_cycleCountValue->setText(QStringLiteral("100"));
    layout->addWidget(strip);

    m_tableView = new QTableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setModel(m_model);
    m_tableView->setItemDelegate(&m_delegate);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setTextElideMode(Qt::ElideRight);
    m_tableView->verticalHeader()->hide();
    layout->addWidget(m_tableView, 1);
}

int CycleMeasureWidget::pageOfRow(int row)
{
    return row < RowsPerPage ? 1 : row / RowsPerPage + 1;
}

void CycleMeasureWidget::setTotalCount(int count)
{
    m_validPages = (count + RowsPerPage - 1) / RowsPerPage;
}

void CycleMeasureWidget::goToRow(int row, QAbstractItemView::ScrollHint hint, bool sendPageCommand)
{
    const CycleMeasure *module = CycleMeasure::instance();
    if (row < 0 || !module || row > module->totalCycleCount())
        return;
    if (sendPageCommand)
        CycleMeasure::instance()->sendCommand(QString(CycleCommands::DisplayPage).arg(pageOfRow(row)));
    setOneRow(m_model->index(row, 0), row, hint);
}

void CycleMeasureWidget::setOneRow(const QModelIndex &index, int row, QAbstractItemView::ScrollHint hint)
{
    m_tableView->scrollTo(index, hint);
    m_tableView->setCurrentIndex(index);
    emit changeCursorNo(QString::number(row + 1));
    qDebug() << "rowIndex=" << row;
}

void CycleMeasureWidget::resetTable()
{
    resetView();
    const QModelIndex first = m_model->index(0, 0);
    if (m_model->data(first).isValid()) {
        const int page = SettingsAccess::value(QString(SettingsKeys::GuiCyclePageNo), 1).toInt();
        setOneRow(first, page * RowsPerPage - RowsPerPage, QAbstractItemView::PositionAtTop);
    }
}

void CycleMeasureWidget::resetView()
{
    m_tableView->reset();
}

void CycleMeasureWidget::updateStatusDisplay(const CycleStatusStrip &strip)
{
    m_statusValue->setText(strip.status);
    m_syncSourceValue->setText(strip.syncSource);
    m_cycleCountValue->setText(strip.cycleCount);
    m_speedLamp->setStyleSheet(QString::fromLatin1(strip.speedOverRange ? LampOverRangeStyle : LampNormalStyle));
    m_torqueLamp->setStyleSheet(QString::fromLatin1(strip.torqueOverRange ? LampOverRangeStyle : LampNormalStyle));
    for (QWidget *motorPart : {static_cast<QWidget *>(m_speedLabel), static_cast<QWidget *>(m_speedLamp),
                               static_cast<QWidget *>(m_torqueLabel), static_cast<QWidget *>(m_torqueLamp)})
        motorPart->setVisible(strip.motorShown);
}

void CycleMeasureWidget::requestRepaint()
{
    m_tableView->viewport()->update();
}

void CycleMeasureWidget::retranslate()
{
    setWindowTitle(tr("CBC_Measure"));
    m_syncSourceTitle->setText(tr("Sync Source:"));
    m_cycleCountTitle->setText(tr("Cycle Count:"));
    m_speedLabel->setText(tr("Speed"));
    m_torqueLabel->setText(tr("Torque"));
    m_configPage->retranslate();
    m_configPage->formMenu()->retranslate();
    m_configPage->itemMenu()->retranslate();
}

void CycleMeasureWidget::initMenus()
{
    m_configPage->initMenus();
}

void CycleMeasureWidget::refreshMenus()
{
    m_configPage->refreshMenus();
}

void CycleMeasureWidget::initMenuConnections()
{
    m_configPage->itemMenu()->initConnections();
    m_configPage->formMenu()->initConnections();
}

void CycleMeasureWidget::onWiringChanged(int wiringGroupMask)
{
    m_configPage->itemMenu()->onWiringChanged(wiringGroupMask);
}

void CycleMeasureWidget::refreshFromConfig()
{
    m_configPage->itemMenu()->refreshFromConfig();
    m_configPage->formMenu()->refreshFromConfig();
}

void CycleMeasureWidget::closeConfigPage()
{
    m_configPage->close();
}
