/*
 * Builds the shell window, starts the copies, embeds their windows in two rows and passes user
 * actions on to them. init() first publishes the shell's port, then starts the copies and waits
 * for each to publish its own port and window, and wires the buttons last. Clicks go through
 * ShellLink to the copy whose device button is checked; answers come back through
 * onMessageReceived(), which updates buttons, connection state, input blocking and language. A
 * slot number counted from 0 ties together device button ID, container and child port, while
 * m_processes keeps start order.
 */
#include "MainWindow.h"

#include "Command.h"
#include "CopyProcess.h"
#include "FramelessHelper.h"
#include "MoreWidget.h"
#include "PlainIniFormat.h"
#include "SharedSettings.h"
#include "ShellLink.h"
#include "TitleBar.h"
#include "WindowOwner.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {
const QSize kInitialSize(1402, 842);
const QSize kMainFrameMinimum(1275, 750);
const int kLeftFrameMinimumWidth = 120;
const QSize kDeviceButtonSize(33, 34);
const QSize kDeviceIconSize(32, 32);
const QSize kColumnButtonSize(83, 83);
const QSize kColumnIconSize(100, 85);
const int kToolButtonSize = 46;
const QSize kToolLabelMinimum(46, 14);
const QSize kCombineButtonSize(82, 41);
const int kClockIntervalMs = 1000;
// Added to the top left corner of "moreBtn": the pop-up starts 27 pixels to its left and 37 below,
// overlapping the 46-pixel button by 9.
const QPoint kMorePopupOffset(-27, 37);

const char kTitle[] = "Zento Viewer";
const char kIconPath[] = ":/Images/icon.png";
const char kLogoPath[] = ":/Images/logo.png";
const char kTranslationPath[] = ":/qm/Resources/Corlan/qm/shell.qm";
const char kClockFormat[] = "yyyy/MM/dd\nhh:mm:ss";
const char kLanguageKey[] = "Language";

// Each style replaces the button's whole sheet, so both repeat the checked border; otherwise the
// mark of the chosen device would vanish when its connection changes.
const char kDisconnectedStyle[] =
    "QToolButton{background-image: url(:/Images/disconnected.png);background-position: center; border: none;} "
    "QToolButton:checked{border: 1px solid yellow;}";
const char kConnectedStyle[] =
    "QToolButton{background-image: url(:/Images/connected.png);background-position: center; border: none;} "
    "QToolButton:checked{border: 1px solid yellow;}";

// Positions of the module-button list that need more than enabling and checking.
const int kStartPosition = 0;
// These positions are indexes into kModuleButtons and must move with its rows; "storeStartBtn" is
// the seventh row, hence 6.
const int kIntegStartPosition = 2;
const int kStoreStartPosition = 6;
const int kMorePosition = 18;

// The module-button list: its order is the order of a copy's "btnStates" arrays.
struct ModuleButton
{
    const char *objectName;
    QByteArray (*command)(); // null for "moreBtn", which opens the pop-up
};
const ModuleButton kModuleButtons[] = {
    {"startBtn", &Command::start},
    {"singleBtn", &Command::single},
    {"integStartBtn", &Command::integStart},
    {"integStopBtn", &Command::integStop},
    {"integSetBtn", &Command::integSet},
    {"indepIntegSwitchBtn", &Command::indepIntegSwitch},
    {"storeStartBtn", &Command::storeStart},
    {"storeStopBtn", &Command::storeStop},
    {"storeSetBtn", &Command::storeSet},
    {"numericBtn", &Command::numeric},
    {"waveBtn", &Command::wave},
    {"vectorBtn", &Command::vector},
    {"barBtn", &Command::bar},
    {"trendBtn", &Command::trend},
    {"combineBtn", &Command::combine},
    {"iecBtn", &Command::iec},
    {"fftBtn", &Command::fft},
    {"flickerBtn", &Command::flicker},
    {"moreBtn", nullptr},
    {"printSettingsBtn", &Command::printSettings},
    {"saveBtn", &Command::save},
    {"measureBtn", &Command::measure},
    {"configureBtn", &Command::configure},
    {"screenshotBtn", &Command::screenshot},
    {"fileManagerBtn", &Command::fileManager},
    {"motorBtn", &Command::motor},
    {"rawDataBtn", &Command::rawData},
    {"cycleBtn", &Command::cycle},
    {"xyBtn", &Command::xy},
    {"lvrtBtn", &Command::lvrt},
    {"masterSlaveBtn", &Command::masterSlave},
    {"replayBtn", &Command::replay},
};
// Catches a row added or dropped, but not two rows swapped: the order and the positions above have
// to be kept in step by hand.
static_assert(sizeof(kModuleButtons) / sizeof(kModuleButtons[0]) == MainWindow::kModuleButtonCount,
              "the module-button list has one entry per position of the btnStates arrays");

