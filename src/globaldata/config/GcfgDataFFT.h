#pragma once

#include "SettingsKeys.h"
#include "IModule.h"
#include "ProcessWide.h"

#include <QPair>
#include <QString>

// Settings keys of the FFT display; "%1" is the FFT window 0-3 or the element 0-7.
namespace FftKeys {

constexpr const char *ScreenNums = "GUI/FFT/ScreenNums";
constexpr const char *Points = "GUI/FFT/Points";
constexpr const char *SampleRate = "GUI/FFT/SampleRate";
constexpr const char *InterPolateType = "GUI/FFT/InterPolateType";
constexpr const char *BackGroundStyle = "GUI/FFT/BackGroundStyle";
constexpr const char *BackGroundType = "GUI/FFT/BackGroundType";
constexpr const char *IsScaleOn = "GUI/FFT/IsScaleOn";
constexpr const char *ShowType = "GUI/FFT/ShowType";
constexpr const char *NumOfFFTPoints = "GUI/FFT/NumOfFFTPoints";
constexpr const char *WindowType = "GUI/FFT/WindowType";
constexpr const char *PeriodOffset = "GUI/FFT/PeriodOffset";
constexpr const char *PeriodLength = "GUI/FFT/PeriodLength";
constexpr const char *YStyle = "GUI/FFT/YStyle";
// Spelled as the instrument's settings file has it.
constexpr const char *IsVisible = "GUI/FFT/FFT%1-IsVisable";
constexpr const char *GraphicsNum = "GUI/FFT/FFT%1-GraphicsNum";
constexpr const char *ObjectIndex = "GUI/FFT/FFT%1-ObjectIndex";
constexpr const char *TabInfo = "GUI/FFT/FFT%1-TabInfo";
constexpr const char *ScaleRate = "GUI/FFT/FFT%1-ScaleRate";
constexpr const char *IsTop10On = "GUI/FFT/FFT%1-IsTop10On";
constexpr const char *XPosition = "GUI/FFT/FFT%1-XPosition";
constexpr const char *Mark = "GUI/FFT/Mark";
constexpr const char *C1 = "GUI/FFT/C1";
constexpr const char *C2 = "GUI/FFT/C2";
constexpr const char *C1Pos = "GUI/FFT/C1Pos";
constexpr const char *C2Pos = "GUI/FFT/C2Pos";
constexpr const char *CursorLinkage = "GUI/FFT/CursorLinkage";
constexpr const char *PowerScalingSwitch = SettingsKeys::ElementPowerScalingSwitchFormat.latin1();
constexpr const char *PowerScalingFactor = "Element%1/POWER/SF";

} // namespace FftKeys

