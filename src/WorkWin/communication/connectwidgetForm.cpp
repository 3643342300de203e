/*
 * Builds the connection dialog and runs it: a tab per transport, where an address is typed or
 * picked from a drop-down history and then connected. What differs between the tabs sits in three
 * History records, so one set of methods serves whichever record it is given. startConnection
 * checks the address, hides the dialog and calls ConnectManager; the outcome comes back through
 * onConnectStateChanged, which shows the dialog again with an error or records the address. The
 * list items and the rows of a History run in step, newest address first and the Clear All button
 * last. The settings hold the same order under numbers from 1.
 */
#include "connectwidgetForm.h"

#include "SettingsKeys.h"
#include "ConnectControls.h"
#include "ConnectManager.h"
#include "CurrentModelName.h"
#include "MessageBoxInfo.h"
#include "NativeWindow.h"
#include "Settings.h"

#include <QDebug>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegExpValidator>
#include <QSettings>
#include <QTabWidget>
#include <QWindow>

// The fields are filled by position: key of the count, pattern of the numbered address keys, key
// of the last address. buildForm keeps pointers to these records, so they must outlive the form;
// as statics they do.
const connectwidgetForm::HistoryKeys connectwidgetForm::IpKeys{
    SettingsKeys::IpAddressCount.latin1(), SettingsKeys::IpAddressFormat.latin1(), SettingsKeys::IpLastIp.latin1()};
const connectwidgetForm::HistoryKeys connectwidgetForm::GpibKeys{SettingsKeys::GpibGpibAddressCount.latin1(),
                                                                 SettingsKeys::GpibGpibAddressFormat.latin1(),
                                                                 SettingsKeys::GpibLastAddress.latin1()};
const connectwidgetForm::HistoryKeys connectwidgetForm::UsbKeys{SettingsKeys::UsbDeviceIdCount.latin1(),
                                                                SettingsKeys::UsbDeviceIdFormat.latin1(),
                                                                SettingsKeys::UsbLastDeviceId.latin1()};

namespace {

const char *const IpPattern =
    "(25[0-4]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]|[1-9])[.](25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]|[0-9])[.]"
    "(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]|[0-9])[.](25[0-4]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]|[1-9])";
// The group with {0} matches nothing, which leaves 1 to 9, 10 to 29 and 30. Every beginning of
// such a number is itself a valid address, so text typed under this pattern is complete as soon as
// it is not empty.
const char *const GpibPattern = "[1-3]{0}[1-9]|[1-2][0-9]|30";
// Up to nine letters or digits. The empty text matches too, so startConnection has to test for it
// separately.
const char *const UsbPattern = "[A-Za-z0-9]{0,9}";
// Shown in the GPIB edit while no last address is stored, as on a first start or after Clear All.
constexpr int DefaultGpibAddress = 1;

// The form's texts have pixel sizes: its controls are pictures of fixed size,
// which a desktop's larger point sizes must not overflow. The dialog's own
// rules also set the sizes the application's general rules for buttons and tab
// bars would otherwise enlarge.
const char *const FormStyle =
    "QWidget#connectWidgetAll{background-image: url(:/Connect/BG 1.png);}"
    "QWidget#connectWidgetAll QWidget{font-family: Arial; font-size: 12px;}";
const char *const TabStyle =
    "QTabWidget::pane{border: none; border-image: url(:/Connect/BG 2.png); top: 0px;}"
    "QTabBar::tab{border: none; border-radius: 0px; margin: 0px; padding: 0px; background: transparent;"
    " border-image: url(:/Connect/title.png); color: black;"
    " width: 114px; min-width: 114px; height: 17px; min-height: 17px; max-height: 17px;}"
    "QTabBar::tab:hover{background: transparent;}"
    "QTabBar::tab:selected{border-image: url(:/Connect/titleSelect.png); color: white;}";
const char *const TitleStyle = "color:white;font-weight:bold;font-size:15px;font-family:Arial;";
const char *const CloseStyle = "border: none; min-width: 0px; min-height: 0px; border-image: url(:/Connect/close.png);";
// The title takes the strip up to the close button, so that no translation is cut.
constexpr int TitleWidth = 465;
constexpr int TitleHeight = 21;

const char *const ButtonStyle =
    "QPushButton{border: none; border-image: url(:/Connect/connectButtonNormal.png);color:white;}"
    "QPushButton:pressed{border-image: url(:/Connect/connectButtonSelected.png);}"
    "QPushButton:disabled{border-image: url(:/Connect/connectButtonDisable.png);}";
const char *const EditStyle = "QLineEdit{border-image: url(:/Connect/lineedit.png);color:white;}"
                              "QLineEdit:disabled{border-image: url(:/Connect/lineeditDisable.png);}";
const char *const ListStyle =
    "QListWidget{background: rgb(54,54,54);}"
    "QListWidget::item{color: white; height: 26px;}"
    "QListWidget::item:hover{background: rgb(252, 162, 29);}"
    "QScrollBar:vertical{width: 5px; border-image: url(:/Others/scrollbar_v.png);}"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{background: transparent;}"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{background: transparent;}";
const char *const ClearAllStyle = "QPushButton{color: white;border-image: url(:/Connect/clearAllNormal.png);}"
                                  "QPushButton:pressed{border-image: url(:/Connect/clearAllSelected.png);}";

// The format must hold a %1 for the number; without it all addresses of a history would share one
// key. Numbers start at 1, so row 0 of a list belongs to key 1.
QString key(const char *format, int number)
{
    return QString::fromLatin1(format).arg(number);
}

} // namespace

