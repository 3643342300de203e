#pragma once

#include "IODeviceInterface.h"

#include <QList>
#include <QPointer>
#include <QSettings>
#include <QString>
#include <QWidget>

class ConnectLineEdit;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRegExpValidator;
class QTabWidget;

// The connection dialog: one tab per loaded transport with an address edit,
// Connection and Disconnection buttons and the history of addresses that
// connected before (at most 15 per transport, newest first). It also keeps the
// three device-slot records the sessions and the main window share.
class connectwidgetForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DeviceSlotCount = 3;
    static constexpr int MaxHistoryAddresses = 15;
    static constexpr int TcpCommandPort = 5026;
    static constexpr int HistoryOpenMs = 200;
    static constexpr int HistoryCloseMs = 100;
    static constexpr int HistoryWidth = 170;
    static constexpr int HistoryOpenHeight = 87;

    // One transport's history keys in the main window's configuration.
    struct HistoryKeys
    {
        const char *count;
        const char *address;
        const char *last;
    };
    static const HistoryKeys IpKeys;
    static const HistoryKeys GpibKeys;
    static const HistoryKeys UsbKeys;

    explicit connectwidgetForm(QWidget *parent = nullptr);
    ~connectwidgetForm() override;

    // The main window's per-instance configuration, the window the dialog is
    // centred on, and this copy's instance number; set at start-up.
    void setConfiguration(QSettings *configuration) { m_configuration = configuration; }
    void setHostWindow(QWidget *host);
    void setInstanceNumber(int number) { m_instanceNumber = number; }

    void addIPHistoryItem(const QString &address);
    void addGPIBHistoryItem(const QString &address);
    void addUSBHistoryItem(const QString &address);
    // Fills the three lists from the configuration so that key 1 (the newest)
    // is on top, as it was when the history was saved.
    void loadHistory();

    bool isDeviceConnected(int slot) const;
    QString deviceModelName(int slot) const;
    void setDeviceConnected(int slot, bool connected);

    void setConnectButtonsEnabled(bool enabled);
    void setAddressEditsEnabled(bool enabled);
    void setNetDisconnectEnabled(bool enabled);
    void setGPIBDisconnectEnabled(bool enabled);
    void setUSBDisconnectEnabled(bool enabled);
    void retranslate();

    QString currentAddress() const { return m_currentAddress; }
    int connectState() const { return m_connectState; }

    int selectedDeviceIndex = 0;

signals:
    void sigSelectedID(int indexID);
    void sigDisconnect();
    // Main window: the "Connecting" pop-up and the connected flag.
    void sigShowLoadDialog();
    void sigCloseLoadDialog();
    void sigSetConnected(bool connected);

public slots:
    void slotCloseWindow();
    void on_btnNetConnect_clicked();
    void on_btnGPIBConnect_clicked();
    void on_btnUSBConnect_clicked();
    void on_btnNetDisconnect_clicked();
    void on_btnGPIBDisconnect_clicked();
    void on_btnUSBDisconnect_clicked();
    void onCloseButtonPress();
    void onGPIBCloseButtonPress();
    void onUSBCloseButtonPress();
    void onClearAllButtonPress();
    void onClearAllGpibButtonPress();
    void onClearAllUsbButtonPress();
    void onConnectStateChanged(IODeviceInterface::Type type, IODeviceInterface::State state);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // One transport tab's history: its list, its rows (address rows newest
    // first, the Clear All button last) and its keys.
    struct History
    {
        QListWidget *list = nullptr;
        QList<QWidget *> rows;
        ConnectLineEdit *edit = nullptr;
        const HistoryKeys *keys = nullptr;
        void (connectwidgetForm::*closeSlot)() = nullptr;
        void (connectwidgetForm::*clearAllSlot)() = nullptr;
    };

    void buildForm();
    QWidget *buildTab(const QString &name, History &history, ConnectLineEdit *&edit, QPushButton *&connectButton,
                      QPushButton *&disconnectButton, QLabel *&deviceLabel, QLabel *&addressLabel,
                      const QString &suffix);
    void addHistoryItem(History &history, const QString &address);
    void insertClearAllRow(History &history);
    void recordAddress(History &history);
    void saveHistory(const History &history);
    int storedCount(const History &history) const;
    void removeAddress(History &history, QWidget *row);
    void clearAll(History &history);
    void removeStoredAddress(const History &history, const QString &address);
    void animateHistory(History &history, bool open);
    History *historyOf(IODeviceInterface::Type type);
    bool startConnection(IODeviceInterface::Type type);
    // Tells why the address was refused, in the one message box, over this dialog.
    void showRefusal(const QString &refusal);

    QPointer<QSettings> m_configuration;
    QPointer<QWidget> m_host;
    int m_instanceNumber = 1;

    struct DeviceSlot
    {
        QString modelName;
        bool connected = false;
    };
    DeviceSlot m_deviceSlots[DeviceSlotCount];

    History m_ipHistory;
    History m_gpibHistory;
    History m_usbHistory;
    QString m_currentAddress;
    int m_connectState = 0;
    bool m_takeKeyboardWhenExposed = false;

    QWidget *connectWidgetAll = nullptr;
    QTabWidget *connectdevWidget = nullptr;
    QPushButton *btnConnectExit = nullptr;
    QLabel *titleLabel = nullptr;
    QWidget *networkTab = nullptr;
    QWidget *gpibTab = nullptr;
    QWidget *usbTab = nullptr;
    ConnectLineEdit *lineEdit_IP = nullptr;
    ConnectLineEdit *lineEdit_GPIB = nullptr;
    ConnectLineEdit *lineEdit_USB = nullptr;
    QPushButton *btnNetConnect = nullptr;
    QPushButton *btnGPIBConnect = nullptr;
    QPushButton *btnUSBConnect = nullptr;
    QPushButton *btnNetDisconnect = nullptr;
    QPushButton *btnGPIBDisconnect = nullptr;
    QPushButton *btnUSBDisconnect = nullptr;
    QLabel *deviceNameLabel = nullptr;
    QLabel *deviceNameLabel_3 = nullptr;
    QLabel *deviceNameLabel_7 = nullptr;
    QLabel *deviceNameLabel_2 = nullptr;
    QLabel *deviceNameLabel_GPIB = nullptr;
    QLabel *deviceNameLabel_USB = nullptr;
    QRegExpValidator *m_ipValidator = nullptr;
    QRegExpValidator *m_gpibValidator = nullptr;
    QRegExpValidator *m_usbValidator = nullptr;
};