// The object name is the link to the rest of the code: initModuleButtons() finds the button by it,
// so it must equal the name in kModuleButtons.
QPushButton *makeToolButton(const QString &name, bool checkable, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFixedSize(kToolButtonSize, kToolButtonSize);
    button->setCheckable(checkable);
    // Stays disabled until the chosen copy reports its states; buildToolFrame() makes an exception
    // for "moreBtn".
    button->setEnabled(false);
    return button;
}

// The label starts without text; retranslateUi() finds it by its object name and fills it in.
QLabel *makeToolLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setMinimumSize(kToolLabelMinimum);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(QFont(QStringLiteral("Arial")));
    return label;
}

QFrame *makeLine(const QString &name, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setLineWidth(1);
    return line;
}

// A group of tool-bar buttons with their words underneath, optionally headed by a title.
QGridLayout *makeToolGroup(const QString &name, QLabel *title, const QList<QPair<QPushButton *, QLabel *>> &entries)
{
    auto *grid = new QGridLayout;
    grid->setObjectName(name);
    grid->setSpacing(2);
    // A title takes column 0 and shifts the buttons by one: "integLab" sits in column 0 and
    // "integStartBtn" in column 1. Without a title the first button is in column 0.
    int column = 0;
    if (title)
        grid->addWidget(title, 0, column++, Qt::AlignCenter);
    for (const auto &entry : entries) {
        grid->addWidget(entry.first, 0, column, Qt::AlignCenter);
        if (entry.second)
            grid->addWidget(entry.second, 1, column, Qt::AlignCenter);
        ++column;
    }
    return grid;
}
}

// Creates the widgets only; no socket is opened and no copy started before init().
MainWindow::MainWindow(const ShellConfig &config, QWidget *parent)
    : QMainWindow(parent)
    , m_config(config)
    , m_framelessHelper(new FramelessHelper(this))
    , m_buttonGroup(new QButtonGroup(this))
    , m_link(new ShellLink(this))
    , m_clockTimer(new QTimer(this))
    , m_moreWidget(new MoreWidget(this))
{
    // Loading does not install the translator, which applyLanguage() does for an index other than
    // 0. A failed load is logged and the window goes on.
    if (!m_translator.load(QLatin1String(kTranslationPath)))
        qDebug() << "translation unreadable:" << kTranslationPath;
    buildForm();
    // Has to follow buildForm(), because the labels are looked up by name among this window's
    // descendants.
    retranslateUi();
}

MainWindow::~MainWindow()
{
    if (m_inputBlocked)
        qApp->removeEventFilter(this);
    // Done here and not left to the deletion of the child objects, which happens after m_processes
    // and the other members are gone.
    endCopies();
}

void MainWindow::endCopies()
{
    // A copy never outlives the shell's main window; ending it is no news.
    for (CopyProcess *process : qAsConst(m_processes)) {
        // Must come before end(): that call waits for the process, and QProcess emits finished()
        // from within the wait, which would run onCopyFinished() during the teardown.
        disconnect(process, nullptr, this, nullptr);
        process->end();
    }
}

// Stops at the first step that fails and returns false with the reason in m_startFailure. Copies
// started until then keep running until endCopies().
bool MainWindow::init()
{
    m_titleBar->setTitle(QLatin1String(kTitle));
    m_titleBar->setIcon(QLatin1String(kIconPath));

    m_clockTimer->setInterval(kClockIntervalMs);
    connect(m_clockTimer, &QTimer::timeout, this, &MainWindow::onTimeout);
    m_clockTimer->start();

    if (!initSocket())
        return false;
    if (!startChildProcesses())
        return false;

    // initConnections() reads the button group and m_moduleButtons, so both are filled before it.
    // restoreLanguage() sends to the copies and therefore needs the ports that
    // startChildProcesses() collected.
    initLogo();
    initButtonGroup();
    initModuleButtons();
    initConnections();
    initConnectButtonStyles();
    // The copies are embedded by now, but none is on display until its device button or the help
    // button is clicked.
    hideAllContainers();
    restoreLanguage();
    return true;
}

// FramelessHelper calls this by its name as a string when the left button is pressed; renaming it
// would stop the dragging without a compile error.
int MainWindow::getTitleBarHeight() const
{
    return m_titleBar->height();
}

// Gives the slot of the checked device button, or -1 while none is checked, as before
// initButtonGroup() has filled the group.
int MainWindow::currentCopy() const
{
    return m_buttonGroup->checkedId();
}

const QVector<quint16> &MainWindow::childPorts() const
{
    return m_link->childPorts();
}

// The IDs come in start order, which may differ from the slot order. A copy that has ended gives
// 0, since QProcess has no ID for it any more.
QList<qint64> MainWindow::copyProcessIds() const
{
    QList<qint64> ids;
    for (const CopyProcess *process : m_processes)
        ids.append(process->processId());
    return ids;
}

