#include "WinXYDataViewWidget.h"

#include "GXYViewDataManager.h"
#include "ValueFormat.h"
#include "WinXYSetting.h"
#include "WinXYViewPlotter.h"

#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

using Xy = GXYViewDataManager;

const QString StripBackground = QStringLiteral(":/xyview/XY_UP_BG.png");
constexpr int StripSpacing = 2;
// The cells are disabled so that nobody types into them, but they are the
// strip's readings: without a field of their own the program's white text
// stands on the light strip and can hardly be read. They take the look of the
// program's value boxes instead.
const QString ReadoutCellLook = QStringLiteral(
    "QLineEdit:disabled{color: #ffffff; background-color: #031f3b; border: 1px solid #158fc0;}");

// A repaint sets the cells again; an unchanged text must not ask for another repaint.
void setCellText(QLineEdit *cell, const QString &text)
{
    if (cell->text() != text)
        cell->setText(text);
}

} // namespace

WinXYDataViewWidget::WinXYDataViewWidget(QWidget *parent)
    : QWidget(parent)
    , settingPage(new WinXYSetting)
{
    setWindowTitle(QStringLiteral("XY"));
    createLayout();
    updateReadout();
    XyWindowHost::setCurrent(this);
    if (Xy *manager = Xy::instance())
        connect(manager, &Xy::sigRetranslate, this, &WinXYDataViewWidget::retranslate);
}

WinXYDataViewWidget::~WinXYDataViewWidget()
{
    if (XyWindowHost::current() == this)
        XyWindowHost::setCurrent(nullptr);
    delete settingPage;
}

void WinXYDataViewWidget::createLayout()
{
    createReadoutStrip();
    plotter = new WinXYViewPlotter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(StripSpacing);
    layout->addWidget(readoutFrame);
    layout->addWidget(plotter, 1);
    setContentsMargins(0, 0, 0, 0);
}

void WinXYDataViewWidget::createReadoutStrip()
{
    readoutFrame = new QFrame(this);
    readoutLayout = new QGridLayout;
    readoutFrame->setFixedHeight(ReadoutHeight);
    readoutFrame->setContentsMargins(0, 0, 0, 0);

    QPalette palette = readoutFrame->palette();
    const QBrush background{QPixmap(StripBackground)};
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        palette.setBrush(QPalette::ColorGroup(group), QPalette::Window, background);
    readoutFrame->setPalette(palette);
    readoutFrame->setAutoFillBackground(true);
    readoutFrame->setStyleSheet(ReadoutCellLook);

    for (int row = 0; row < ReadoutRows; ++row) {
        for (int column = 0; column < ReadoutColumns; ++column)
            createReadoutCell(row, column);
    }
    static const QString rowNames[] = {QStringLiteral("X"), QStringLiteral("Y1"), QStringLiteral("Y2")};
    for (int row = 0; row < ReadoutRows; ++row)
        readoutCell(row, 0)->setText(rowNames[row]);
    readoutFrame->setLayout(readoutLayout);
}

void WinXYDataViewWidget::createReadoutCell(int row, int column)
{
    auto *cell = new QLineEdit(readoutFrame);
    cell->setObjectName(column == 0 ? QStringLiteral("LabelType") : QStringLiteral("ValueType%1").arg(row + 1));
    cell->setReadOnly(true);
    cell->setEnabled(false);
    cell->setFixedSize(CellWidth, CellHeight);
    cell->setAlignment(Qt::AlignCenter);
    readoutCells[row * ReadoutColumns + column] = cell;
    readoutLayout->addWidget(cell, row, column);
}

void WinXYDataViewWidget::updateReadout()
{
    Xy *manager = Xy::instance();
    if (!manager)
        return;
    for (int item = 0; item < Xy::ItemCount; ++item) {
        const bool shown = item != Xy::ItemY2 || manager->y2ItemState();
        setCellText(readoutCell(item, 1), shown ? manager->itemLabelText(item) : InvalidValueMark);
        setCellText(readoutCell(item, 2), shown ? manager->itemValueText(item) : InvalidValueMark);
    }
}

void WinXYDataViewWidget::paintEvent(QPaintEvent *event)
{
    updateReadout();
    QWidget::paintEvent(event);
}

void WinXYDataViewWidget::contextMenuEvent(QContextMenuEvent *)
{
    settingPage->refreshSetting();
    settingPage->show();
}

void WinXYDataViewWidget::updatePlot()
{
    // The readouts set only the cells whose texts changed; the plot repaints
    // only when what it draws changed.
    updateReadout();
    plotter->refresh();
}

void WinXYDataViewWidget::retranslate()
{
    if (settingPage)
        settingPage->retranslate();
}

void WinXYDataViewWidget::closeSetting()
{
    if (settingPage)
        settingPage->closeSetting();
}