connectwidgetForm::connectwidgetForm(QWidget *parent)
    : QWidget(parent)
{
    // First of all: the validators, the event filters and the tab removal below work on controls
    // that are created here.
    buildForm();

    m_ipValidator = new QRegExpValidator(QRegExp(QString::fromLatin1(IpPattern)), this);
    m_gpibValidator = new QRegExpValidator(QRegExp(QString::fromLatin1(GpibPattern)), this);
    m_usbValidator = new QRegExpValidator(QRegExp(QString::fromLatin1(UsbPattern)), this);
    lineEdit_IP->setValidator(m_ipValidator);
    lineEdit_GPIB->setValidator(m_gpibValidator);
    lineEdit_USB->setValidator(m_usbValidator);
    // Each slot starts unconnected but already carries the current model name, so deviceModelName
    // has an answer before the first connection.
    for (DeviceSlot &slot : m_deviceSlots)
        slot = DeviceSlot{currentModelName(), false};

    connect(btnConnectExit, &QPushButton::pressed, this, &connectwidgetForm::slotCloseWindow);
    // The filter on the edits lets eventFilter turn Enter into a connection attempt and a click
    // into a request for the keyboard.
    for (History *history : {&m_ipHistory, &m_gpibHistory, &m_usbHistory}) {
        history->list->hide();
        history->edit->installEventFilter(this);
    }

    // Transports that ConnectManager does not offer lose their tab. removeTab does not delete the
    // page, so its edit, labels and buttons stay valid and the methods that loop over all three
    // transports need no null checks.
    const QList<IODeviceInterface::Type> types = ConnectManager::instance()->deviceTypes();
    if (!types.contains(IODeviceInterface::UsbType))
        connectdevWidget->removeTab(connectdevWidget->indexOf(usbTab));
    if (!types.contains(IODeviceInterface::GpibType))
        connectdevWidget->removeTab(connectdevWidget->indexOf(gpibTab));
    if (!types.contains(IODeviceInterface::TcpType))
        connectdevWidget->removeTab(connectdevWidget->indexOf(networkTab));

    connect(ConnectManager::instance(), &ConnectManager::connectStateChanged, this,
            &connectwidgetForm::onConnectStateChanged);
}

connectwidgetForm::~connectwidgetForm() = default;

