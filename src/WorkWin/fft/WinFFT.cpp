/*
 * Stacks the spectrum plotters in a black frame and floats a readout of two cursors over them. The
 * settings come from the shared GcfgDataFFT model, whose signals restack the plotters or ask for a
 * repaint. Both paintEvent and repaintPlots end in plotCursorInfo, which reads the cursors from
 * the model afresh, turns them into text and places the box. A context menu request opens a
 * separate setting window owned by this one, and a resize sets the model's number of FFT points
 * unless storing or integration is under way.
 */
#include "WinFFT.h"

#include "GPowerAnalyzer.h"
#include "GcfgDataFFT.h"
#include "GcfgDataInteg.h"
#include "GcfgStoreSetting.h"
#include "NumericValueFormat.h"
#include "ValueFormat.h"
#include "WinFFTSetting.h"
#include "WinFFT_Plotter.h"
#include "WinNumeric.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int PlotMargin = 1;
constexpr int BoxWidth = 200;
constexpr int BoxHeight = 128;
constexpr int LabelLeftMargin = 3;
constexpr const char *LabelStyle = "font-size:16px;";
constexpr const char *FrameStyle = "background-color:black";
constexpr const char *ReadoutFontFamily = "Arial";
constexpr int ReadoutFontPointSize = 15;
constexpr int LargeFontPixels = 15;
constexpr int MediumFontPixels = 13;
constexpr int SmallFontPixels = 12;
// The box stands this far (in reference pixels) from the right and bottom edges.
constexpr double BoxRightOffset = 300.0;
constexpr double BoxBottomOffset = 20.0;
// One line more than the six readout rows, which leaves spare height below the text.
constexpr int BoxTextLines = 7;
constexpr int FrequencyDecimals = 3;
constexpr const char *FrequencyUnit = "Hz";
// Kind outside voltage, current and power: formatted by the value alone.
constexpr int RangeFreeKind = -1;

// The order is tied to the label indexes: row r has its caption in label 2r and its value in label
// 2r + 1. Moving a caption without its value index would put a number beside the wrong name.
const char *const ReadoutCaptions[WinFFT::ReadoutRows] = {"Y+ : ", "Yx : ", "ΔY : ", "X+ : ", "Xx : ", "ΔX : "};

// These objects bypass the element ranges in both amplitudeText and amplitudeDecimals, so a
// cursor's value and the difference treat them alike.
bool isMotorSource(int object)
{
    return object == GcfgDataFFT::TorqueObject || object == GcfgDataFFT::SecondMotorObject;
}

// A cursor's trace and source as far as they can be read.
struct CursorSource
{
    bool usable = false;
    int object = 0;
    bool visible = false;
    QString unit;
};

// Checks the trace before its setting is read, and the object before the unit is read. A failed
// check returns the defaults, whose usable = false keeps plotCursorInfo from using the object or
// unit.
CursorSource cursorSource(const GcfgDataFFT &model, int trace)
{
    CursorSource source;
    // A stored trace or source out of range reads nothing.
    if (!GcfgDataFFT::isValidWindow(trace))
        return source;
    const GcfgDataFFT::FFTWindowSetting setting = model.getFFTSetting(trace);
    if (!GcfgDataFFT::isValidObject(setting.objectIndex))
        return source;
    source.usable = true;
    source.object = setting.objectIndex;
    source.visible = setting.isVisible;
    source.unit = model.getUnit(trace);
    return source;
}

} // namespace

// The helpers run in a fixed order: createWidgets makes the objects the other steps fill and
// connect, and the closing slot call puts the plotters for the model's present division into the
// grid without waiting for a signal.
WinFFT::WinFFT(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("FFT"));
    settingWidget = new WinFFTSetting;
    createWidgets();
    initLayouts();
    initCursorLabels();
    connectSignals();
    frame->setLayout(plotLayout);
    mainLayout->addWidget(frame);
    setLayout(mainLayout);
    slotFFTScreenDivisionChanged();
}

WinFFT::~WinFFT()
{
    // The setting window was created without a parent, so Qt does not delete it along with this
    // widget.
    delete settingWidget;
}

