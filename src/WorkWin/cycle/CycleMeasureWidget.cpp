/*
 * Builds the cycle window and turns mouse, key and page-bar input into one selected row of the
 * cycle table. create() runs init(), connects the signals and only then registers the window as
 * the module's host. Page changes, presses, releases and arrow keys meet in goToRow(), which
 * refuses rows without a received cycle and hands the others to setOneRow() to move the view, the
 * page bar and the reported cursor number. The event filter takes the table's mouse and key events
 * before the table can act on them. layoutTable() works out the geometry again on each resize.
 */
#include "CycleMeasureWidget.h"

#include "CycleCommands.h"
#include "CycleConfigWidget.h"
#include "CycleMeasure.h"
#include "CycleMeasureTabBar.h"
#include "CycleMeasureTableModel.h"
#include "InstrumentCommands.h"
#include "SettingsAccess.h"
#include "widget/MessageBoxInfo.h"
#include "ui/MenuCycleMeasureForm.h"
#include "ui/MenuCycleMeasureItem.h"

#include <QDebug>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString LabelStyle = QStringLiteral("color: rgb(255, 255, 255);border-image: url(:/cycle/Label.png);"
                                          "border-radius:5;");
const QString ValueStyle = QStringLiteral("color: rgb(255, 255, 255);border-image: url(:/cycle/Edit.png);"
                                          "background-color: transparent;");
const char MainFrameStyle[] = "QFrame#MainFrame,QFrame#LabelFrame{border-image: url(:/cycle/CycleBg.png);}"
                              "QLabel{font-family: Arial;font-size: 12px;font-weight: bold;}";
const char TableFrameStyle[] = "QFrame#TableFrame{border-image: url(:/cycle/TabVeiwBg.png)9 0 0 0;}";
const char ItemFrameStyle[] = "border-image: url(:/cycle/TabBg.png);";
const char HeaderStyle[] = "QHeaderView::section{border-image: url(:/cycle/TitleBg.png);color: white;}";
const char ButtonStyle[] = "QPushButton{border-image: url(:/sys/normalBtn.png);background-color: transparent;"
                           "color: white;font-size: 11px;}"
                           "QPushButton:pressed{border-image: url(:/sys/pressedBtn.png);}"
                           "QPushButton:disabled{border-image: url(:/Button/button_disabled.png);}";
// Shared with the module, so that the pages counted here and the page numbers sent in commands
// mean the same rows.
constexpr int RowsPerPage = CycleMeasure::RowsPerPage;
constexpr int PageBarPages = 200;
constexpr int PageBarButtons = 15;
constexpr int StripMinimumHeight = 65;
constexpr int HeaderHeight = 30;
constexpr int TableFontPointSize = 10;
constexpr int ButtonMinimumHeight = 20;
constexpr int ButtonMaximumHeight = 35;
constexpr int LampMinimumWidth = 58;
constexpr int LampMinimumHeight = 25;
constexpr int LampMaximumWidth = 80;
// Starting geometry only, like PageBarPosition below: layoutTable() replaces it with sizes taken
// from the window.
constexpr int ItemFrameWidth = 90;
constexpr int ItemFrameHeight = 520;
constexpr int ItemFrameLeft = 30;
constexpr int ItemFrameTop = 44;
const QPoint PageBarPosition(1080, 90);
constexpr int MessageOk = 1;
// The count label holds up to this many digits (the table's 3000 rows).
constexpr int CountDigits = 4;
// Room beside the longest text of a strip label.
constexpr int StripTextMargin = 8;

QLabel *namedLabel(const char *name, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(style);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The object name matters: the # selectors of the style sheets match MainFrame, LabelFrame and
// TableFrame by it, and buildForm() finds the column frames by their prefix. A renamed frame loses
// its background or its place in the layout.
QFrame *namedFrame(const char *name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    return frame;
}

} // namespace