// Positions are fixed pixels, without layouts. The tab widget must exist before the buildTab
// calls, because each of them adds its page to it.
void connectwidgetForm::buildForm()
{
    setObjectName(QStringLiteral("connectwidgetForm"));
    resize(527, 246);
    setStyleSheet(QString::fromLatin1(FormStyle));

    connectWidgetAll = new QWidget(this);
    // The selectors of FormStyle match this name: under another one the background and the common
    // font would be lost.
    connectWidgetAll->setObjectName(QStringLiteral("connectWidgetAll"));
    connectWidgetAll->setGeometry(0, 0, 527, 246);

    auto *titleStrip = new QWidget(connectWidgetAll);
    titleStrip->setObjectName(QStringLiteral("connectTitlewidge"));
    titleStrip->setGeometry(10, 15, 501, 21);
    btnConnectExit = new QPushButton(titleStrip);
    btnConnectExit->setObjectName(QStringLiteral("btnConnectExit"));
    btnConnectExit->setGeometry(481, 3, 17, 17);
    btnConnectExit->setStyleSheet(QString::fromLatin1(CloseStyle));
    titleLabel = new QLabel(titleStrip);
    titleLabel->setObjectName(QStringLiteral("label"));
    // The label starts at 10 and ends at 10 + 465 = 475, just before the close button at 481.
    titleLabel->setGeometry(10, 0, TitleWidth, TitleHeight);
    titleLabel->setStyleSheet(QString::fromLatin1(TitleStyle));

    connectdevWidget = new QTabWidget(connectWidgetAll);
    connectdevWidget->setObjectName(QStringLiteral("connectdevWidget"));
    connectdevWidget->setGeometry(20, 54, 487, 172);
    connectdevWidget->setStyleSheet(QString::fromLatin1(TabStyle));

    // buildTab hands the new controls back through its reference parameters and fills in the list
    // and edit of the History; the keys and slots follow further down.
    networkTab = buildTab(QStringLiteral("Network"), m_ipHistory, lineEdit_IP, btnNetConnect, btnNetDisconnect,
                          deviceNameLabel, deviceNameLabel_2, QStringLiteral("IP"));
    // buildTab has named this list "listWidget_IP". The network tab has only one list, so
    // findChild cannot pick a wrong one.
    networkTab->findChild<QListWidget *>()->setObjectName(QStringLiteral("listWidget"));
    gpibTab = buildTab(QStringLiteral("GPIB"), m_gpibHistory, lineEdit_GPIB, btnGPIBConnect, btnGPIBDisconnect,
                       deviceNameLabel_3, deviceNameLabel_GPIB, QStringLiteral("GPIB"));
    usbTab = buildTab(QStringLiteral("USB"), m_usbHistory, lineEdit_USB, btnUSBConnect, btnUSBDisconnect,
                      deviceNameLabel_7, deviceNameLabel_USB, QStringLiteral("USB"));
    // These replace the "btnIP..." names that buildTab makes from its suffix. The first label of
    // each tab gets no name there at all and receives it here.
    btnNetConnect->setObjectName(QStringLiteral("btnNetConnect"));
    btnNetDisconnect->setObjectName(QStringLiteral("btnNetDisconnect"));
    deviceNameLabel->setObjectName(QStringLiteral("deviceNameLabel"));
    deviceNameLabel_2->setObjectName(QStringLiteral("deviceNameLabel_2"));
    deviceNameLabel_3->setObjectName(QStringLiteral("deviceNameLabel_3"));
    deviceNameLabel_7->setObjectName(QStringLiteral("deviceNameLabel_7"));
    lineEdit_IP->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lineEdit_GPIB->setAlignment(Qt::AlignCenter);
    lineEdit_USB->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // Keys and slots must be set before the first row is added: addHistoryItem and
    // insertClearAllRow connect to these slots, and loading and saving follow the keys pointer.
    m_ipHistory.keys = &IpKeys;
    m_ipHistory.closeSlot = &connectwidgetForm::onCloseButtonPress;
    m_ipHistory.clearAllSlot = &connectwidgetForm::onClearAllButtonPress;
    m_gpibHistory.keys = &GpibKeys;
    m_gpibHistory.closeSlot = &connectwidgetForm::onGPIBCloseButtonPress;
    m_gpibHistory.clearAllSlot = &connectwidgetForm::onClearAllGpibButtonPress;
    m_usbHistory.keys = &UsbKeys;
    m_usbHistory.closeSlot = &connectwidgetForm::onUSBCloseButtonPress;
    m_usbHistory.clearAllSlot = &connectwidgetForm::onClearAllUsbButtonPress;

    connect(btnNetConnect, &QPushButton::clicked, this, &connectwidgetForm::on_btnNetConnect_clicked);
    connect(btnGPIBConnect, &QPushButton::clicked, this, &connectwidgetForm::on_btnGPIBConnect_clicked);
    connect(btnUSBConnect, &QPushButton::clicked, this, &connectwidgetForm::on_btnUSBConnect_clicked);
    connect(btnNetDisconnect, &QPushButton::clicked, this, &connectwidgetForm::on_btnNetDisconnect_clicked);
    connect(btnGPIBDisconnect, &QPushButton::clicked, this, &connectwidgetForm::on_btnGPIBDisconnect_clicked);
    connect(btnUSBDisconnect, &QPushButton::clicked, this, &connectwidgetForm::on_btnUSBDisconnect_clicked);

    // The lambdas keep pointers to members of this form. With the form as context object, the
    // connections end before those members could be used after their end.
    for (History *history : {&m_ipHistory, &m_gpibHistory, &m_usbHistory}) {
        connect(history->edit, &ConnectLineEdit::focusIn, this, [this, history] { animateHistory(*history, true); });
        connect(history->edit, &ConnectLineEdit::focusOut, this, [this, history] { animateHistory(*history, false); });
        // A click opens the list only if it has rows, so an empty history does not cover the
        // buttons. The focus signals change only its height, not whether it is visible.
        connect(history->edit, &ConnectLineEdit::mousePress, this,
                [history] { history->list->setVisible(history->list->count() > 0); });
        connect(history->list, &QListWidget::itemPressed, this, [history](QListWidgetItem *item) {
            const int row = history->list->row(item);
            // The last row is the Clear All button, not an address, and the cast would be wrong
            // for it. With three addresses there are four rows: 0 to 2 fill the edit, 3 is
            // skipped.
            if (row >= 0 && row < history->rows.size() - 1)
                history->edit->setText(static_cast<ListWidgetItemWidget *>(history->rows.at(row))->text());
        });
    }
    retranslate();
}

