/*
 * Drives connectwidgetForm through its edits, buttons and lists, with simulated instruments on
 * loopback at the other end. A connection attempt runs from the dialog to the process-wide
 * ConnectManager, whose state signal gives the outcome; the history is then compared in the list,
 * in the settings object and in the file on disk. A second group measures the controls' geometry
 * under several fonts, once more in a child process on X11. init gives each test an emptied
 * configuration and a new dialog; cleanup must destroy the dialog, wait for the link threads and
 * only then drop the instruments.
 */
#include "BoxStacking.h"
#include "ConnectControls.h"
#include "LoadDialog.h"
#include "PlainIniFormat.h"
#include "ProgramLook.h"
#include "SessionFixture.h"
#include "X11TestDisplay.h"
#include "connectwidgetForm.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QResource>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

// The connection dialog against simulated instruments on loopback: address
// checks, the history it keeps in the main window's configuration, and the
// small connection controls.
class TestConnectDialog : public QObject
{
    Q_OBJECT

private:
    // Declared first and so destroyed last, after the settings objects that keep their files in
    // this folder.
    QTemporaryDir m_home;
    std::unique_ptr<Settings> m_settings;
    // The dialog gets a bare pointer to this object. init may replace it because cleanup has
    // already destroyed the previous dialog.
    std::unique_ptr<QSettings> m_config;
    std::unique_ptr<connectwidgetForm> m_dialog;
    std::vector<std::unique_ptr<SimulatedInstrument>> m_instruments;

    // Returns the address of a new instrument, or an empty string when it cannot listen. The
    // instrument stays in m_instruments either way, until the test or cleanup clears the list.
    QString startInstrument()
    {
        m_instruments.emplace_back(new SimulatedInstrument);
        if (!m_instruments.back()->startOnRandomLoopback(SessionFixture::CommandPort, SessionFixture::DataPort))
            return QString();
        return m_instruments.back()->address().toString();
    }

    // Connects through the dialog's Connection button and waits for the outcome.
    IODeviceInterface::State connectThroughDialog(const QString &address)
    {
        // The spy has to exist before the click, or an outcome that comes quickly could be missed.
        QSignalSpy states(ConnectManager::instance(), &ConnectManager::connectStateChanged);
        m_dialog->findChild<QLineEdit *>("lineEdit_IP")->setText(address);
        QTest::mouseClick(m_dialog->findChild<QPushButton *>("btnNetConnect"), Qt::LeftButton);
        // Silence for the whole waiting time is returned as HeartbeatTimeout. The callers compare
        // with Connected or Unconnected, so a missing signal makes their check fail.
        if (!states.wait(SessionFixture::WaitMs))
            return IODeviceInterface::HeartbeatTimeout;
        // The signal carries the transport type first and the state second, hence index 1.
        const auto state = states.last().at(1).value<IODeviceInterface::State>();
        if (state == IODeviceInterface::Connected) {
            // Let the next attempt to the same address start afresh.
            ConnectManager *manager = ConnectManager::instance();
            manager->currentDevice()->disconnectDevice(manager->currentId());
        }
        return state;
    }

    // Reads the list as the user sees it, from top to bottom. A row that is not a
    // ListWidgetItemWidget is written as "<clear all>", so comparing the result checks the place
    // of that button too.
    QStringList historyRows(connectwidgetForm &dialog) const
    {
        QStringList rows;
        auto *list = dialog.findChild<QListWidget *>("listWidget");
        for (int i = 0; i < list->count(); ++i) {
            QWidget *widget = list->itemWidget(list->item(i));
            if (auto *row = qobject_cast<ListWidgetItemWidget *>(widget))
                rows << row->text();
            else
                rows << QStringLiteral("<clear all>");
        }
        return rows;
    }

    // Reads the history through the dialog's own settings object. Entries are numbered from 1, and
    // a number without an entry yields an empty string, so gaps show up in a comparison.
    QStringList storedHistory()
    {
        m_config->sync();
        QStringList stored;
        const int count = m_config->value("IP/addressCount", 0).toInt();
        for (int i = 1; i <= count; ++i)
            stored << m_config->value(QString("IP/address%1").arg(i)).toString();
        return stored;
    }