bool MainWindow::initSocket()
{
    if (!m_link->bind()) {
        m_startFailure = tr("The launcher link could not be opened: %1").arg(m_link->errorString());
        // This failure opens a message box at once; the later ones in init() leave just their text
        // in m_startFailure.
        QMessageBox::critical(this, tr("Socket Error"), m_link->errorString(), QMessageBox::Ok);
        return false;
    }
    connect(m_link, &ShellLink::messageReceived, this, &MainWindow::onMessageReceived);
    // The copies read the port once at their start, so it must be on disk before the first starts.
    SharedSettings shared(m_config.sharedSettingsPath);
    if (shared.publishShellPort(m_link->localPort()))
        return true;
    m_startFailure = tr("The file %1 could not be written.").arg(m_config.sharedSettingsPath);
    return false;
}

// Works in two passes. The first starts all the processes; the second waits for slot after slot to
// publish its port and window, embeds the window and tells the copy to show itself. One clock,
// started before the first process, is handed to every wait, so the copies share the deadline and
// do not get one each.
bool MainWindow::startChildProcesses()
{
    const StartupTimings &timings = m_config.timings;
    QElapsedTimer deadline;
    deadline.start();

    for (int i = 0; i < kCopyCount; ++i) {
        auto *process = new CopyProcess(this);
        process->setProgram(m_config.childProgram);
        process->start();
        if (!process->waitForStarted(timings.processStartMs)) {
            qDebug() << "child process start failed" << m_config.childProgram << ", error"
                     << process->errorString();
            m_startFailure = tr("Copy %1 of Zento View could not be started: %2 (%3).")
                                 .arg(i + 1)
                                 .arg(m_config.childProgram, process->errorString());
            // The failed process has not entered m_processes yet, so deleting it leaves no dead
            // pointer there. The copies started before it stay listed and are ended by
            // endCopies().
            delete process;
            return false;
        }
        qDebug() << "child process start OK" << process->processId();
        connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished),
                this, &MainWindow::onCopyFinished);
        m_processes.append(process);
    }

    // Sleeps once for all the copies, not once per copy. The GUI thread is blocked meanwhile, so
    // the window does not repaint.
    QThread::msleep(ulong(timings.settleMs));

    SharedSettings shared(m_config.sharedSettingsPath);
    // The shared settings number the copies from 1, while containers, ports and button IDs count
    // from 0; n = 3 is therefore slot 2.
    for (int n = 1; n <= kCopyCount; ++n) {
        // A copy that ended at once never reports; waiting out the deadline would blame slowness.
        const auto copyEnded = [this] { return endedCopy() >= 0; };
        if (!shared.waitForCopy(n, deadline, timings, copyEnded)) {
            // The end of one copy breaks off the wait for another. The position found counts in
            // start order, so the number in this message is that of the start, not necessarily the
            // n being waited for.
            const int ended = endedCopy();
            if (ended >= 0) {
                m_startFailure = tr("Copy %1 of Zento View ended during its start (%2).")
                                     .arg(ended + 1)
                                     .arg(endCause(*m_processes.at(ended)));
                return false;
            }
            qDebug() << "child process" << n << "did not publish its port in time";
            // Dividing by 1000.0 keeps the fraction: 7500 ms is shown as 7.5 s, where an integer
            // division would give 7.
            m_startFailure = tr("Copy %1 of Zento View did not start in time (%2 s).")
                                 .arg(n)
                                 .arg(timings.deadlineMs / 1000.0);
            return false;
        }
        const qint64 windowId = shared.windowId(n);
        // An ID below 1 is not passed to fromWinId() at all; it and a null result of that call end
        // in the same failure.
        QWindow *foreign = windowId < 1 ? nullptr : QWindow::fromWinId(WId(windowId));
        if (!foreign) {
            qDebug() << "child process" << n << "WindowId invalid" << windowId;
            m_startFailure = tr("Copy %1 of Zento View gave no usable window.").arg(n);
            return false;
        }
        // The process that publishes as number n need not be the n-th one started, so the owner of
        // the window tells which process fills slot n - 1. onCopyFinished() needs this map to mark
        // the right device button; a process without an entry falls back to its start position.
        const qint64 owner = WindowOwner::processOf(quintptr(windowId));
        for (const CopyProcess *process : qAsConst(m_processes)) {
            if (process->processId() == owner)
                m_slotOfProcess.insert(process, n - 1);
        }
        // The container takes ownership of the foreign QWindow, so nothing here deletes it.
        QWidget *container = QWidget::createWindowContainer(foreign, this);
        placeCopy(n - 1, container, shared.childPort(n));
        // The copy maps its window when told to show it. Until the server has
        // moved that window under ours it is a top-level one, and a window
        // manager would take a window mapped there as a window of its own.
        QGuiApplication::sync();
        // The address comes from the port that placeCopy() has just registered, so the message
        // cannot be sent before that call.
        m_link->sendToChild(n - 1, Command::show());
    }
    return true;
}