// Creates one page with the same layout for every transport. The suffix only goes into object
// names; texts are set later by retranslate, which needs all three pages.
QWidget *connectwidgetForm::buildTab(const QString &name, History &history, ConnectLineEdit *&edit,
                                     QPushButton *&connectButton, QPushButton *&disconnectButton,
                                     QLabel *&deviceLabel, QLabel *&addressLabel, const QString &suffix)
{
    // Created without a parent: addTab takes the page over, and the controls below are children of
    // the page.
    auto *tab = new QWidget;
    tab->setObjectName(name);
    connectdevWidget->addTab(tab, name);

    deviceLabel = new QLabel(tab);
    deviceLabel->setGeometry(15, 15, 123, 19);
    deviceLabel->setAlignment(Qt::AlignCenter);
    deviceLabel->setStyleSheet(QStringLiteral("border-image: url(:/Connect/title2.png);color:white;"));

    addressLabel = new QLabel(tab);
    addressLabel->setObjectName(QStringLiteral("deviceNameLabel_") + suffix);
    addressLabel->setGeometry(15, 44, 123, 19);
    addressLabel->setStyleSheet(QStringLiteral("border-image: url(:/Connect/label.png);color:white;"));

    edit = new ConnectLineEdit(tab);
    edit->setObjectName(QStringLiteral("lineEdit_") + suffix);
    edit->setGeometry(148, 44, 170, 19);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setStyleSheet(QString::fromLatin1(EditStyle));

    history.list = new QListWidget(tab);
    history.list->setObjectName(QStringLiteral("listWidget_") + suffix);
    // The list begins at 63, where the edit ends (44 + 19).
    history.list->setGeometry(148, 63, HistoryWidth, HistoryOpenHeight);
    history.list->setStyleSheet(QString::fromLatin1(ListStyle));
    history.edit = edit;

    connectButton = new QPushButton(tab);
    connectButton->setObjectName(QStringLiteral("btn") + suffix + QStringLiteral("Connect"));
    connectButton->setGeometry(95, 110, 101, 29);
    connectButton->setStyleSheet(QString::fromLatin1(ButtonStyle));
    disconnectButton = new QPushButton(tab);
    disconnectButton->setObjectName(QStringLiteral("btn") + suffix + QStringLiteral("Disconnect"));
    disconnectButton->setGeometry(291, 110, 101, 29);
    disconnectButton->setStyleSheet(QString::fromLatin1(ButtonStyle));
    // The history drops down over the buttons below the edit.
    history.list->raise();
    return tab;
}

// Runs at the end of buildForm and again on each language change, so every text that must follow
// the language belongs here. For a removed tab indexOf gives -1, which setTabText ignores.
void connectwidgetForm::retranslate()
{
    titleLabel->setText(tr("Connection Setting"));
    connectdevWidget->setTabText(connectdevWidget->indexOf(networkTab), tr("Network"));
    connectdevWidget->setTabText(connectdevWidget->indexOf(gpibTab), tr("GPIB"));
    connectdevWidget->setTabText(connectdevWidget->indexOf(usbTab), tr("USB"));
    for (QPushButton *button : {btnNetConnect, btnGPIBConnect, btnUSBConnect})
        button->setText(tr("Connection"));
    for (QPushButton *button : {btnNetDisconnect, btnGPIBDisconnect, btnUSBDisconnect})
        button->setText(tr("Disconnection"));
    for (QLabel *label : {deviceNameLabel, deviceNameLabel_3, deviceNameLabel_7})
        label->setText(tr("Device 1"));
    deviceNameLabel_2->setText(tr("          IP"));
    deviceNameLabel_GPIB->setText(tr("      GPIB Address"));
    deviceNameLabel_USB->setText(tr("       Product ID"));
    for (History *history : {&m_ipHistory, &m_gpibHistory, &m_usbHistory}) {
        // A history that has rows has the Clear All button as its last one, so the cast to a
        // button holds. Later buttons get their text in insertClearAllRow.
        if (!history->rows.isEmpty())
            static_cast<QPushButton *>(history->rows.last())->setText(tr("Clear All"));
    }
}

void connectwidgetForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// ---- device slots and enabling -------------------------------------------------

bool connectwidgetForm::isDeviceConnected(int slot) const
{
    // A slot number outside the array counts as not connected; deviceModelName answers it with an
    // empty string and setDeviceConnected ignores it.
    return slot >= 0 && slot < DeviceSlotCount && m_deviceSlots[slot].connected;
}

QString connectwidgetForm::deviceModelName(int slot) const
{
    return slot >= 0 && slot < DeviceSlotCount ? m_deviceSlots[slot].modelName : QString();
}

void connectwidgetForm::setDeviceConnected(int slot, bool connected)
{
    if (slot < 0 || slot >= DeviceSlotCount)
        return;
    m_deviceSlots[slot].connected = connected;
    // The name is taken anew on a disconnection too, so it is the model current at the last change
    // of the slot.
    m_deviceSlots[slot].modelName = currentModelName();
}