    // What the configuration file on disk holds, read from a copy: QSettings
    // objects of one file share their unsaved changes within a process.
    QStringList historyOnDisk(QString *lastIp = nullptr) const
    {
        const QString copy = m_home.filePath("R9PcConfig_on_disk.ini");
        // QFile::copy does not overwrite, so the copy left by the previous call has to go first.
        QFile::remove(copy);
        // There is no sync() before the copy: the point is to see what the dialog has written by
        // itself. If there is no file, lastIp is left untouched.
        if (!QFile::copy(m_config->fileName(), copy))
            return {QStringLiteral("<no file>")};
        QSettings disk(copy, QSettings::IniFormat);
        QStringList stored;
        const int count = disk.value("IP/addressCount", 0).toInt();
        for (int i = 1; i <= count; ++i)
            stored << disk.value(QString("IP/address%1").arg(i)).toString();
        if (lastIp)
            *lastIp = disk.value("IP/lastIp").toString();
        return stored;
    }

    // The widget's rectangle in the dialog's coordinates. mapTo needs the dialog to be an ancestor
    // of the widget, or the dialog itself.
    static QRect rectIn(const QWidget *widget, const QWidget *dialog)
    {
        return QRect(widget->mapTo(dialog, QPoint(0, 0)), widget->size());
    }

    // The part of the widget its parents up to the dialog leave on screen.
    static QRect shownRectIn(const QWidget *widget, const QWidget *dialog)
    {
        QRect shown = rectIn(widget, dialog);
        // The loop includes the dialog and stops at its parent, which is null for a top-level
        // dialog. A control 60 wide at x = 480 in a dialog 527 wide is thus cut to 47, and
        // layoutFault sees that the rectangles differ.
        for (const QWidget *parent = widget->parentWidget(); parent && parent != dialog->parentWidget();
             parent = parent->parentWidget())
            shown &= rectIn(parent, dialog);
        return shown;
    }

    // Line edits and the tab bar give an empty string, with which the text checks in layoutFault
    // always pass.
    static QString textOf(const QWidget *widget)
    {
        if (auto *button = qobject_cast<const QAbstractButton *>(widget))
            return button->text();
        if (auto *label = qobject_cast<const QLabel *>(widget))
            return label->text();
        return QString();
    }

    // Whole, on top where the user clicks, clear of the tab bar, its text within its width.
    static QString layoutFault(const QWidget *control, const QWidget *dialog, const QTabBar *tabBar)
    {
        // The checks run from the most basic to the finest and the first failure is returned; an
        // empty string means that the control is in order. Visibility comes first because childAt
        // does not find hidden widgets.
        const QString name = control->objectName();
        const QRect rect = rectIn(control, dialog);
        if (!control->isVisible())
            return name + QStringLiteral(" is hidden");
        if (shownRectIn(control, dialog) != rect || !dialog->rect().contains(rect))
            return QStringLiteral("%1 at %2,%3 %4x%5 is cut off").arg(name).arg(rect.x()).arg(rect.y())
                .arg(rect.width()).arg(rect.height());
        // The tab bar is passed in as a control as well. It would overlap itself, and a child of
        // it could be on top, so it is left out of this check and the next.
        if (control != tabBar && rect.intersects(rectIn(tabBar, dialog)))
            return name + QStringLiteral(" lies under the tab bar");
        if (control != tabBar && dialog->childAt(rect.center()) != control)
            return name + QStringLiteral(" is covered by ") + dialog->childAt(rect.center())->objectName();
        const QFontMetrics metrics(control->font());
        const QString text = textOf(control);
        if (metrics.horizontalAdvance(text) > control->contentsRect().width())
            return QStringLiteral("\"%1\" is wider than %2").arg(text, name);
        // The height of the drawn glyphs counts here, not the line height, which includes space
        // above and below that may be cut without harm. Blank text draws nothing and is skipped.
        if (!text.trimmed().isEmpty() && metrics.tightBoundingRect(text).height() > control->height())
            return QStringLiteral("\"%1\" is taller than %2").arg(text, name);
        return QString();
    }

private slots:
    void initTestCase()
    {
        // Signal spies can record a State or Type argument only if its type is registered, so this
        // precedes the first spy.
        SessionFixture::registerTypes();
        QVERIFY(m_home.isValid());
        // setPath affects only QSettings objects created later, so it has to come before Settings
        // is made. Otherwise the test could touch the user's real configuration.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
        Settings::prepareInstance(3);
        m_settings.reset(new Settings);
        // Keeps a failing attempt short, so that its outcome arrives before the helper stops
        // waiting.
        ConnectManager::instance()->setConnectTimeout(500);
    }

