/*
 * Runs ShellCommunication against a real UDP socket on the loopback interface, with m_shell
 * standing in for the launcher. A test that wants a known shell writes m_shell's port to the
 * shared settings file before it constructs the link, then sends datagrams and lets the event loop
 * deliver them to a signal spy. The settings file lives in a temporary configuration directory and
 * is deleted before each test, so no port carries over. The parsing test needs no socket and calls
 * the static parser directly.
 */
#include "MessageCapture.h"
#include "ShellCommunication.h"
#include "ZentoPaths.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QNetworkDatagram>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

namespace {
// How often the link reported a dropped datagram while the capture lived.
int dropReports(const MessageCapture &capture)
{
    // Matches a fragment of the link's log text, so rewording that message there brings this count
    // to zero and fails the tests that expect one report.
    return capture.containing(QStringLiteral("dropped a datagram")).size();
}
} // namespace

// The copy's end of the launcher link, driven by a stand-in shell socket.
class TstShellCommunication : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void receivesShellCommandsInOrder();
    void sendsRepliesUnchangedToShellPort();
    void dropsDatagramsFromForeignPorts();
    void worksWithoutSharedSettings();
    void parsesOnlySingleJsonDocuments_data();
    void parsesOnlySingleJsonDocuments();

private:
    void publishShellPort(quint16 port);

    // The directory and its contents are deleted when the test object is destroyed.
    QTemporaryDir m_configHome;
    // Bound once in initTestCase(), so the port is the same in all tests and unread datagrams
    // would carry over if init() did not drain them.
    QUdpSocket m_shell;
};

void TstShellCommunication::initTestCase()
{
    QVERIFY(m_configHome.isValid());
    // The variable has to be set before the settings path is asked for. The check below it matters
    // because init() deletes that file: if the path lay outside the temporary directory, the
    // user's own settings would be lost. A failure here keeps the test functions from running.
    qputenv("XDG_CONFIG_HOME", m_configHome.path().toLocal8Bit());
    QVERIFY(ZentoPaths::sharedSettingsFile().startsWith(m_configHome.path()));
    // Port 0 lets the system pick a free port, so parallel runs do not collide.
    QVERIFY(m_shell.bind(QHostAddress(QHostAddress::LocalHost), 0));
}

void TstShellCommunication::init()
{
    QFile::remove(ZentoPaths::sharedSettingsFile());
    while (m_shell.hasPendingDatagrams())
        m_shell.receiveDatagram();
}

void TstShellCommunication::publishShellPort(quint16 port)
{
    // The local QSettings writes its changes when it is destroyed, so the file is on disk by the
    // time this returns.
    QSettings shared(ZentoPaths::sharedSettingsFile(), QSettings::IniFormat);
    shared.setValue(QStringLiteral("Port/mainProcessPort"), port);
}

void TstShellCommunication::receivesShellCommandsInOrder()
{
    publishShellPort(m_shell.localPort());
    ShellCommunication link;
    QCOMPARE(link.shellPort(), int(m_shell.localPort()));
    QVERIFY(link.localPort() != 0);
    // A spy records from its construction on, so it is set up before the first datagram goes out.
    QSignalSpy received(&link, &ShellCommunication::commandReceived);

    const QList<QByteArray> sent = {
        R"({"command":"show"})",
        R"({"command":"curProcessIndex","param":{"index":2}})",
        R"({"command":"btnStates"})",
    };
    for (const QByteArray &datagram : sent)
        m_shell.writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost), link.localPort());

    // QTRY_COMPARE runs the event loop while it waits; without that the link's socket would not
    // get to deliver anything. Below, the first index picks the signal and the second its
    // argument.
    QTRY_COMPARE(received.count(), sent.count());
    QCOMPARE(received.at(0).at(0).toJsonObject().value("command").toString(), QString("show"));
    const QJsonObject focus = received.at(1).at(0).toJsonObject();
    QCOMPARE(focus.value("command").toString(), QString("curProcessIndex"));
    QCOMPARE(focus.value("param").toObject().value("index").toInt(), 2);
    QCOMPARE(received.at(2).at(0).toJsonObject().value("command").toString(), QString("btnStates"));
}

