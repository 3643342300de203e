/*
 * Carries one report from snapshot to finished output. The snapshot is taken on the GUI thread and
 * is good for a single export, which opens the painter on the printer, a PDF or the page image and
 * lets the subclass draw. Subclasses share the painter, the cursor and the page counter with this
 * code, and call for a new page when a page is full. A failed write is remembered in a flag that
 * stops the later steps and is reported just before the end of the export.
 */
#include "IBasePrintReport.h"

#include "ConfigModelHost.h"
#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "SaveBaseWorker.h"
#include "SettingsKeys.h"

#include <QDebug>
#include <QPrintDialog>
#include <QThread>

namespace {

const char ModelPrefix[] = "Corlan ";
const char PdfSuffix[] = ".pdf";
const char BmpSuffix[] = ".bmp";
// The length of BmpSuffix, which pageFileName cuts off; the two must change together.
constexpr int BmpSuffixLength = 4;
constexpr int CommentRightMargin = 50;
constexpr int BlackAndWhite = 1;

// A static inside the function is made at its first use, so it does not depend on the order in
// which other statics are initialised.
IBasePrintReport::PrintDialogSeam &printDialogSeam()
{
    static IBasePrintReport::PrintDialogSeam seam;
    return seam;
}

} // namespace

IBasePrintReport::IBasePrintReport()
    : m_image(ImageWidth, ImageHeight, QImage::Format_RGB32)
{
}

QPrinter &IBasePrintReport::printer()
{
    if (!m_printer) {
        m_printer.reset(new QPrinter(QPrinter::ScreenResolution));
        m_printer->setResolution(PrinterDpi);
    }
    return *m_printer;
}

IBasePrintReport::~IBasePrintReport() = default;

bool IBasePrintReport::isCurrentWindow() const
{
    return ConfigModelHost::currentWindowIndex() == measureWindow();
}

void IBasePrintReport::takeSnapshot()
{
    // For another window the rest of the snapshot is left as it was. That does no harm, because
    // exportReport does nothing while this flag is false.
    m_isCurrent = isCurrentWindow();
    if (!m_isCurrent)
        return;
    m_title = ConfigModelHost::configurationValue(SettingsKeys::PrintReportTitle, QLatin1String(DefaultTitle)).toString();
    m_comment =
        ConfigModelHost::configurationValue(SettingsKeys::PrintReportComment, QLatin1String(DefaultComment)).toString();
    m_blackAndWhite = ConfigModelHost::configurationValue(SettingsKeys::PrintReportColor, 0).toInt() == BlackAndWhite;
    ConnectManager *connection = ConnectManager::instance();
    // Without a connection the text is the prefix alone.
    m_modelText = QLatin1String(ModelPrefix) + (connection ? connection->modelName().trimmed() : QString());
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    // Without an analyzer the date is a null QDateTime.
    m_printDate = analyzer ? analyzer->dataDateTime() : QDateTime();
    takeReportSnapshot();
}

QString IBasePrintReport::wiringText(int element)
{
    return SaveBaseWorker::wiringName(element);
}

// For PDF, "a" becomes "a.pdf" and "a.PDF" stays. For BMP, "a.pdf" becomes "a.pdf.bmp", since an
// extension of another kind is kept as part of the name.
QString IBasePrintReport::withSuffix(const QString &fileName, int type)
{
    const QLatin1String suffix(type == Pdf ? PdfSuffix : BmpSuffix);
    if (type == Paper || fileName.isEmpty() || fileName.endsWith(suffix, Qt::CaseInsensitive))
        return fileName;
    return fileName + suffix;
}

int IBasePrintReport::storedForm()
{
    const int form = ConfigModelHost::configurationValue(SettingsKeys::PrintReportForm, Paper).toInt();
    // The range test relies on Paper and Bmp being the lowest and the highest value of the enum.
    return form >= Paper && form <= Bmp ? form : Paper;
}

