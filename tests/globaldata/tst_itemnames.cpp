/*
 * Checks the fixed and the editable texts of measurement items against literal expectations. Two
 * data-driven tests walk the item table and the small name arrays row by row, while other slots
 * change user functions, motor units and sum or efficiency records through the singletons and read
 * them back. Those singletons and the one test environment live for the whole run, so edits made
 * by one slot stay visible to later ones. Qt Test runs the slots in declaration order, which is
 * why the default units have to be checked before any slot edits a unit.
 */
#include "GpckDataBasicItem.h"
#include "GsysUserDefineCalculate.h"
#include "NameTables.h"
#include "TestSupport.h"

#include <QList>
#include <QPair>
#include <QSignalSpy>
#include <QtTest>

class TestItemNames : public QObject
{
    Q_OBJECT

private:
    // Created once for the whole run and not rebuilt between slots, so settings written through it
    // are not undone. The motor units set further down would break the default rpm and Nm rows if
    // that slot ran first.
    std::unique_ptr<TestEnvironment> m_env;
    GpckDataBasicItem *items() { return GpckDataBasicItem::instance(); }

private slots:
    void initTestCase() { m_env.reset(new TestEnvironment); }

    // Supplies one row for each item number from 0 to 120. The forms have their own columns
    // because they differ for some items: item 14 is λ on display, Lambda as plain text and as
    // command, and lambda in expressions.
    void namesOfEachForm_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("unit");
        // The literals are decoded as UTF-8, so letters and signs such as Ω and ° depend on this
        // source being saved in that encoding. The tag joins number and plain name, for instance
        // "14 Lambda", and so identifies the failing item in the log.
        const auto row = [](int item, const char *display, const char *plain, const char *shortName,
                            const char *expression, const char *command, const char *unit) {
            QTest::addRow("%d %s", item, plain)
                << item << QString::fromUtf8(display) << QString::fromUtf8(plain) << QString::fromUtf8(shortName)
                << QString::fromUtf8(expression) << QString::fromUtf8(command) << QString::fromUtf8(unit);
        };
        row(0, "None", "None", "None", "None", "NONE", "");
        row(1, "Urms", "Urms", "Urms", "Urms", "URMS", "V");
        row(2, "Irms", "Irms", "Irms", "Irms", "IRMS", "A");
        row(3, "Umn", "Umn", "Umn", "Umn", "UMN", "V");
        row(4, "Imn", "Imn", "Imn", "Imn", "IMN", "A");
        row(5, "Udc", "Udc", "Udc", "Udc", "UDC", "V");
        row(6, "Idc", "Idc", "Idc", "Idc", "IDC", "A");
        row(7, "Uac", "Uac", "Uac", "Uac", "UAC", "V");
        row(8, "Iac", "Iac", "Iac", "Iac", "IAC", "A");
        row(9, "Urmn", "Urmn", "Urmn", "Urmn", "URMN", "V");
        row(10, "Irmn", "Irmn", "Irmn", "Irmn", "IRMN", "A");
        row(11, "P", "P", "P", "P", "P", "W");
        row(12, "S", "S", "S", "S", "S", "VA");
        row(13, "Q", "Q", "Q", "Q", "Q", "var");
        row(14, "λ", "Lambda", "λ", "lambda", "Lambda", "");
        // Case is not uniform across the forms: the command is PHI here but Lambda one row up, and
        // the expression form is phi while the plain form is Phi. Deriving one column from another
        // by changing case would give wrong texts.
        row(15, "φ", "Phi", "φ", "phi", "PHI", "°");
        row(16, "FreqU", "FreqU", "FU", "FU", "FREQU", "Hz");
        row(17, "FreqI", "FreqI", "FI", "FI", "FREQI", "Hz");
        // The sign is spelled differently in each form: plus becomes p in Uppk and P in UPPEAK,
        // while minus becomes m in Umpk but N in UNPEAK. The power peaks, items 22 and 23, keep
        // the sign itself in their short and expression forms.
        row(18, "U+peak", "U+peak", "Uppk", "Uppk", "UPPEAK", "V");
        row(19, "I+peak", "I+peak", "Ippk", "Ippk", "IPPEAK", "A");
        row(20, "U-peak", "U-peak", "Umpk", "Umpk", "UNPEAK", "V");
        row(21, "I-peak", "I-peak", "Impk", "Impk", "INPEAK", "A");
        row(22, "P+peak", "P+peak", "P+peak", "P+peak", "PPPEAK", "W");
        row(23, "P-peak", "P-peak", "P-peak", "P-peak", "PNPEAK", "W");
        row(24, "CfU", "CfU", "CfU", "CfU", "CFU", "");
        row(25, "CfI", "CfI", "CfI", "CfI", "CFI", "");
        row(26, "Pc", "Pc", "Pc", "Pc", "PC", "W");
        row(27, "Time", "Time", "Time", "Time", "TIME", "sec");
        row(28, "WP", "WP", "WP", "WP", "WP", "Wh");
        row(29, "WP+", "WP+", "WP+", "WP+", "WPP", "Wh");
        row(30, "WP-", "WP-", "WP-", "WP-", "WPN", "Wh");
        // This name differs from item 13 only by case, so a lookup that ignored case could not
        // return both numbers. The commands here are built on Ah with suffixes p and m, unlike WPP
        // and WPN above.
        row(31, "q", "q", "q", "q", "Ah", "Ah");
        row(32, "q+", "q+", "q+", "q+", "Ahp", "Ah");
        row(33, "q-", "q-", "q-", "q-", "Ahm", "Ah");
        row(34, "WS", "WS", "WS", "WS", "WS", "VAh");
        row(35, "WQ", "WQ", "WQ", "WQ", "WQ", "varh");
        row(36, "U(*)", "U(*)", "U(*)", "U(*)", "U(*)", "V");
        row(37, "I(*)", "I(*)", "I(*)", "I(*)", "I(*)", "A");
        row(38, "P(*)", "P(*)", "P(*)", "P(*)", "P(*)", "W");
        row(39, "S(*)", "S(*)", "S(*)", "S(*)", "S(*)", "VA");
        row(40, "Q(*)", "Q(*)", "Q(*)", "Q(*)", "Q(*)", "var");
        row(41, "λ(*)", "Lambda(*)", "λ(*)", "lambda(*)", "Lambda(*)", "");
        row(42, "φ(*)", "Phi(*)", "φ(*)", "phi(*)", "PHI(*)", "°");
        row(43, "φU(*)", "PhiU(*)", "φU(*)", "phiU(*)", "PHIU(*)", "°");
        row(44, "φI(*)", "PhiI(*)", "φI(*)", "phiI(*)", "PHII(*)", "°");
        row(45, "Z(*)", "Z(*)", "Z(*)", "Z(*)", "Z(*)", "Ω");
        row(46, "Rs(*)", "Rs(*)", "Rs(*)", "Rs(*)", "Rs(*)", "Ω");
        row(47, "Xs(*)", "Xs(*)", "Xs(*)", "Xs(*)", "Xs(*)", "Ω");
        row(48, "Rp(*)", "Rp(*)", "Rp(*)", "Rp(*)", "Rp(*)", "Ω");
        row(49, "Xp(*)", "Xp(*)", "Xp(*)", "Xp(*)", "Xp(*)", "Ω");
        row(50, "Uhdf(*)", "Uhdf(*)", "Uhdf(*)", "Uhdf(*)", "Uhdf(*)", "%");
        row(51, "Ihdf(*)", "Ihdf(*)", "Ihdf(*)", "Ihdf(*)", "Ihdf(*)", "%");
        row(52, "Phdf(*)", "Phdf(*)", "Phdf(*)", "Phdf(*)", "Phdf(*)", "%");
        row(53, "Uthd", "Uthd", "Uthd", "Uthd", "Uthd", "%");
        row(54, "Ithd", "Ithd", "Ithd", "Ithd", "Ithd", "%");
        row(55, "Pthd", "Pthd", "Pthd", "Pthd", "Pthd", "%");
        row(56, "K-factor", "K-factor", "Kfactor", "Kfactor", "K-factor", "");
        row(57, "Uthf", "Uthf", "Uthf", "Uthf", "Uthf", "%");
        row(58, "Ithf", "Ithf", "Ithf", "Ithf", "Ithf", "%");
        row(59, "Utif", "Utif", "Utif", "Utif", "Utif", "");
        row(60, "Itif", "Itif", "Itif", "Itif", "Itif", "");
        row(61, "hvf", "hvf", "hvf", "hvf", "hvf", "%");
        row(62, "hcf", "hcf", "hcf", "hcf", "hcf", "%");
        // The delta items keep their capital in the expression form, unlike lambda and phi, which
        // are lower case there. The eta rows further down follow the delta pattern.
        row(63, "ΔU1", "DeltaU1", "ΔU1", "DeltaU1", "DeltaU1", "V");
        row(64, "ΔU2", "DeltaU2", "ΔU2", "DeltaU2", "DeltaU2", "V");
        row(65, "ΔU3", "DeltaU3", "ΔU3", "DeltaU3", "DeltaU3", "V");
        row(66, "ΔUΣ", "DeltaUSigma", "ΔUΣ", "DeltaUSigma", "DeltaUSigma", "V");
        row(67, "ΔI", "DeltaI", "ΔI", "DeltaI", "DeltaI", "A");
        row(68, "ΔP1", "DeltaP1", "ΔP1", "DeltaP1", "DeltaP1", "W");
        row(69, "ΔP2", "DeltaP2", "ΔP2", "DeltaP2", "DeltaP2", "W");
        row(70, "ΔP3", "DeltaP3", "ΔP3", "DeltaP3", "DeltaP3", "W");
        row(71, "ΔPΣ", "DeltaPSigma", "ΔPΣ", "DeltaPSigma", "DeltaPSigma", "W");
        row(72, "φUi_Uj", "PhiUi_Uj", "φUi_Uj", "phiUi_Uj", "PHIUi_Uj", "°");
        row(73, "φUi_Uk", "PhiUi_Uk", "φUi_Uk", "phiUi_Uk", "PHIUi_Uk", "°");
        row(74, "φUi_Ii", "PhiUi_Ii", "φUi_Ii", "phiUi_Ii", "PHIUi_Ii", "°");
        row(75, "φUi_Ij", "PhiUi_Ij", "φUi_Ij", "phiUi_Ij", "PHIUi_Ij", "°");
        row(76, "φUi_Ik", "PhiUi_Ik", "φUi_Ik", "phiUi_Ik", "PHIUi_Ik", "°");
        row(77, "PosU", "PosU", "PosU", "PosU", "PosU", "V");
        row(78, "NegU", "NegU", "NegU", "NegU", "NegU", "V");
        row(79, "PosI", "PosI", "PosI", "PosI", "PosI", "A");
        row(80, "NegI", "NegI", "NegI", "NegI", "NegI", "A");
        row(81, "PosP", "PosP", "PosP", "PosP", "PosP", "W");
        // The speed and torque units are defaults that can be replaced through the settings, so
        // these rows hold only while no motor unit has been set.
        row(82, "Speed1", "Speed1", "Speed1", "Speed1", "Speed1", "rpm");
        row(83, "Torque1", "Torque1", "Torque1", "Torque1", "Torque1", "Nm");
        row(84, "Theta1", "Theta1", "Theta1", "Theta1", "Theta1", "°");
        row(85, "SyncSp1", "SyncSp1", "SyncSp1", "SyncSp1", "SyncSp1", "rpm");
        row(86, "Slip1", "Slip1", "Slip1", "Slip1", "Slip1", "%");
        row(87, "Pm1", "Pm1", "Pm1", "Pm1", "Pm1", "W");
        row(88, "Speed2", "Speed2", "Speed2", "Speed2", "Speed2", "rpm");
        row(89, "Torque2", "Torque2", "Torque2", "Torque2", "Torque2", "Nm");
        row(90, "SyncSp2", "SyncSp2", "SyncSp2", "SyncSp2", "SyncSp2", "rpm");
        row(91, "Slip2", "Slip2", "Slip2", "Slip2", "Slip2", "%");
        row(92, "Pm2", "Pm2", "Pm2", "Pm2", "Pm2", "W");
        row(93, "η1", "Eta1", "η1", "Eta1", "Eta1", "%");
        row(94, "η2", "Eta2", "η2", "Eta2", "Eta2", "%");
        row(95, "η3", "Eta3", "η3", "Eta3", "Eta3", "%");
        row(96, "η4", "Eta4", "η4", "Eta4", "Eta4", "%");
        row(97, "η5", "Eta5", "η5", "Eta5", "Eta5", "%");
        row(98, "η6", "Eta6", "η6", "Eta6", "Eta6", "%");
        row(99, "Udef1", "Udef1", "Udef1", "Udef1", "Udef1", "");
        row(100, "Udef2", "Udef2", "Udef2", "Udef2", "Udef2", "");
        // User functions run from 101 to 120: Fn has item number 100 + n and the zero-based index
        // n - 1 in GsysUserDefineCalculate, so F3 is item 103 and index 2. The empty units are the
        // state before a user unit is set.
        row(101, "F1", "F1", "F1", "F1", "F1", "");
        row(102, "F2", "F2", "F2", "F2", "F2", "");
        row(103, "F3", "F3", "F3", "F3", "F3", "");
        row(104, "F4", "F4", "F4", "F4", "F4", "");
        row(105, "F5", "F5", "F5", "F5", "F5", "");
        row(106, "F6", "F6", "F6", "F6", "F6", "");
        row(107, "F7", "F7", "F7", "F7", "F7", "");
        row(108, "F8", "F8", "F8", "F8", "F8", "");
        row(109, "F9", "F9", "F9", "F9", "F9", "");
        row(110, "F10", "F10", "F10", "F10", "F10", "");
        row(111, "F11", "F11", "F11", "F11", "F11", "");
        row(112, "F12", "F12", "F12", "F12", "F12", "");
        row(113, "F13", "F13", "F13", "F13", "F13", "");
        row(114, "F14", "F14", "F14", "F14", "F14", "");
        row(115, "F15", "F15", "F15", "F15", "F15", "");
        row(116, "F16", "F16", "F16", "F16", "F16", "");
        row(117, "F17", "F17", "F17", "F17", "F17", "");
        row(118, "F18", "F18", "F18", "F18", "F18", "");
        row(119, "F19", "F19", "F19", "F19", "F19", "");
        row(120, "F20", "F20", "F20", "F20", "F20", "");
    }
    // Compares the forms of one item and then goes back from the display text to the number. That
    // last step needs all 121 display names to be distinct, since two equal ones could not both
    // return their own number.
    void namesOfEachForm()
    {
        QFETCH(int, item);
        QFETCH(QString, display);
        QFETCH(QString, plain);
        QFETCH(QString, shortName);
        QFETCH(QString, expression);
        QFETCH(QString, command);
        QFETCH(QString, unit);
        QCOMPARE(items()->itemName(item), display);
        QCOMPARE(items()->itemPlainName(item), plain);
        QCOMPARE(items()->itemShortName(item), shortName);
        QCOMPARE(items()->itemExpressionName(item), expression);
        QCOMPARE(GpckDataBasicItem::itemCommandName(item), command);
        QCOMPARE(items()->itemUnit(item), unit);
        QCOMPARE(items()->itemIdByName(display), item);
    }

    // The lookup needs an exact match on the display form. The plain spelling and a name in the
    // wrong case both give -1, the result for an unknown name.
    void lookUpByDisplayNameOnly()
    {
        QCOMPARE(items()->itemIdByName(QStringLiteral("λ(*)")), 41);
        QCOMPARE(items()->itemIdByName(QStringLiteral("Lambda(*)")), -1);
        QCOMPARE(items()->itemIdByName(QStringLiteral("urms")), -1);
    }

    // Expected texts are built by rule where the arrays are regular and given as literals where
    // they are not, so a swapped or inserted entry shows up as a mismatch at its index.
    void fixedNameTables_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *table, int index, const char *actual, const QString &expected) {
            QTest::addRow("%s %d", table, index) << QString::fromUtf8(actual) << expected;
        };
        // The first 32 entries are eight groups of four. Index 5 gives quantities[1], which is I,
        // and 5 / 4 + 1 = 2, hence I2; index 31 gives Q8.
        const char quantities[] = {'U', 'I', 'P', 'Q'};
        for (int index = 0; index < 32; ++index)
            row("channelItemNames", index, channelItemNames[index],
                QStringLiteral("%1%2").arg(QLatin1Char(quantities[index % 4])).arg(index / 4 + 1));
        // Holds the names from index 32 on, so index 34 is PEA. With eight entries here
        // ChannelItemCount may not exceed 40, otherwise the loop would read past the end; a new
        // channel item needs a new entry.
        const char *const channelTail[] = {"Torque1", "Speed1", "PEA", "QEA", "PEB", "QEB", "PEC", "QEC"};
        for (int index = 32; index < ChannelItemCount; ++index)
            row("channelItemNames", index, channelItemNames[index], QString::fromLatin1(channelTail[index - 32]));
        for (int index = 0; index < 8; ++index)
            row("elementHeaderNames", index, elementHeaderNames[index], QStringLiteral("Element%1").arg(index + 1));
        // The sigma is given by code point, so these three expectations do not depend on how the
        // characters of this source file are decoded.
        const QChar sigma(0x03A3);
        row("elementHeaderNames", 8, elementHeaderNames[8], QString(sigma) + QLatin1Char('A'));
        row("elementHeaderNames", 9, elementHeaderNames[9], QString(sigma) + QLatin1Char('B'));
        row("elementHeaderNames", 10, elementHeaderNames[10], QString(sigma) + QLatin1Char('C'));
        // Entries are picked by the range kind constants rather than by bare positions, so both
        // arrays must stay in step with those constants.
        row("rangeKindLetters", RangeKindVoltage, rangeKindLetters[RangeKindVoltage], "U");
        row("rangeKindLetters", RangeKindCurrent, rangeKindLetters[RangeKindCurrent], "I");
        row("rangeKindLetters", RangeKindExtSensor, rangeKindLetters[RangeKindExtSensor], "E");
        row("rangeCommandPrefixes", RangeKindVoltage, rangeCommandPrefixes[RangeKindVoltage], ":VOLTage");
        row("rangeCommandPrefixes", RangeKindCurrent, rangeCommandPrefixes[RangeKindCurrent], ":CURRent");
        row("rangeCommandPrefixes", RangeKindExtSensor, rangeCommandPrefixes[RangeKindExtSensor],
            ":CURRent:EXTSensor");
    }
    void fixedNameTables()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    // Tries the number just below the range, the first one past it and one far outside. An unknown
    // item is reported by empty texts, not by the word None, which belongs to item 0.
    void unknownItemsGiveEmptyTexts()
    {
        for (int item : {-1, 121, 1000}) {
            QVERIFY(items()->itemName(item).isEmpty());
            QVERIFY(items()->itemPlainName(item).isEmpty());
            QVERIFY(items()->itemUnit(item).isEmpty());
            QVERIFY(GpckDataBasicItem::itemCommandName(item).isEmpty());
            QVERIFY(!items()->isAngleItem(item));
        }
    }

    // The comparison works both ways: an item in degrees must be an angle item, and an item with
    // another unit must not be. A new item in degrees therefore has to satisfy isAngleItem too.
    void angleItemsAreTheDegreeItems()
    {
        for (int item = 0; item < GpckDataBasicItem::ItemCount; ++item)
            QCOMPARE(items()->isAngleItem(item), items()->itemUnit(item) == QStringLiteral("°"));
    }

    // A user name replaces only the display name while itemName stays F5, and an empty user name
    // brings the built-in one back. The unit is not reset here, so item 105 keeps kW for the slots
    // that follow.
    void userFunctionsTakeNamesAndUnitsOthersDoNot()
    {
        QCOMPARE(items()->itemDisplayName(105), QStringLiteral("F5"));
        items()->setUserFunctionName(105, QStringLiteral("Loss"));
        items()->setUserFunctionUnit(105, QStringLiteral("kW"));
        QCOMPARE(items()->itemDisplayName(105), QStringLiteral("Loss"));
        QCOMPARE(items()->itemUnit(105), QStringLiteral("kW"));
        QCOMPARE(items()->itemName(105), QStringLiteral("F5"));

        items()->setUserFunctionName(105, QString());
        QCOMPARE(items()->itemDisplayName(105), QStringLiteral("F5"));

        // Item 12 is not a user function, so both setters must leave its name and unit unchanged.
        items()->setUserFunctionName(12, QStringLiteral("Apparent"));
        items()->setUserFunctionUnit(12, QStringLiteral("kVA"));
        QCOMPARE(items()->itemDisplayName(12), QStringLiteral("S"));
        QCOMPARE(items()->itemUnit(12), QStringLiteral("VA"));
    }

    // Each motor has its own unit settings: Unit1 changes torque item 83 but not 89, and Unit2
    // changes speed item 88 but not 82. A new unit must show on the next itemUnit call, with no
    // reload in between.
    void motorUnitsFollowTheirSettings()
    {
        QCOMPARE(items()->itemUnit(83), QStringLiteral("Nm"));
        m_env->settings()->setValue(QStringLiteral("Motor/Torque/Unit1"), QStringLiteral("kgf·m"));
        QCOMPARE(items()->itemUnit(83), QStringLiteral("kgf·m"));
        QCOMPARE(items()->itemUnit(89), QStringLiteral("Nm"));
        m_env->settings()->setValue(QStringLiteral("Motor/Speed/Unit2"), QStringLiteral("Hz"));
        QCOMPARE(items()->itemUnit(88), QStringLiteral("Hz"));
        QCOMPARE(items()->itemUnit(82), QStringLiteral("rpm"));
    }

    // Works through the zero-based index instead of the item number. The highest valid index, 19,
    // is item 120, so index 20 would be item 121, which does not exist.
    void userFunctionSettersRejectIndexTwenty()
    {
        GsysUserDefineCalculate *calculate = GsysUserDefineCalculate::instance();
        QSignalSpy changed(calculate, &GsysUserDefineCalculate::sigCalculateIsOnchanged);

        QCOMPARE(calculate->getCalculateName(2), QStringLiteral("    F3"));
        // The last argument decides whether the change signal is sent: false stores the name
        // silently, while true, used for the unit below, sends one signal whose first argument is
        // the index.
        calculate->setCalculateName(2, QStringLiteral("Gain"), false);
        QCOMPARE(calculate->getCalculateName(2), QStringLiteral("Gain"));
        QCOMPARE(items()->itemDisplayName(103), QStringLiteral("Gain"));
        QCOMPARE(changed.count(), 0);

        calculate->setCalculateUnit(2, QStringLiteral("dB"), true);
        QCOMPARE(items()->itemUnit(103), QStringLiteral("dB"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 2);

        // An expected message has to be announced before the call that logs it, and Qt Test fails
        // the slot if it never comes. The refused setters ask for notification, yet the signal
        // count must stay at 1. The getters answer a bad index with a single space, not an empty
        // string.
        QTest::ignoreMessage(QtWarningMsg, "GsysUserDefineCalculate::setCalculateName is wrong");
        calculate->setCalculateName(20, QStringLiteral("Past the end"), true);
        QTest::ignoreMessage(QtWarningMsg, "GsysUserDefineCalculate::setCalculateIsOn is wrong");
        calculate->setCalculateIsOn(-1, true, true);
        QTest::ignoreMessage(QtWarningMsg, "GsysUserDefineCalculate::getCalculateName index wrong!");
        QCOMPARE(calculate->getCalculateName(20), QStringLiteral(" "));
        QTest::ignoreMessage(QtWarningMsg, "GsysUserDefineCalculate::getCalculateUnix index wrong!");
        QCOMPARE(calculate->getCalculateUnit(20), QStringLiteral(" "));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(items()->itemDisplayName(120), QStringLiteral("F20"));
        QVERIFY(items()->itemName(121).isEmpty());
        QVERIFY(!calculate->calculateRecord(20));
    }

    // Expects zero terms and set add flags at the start, so no earlier slot may touch the sums or
    // efficiencies. There are two sums of six terms and six efficiencies, which makes 5 the last
    // valid term and the last valid efficiency index.
    void efficiencyAndSumRecordsStartEmptyAndCheckIndexes()
    {
        GsysUserDefineCalculate *calculate = GsysUserDefineCalculate::instance();
        for (unsigned udef = 0; udef < 2; ++udef) {
            for (unsigned term = 0; term < 6; ++term) {
                QCOMPARE(calculate->udefTerm(udef, term), 0);
                QVERIFY(calculate->udefRecord(int(udef))->add[term]);
            }
        }
        QCOMPARE(calculate->getCalculateUnit(0), QString());
        QCOMPARE(calculate->getEfficiencyNumer(5), 0);

        calculate->setEfficiencyNumer(5, NUMERATORS(23));
        calculate->setEfficiencyDeno(5, DENOMINATORS(1));
        QCOMPARE(calculate->getEfficiencyNumer(5), 23);
        QCOMPARE(calculate->getEfficiencyDeno(5), 1);
        // A bad index reads as -1, which keeps it apart from 0, the value of an entry not yet set.
        QCOMPARE(calculate->getEfficiencyNumer(6), -1);
        QCOMPARE(calculate->getEfficiencyDeno(6), -1);

        QTest::ignoreMessage(QtWarningMsg, "GsysUserDefineCalculate::setEfficiencyNumer is wrong");
        calculate->setEfficiencyNumer(6, NUMERATORS(3));
        QTest::ignoreMessage(QtWarningMsg, "GsysUserDefineCalculate::setUdef index is wrong");
        calculate->setUdef(0, 6, NUMERATORS(3));
        QTest::ignoreMessage(QtWarningMsg, "GsysUserDefineCalculate::setUdef index is wrong");
        calculate->setUdef(2, 0, NUMERATORS(3));

        // Writes the last term of the last sum, at the edge of the storage. Value and sign are set
        // separately: setUdef stores 7, and clearing the add flag must leave that 7 in place.
        calculate->setUdef(1, 5, NUMERATORS(7));
        calculate->setUdefSign(1, 5, false);
        QCOMPARE(calculate->udefTerm(1, 5), 7);
        QVERIFY(!calculate->udefRecord(1)->add[5]);
        QCOMPARE(calculate->udefTerm(2, 0), -1);
        QCOMPARE(calculate->udefTerm(0, 6), -1);

        // A refused index writes nothing: not into a neighbouring record, nor
        // into the padding behind the sign flags.
        const auto recordBytes = [calculate] {
            // Appends raw copies of whole structs, so a stray write is seen even where no field
            // lies. The copies are independent of the records, which lets the first result serve
            // as reference after later calls.
            QByteArray bytes;
            for (int i = 0; i < GsysUserDefineCalculate::EfficiencyCount; ++i)
                bytes += QByteArray(reinterpret_cast<const char *>(calculate->efficiencyRecord(i)),
                                    sizeof(EFFICIENCY_FORMULA_TYPE));
            for (int udef = 0; udef < GsysUserDefineCalculate::SumCount; ++udef)
                bytes += QByteArray(reinterpret_cast<const char *>(calculate->udefRecord(udef)),
                                    sizeof(USER_DEFINE_SUM_TYPE));
            return bytes;
        };
        const QByteArray before = recordBytes();
        // Terms 6 and 7 lie just past the six flags and -1 just before them, while sums -1 and 2
        // lie on either side of the valid pair.
        const QList<QPair<int, int>> badTerms{{0, 6}, {0, 7}, {1, -1}, {-1, 5}, {2, 0}};
        for (const auto &term : badTerms) {
            QTest::ignoreMessage(QtWarningMsg, "GsysUserDefineCalculate::setUdefSign index is wrong");
            calculate->setUdefSign(term.first, term.second, true);
        }
        // The value 9 differs from the denominator 1 stored at index 5, so a write that slipped
        // into that last record would show.
        for (int index : {6, 7, -1}) {
            QTest::ignoreMessage(QtWarningMsg, "GsysUserDefineCalculate::setEfficiencyDeno index is wrong");
            calculate->setEfficiencyDeno(index, DENOMINATORS(9));
        }
        QCOMPARE(recordBytes(), before);
        QVERIFY(!calculate->udefTermAdds(1, 5));
        QCOMPARE(calculate->getEfficiencyDeno(5), 1);
    }
};

// Runs on a QCoreApplication, so the test needs no display. The moc include after it is required
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestItemNames)
#include "tst_itemnames.moc"