    void init()
    {
        m_config.reset(new QSettings(m_home.filePath("R9PcConfig_3.ini"), QSettings::IniFormat));
        // The file is the same for each test, so entries left by the previous one are removed
        // here.
        m_config->clear();
        m_dialog.reset(new connectwidgetForm);
        m_dialog->setConfiguration(m_config.get());
        // The number appears in the dialog's device label, which removingAndClearingHistory
        // expects to read "Device 3".
        m_dialog->setInstanceNumber(3);
    }

    void cleanup()
    {
        // The box is a single object shared by the whole process. Left visible, it would satisfy
        // the next test's check that a refusal was shown.
        MessageBoxInfo::instance()->hide();
        m_dialog.reset();
        // The links the dialog opened end before their instruments go.
        const bool linksEnded = waitForLinkThreadsToEnd(SessionFixture::WaitMs);
        m_instruments.clear();
        // A failed QVERIFY2 returns at once, so the result is stored above and checked only after
        // the instruments are gone.
        QVERIFY2(linksEnded, "a link's transfer thread still runs");
    }

    void historyAfterThreeConnections()
    {
        // The file as it is when the dialog has handled the connection, before the
        // event loop could save the configuration by itself.
        QStringList diskHistory;
        QString diskLastIp;
        // Bound to this function's scope: a failed check returns early and must
        // not leave a handler that refers to these locals.
        QObject scope;
        // Directly connected slots run in the order they were connected. The dialog was made in
        // init, so its handling comes first and this handler then reads the file that it left.
        connect(ConnectManager::instance(), &ConnectManager::connectStateChanged, &scope,
                [&](IODeviceInterface::Type, IODeviceInterface::State state) {
                    if (state == IODeviceInterface::Connected)
                        diskHistory = historyOnDisk(&diskLastIp);
                });
        QStringList addresses;
        for (int i = 0; i < 3; ++i) {
            addresses << startInstrument();
            QCOMPARE(connectThroughDialog(addresses.last()), IODeviceInterface::Connected);
            QCOMPARE(m_dialog->currentAddress(), addresses.last());
            // Checked after each connection, so an entry that reached the disk only with a later
            // attempt would be noticed.
            QCOMPARE(diskHistory.size(), i + 1);
        }
        const QStringList newestFirst{addresses[2], addresses[1], addresses[0]};
        QCOMPARE(diskHistory, newestFirst);
        QCOMPARE(diskLastIp, addresses[2]);
        disconnect(ConnectManager::instance(), &ConnectManager::connectStateChanged, &scope, nullptr);
        QCOMPARE(storedHistory(), newestFirst);
        QCOMPARE(m_config->value("IP/lastIp").toString(), addresses[2]);
        // The address also goes to the program-wide settings, which are separate from the dialog's
        // history configuration.
        QCOMPARE(m_settings->value("SYS/ipaddress").toString(), addresses[2]);
        QCOMPARE(historyRows(*m_dialog), newestFirst + QStringList{"<clear all>"});

        // An address already known moves nothing; only the last address changes.
        QCOMPARE(connectThroughDialog(addresses[0]), IODeviceInterface::Connected);
        QCOMPARE(storedHistory(), newestFirst);
        QCOMPARE(m_config->value("IP/lastIp").toString(), addresses[0]);

        // After a restart the newest address is still on top.
        connectwidgetForm restarted;
        restarted.setConfiguration(m_config.get());
        restarted.loadHistory();
        // The file holds the newest address as number 1, so loading must keep that order and not
        // turn it round while adding rows.
        QCOMPARE(historyRows(restarted), newestFirst + QStringList{"<clear all>"});
    }

