#pragma once

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPrinter>
#include <QString>

#include <functional>
#include <memory>

// The base of the reports of the print panel: the page device (printer or
// page image), the output forms, page breaks with the BMP page files, and the
// blocks every report shares (title, label/value rows, comment, model row,
// progress). What a report shows of the models is taken on the GUI thread
// (`takeSnapshot`) before the export is queued to the report thread.
class IBasePrintReport : public QObject
{
    Q_OBJECT

public:
    enum OutputType { Paper = 0, Pdf = 1, Bmp = 2 };
    static constexpr int ImageWidth = 767;
    static constexpr int ImageHeight = 1070;
    // The printer's resolution: an A4 page of 794 x 1123 device pixels, on
    // which the reports' rows, drawn with the program's own fonts at fixed
    // pixel sizes, fit a page image as well.
    static constexpr int PrinterDpi = 96;
    static constexpr int PageTopAfterBreak = 40;
    static constexpr int TitleBaseline = 20;
    static constexpr int LeftLabelX = 40;
    static constexpr int LeftColonX = 170;
    static constexpr int LeftValueX = 180;
    static constexpr int RightLabelX = 380;
    static constexpr int CommentRows = 6;
    static constexpr int ProgressPauseMs = 200;
    static constexpr int HeaderProgress = 9;
    static constexpr int FirstElementProgress = 22;
    static constexpr int ElementProgressStep = 13;
    static constexpr int ElementCount = 8;
    // The title and comment before the user set them.
    static constexpr const char *DefaultTitle = "***** appliances";
    static constexpr const char *DefaultComment = "Online";

    IBasePrintReport();
    ~IBasePrintReport() override;

    virtual int measureWindow() const = 0;
    // The shown window is this report's.
    bool isCurrentWindow() const;
    // On the GUI thread, before an export is queued: whether the shown window
    // is this report's, and everything the report draws.
    void takeSnapshot();

    // The wiring name of element 0 to 7 from the analyzer; GUI thread.
    static QString wiringText(int element);
    // The name with the form's suffix (".pdf" or ".bmp", any case) added when it lacks it.
    static QString withSuffix(const QString &fileName, int type);
    // The stored form, 0 (paper) when outside 0 to 2.
    static int storedForm();
    // For tests: the print dialog's answer on paper output; the system dialog without it.
    using PrintDialogSeam = std::function<bool(QPrinter *)>;
    static void setPrintDialogSeam(PrintDialogSeam seam);
    // Benchmarks leave the pauses out.
    void setProgressPauseMs(int ms) { m_pauseMs = ms; }

public slots:
    void exportReport(int type, const QString &fileName);
    void exportReport(int type);

signals:
    void sigExportFinished();
    void sigUpdateProgress(int progress);
    // The PDF or a page image could not be written; the export ended without success.
    void sigExportFailed();

protected:
    // Collects what the subclass draws; GUI thread.
    virtual void takeReportSnapshot() = 0;
    // Draws every page of the report.
    virtual void printReport() = 0;

    // The page's width and height for centring, wrapping and breaks.
    int pageWidth() const;
    int pageHeight() const;
    void newPage();
    void drawTitleText(const QString &text, const QFont &font);
    // Label at 40, ":" at 170, value at 180, on the cursor's row.
    void drawLeftPair(const QString &label, const QString &value);
    // Draws the comment lines at 180 with `advance` after each, and takes at
    // least six rows; a comment of more lines takes them all.
    void drawComment(const std::function<void()> &advance);
    void pauseAndReportElement(int slot);
    // Sets the painter's pen to a copy of that colour when its colour differs.
    void setPenColor(const QColor &colour);
    bool failed() const { return m_failed; }
    int lineHeight() const { return m_painter.fontMetrics().height(); }

    // Made at the first export: a native printer asks the print system for
    // its printers, which the program's start need not wait for.
    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    QImage m_image;
    int m_y = 0;
    int m_pageCounter = 1;
    int m_type = Paper;
    QString m_fileName;

    // The shared part of the snapshot.
    bool m_isCurrent = false;
    QString m_title;
    QString m_comment;
    bool m_blackAndWhite = false;
    QString m_modelText;
    QDateTime m_printDate;

private:
    void exportPaper();
    void exportPdf();
    void exportBmp();
    QPrinter &printer();
    bool saveImage(const QString &name);
    QString pageFileName(int counter) const;

    bool m_failed = false;
    int m_pauseMs = ProgressPauseMs;
};