void TstShellCommunication::sendsRepliesUnchangedToShellPort()
{
    publishShellPort(m_shell.localPort());
    ShellCommunication link;
    const QByteArray reply = R"({"command":"connectState","param":{"connected":true,"deviceIndex":1}})";
    link.sendData(reply);

    QTRY_VERIFY(m_shell.hasPendingDatagrams());
    const QNetworkDatagram datagram = m_shell.receiveDatagram();
    QCOMPARE(datagram.data(), reply);
    // Replies must leave from the socket the link listens on, so the shell can answer to the
    // sender port.
    QCOMPARE(datagram.senderPort(), int(link.localPort()));
    QVERIFY(datagram.senderAddress().isLoopback());
}

void TstShellCommunication::dropsDatagramsFromForeignPorts()
{
    publishShellPort(m_shell.localPort());
    ShellCommunication link;
    QSignalSpy received(&link, &ShellCommunication::commandReceived);

    // A local process flooding the port must not flood the copy's log too.
    MessageCapture dropLines;

    // The stranger shares the shell's loopback address, so the source port is what tells the two
    // apart.
    QUdpSocket stranger;
    QVERIFY(stranger.bind(QHostAddress(QHostAddress::LocalHost), 0));
    constexpr int FloodSize = 200;
    for (int i = 0; i < FloodSize; ++i)
        stranger.writeDatagram(R"({"command":"show"})", QHostAddress(QHostAddress::LocalHost), link.localPort());
    // The shell's own datagram, sent afterwards, proves the stranger's were read and dropped.
    m_shell.writeDatagram(R"({"command":"help"})", QHostAddress(QHostAddress::LocalHost), link.localPort());

    QTRY_COMPARE(received.count(), 1);
    // Had one of the stranger's datagrams been accepted, the first command would be "show"
    // instead.
    QCOMPARE(received.at(0).at(0).toJsonObject().value("command").toString(), QString("help"));
    QCOMPARE(dropReports(dropLines), 1);
}

void TstShellCommunication::worksWithoutSharedSettings()
{
    ShellCommunication link;
    QCOMPARE(link.shellPort(), 0);
    QVERIFY(link.localPort() != 0);
    QSignalSpy received(&link, &ShellCommunication::commandReceived);
    link.sendData(R"({"command":"noModal"})");

    // With no known shell nothing is accepted, not even from a loopback port:
    // the link reads the datagram and reports it dropped.
    MessageCapture dropLines;
    m_shell.writeDatagram(R"({"command":"show"})", QHostAddress(QHostAddress::LocalHost), link.localPort());
    // The report shows that the datagram was read; checking the empty spy before it would prove
    // nothing.
    QTRY_COMPARE(dropReports(dropLines), 1);
    QCOMPARE(received.count(), 0);
    QVERIFY(!m_shell.hasPendingDatagrams());
}

void TstShellCommunication::parsesOnlySingleJsonDocuments_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("command");

    QTest::newRow("object") << QByteArray(R"({"command":"start"})") << true << "start";
    // An array is a valid document, but its object is empty, so looking up "command" gives an
    // empty string.
    QTest::newRow("array gives an empty object") << QByteArray(R"([1,2])") << true << "";
    QTest::newRow("two objects") << QByteArray(R"({"command":"a"}{"command":"b"})") << false << "";
    QTest::newRow("plain text") << QByteArray("show") << false << "";
    QTest::newRow("truncated") << QByteArray(R"({"command":"sho)") << false << "";
    QTest::newRow("empty") << QByteArray() << false << "";
}

void TstShellCommunication::parsesOnlySingleJsonDocuments()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, accepted);
    QFETCH(QString, command);

    // The preset value separates the outcomes: a rejected datagram must leave it in place, while
    // the accepted array must replace it, or "untouched" would be compared with "".
    QJsonObject message{{"command", "untouched"}};
    QCOMPARE(ShellCommunication::parseDatagram(datagram, &message), accepted);
    if (accepted)
        QCOMPARE(message.value("command").toString(), command);
    else
        QCOMPARE(message.value("command").toString(), QString("untouched"));
}

QTEST_MAIN(TstShellCommunication)
#include "tst_shellcommunication.moc"