    // The history file lies in the user's folder, where anyone may edit it: a
    // count in Qt's encoded form (a list claiming 2^31 - 1 entries) is text,
    // not a number, and the dialog starts with the history it can read.
    void encodedHistoryValuesAreText()
    {
        // A file of its own, so that the configuration shared by the other tests stays as init
        // made it.
        const QString path = m_home.filePath("R9PcConfig_encoded.ini");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[IP]\n"
                   "addressCount=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n"
                   "address1=10.0.0.1\n"
                   "[GPIB]\n"
                   "gpibAddressCount=2\n"
                   "gpibAddress1=5\n"
                   "gpibAddress2=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n");
        // Closing writes out the buffered text before QSettings opens the same path.
        file.close();
        QSettings configuration(path, PlainIniFormat::format());
        connectwidgetForm dialog;
        dialog.setConfiguration(&configuration);
        dialog.loadHistory();
        // The count is text, so it converts to 0 and address1 is not shown although it is
        // readable. In the GPIB group the count is a plain 2, and the odd second address becomes a
        // row with its literal text.
        QCOMPARE(historyRows(dialog), QStringList());
        const QListWidget *gpib = dialog.findChild<QListWidget *>("listWidget_GPIB");
        // Both addresses as their text, and the "Clear All" row.
        QCOMPARE(gpib->count(), 3);
    }

    void keepsAtMostFifteenAddresses()
    {
        for (int i = 15; i >= 1; --i)
            m_dialog->addIPHistoryItem(QString("10.0.0.%1").arg(i));
        const QString address = startInstrument();
        QCOMPARE(connectThroughDialog(address), IODeviceInterface::Connected);
        const QStringList stored = storedHistory();
        QCOMPARE(stored.size(), 15);
        QCOMPARE(stored.first(), address);
        QCOMPARE(stored.last(), QString("10.0.0.14"));
        QVERIFY(!stored.contains("10.0.0.15"));
    }

    // A damaged or edited file must not make the dialog build rows without end.
    void damagedHistoryCountsAreClamped_data()
    {
        QTest::addColumn<int>("storedCount");
        QTest::addColumn<int>("expectedRows");
        // One above the limit tests the boundary itself, the large count tests the time taken, and
        // the negative one must give an empty list without a "Clear All" row.
        QTest::newRow("one too many") << 16 << 15;
        QTest::newRow("twenty thousand") << 20000 << 15;
        QTest::newRow("negative") << -1 << 0;
    }

    void damagedHistoryCountsAreClamped()
    {
        QFETCH(int, storedCount);
        QFETCH(int, expectedRows);
        // Pairs the configuration keys of a transport with the object name of its list, so the
        // same checks run on all three tabs.
        const struct
        {
            const connectwidgetForm::HistoryKeys &keys;
            const char *list;
        } transports[] = {{connectwidgetForm::IpKeys, "listWidget"},
                          {connectwidgetForm::GpibKeys, "listWidget_GPIB"},
                          {connectwidgetForm::UsbKeys, "listWidget_USB"}};
        for (const auto &transport : transports) {
            m_config->setValue(transport.keys.count, storedCount);
            // Real entries are written for the full count, so it is the limit that shortens the
            // list and not missing values. The index is spread over two octets to stay a valid
            // address: 300 becomes 10.0.1.44.
            for (int i = 1; i <= storedCount; ++i)
                m_config->setValue(QString::fromLatin1(transport.keys.address).arg(i), QString("10.0.%1.%2").arg(i / 256).arg(i % 256));
        }
        m_config->sync();
        // Written out first and then opened as a second object, as a restarted program would do.
        QSettings fromDisk(m_config->fileName(), QSettings::IniFormat);

        QElapsedTimer clock;
        clock.start();
        connectwidgetForm restarted;
        restarted.setConfiguration(&fromDisk);
        restarted.loadHistory();
        // The time covers building the dialog and loading all three lists.
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        for (const auto &transport : transports) {
            auto *list = restarted.findChild<QListWidget *>(transport.list);
            // The rows plus "Clear All" when there is any.
            QCOMPARE(list->count(), expectedRows == 0 ? 0 : expectedRows + 1);
            if (expectedRows > 0) {
                auto *top = qobject_cast<ListWidgetItemWidget *>(list->itemWidget(list->item(0)));
                // Entry 1 on top shows that the limit drops entries from the old end of the
                // history, not from the new one.
                QCOMPARE(top->text(), QString("10.0.0.1"));
            }
        }
    }

    void refusesIncompleteAddresses_data()
    {
        QTest::addColumn<int>("transport");
        QTest::addColumn<QString>("text");
        QTest::newRow("three octets") << int(IODeviceInterface::TcpType) << "192.168.1";
        QTest::newRow("empty IP") << int(IODeviceInterface::TcpType) << "";
        QTest::newRow("empty GPIB") << int(IODeviceInterface::GpibType) << "";
        QTest::newRow("empty USB") << int(IODeviceInterface::UsbType) << "";
    }
    void refusesIncompleteAddresses()
    {
        QFETCH(int, transport);
        QFETCH(QString, text);
        // Compared again after the click: an unchanged id means that no connection was begun.
        const int idBefore = ConnectManager::instance()->currentId();
        QSignalSpy loading(m_dialog.get(), &connectwidgetForm::sigShowLoadDialog);
        // The dialog has to be visible beforehand, or the later check that it stays open would
        // prove nothing.
        m_dialog->show();
        if (transport == IODeviceInterface::TcpType) {
            m_dialog->findChild<QLineEdit *>("lineEdit_IP")->setText(text);
            m_dialog->on_btnNetConnect_clicked();
        } else if (transport == IODeviceInterface::GpibType) {
            m_dialog->findChild<QLineEdit *>("lineEdit_GPIB")->setText(text);
            m_dialog->on_btnGPIBConnect_clicked();
        } else {
            m_dialog->findChild<QLineEdit *>("lineEdit_USB")->setText(text);
            m_dialog->on_btnUSBConnect_clicked();
        }
        QCOMPARE(ConnectManager::instance()->currentId(), idBefore);
        QCOMPARE(loading.count(), 0);
        QCOMPARE(m_dialog->connectState(), 0);
        QVERIFY(m_dialog->isVisible());
        QVERIFY(MessageBoxInfo::instance()->isVisible());
        // Only the start of the message is compared, because the rest depends on the transport.
        QVERIFY(MessageBoxInfo::instance()->findChild<QLabel *>("messageLabel")->text().startsWith("Please enter"));
    }

    // The refusal box is modal: it must be the only one and stand over the
    // dialog, not somewhere under it, however often the user presses Connect.
    void refusalBoxStandsOnceOverTheDialog()
    {
        m_dialog->show();
        m_dialog->setGeometry(40, 50, 700, 500);
        m_dialog->findChild<QLineEdit *>("lineEdit_USB")->clear();
        // Two transports are refused in turn without closing the box, so a box made per refusal or
        // per transport would be counted more than once below.
        m_dialog->on_btnUSBConnect_clicked();
        m_dialog->findChild<QLineEdit *>("lineEdit_GPIB")->clear();
        m_dialog->on_btnGPIBConnect_clicked();
        m_dialog->on_btnUSBConnect_clicked();
        m_dialog->on_btnUSBConnect_clicked();

        QList<QWidget *> shownBoxes;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && qobject_cast<MessageBoxInfo *>(window))
                shownBoxes << window;
        }
        QCOMPARE(shownBoxes.size(), 1);
        // The last press was on the USB tab, so its text must have replaced the GPIB one.
        QCOMPARE(shownBoxes.first()->findChild<QLabel *>("messageLabel")->text(),
                 QString("Please enter the product ID."));
        // For the geometry set above, both centres lie at (389, 299).
        QCOMPARE(shownBoxes.first()->geometry().center(), m_dialog->geometry().center());
    }

    void failedAttemptReportsAndReopens()
    {
        const QString address = startInstrument();
        // Removing the instrument again leaves a well-formed loopback address at which nothing
        // answers, so the attempt passes the address check and fails only when connecting.
        m_instruments.clear();
        // Has to be in place before the attempt, since the box it answers appears in the course of
        // it.
        MessageBoxAnswers answerer(MessageBoxAnswers::Ok, MessageBoxAnswers::FirstBox);
        QSignalSpy closeLoading(m_dialog.get(), &connectwidgetForm::sigCloseLoadDialog);
        QCOMPARE(connectThroughDialog(address), IODeviceInterface::Unconnected);
        // The box may appear after the state signal, so the text is polled instead of read once.
        QTRY_COMPARE(answerer.text(), QString("Connection failed"));
        QCOMPARE(closeLoading.count(), 1);
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(m_dialog->connectState(), 0);
        QVERIFY(storedHistory().isEmpty());
    }

    void removingAndClearingHistory()
    {
        m_config->setValue("IP/addressCount", 2);
        m_config->setValue("IP/address1", "10.0.0.1");
        m_config->setValue("IP/address2", "10.0.0.2");
        m_config->setValue("IP/lastIp", "10.0.0.1");
        m_dialog->loadHistory();
        QCOMPARE(historyRows(*m_dialog), (QStringList{"10.0.0.1", "10.0.0.2", "<clear all>"}));

        auto *list = m_dialog->findChild<QListWidget *>("listWidget");
        auto *first = qobject_cast<ListWidgetItemWidget *>(list->itemWidget(list->item(0)));
        // A press without a release is enough, because these buttons act on the press.
        QTest::mousePress(first->findChild<QPushButton *>("deleteButton"), Qt::LeftButton);
        QCOMPARE(historyRows(*m_dialog), (QStringList{"10.0.0.2", "<clear all>"}));
        // The remaining address moves up to number 1 and the count falls to 1; otherwise
        // storedHistory would return an empty entry or a second one.
        QCOMPARE(storedHistory(), QStringList{"10.0.0.2"});

        // Fetched only now, because deleting the first row moved "Clear All" from index 2 to index
        // 1.
        auto *clearAll = qobject_cast<QPushButton *>(list->itemWidget(list->item(1)));
        QTest::mousePress(clearAll, Qt::LeftButton);
        QCOMPARE(list->count(), 0);
        QVERIFY(storedHistory().isEmpty());
        // Clearing also forgets the last address, so the edit is empty when the dialog is shown.
        // GPIB has no stored address either, but starts with "1".
        QVERIFY(!m_config->contains("IP/lastIp"));
        m_dialog->show();
        QVERIFY(m_dialog->findChild<QLineEdit *>("lineEdit_IP")->text().isEmpty());
        QCOMPARE(m_dialog->findChild<QLineEdit *>("lineEdit_GPIB")->text(), QString("1"));
        QCOMPARE(m_dialog->findChild<QLabel *>("deviceNameLabel")->text(), QString("Device 3"));
    }

    void removingTheOnlyAddressRemovesClearAll()
    {
        m_dialog->addIPHistoryItem("10.0.0.9");
        // Written by hand to match the list, since the row above was added without a connection
        // that would have saved it.
        m_config->setValue("IP/addressCount", 1);
        m_config->setValue("IP/address1", "10.0.0.9");
        auto *list = m_dialog->findChild<QListWidget *>("listWidget");
        auto *row = qobject_cast<ListWidgetItemWidget *>(list->itemWidget(list->item(0)));
        QTest::mousePress(row->findChild<QPushButton *>("deleteButton"), Qt::LeftButton);
        // The list must end empty, not with a lone "Clear All" row that has nothing left to clear.
        QCOMPARE(list->count(), 0);
        QCOMPARE(m_config->value("IP/addressCount").toInt(), 0);
    }

    void deviceSlotsFollowTheSession()
    {
        QVERIFY(!m_dialog->isDeviceConnected(1));
        m_dialog->setDeviceConnected(1, true);
        QVERIFY(m_dialog->isDeviceConnected(1));
        QCOMPARE(m_dialog->deviceModelName(1), QString("Orbit55"));
        m_dialog->setDeviceConnected(1, false);
        QVERIFY(!m_dialog->isDeviceConnected(1));
    }

    void connectingPopUpAnimatesAndCentres()
    {
        QWidget host;
        host.resize(1280, 800);
        auto *popup = new LoadDialog(1280, 800, &host);
        // The inner box is 390 x 188 and centred in 1280 x 800: (1280 - 390) / 2 = 445 and (800 -
        // 188) / 2 = 306.
        QCOMPARE(popup->iconDialog()->geometry(), QRect(445, 306, 390, 188));
        QCOMPARE(popup->iconDialog()->textLabel->text(), QString("Connecting"));
        // No step() has been called yet, so reaching frame 3 shows that the animation runs by
        // itself.
        QTRY_COMPARE_WITH_TIMEOUT(popup->frameIndex(), 3, 1000);
        for (int i = 0; i < 6; ++i)
            popup->step();
        // Six steps from frame 3 lead to 9, but the running animation may add frames of its own
        // and wrap round to the start, so 0 and 1 are accepted too.
        QVERIFY(popup->frameIndex() >= 9 || popup->frameIndex() <= 1);
        QPointer<LoadDialog> guard(popup);
        popup->finish();
        // The pop-up deletes itself after finish(), possibly only when control returns to the
        // event loop, hence the guarded pointer and the repeated check.
        QTRY_VERIFY(guard.isNull());
    }

    void controlsFitTheDialog_data()
    {
        QTest::addColumn<QFont>("applicationFont");
        const QFont platform = QApplication::font();
        // The program divides point sizes by the screen's scaling factor.
        QFont scaled = platform;
        // pointSizeF() is -1 for a font given in pixels, and such a font is used unscaled. A 9
        // point font would become 6 points here.
        if (platform.pointSizeF() > 0)
            scaled.setPointSizeF(platform.pointSizeF() / 1.5);
        QFont large = platform;
        large.setPixelSize(20);
        QTest::newRow("platform font") << platform;
        QTest::newRow("font of a 150 % screen") << scaled;
        QTest::newRow("large desktop font") << large;
    }

    // Every control of every transport tab is whole and clickable at the
    // dialog's own size, and the title is not cut.
    void controlsFitTheDialog()
    {
        QFETCH(QFont, applicationFont);
        ProgramLook look(applicationFont);
        // Checked before measuring, because sizes taken without the program's full look would say
        // nothing about the real dialog.
        QVERIFY(look.isComplete());
        for (const char *picture : {":/Connect/title.png", ":/Connect/titleSelect.png", ":/Connect/BG 2.png"})
            QVERIFY2(QFile::exists(QString::fromLatin1(picture)), picture);
        connectwidgetForm &dialog = *m_dialog;
        dialog.setAttribute(Qt::WA_TranslucentBackground);
        // Changing the flags hides a window, so they are set before show(). The attribute above
        // also has to be set before the native window exists.
        dialog.setWindowFlags(BoxStacking::ModalBoxFlags);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.size(), QSize(527, 246));

        auto *tabs = dialog.findChild<QTabWidget *>("connectdevWidget");
        QCOMPARE(tabs->count(), 3);
        QTabBar *tabBar = tabs->tabBar();
        QString fault = layoutFault(tabBar, &dialog, tabBar);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        for (int index = 0; index < tabs->count(); ++index) {
            // Only the current page is visible, so each tab must be selected before its controls
            // are measured. Sending the posted events then applies layout changes that would
            // otherwise wait for the event loop.
            tabs->setCurrentIndex(index);
            QCoreApplication::sendPostedEvents();
            QWidget *page = tabs->widget(index);
            QList<QWidget *> controls;
            for (QWidget *child : page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                // The history list is left out, since it drops down over the other controls by
                // design; it has its own check at the end.
                if (!qobject_cast<QListWidget *>(child))
                    controls << child;
            }
            QCOMPARE(controls.size(), 5); // two labels, the edit, Connection and Disconnection
            for (QWidget *control : controls) {
                fault = layoutFault(control, &dialog, tabBar);
                QVERIFY2(fault.isEmpty(), qPrintable(page->objectName() + ": " + fault));
            }
            // tabRect is in the tab bar's coordinates, so its corner is mapped to the dialog
            // before the rectangles are compared.
            const QRect tabRect(tabBar->mapTo(&dialog, tabBar->tabRect(index).topLeft()),
                                tabBar->tabRect(index).size());
            QVERIFY2(tabBar->fontMetrics().horizontalAdvance(tabBar->tabText(index)) <= tabRect.width(),
                     qPrintable(tabBar->tabText(index)));
            QVERIFY(rectIn(tabBar, &dialog).contains(tabRect));
        }
        for (const char *name : {"label", "btnConnectExit"}) {
            fault = layoutFault(dialog.findChild<QWidget *>(name), &dialog, tabBar);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
        const QString tab = QTest::currentDataTag();
        // For a look by eye: <temp>/connectdialog-<platform>-<font>.png.
        const QString font = QString(tab).replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), "-");
        dialog.grab().save(QDir::temp().filePath(
            QStringLiteral("connectdialog-%1-%2.png").arg(QGuiApplication::platformName(), font)));

        // An open history drops down over the buttons under the edit.
        tabs->setCurrentIndex(0);
        dialog.addIPHistoryItem(QStringLiteral("192.168.1.10"));
        auto *list = dialog.findChild<QListWidget *>("listWidget");
        list->show();
        // The list must overlap the button for the next check to mean anything, so an empty
        // intersection fails first.
        const QRect shared = rectIn(list, &dialog) & rectIn(dialog.findChild<QWidget *>("btnNetConnect"), &dialog);
        QVERIFY(!shared.isEmpty());
        QWidget *onTop = dialog.childAt(shared.center());
        // childAt returns the deepest widget at the point, which may be the list's viewport or a
        // row inside it, so descendants count as the list.
        QVERIFY2(onTop == list || list->isAncestorOf(onTop), qPrintable(onTop->objectName()));
    }

    // The same on a real X server, which measures fonts its own way.
    void controlsFitTheDialogOnX11()
    {
        const QByteArray display = x11TestDisplay();
        ZENTO_REQUIRE_X11_DISPLAY(!display.isEmpty());
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Qt picks its platform plugin when the application object is created, so a running test
        // cannot switch. A second process with a changed environment is needed.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(display));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Starts this same executable with one test function as argument. The child therefore does
        // not run this function again, and no chain of processes arises.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("controlsFitTheDialog")});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAll();
        // A QtTest program exits with 0 only when nothing failed. The exit status is checked as
        // well because a crash leaves no meaningful code, and the child's output is shown as the
        // failure text.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
    }

    void controlsActOnPress()
    {
        ConnectDeviceButton button;
        QSignalSpy pressed(&button, &QPushButton::pressed);
        // A right press must neither emit the signal nor leave the button drawn as pressed.
        QTest::mousePress(&button, Qt::RightButton);
        QCOMPARE(pressed.count(), 0);
        QVERIFY(!button.isDown());
        QTest::mousePress(&button, Qt::LeftButton);
        QCOMPARE(pressed.count(), 1);

        ListWidgetItemWidget row;
        QSignalSpy close(&row, &ListWidgetItemWidget::closeButtonPress);
        // The press goes to the inner button, and the row has to pass it on as its own signal; the
        // dialog's removal of a history entry depends on this.
        QTest::mousePress(row.findChild<QPushButton *>("deleteButton"), Qt::LeftButton);
        QCOMPARE(close.count(), 1);
    }
};

QTEST_MAIN(TestConnectDialog)
#include "tst_connectdialog.moc"