void WinFFT::createWidgets()
{
    frame = new QFrame(this);
    for (int i = 0; i < PlotterCount; ++i) {
        plotters[i] = new WinFFT_Plotter;
        // With the frame as parent before the first show(), a plotter cannot appear as a window of
        // its own. It keeps that parent while it is out of the grid.
        plotters[i]->setParent(frame);
        plotters[i]->setIndex(i);
    }
    plotLayout = new QGridLayout;
    // Belongs to the window and not to a layout, so plotCursorInfo can move it freely above the
    // plots.
    cursorBox = new QLabel(this);
    mainLayout = new QVBoxLayout;
    cursorLayout = new QGridLayout;
}

void WinFFT::initLayouts()
{
    plotLayout->setContentsMargins(PlotMargin, PlotMargin, PlotMargin, PlotMargin);
    plotLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    frame->setStyleSheet(QString::fromLatin1(FrameStyle));
}

void WinFFT::initCursorLabels()
{
    cursorBox->setAttribute(Qt::WA_TranslucentBackground);
    // This size stays as it is; later passes only move the box.
    cursorBox->setGeometry(0, 0, BoxWidth, BoxHeight);
    cursorLayout->setContentsMargins(0, 0, 0, 0);
    cursorLayout->setSpacing(0);
    for (int i = 0; i < ReadoutLabelCount; ++i) {
        QLabel *label = new QLabel;
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setContentsMargins(LabelLeftMargin, 0, 0, 0);
        label->setStyleSheet(QString::fromLatin1(LabelStyle));
        cursorLabels[i] = label;
    }
    for (int row = 0; row < ReadoutRows; ++row) {
        QLabel *caption = cursorLabels[2 * row];
        // The captions contain Δ, which Latin-1 lacks, so they are read as UTF-8.
        caption->setText(QString::fromUtf8(ReadoutCaptions[row]));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cursorLayout->addWidget(caption, row, 0);
        cursorLayout->addWidget(cursorLabels[2 * row + 1], row, 1);
    }
    cursorBox->setLayout(cursorLayout);
}

// Runs once, from the constructor, so the model has to exist before this window is built;
// otherwise the window stays unconnected.
void WinFFT::connectSignals()
{
    GcfgDataFFT *model = GcfgDataFFT::instance();
    if (!model)
        return;
    connect(model, &GcfgDataFFT::sigFFTCfgDataInit, this, &WinFFT::slotFFTScreenDivisionChanged);
    connect(model, &GcfgDataFFT::sigFFTScreenDivisionChanged, this, &WinFFT::slotFFTScreenDivisionChanged);
    connect(model, &GcfgDataFFT::sigFFTDisplaySettingChanged, this, &WinFFT::slotFFTDisplaysettingChanged);
    connect(model, &GcfgDataFFT::sigFFTSettingChanged, this, &WinFFT::slotFFTDisplaysettingChanged);
    // Turning the cursors on or off only schedules a paint; paintEvent then shows or hides the box
    // through plotCursorInfo.
    connect(model, &GcfgDataFFT::sigFFTCursorOnoffChanged, this, QOverload<>::of(&WinFFT::update));
    connect(model, &GcfgDataFFT::sigFFTSettingInit2Def, this, &WinFFT::slotFFTScreenDivisionChanged);
}

// Passes over plotters that the current division hides, then brings the readout up to date
// directly instead of waiting for this window's next paint.
void WinFFT::repaintPlots()
{
    for (WinFFT_Plotter *plotter : plotters) {
        if (plotter->isVisible())
            plotter->refresh();
    }
    plotCursorInfo();
}

void WinFFT::closeSettingWidget()
{
    if (settingWidget)
        settingWidget->close();
}

void WinFFT::updateLanguage()
{
    if (settingWidget)
        settingWidget->retranslate();
}

