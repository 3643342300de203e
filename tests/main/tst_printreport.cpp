// The print panel and the IEC harmonic report: the panel's checks and its
// Output road, the report as one PDF (read back with pdfinfo, pdftotext and
// pdftoppm) or as BMP pages, the drawn value texts and the graph's scale.
#include "DataBuilders.h"
#include "ExportIECReport.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataIecHarmonic.h"
#include "IBaseFileSave.h"
#include "IecMeasurementBuilder.h"
#include "MeasureWindow.h"
#include "NumericRangeFormatter.h"
#include "PacketFormat.h"
#include "PrintSettingView.h"
#include "PrintSettingWidget.h"
#include "RecordingPaintDevice.h"
#include "ResourceFile.h"
#include "SettingsKeys.h"
#include "StorageProgress.h"
#include "SystemModelHost.h"
#include "TestSupport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPicture>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

using DataBuilders::IecMeasurementBuilder;
using Iec = GcfgDataIecHarmonic;
// Each wait gets this limit afresh: one started program, the report's end, and the progress
// dialog's hiding.
constexpr int WaitMs = 20000;
// Order 5's class A limit is 1.14 A.
constexpr int Order5 = 4;

// The host the panel and report talk to in these tests. A test sets what it answers through shown
// and pickedFile, and reads back in fileCalls what it was asked.
class PrintHost : public SystemModelHost
{
public:
    int shownWindowIndex() const override { return shown; }
    QString chooseFilePath(const QString &caption, const QString &start, int acceptMode,
                           const QString &filter) override
    {
        // The four arguments are joined with '|', so a test can check the caption with startsWith
        // and the filter with endsWith. No dialog opens; an empty pickedFile plays the cancelled
        // one.
        fileCalls << caption + '|' + start + '|' + QString::number(acceptMode) + '|' + filter;
        return pickedFile;
    }
    int shown = MW_IEC_HARMONIC;
    QString pickedFile;
    QStringList fileCalls;
};

// The numeric window's part: readings written plainly, whatever their range.
class PlainFormatter : public NumericRangeFormatter
{
public:
    // QString::number keeps six significant digits and drops trailing zeros, so 200.0f with "W"
    // becomes "200W", the form pageTextsByRecordAndClass looks for in the PDF.
    QString formatMeasureValue(double value, bool, int, int, bool, const QString &unit) const override
    {
        return QString::number(value) + unit;
    }
    void checkElementOverRange(int, bool *voltageOver, bool *currentOver) const override
    {
        *voltageOver = *currentOver = false;
    }
};

// One IEC measurement in memory as the session hands it on: header, then payload.
QByteArray packetOf(const QByteArray &payload)
{
    PACKET_DATA_S header{};
    header.subType = IecMeasurementBuilder::SubType;
    // The length counts the payload alone, without the header in front of it.
    header.length = quint32(payload.size());
    return QByteArray(reinterpret_cast<const char *>(&header), sizeof header) + payload;
}

// Returns what the program wrote to standard output, or an empty string if it did not start or did
// not end in time. The exit code is not looked at, so callers judge by the text or by the file
// produced.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(WaitMs))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The bounds take only strong red. An edge pixel blended half with white, about (255, 128, 128),
// does not count, so a hit means a filled stroke.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

bool isGreen(QRgb pixel)
{
    return qGreen(pixel) > 150 && qRed(pixel) < 80 && qBlue(pixel) < 80;
}

// Pixels of a kind in a rectangle of the image.
int count(const QImage &image, const QRect &area, bool (*kind)(QRgb))
{
    int found = 0;
    // Clipping to the image keeps pixel() within its valid range; a rectangle wholly outside gives
    // an empty area and a count of 0.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            found += kind(image.pixel(x, y)) ? 1 : 0;
    }
    return found;
}

// A word of `pdftotext -bbox` with its box in points.
struct PdfWord
{
    QString text;
    QRectF box;
};