void IBasePrintReport::setPrintDialogSeam(PrintDialogSeam seam)
{
    // An empty function brings the system dialog back.
    printDialogSeam() = std::move(seam);
}

void IBasePrintReport::exportReport(int type)
{
    exportReport(type, QString());
}

void IBasePrintReport::exportReport(int type, const QString &fileName)
{
    // Returns without any signal. A request may reach several reports at once, and only the one
    // whose window was current answers it, so the end of an export is announced once.
    if (!m_isCurrent)
        return;
    // Uses the snapshot up: another export needs takeSnapshot first.
    m_isCurrent = false;
    m_pageCounter = 1;
    m_type = type;
    m_fileName = withSuffix(fileName, type);
    m_failed = false;
    if (type == Paper)
        exportPaper();
    else if (type == Pdf)
        exportPdf();
    else
        exportBmp();
    // Failure is announced before the end. The end follows in every case from here on, also when
    // the print dialog was cancelled.
    if (m_failed)
        emit sigExportFailed();
    emit sigExportFinished();
}

void IBasePrintReport::exportPaper()
{
    // PDF output uses the same printer object, so the native format has to be set back here.
    printer().setOutputFormat(QPrinter::NativeFormat);
    const PrintDialogSeam &seam = printDialogSeam();
    bool accepted = false;
    if (seam) {
        accepted = seam(&printer());
    } else {
        // A dialog may run only on the GUI thread, so paper output has to be called there
        // directly.
        QPrintDialog dialog(&printer());
        accepted = dialog.exec() == QDialog::Accepted;
    }
    // Cancelling is not a failure, so m_failed stays false.
    if (!accepted)
        return;
    // Set after the dialog, so A4 holds whatever size was picked there.
    printer().setPageSize(QPageSize(QPageSize::A4));
    if (!m_painter.begin(&printer())) {
        m_failed = true;
        return;
    }
    m_painter.save();
    printReport();
    m_painter.restore();
    m_painter.end();
}

void IBasePrintReport::exportPdf()
{
    // Format and file name must be set before the painter begins, as QPrinter does not change them
    // during a job.
    printer().setOutputFormat(QPrinter::PdfFormat);
    printer().setOutputFileName(m_fileName);
    printer().setPageSize(QPageSize(QPageSize::A4));
    if (!m_painter.begin(&printer())) {
        qWarning().noquote() << "Cannot write the report" << m_fileName;
        m_failed = true;
        return;
    }
    printReport();
    m_painter.end();
}

void IBasePrintReport::exportBmp()
{
    // The image is used again for each export and still holds the last page of the one before.
    m_image.fill(Qt::white);
    if (!m_painter.begin(&m_image)) {
        m_failed = true;
        return;
    }
    m_painter.save();
    printReport();
    m_painter.restore();
    m_painter.end();
    // newPage has saved the earlier pages, and the last one is saved here. A single page keeps the
    // plain name "r.bmp", while three pages give "r_1.bmp", "r_2.bmp" and "r_3.bmp".
    if (!m_failed)
        saveImage(m_pageCounter < 2 ? m_fileName : pageFileName(m_pageCounter));
}

QString IBasePrintReport::pageFileName(int counter) const
{
    return m_fileName.left(m_fileName.length() - BmpSuffixLength) + QLatin1Char('_') + QString::number(counter)
           + QLatin1String(BmpSuffix);
}

bool IBasePrintReport::saveImage(const QString &name)
{
    if (m_image.save(name, "bmp"))
        return true;
    qWarning().noquote() << "Cannot write the report page" << name;
    m_failed = true;
    return false;
}

// A BMP page is the page image: its rows break and its title centres by the
// image, not by the printer's page, which is larger.
int IBasePrintReport::pageWidth() const
{
    // Reads m_printer directly, which works because paper and PDF output have made it through
    // printer() before they draw. A page image needs no printer at all.
    return m_type == Bmp ? ImageWidth : m_printer->pageRect(QPrinter::DevicePixel).toRect().width();
}

