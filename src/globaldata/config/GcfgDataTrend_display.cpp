// The trend cursors, the time axis and the display settings of the Form and
// Cursor pages.
#include "GcfgDataTrend.h"

#include "SettingsAccess.h"
#include "TrendKeys.h"

#include <QDebug>

using namespace TrendKeys;

namespace {

// Background command words by box index 0-2, style words by line flag.
const char *const BackgroundWords[] = {"SCALE", "GRID", "NONE"};
// Must match the number of entries in BackgroundWords, because setGriddingMode checks the box
// index against it before it indexes the array.
constexpr int BackgroundChoiceCount = 3;
constexpr const char *DotWord = "DOT";
constexpr const char *LineWord = "LINE";
// Upper bound that changeScreenNums applies to the requested number of screens.
constexpr int MaxScreens = 4;

} // namespace

// ---- Cursor page -------------------------------------------------------------------

void GcfgDataTrend::setCursorState(QVariant value, int channel)
{
    Q_UNUSED(channel)
    changeCursorOn(value.toBool());
}

void GcfgDataTrend::setLinkage(QVariant value, int channel)
{
    Q_UNUSED(channel)
    changeCursorLinkage(value.toBool());
}

void GcfgDataTrend::setMeasureItemC1(QVariant value, int channel)
{
    Q_UNUSED(channel)
    const int trend = cursorTargetIndex(value.toString());
    if (trend < 0)
        return;
    // Only a new target is stored and signalled, but the command below goes out even when the
    // cursor is already on this trend.
    if (trend != m_cursorOneObject)
        changeCursorOneObject(trend);
    // Trends are counted from 0 here and from 1 in the command, so trend index 0 is sent as 1.
    sendCommand(QString(TrendCommands::CursorOneItem).arg(trend + 1));
}

void GcfgDataTrend::setMeasureItemC2(QVariant value, int channel)
{
    Q_UNUSED(channel)
    const int trend = cursorTargetIndex(value.toString());
    if (trend < 0)
        return;
    if (trend != m_cursorTwoObject)
        changeCursorTwoObject(trend);
    sendCommand(QString(TrendCommands::CursorTwoItem).arg(trend + 1));
}

// Text that is not a number converts to 0, which puts the cursor at the left edge. All limiting
// and linkage handling is left to changeCursorOnePosition.
void GcfgDataTrend::setPositionC1(QVariant value, int channel)
{
    Q_UNUSED(channel)
    changeCursorOnePosition(value.toInt());
}

void GcfgDataTrend::setPositionC2(QVariant value, int channel)
{
    Q_UNUSED(channel)
    changeCursorTwoPosition(value.toInt());
}

void GcfgDataTrend::changeCursorOn(bool on)
{
    // The change functions return early on an unchanged value, so a repeated setting is neither
    // written nor signalled again.
    if (m_cursorOn == on)
        return;
    m_cursorOn = on;
    SettingsAccess::setValue(IsCursorOn, on);
    emit sigCursorStateChanged(on);
}

void GcfgDataTrend::changeCursorLinkage(bool linkage)
{
    if (m_cursorLinkage == linkage)
        return;
    m_cursorLinkage = linkage;
    SettingsAccess::setValue(IsCursorConnected, linkage);
    emit sigLinkageChanged(linkage);
}

void GcfgDataTrend::changeCursorOneObject(int trend)
{
    if (m_cursorOneObject == trend)
        return;
    m_cursorOneObject = trend;
    SettingsAccess::setValue(CursorOneObject, trend);
    emit sigMeasureItemC1Changed(trend);
}

void GcfgDataTrend::changeCursorTwoObject(int trend)
{
    if (m_cursorTwoObject == trend)
        return;
    m_cursorTwoObject = trend;
    SettingsAccess::setValue(CursorTwoObject, trend);
    emit sigMeasureItemC2Changed(trend);
}

// Derives both cursor times and their difference from the positions and the time per division. It
// has to run after a change to any of these, since the times are stored and not computed on
// reading.
void GcfgDataTrend::recomputeCursorTimes()
{
    const double screenSeconds = double(m_timePerDiv) * DivisionsPerScreen;
    // The position is taken as a fraction of m_maxRight and scaled by the seconds on one screen: a
    // cursor at half of m_maxRight stands at half the screen time. The cast makes the division a
    // floating-point one.
    m_cursorOneTime = double(m_cursorOnePosition) / m_maxRight * screenSeconds;
    m_cursorTwoTime = double(m_cursorTwoPosition) / m_maxRight * screenSeconds;
    // Negative when C2 stands to the left of C1.
    m_cursorDeltaTime = m_cursorTwoTime - m_cursorOneTime;
}