// Empties the grid first, so plotters from a larger division do not linger. For a division of 2,
// plotters 0 and 1 return to rows 0 and 1 with equal height.
void WinFFT::slotFFTScreenDivisionChanged()
{
    const GcfgDataFFT *model = GcfgDataFFT::instance();
    const int division = model ? model->getScreenDivision() : 0;
    for (WinFFT_Plotter *plotter : plotters) {
        plotLayout->removeWidget(plotter);
        plotter->hide();
    }
    // An unsupported division, or the 0 used when there is no model, leaves every plotter hidden.
    if (division != 1 && division != 2 && division != PlotterCount)
        return;
    // Covers all rows, not just the used ones, so that a row left over from a larger division
    // gives up its share of the height.
    for (int row = 0; row < PlotterCount; ++row)
        plotLayout->setRowStretch(row, row < division ? 1 : 0);
    for (int row = 0; row < division; ++row) {
        plotLayout->addWidget(plotters[row], row, 0);
        plotters[row]->show();
    }
}

void WinFFT::slotFFTDisplaysettingChanged()
{
    for (WinFFT_Plotter *plotter : plotters)
        plotter->update();
}

int WinFFT::readoutFontPixelSize(int windowWidth)
{
    const double ratio = windowWidth / GPowerAnalyzer::referencePlotWidth();
    if (ratio > 0.8 && ratio < 1.2)
        return LargeFontPixels;
    if (ratio > 0.5 && ratio < 0.8)
        return MediumFontPixels;
    return SmallFontPixels;
}

// Returns the amplitude without its unit, which the caller appends. WinNumeric does the formatting
// when there is one; the fallback handles NaN and the sign itself and formats only the magnitude.
QString WinFFT::amplitudeText(float value, int object)
{
    // Elements count from 1 in the model and from 0 here: element 1 becomes index 0.
    const int element = GcfgDataFFT::getElementOfObject(object) - 1;
    // The motor's amplitudes have no element range: channel 8 would be
    // wiring group ΣA.
    const int unitGroup = isMotorSource(object) ? RangeFreeKind : itemUnitGroup(GcfgDataFFT::getObjectKind(object));
    if (const WinNumeric *numeric = WinNumeric::current())
        return numeric->formatMeasureValue(value, false, element, unitGroup, true, QString());
    if (std::isnan(value))
        return InvalidValueMark;
    const QString text = formatValueWithUnit(std::fabs(value), QString());
    return value < 0 ? QLatin1Char('-') + text : text;
}

// Decimals for the amplitude difference. Without an element range they follow the display
// resolution: a resolution of 5 gives 4 decimals.
int WinFFT::amplitudeDecimals(int object)
{
    const WinNumeric *numeric = WinNumeric::current();
    if (isMotorSource(object) || !numeric)
        return displayResolution() - 1;
    const int element = GcfgDataFFT::getElementOfObject(object) - 1;
    return resolutionDecimals(
        numeric->channelRangeDecadeClass(element, itemUnitGroup(GcfgDataFFT::getObjectKind(object))));
}

void WinFFT::showReadout(int label, const QString &text)
{
    // This is reached on every paint, so a label whose text has not changed is left alone.
    if (cursorLabels[label]->text() != text)
        cursorLabels[label]->setText(text);
}