// Configuration of the FFT display: screen division, FFT points, sampling
// ratio, display settings, window function, shown range, ordinate, the four FFT
// windows with their sources and the two cursors. After each frame while the
// window is shown it copies every window's spectrum from the current analyzer,
// reads the cursor values and computes the amplitude scale. It sends nothing
// itself; the settings page sends through its two static send functions.
class GcfgDataFFT : public IModule, public ProcessWide<GcfgDataFFT>
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "FFT Module";
    static constexpr const char *SyncMeasureModeKey = SettingsKeys::GuiMeasureSyncMeasureMode.latin1();
    static constexpr int SyncMeasureBlocksFft = 1;

    static constexpr int WindowCount = 4;
    static constexpr int MaxSpectrumLines = 1501;
    static constexpr int MaxCursorPosition = MaxSpectrumLines - 1;
    // Sources 0-31 are U, I, P, Q of elements 1-8; 32 and 33 the motor inputs.
    static constexpr int SourceObjectCount = 34;
    static constexpr int TorqueObject = 32;
    static constexpr int SecondMotorObject = 33;
    static constexpr int LargePoints = 200000;
    static constexpr int SmallPoints = 20000;
    static constexpr int ScopeMinimumWidth = 10;
    static constexpr int WindowFunctionCount = 5;
    static constexpr unsigned MinDisplayPoints = 500;
    static constexpr unsigned MaxDisplayPoints = 2000;

    enum FFTLocation { FFT1 = 0, FFT2 = 1, FFT3 = 2, FFT4 = 3 };
    Q_ENUM(FFTLocation)
    enum SamplingRatio { Ratio1 = 1, Ratio10 = 10, Ratio100 = 100, Ratio200 = 200 };
    // Kind of a source object: what its line records carry.
    enum ObjectKind { KindVoltage = 0, KindCurrent = 1, KindActivePower = 2, KindReactivePower = 3, KindSpeed = 4,
                      KindTorque = 5 };
    enum YStyle { YLinear = 0, YLogarithmic = 1 };
    enum XPosition { XCentre = 0, XBottom = 1 };

    struct FFTWindowSetting
    {
        bool isVisible = true;
        int graphicsNum = 0;
        int objectIndex = 0;
        QString tabInfo;
        float scaleRate = 1.0f;
        bool isTop10On = false;
        int xPosition = XBottom;

        bool operator==(const FFTWindowSetting &o) const
        {
            return isVisible == o.isVisible && graphicsNum == o.graphicsNum && objectIndex == o.objectIndex
                && tabInfo == o.tabInfo && scaleRate == o.scaleRate && isTop10On == o.isTop10On
                && xPosition == o.xPosition;
        }
        bool operator!=(const FFTWindowSetting &o) const { return !(*this == o); }
    };

    struct FFTDisplaySetting
    {
        int interpolateType = 0;
        int backgroundStyle = 1;
        int backgroundType = 0;
        int isScaleOn = 0;
        int showType = 0;
        int numOfFFTPoints = MaxSpectrumLines;

        bool operator==(const FFTDisplaySetting &o) const
        {
            return interpolateType == o.interpolateType && backgroundStyle == o.backgroundStyle
                && backgroundType == o.backgroundType && isScaleOn == o.isScaleOn && showType == o.showType
                && numOfFFTPoints == o.numOfFFTPoints;
        }
        bool operator!=(const FFTDisplaySetting &o) const { return !(*this == o); }
    };

    struct FFTSpectrumLine
    {
        double amplitude;
        int lineIndex;
    };

    struct FFTSpectrum
    {
        FFTSpectrumLine lines[MaxSpectrumLines];
        int count;
        float freqStep;
        float startFreq;
        // 0: nothing to draw.
        float maxAmplitude;
    };

    explicit GcfgDataFFT(QObject *parent = nullptr);
    ~GcfgDataFFT() override;

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override;

    static int getElementOfObject(int object) { return object / 4 + 1; }
    static int getObjectKind(int object);
    static bool isNonNegativeSource(int object);
    static bool isValidObject(int object) { return object >= 0 && object < SourceObjectCount; }
    static bool isValidWindow(int window) { return window >= 0 && window < WindowCount; }
    static QString getTraceColor(int window);
    // Source names as the instrument spells them ("U1" … "Q8", "Torque1",
    // "Speed1" or, with two motors, "Torque2"); empty outside 0-33.
    static QString objectName(int object);
    static int motorMode();

    int getScreenDivision() const { return m_screenDivision; }
    int getPoints() const { return m_points; }
    int getSamplingRatio() const { return m_samplingRatio; }
    int getWindowType() const { return m_windowType; }
    int getYStyle() const { return m_yStyle; }
    // How many times the spectra were taken from the data: a view that
    // follows them through more than one path refreshes once for each.
    quint64 dataUpdateCount() const { return m_dataUpdates; }
    bool getCursorLinkage() const { return m_cursorLinkage; }
    bool getCursorOnoff() const { return m_cursorOn; }
    int getC1Trace() const { return m_c1Trace; }
    int getC2Trace() const { return m_c2Trace; }
    int getC1Pos() const { return m_c1Pos; }
    int getC2Pos() const { return m_c2Pos; }
    bool isC1Valid() const { return m_c1Valid; }
    bool isC2Valid() const { return m_c2Valid; }
    float getC1Value() const { return m_c1Value; }
    float getC2Value() const { return m_c2Value; }
    float getC1Freq() const { return m_c1Freq; }
    float getC2Freq() const { return m_c2Freq; }
    QPair<unsigned, unsigned> getScope() const { return {m_scopeFirst, m_scopeLast}; }
    QPair<int, int> getMaxScope() const { return {m_maxScopeFirst, m_maxScopeLast}; }
    FFTDisplaySetting getDisplaySetting() const { return m_displaySetting; }
    FFTWindowSetting getFFTSetting(int window) const { return m_windows[window]; }
    const FFTSpectrumLine *getFFTData(int window) const { return m_spectra[window].lines; }
    int getDataCount(int window) const { return m_spectra[window].count; }
    float getStartFreq(int window) const { return m_spectra[window].startFreq; }
    float getFreqStep(int window) const { return m_spectra[window].freqStep; }
    float getMaxAmplitude(int window) const { return m_spectra[window].maxAmplitude; }
    bool hasNegativeValue(int window) const { return m_hasNegative[window]; }
    QString getUnit(int window) const;
    bool isXAxisBottom(int window) const;
    // Points ÷ ratio ÷ 2, each division truncating.
    int getSpectrumLines() const;

    void setScreenDivision(int division);
    void setPoints(int points);
    void setSamplingRatio(int ratio);
    bool setScope(unsigned first, unsigned last);
    bool setMaxScope(int first, int last);
    void setDisplaySetting(FFTDisplaySetting setting);
    void setNumOfFFTPoints(unsigned points);
    void setWindowType(int type);
    void setYStyle(int style);
    void setFFTSetting(const FFTWindowSetting &setting, int window);
    void setCursorOnoff(bool on);
    void setCursorLinkage(bool linkage);
    void setC1Trace(int window);
    void setC2Trace(int window);
    bool setC1Pos(int position);
    bool setC2Pos(int position);
    void setC1Freq(float frequency) { m_c1Freq = frequency; }
    void setC2Freq(float frequency) { m_c2Freq = frequency; }
    void setHasNegativeValue(int window, bool negative) { m_hasNegative[window] = negative; }

    // Each window's graph position := its index modulo the screen division.
    void applyScreenDivision() { slotFFTScreenDivisionChanged(); }

    // Reads every setting from the settings store; values out of range take
    // the setters' normalisations or the defaults.
    void cfgDataInit();

    // The FFT needs the instrument to itself: no integration, flicker, cycle
    // measurement, store run or LVRT data, and no synchronous measurement in mode 1.
    static bool isFFTAvailable();
    // The format with "%1" (and "%2") replaced, sent in Latin-1. An argument
    // holding a control character is refused: it could end the command.
    static bool sendCommandOneArg(const char *format, const QString &arg);
    static bool sendCommandTwoArgs(const char *format, const QString &arg1, const QString &arg2);

