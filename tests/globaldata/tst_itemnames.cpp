#include "GpckDataBasicItem.h"
#include "GsysUserDefineCalculate.h"
#include "TestSupport.h"

#include <QList>
#include <QPair>
#include <QSignalSpy>
#include <QtTest>

class TestItemNames : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    GpckDataBasicItem *items() { return GpckDataBasicItem::instance(); }

private slots:
    void initTestCase() { m_env.reset(new TestEnvironment); }

    void namesOfEachForm_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("unit");
        QTest::newRow("0 none") << 0 << "None" << "None" << "None" << "None" << "NONE" << "";
        QTest::newRow("1 Urms") << 1 << "Urms" << "Urms" << "Urms" << "Urms" << "URMS" << "V";
        QTest::newRow("10 Irmn") << 10 << "Irmn" << "Irmn" << "Irmn" << "Irmn" << "IRMN" << "A";
        QTest::newRow("13 Q") << 13 << "Q" << "Q" << "Q" << "Q" << "Q" << "var";
        QTest::newRow("14 lambda") << 14 << "λ" << "Lambda" << "λ" << "lambda" << "Lambda" << "";
        QTest::newRow("15 phi") << 15 << "φ" << "Phi" << "φ" << "phi" << "PHI" << "°";
        QTest::newRow("16 FreqU") << 16 << "FreqU" << "FreqU" << "FU" << "FU" << "FREQU" << "Hz";
        QTest::newRow("18 U+peak") << 18 << "U+peak" << "U+peak" << "Uppk" << "Uppk" << "UPPEAK" << "V";
        QTest::newRow("21 I-peak") << 21 << "I-peak" << "I-peak" << "Impk" << "Impk" << "INPEAK" << "A";
        QTest::newRow("23 P-peak") << 23 << "P-peak" << "P-peak" << "P-peak" << "P-peak" << "PNPEAK" << "W";
        QTest::newRow("27 Time") << 27 << "Time" << "Time" << "Time" << "Time" << "TIME" << "sec";
        QTest::newRow("29 WP+") << 29 << "WP+" << "WP+" << "WP+" << "WP+" << "WPP" << "Wh";
        QTest::newRow("31 q") << 31 << "q" << "q" << "q" << "q" << "Ah" << "Ah";
        QTest::newRow("33 q-") << 33 << "q-" << "q-" << "q-" << "q-" << "Ahm" << "Ah";
        QTest::newRow("35 WQ") << 35 << "WQ" << "WQ" << "WQ" << "WQ" << "WQ" << "varh";
        QTest::newRow("36 U(*)") << 36 << "U(*)" << "U(*)" << "U(*)" << "U(*)" << "U(*)" << "V";
        QTest::newRow("41 lambda(*)") << 41 << "λ(*)" << "Lambda(*)" << "λ(*)" << "lambda(*)" << "Lambda(*)" << "";
        QTest::newRow("43 phiU(*)") << 43 << "φU(*)" << "PhiU(*)" << "φU(*)" << "phiU(*)" << "PHIU(*)" << "°";
        QTest::newRow("45 Z(*)") << 45 << "Z(*)" << "Z(*)" << "Z(*)" << "Z(*)" << "Z(*)" << "Ω";
        QTest::newRow("46 Rs(*)") << 46 << "Rs(*)" << "Rs(*)" << "Rs(*)" << "Rs(*)" << "Rs(*)" << "Ω";
        QTest::newRow("52 Phdf(*)") << 52 << "Phdf(*)" << "Phdf(*)" << "Phdf(*)" << "Phdf(*)" << "Phdf(*)" << "%";
        QTest::newRow("56 K-factor") << 56 << "K-factor" << "K-factor" << "Kfactor" << "Kfactor" << "K-factor" << "";
        QTest::newRow("59 Utif") << 59 << "Utif" << "Utif" << "Utif" << "Utif" << "Utif" << "";
        QTest::newRow("66 dUSigma") << 66 << "ΔUΣ" << "DeltaUSigma" << "ΔUΣ" << "DeltaUSigma" << "DeltaUSigma" << "V";
        QTest::newRow("67 dI") << 67 << "ΔI" << "DeltaI" << "ΔI" << "DeltaI" << "DeltaI" << "A";
        QTest::newRow("71 dPSigma") << 71 << "ΔPΣ" << "DeltaPSigma" << "ΔPΣ" << "DeltaPSigma" << "DeltaPSigma" << "W";
        QTest::newRow("72 phiUi_Uj") << 72 << "φUi_Uj" << "PhiUi_Uj" << "φUi_Uj" << "phiUi_Uj" << "PHIUi_Uj" << "°";
        QTest::newRow("76 phiUi_Ik") << 76 << "φUi_Ik" << "PhiUi_Ik" << "φUi_Ik" << "phiUi_Ik" << "PHIUi_Ik" << "°";
        QTest::newRow("81 PosP") << 81 << "PosP" << "PosP" << "PosP" << "PosP" << "PosP" << "W";
        QTest::newRow("84 Theta1") << 84 << "Theta1" << "Theta1" << "Theta1" << "Theta1" << "Theta1" << "°";
        QTest::newRow("86 Slip1") << 86 << "Slip1" << "Slip1" << "Slip1" << "Slip1" << "Slip1" << "%";
        QTest::newRow("93 eta1") << 93 << "η1" << "Eta1" << "η1" << "Eta1" << "Eta1" << "%";
        QTest::newRow("98 eta6") << 98 << "η6" << "Eta6" << "η6" << "Eta6" << "Eta6" << "%";
        QTest::newRow("100 Udef2") << 100 << "Udef2" << "Udef2" << "Udef2" << "Udef2" << "Udef2" << "";
        QTest::newRow("120 F20") << 120 << "F20" << "F20" << "F20" << "F20" << "F20" << "";
    }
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

    void lookUpByDisplayNameOnly()
    {
        QCOMPARE(items()->itemIdByName(QStringLiteral("λ(*)")), 41);
        QCOMPARE(items()->itemIdByName(QStringLiteral("Lambda(*)")), -1);
        QCOMPARE(items()->itemIdByName(QStringLiteral("urms")), -1);
    }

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

    void angleItemsAreTheDegreeItems()
    {
        for (int item = 0; item < GpckDataBasicItem::ItemCount; ++item)
            QCOMPARE(items()->isAngleItem(item), items()->itemUnit(item) == QStringLiteral("°"));
    }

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

        items()->setUserFunctionName(12, QStringLiteral("Apparent"));
        items()->setUserFunctionUnit(12, QStringLiteral("kVA"));
        QCOMPARE(items()->itemDisplayName(12), QStringLiteral("S"));
        QCOMPARE(items()->itemUnit(12), QStringLiteral("VA"));
    }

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

    void userFunctionSettersRejectIndexTwenty()
    {
        GsysUserDefineCalculate *calculate = GsysUserDefineCalculate::instance();
        QSignalSpy changed(calculate, &GsysUserDefineCalculate::sigCalculateIsOnchanged);

        QCOMPARE(calculate->getCalculateName(2), QStringLiteral("    F3"));
        calculate->setCalculateName(2, QStringLiteral("Gain"), false);
        QCOMPARE(calculate->getCalculateName(2), QStringLiteral("Gain"));
        QCOMPARE(items()->itemDisplayName(103), QStringLiteral("Gain"));
        QCOMPARE(changed.count(), 0);

        calculate->setCalculateUnit(2, QStringLiteral("dB"), true);
        QCOMPARE(items()->itemUnit(103), QStringLiteral("dB"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 2);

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
        QCOMPARE(calculate->getEfficiencyNumer(6), -1);
        QCOMPARE(calculate->getEfficiencyDeno(6), -1);

        QTest::ignoreMessage(QtWarningMsg, "GsysUserDefineCalculate::setEfficiencyNumer is wrong");
        calculate->setEfficiencyNumer(6, NUMERATORS(3));
        QTest::ignoreMessage(QtWarningMsg, "GsysUserDefineCalculate::setUdef index is wrong");
        calculate->setUdef(0, 6, NUMERATORS(3));
        QTest::ignoreMessage(QtWarningMsg, "GsysUserDefineCalculate::setUdef index is wrong");
        calculate->setUdef(2, 0, NUMERATORS(3));

        calculate->setUdef(1, 5, NUMERATORS(7));
        calculate->setUdefSign(1, 5, false);
        QCOMPARE(calculate->udefTerm(1, 5), 7);
        QVERIFY(!calculate->udefRecord(1)->add[5]);
        QCOMPARE(calculate->udefTerm(2, 0), -1);
        QCOMPARE(calculate->udefTerm(0, 6), -1);

        // A refused index writes nothing: not into a neighbouring record, nor
        // into the padding behind the sign flags.
        const auto recordBytes = [calculate] {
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
        const QList<QPair<int, int>> badTerms{{0, 6}, {0, 7}, {1, -1}, {-1, 5}, {2, 0}};
        for (const auto &term : badTerms) {
            QTest::ignoreMessage(QtWarningMsg, "GsysUserDefineCalculate::setUdefSign index is wrong");
            calculate->setUdefSign(term.first, term.second, true);
        }
        for (int index : {6, 7, -1}) {
            QTest::ignoreMessage(QtWarningMsg, "GsysUserDefineCalculate::setEfficiencyDeno index is wrong");
            calculate->setEfficiencyDeno(index, DENOMINATORS(9));
        }
        QCOMPARE(recordBytes(), before);
        QVERIFY(!calculate->udefTermAdds(1, 5));
        QCOMPARE(calculate->getEfficiencyDeno(5), 1);
    }
};

QTEST_GUILESS_MAIN(TestItemNames)
#include "tst_itemnames.moc"