int IBasePrintReport::pageHeight() const
{
    return m_type == Bmp ? ImageHeight : m_printer->pageRect(QPrinter::DevicePixel).toRect().height();
}

void IBasePrintReport::newPage()
{
    if (m_type == Bmp) {
        // Saved under the counter before it is raised, so the first page gets number 1. A failure
        // is kept in m_failed, which the drawing code can ask for with failed().
        saveImage(pageFileName(m_pageCounter));
        m_painter.eraseRect(0, 0, ImageWidth, ImageHeight);
    } else {
        m_printer->newPage();
    }
    ++m_pageCounter;
    // The cursor jumps back to the top, so a y kept from before the call is no longer valid.
    m_y = PageTopAfterBreak;
}

void IBasePrintReport::drawTitleText(const QString &text, const QFont &font)
{
    m_y = TitleBaseline;
    m_painter.setFont(font);
    const QRect bounds = m_painter.fontMetrics().boundingRect(text);
    const int width = bounds.right() - bounds.left() + 1;
    // On a page image of 767 pixels a title 200 wide starts at 383.5 - 100, cut to 283. The title
    // font stays set, so the caller has to choose the next one.
    m_painter.drawText(int(pageWidth() * 0.5 - width / 2), m_y, text);
}

void IBasePrintReport::drawLeftPair(const QString &label, const QString &value)
{
    m_painter.drawText(LeftLabelX, m_y, label);
    m_painter.drawText(LeftColonX, m_y, QStringLiteral(":"));
    m_painter.drawText(LeftValueX, m_y, value);
}

void IBasePrintReport::drawComment(const std::function<void()> &advance)
{
    m_painter.drawText(LeftLabelX, m_y, QStringLiteral("Comment"));
    m_painter.drawText(LeftColonX, m_y, QStringLiteral(":"));
    // 767 - 180 - 50 = 537 pixels on a page image.
    const int maxWidth = int(pageWidth() - LeftValueX - CommentRightMargin);
    const QFontMetrics metrics = m_painter.fontMetrics();
    int rows = 0;
    int start = 0;
    // Draws the characters from start up to, but not including, end, without a closing line break.
    // It then moves start, so the next row begins where this one stopped. An empty line still
    // takes its row.
    const auto drawLine = [&](int end) {
        QString line = m_comment.mid(start, end - start);
        if (line.endsWith(QLatin1Char('\n')))
            line.chop(1);
        m_painter.drawText(LeftValueX, m_y, line);
        advance();
        ++rows;
        start = end;
    };
    for (int c = 0; c < m_comment.size(); ++c) {
        if (m_comment.at(c) == QLatin1Char('\n')) {
            drawLine(c + 1);
            continue;
        }
        const QRect bounds = metrics.boundingRect(m_comment.mid(start, c - start + 1));
        // The character that reaches the limit stays on the row, hence c + 1. Rows break at that
        // character, even within a word.
        if (bounds.width() >= maxWidth)
            drawLine(c + 1);
    }
    if (start < m_comment.size())
        drawLine(m_comment.size());
    // A comment of two rows is followed by four empty ones, so what comes below starts at the same
    // height for every comment of up to six rows.
    for (; rows < CommentRows; ++rows)
        advance();
}

void IBasePrintReport::setPenColor(const QColor &colour)
{
    if (m_painter.pen().color() == colour)
        return;
    // Changes a copy of the pen, which keeps its width and style.
    QPen pen = m_painter.pen();
    pen.setColor(colour);
    m_painter.setPen(pen);
}

void IBasePrintReport::pauseAndReportElement(int slot)
{
    if (m_pauseMs > 0)
        QThread::msleep(ulong(m_pauseMs));
    // Slot 0 reports 22 and slot 2 reports 22 + 2 * 13 = 48.
    emit sigUpdateProgress(FirstElementProgress + ElementProgressStep * slot);
}