// Rebuilds the whole readout from the model, so it can be called at any time and any number of
// times. It sets up the font, hides the box if the cursors are off, fills the texts, and finally
// places the box.
void WinFFT::plotCursorInfo()
{
    const int w = width();
    const int h = height();
    const double ratio = w / GPowerAnalyzer::referencePlotWidth();
    const int pixelSize = readoutFontPixelSize(w);
    // The font is built and measured only when the size step changes; the line height is kept for
    // placing the box on later passes.
    if (pixelSize != readoutPixelSize) {
        QFont font(QString::fromLatin1(ReadoutFontFamily), ReadoutFontPointSize);
        font.setPixelSize(pixelSize);
        cursorBox->setFont(font);
        readoutPixelSize = pixelSize;
        readoutLineHeight = QFontMetrics(font).height();
    }

    const GcfgDataFFT *model = GcfgDataFFT::instance();
    if (!model || !model->getCursorOnoff()) {
        cursorBox->hide();
        return;
    }
    cursorBox->show();

    const CursorSource source1 = cursorSource(*model, model->getC1Trace());
    const CursorSource source2 = cursorSource(*model, model->getC2Trace());
    const QPair<unsigned, unsigned> scope = model->getScope();
    const float first = float(scope.first);
    const float last = float(scope.second);
    const float freq1 = model->getC1Freq();
    const float freq2 = model->getC2Freq();
    // A cursor reads out only if its trace is usable and shown, the model calls it valid, and its
    // frequency lies in the scope, both ends included. With a scope of 0 to 100, a cursor at 100
    // reads and one at 100.5 does not.
    const bool readable1 =
        source1.usable && source1.visible && model->isC1Valid() && first <= freq1 && freq1 <= last;
    const bool readable2 =
        source2.usable && source2.visible && model->isC2Valid() && first <= freq2 && freq2 <= last;
    const QString hertz = QString::fromLatin1(FrequencyUnit);

    if (readable1) {
        showReadout(C1Value, amplitudeText(model->getC1Value(), source1.object) + source1.unit);
        showReadout(C1Freq, formatDisplayValueWithDecimals(freq1, FrequencyDecimals) + hertz);
    } else {
        // A difference needs both cursors, so one unreadable cursor also blanks both differences,
        // while the other cursor keeps its own two values.
        for (int label : {C1Value, DeltaY, C1Freq, DeltaX})
            showReadout(label, InvalidValueMark);
    }
    if (readable2) {
        showReadout(C2Value, amplitudeText(model->getC2Value(), source2.object) + source2.unit);
        showReadout(C2Freq, formatDisplayValueWithDecimals(freq2, FrequencyDecimals) + hertz);
    } else {
        for (int label : {C2Value, DeltaY, C2Freq, DeltaX})
            showReadout(label, InvalidValueMark);
    }
    if (readable1 && readable2) {
        const float deltaY = std::fabs(model->getC2Value() - model->getC1Value());
        // The finer of the two resolutions is used: sources with 2 and 4 decimals give a
        // difference with 4.
        const int decimals = std::max(amplitudeDecimals(source1.object), amplitudeDecimals(source2.object));
        QString text = formatDisplayValueWithDecimals(deltaY, decimals);
        // With differing units the difference belongs to neither, so it is shown as a bare number.
        if (source1.unit == source2.unit)
            text += source1.unit;
        showReadout(DeltaY, text);
        const float deltaX = std::fabs(freq2 - freq1);
        showReadout(DeltaX, formatDisplayValueWithDecimals(deltaX, FrequencyDecimals) + hertz);
    }

    // The offsets fix the box's top left corner, and both scale with the width. At ratio 1 and a
    // line height of 18, it lies 300 pixels from the right edge and 20 + 7 * 18 = 146 above the
    // bottom.
    cursorBox->move(int(w - BoxRightOffset * ratio), int(h - BoxBottomOffset * ratio - BoxTextLines * readoutLineHeight));
    cursorBox->raise();
}

void WinFFT::paintEvent(QPaintEvent *event)
{
    if (!event)
        return;
    QWidget::paintEvent(event);
    plotCursorInfo();
}

// The point count stays untouched while the store state is other than Reset or an integration
// runs. A missing store or integration object counts as idle.
void WinFFT::resizeEvent(QResizeEvent *event)
{
    const GcfgStoreSetting *store = GcfgStoreSetting::instance();
    const GcfgDataInteg *integ = GcfgDataInteg::instance();
    const bool storing = store && store->state() != GcfgStoreSetting::Reset;
    const bool integrating = integ && integ->isIntegrating();
    if (!storing && !integrating) {
        if (GcfgDataFFT *model = GcfgDataFFT::instance())
            model->setNumOfFFTPoints(DisplayPoints);
    }
    QWidget::resizeEvent(event);
}

void WinFFT::contextMenuEvent(QContextMenuEvent *event)
{
    // Accepting the event keeps it from going on to the parent widget.
    event->accept();
    if (GcfgDataFFT *model = GcfgDataFFT::instance())
        model->refreshGui(0);
    settingWidget->show();
}

void WinFFT::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
}
