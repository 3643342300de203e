#pragma once

#include "BaseSettingWidget.h"

#include <QRegularExpression>

#include <array>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QLineEdit;
class QRadioButton;
class QRegularExpressionValidator;
class WholeNumberValidator;
class Ui_WinFFTSetting;

// The instrument's FFT display commands.
namespace FftCommands {
constexpr const char *Screens = "DISPlay:FFT:SCREens %1\n";
constexpr const char *Point = "DISPlay:FFT:POINt %1\n";
constexpr const char *Ratio = "DISPlay:FFT:RATIo %1\n";
constexpr const char *Background = "DISPlay:FFT:SHOW:BACKground %1\n";
constexpr const char *Scale = "DISPlay:FFT:SHOW:SCALe %1\n";
constexpr const char *Style = "DISPlay:FFT:SHOW:STYLe %1\n";
constexpr const char *Window = "DISPlay:FFT:WINDow %1\n";
constexpr const char *Scope = "DISPlay:FFT:SCOPe %1, %2\n";
constexpr const char *Ordinate = "DISPlay:FFT:ORDInate %1\n";
constexpr const char *ItemShow = "DISPlay:FFT:ITEM:SHOW FFT%1, %2\n";
constexpr const char *ItemLocation = "DISPlay:FFT:ITEM:LOCation FFT%1, %2\n";
constexpr const char *ItemSource = "DISPlay:FFT:ITEM:SOURce FFT%1, %2\n";
constexpr const char *ItemXPosition = "DISPlay:FFT:ITEM:XPOS FFT%1, %2\n";
constexpr const char *ItemLabel = "DISPlay:FFT:ITEM:LABEL FFT%1, \"%2\"\n";
constexpr const char *ItemTimes = "DISPlay:FFT:ITEM:TIMEs FFT%1, %2\n";
constexpr const char *CursorState = "CURSor:FFT:STATe %1\n";
// The instrument's manual spells this one with a leading colon.
constexpr const char *CursorTrace1 = ":CURSor:FFT:TRACe1 %1\n";
constexpr const char *CursorTrace2 = "CURSor:FFT:TRACe2 %1\n";
constexpr const char *CursorPosition1 = "CURSor:FFT:POSition1 %1\n";
constexpr const char *CursorPosition2 = "CURSor:FFT:POSition2 %1\n";
constexpr const char *CursorLinkage = "CURSor:FFT:LINKage %1\n";
} // namespace FftCommands

// The "FFT Setting" panel of the FFT window: screen split, points, sampling
// ratio, graticule, scale values, style, window function, scope and ordinate;
// per FFT window its display, graph, source, label, zoom and x axis; the two
// cursors. Each control changes the FFT model first and then sends its
// command through the model's send functions. Every show reloads the
// controls from the model.
class WinFFTSetting : public BaseSettingWidget
{
    Q_OBJECT

public:
    static constexpr int WindowCount = 4;
    static constexpr int SourceCount = 34;
    // Labels are sent between double quotes; longer ones the instrument cuts.
    static constexpr int MaxLabelLength = 8;

    explicit WinFFTSetting(QWidget *parent = nullptr);
    ~WinFFTSetting() override;

    void retranslate();
    const Ui_WinFFTSetting &form() const { return *ui; }

    // The window index a per-window control belongs to: the last character
    // of its object name, 1 to 4; 0 for anything else.
    static int windowIndexOf(const QObject *object);
    // Whether a label may be sent: printable Latin-1 only, at most 8 characters.
    static bool isSendableLabel(const QString &label);
    // The label as SCPI string data: every double quote doubled.
    static QString quotedLabel(const QString &label);

public slots:
    void onScreenNumberChanged();
    void setLocationShowState(int screen);
    void onMotorModeChanged();
    void onSpeedChanged();
    void onTorqueChanged();
    void onC1PosChanged();
    void onC2PosChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void initButtonGroups();
    void initControls();
    void initConnections();
    void loadFromModel();
    void updateSourceVisibility();
    void updateXPositionButtons(int window);
    void updateScopeValidators();
    void refreshScopeEdits();
    QLineEdit *findLineEdit(const char *format, int index) const;
    // Runs the handler for each confirmed entry of the edit.
    void connectEntry(QLineEdit *edit, void (WinFFTSetting::*handler)());
    QRadioButton *findRadioButton(const char *format, int a, int b) const;
    // The page's group of the per-window groups that sent the signal, or -1.
    int senderWindow(const std::array<QButtonGroup *, WindowCount> &groups) const;
    void disableMotorSource(int id, int sensorType);

    void onScreenSplitClicked(int id);
    void onPointsClicked(int id);
    void onSamplingRatioClicked(int id);
    void onGraticuleClicked(int id);
    void onScaleSwitched(bool checked);
    void onFFTTypeClicked(int id);
    void onWindowClicked(int id);
    void onStartPosEntered();
    void onEndPosEntered();
    void applyScope(unsigned first, unsigned last);
    void onVerticalScaleClicked(int id);
    void onDisplayClicked(int id);
    void onLocationClicked(int id);
    void onSourceClicked(int id);
    void onXPositionClicked(int id);
    void onLabelEntered();
    void onZoomEntered();
    void onCursorSwitched(bool checked);
    void onC1TraceClicked(int id);
    void onC1PositionEntered();
    void onC2TraceClicked(int id);
    void onC2PositionEntered();
    void onLinkageSwitched(bool checked);
    void enterCursorPosition(bool first);

    std::unique_ptr<Ui_WinFFTSetting> ui;
    QButtonGroup *screenSplitGroup = nullptr;
    QButtonGroup *pointsGroup = nullptr;
    QButtonGroup *samplingRatioGroup = nullptr;
    QButtonGroup *graticuleGroup = nullptr;
    QButtonGroup *fftTypeGroup = nullptr;
    QButtonGroup *windowFunctionGroup = nullptr;
    QButtonGroup *verticalScaleGroup = nullptr;
    std::array<QButtonGroup *, WindowCount> displayGroups = {};
    std::array<QButtonGroup *, WindowCount> locationGroups = {};
    std::array<QButtonGroup *, WindowCount> sourceGroups = {};
    std::array<QButtonGroup *, WindowCount> xPositionGroups = {};
    QButtonGroup *c1TraceGroup = nullptr;
    QButtonGroup *c2TraceGroup = nullptr;
    WholeNumberValidator *positionValidator = nullptr;
    QRegularExpressionValidator *zoomValidator = nullptr;
    QRegularExpressionValidator *labelValidator = nullptr;
    WholeNumberValidator *startValidator = nullptr;
    WholeNumberValidator *endValidator = nullptr;
};
