#pragma once

#include <QWidget>

#include <array>

class QFrame;
class QGridLayout;
class QLabel;
class QVBoxLayout;
class WinFFT_Plotter;
class WinFFTSetting;

// The FFT measurement window: four FFT plotters in a black frame, of which the
// model's screen division shows one, two or four, and the translucent readout
// of the two FFT cursors near the lower right corner. The session creates it
// once, at the first complete data frame; it follows the FFT model's signals
// and sends nothing.
class WinFFT : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PlotterCount = 4;
    // Captions in the even, values in the odd labels, one row per pair.
    static constexpr int ReadoutRows = 6;
    static constexpr int ReadoutLabelCount = 2 * ReadoutRows;
    enum ReadoutValue { C1Value = 1, C2Value = 3, DeltaY = 5, C1Freq = 7, C2Freq = 9, DeltaX = 11 };
    // The point count the window asks of the model on resizing.
    static constexpr int DisplayPoints = 1501;

    explicit WinFFT(QWidget *parent = nullptr);
    ~WinFFT() override;

    // A frame's repaint: the shown plotters and the cursor readout, not the
    // window and the parents beneath it.
    void repaintPlots();
    void closeSettingWidget();
    void updateLanguage();

    WinFFT_Plotter *plotter(int index) const { return plotters[index]; }
    const QLabel *readoutLabel(int index) const { return cursorLabels[index]; }
    const QLabel *readoutBox() const { return cursorBox; }
    WinFFTSetting *settingPage() const { return settingWidget; }

    // Pixel size of the readout font for a window width.
    static int readoutFontPixelSize(int windowWidth);

signals:
    void sigFFTHomesettingChanged();

public slots:
    void slotFFTScreenDivisionChanged();
    void slotFFTDisplaysettingChanged();
    void plotCursorInfo();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createWidgets();
    void initLayouts();
    void initCursorLabels();
    void connectSignals();
    // The amplitude text of a cursor on a source, formatted by its range.
    static QString amplitudeText(float value, int object);
    static int amplitudeDecimals(int object);
    // A label takes a text only when it differs: a new text lays the box out again.
    void showReadout(int label, const QString &text);

    QGridLayout *plotLayout = nullptr;
    QLabel *cursorBox = nullptr;
    QGridLayout *cursorLayout = nullptr;
    std::array<QLabel *, ReadoutLabelCount> cursorLabels = {};
    QFrame *frame = nullptr;
    QVBoxLayout *mainLayout = nullptr;
    std::array<WinFFT_Plotter *, PlotterCount> plotters = {};
    // A panel of its own, without parent; the window deletes it.
    WinFFTSetting *settingWidget = nullptr;
    // The readout font of the last painting, kept while the width keeps its size.
    int readoutPixelSize = 0;
    int readoutLineHeight = 0;
};