// The caller gets either a fully built and registered window or null. A window whose init() fails
// is deleted before it was ever the host, so the module never sees it.
CycleMeasureWidget *CycleMeasureWidget::create(QWidget *parent)
{
    auto *window = new CycleMeasureWidget(parent);
    if (!window->init()) {
        qWarning() << "The cycle window could not be set up";
        delete window;
        return nullptr;
    }
    window->connectSignals();
    window->setWindowModality(Qt::NonModal);
    CycleWindowHost::setCurrent(window);
    // The host is set before this call, so CycleWindowHost::current() already names the new window
    // while attachWindow() runs.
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

// Gives up the host role only if this window still holds it, so a window registered later stays
// the host. The view lets go of the model before the model is deleted. The config page was made
// without a parent, so no other object deletes it through ownership and it must be deleted here.
CycleMeasureWidget::~CycleMeasureWidget()
{
    if (CycleWindowHost::current() == this)
        CycleWindowHost::setCurrent(nullptr);
    if (m_tableView)
        m_tableView->setModel(nullptr);
    delete m_model;
    delete m_pageBar;
    delete m_configPage;
}

// The order counts: buildForm() makes the table view that the model and delegate are set on, and
// retranslate() writes to the strip's labels and to the config page, so it comes after both exist.
bool CycleMeasureWidget::init()
{
    buildForm();
    m_model = new CycleMeasureTableModel(this);
    m_tableView->setModel(m_model);
    // The view does not take ownership of a delegate, so it can be a plain member of the window.
    m_tableView->setItemDelegate(&m_delegate);
    m_pageBar = new CycleMeasureTabBar(PageBarPages, Com_TabBar::AlignTop, this, PageBarButtons);
    m_pageBar->move(PageBarPosition);
    // The bar is a direct child of the window and in no layout, beside a main frame that fills the
    // whole window. It has to be above that frame to be seen and clicked.
    m_pageBar->raise();
    m_configPage = new CycleConfigWidget;
    retranslate();
    return m_model && m_pageBar && m_configPage;
}

void CycleMeasureWidget::connectSignals()
{
    connect(m_pageBar, &Com_TabBar::sigPageIndexChanged, this, &CycleMeasureWidget::onShiftedPage);
    connect(m_startButton, &QPushButton::clicked, this, &CycleMeasureWidget::onStartCycleMeasure);
    connect(m_resetButton, &QPushButton::clicked, this, &CycleMeasureWidget::onResetCycleMeasure);
}

void CycleMeasureWidget::buildForm()
{
    auto *windowLayout = new QVBoxLayout(this);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    m_mainFrame = namedFrame("MainFrame", this);
    m_mainFrame->setStyleSheet(QString::fromLatin1(MainFrameStyle));
    windowLayout->addWidget(m_mainFrame);
    auto *mainLayout = new QVBoxLayout(m_mainFrame);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    mainLayout->addWidget(buildStatusStrip(m_mainFrame));

    m_tableFrame = namedFrame("TableFrame", m_mainFrame);
    m_tableFrame->setStyleSheet(QString::fromLatin1(TableFrameStyle));
    mainLayout->addWidget(m_tableFrame, 1);
    // One background frame for each table column. They are made before the table view, so the view
    // is stacked above them and they show through its transparent base.
    for (int n = 0; n < ColumnCount; ++n) {
        QFrame *frame = namedFrame(qPrintable(QStringLiteral("ItemFram_%1").arg(n)), m_tableFrame);
        frame->setStyleSheet(QString::fromLatin1(ItemFrameStyle));
        frame->setGeometry(ItemFrameLeft + ItemFrameWidth * n, ItemFrameTop, ItemFrameWidth, ItemFrameHeight);
    }
    // The children come back in the order they were made, so entry n is the frame of column n;
    // layoutTable() relies on this when it places them.
    m_itemFrames = m_tableFrame->findChildren<QFrame *>(QRegularExpression(QStringLiteral("^ItemFram_")),
                                                        Qt::FindDirectChildrenOnly);

    m_tableView = new QTableView(m_tableFrame);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    // Transparent through the palette: a style sheet on the table would send
    // every cell of every repaint through the style-sheet style.
    QPalette palette = m_tableView->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Highlight, Qt::transparent);
    m_tableView->setPalette(palette);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->horizontalHeader()->setStyleSheet(QString::fromLatin1(HeaderStyle));
    QFont tableFont = m_tableView->font();
    tableFont.setPointSize(TableFontPointSize);
    m_tableView->setFont(tableFont);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setTextElideMode(Qt::ElideRight);
    // With both scroll bars off and the wheel swallowed by the event filter, the view scrolls only
    // when code asks for it, which keeps it in step with the page bar.
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setShowGrid(false);
    m_tableView->verticalHeader()->hide();
    m_tableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tableView->horizontalHeader()->setFixedHeight(HeaderHeight);
    m_tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Both objects need the filter: key events go to the table, which has the focus, and mouse
    // events to its viewport. The filter installed last runs first, so this one sees viewport
    // events before the scroll area's own.
    m_tableView->installEventFilter(this);
    m_tableView->viewport()->installEventFilter(this);
}