// Must be called with copyIndex rising from 0 without gaps: the container and the port are
// appended, and only then does their place in the lists equal the slot.
void MainWindow::placeCopy(int copyIndex, QWidget *container, quint16 port)
{
    // The first half of the slots fills the top row. If kCopyCount were 4, slots 0 and 1 would go
    // to the top and 2 and 3 to the bottom.
    const int topRowCells = kCopyCount / 2;
    (copyIndex < topRowCells ? m_topRow : m_bottomRow)->addWidget(container);
    m_containers.append(container);
    QVector<quint16> ports = m_link->childPorts();
    ports.append(port);
    m_link->setChildPorts(ports);
}

// Puts the title bar on top, the left frame below it and, to the right of that, the tool frame
// above the main frame. It also creates the two empty rows that placeCopy() fills later, so it has
// to run before init().
void MainWindow::buildForm()
{
    setObjectName(QStringLiteral("MainWindow"));
    resize(kInitialSize);

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    auto *verticalLayout = new QVBoxLayout(central);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(1, 1, 1, 1);

    m_titleBar = new TitleBar(central);
    verticalLayout->addWidget(m_titleBar);

    auto *body = new QHBoxLayout;
    body->setObjectName(QStringLiteral("horizontalLayout_9"));
    body->setSpacing(1);
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(buildLeftFrame());

    auto *right = new QVBoxLayout;
    right->setObjectName(QStringLiteral("verticalLayout_31"));
    right->setSpacing(2);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(buildToolFrame());

    m_mainFrame = new QFrame(central);
    m_mainFrame->setObjectName(QStringLiteral("mainFrame"));
    m_mainFrame->setFrameShape(QFrame::StyledPanel);
    m_mainFrame->setFrameShadow(QFrame::Raised);
    m_mainFrame->setMinimumSize(kMainFrameMinimum);
    auto *grid = new QVBoxLayout(m_mainFrame);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    m_topRow = new QHBoxLayout;
    m_bottomRow = new QHBoxLayout;
    grid->addLayout(m_topRow);
    grid->addLayout(m_bottomRow);
    // The stretch of 1, here and for the right-hand layout, gives spare room to the main frame and
    // not to the tool frame or the left column.
    right->addWidget(m_mainFrame, 1);

    body->addLayout(right, 1);
    verticalLayout->addLayout(body, 1);
    setCentralWidget(central);
}