// Without linkage, C1 moves alone and the gap is measured anew. With linkage, the gap is fixed and
// C2 is moved along, which can in turn push C1 back from the requested position.
void GcfgDataTrend::changeCursorOnePosition(int position)
{
    if (position == m_cursorOnePosition)
        return;
    if (!m_cursorLinkage) {
        // The page that moved C1 sends its own command.
        m_cursorOnePosition = position;
        // The gap is signed, C2 minus C1: with C1 at 100 and C2 at 300 it is 200. It is updated
        // only while linkage is off, so linked moves cannot alter it.
        m_cursorGap = m_cursorTwoPosition - position;
        recomputeCursorTimes();
        SettingsAccess::setValue(CursorOnePosition, position);
        return;
    }
    // C2 follows at the held gap; only the follower is kept on the screen.
    const int follower = position + m_cursorGap;
    // C2 would pass the right edge, so it stops there and C1 is set back to keep the gap. With
    // m_maxRight 1000, a gap of 200 and C1 requested at 900, C2 would be at 1100; the result is C2
    // at 1000 and C1 at 800.
    if (follower > m_maxRight) {
        m_cursorTwoPosition = m_maxRight;
        m_cursorOnePosition = m_maxRight - m_cursorGap;
        // The stored C1 now differs from the requested position, so the corrected number is
        // written to the page.
        updatePage(CursorViewName, QStringLiteral("trend1Possion"), "text", QString::number(m_cursorOnePosition));
    } else if (follower < 0) {
        // Reached with a negative gap: with a gap of -200 and C1 requested at 100, C2 would be at
        // -100, so C2 becomes 0 and C1 becomes 200.
        m_cursorOnePosition = -m_cursorGap;
        m_cursorTwoPosition = 0;
        updatePage(CursorViewName, QStringLiteral("trend1Possion"), "text", QString::number(m_cursorOnePosition));
    } else {
        m_cursorOnePosition = position;
        m_cursorTwoPosition = follower;
    }
    recomputeCursorTimes();
    SettingsAccess::setValue(CursorOnePosition, m_cursorOnePosition);
    SettingsAccess::setValue(CursorTwoPosition, m_cursorTwoPosition);
    // C2 moved without the user touching it, so its field and the instrument have to be told from
    // here.
    updatePage(CursorViewName, QStringLiteral("trend2Possion"), "text", QString::number(m_cursorTwoPosition));
    sendCommand(QString(TrendCommands::CursorTwoPosition).arg(m_cursorTwoPosition));
}

// Mirror of changeCursorOnePosition, with C1 as the follower. A change to the edge handling of one
// has to be made in the other as well.
void GcfgDataTrend::changeCursorTwoPosition(int position)
{
    if (position == m_cursorTwoPosition)
        return;
    if (!m_cursorLinkage) {
        m_cursorTwoPosition = position;
        m_cursorGap = position - m_cursorOnePosition;
        recomputeCursorTimes();
        SettingsAccess::setValue(CursorTwoPosition, position);
        return;
    }
    // The gap is C2 minus C1, so it is subtracted here where the C1 move adds it.
    const int follower = position - m_cursorGap;
    // Needs a negative gap: with m_maxRight 1000, a gap of -200 and C2 requested at 900, C1 would
    // be at 1100, so C1 becomes 1000 and C2 becomes 800.
    if (follower > m_maxRight) {
        m_cursorOnePosition = m_maxRight;
        m_cursorTwoPosition = m_maxRight + m_cursorGap;
        updatePage(CursorViewName, QStringLiteral("trend2Possion"), "text", QString::number(m_cursorTwoPosition));
    } else if (follower < 0) {
        // With a gap of 200 and C2 requested at 100, C1 would be at -100, so C1 becomes 0 and C2
        // becomes 200.
        m_cursorOnePosition = 0;
        m_cursorTwoPosition = m_cursorGap;
        updatePage(CursorViewName, QStringLiteral("trend2Possion"), "text", QString::number(m_cursorTwoPosition));
    } else {
        m_cursorOnePosition = follower;
        m_cursorTwoPosition = position;
    }
    recomputeCursorTimes();
    SettingsAccess::setValue(CursorOnePosition, m_cursorOnePosition);
    SettingsAccess::setValue(CursorTwoPosition, m_cursorTwoPosition);
    updatePage(CursorViewName, QStringLiteral("trend1Possion"), "text", QString::number(m_cursorOnePosition));
    sendCommand(QString(TrendCommands::CursorOnePosition).arg(m_cursorOnePosition));
}