QWidget *CycleMeasureWidget::buildStatusStrip(QWidget *parent)
{
    QFrame *strip = namedFrame("LabelFrame", parent);
    strip->setMinimumHeight(StripMinimumHeight);
    auto *stripLayout = new QHBoxLayout(strip);

    QFrame *comLabels = namedFrame("frame_comLabel", strip);
    auto *grid = new QGridLayout(comLabels);
    m_syncSourceTitle = namedLabel("cycleCountValue_2", LabelStyle, comLabels);
    m_syncSourceValue = namedLabel("syncSourceValue", ValueStyle, comLabels);
    m_statusTitle = namedLabel("statusLabel", LabelStyle, comLabels);
    m_statusValue = namedLabel("status", ValueStyle, comLabels);
    m_cycleCountTitle = namedLabel("syncSourceValue_2", LabelStyle, comLabels);
    m_cycleCountValue = namedLabel("cycleCountValue", ValueStyle, comLabels);
    grid->addWidget(m_syncSourceTitle, 0, 0);
    grid->addWidget(m_syncSourceValue, 0, 1);
    grid->addWidget(m_statusTitle, 0, 2);
    grid->addWidget(m_statusValue, 0, 3);
    grid->addWidget(m_cycleCountTitle, 1, 0);
    grid->addWidget(m_cycleCountValue, 1, 1);
    // Shown until the first updateStatusDisplay() replaces them. The "CBC:" title is the
    // exception: neither that method nor retranslate() sets it, so it stays the same in every
    // language.
    m_syncSourceValue->setText(QStringLiteral("U1"));
    m_statusTitle->setText(QStringLiteral("CBC:"));
    m_cycleCountValue->setText(QStringLiteral("100"));
    stripLayout->addWidget(comLabels);

    QFrame *buttons = namedFrame("frame_button", strip);
    auto *buttonLayout = new QHBoxLayout(buttons);
    m_startButton = new QPushButton(buttons);
    m_startButton->setObjectName(QStringLiteral("pushButton_start"));
    m_resetButton = new QPushButton(buttons);
    m_resetButton->setObjectName(QStringLiteral("pushButton_reset"));
    for (QPushButton *button : {m_startButton, m_resetButton}) {
        button->setMinimumHeight(ButtonMinimumHeight);
        button->setMaximumHeight(ButtonMaximumHeight);
        button->setStyleSheet(QString::fromLatin1(ButtonStyle));
        buttonLayout->addWidget(button);
    }
    stripLayout->addWidget(buttons);

    QFrame *motor = namedFrame("frame_motorLabel", strip);
    auto *motorGrid = new QGridLayout(motor);
    m_speedLabel = namedLabel("speedLabel", LabelStyle, motor);
    m_speedLamp = namedLabel("speedColorLabel", QString::fromLatin1(LampNormalStyle), motor);
    m_torqueLabel = namedLabel("torqueLabel", LabelStyle, motor);
    m_torqueLamp = namedLabel("torqueColorLabel", QString::fromLatin1(LampNormalStyle), motor);
    for (QLabel *lamp : {m_speedLamp, m_torqueLamp}) {
        lamp->setMinimumSize(LampMinimumWidth, LampMinimumHeight);
        lamp->setMaximumWidth(LampMaximumWidth);
    }
    motorGrid->addWidget(m_speedLabel, 0, 0);
    motorGrid->addWidget(m_speedLamp, 0, 1);
    motorGrid->addWidget(m_torqueLabel, 1, 0);
    motorGrid->addWidget(m_torqueLamp, 1, 1);
    stripLayout->addWidget(motor);
    // The stretch takes the spare width, so the three groups stay together at the left when the
    // window grows.
    stripLayout->addStretch();
    return strip;
}

// With 20 rows to a page, row 19 is on page 1 and row 45 on page 45 / 20 + 1 = 3. The first branch
// also maps negative rows to page 1.
int CycleMeasureWidget::pageOfRow(int row)
{
    return row < RowsPerPage ? 1 : row / RowsPerPage + 1;
}