void connectwidgetForm::setConnectButtonsEnabled(bool enabled)
{
    for (QPushButton *button : {btnNetConnect, btnGPIBConnect, btnUSBConnect})
        button->setEnabled(enabled);
}

void connectwidgetForm::setAddressEditsEnabled(bool enabled)
{
    for (QLineEdit *edit : {static_cast<QLineEdit *>(lineEdit_IP), static_cast<QLineEdit *>(lineEdit_GPIB),
                            static_cast<QLineEdit *>(lineEdit_USB)})
        edit->setEnabled(enabled);
}

void connectwidgetForm::setNetDisconnectEnabled(bool enabled)
{
    btnNetDisconnect->setEnabled(enabled);
}

void connectwidgetForm::setGPIBDisconnectEnabled(bool enabled)
{
    btnGPIBDisconnect->setEnabled(enabled);
}

void connectwidgetForm::setUSBDisconnectEnabled(bool enabled)
{
    btnUSBDisconnect->setEnabled(enabled);
}

// ---- showing -------------------------------------------------------------------

void connectwidgetForm::showEvent(QShowEvent *event)
{
    // Inside the launcher shell the host window is embedded: only the window
    // system knows where the user sees it.
    NativeWindow::centreOn(this, m_host);

    // Each showing puts the stored last addresses back into the edits, replacing what was typed
    // before. recordAddress writes them once a connection stands. Without a configuration the
    // edits keep their text.
    if (m_configuration) {
        lineEdit_IP->setText(m_configuration->value(QString::fromLatin1(IpKeys.last), QString()).toString());
        lineEdit_GPIB->setText(
            QString::number(m_configuration->value(QString::fromLatin1(GpibKeys.last), DefaultGpibAddress).toInt()));
        lineEdit_USB->setText(m_configuration->value(QString::fromLatin1(UsbKeys.last), QString()).toString());
    }

    QString label = deviceNameLabel->text();
    if (!label.isEmpty())
        label.chop(1);
    label += QString::number(m_instanceNumber);
    for (QLabel *deviceLabel : {deviceNameLabel, deviceNameLabel_3, deviceNameLabel_7})
        deviceLabel->setText(label);
    QWidget::showEvent(event);
    // The window manager gives no focus to a window it does not manage: the
    // dialog takes the keyboard itself once the server shows it, or the
    // address typed goes to the shell.
    m_takeKeyboardWhenExposed = true;
    // The native window exists only once the dialog has been shown or created, hence the test.
    // Installing the same filter again on a later showing does not make it run twice.
    if (QWindow *handle = windowHandle())
        handle->installEventFilter(this);
}

void connectwidgetForm::setHostWindow(QWidget *host)
{
    // The filter leaves the old host first, or its resizes would go on moving the dialog. A null
    // host is allowed and just ends the watching.
    if (m_host)
        m_host->removeEventFilter(this);
    m_host = host;
    if (m_host)
        m_host->installEventFilter(this);
}

void connectwidgetForm::slotCloseWindow()
{
    // Only hidden, so the histories and the connection state live on for the next showing.
    hide();
}