// ---- Form page -----------------------------------------------------------------------

void GcfgDataTrend::setTimeAxis(QVariant value, int channel)
{
    Q_UNUSED(channel)
    // The new time per division arrives with the instrument's report.
    const QString text = value.toString();
    // The text must equal a label exactly; a text without a match sends nothing.
    for (const TimeAxisChoice &choice : TimeAxisChoices) {
        if (text == QLatin1String(choice.label)) {
            sendCommand(QString(TrendCommands::TimePerDivision).arg(QLatin1String(choice.commandValue)));
            return;
        }
    }
}

void GcfgDataTrend::setGriddingMode(QVariant value, int channel)
{
    Q_UNUSED(value)
    if (channel < 0 || channel >= BackgroundChoiceCount) {
        qDebug() << "no trend background for box index" << channel;
        return;
    }
    // The box index counts from 0 and the stored mode from 1: index 1 stores mode 2 and sends
    // GRID.
    changeGriddingMode(channel + 1);
    sendCommand(QString(TrendCommands::Background).arg(QLatin1String(BackgroundWords[channel])));
}

void GcfgDataTrend::setWaveFillMode(QVariant value, int channel)
{
    Q_UNUSED(channel)
    const bool lines = value.toBool();
    changeTrendStyle(lines);
    sendCommand(QString(TrendCommands::Style).arg(QLatin1String(lines ? LineWord : DotWord)));
}

void GcfgDataTrend::setTrendScreens(QVariant value, int channel)
{
    Q_UNUSED(value)
    changeScreenNums(uchar(channel + 1));
}

void GcfgDataTrend::setHorScaleOn(QVariant value, int channel)
{
    Q_UNUSED(channel)
    changeScalingOn(value.toBool());
}

void GcfgDataTrend::setHorScaleState(QVariant value, int channel)
{
    setHorScaleOn(value, channel);
}

void GcfgDataTrend::setTrendInfoOn(QVariant value, int channel)
{
    Q_UNUSED(channel)
    changeTrendInfoOn(value.toBool());
}

void GcfgDataTrend::setTrendInfoState(QVariant value, int channel)
{
    setTrendInfoOn(value, channel);
}

void GcfgDataTrend::changeGriddingMode(int mode)
{
    if (m_griddingMode == unsigned(mode))
        return;
    m_griddingMode = unsigned(mode);
    SettingsAccess::setValue(BackgroundStyle, mode);
    emit sigGriddingChanged(mode);
}

void GcfgDataTrend::changeTrendStyle(bool lines)
{
    if (m_trendStyle == lines)
        return;
    m_trendStyle = lines;
    SettingsAccess::setValue(TrendStyle, lines);
    emit sigWaveStyleChanged(lines);
}

void GcfgDataTrend::changeScalingOn(bool on)
{
    if (m_scalingOn == on)
        return;
    m_scalingOn = on;
    SettingsAccess::setValue(IsScalingOn, on);
    emit sigHorScaleChanged(on);
}

void GcfgDataTrend::changeTrendInfoOn(bool on)
{
    if (m_trendInfoOn == on)
        return;
    m_trendInfoOn = on;
    SettingsAccess::setValue(IsTrendInfoOn, on);
    emit sigTrendInfoChanged(on);
}

void GcfgDataTrend::changeScreenNums(uchar count)
{
    // Limited before the comparison, so a request for 7 screens while 4 are set counts as no
    // change.
    count = qMin<uchar>(count, MaxScreens);
    if (m_screenNums == count)
        return;
    m_screenNums = count;
    SettingsAccess::setValue(ScreenNums, unsigned(count));
    emit sigTrendScreenChanged(count);
}

void GcfgDataTrend::changeTimePerDiv(int seconds)
{
    if (seconds <= 0) {
        qDebug() << "trend time per division" << seconds << "refused";
        return;
    }
    if (unsigned(seconds) == m_timePerDiv)
        return;
    // Has to be set before slotClearTrend, which ends in slotUpdateRateChanged and computes the
    // points per screen from this member.
    m_timePerDiv = unsigned(seconds);
    // Under hold the collected points are kept and the new value stays in memory without being
    // written to the settings. The cursor times and the signal follow in both cases.
    const bool hold = isHoldOn();
    if (!hold)
        slotClearTrend();
    recomputeCursorTimes();
    if (!hold)
        SettingsAccess::setValue(TimePerDiv, unsigned(seconds));
    emit sigSecDivChanged(seconds);
}