int CycleMeasureWidget::validPageCount() const
{
    return m_pageBar->validPageCount();
}

// Rounds up, so a partly filled page counts: 41 cycles give (41 + 19) / 20 = 3 pages and 0 cycles
// give none. The valid count is set first because setCurrentPage() checks against it. While there
// is at most one page, the stored page is selected again; one beyond the valid pages is refused
// and changes nothing.
void CycleMeasureWidget::setTotalCount(int count)
{
    const int pages = (count + RowsPerPage - 1) / RowsPerPage;
    m_pageBar->setValidPageCount(pages);
    if (pages <= 1)
        m_pageBar->setCurrentPage(SettingsAccess::value(QString(SettingsKeys::GuiCyclePageNo), 1).toInt());
}

// The common gate for choosing a row. A row that is negative or not yet received is ignored
// without a message, so callers may pass a computed row unchecked.
void CycleMeasureWidget::goToRow(int row, QAbstractItemView::ScrollHint hint, bool sendPageCommand)
{
    // Only rows that hold a received cycle can be chosen.
    CycleMeasure *module = CycleMeasure::instance();
    if (row < 0 || !module || row >= module->totalCycleCount())
        return;
    // Only a page change asks for the command. Choosing a row by mouse or key stays within the
    // window, and for row 45 a page change would send page 3.
    if (sendPageCommand)
        module->sendCommand(QString(CycleCommands::DisplayPage).arg(pageOfRow(row)));
    setOneRow(m_model->index(row, 0), row, hint);
}

// The view follows index, while the page bar and the signal follow row; goToRow() passes the same
// row in both. The signal counts from 1, so row 40 is reported as "41".
void CycleMeasureWidget::setOneRow(const QModelIndex &index, int row, QAbstractItemView::ScrollHint hint)
{
    m_tableView->scrollTo(index, hint);
    m_tableView->setCurrentIndex(index);
    m_pageBar->setCurrentPage(pageOfRow(row));
    emit changeCursorNo(QString::number(row + 1));
    qDebug() << "rowIndex=" << row;
}

// The view is reset first because a reset drops the current index, which setOneRow() then sets
// anew.
void CycleMeasureWidget::resetTable()
{
    resetView();
    const QModelIndex first = m_model->index(0, 0);
    // The first column gives its number even for an empty row, so this holds whenever the module
    // exists, with or without received cycles.
    if (m_model->data(first).isValid()) {
        const int page = SettingsAccess::value(QString(SettingsKeys::GuiCyclePageNo), 1).toInt();
        // The first row of the stored page: page 3 gives 3 * 20 - 20 = 40.
        setOneRow(first, page * RowsPerPage - RowsPerPage, QAbstractItemView::PositionAtTop);
    }
    m_pageBar->setGroupIndex(0);
    // onMousePress() ignores a press on the remembered cell. Forgetting it here lets the same cell
    // be chosen again after a reset.
    m_pressedIndex = QModelIndex();
}

// Pages count from 1 and rows from 0, so page 3 starts at row 40. goToRow() turns that row back
// into page 3 for the command, and does nothing if the row has not been received.
void CycleMeasureWidget::onShiftedPage(int index)
{
    qDebug() << "pageIndex =" << index;
    goToRow(index * RowsPerPage - RowsPerPage, QAbstractItemView::PositionAtTop, true);
}

void CycleMeasureWidget::onStartCycleMeasure()
{
    // Only a refused restart is reported to the user; any other result passes without a message.
    if (CycleMeasure::instance()->startCycleMeasure() == CycleMeasure::RestartRefused)
        showAlarm(tr("Cycle analysis cannot be restarted when it is in progress."));
}

void CycleMeasureWidget::onResetCycleMeasure()
{
    confirmReset(tr("Measurement data will be reset, Confirm execution ?"));
}

void CycleMeasureWidget::confirmReset(const QString &text)
{
    // The reset runs only after the message has returned the OK answer; any other answer leaves
    // the measurement as it is.
    if (MessageBoxInfo::instance()->showMessage(tr("Cycle analysis"), text, MessageBoxInfo::Question) == MessageOk)
        CycleMeasure::instance()->resetCycleMeasure();
}

