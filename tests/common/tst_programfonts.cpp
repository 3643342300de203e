#include "ProgramFonts.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A child run writes its text boxes to the file this names, and does nothing else.
constexpr const char *BoxesFileVariable = "ZENTO_TEXT_BOXES_FILE";

// The boxes of sample captions in every name the program asks for, with the
// family that draws them: "name|family|x,y,width,height" per line.
QStringList textBoxes()
{
    const QStringList names = {"Arial", "Arial Regular", "Arial bold", "Helvetica", QStringLiteral("微软雅黑"),
                               "Microsoft YaHei", "Ubuntu", "Sans Serif"};
    const QString sample = QStringLiteral("Manual  △Y: -288.89 kV  XxOrder: 50  电压 Σ λ φ µ °");
    QStringList boxes;
    for (const QString &name : names) {
        for (int pixelSize : {11, 12, 15, 40}) {
            QFont font(name);
            font.setPixelSize(pixelSize);
            const QRectF box = QFontMetricsF(font).boundingRect(sample);
            boxes << QStringLiteral("%1 %2px|%3|%4,%5,%6,%7")
                         .arg(name)
                         .arg(pixelSize)
                         .arg(QFontInfo(font).family())
                         .arg(box.x())
                         .arg(box.y())
                         .arg(box.width())
                         .arg(box.height());
        }
    }
    return boxes;
}

QString writeFontConfig(const QTemporaryDir &folder, const QByteArray &selection)
{
    const QString path = folder.filePath(QStringLiteral("fonts.conf"));
    QFile config(path);
    if (!config.open(QIODevice::WriteOnly))
        return QString();
    config.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                 "<include ignore_missing=\"no\">/etc/fonts/fonts.conf</include>\n<selectfont>"
                 + selection + "</selectfont>\n</fontconfig>\n");
    return path;
}

// Runs this test program with fontconfig reading the given configuration.
bool runChild(const QString &configPath, const QStringList &arguments, const QString &boxesFile, QByteArray *errors)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), configPath);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!boxesFile.isEmpty())
        environment.insert(QString::fromLatin1(BoxesFileVariable), boxesFile);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(60000))
        return false;
    *errors = child.readAllStandardError();
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

} // namespace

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
        QTest::newRow("Times New Roman") << "Times New Roman" << QStringLiteral("Liberation Serif");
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
        const QString config = writeFontConfig(folder, "<rejectfont><glob>*/LiberationSans-*</glob></rejectfont>");
        QVERIFY(!config.isEmpty());
        QByteArray errors;
        QVERIFY(runChild(config, {QStringLiteral("-functions")}, QString(), &errors));
        const QStringList told = QString::fromUtf8(errors).split(QLatin1Char('\n')).filter(QStringLiteral("is missing"));
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(QStringLiteral("\"Liberation Sans\"")), qPrintable(told.first()));
        QVERIFY2(told.first().contains(QStringLiteral("fonts-liberation2")), qPrintable(told.first()));
        QVERIFY2(told.first().contains(QStringLiteral("Arial")), qPrintable(told.first()));
    }

    // The same captions take the same boxes in the same fonts whether the
    // machine's other fonts (URW, Noto, Droid) are installed or not.
    void textBoxesDoNotDependOnTheMachinesOtherFonts()
    {
        const QString boxesFile = qEnvironmentVariable(BoxesFileVariable);
        if (!boxesFile.isEmpty()) {
            QFile out(boxesFile);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(textBoxes().join(QLatin1Char('\n')).toUtf8());
            return;
        }
        QTemporaryDir folder;
        const QString config = writeFontConfig(folder, "<rejectfont><glob>*/urw-base35/*</glob>"
                                                       "<glob>/usr/share/fonts/X11/*</glob>"
                                                       "<glob>*/noto/*</glob><glob>*/droid/*</glob></rejectfont>");
        QVERIFY(!config.isEmpty());
        const QString childBoxes = folder.filePath(QStringLiteral("boxes.txt"));
        QByteArray errors;
        QVERIFY2(runChild(config, {QStringLiteral("textBoxesDoNotDependOnTheMachinesOtherFonts")}, childBoxes, &errors),
                 errors.constData());
        QFile in(childBoxes);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QStringList without = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
        const QStringList with = textBoxes();
        QCOMPARE(without.size(), with.size());
        for (int line = 0; line < with.size(); ++line)
            QCOMPARE(without.at(line), with.at(line));
    }
};

QTEST_MAIN(ProgramFontsTest)
#include "tst_programfonts.moc"