bool connectwidgetForm::eventFilter(QObject *watched, QEvent *event)
{
    // The shell may still be resizing the copy when the dialog shows.
    if (watched == m_host && event->type() == QEvent::Resize) {
        if (isVisible())
            NativeWindow::centreOn(this, m_host);
        // False lets the event go on to the host, which still has to lay itself out.
        return false;
    }
    if (watched == windowHandle()) {
        // The flag stays set until the activation succeeds, so a window that is not yet viewable
        // is tried again at its next Expose. After a success later exposures do not pull the
        // keyboard back.
        if (event->type() == QEvent::Expose && m_takeKeyboardWhenExposed && isVisible())
            m_takeKeyboardWhenExposed = !NativeWindow::activateIfViewable(this);
        return false;
    }
    // The shell or the window manager may have taken the keyboard since: a
    // click into an address field brings it back, as on a managed window.
    if (event->type() == QEvent::MouseButtonPress && watched != m_host)
        NativeWindow::activateIfViewable(this);
    // Enter in an address edit does the same as the connect button of its tab and is consumed.
    // Other keys, and Enter in any other watched object, take the normal path.
    if (event->type() == QEvent::KeyPress) {
        const int pressed = static_cast<QKeyEvent *>(event)->key();
        if (pressed == Qt::Key_Return || pressed == Qt::Key_Enter) {
            if (watched == lineEdit_IP)
                on_btnNetConnect_clicked();
            else if (watched == lineEdit_GPIB)
                on_btnGPIBConnect_clicked();
            else if (watched == lineEdit_USB)
                on_btnUSBConnect_clicked();
            else
                return QWidget::eventFilter(watched, event);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void connectwidgetForm::mousePressEvent(QMouseEvent *event)
{
    // A click on the free area takes the focus from the edits, so that focusOut can fold an open
    // history up.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(lineEdit_IP), static_cast<QLineEdit *>(lineEdit_GPIB),
                            static_cast<QLineEdit *>(lineEdit_USB)})
        edit->clearFocus();
    NativeWindow::activateIfViewable(this);
    QWidget::mousePressEvent(event);
    event->ignore();
}

void connectwidgetForm::animateHistory(History &history, bool open)
{
    // Every call makes its own animation, which deletes itself when it stops; as a child of the
    // list it cannot outlive it. It always starts from the full or the zero height, not from the
    // present one.
    auto *animation = new QPropertyAnimation(history.list, "size", history.list);
    animation->setDuration(open ? HistoryOpenMs : HistoryCloseMs);
    animation->setStartValue(QSize(HistoryWidth, open ? 0 : HistoryOpenHeight));
    animation->setEndValue(QSize(HistoryWidth, open ? HistoryOpenHeight : 0));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// ---- connecting ----------------------------------------------------------------

void connectwidgetForm::on_btnNetConnect_clicked()
{
    startConnection(IODeviceInterface::TcpType);
}

void connectwidgetForm::on_btnGPIBConnect_clicked()
{
    startConnection(IODeviceInterface::GpibType);
}

void connectwidgetForm::on_btnUSBConnect_clicked()
{
    startConnection(IODeviceInterface::UsbType);
}

// Returns false when the address is refused: the dialog then stays open with its text and the
// connection state is untouched. The type must be TCP, GPIB or USB, since historyOf gives null for
// others and the result is used unchecked.
bool connectwidgetForm::startConnection(IODeviceInterface::Type type)
{
    History *history = historyOf(type);
    const QString text = history->edit->text();

    // An address the instrument cannot have is refused here, not sent.
    QString refusal;
    int position = 0;
    // validate takes its text by reference and may change it, so it works on a copy.
    QString probe = text;
    // The edit accepts unfinished input such as "192.168." because more may follow; only here must
    // the address be complete. The GPIB and USB patterns let no unfinished text stand except the
    // empty one.
    if (type == IODeviceInterface::TcpType && m_ipValidator->validate(probe, position) != QValidator::Acceptable)
        refusal = tr("Please enter a complete IP address, for example 192.168.1.10.");
    else if (type == IODeviceInterface::GpibType && text.isEmpty())
        refusal = tr("Please enter a GPIB address from 1 to 30.");
    else if (type == IODeviceInterface::UsbType && text.isEmpty())
        refusal = tr("Please enter the product ID.");
    if (!refusal.isEmpty()) {
        qWarning() << "Address refused: " << text;
        showRefusal(refusal);
        return false;
    }

    hide();
    ConnectManager *manager = ConnectManager::instance();
    Settings *store = Settings::instance();
    // Kept for recordAddress: the state change that reports success carries a type and a state,
    // but no address.
    m_currentAddress = text;
    switch (type) {
    case IODeviceInterface::TcpType:
        qDebug() << "Tcp connect clicked!";
        emit sigShowLoadDialog();
        if (store)
            store->setValue(SettingsKeys::SysIpAddress, text);
        manager->connectTcp(text, TcpCommandPort);
        break;
    case IODeviceInterface::GpibType:
        qDebug() << "GPIB connect clicked!";
        emit sigShowLoadDialog();
        if (store)
            store->setValue(SettingsKeys::SysGpibAddress, text);
        manager->connectGpib(text.toInt(nullptr, 10));
        break;
    default:
        qDebug() << "USB connect clicked!";
        emit sigShowLoadDialog();
        if (store)
            store->setValue(SettingsKeys::SysDeviceId, text);
        manager->connectUsb(text);
        break;
    }
    // Marks an attempt under way. An Unconnected that arrives while this is 1 is taken as a failed
    // attempt by onConnectStateChanged.
    m_connectState = 1;
    return true;
}

void connectwidgetForm::showRefusal(const QString &refusal)
{
    // One box, over this dialog: the box is modal, and one that opened under
    // the dialog (which stays above the main window) would block the copy unseen.
    MessageBoxInfo *box = MessageBoxInfo::instance();
    box->showMessage(tr("Error"), refusal, MessageBoxInfo::Information, nullptr);
    NativeWindow::centreOn(box, this);
    box->raise();
    box->activateWindow();
}

// The three disconnect handlers only ask for the disconnection by signal; the form does not call
// ConnectManager for it.
void connectwidgetForm::on_btnNetDisconnect_clicked()
{
    qDebug() << "Tcp disconnect clicked!";
    emit sigDisconnect();
    hide();
}

void connectwidgetForm::on_btnGPIBDisconnect_clicked()
{
    qDebug() << "GPIB disconnect clicked!";
    emit sigDisconnect();
    hide();
}

void connectwidgetForm::on_btnUSBDisconnect_clicked()
{
    qDebug() << "USB disconnect clicked!";
    emit sigDisconnect();
    hide();
}

void connectwidgetForm::onConnectStateChanged(IODeviceInterface::Type type, IODeviceInterface::State state)
{
    // Only an attempt under way can fail here. Unconnected in any other state is just stored
    // below, without a message.
    if (m_connectState == 1 && state == IODeviceInterface::Unconnected) {
        emit sigCloseLoadDialog();
        MessageBoxInfo::instance()->showMessage(tr("Error"), tr("Connection failed"), MessageBoxInfo::Acknowledge,
                                                nullptr, QString());
        // startConnection had hidden the dialog; it comes back for another try, and showEvent
        // fills the edits again.
        show();
        m_connectState = 0;
        return;
    }
    m_connectState = int(state);
    // An address enters the history only once its connection stands, so one that never answered is
    // not remembered.
    if (state == IODeviceInterface::Connected) {
        if (History *history = historyOf(type))
            recordAddress(*history);
    }
}

connectwidgetForm::History *connectwidgetForm::historyOf(IODeviceInterface::Type type)
{
    switch (type) {
    case IODeviceInterface::TcpType: return &m_ipHistory;
    case IODeviceInterface::GpibType: return &m_gpibHistory;
    case IODeviceInterface::UsbType: return &m_usbHistory;
    default: return nullptr;
    }
}

// ---- history -------------------------------------------------------------------

void connectwidgetForm::addIPHistoryItem(const QString &address)
{
    // The three add methods change only the visible list; nothing is written to the settings.
    addHistoryItem(m_ipHistory, address);
}

void connectwidgetForm::addGPIBHistoryItem(const QString &address)
{
    addHistoryItem(m_gpibHistory, address);
}

void connectwidgetForm::addUSBHistoryItem(const QString &address)
{
    addHistoryItem(m_usbHistory, address);
}

void connectwidgetForm::loadHistory()
{
    // Rows are added to what the list already holds, so this belongs before any other row: a
    // second call would list the addresses twice.
    if (!m_configuration)
        return;
    for (History *history : {&m_ipHistory, &m_gpibHistory, &m_usbHistory}) {
        const int count = storedCount(*history);
        // Every add goes on top: add the oldest first so key 1 ends on top.
        for (int i = count; i >= 1; --i)
            addHistoryItem(*history, m_configuration->value(key(history->keys->address, i)).toString());
    }
}

// Needs a configuration, which the callers check first. A negative or unreadable count gives 0,
// one that is too large gives MaxHistoryAddresses.
int connectwidgetForm::storedCount(const History &history) const
{
    // The file may be damaged or edited: never trust its count beyond the list's size.
    const int count = m_configuration->value(QString::fromLatin1(history.keys->count), 0).toInt();
    return qBound(0, count, MaxHistoryAddresses);
}

// For an empty list only. Addresses are later inserted above this row, which keeps it last; the
// loops over addresses rely on that when they stop at rows.size() - 1.
void connectwidgetForm::insertClearAllRow(History &history)
{
    auto *button = new QPushButton(tr("Clear All"));
    button->setStyleSheet(QString::fromLatin1(ClearAllStyle));
    auto *item = new QListWidgetItem;
    history.list->insertItem(0, item);
    history.list->setItemWidget(item, button);
    history.rows.append(button);
    connect(button, &QPushButton::pressed, this, history.clearAllSlot);
}

void connectwidgetForm::addHistoryItem(History &history, const QString &address)
{
    if (history.list->count() == 0)
        insertClearAllRow(history);
    // Item and row widget go to the front of both containers, so one index fits both. Adding A and
    // then B gives B, A, Clear All.
    auto *row = new ListWidgetItemWidget;
    row->setText(address);
    auto *item = new QListWidgetItem;
    history.list->insertItem(0, item);
    history.list->setItemWidget(item, row);
    history.rows.prepend(row);
    // Each transport has its own slot, because sender() tells which row was pressed but not which
    // history it belongs to.
    connect(row, &ListWidgetItemWidget::closeButtonPress, this, history.closeSlot);
}

void connectwidgetForm::recordAddress(History &history)
{
    emit sigSetConnected(true);
    if (history.list->count() == 0)
        insertClearAllRow(history);
    // Written before the search below, so an address that is already listed still becomes the last
    // one.
    if (m_configuration)
        m_configuration->setValue(QString::fromLatin1(history.keys->last), m_currentAddress);

    // A known address keeps its place: no second row, and nothing to save.
    for (int i = 0; i < history.rows.size() - 1; ++i) {
        if (static_cast<ListWidgetItemWidget *>(history.rows.at(i))->text() == m_currentAddress) {
            hide();
            return;
        }
    }
    addHistoryItem(history, m_currentAddress);
    // The extra 1 is the Clear All row. With a limit of 5, say, a sixth address makes seven items:
    // index 5 is the oldest address and goes, index 6 is Clear All and stays.
    if (history.list->count() > MaxHistoryAddresses + 1) {
        delete history.list->takeItem(MaxHistoryAddresses);
        delete history.rows.takeAt(MaxHistoryAddresses);
    }
    hide();
    saveHistory(history);
}

void connectwidgetForm::saveHistory(const History &history)
{
    // GUI thread: the main window's configuration is used only there.
    if (!m_configuration)
        return;
    // The Clear All row is not an address. At least that row must exist, or the count would be -1;
    // recordAddress sees to it.
    const int count = history.rows.size() - 1;
    // Read before the new count overwrites it: the last loop needs the old one to find keys beyond
    // the new end. With 5 before and 3 now, keys 4 and 5 are removed.
    const int previous = storedCount(history);
    m_configuration->setValue(QString::fromLatin1(history.keys->count), count);
    for (int i = 0; i < count; ++i)
        m_configuration->setValue(key(history.keys->address, i + 1),
                                  static_cast<ListWidgetItemWidget *>(history.rows.at(i))->text());
    for (int i = count + 1; i <= previous; ++i)
        m_configuration->remove(key(history.keys->address, i));
    m_configuration->sync();
}

void connectwidgetForm::onCloseButtonPress()
{
    // sender() is the row whose close button was pressed. Called directly instead of by a signal,
    // it is null, which removeAddress does not find and ignores.
    removeAddress(m_ipHistory, qobject_cast<QWidget *>(sender()));
}

void connectwidgetForm::onGPIBCloseButtonPress()
{
    removeAddress(m_gpibHistory, qobject_cast<QWidget *>(sender()));
}

void connectwidgetForm::onUSBCloseButtonPress()
{
    removeAddress(m_usbHistory, qobject_cast<QWidget *>(sender()));
}

void connectwidgetForm::removeAddress(History &history, QWidget *row)
{
    const int index = history.rows.indexOf(row);
    if (index < 0)
        return;
    // The text has to be read while the row still exists.
    removeStoredAddress(history, static_cast<ListWidgetItemWidget *>(row)->text());
    history.rows.removeAt(index);
    delete history.list->takeItem(index);
    // The row is the sender of the signal being handled, so it may only be deleted after control
    // has returned to the event loop.
    row->deleteLater();

    // Only Clear All is left. It goes too, so that the empty list no longer opens and the next
    // address starts with a new button.
    if (history.list->count() == 1) {
        delete history.list->takeItem(0);
        history.rows.takeFirst()->deleteLater();
    }
}

// Reads all stored addresses, drops the first match and writes the rest again from 1, which leaves
// no gap in the numbers. From 1: A, 2: B, 3: C, removing B gives 1: A, 2: C and a count of 2.
void connectwidgetForm::removeStoredAddress(const History &history, const QString &address)
{
    if (!m_configuration)
        return;
    const int count = storedCount(history);
    QStringList entries;
    for (int i = 1; i <= count; ++i)
        entries << m_configuration->value(key(history.keys->address, i)).toString();
    entries.removeOne(address);
    // All old keys go first, or the highest one would remain after the shorter list is written.
    for (int i = 1; i <= count; ++i)
        m_configuration->remove(key(history.keys->address, i));
    for (int i = 0; i < entries.size(); ++i)
        m_configuration->setValue(key(history.keys->address, i + 1), entries.at(i));
    m_configuration->setValue(QString::fromLatin1(history.keys->count), entries.size());
}

void connectwidgetForm::onClearAllButtonPress()
{
    clearAll(m_ipHistory);
}

void connectwidgetForm::onClearAllGpibButtonPress()
{
    clearAll(m_gpibHistory);
}

void connectwidgetForm::onClearAllUsbButtonPress()
{
    clearAll(m_usbHistory);
}

void connectwidgetForm::clearAll(History &history)
{
    int number = 1;
    // Items and rows are taken from the front together, and the key with the running number goes
    // with them. Three addresses make four rounds because of the Clear All row; the fourth key is
    // normally not there, and removing it does no harm.
    while (history.list->count() > 0) {
        delete history.list->takeItem(0);
        // Clear All is itself one of these rows and its pressed signal is still being handled,
        // hence the delayed deletion.
        if (!history.rows.isEmpty())
            history.rows.takeFirst()->deleteLater();
        if (m_configuration)
            m_configuration->remove(key(history.keys->address, number));
        ++number;
    }
    history.rows.clear();
    if (m_configuration) {
        // Without a last address the next showing leaves the IP and USB edits empty and gives GPIB
        // its default.
        m_configuration->remove(QString::fromLatin1(history.keys->last));
        m_configuration->setValue(QString::fromLatin1(history.keys->count), 0);
    }
    history.edit->clear();
}