void CycleMeasureWidget::showAlarm(const QString &text)
{
    MessageBoxInfo::instance()->showMessage(tr("Alarm"), text, MessageBoxInfo::Information);
}

// Runs each time the window is shown, not just the first time, so a window that was hidden asks
// for its cycle display again.
void CycleMeasureWidget::showEvent(QShowEvent *event)
{
    CycleMeasure *module = CycleMeasure::instance();
    module->sendCommand(QString(InstrumentCommands::ClearDataType));
    module->sendCommand(DisplayQueries::cycle());
    QWidget::showEvent(event);
}

// The config page has no parent and therefore opens as a window of its own. It is made once and
// reused, so its menus are refreshed at each opening.
void CycleMeasureWidget::contextMenuEvent(QContextMenuEvent *event)
{
    Q_UNUSED(event)
    m_configPage->show();
    m_configPage->refreshMenus();
}

void CycleMeasureWidget::resizeEvent(QResizeEvent *event)
{
    layoutTable();
    QWidget::resizeEvent(event);
}

// All sizes are shares of the main frame's size. At 1111 by 550 with a 30 pixel header, the table
// is 1003 by 457, its columns are 1003 / 11 = 91 wide and its rows int(427 * 0.05) = 21 high. The
// factor 0.05 is one twentieth, so the 20 rows of a page fit below the header. Fractions are cut
// off, which leaves a few pixels free rather than cutting the last row.
void CycleMeasureWidget::layoutTable()
{
    // The frames inside the window follow its size before it is laid out.
    layout()->activate();
    m_mainFrame->layout()->activate();
    const int width = m_mainFrame->width();
    const int height = m_mainFrame->height();
    const int x0 = int(m_tableFrame->width() * 0.03);
    const int y0 = int(height * 0.02);
    const int tableWidth = int(width * 0.903);
    const int tableHeight = int(height * 0.832);
    QHeaderView *header = m_tableView->horizontalHeader();
    const int headerHeight = header->height();

    // The row at the top of the view stays there. (Measuring it at the table's
    // own place in the window, plus the header, pointed a few rows further
    // down in the view's coordinates, so every layout pass scrolled the first
    // cycles out of sight.)
    const int topRow = m_tableView->rowAt(0);
    m_tableView->setGeometry(x0, y0, tableWidth, tableHeight);

    m_columnWidth = tableWidth / ColumnCount;
    m_rowHeight = int((tableHeight - headerHeight) * 0.05);
    header->setDefaultSectionSize(m_columnWidth);
    for (int column = 0; column < header->count(); ++column)
        header->resizeSection(column, m_columnWidth);
    QFont headerFont = header->font();
    headerFont.setPixelSize(qMax(1, int(headerHeight * 0.4)));
    header->setFont(headerFont);
    m_tableView->verticalHeader()->setDefaultSectionSize(m_rowHeight);
    m_tableView->viewport()->update();
    // Done only after the table's size and row height are final, since both decide where a row
    // lands in the view. rowAt() gives -1 when no row was at the top, and then there is nothing to
    // restore.
    if (topRow >= 0)
        m_tableView->scrollTo(m_model->index(topRow, 0), QAbstractItemView::PositionAtTop);

    // The column frames share the table's parent and so its coordinates. With a 30 pixel header
    // they begin 34 pixels below the table's top, just under the header, and end level with its
    // bottom. The width factor 0.97 leaves a gap between neighbours: 88 of 91 pixels are filled.
    const int frameTop = y0 + int(headerHeight * 1.15);
    for (int n = 0; n < m_itemFrames.size(); ++n) {
        m_itemFrames.at(n)->setGeometry(m_columnWidth * n + x0, frameTop, int(m_columnWidth * 0.97),
                                        tableHeight - int(headerHeight * 1.15));
    }
    // The main frame fills the window without margins, so its size serves for the bar's position
    // in the window. At 1111 by 550 the bar starts at x 1055, right of the table's edge at 33 +
    // 1003 = 1036.
    m_pageBar->move(int(width * 0.95), int(height * 0.14));
    const int buttonSide = int(height * 0.048);
    m_pageBar->setButtonSize(buttonSide, buttonSide);
}

bool CycleMeasureWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tableView->viewport())
        return filterTableEvent(event, true);
    if (watched == m_tableView)
        return filterTableEvent(event, false);
    return QWidget::eventFilter(watched, event);
}

