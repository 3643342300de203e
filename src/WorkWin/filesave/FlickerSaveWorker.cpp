/*
 * Writes one flicker CSV for each request: the header and total judgement, then a block for each
 * measured element, with progress sent along the way. The section writers take their data from
 * m_results and append to one shared stream, so the file must be open and the results stored
 * before any of them runs, and their order is the order in the file. A save that fails reports it
 * first, and the finish signal follows in either case.
 */
#include "FlickerSaveWorker.h"

#include <QDebug>
#include <QStringList>
#include <QThread>

FlickerSaveWorker::FlickerSaveWorker() = default;

void FlickerSaveWorker::writeLine(const QStringList &cells)
{
    // Cells are not quoted, so an ASCII comma inside one would start a new column; the d(t) texts
    // use the full-width comma instead. An empty list gives a blank line.
    m_csvStream << cells.join(QLatin1Char(',')) << LineEnd;
}

void FlickerSaveWorker::onStoreCsvFile(const QString &fileName, const FlickerResults &results)
{
    qDebug() << "onStoreCsvFile begin";
    if (!openCsvFile(fileName)) {
        emit sigSaveFailed();
        // The saver opened its progress display before the request was queued, and this signal
        // hides it, so it is needed on failure too.
        emit sigConvertFinished();
        return;
    }
    m_results = results;
    // The mask is ignored by this writer; the measured elements are picked in the loop below.
    writeCsv(0);
    writeLine({QStringLiteral("Total Element"), flickerTotalResultText(m_results)});
    writeLine({});
    emit sigUpdateProgress(HeaderProgress);
    const int measured = flickerMeasuredElements(m_results);
    for (int e = 0; e < ElementCount; ++e) {
        if (measured & (1 << e)) {
            writeElementInfo(e);
            writeJudgement(e);
            writeValueTable(e);
        }
        // The pause and the progress step also apply to elements that were not measured, so the
        // progress moves evenly: 22 for the first slot, then 35, then 48.
        if (m_elementPauseMs > 0)
            QThread::msleep(ulong(m_elementPauseMs));
        emit sigUpdateProgress(FirstElementProgress + ElementProgressStep * e);
    }
    // The stream's status is read before closing and the file's error after it, so that an error
    // raised by the closing itself is reported as well.
    const bool written = m_csvStream.status() == QTextStream::Ok;
    closeCsvFile();
    if (!written || m_csvFile.error() != QFileDevice::NoError)
        emit sigSaveFailed();
    emit sigConvertFinished();
    qDebug() << "onStoreCsvFile end";
}

void FlickerSaveWorker::writeCsv(int elementMask)
{
    Q_UNUSED(elementMask)
    const FlickerResults &r = m_results;
    writeLine({QStringLiteral("MeasureDate"), flickerMeasureDateText(r)});
    writeLine({QStringLiteral("saveDate"), flickerSaveDateText(r)});
    writeLine({});
    writeLine({QStringLiteral("Regulation"), QStringLiteral("IEC61000-3-3Ed3.0")});
    // The empty first cell puts the second standard under the first one.
    writeLine({QString(), QStringLiteral("IEC61000-4-15 Ed2.0")});
    writeLine({QStringLiteral("Interval"), QString::number(flickerInterval(r)) + QLatin1String("sec")});
    writeLine({QStringLiteral("Count"), QString::number(flickerCount(r))});
    writeLine({QStringLiteral("Model"), flickerModelText(r)});
    writeLine({});
}

void FlickerSaveWorker::writeElementInfo(int element)
{
    const FlickerResults &r = m_results;
    const QString number = QString::number(element + 1);
    writeLine({QStringLiteral("Element"), number});
    writeLine({QStringLiteral("Wiring"), r.wiring[element]});
    writeLine({QStringLiteral("Voltage Range"), flickerRangeText(r, element)});
    writeLine({flickerUnModeText(r), flickerUnValueText(r, element)});
    writeLine({QStringLiteral("Voltage U") + number, flickerElementVoltageText(r, element)});
    writeLine({QStringLiteral("Set Frequency"), flickerFrequencyChoiceText(r)});
    writeLine({QStringLiteral("Frequency U") + number, flickerElementFrequencyText(r, element)});
    writeLine({QStringLiteral("dmin"), flickerDminText(r)});
    writeLine({QStringLiteral("Element"), flickerElementResultText(r, element)});
}

void FlickerSaveWorker::writeJudgement(int element)
{
    const FlickerResults &r = m_results;
    const int dec = flickerLimitDecimals(r);
    // The order must follow the item indexes, since the same index picks the limit text and its
    // judgement.
    const QString limits[FlickerResults::ItemCount] = {flickerDcLimitText(r, dec), flickerDmaxLimitText(r, dec),
                                                       flickerDtLimitText(r, dec), flickerPstLimitText(r, dec),
                                                       flickerPltLimitText(r, dec)};
    for (int item = 0; item < FlickerResults::ItemCount; ++item)
        writeLine({limits[item], flickerItemResultText(r, element, item)});
}

void FlickerSaveWorker::writeValueTable(int element)
{
    const FlickerResults &r = m_results;
    const int count = flickerCount(r);
    writeLine({QStringLiteral("No."), QStringLiteral("Dc[%]"), QStringLiteral("Dmax[%]"),
               QStringLiteral("d(t)[ms\uFF0C%]"), QStringLiteral("Pst")});
    // A period without a record still gets its numbered line, with empty value cells, so the table
    // has as many lines as the count.
    for (int period = 1; period <= count; ++period) {
        QStringList cells{QString::number(period)};
        for (int item = FlickerResults::Dc; item <= FlickerResults::Pst; ++item)
            cells << flickerPeriodValueText(r, element, item, period, true);
        writeLine(cells);
    }
    // Three empty cells place the label under the d(t) column and the value under Pst. The value
    // is the one held by the last period.
    writeLine({QString(), QString(), QString(), QStringLiteral("Plt"),
               flickerPeriodValueText(r, element, FlickerResults::Plt, count, true)});
    writeLine({});
}