// Reads the words of one page, counted from 1, with their boxes in points measured from the page's
// top left. The "-" sends pdftotext's result to standard output, where the pattern picks out the
// word elements. The list is empty if the tool gave nothing.
QVector<PdfWord> pdfWords(const QString &pdf, int page)
{
    const QString xhtml = run(QStringLiteral("pdftotext"),
                              {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QVector<PdfWord> words;
    auto matches = word.globalMatch(xhtml);
    while (matches.hasNext()) {
        const auto m = matches.next();
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        QString text = m.captured(5);
        // The ampersand is turned back last. Done first, a printed "&lt;", which arrives as
        // "&amp;lt;", would be decoded twice and end up as "<".
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        words << PdfWord{text, QRectF(topLeft, bottomRight)};
    }
    return words;
}

// Points of the PDF as pixels of the report at its resolution.
double pixels(double points)
{
    // A point is 1/72 inch, so 72 points make exactly PrinterDpi pixels.
    return points * IBasePrintReport::PrinterDpi / 72.0;
}

// Finds a word by its text and its left edge in report pixels, since the same text, such as
// "Pass", may stand in more than one place. The result points into words, so the vector must
// outlive it unchanged; nullptr means no such word there.
const PdfWord *wordAt(const QVector<PdfWord> &words, const QString &text, int x)
{
    for (const PdfWord &word : words) {
        // Under two pixels of difference are allowed for rounding between points and pixels.
        if (word.text == text && std::fabs(pixels(word.box.left()) - x) < 2.0)
            return &word;
    }
    return nullptr;
}

} // namespace

// One analyzer set-up, one pair of fed measurements and one panel serve the whole run. init()
// renews the folder, the settings and the selected elements before a test, but not the IEC class,
// the picked file or the print dialog seam. A test that changes the class or the seam has to put
// it back, or the following tests run with it.
class PrintReportTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<PrintHost> m_host;
    std::unique_ptr<Iec> m_iec;
    std::unique_ptr<PrintSettingView> m_view;
    // NumericItemText is handed the address of this member, so cleanupTestCase() withdraws it
    // before the test object goes.
    PlainFormatter m_formatter;
    // Replacing the folder in init() also deletes the files of the test before.
    std::unique_ptr<QTemporaryDir> m_dir;

    PrintSettingWidget *form() const { return m_view->panel(); }
    // The fields are looked up by object name, so renaming them in the panel still compiles but
    // yields a null pointer here.
    QLineEdit *titleField() const { return form()->findChild<QLineEdit *>(QStringLiteral("lineEdit_reportTitle")); }
    QTextEdit *commentField() const { return form()->findChild<QTextEdit *>(QStringLiteral("textEdit")); }

    // Exports through the panel's Output and waits for the report's end.
    bool output(int form, const QString &picked)
    {
        // The form reaches the report through the stored setting; the panel's own buttons are not
        // touched.
        m_host->config->setValue(SettingsKeys::PrintReportForm, form);
        m_host->pickedFile = picked;
        // The spy has to be in place before the click, or an end signalled during the click itself
        // would be missed.
        QSignalSpy finished(m_view->report(MW_IEC_HARMONIC), &IBasePrintReport::sigExportFinished);
        m_view->onOutputClicked();
        // The report thread may be done before a wait would begin.
        if (!QTest::qWaitFor([&finished] { return !finished.isEmpty(); }, WaitMs))
            return false;
        // The end of the report and the hiding of the dialog are two events. Waiting for both
        // keeps a dialog of this run out of the next one; false means that one of the waits ran
        // out.
        return QTest::qWaitFor([this] { return !m_view->progressDialog()->isVisible(); }, WaitMs);
    }

    // Feeds two measurements between start and stop. Indexes 0 to 2 get values and index 3 gets
    // none, which gives the "no record" row its page. At order 5, index 1 gets 0.5 A and passes
    // class A, while 0 and 2 get 2.0 A and exceed 1.14 A.
    void feedRecords()
    {
        m_iec->setMeasureState(Iec::IEC_MEASURE_START);
        for (int sequence = 0; sequence < 2; ++sequence) {
            IecMeasurementBuilder measurement;
            for (int element : {0, 1, 2}) {
                measurement.harmonicCount(element, 41)
                    .value(element, IecMeasurementBuilder::PAt, 200.0f)
                    .value(element, IecMeasurementBuilder::LambdaAt, 0.9f)
                    .value(element, IecMeasurementBuilder::UAt, 230.0f)
                    .value(element, IecMeasurementBuilder::FreqAt, 50.0f);
                // The entry index is the order minus one, so this fills orders 1 to 40. It writes
                // 0.01 A at order 5 too, which is why the order 5 value has to be set after the
                // loop.
                for (int entry = 0; entry < 40; ++entry)
                    measurement.currentHarmonic(element, entry, entry == 0 ? 1.0f : 0.01f);
                // Element 2 stays within every class A limit.
                measurement.currentHarmonic(element, Order5, element == 1 ? 0.5f : 2.0f);
            }
            // The call below takes a pointer into these bytes, so the packet needs a name; a
            // temporary would be gone before the call.
            QByteArray packet = packetOf(measurement.payload());
            m_iec->onUpdateIECMeasureData(reinterpret_cast<PACKET_DATA_S *>(packet.data()));
        }
        m_iec->setMeasureState(Iec::IEC_MEASURE_STOP);
    }

private slots:
    void initTestCase()
    {
        // The resource file is found through ZENTO_BIN_DIR, which must be set for the run. If this
        // check fails, QtTest does not run the test functions.
        QVERIFY(ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")));
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        m_host.reset(new PrintHost);
        // The host becomes current before the analyzer's configuration, the measurement object and
        // the panel are set up, so they find it from the start.
        ConfigModelHost::setCurrent(m_host.get());
        DataBuilders::ConfigTableBuilder present;
        // Four elements are present although records are fed for three: the fourth can be selected
        // and still has nothing to show.
        for (int element : {0, 1, 2, 3})
            present.element(element);
        GPowerAnalyzer::instance()->applyConfig(&present.table());
        NumericItemText::setRangeFormatter(&m_formatter);
        m_iec.reset(new Iec);
        m_iec->setIECClass(Iec::ClassA);
        feedRecords();
        m_view.reset(new PrintSettingView);
    }

    void init()
    {
        m_dir.reset(new QTemporaryDir);
        // With the settings empty the panel falls back to its defaults, which several tests
        // compare with.
        m_host->config->clear();
        m_host->messages.clear();
        m_host->fileCalls.clear();
        m_host->shown = MW_IEC_HARMONIC;
        // Bits 0 and 2 select Elements 1 and 3. With an average and a maximum page for each, that
        // makes the four pages the PDF and BMP tests expect.
        Iec::setSelectElements(0b101);
    }

    void cleanup() { m_view->closeWidget(); }

    // The panel and the measurement object go first, while the formatter and the host are still
    // registered; only then are those two pointers withdrawn.
    void cleanupTestCase()
    {
        m_view.reset();
        m_iec.reset();
        NumericItemText::setRangeFormatter(nullptr);
        ConfigModelHost::setCurrent(nullptr);
    }

    void panelShowsTheStoredSettings()
    {
        // init() has just cleared the settings, so these are the default title, comment, colour
        // and form.
        m_view->showWidget();
        QCOMPARE(titleField()->text(), QStringLiteral("***** appliances"));
        QCOMPARE(commentField()->toPlainText(), QStringLiteral("Online"));
        QCOMPARE(form()->colorGroup()->checkedId(), 0);
        QCOMPARE(form()->formGroup()->checkedId(), 0);
        // The stored texts as the panel draws them.
        m_host->config->setValue(SettingsKeys::PrintReportTitle, QStringLiteral("Lab report"));
        m_host->config->setValue(SettingsKeys::PrintReportComment, QStringLiteral("Bench 3"));
        // Showing the panel again is what makes it take up the changed settings.
        m_view->showWidget();
        // Rendering into a picture keeps the drawing commands, so the texts can be searched as
        // text and not as pixels.
        QPicture picture;
        form()->render(&picture);
        const auto drawn = RecordingPaintDevice::play(picture, form()->size());
        for (const char *text : {"Lab report", "Bench 3", "Color", "Paper", "Output Run"})
            QVERIFY2(drawn->find(QLatin1String(text)), qPrintable(drawn->textList().join('|')));
        // A stored form outside 0 to 2 counts as paper.
        m_host->config->setValue(SettingsKeys::PrintReportForm, 7);
        m_view->showWidget();
        QCOMPARE(form()->formGroup()->checkedId(), 0);
    }

    void titleAndCommentAreChecked()
    {
        m_view->showWidget();
        titleField()->setText(QStringLiteral("   "));
        // setText() does not count as editing by the user, so the check is called directly.
        form()->onReportTitleChanged();
        QCOMPARE(titleField()->text(), QStringLiteral("***** appliances"));
        QCOMPARE(m_host->config->value(SettingsKeys::PrintReportTitle).toString(), QStringLiteral("***** appliances"));
        // A title with a character such as U+4E2D is refused, and the field shows the default
        // title again.
        titleField()->setText(QStringLiteral("Lab \u4E2D"));
        form()->onReportTitleChanged();
        QCOMPARE(titleField()->text(), QStringLiteral("***** appliances"));

        // A seventh line loses its last character.
        commentField()->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7"));
        // Of the 13 characters only the "7" is cut. The sixth line break stays, so the field ends
        // in an empty seventh line.
        QCOMPARE(commentField()->toPlainText(), QStringLiteral("1\n2\n3\n4\n5\n6\n"));
        // 130 characters pasted at the end: the 30 before the cursor go.
        commentField()->clear();
        // The two letters show which part is cut: with 100 characters allowed, 30 of the 130 are
        // too many, and the b's stand right before the cursor.
        const QString pasted = QString(100, QLatin1Char('a')) + QString(30, QLatin1Char('b'));
        commentField()->textCursor().insertText(pasted);
        QCOMPARE(commentField()->toPlainText(), QString(100, QLatin1Char('a')));
        QCOMPARE(m_host->config->value(SettingsKeys::PrintReportComment).toString(), QString(100, QLatin1Char('a')));
        // A refused comment returns to the last accepted text, here the 100 a's, and not to the
        // default.
        commentField()->setPlainText(QStringLiteral("\u6D4B"));
        QCOMPARE(commentField()->toPlainText(), QString(100, QLatin1Char('a')));
    }

    void outputFollowsTheShownWindow()
    {
        // With the numeric window shown, Output neither asks for a file nor emits the print
        // signal.
        m_host->shown = MW_NUMERIC;
        QSignalSpy requested(m_view.get(), &PrintSettingView::sigPrintButtonClicked);
        m_host->config->setValue(SettingsKeys::PrintReportForm, 1);
        m_view->onOutputClicked();
        QVERIFY(m_host->fileCalls.isEmpty());
        QCOMPARE(requested.count(), 0);

        // A folder that cannot be written: the message, and the dialog goes.
        m_host->shown = MW_IEC_HARMONIC;
        // A plain file takes the place of the folder, so nothing can be created under "blocker/r",
        // whatever rights the user running the test has.
        const QString blocker = m_dir->filePath(QStringLiteral("blocker"));
        QFile(blocker).open(QIODevice::WriteOnly);
        for (int form : {IBasePrintReport::Pdf, IBasePrintReport::Bmp}) {
            m_host->messages.clear();
            // output() is true here as well: the end signal comes after a failed export too, and
            // the dialog closes.
            QVERIFY(output(form, blocker + QStringLiteral("/r")));
            QCOMPARE(m_host->messages, QStringList{IBaseFileSave::failedTitle() + '|' + IBaseFileSave::failedText()});
            // The progress must stop short of Finished, so a failed export never looks complete.
            QVERIFY(m_view->progressDialog()->progress() < StorageProgress::Finished);
        }
    }

    void paperCancelledPrintsNothing()
    {
        // The seam answers in place of the print dialog; false stands for Cancel.
        IBasePrintReport::setPrintDialogSeam([](QPrinter *) { return false; });
        QSignalSpy finished(m_view->report(MW_IEC_HARMONIC), &IBasePrintReport::sigExportFinished);
        QSignalSpy progress(m_view->report(MW_IEC_HARMONIC), &IBasePrintReport::sigUpdateProgress);
        m_host->config->setValue(SettingsKeys::PrintReportForm, 0);
        m_view->onOutputClicked();
        // No wait is needed: a cancelled print reports its end within the click itself, exactly
        // once and without any progress.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(progress.count(), 0);
        QVERIFY(m_host->fileCalls.isEmpty());
        // The seam is static and would otherwise answer for later tests too.
        IBasePrintReport::setPrintDialogSeam(nullptr);
    }

    // The save dialog offers the chosen form's files; cancelled, nothing is made.
    void outputDialogOffersTheFormsFiles_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("filter");
        QTest::newRow("PDF") << int(IBasePrintReport::Pdf) << QStringLiteral("PDF Files (*.pdf)");
        QTest::newRow("BMP") << int(IBasePrintReport::Bmp) << QStringLiteral("BMP Files (*.bmp)");
    }
    void outputDialogOffersTheFormsFiles()
    {
        QFETCH(int, form);
        QFETCH(QString, filter);
        QSignalSpy requested(m_view.get(), &PrintSettingView::sigPrintButtonClicked);
        m_host->config->setValue(SettingsKeys::PrintReportForm, form);
        // An empty path is how the save dialog reports Cancel.
        m_host->pickedFile.clear();
        m_view->onOutputClicked();
        QCOMPARE(m_host->fileCalls.size(), 1);
        // Only the caption and the filter are checked; the start folder and the accept mode
        // between them are left open.
        QVERIFY2(m_host->fileCalls.first().startsWith(QStringLiteral("Output|")), qPrintable(m_host->fileCalls.first()));
        QVERIFY2(m_host->fileCalls.first().endsWith(QLatin1Char('|') + filter), qPrintable(m_host->fileCalls.first()));
        QCOMPARE(requested.count(), 0);
    }

    void pdfHoldsAPagePairPerElement()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("needs poppler-utils");
        const QString pdf = m_dir->filePath(QStringLiteral("b/r.pdf"));
        QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("b"))));
        QVERIFY(output(IBasePrintReport::Pdf, pdf));
        // The folder of the chosen file is remembered, with its trailing slash and without the
        // file name.
        QCOMPARE(m_host->config->value(SettingsKeys::PrintReportDir).toString(), m_dir->filePath(QStringLiteral("b/")));
        // The word boundary after the 4 keeps a count such as 40 from matching.
        QVERIFY(run(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\b"))));
        // Both lists run by page: average and maximum for Element 1, then the same for Element 3.
        const QStringList expected = {"(Average)", "(Maximum)", "(Average)", "(Maximum)"};
        const QStringList elements = {"1", "1", "3", "3"};
        for (int page = 1; page <= 4; ++page) {
            const QString text = run(QStringLiteral("pdftotext"),
                                     {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
            QVERIFY2(text.contains(QStringLiteral("***** appliances") + expected.at(page - 1)), qPrintable(text));
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Element\\s+:\\s+") + elements.at(page - 1))),
                     qPrintable(text));
        }
        // At the report's resolution: the judgements in their colours on
        // their columns, the verdict red beside "Regulation".
        const QString stem = m_dir->filePath(QStringLiteral("page"));
        // Rendered at the report's own resolution, one image pixel is one report pixel, so the
        // rectangles below can be given in report coordinates.
        run(QStringLiteral("pdftoppm"), {"-r", QString::number(IBasePrintReport::PrinterDpi), "-f", "1", "-l", "1",
                                         "-png", pdf, stem});
        // pdftoppm adds the page number to the stem, padded to the digits of the page count. Four
        // pages give "-1.png"; ten or more would give "-01.png".
        const QImage page = QImage(stem + QStringLiteral("-1.png"));
        QVERIFY(!page.isNull());
        // Page 1 is Element 1, whose 2.0 A at order 5 fails, while its 0.01 A values pass. The
        // first judgement column must therefore show both colours.
        QVERIFY(count(page, QRect(250, 300, 60, 400), isRed) > 0);
        QVERIFY(count(page, QRect(250, 300, 60, 400), isGreen) > 0);
        QVERIFY(count(page, QRect(590, 300, 60, 400), isGreen) > 0);
        QVERIFY(count(page, QRect(380, 100, 60, 120), isRed) > 0);

        // The same PDF and image names are used again, so the second run replaces the coloured
        // files. With this colour setting no red or green may be left anywhere on the page.
        m_host->config->setValue(SettingsKeys::PrintReportColor, 1);
        QVERIFY(output(IBasePrintReport::Pdf, pdf));
        run(QStringLiteral("pdftoppm"), {"-r", QString::number(IBasePrintReport::PrinterDpi), "-f", "1", "-l", "1",
                                         "-png", pdf, stem});
        const QImage plain = QImage(stem + QStringLiteral("-1.png"));
        QCOMPARE(count(plain, plain.rect(), isRed), 0);
        QCOMPARE(count(plain, plain.rect(), isGreen), 0);
    }

    // The page texts at their places, read back from the PDF.
    void pageTextsByRecordAndClass_data()
    {
        QTest::addColumn<int>("elements");
        QTest::addColumn<int>("cls");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("verdict");
        // The masks pick one element each: bit 0 has the failing 2.0 A, bit 1 the passing 0.5 A,
        // and bit 3 was never fed and shows dashes before the units.
        QTest::newRow("order 5 fails, class A")
            << 0b0001 << int(Iec::ClassA) << QStringList{"Limit(A)", "0.1533", "Judgement", "Corlan", "200W", "230V", "50Hz", "0.9"} << "Fail";
        QTest::newRow("none fails") << 0b0010 << int(Iec::ClassA) << QStringList{"Pass"} << "Pass";
        QTest::newRow("no record")
            << 0b1000 << int(Iec::ClassA)
            << QStringList{"------W", "------VA", "------Var", "------A", "------V", "------Hz", "------%",
                           QStringLiteral("------\u00B0")}
            << "------";
        QTest::newRow("class C2") << 0b0001 << int(Iec::ClassC2) << QStringList{"Limit(mA/W)"} << "Fail";
    }
    void pageTextsByRecordAndClass()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("needs poppler-utils");
        QFETCH(int, elements);
        QFETCH(int, cls);
        QFETCH(QStringList, shown);
        QFETCH(QString, verdict);
        Iec::setSelectElements(unsigned(elements));
        m_iec->setIECClass(cls);
        const QString pdf = m_dir->filePath(QStringLiteral("r.pdf"));
        QVERIFY(output(IBasePrintReport::Pdf, pdf));
        // output() returns only after the export has ended, so the class can be put back here.
        // Doing it before the checks keeps a failing one from leaving class C2 to the following
        // tests.
        m_iec->setIECClass(Iec::ClassA);
        const QVector<PdfWord> words = pdfWords(pdf, 1);
        QStringList texts;
        for (const PdfWord &word : words)
            texts << word.text;
        // The list is searched for whole words: "0.9" is not found inside a longer number.
        for (const QString &text : shown)
            QVERIFY2(texts.contains(text), qPrintable(text + " not in " + texts.join(' ')));
        // The printer's margin moves the page's drawing on the paper.
        const PdfWord *printDate = nullptr;
        for (const PdfWord &word : words)
            printDate = word.text == QLatin1String("PrintDate") ? &word : printDate;
        QVERIFY(printDate);
        // The label is drawn at LeftLabelX, so whatever its left edge has beyond that is the
        // margin. Adding 0.5 before the cut rounds to the nearest pixel, so 118.6 becomes 119.
        const int margin = int(pixels(printDate->box.left()) + 0.5) - IBasePrintReport::LeftLabelX;
        const PdfWord *regulation =
            wordAt(words, QStringLiteral("Regulation"), IBasePrintReport::LeftLabelX + margin);
        QVERIFY(regulation);
        const PdfWord *drawnVerdict = wordAt(words, verdict, IBasePrintReport::RightLabelX + margin);
        QVERIFY2(drawnVerdict, qPrintable(texts.join(' ')));
        // The two checks together say that the boxes overlap in height, so the verdict stands on
        // the row of "Regulation" even if the two texts differ in size.
        QCOMPARE(drawnVerdict->box.bottom() > regulation->box.top(), true);
        QCOMPARE(drawnVerdict->box.top() < regulation->box.bottom(), true);
        // Every word lies on the page, and above the page image's bottom as well.
        for (int page = 1; page <= 2; ++page) {
            for (const PdfWord &word : pdfWords(pdf, page)) {
                QVERIFY2(pixels(word.box.right()) - margin <= IBasePrintReport::ImageWidth, qPrintable(word.text));
                // The margin measured at the left edge is used for the top as well.
                QVERIFY2(pixels(word.box.bottom()) - margin <= IBasePrintReport::ImageHeight, qPrintable(word.text));
            }
        }
    }

    // The graph: marks and bars only with a scale; class C1's order-3 mark
    // at the height of 30 x λ.
    void graphDrawsMarksAndBarsOnItsScale_data()
    {
        QTest::addColumn<float>("peak");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("3.2 A") << 3.2f << true;
        QTest::newRow("0") << 0.0f << false;
        QTest::newRow("-1") << -1.0f << false;
        QTest::newRow("NaN") << std::nanf("") << false;
    }
    void graphDrawsMarksAndBarsOnItsScale()
    {
        QFETCH(float, peak);
        QFETCH(bool, drawn);
        Iec::setSelectElements(0b1);
        m_iec->setIECClass(Iec::ClassC1);
        // The panel hands out the base type. The cast holds only because the IEC window's report
        // is an ExportIECReport.
        auto *report = static_cast<ExportIECReport *>(m_view->report(MW_IEC_HARMONIC));
        // The snapshot is taken under class C1 and the class is put back before drawing. The graph
        // still has to show C1's marks, so the pages must keep what they were taken with.
        report->takeSnapshot();
        m_iec->setIECClass(Iec::ClassA);
        QVERIFY(!report->pages().isEmpty());
        // A copy, so the changed peak and λ do not reach the report's own pages.
        ExportIECReport::Page page = report->pages().first();
        page.peakCurrentRange = peak;
        // With λ at 0.5, the order 3 limit of 30 x λ comes to 15, the value used for the expected
        // height below.
        page.record.lambda = 0.5f;
        const QImage graph = report->graphImage(page);
        const auto isYellow = [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 60; };
        const QColor element = page.colour;
        int yellow = 0;
        int bars = 0;
        for (int y = 0; y < graph.height(); ++y) {
            for (int x = 0; x < graph.width(); ++x) {
                yellow += isYellow(graph.pixel(x, y)) ? 1 : 0;
                bars += QColor(graph.pixel(x, y)) == element ? 1 : 0;
            }
        }
        QCOMPARE(yellow > 0, drawn);
        QCOMPARE(report->graphHasScale(page), drawn);
        if (!drawn) {
            // Only the axis title may take the element colour then.
            QVERIFY(bars < 2000);
            return;
        }
        // The bound of 2000 pixels separates filled bars from the few pixels an axis title has in
        // the same colour.
        QVERIFY(bars > 2000);
        // Order 3's mark: x = W/20 + W/44 + m in the graph's window of height H0 + m.
        constexpr int M = 20;
        constexpr int W = ExportIECReport::GraphWidth - 2 * M;
        const int H = int(ExportIECReport::GraphHeight - 5.5 * M);
        // The graph is drawn in a window M higher than the image and squeezed to fit, so heights
        // worked out in the window need this factor to become image rows.
        const double scaleY = double(ExportIECReport::GraphHeight) / (ExportIECReport::GraphHeight + M);
        const int x = int(double(W) / 20 + double(W) / 44 + M + 0.5);
        int top = -1;
        // Finds the topmost yellow pixel in the mark's column. If there is none, top stays -1.
        for (int y = 0; y < graph.height() && top < 0; ++y) {
            if (isYellow(graph.pixel(x, y)))
                top = y;
        }
        // Rows count downwards, so the height is taken off the base line M + H - 2. On the scale
        // graphScale() checks, 15 lies above the full scale of 10 and is held at H - 2, which puts
        // the mark at row M times the factor, within two pixels.
        const double expectedTop = (M + H - 2 - ExportIECReport::logHeight(15.0, 10.0f, H)) * scaleY;
        QVERIFY2(std::fabs(top - expectedTop) <= 2.0, qPrintable(QString::number(top) + " " + QString::number(expectedTop)));
    }

    void bmpPagesAreNumberedImages_data()
    {
        QTest::addColumn<int>("elements");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("files");
        // With several pages the number goes before the suffix, and a missing suffix is added. A
        // single page, as with no element selected, keeps the typed name, even its capital suffix.
        QTest::newRow("four pages") << 0b101 << "r.bmp" << QStringList{"r_1.bmp", "r_2.bmp", "r_3.bmp", "r_4.bmp"};
        QTest::newRow("typed without suffix") << 0b101 << "r" << QStringList{"r_1.bmp", "r_2.bmp", "r_3.bmp", "r_4.bmp"};
        QTest::newRow("one page") << 0 << "r.BMP" << QStringList{"r.BMP"};
    }
    void bmpPagesAreNumberedImages()
    {
        QFETCH(int, elements);
        QFETCH(QString, typed);
        QFETCH(QStringList, files);
        Iec::setSelectElements(unsigned(elements));
        QVERIFY(output(IBasePrintReport::Bmp, m_dir->filePath(typed)));
        QDir folder(m_dir->path());
        // Comparing the whole folder also shows that no unnumbered or left-over file was written.
        QCOMPARE(folder.entryList(QDir::Files, QDir::Name), files);
        for (const QString &name : files) {
            const QImage image(folder.filePath(name), "bmp");
            QCOMPARE(image.size(), QSize(IBasePrintReport::ImageWidth, IBasePrintReport::ImageHeight));
            // A pixel near the lower left corner tells that the page was filled with white.
            QCOMPARE(QColor(image.pixel(2, IBasePrintReport::ImageHeight - 3)), QColor(Qt::white));
            if (elements == 0)
                continue;
            // The title is centred on the page image.
            int left = image.width();
            int right = -1;
            // The four rows below the baseline take in what hangs under it, such as the brackets
            // of "(Average)".
            for (int y = 0; y < IBasePrintReport::TitleBaseline + 4; ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (qGray(image.pixel(x, y)) < 128) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            // Without a dark pixel, left is still the width and right is -1, so a missing title
            // fails here before its middle is worked out.
            QVERIFY(right > left);
            QVERIFY2(std::abs((left + right) / 2 - IBasePrintReport::ImageWidth / 2) <= 3,
                     qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
        }
    }

    void valueTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("λ above 1") << ExportIECReport::powerFactorText(1.2f, true) << "Error";
        QTest::newRow("λ NaN") << ExportIECReport::powerFactorText(std::nanf(""), true) << "Error";
        QTest::newRow("λ no record") << ExportIECReport::powerFactorText(0.5f, false) << "------";
        QTest::newRow("φ no record") << ExportIECReport::phaseText(10.0f, false) << QStringLiteral("------\u00B0");
        // A negative phase is shown as the letter D and the size without its sign, with two
        // decimals.
        QTest::newRow("φ -30") << ExportIECReport::phaseText(-30.0f, true) << QStringLiteral("D30.00\u00B0");
        QTest::newRow("limit title C2") << ExportIECReport::limitTitle(Iec::ClassC2) << "Limit(mA/W)";
        QTest::newRow("limit title C1") << ExportIECReport::limitTitle(Iec::ClassC1) << "Limit(%)";
        QTest::newRow("limit title A") << ExportIECReport::limitTitle(Iec::ClassA) << "Limit(A)";
    }
    void valueTexts()
    {
        QFETCH(QString, text);
        QTEST(text, "expected");
    }

    void graphScale_data()
    {
        QTest::addColumn<float>("peak");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("heightShare");
        constexpr int H = 370;
        // The full scale is 10 and the height covers ten decades. 0.001 is 10^-4 of it, four
        // decades down, so the share is 1 - 4/10 = 0.6, or 222 of 370 pixels.
        QTest::newRow("3.2 A, 1 mA") << 3.2f << 0.001 << 0.6;
        // A value above the full scale is held two pixels below the full height, at 368 of 370.
        QTest::newRow("3.2 A, 20 A") << 3.2f << 20.0 << double(H - 2) / H;
        QTest::newRow("3.2 A, below ten decades") << 3.2f << 1e-12 << 0.0;
    }
    void graphScale()
    {
        QFETCH(float, peak);
        QFETCH(double, value);
        QFETCH(double, heightShare);
        constexpr int H = 370;
        QCOMPARE(ExportIECReport::fullScaleFor(peak), 10.0f);
        QVERIFY(std::fabs(ExportIECReport::logHeight(value, 10.0f, H) - heightShare * H) < 1e-6);
        // A peak that is zero, negative, NaN or infinite gives a full scale of 0, which stands for
        // no scale.
        for (float none : {0.0f, -1.0f, std::nanf(""), INFINITY})
            QCOMPARE(ExportIECReport::fullScaleFor(none), 0.0f);
    }
};

int main(int argc, char *argv[])
{
    // The platform is chosen when QApplication is built, so this must come first; it lets the
    // widgets run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Built after the application and destroyed before it, as the widgets it owns need a living
    // QApplication.
    PrintReportTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_printreport.moc"