// Returning true ends the event here, so the table's own selecting, scrolling and key handling do
// not run. Other events, such as painting and resizing, return false and take their normal way.
bool CycleMeasureWidget::filterTableEvent(QEvent *event, bool fromViewport)
{
    const QEvent::Type type = event->type();
    // A position from the table itself counts from the table's corner, header included, while
    // indexAt() and the drag band work in viewport coordinates. Only the viewport's mouse events
    // are therefore used.
    if (!fromViewport && (type == QEvent::MouseButtonPress || type == QEvent::MouseMove
                          || type == QEvent::MouseButtonRelease))
        return false;
    switch (type) {
    case QEvent::MouseButtonPress:
        onMousePress(static_cast<QMouseEvent *>(event)->pos());
        return true;
    case QEvent::MouseMove:
        onMouseMove(static_cast<QMouseEvent *>(event)->pos());
        return true;
    case QEvent::MouseButtonRelease:
        onMouseRelease(static_cast<QMouseEvent *>(event)->pos());
        return true;
    // Swallowed without effect. A key press handled by the table would move its current cell past
    // goToRow(); the arrow keys act on release instead.
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        return true;
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            onArrowKey(key);
        return true;
    }
    default:
        return false;
    }
}

QModelIndex CycleMeasureWidget::measuredIndexAt(const QPoint &pos) const
{
    const QModelIndex index = m_tableView->indexAt(pos);
    const CycleMeasure *module = CycleMeasure::instance();
    // The model has all its rows from the start, so a point over an empty row still gives a valid
    // index. The received count decides whether it can be chosen.
    if (!index.isValid() || !module || index.row() >= module->totalCycleCount())
        return QModelIndex();
    return index;
}

// Chooses the row at once and starts a possible drag. A press on the remembered cell only clears
// the drag mark. The comparison includes the column, so another cell of the same row counts as a
// new choice. A press where no cycle is measured leaves all state unchanged.
void CycleMeasureWidget::onMousePress(const QPoint &pos)
{
    const QModelIndex index = measuredIndexAt(pos);
    if (!index.isValid())
        return;
    m_moved = false;
    if (index == m_pressedIndex)
        return;
    m_pressedIndex = index;
    goToRow(index.row(), QAbstractItemView::EnsureVisible, false);
    m_tableView->update(index);
}

// Only previews the row under the pointer: the current cell moves, but the page bar and the
// reported cursor number wait for the release. Positions outside the band from 10 to 514 and rows
// without a cycle are skipped, and m_pressedIndex keeps the starting row for onMouseRelease() to
// return to.
void CycleMeasureWidget::onMouseMove(const QPoint &pos)
{
    if (!m_pressedIndex.isValid() || pos.y() < DragBandTop || pos.y() > DragBandBottom)
        return;
    const QModelIndex index = measuredIndexAt(pos);
    if (!index.isValid())
        return;
    m_moved = true;
    if (index.row() != m_pressedIndex.row()) {
        m_tableView->setCurrentIndex(index);
        m_tableView->update(index);
    }
}

// Settles a drag; a plain click was already handled by the press. A drag from row 5 to row 8
// chooses row 8 and reports "9". If it ends outside the band or on a row without a cycle, the row
// where it began is chosen again.
void CycleMeasureWidget::onMouseRelease(const QPoint &pos)
{
    if (!m_moved)
        return;
    if (pos.y() < DragBandTop || pos.y() > DragBandBottom) {
        if (m_pressedIndex.isValid())
            goToRow(m_pressedIndex.row(), QAbstractItemView::EnsureVisible, false);
        return;
    }
    const QModelIndex index = measuredIndexAt(pos);
    if (index.isValid()) {
        if (index.row() == m_pressedIndex.row())
            return;
        m_pressedIndex = index;
        goToRow(index.row(), QAbstractItemView::EnsureVisible, false);
    } else if (m_pressedIndex.isValid()) {
        goToRow(m_pressedIndex.row(), QAbstractItemView::EnsureVisible, false);
    } else {
        qDebug() << "release index valid!!!";
    }
}

