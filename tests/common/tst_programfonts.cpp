#include "ProgramFonts.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Every test program chooses the program's fonts as its application object
// starts, so these cases see what Zento View sees.
class ProgramFontsTest : public QObject
{
    Q_OBJECT

private slots:
    void namesTheStylesAskForDrawWithTheProgramsFonts_data()
    {
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("drawnWith");
        const QString liberation = QStringLiteral("Liberation Sans");
        const QString wenQuanYi = QStringLiteral("WenQuanYi Micro Hei");
        const QString dejaVu = QStringLiteral("DejaVu Sans");
        QTest::newRow("Arial") << "Arial" << liberation;
        QTest::newRow("Arial Regular") << "Arial Regular" << liberation;
        QTest::newRow("Arial regular") << "Arial regular" << liberation;
        QTest::newRow("Arial bold") << "Arial bold" << liberation;
        QTest::newRow("Helvetica") << "Helvetica" << liberation;
        QTest::newRow("YaHei, Chinese name") << QStringLiteral("微软雅黑") << wenQuanYi;
        QTest::newRow("YaHei, English name") << "Microsoft YaHei" << wenQuanYi;
        // Names no font of the program answers fall back to the generic family.
        QTest::newRow("Ubuntu") << "Ubuntu" << dejaVu;
        QTest::newRow("Sans Serif") << "Sans Serif" << dejaVu;
    }

    void namesTheStylesAskForDrawWithTheProgramsFonts()
    {
        QFETCH(QString, requested);
        QFETCH(QString, drawnWith);
        QVERIFY2(ProgramFonts::missingFamilies().isEmpty(), qPrintable(ProgramFonts::missingFamilies().join(',')));
        QCOMPARE(QFontInfo(QFont(requested)).family(), drawnWith);
        QFont bold(requested);
        bold.setBold(true);
        QCOMPARE(QFontInfo(bold).family(), drawnWith);
    }

    void defaultFontIsTheProgramsGenericFont()
    {
        QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("DejaVu Sans"));
    }

    // Whatever else the machine has (URW, Noto, a real Arial) stays out of sight.
    void onlyTheProgramsFontsAreVisible()
    {
        QStringList programFamilies;
        for (const ProgramFonts::Font &font : ProgramFonts::fonts())
            programFamilies << QString::fromUtf8(font.family);
        // Qt's own generic names and the styled faces fontconfig lists as families.
        const QStringList generic = {"Sans Serif", "Serif", "Monospace"};
        const QStringList families = QFontDatabase().families();
        for (const QString &family : families) {
            const bool ours = generic.contains(family)
                || std::any_of(programFamilies.cbegin(), programFamilies.cend(),
                               [&](const QString &own) { return family.startsWith(own); });
            QVERIFY2(ours, qPrintable(family));
        }
        for (const QString &own : programFamilies)
            QVERIFY2(families.contains(own), qPrintable(own));
    }

    // A test program started where Liberation Sans is hidden from fontconfig
    // tells so in one line that names the package, and still starts.
    void aMissingFontIsToldInOneLine()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString configPath = folder.filePath(QStringLiteral("fonts.conf"));
        QFile config(configPath);
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                     "<include ignore_missing=\"no\">/etc/fonts/fonts.conf</include>\n"
                     "<selectfont><rejectfont><glob>*/LiberationSans-*</glob></rejectfont></selectfont>\n"
                     "</fontconfig>\n");
        config.close();

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("FONTCONFIG_FILE"), configPath);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-functions")});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        const QStringList told = QString::fromUtf8(child.readAllStandardError())
                                     .split(QLatin1Char('\n'))
                                     .filter(QStringLiteral("is missing"));
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(QStringLiteral("\"Liberation Sans\"")), qPrintable(told.first()));
        QVERIFY2(told.first().contains(QStringLiteral("fonts-liberation2")), qPrintable(told.first()));
        QVERIFY2(told.first().contains(QStringLiteral("Arial")), qPrintable(told.first()));
    }
};

QTEST_MAIN(ProgramFontsTest)
#include "tst_programfonts.moc"