public slots:
    // Recomputes the four spectra from the global data table, then announces
    // them with sigFFTDataUpdated.
    void slotDataUpdate();

signals:
    void sigFFTCfgDataInit();
    // The spectra and cursor values hold a new frame.
    void sigFFTDataUpdated();
    void sigFFTScreenDivisionChanged();
    void sigFFTPointChanged();
    void sigFFTSamplingRatioChanged();
    void sigFFTDisplaySettingChanged();
    void sigFFTWindowFunctionChanged();
    void sigFFTScalingChanged();
    void sigFFTMaxScalingChanged();
    void sigFFTOrdinateChanged();
    void sigFFTSettingChanged(GcfgDataFFT::FFTLocation wnd_index);
    void sigFFTObzvObjChanged(GcfgDataFFT::FFTLocation wnd_index);
    void sigFFTCursorOnoffChanged();
    void sigFFTRestoreDefaultConf();
    void sigFFTCursorC1Changed();
    void sigFFTCursorC2Changed();
    void sigFFTCursorC1PosChanged();
    void sigFFTCursorC2PosChanged();
    void sigFFTSettingInit2Def();
    void sigFFTLanguageChanged();
    void sigLinkageChanged(bool linkage);

private slots:
    void slotFFTObzvObjChanged(GcfgDataFFT::FFTLocation wnd_index);
    void slotFFTScreenDivisionChanged();

private:
    enum Cursor { CursorC1, CursorC2 };

    void updateSpectrum(int window);
    void updateMaxAmplitude(int window);
    float getSourceRange(int window, int which);
    bool applyCursorLinkage(Cursor cursor, int position);
    bool setCursorPos(Cursor cursor, int position);
    void storeWindow(int window);
    static bool holdsControlCharacter(const QString &text);

    int m_screenDivision = 1;
    int m_points = LargePoints;
    int m_samplingRatio = Ratio1;
    FFTDisplaySetting m_displaySetting;
    int m_windowType = 0;
    unsigned m_scopeFirst = 0;
    unsigned m_scopeLast = 1000;
    int m_maxScopeFirst = 0;
    int m_maxScopeLast = 0;
    int m_yStyle = YLogarithmic;
    quint64 m_dataUpdates = 0;
    FFTWindowSetting m_windows[WindowCount];
    FFTSpectrum m_spectra[WindowCount] = {};
    int m_c1Pos = 0;
    int m_c2Pos = 0;
    bool m_cursorLinkage = false;
    int m_linkageDistance = 0;
    bool m_cursorOn = false;
    bool m_c1Valid = false;
    bool m_c2Valid = false;
    int m_c1Trace = 0;
    int m_c2Trace = 0;
    float m_c1Value = 0.0f;
    float m_c2Value = 0.0f;
    float m_c1Freq = 0.0f;
    float m_c2Freq = 0.0f;
    float m_rangeU = 0.0f;
    float m_rangeI = 0.0f;
    bool m_hasNegative[WindowCount] = {};
    // Lower-cased, as the store keeps them: the per-frame look-up copies nothing.
    QString m_scalingSwitchKeys[8];
    QString m_scalingFactorKeys[8];
};