QWidget *MainWindow::buildLeftFrame()
{
    // Has no parent yet; it passes to the central widget once the caller's layout is added to that
    // widget's layout. The same holds for the frame of buildToolFrame().
    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("leftFrame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setMinimumWidth(kLeftFrameMinimumWidth);
    auto *layout = new QGridLayout(frame);
    layout->setObjectName(QStringLiteral("gridLayout_2"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);

    auto *devices = new QGridLayout;
    devices->setObjectName(QStringLiteral("gridLayout"));
    for (int id = 0; id < kCopyCount; ++id) {
        auto *button = new QToolButton(frame);
        button->setObjectName(QStringLiteral("connectBtn%1").arg(id + 1));
        button->setCheckable(true);
        button->setFixedSize(kDeviceButtonSize);
        button->setIconSize(kDeviceIconSize);
        // Even IDs go left and odd ones right, two to a row: ID 3 is "connectBtn4" in row 1, right
        // column. The alignment draws each pair together in the middle.
        const bool leftColumn = id % 2 == 0;
        devices->addWidget(button, id / 2, leftColumn ? 0 : 1,
                           (leftColumn ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    layout->addLayout(devices, 0, 0);

    auto *column = new QGridLayout;
    column->setObjectName(QStringLiteral("gridLayout_30"));
    column->setHorizontalSpacing(6);
    column->setVerticalSpacing(3);
    // This is the order on screen only; it may differ from kModuleButtons, because the buttons are
    // looked up by name.
    const char *columnButtons[] = {"printSettingsBtn", "saveBtn", "measureBtn", "configureBtn",
                                   "fileManagerBtn", "screenshotBtn", "helpBtn"};
    int row = 0;
    for (const char *name : columnButtons) {
        auto *button = new QPushButton(frame);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(kColumnButtonSize);
        button->setIconSize(kColumnIconSize);
        // "helpBtn" has no row in kModuleButtons, so no "btnStates" message would ever enable it;
        // the others wait for such a message.
        button->setEnabled(qstrcmp(name, "helpBtn") == 0);
        column->addWidget(button, row++, 0, Qt::AlignCenter);
    }
    layout->addLayout(column, 2, 0);

    auto *bottom = new QGridLayout;
    bottom->setObjectName(QStringLiteral("gridLayout_32"));
    bottom->setHorizontalSpacing(0);
    bottom->setVerticalSpacing(20);
    m_timeLabel = new QLabel(frame);
    m_timeLabel->setObjectName(QStringLiteral("timeLab"));
    m_timeLabel->setAlignment(Qt::AlignCenter);
    m_timeLabel->setFont(QFont(QStringLiteral("Arial")));
    m_logoLabel = new QLabel(frame);
    m_logoLabel->setObjectName(QStringLiteral("logoLab"));
    m_logoLabel->setAlignment(Qt::AlignCenter);
    bottom->addWidget(m_timeLabel, 0, 0, Qt::AlignCenter);
    bottom->addWidget(m_logoLabel, 1, 0, Qt::AlignCenter);
    layout->addLayout(bottom, 3, 0);
    // Row 1 holds nothing. As the only row with a stretch it takes the spare height, keeping the
    // device buttons at the top and the rest at the bottom.
    layout->setRowStretch(1, 1);
    return frame;
}

// Fills the tool bar from left to right with groups divided by lines. The names given here must
// match kModuleButtons for the buttons and retranslateUi() for the labels.
QWidget *MainWindow::buildToolFrame()
{
    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("toolFrame"));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Raised);
    auto *layout = new QHBoxLayout(frame);
    layout->setObjectName(QStringLiteral("horizontalLayout_11"));
    layout->setSpacing(6);
    layout->setContentsMargins(5, 0, 5, 0);

    auto button = [frame](const char *name, bool checkable) {
        return makeToolButton(QLatin1String(name), checkable, frame);
    };
    auto label = [frame](const char *name) { return makeToolLabel(QLatin1String(name), frame); };
    auto groupTitle = [frame](const char *name) {
        auto *title = new QLabel(frame);
        title->setObjectName(QLatin1String(name));
        title->setMinimumSize(38, 20);
        title->setFont(QFont(QStringLiteral("Microsoft YaHei")));
        return title;
    };

    // The second argument of button() makes it checkable. On the others setChecked() has no
    // effect, so "singleBtn" does not stay pressed whatever a copy reports.
    layout->addLayout(makeToolGroup(QStringLiteral("gridLayout_38"), nullptr,
                                    {{button("startBtn", true), label("startLab")},
                                     {button("singleBtn", false), label("singleLab")}}));
    layout->addWidget(makeLine(QStringLiteral("line"), frame));
    layout->addLayout(makeToolGroup(QStringLiteral("gridLayout_39"), groupTitle("integLab"),
                                    {{button("integStartBtn", true), label("integStartLab")},
                                     {button("integStopBtn", false), label("integStopLab")},
                                     {button("integSetBtn", false), label("integSetLab")},
                                     {button("indepIntegSwitchBtn", true), label("indepIntegSwitchLab")}}));
    layout->addWidget(makeLine(QStringLiteral("line_2"), frame));
    layout->addLayout(makeToolGroup(QStringLiteral("gridLayout_40"), groupTitle("storeLab"),
                                    {{button("storeStartBtn", true), label("storeStartLab")},
                                     {button("storeStopBtn", false), label("storeStopLab")},
                                     {button("storeSetBtn", false), label("storeSetLab")}}));
    layout->addWidget(makeLine(QStringLiteral("line_3"), frame));
    layout->addLayout(makeToolGroup(QStringLiteral("gridLayout_41"), nullptr,
                                    {{button("numericBtn", true), label("numericLab")},
                                     {button("waveBtn", true), label("waveLab")},
                                     {button("vectorBtn", true), label("vectorLab")},
                                     {button("barBtn", true), label("barLab")},
                                     {button("trendBtn", true), label("trendLab")}}));
    QPushButton *combine = button("combineBtn", true);
    // Replaces the square size set by makeToolButton(); this button is wider and has no label
    // underneath.
    combine->setFixedSize(kCombineButtonSize);
    layout->addWidget(combine);
    layout->addWidget(makeLine(QStringLiteral("line_4"), frame));
    QPushButton *more = button("moreBtn", true);
    // Opens a pop-up of the shell and sends nothing to a copy, so it can be used before any copy
    // has reported its states.
    more->setEnabled(true);
    layout->addLayout(makeToolGroup(QStringLiteral("gridLayout_42"), nullptr,
                                    {{button("iecBtn", true), label("iecLab")},
                                     {button("fftBtn", true), label("fftLab")},
                                     {button("flickerBtn", true), label("flickerLab")},
                                     {more, nullptr}}));
    // Takes the spare width at the end, so the groups stay packed to the left.
    layout->addStretch();
    return frame;
}

void MainWindow::retranslateUi()
{
    // The lists are rebuilt on each call because tr() gives the text of the language in force at
    // that moment; static lists would keep the first language for good.
    const QList<QPair<const char *, QString>> labels = {
        {"startLab", tr("Start")},         {"singleLab", tr("Single")},      {"integLab", tr("Integ")},
        {"integStartLab", tr("Start")},    {"integStopLab", tr("Stop")},     {"integSetLab", tr("Set")},
        {"indepIntegSwitchLab", tr("Indep")}, {"storeLab", tr("Store")},     {"storeStartLab", tr("Start")},
        {"storeStopLab", tr("Stop")},      {"storeSetLab", tr("Set")},       {"numericLab", tr("Numeric")},
        {"waveLab", tr("Wave")},           {"vectorLab", tr("Vector")},      {"barLab", tr("Bar")},
        {"trendLab", tr("Trend")},         {"iecLab", tr("IEC Hrm")},        {"fftLab", tr("FFT")},
        {"flickerLab", tr("Flicker")},
    };
    for (const auto &entry : labels) {
        // A name without a widget is skipped, so an entry here with no label in the form does no
        // harm.
        if (auto *label = findChild<QLabel *>(QLatin1String(entry.first)))
            label->setText(entry.second);
    }
    const QList<QPair<const char *, QString>> tips = {
        {"measureBtn", tr("Info")},          {"saveBtn", tr("Save")},
        {"helpBtn", tr("Help")},             {"configureBtn", tr("System Setting")},
        {"screenshotBtn", tr("Screen Shot")},
    };
    for (const auto &entry : tips) {
        if (auto *button = findChild<QPushButton *>(QLatin1String(entry.first)))
            button->setToolTip(entry.second);
    }
}

void MainWindow::initLogo()
{
    const QPixmap logo(QString::fromLatin1(kLogoPath));
    // The label shrinks to the size of the picture; if the resource cannot be read, the pixmap is
    // null and the label gets a size of zero.
    m_logoLabel->setFixedSize(logo.size());
    m_logoLabel->setPixmap(logo);
}

void MainWindow::initButtonGroup()
{
    m_buttonGroup->setExclusive(true);
    // The ID is given explicitly because it serves as the slot throughout. Without it QButtonGroup
    // would hand out negative IDs of its own, which fit no container or port.
    for (int id = 0; id < kCopyCount; ++id)
        m_buttonGroup->addButton(findChild<QToolButton *>(QStringLiteral("connectBtn%1").arg(id + 1)), id);
    // setChecked() emits no click, so slot 0 becomes the target of commands while its container
    // remains hidden.
    m_buttonGroup->button(0)->setChecked(true);
}

// findChild() searches all descendants, which matters for rows such as "motorBtn" that neither
// frame builder creates. A name without a button would yield null, and initConnections() and
// updateButtonStates() use the entries unchecked, so each row needs its button.
void MainWindow::initModuleButtons()
{
    m_moduleButtons.clear();
    for (const ModuleButton &entry : kModuleButtons)
        m_moduleButtons.append(findChild<QPushButton *>(QLatin1String(entry.objectName)));
}

void MainWindow::initConnections()
{
    connect(m_buttonGroup, &QButtonGroup::idClicked, this, &MainWindow::onConnectBtnClicked);
    // Separates three cases: the row without a command opens the pop-up, the screenshot needs a
    // repaint first, and the rest send their command as it is. The lambda keeps only the builder
    // function; which copy receives the message is decided at the click.
    for (int position = 0; position < kModuleButtonCount; ++position) {
        QAbstractButton *button = m_moduleButtons.at(position);
        auto command = kModuleButtons[position].command;
        if (!command)
            connect(button, &QAbstractButton::clicked, this, &MainWindow::onMoreBtnClicked);
        else if (command == &Command::screenshot)
            connect(button, &QAbstractButton::clicked, this, &MainWindow::onScreenshotBtnClicked);
        else
            connect(button, &QAbstractButton::clicked, this, [this, command] { sendCommand(command()); });
    }
    connect(findChild<QPushButton *>(QStringLiteral("helpBtn")), &QPushButton::clicked,
            this, &MainWindow::onHelpBtnClicked);
    // Ties the pressed look of "moreBtn" to the pop-up being visible. setChecked() emits no
    // clicked(), so this does not lead back into onMoreBtnClicked().
    connect(m_moreWidget, &MoreWidget::visibilityChanged,
            m_moduleButtons.at(kMorePosition), &QAbstractButton::setChecked);
}

void MainWindow::initConnectButtonStyles()
{
    for (QAbstractButton *button : m_buttonGroup->buttons())
        button->setStyleSheet(QLatin1String(kDisconnectedStyle));
}

// Hidden widgets take no room in a layout, so the one container shown afterwards gets the main
// frame to itself.
void MainWindow::hideAllContainers()
{
    for (QWidget *container : qAsConst(m_containers))
        container->hide();
}

void MainWindow::restoreLanguage()
{
    QSettings shellSettings(m_config.shellSettingsPath, PlainIniFormat::format());
    // Without a stored choice the window keeps the texts it was built with, and no language
    // message goes to the copies.
    if (!shellSettings.contains(QLatin1String(kLanguageKey)))
        return;
    const QByteArray stored = shellSettings.value(QLatin1String(kLanguageKey)).toByteArray();
    // Only a message the shell itself could have stored is replayed.
    QJsonObject message;
    // Takes the same path as a message from a copy, so the translator, the copies and the labels
    // are all brought into line; the entry is also written again.
    if (Command::storedLanguage(stored, &message))
        applyLanguage(message);
}

void MainWindow::sendCommand(const QByteArray &command)
{
    m_link->sendToChild(currentCopy(), command);
}

void MainWindow::onConnectBtnClicked(int id)
{
    // The group has already moved the check to this button, so currentCopy() equals id and the
    // answer will pass the index test in updateButtonStates().
    m_link->sendToChild(id, Command::btnStates());
    QWidget *chosen = m_containers.value(id);
    // A click on the device already on display always sends "connect"; switching to another sends
    // it only if that copy has not reported a connection. isHidden() looks at the container's own
    // hide flag, so the answer does not depend on whether the main window itself is visible.
    if (chosen && !chosen->isHidden()) {
        m_link->sendToChild(id, Command::connect());
    } else {
        hideAllContainers();
        if (chosen)
            chosen->show();
        // The copies learn of the change by datagram, which may overtake the
        // window changes on their way to the X server: a copy would then take
        // the focus for a window that is no longer shown.
        QGuiApplication::sync();
        if (!m_connectedChildren.contains(id))
            m_link->sendToChild(id, Command::connect());
    }
    // Every copy is told, not just the chosen one, so those left behind learn of the change too.
    // For ID 2 each receives {"command":"curProcessIndex","param":{"index":2}}.
    const QByteArray focus = Command::curProcessIndex(id);
    for (int copy = 0; copy < kCopyCount; ++copy)
        m_link->sendToChild(copy, focus);
}

void MainWindow::onHelpBtnClicked()
{
    // Help can be clicked before any device button, when the checked copy is still hidden, so its
    // container is shown first. The sync serves the same purpose as in onConnectBtnClicked(): the
    // window change must not be overtaken by the datagram.
    if (QWidget *current = m_containers.value(currentCopy()); current && current->isHidden()) {
        current->show();
        QGuiApplication::sync();
    }
    sendCommand(Command::help());
}

void MainWindow::onScreenshotBtnClicked()
{
    // Nudging the size makes the embedded copy repaint before it captures itself.
    resize(width() + 1, height());
    sendCommand(Command::screenshot());
    // width() already includes the extra pixel here, so 1402 goes to 1403 and back to 1402.
    resize(width() - 1, height());
}

void MainWindow::onMoreBtnClicked()
{
    if (m_moreWidget->isVisible()) {
        m_moreWidget->hide();
        return;
    }
    QWidget *more = m_moduleButtons.at(kMorePosition);
    // With the button's corner at (1000, 60) on the screen the pop-up opens at (973, 97). The
    // place is worked out on each opening because the window may have been moved.
    m_moreWidget->move(more->mapToGlobal(QPoint(0, 0)) + kMorePopupOffset);
    m_moreWidget->show();
}

// The first tick comes one interval after init() starts the timer, so the label is empty for the
// first second. The line break in the format puts the time below the date.
void MainWindow::onTimeout()
{
    m_timeLabel->setText(QDateTime::currentDateTime().toString(QLatin1String(kClockFormat)));
}

// Returns the start position of the first copy that has ended, or -1 if all are running. The wait
// inside can emit finished(), so onCopyFinished() may run from here while init() is still at work.
int MainWindow::endedCopy() const
{
    for (int position = 0; position < m_processes.size(); ++position) {
        CopyProcess *process = m_processes.at(position);
        // Without an event loop here, only a wait (of no time) learns of its end.
        if (process->state() == QProcess::NotRunning || process->waitForFinished(0))
            return position;
    }
    return -1;
}

QString MainWindow::endCause(const QProcess &process) const
{
    // On a crash QProcess reports the signal in place of an exit code.
    if (process.exitStatus() == QProcess::CrashExit)
        return tr("ended by signal %1").arg(process.exitCode());
    return tr("exit code %1").arg(process.exitCode());
}

// Marks the slot as disconnected but leaves the process and its container in their lists, because
// removing them would shift the slots of the copies still running.
void MainWindow::onCopyFinished()
{
    auto *process = qobject_cast<CopyProcess *>(sender());
    // Without the window system's word, the start order is the best guess of the slot.
    const int copyIndex = process ? m_slotOfProcess.value(process, m_processes.indexOf(process)) : -1;
    const QString cause = process ? endCause(*process) : QString();
    qWarning("Copy %d of Zento View has ended: %s", copyIndex + 1, qPrintable(cause));
    // Null for an unknown copy, and also while the copies are still being started, since the group
    // is filled only after that; then just the log entry is made.
    if (QAbstractButton *button = m_buttonGroup->button(copyIndex)) {
        button->setStyleSheet(QLatin1String(kDisconnectedStyle));
        button->setToolTip(tr("Copy %1 of Zento View has ended (%2).").arg(copyIndex + 1).arg(cause));
    }
    m_connectedChildren.remove(copyIndex);
    // The ended copy may have been the one holding the shell modal; it will never lift it.
    if (m_inputBlocked)
        setInputBlocked(false);
}

// Sorts the messages by their command; an unknown one is ignored. The index of the sender is not
// used: messages about one device carry their own "deviceIndex".
void MainWindow::onMessageReceived(int copyIndex, const QJsonObject &message)
{
    Q_UNUSED(copyIndex)
    const QString command = message.value(QStringLiteral("command")).toString();
    if (command == QLatin1String("btnStates"))
        updateButtonStates(message);
    else if (command == QLatin1String("connectState"))
        updateConnectState(message);
    else if (command == QLatin1String("modal"))
        setInputBlocked(true);
    else if (command == QLatin1String("noModal"))
        setInputBlocked(false);
    else if (command == QLatin1String("language"))
        applyLanguage(message);
    else if (command == QLatin1String("masterSlaveState"))
        m_link->broadcast(message);
}

void MainWindow::updateButtonStates(const QJsonObject &message)
{
    const QJsonObject param = message.value(QStringLiteral("param")).toObject();
    // Drops the answer of a copy that is no longer chosen. If the user clicks device 2 and then
    // device 0, a late answer from copy 2 must not overwrite the buttons now standing for copy 0.
    // A missing index counts as 0.
    if (param.value(QStringLiteral("deviceIndex")).toInt() != currentCopy())
        return;
    const QJsonArray enabled = param.value(QStringLiteral("enabled")).toArray();
    const QJsonArray checked = param.value(QStringLiteral("checked")).toArray();
    // Reading past the end of a QJsonArray gives an undefined value, which toBool() turns into
    // false; a short or missing array therefore disables or unchecks the remaining buttons,
    // "moreBtn" included.
    for (int position = 0; position < m_moduleButtons.size(); ++position) {
        QAbstractButton *button = m_moduleButtons.at(position);
        button->setEnabled(enabled.at(position).toBool());
        // Emits no clicked(), so showing a copy's state does not send a command back to it.
        button->setChecked(checked.at(position).toBool());
    }
    // Reads the checked state set by the loop above, so the calls must come after it. A checked
    // "startBtn" is labelled "Hold", an unchecked one "Start".
    auto relabel = [this](const char *labelName, int position, const QString &whenChecked) {
        if (auto *label = findChild<QLabel *>(QLatin1String(labelName)))
            label->setText(m_moduleButtons.at(position)->isChecked() ? whenChecked : tr("Start"));
    };
    relabel("startLab", kStartPosition, tr("Hold"));
    relabel("integStartLab", kIntegStartPosition, tr("Hold"));
    relabel("storeStartLab", kStoreStartPosition, tr("Pause"));
}

void MainWindow::updateConnectState(const QJsonObject &message)
{
    const QJsonObject param = message.value(QStringLiteral("param")).toObject();
    const int index = param.value(QStringLiteral("deviceIndex")).toInt();
    QAbstractButton *button = m_buttonGroup->button(index);
    // The index comes from the message, so one that fits no device button is ignored and never
    // enters m_connectedChildren.
    if (!button)
        return;
    if (param.value(QStringLiteral("connected")).toBool()) {
        button->setStyleSheet(QLatin1String(kConnectedStyle));
        m_connectedChildren.insert(index);
    } else {
        button->setStyleSheet(QLatin1String(kDisconnectedStyle));
        m_connectedChildren.remove(index);
    }
}

// Switches the shell's own language, passes the message to the copies and stores the choice, for a
// message from a copy as well as for the one restored at the start.
void MainWindow::applyLanguage(const QJsonObject &message)
{
    const int index = message.value(QStringLiteral("param")).toObject().value(QStringLiteral("index")).toInt();
    // The flag keeps the translator from being installed twice and follows the return values, so a
    // failed switch is tried again with the next message. Any index other than 0 means the
    // translation, as in Command::language().
    if (index != 0 && !m_translatorInstalled)
        m_translatorInstalled = qApp->installTranslator(&m_translator);
    else if (index == 0 && m_translatorInstalled)
        m_translatorInstalled = !qApp->removeTranslator(&m_translator);

    m_link->broadcast(message);
    // Comes after the switch, because tr() looks its texts up in the translators installed at the
    // time of the call.
    retranslateUi();
    m_moreWidget->retranslate();

    QSettings shellSettings(m_config.shellSettingsPath, PlainIniFormat::format());
    // Only the reduced form is stored: an index of 7 is written as
    // {"command":"language","param":{"index":1}}, well within the size that storedLanguage()
    // accepts.
    shellSettings.setValue(QLatin1String(kLanguageKey), Command::serialise(Command::language(message)));
}

void MainWindow::setInputBlocked(bool blocked)
{
    // The state is a plain flag, not a count: after two "modal" messages a single "noModal" lifts
    // the block.
    if (blocked == m_inputBlocked)
        return;
    m_inputBlocked = blocked;
    if (blocked)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

// Installed on the application, so while blocking it sees the events of every widget of the shell
// before FramelessHelper does, and the window cannot be dragged either. Painting and timers still
// pass, so the clock goes on. The copies handle their own input in their own processes, out of
// reach of this filter.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (m_inputBlocked) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