// Both settings count from 1 and are turned into rows here: a count of 100 gives last row 99. A
// stored cursor of 150 would then be row 149, beyond the end, so either key first brings it back
// to row 99. Otherwise the keys move one row and stop at both ends. The cursor is only read here;
// the new one is reported through changeCursorNo().
void CycleMeasureWidget::onArrowKey(int key)
{
    const int last = SettingsAccess::value(QString(SettingsKeys::GuiCycleCycleCount), 100).toInt() - 1;
    const int cursor = SettingsAccess::value(QString(SettingsKeys::GuiCycleCursorNo), 1).toInt() - 1;
    if (cursor > last) {
        goToRow(last, QAbstractItemView::EnsureVisible, false);
        return;
    }
    if (key == Qt::Key_Up) {
        if (cursor > 0)
            goToRow(cursor - 1, QAbstractItemView::EnsureVisible, false);
    } else if (cursor < last) {
        // goToRow takes only rows that hold a received cycle.
        goToRow(cursor + 1, QAbstractItemView::EnsureVisible, false);
    }
}

void CycleMeasureWidget::resetView()
{
    m_tableView->reset();
}

void CycleMeasureWidget::updateStatusDisplay(const CycleStatusStrip &strip)
{
    // A text or style sheet set again would lay out or polish its label anew.
    const auto setText = [](QLabel *label, const QString &text) {
        if (label->text() != text)
            label->setText(text);
    };
    const auto setLamp = [](QWidget *lamp, bool overRange) {
        const QString sheet = QString::fromLatin1(overRange ? LampOverRangeStyle : LampNormalStyle);
        if (lamp->styleSheet() != sheet)
            lamp->setStyleSheet(sheet);
    };
    setText(m_statusValue, strip.status);
    setText(m_syncSourceValue, strip.syncSource);
    setText(m_cycleCountValue, strip.cycleCount);
    // The lamps are set even while the motor part is hidden, so they are already right when it is
    // shown.
    setLamp(m_speedLamp, strip.speedOverRange);
    setLamp(m_torqueLamp, strip.torqueOverRange);
    for (QWidget *motorPart : {static_cast<QWidget *>(m_speedLabel), static_cast<QWidget *>(m_speedLamp),
                               static_cast<QWidget *>(m_torqueLabel), static_cast<QWidget *>(m_torqueLamp)})
        motorPart->setVisible(strip.motorShown);
}

void CycleMeasureWidget::requestRepaint()
{
    // The model signals no data changes, so this repaint is what makes the view fetch its visible
    // cells again. Requests made before the next paint are merged into one.
    m_tableView->viewport()->update();
}

void CycleMeasureWidget::retranslate()
{
    setWindowTitle(tr("CBC_Measure"));
    m_syncSourceTitle->setText(tr("Sync Source:"));
    m_cycleCountTitle->setText(tr("Cycle Count:"));
    m_startButton->setText(tr("Start"));
    m_resetButton->setText(tr("Reset"));
    m_speedLabel->setText(tr("Speed"));
    m_torqueLabel->setText(tr("Torque"));
    // The widths are measured again after each language change, from the texts statusText() then
    // returns.
    reserveStripTextWidths();
    m_configPage->retranslate();
    m_configPage->formMenu()->retranslate();
    m_configPage->itemMenu()->retranslate();
}

// Each label is polished first, because the font from the style sheet is not in font() until then
// and the width would be measured with the wrong one. The widest status text from Idle up to, but
// not including, StatusCount sets the status width; four zeros stand for the longest count.
void CycleMeasureWidget::reserveStripTextWidths()
{
    m_statusValue->ensurePolished();
    const QFontMetrics statusMetrics(m_statusValue->font());
    int widest = 0;
    for (int status = CycleMeasure::Idle; status < CycleMeasure::StatusCount; ++status)
        widest = qMax(widest, statusMetrics.horizontalAdvance(CycleMeasure::statusText(status)));
    m_statusValue->setMinimumWidth(widest + StripTextMargin);
    m_cycleCountValue->ensurePolished();
    const QFontMetrics countMetrics(m_cycleCountValue->font());
    m_cycleCountValue->setMinimumWidth(countMetrics.horizontalAdvance(QString(CountDigits, QLatin1Char('0')))
                                       + StripTextMargin);
}

// This and the methods below reach the two menus through the config page, so they may be called
// only after init() has made it.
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

// The page is used again by the next context menu and deleted by the destructor, so closing it
// must not destroy it.
void CycleMeasureWidget::closeConfigPage()
{
    m_configPage->close();
}
