/*
 * Lets the user edit the FFT model: a click or an entry is written to the model first and then
 * sent out as a command. When the panel is shown it is filled from the model, and its source
 * buttons are then fitted to the elements and the motor card present. Button ids double as model
 * values or as indexes into the argument tables, so ids and tables must keep the same order. The
 * controls repeated for the FFT windows share one handler per kind, which finds its window through
 * the sender and the last digit of its object name. Cursor moves and motor changes reported from
 * elsewhere flow back into the controls.
 */
#include "WinFFTSetting.h"

#include "Buttons.h"
#include "GPowerAnalyzer.h"
#include "GPowerConfigMotor.h"
#include "GcfgDataFFT.h"
#include "GcfgDataMotor.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "TabWidgets.h"
#include "WholeNumberValidator.h"
#include "WinFFTSettingForm.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace {

using Fft = GcfgDataFFT;

// Translations are looked up by this context together with the source text, so changing either one
// loses the translated title.
constexpr const char *Context = "WinFFTSetting";
constexpr const char *Title = "FFT Setting";
constexpr int PanelWidth = 850;
constexpr int PanelHeight = 560;
constexpr int MaxCursorPosition = Fft::MaxCursorPosition;
// The two motor sources have ids of their own, outside the numbering by element, so code that
// divides an id must test for them first.
constexpr int TorqueSource = Fft::TorqueObject;
constexpr int SecondMotorSource = Fft::SecondMotorObject;
// Sensor types as they are stored in the settings; analog is also the default when nothing is
// stored.
constexpr int AnalogSensor = 1;
constexpr int PulseSensor = 2;
constexpr int ZoomDecimals = 1;
constexpr int ZoomSignificantDigits = 6;
// Source ids run through the quantities of one element before the next begins: ids 0 to 3 are U1,
// I1, P1 and Q1, id 4 is U2, and eight elements fill 0 to 31.
constexpr int ObjectsPerElement = 4;
constexpr int ElementCount = 8;

// 0.1 to 0.9 with one decimal, 1 to 999 with at most one decimal.
const char *const ZoomPattern = "0\\.[1-9]|[1-9][0-9]{0,2}(\\.[0-9])?";
// Printable Latin-1: a control character would end the command early.
const char *const LabelPattern = "[\\x{20}-\\x{7E}\\x{A0}-\\x{FF}]{0,8}";

// The tables from here to the abscissa positions are indexed by button id, the ratios by an index
// worked out in the ratio handler. Reordering one without its group would send the wrong argument.
const char *const RatioArguments[] = {"1:1", "1:10", "1:100", "1:200"};
const char *const GraticuleArguments[] = {"GRID", "NONE", "SCALE"};
const char *const StyleArguments[] = {"LINe", "BAR"};
const char *const WindowArguments[] = {"RECT", "HANNing", "HAMMing", "BLACkman", "FLATtop"};
const char *const OrdinateArguments[] = {"NORM", "LOG"};
const char *const XPositionArguments[] = {"CENTer", "BOTTom"};
const char *const SourceQuantities[] = {"U", "I", "P", "Q"};

QString onOff(bool on)
{
    return on ? QStringLiteral("ON") : QStringLiteral("OFF");
}

QString fftName(int window)
{
    return QStringLiteral("FFT%1").arg(window + 1);
}

QString number(qint64 value)
{
    return QString::number(value);
}

// Motor sources are tested first because the arithmetic below holds only for element sources. Id 5
// gives quantity 5 % 4 = 1 and element 5 / 4 + 1 = 2, so "I2".
QString sourceArgument(int id)
{
    if (id == TorqueSource)
        return QStringLiteral("TORQue");
    if (id == SecondMotorSource)
        return QStringLiteral("SPEEd");
    return QString::fromLatin1(SourceQuantities[id % ObjectsPerElement]) + number(id / ObjectsPerElement + 1);
}

// A fixed decimal keeps the edit uniform: a factor of 2 shows as "2.0".
QString zoomText(float zoom)
{
    return QString::number(double(zoom), 'f', ZoomDecimals);
}

// The table length is deduced from the array itself, so adding an entry extends the accepted
// range. An id outside it, such as the -1 a group uses for "no button", gives an empty string
// instead of reading past the table.
template <std::size_t N>
QString argumentOf(const char *const (&arguments)[N], int id)
{
    return id >= 0 && id < int(N) ? QString::fromLatin1(arguments[id]) : QString();
}

void send(const char *format, const QString &argument)
{
    Fft::sendCommandOneArg(format, argument);
}

void send(const char *format, const QString &first, const QString &second)
{
    Fft::sendCommandTwoArgs(format, first, second);
}

// The result can be null. Loading, the scope validators, the abscissa buttons and the connections
// check for that; the click and entry handlers rely on the model being there.
Fft *model()
{
    return Fft::instance();
}

// Shows a model value without acting on it: setChecked does not raise idClicked, so no handler
// runs and no command goes out. A value without a button leaves the present selection standing.
void checkButton(QButtonGroup *group, int id)
{
    if (QAbstractButton *button = group->button(id))
        button->setChecked(true);
}

} // namespace

WinFFTSetting::WinFFTSetting(QWidget *parent)
    : BaseSettingWidget(parent)
    , ui(new Ui_WinFFTSetting)
{
    ui->setupUi(contentWidget);
    setTitle(QCoreApplication::translate(Context, Title));
    // The form (855 x 524) does not fit a panel of 850 x 560 inside the
    // panel's frame: the panel grows to hold it, so its last rows are not cut off.
    contentWidget->setMinimumSize(contentWidget->size());
    // The hint must be asked for after the content got its minimum size. Width and height are each
    // the larger of hint and constant, so 850 x 560 is a lower bound.
    setFixedSize(minimumSizeHint().expandedTo(QSize(PanelWidth, PanelHeight)));
    // The groups and validators have to exist before the connections are made, since those connect
    // to the groups directly.
    initControls();
    initConnections();
}

WinFFTSetting::~WinFFTSetting() = default;

void WinFFTSetting::retranslate()
{
    ui->retranslateUi(contentWidget);
    // Unlike the form's own texts the title is not part of the form.
    setTitle(QCoreApplication::translate(Context, Title));
}

// Takes the last character of the object name as a window number counted from one:
// "lineEdit_LabelFFT3" gives index 2. A null object, an empty name, a non-digit or a number out of
// range gives window 0, so callers that must tell a stranger apart have to test before calling.
// One digit is read, so the scheme ends at nine windows.
int WinFFTSetting::windowIndexOf(const QObject *object)
{
    if (!object)
        return 0;
    const QString objectName = object->objectName();
    if (objectName.isEmpty())
        return 0;
    bool ok = false;
    const int window = objectName.right(1).toInt(&ok) - 1;
    return ok && window >= 0 && window < WindowCount ? window : 0;
}

// Checks the text before its quotes are doubled, so the length limit counts what the user sees. An
// empty label passes, while characters outside Latin-1 and the control range 0x7F to 0x9F do not.
bool WinFFTSetting::isSendableLabel(const QString &label)
{
    if (label.size() > MaxLabelLength)
        return false;
    for (const QChar c : label) {
        const ushort code = c.unicode();
        const bool printable = (code >= 0x20 && code <= 0x7E) || (code >= 0xA0 && code <= 0xFF);
        if (!printable)
            return false;
    }
    return true;
}

// Doubles each quote so that it stays part of the text inside a quoted argument: a"b becomes a""b.
QString WinFFTSetting::quotedLabel(const QString &label)
{
    QString quoted = label;
    return quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
}

// Builds the name from a window index counted from zero, while the form counts from one: index 2
// finds "lineEdit_LabelFFT3". Callers use the result unchecked, so the names in the form and the
// formats here must change together.
QLineEdit *WinFFTSetting::findLineEdit(const char *format, int index) const
{
    return ui->tabWidget->findChild<QLineEdit *>(QString::fromLatin1(format).arg(index + 1));
}

// The first number is the button's id plus one, the second the window plus one: id 5 in window 2
// of the source format is "radioBtn_Source6FFT3".
QRadioButton *WinFFTSetting::findRadioButton(const char *format, int a, int b) const
{
    return ui->tabWidget->findChild<QRadioButton *>(QString::fromLatin1(format).arg(a + 1).arg(b + 1));
}

// Gives the buttons the ids that the handlers receive and checkButton looks up. The groups are
// children of the panel and are deleted with it.
void WinFFTSetting::initButtonGroups()
{
    const auto makeGroup = [this](std::initializer_list<std::pair<QAbstractButton *, int>> buttons) {
        auto *group = new QButtonGroup(this);
        group->setExclusive(true);
        for (const auto &entry : buttons)
            group->addButton(entry.first, entry.second);
        return group;
    };
    // These ids are the screen counts themselves and go into the command as they are, hence 4
    // after 2.
    screenSplitGroup = makeGroup({{ui->radioBtn_Single, 1}, {ui->radioBtn_Dual, 2}, {ui->radioBtn_Quartered, 4}});
    pointsGroup = makeGroup({{ui->radioBtn_20k, Fft::SmallPoints}, {ui->radioBtn_200k, Fft::LargePoints}});
    samplingRatioGroup = makeGroup({{ui->radioBtn_1Ratio1, Fft::Ratio1},
                                    {ui->radioBtn_1Ratio10, Fft::Ratio10},
                                    {ui->radioBtn_1Ratio100, Fft::Ratio100},
                                    {ui->radioBtn_1Ratio200, Fft::Ratio200}});
    graticuleGroup = makeGroup(
        {{ui->radioBtn_Graticule1, 0}, {ui->radioBtn_Graticule2, 1}, {ui->radioBtn_Graticule3, 2}});
    fftTypeGroup = makeGroup({{ui->radioBtn_FFTType1, 0}, {ui->radioBtn_FFTType2, 1}});
    windowFunctionGroup = makeGroup({});
    for (int i = 0; i < int(ui->radioBtn_Window.size()); ++i)
        windowFunctionGroup->addButton(ui->radioBtn_Window[i], i);
    verticalScaleGroup = makeGroup({{ui->radioBtn_VerticalScale1, Fft::YLinear},
                                    {ui->radioBtn_VerticalScale2, Fft::YLogarithmic}});

    const auto windowGroup = [this](const char *groupName, int window, const char *buttonFormat, int count) {
        auto *group = new QButtonGroup(this);
        // The trailing number in the name is what windowIndexOf reads when the group is the
        // sender; without it a click in the other windows would be taken for window 0.
        group->setObjectName(QString::fromLatin1(groupName).arg(window + 1));
        group->setExclusive(true);
        // The id is the position in the form's numbering, so for locations it is the graph counted
        // from zero and for the display pair 1 means shown.
        for (int id = 0; id < count; ++id)
            group->addButton(findRadioButton(buttonFormat, id, window), id);
        return group;
    };
    for (int window = 0; window < WindowCount; ++window) {
        displayGroups[window] = windowGroup("btnGroup_Display%1", window, "radioBtn_Display%1FFT%2", 2);
        locationGroups[window] = windowGroup("btnGroup_Location%1", window, "radioBtn_Graph%1FFT%2", WindowCount);
        sourceGroups[window] = windowGroup("btnGroup_Source%1", window, "radioBtn_Source%1FFT%2", SourceCount);
        xPositionGroups[window] = windowGroup("btnGroup_XPosition%1", window, "radioBtn_XPosition%1FFT%2", 2);
    }
    c1TraceGroup = makeGroup({});
    c2TraceGroup = makeGroup({});
    for (int k = 0; k < WindowCount; ++k) {
        c1TraceGroup->addButton(ui->radioBtn_C1Plus[k], k);
        c2TraceGroup->addButton(ui->radioBtn_C2Mul[k], k);
    }
}

void WinFFTSetting::initControls()
{
    initButtonGroups();
    // One validator serves both cursor edits and one each the zoom and label edits of the windows;
    // a validator holds no state of the edit it checks, and the panel owns them.
    positionValidator = new WholeNumberValidator(MaxCursorPosition, this);
    ui->lineEdit_C1PlusPosition->setValidator(positionValidator);
    ui->lineEdit_C2MulPosition->setValidator(positionValidator);
    zoomValidator = new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(ZoomPattern)), this);
    labelValidator = new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(LabelPattern)), this);
    for (int window = 0; window < WindowCount; ++window) {
        QLineEdit *label = findLineEdit("lineEdit_LabelFFT%1", window);
        label->setMaxLength(MaxLabelLength);
        label->setTextMargins(0, 0, 0, -5);
        label->setValidator(labelValidator);
        findLineEdit("lineEdit_FFTZoomFFT%1", window)->setValidator(zoomValidator);
    }
}

void WinFFTSetting::initConnections()
{
    using Group = QButtonGroup;
    // idClicked is raised by a click of the user or by click() in code, but not by setChecked.
    // That is why the panel can be filled from the model without sending its values back.
    const auto clicked = &Group::idClicked;
    connect(screenSplitGroup, clicked, this, &WinFFTSetting::onScreenSplitClicked);
    connect(pointsGroup, clicked, this, &WinFFTSetting::onPointsClicked);
    connect(samplingRatioGroup, clicked, this, &WinFFTSetting::onSamplingRatioClicked);
    connect(graticuleGroup, clicked, this, &WinFFTSetting::onGraticuleClicked);
    connect(ui->checkBox_Scale, &Switch::switchState, this, &WinFFTSetting::onScaleSwitched);
    connect(fftTypeGroup, clicked, this, &WinFFTSetting::onFFTTypeClicked);
    connect(windowFunctionGroup, clicked, this, &WinFFTSetting::onWindowClicked);
    connectEntry(ui->lineEdit_StartPos, &WinFFTSetting::onStartPosEntered);
    connectEntry(ui->lineEdit_EndPos, &WinFFTSetting::onEndPosEntered);
    connect(verticalScaleGroup, clicked, this, &WinFFTSetting::onVerticalScaleClicked);
    for (int window = 0; window < WindowCount; ++window) {
        connect(displayGroups[window], clicked, this, &WinFFTSetting::onDisplayClicked);
        connect(locationGroups[window], clicked, this, &WinFFTSetting::onLocationClicked);
        connect(sourceGroups[window], clicked, this, &WinFFTSetting::onSourceClicked);
        connect(xPositionGroups[window], clicked, this, &WinFFTSetting::onXPositionClicked);
        connectEntry(findLineEdit("lineEdit_LabelFFT%1", window), &WinFFTSetting::onLabelEntered);
        connectEntry(findLineEdit("lineEdit_FFTZoomFFT%1", window), &WinFFTSetting::onZoomEntered);
    }
    connect(ui->checkBox_Cursor, &Switch::switchState, this, &WinFFTSetting::onCursorSwitched);
    connect(c1TraceGroup, clicked, this, &WinFFTSetting::onC1TraceClicked);
    connectEntry(ui->lineEdit_C1PlusPosition, &WinFFTSetting::onC1PositionEntered);
    connect(c2TraceGroup, clicked, this, &WinFFTSetting::onC2TraceClicked);
    connectEntry(ui->lineEdit_C2MulPosition, &WinFFTSetting::onC2PositionEntered);
    connect(ui->checkBox_Linkage, &Switch::switchState, this, &WinFFTSetting::onLinkageSwitched);
    // Connected once, at construction: cursor positions changed elsewhere are followed only if the
    // model already exists at this point.
    if (Fft *fft = model()) {
        connect(fft, &Fft::sigFFTCursorC1PosChanged, this, &WinFFTSetting::onC1PosChanged);
        connect(fft, &Fft::sigFFTCursorC2PosChanged, this, &WinFFTSetting::onC2PosChanged);
    }
    if (GcfgDataMotor *motor = GcfgDataMotor::instance())
        connect(motor, &GcfgDataMotor::sigMotorModeChanged, this, &WinFFTSetting::onMotorModeChanged);
    connect(GPowerConfigMotor::instance(), &GPowerConfigMotor::sigSpeedChanged, this, &WinFFTSetting::onSpeedChanged);
    connect(GPowerConfigMotor::instance(), &GPowerConfigMotor::sigTorqueChanged, this,
            &WinFFTSetting::onTorqueChanged);
}

void WinFFTSetting::showEvent(QShowEvent *event)
{
    // The order matters: the visibility pass may replace a checked motor source, so the checked
    // buttons must already show the model's state and not that of the last showing.
    loadFromModel();
    updateSourceVisibility();
    BaseSettingWidget::showEvent(event);
}

void WinFFTSetting::loadFromModel()
{
    Fft *fft = model();
    if (!fft)
        return;
    checkButton(screenSplitGroup, fft->getScreenDivision());
    checkButton(pointsGroup, fft->getPoints());
    checkButton(samplingRatioGroup, fft->getSamplingRatio());

    const Fft::FFTDisplaySetting display = fft->getDisplaySetting();
    checkButton(graticuleGroup, display.backgroundType);
    // The model stores the scale inverted, 0 standing for on; the switch handler turns it round
    // the same way.
    ui->checkBox_Scale->setSwitchChecked(display.isScaleOn == 0);
    checkButton(fftTypeGroup, display.showType);
    checkButton(windowFunctionGroup, fft->getWindowType());

    // The limits of the scope edits depend on the model's line count, so they are renewed before
    // the stored scope is put in.
    updateScopeValidators();
    refreshScopeEdits();
    checkButton(verticalScaleGroup, fft->getYStyle());

    for (int window = 0; window < WindowCount; ++window) {
        const Fft::FFTWindowSetting setting = fft->getFFTSetting(window);
        checkButton(displayGroups[window], setting.isVisible ? 1 : 0);
        checkButton(locationGroups[window], setting.graphicsNum);
        checkButton(sourceGroups[window], setting.objectIndex);
        findLineEdit("lineEdit_LabelFFT%1", window)->setText(setting.tabInfo);
        findLineEdit("lineEdit_FFTZoomFFT%1", window)->setText(zoomText(setting.scaleRate));
        checkButton(xPositionGroups[window], setting.xPosition);
        // Runs after the source and the vertical scale are known, because both decide whether the
        // centre position is open to this window.
        updateXPositionButtons(window);
        setLocationShowState(window);
    }

    ui->checkBox_Cursor->setSwitchChecked(fft->getCursorOnoff());
    checkButton(c1TraceGroup, fft->getC1Trace());
    checkButton(c2TraceGroup, fft->getC2Trace());
    ui->lineEdit_C1PlusPosition->setText(number(fft->getC1Pos()));
    ui->lineEdit_C2MulPosition->setText(number(fft->getC2Pos()));
    ui->checkBox_Linkage->setSwitchChecked(fft->getCursorLinkage());
}

// Hides sources that the hardware does not offer. Bit n of the mask stands for element n + 1, so a
// mask of 0x05 leaves the quantities of elements 1 and 3 visible. Hiding does not change the
// selection.
void WinFFTSetting::updateSourceVisibility()
{
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    const quint32 mask = analyzer->elementMask();
    const bool motorCard = analyzer->motorInSlot8();
    for (QButtonGroup *group : sourceGroups) {
        for (int element = 0; element < ElementCount; ++element) {
            const bool present = (mask >> element) & 1u;
            for (int q = 0; q < ObjectsPerElement; ++q)
                group->button(ObjectsPerElement * element + q)->setVisible(present);
        }
        group->button(TorqueSource)->setVisible(motorCard);
        group->button(SecondMotorSource)->setVisible(motorCard);
    }
    // The signals may have come while the panel was closed, so the name and the state of the motor
    // buttons are brought up to date on each showing.
    if (motorCard) {
        onMotorModeChanged();
        onSpeedChanged();
        onTorqueChanged();
    }
}

// The centre position is offered only for active and reactive power on a linear ordinate. A window
// that holds it when this no longer applies, say after its source went from P1 to U1, is set to
// the bottom in the model as well as on the panel. It has to run after each change of source or
// vertical scale.
void WinFFTSetting::updateXPositionButtons(int window)
{
    Fft *fft = model();
    if (!fft || !Fft::isValidWindow(window))
        return;
    Fft::FFTWindowSetting setting = fft->getFFTSetting(window);
    const int quantity = setting.objectIndex % ObjectsPerElement;
    const bool centreAllowed = fft->getYStyle() == Fft::YLinear
        && (quantity == Fft::KindActivePower || quantity == Fft::KindReactivePower);
    if (setting.xPosition != Fft::XCentre) {
        checkButton(xPositionGroups[window], Fft::XBottom);
    } else if (centreAllowed) {
        checkButton(xPositionGroups[window], Fft::XCentre);
    } else {
        setting.xPosition = Fft::XBottom;
        fft->setFFTSetting(setting, window);
        checkButton(xPositionGroups[window], Fft::XBottom);
    }
    // Done last, when the selection has already left the centre button if that is about to be
    // disabled.
    xPositionGroups[window]->button(Fft::XCentre)->setEnabled(centreAllowed);
}

// Limits both edits by the current number of spectrum lines. The start stops short of the last
// line by the minimum width, so that a scope of that width still fits behind it; with 1000 lines
// the end may be 1000 but the start only 1000 less that width.
void WinFFTSetting::updateScopeValidators()
{
    const Fft *fft = model();
    if (!fft)
        return;
    const int lines = fft->getSpectrumLines();
    // Only these line counts renew the limits; for others the validators in place stay. The
    // smallest is 50, which also keeps odd values out of the unsigned subtraction below.
    switch (lines) {
    case 50:
    case 100:
    case 500:
    case 1000:
    case 10000:
    case 100000:
        break;
    default:
        return;
    }
    delete startValidator;
    delete endValidator;
    startValidator = new WholeNumberValidator(quint64(lines - Fft::ScopeMinimumWidth), this);
    endValidator = new WholeNumberValidator(quint64(lines), this);
    ui->lineEdit_StartPos->setValidator(startValidator);
    ui->lineEdit_EndPos->setValidator(endValidator);
}

void WinFFTSetting::refreshScopeEdits()
{
    const QPair<unsigned, unsigned> scope = model()->getScope();
    ui->lineEdit_StartPos->setText(number(scope.first));
    ui->lineEdit_EndPos->setText(number(scope.second));
}

// Matches the sender against the groups given before reading its name, so that a call from
// elsewhere yields -1 and not the fallback window 0. It works only inside a slot that one of these
// groups triggered.
int WinFFTSetting::senderWindow(const std::array<QButtonGroup *, WindowCount> &groups) const
{
    const QObject *source = sender();
    for (QButtonGroup *group : groups) {
        if (group == source)
            return windowIndexOf(source);
    }
    return -1;
}

void WinFFTSetting::onScreenSplitClicked(int id)
{
    model()->setScreenDivision(id);
    send(FftCommands::Screens, number(id));
    onScreenNumberChanged();
}

void WinFFTSetting::onScreenNumberChanged()
{
    Fft *fft = model();
    // The model adapts its windows to the new division first; the locations are read back
    // afterwards, so the buttons show what it settled on.
    fft->applyScreenDivision();
    for (int window = 0; window < WindowCount; ++window) {
        setLocationShowState(window);
        checkButton(locationGroups[window], fft->getFFTSetting(window).graphicsNum);
    }
}

// Offers as many graph positions as the screen has parts: with a division of 2, ids 0 and 1 are
// visible and the rest hidden.
void WinFFTSetting::setLocationShowState(int screen)
{
    if (!Fft::isValidWindow(screen))
        return;
    const int division = model()->getScreenDivision();
    for (int id = 0; id < WindowCount; ++id)
        locationGroups[screen]->button(id)->setVisible(id < division);
}

void WinFFTSetting::onPointsClicked(int id)
{
    // The model must take the new value before the limits and the scope are read back from it,
    // here as for the sampling ratio.
    model()->setPoints(id);
    updateScopeValidators();
    refreshScopeEdits();
    send(FftCommands::Point, number(id));
}

void WinFFTSetting::onSamplingRatioClicked(int id)
{
    model()->setSamplingRatio(id);
    updateScopeValidators();
    refreshScopeEdits();
    // The ids are the model's ratio constants and not table positions, so they are mapped to 0 to
    // 3; an id that matches none of the first three counts as 1:200.
    const int index = id == Fft::Ratio1 ? 0 : id == Fft::Ratio10 ? 1 : id == Fft::Ratio100 ? 2 : 3;
    send(FftCommands::Ratio, argumentOf(RatioArguments, index));
}

void WinFFTSetting::onGraticuleClicked(int id)
{
    // The display setting is stored as a whole, so it is read, changed in one field and written
    // back; the other fields would be lost otherwise. The window settings below are handled the
    // same way.
    Fft::FFTDisplaySetting display = model()->getDisplaySetting();
    display.backgroundType = id;
    model()->setDisplaySetting(display);
    send(FftCommands::Background, argumentOf(GraticuleArguments, id));
}

void WinFFTSetting::onScaleSwitched(bool checked)
{
    Fft::FFTDisplaySetting display = model()->getDisplaySetting();
    display.isScaleOn = checked ? 0 : 1;
    model()->setDisplaySetting(display);
    send(FftCommands::Scale, onOff(checked));
}

void WinFFTSetting::onFFTTypeClicked(int id)
{
    Fft::FFTDisplaySetting display = model()->getDisplaySetting();
    display.showType = id;
    model()->setDisplaySetting(display);
    send(FftCommands::Style, argumentOf(StyleArguments, id));
}

void WinFFTSetting::onWindowClicked(int id)
{
    model()->setWindowType(id);
    send(FftCommands::Window, argumentOf(WindowArguments, id));
}

// The lambda runs with the panel as its context, so sender() inside the handler still gives the
// edit; the label and zoom handlers depend on that.
void WinFFTSetting::connectEntry(QLineEdit *edit, void (WinFFTSetting::*handler)())
{
    // The toolkit's edits report Enter also for text their validator refuses,
    // twice for one Enter (their own filter and the standard handling) and
    // again when the focus leaves: an entry counts once, when its text is
    // acceptable and the user changed it since the last one.
    connect(edit, &QLineEdit::returnPressed, this, [this, edit, handler] {
        if (!edit->hasAcceptableInput() || !edit->isModified())
            return;
        // Cleared before the handler, so a further report of the same Enter stops at the test
        // above. setText clears the flag too, so text put in by the program does not count as an
        // entry.
        edit->setModified(false);
        (this->*handler)();
    });
}

void WinFFTSetting::onStartPosEntered()
{
    // The other end comes from the model and not from its edit, which may hold typing not yet
    // entered. With a stored scope of 10 to 500, entering 20 asks for 20 to 500.
    applyScope(ui->lineEdit_StartPos->text().toUInt(), model()->getScope().second);
}

void WinFFTSetting::onEndPosEntered()
{
    applyScope(model()->getScope().first, ui->lineEdit_EndPos->text().toUInt());
}

// A scope the model refuses puts both edits back to the stored one and sends nothing. After an
// accepted one the values are read back, so the command carries what the model holds.
void WinFFTSetting::applyScope(unsigned first, unsigned last)
{
    if (!model()->setScope(first, last)) {
        refreshScopeEdits();
        return;
    }
    const QPair<unsigned, unsigned> scope = model()->getScope();
    send(FftCommands::Scope, number(scope.first), number(scope.second));
}

void WinFFTSetting::onVerticalScaleClicked(int id)
{
    model()->setYStyle(id);
    // The ordinate is common to the windows, so each of them may gain or lose its centre position.
    for (int window = 0; window < WindowCount; ++window)
        updateXPositionButtons(window);
    send(FftCommands::Ordinate, argumentOf(OrdinateArguments, id));
}

void WinFFTSetting::onDisplayClicked(int id)
{
    const int window = senderWindow(displayGroups);
    if (window < 0)
        return;
    Fft::FFTWindowSetting setting = model()->getFFTSetting(window);
    setting.isVisible = id != 0;
    model()->setFFTSetting(setting, window);
    send(FftCommands::ItemShow, number(window + 1), onOff(id != 0));
}

void WinFFTSetting::onLocationClicked(int id)
{
    const int window = senderWindow(locationGroups);
    if (window < 0)
        return;
    Fft::FFTWindowSetting setting = model()->getFFTSetting(window);
    setting.graphicsNum = id;
    model()->setFFTSetting(setting, window);
    // The window number is counted from one in the command, the graph goes out as stored, counted
    // from zero.
    send(FftCommands::ItemLocation, number(window + 1), number(id));
}

void WinFFTSetting::onSourceClicked(int id)
{
    const int window = senderWindow(sourceGroups);
    if (window < 0)
        return;
    Fft::FFTWindowSetting setting = model()->getFFTSetting(window);
    setting.objectIndex = id;
    model()->setFFTSetting(setting, window);
    // Must follow the write above, since it reads the source from the model.
    updateXPositionButtons(window);
    send(FftCommands::ItemSource, number(window + 1), sourceArgument(id));
}

void WinFFTSetting::onXPositionClicked(int id)
{
    const int window = senderWindow(xPositionGroups);
    if (window < 0)
        return;
    Fft::FFTWindowSetting setting = model()->getFFTSetting(window);
    setting.xPosition = id;
    model()->setFFTSetting(setting, window);
    send(FftCommands::ItemXPosition, number(window + 1), argumentOf(XPositionArguments, id));
}

void WinFFTSetting::onLabelEntered()
{
    auto *edit = qobject_cast<QLineEdit *>(sender());
    if (!edit)
        return;
    const int window = windowIndexOf(edit);
    Fft::FFTWindowSetting setting = model()->getFFTSetting(window);
    const QString label = edit->text();
    // The edit can still show a stored label the validator would refuse.
    if (!isSendableLabel(label)) {
        qWarning("FFT label refused: only printable Latin-1, at most %d characters", MaxLabelLength);
        edit->setText(setting.tabInfo);
        return;
    }
    setting.tabInfo = label;
    model()->setFFTSetting(setting, window);
    // Quotes are doubled only in the command; the model keeps the label as typed.
    send(FftCommands::ItemLabel, number(window + 1), quotedLabel(label));
}

void WinFFTSetting::onZoomEntered()
{
    auto *edit = qobject_cast<QLineEdit *>(sender());
    if (!edit)
        return;
    const int window = windowIndexOf(edit);
    Fft::FFTWindowSetting setting = model()->getFFTSetting(window);
    const QString text = edit->text();
    // An unfinished entry brings the stored factor back and sends nothing.
    if (text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("0.")) {
        edit->setText(zoomText(setting.scaleRate));
        return;
    }
    const float zoom = text.toFloat();
    edit->setText(zoomText(zoom));
    setting.scaleRate = zoom;
    model()->setFFTSetting(setting, window);
    // Six significant digits hide the rounding of the float: 0.3 is held as about 0.30000001 and
    // is sent as "0.3". A 12 shows as "12.0" in the edit but is sent as "12".
    send(FftCommands::ItemTimes, number(window + 1), QString::number(double(zoom), 'g', ZoomSignificantDigits));
}

void WinFFTSetting::onCursorSwitched(bool checked)
{
    model()->setCursorOnoff(checked);
    send(FftCommands::CursorState, onOff(checked));
}

void WinFFTSetting::onC1TraceClicked(int id)
{
    model()->setC1Trace(id);
    send(FftCommands::CursorTrace1, fftName(id));
}

void WinFFTSetting::onC2TraceClicked(int id)
{
    model()->setC2Trace(id);
    send(FftCommands::CursorTrace2, fftName(id));
}

void WinFFTSetting::onC1PositionEntered()
{
    enterCursorPosition(true);
}

void WinFFTSetting::onC2PositionEntered()
{
    enterCursorPosition(false);
}

// Common path of both cursor edits. An empty edit gets the stored position back, and an unchanged
// position ends here without a command.
void WinFFTSetting::enterCursorPosition(bool first)
{
    Fft *fft = model();
    QLineEdit *edit = first ? ui->lineEdit_C1PlusPosition : ui->lineEdit_C2MulPosition;
    const int current = first ? fft->getC1Pos() : fft->getC2Pos();
    if (edit->text().isEmpty()) {
        edit->setText(number(current));
        return;
    }
    int position = int(edit->text().toUInt());
    if (position == current)
        return;
    const bool accepted = first ? fft->setC1Pos(position) : fft->setC2Pos(position);
    // When the model refuses the position, its own is shown and sent instead, so edit, model and
    // command agree.
    if (!accepted) {
        position = first ? fft->getC1Pos() : fft->getC2Pos();
        edit->setText(number(position));
    }
    send(first ? FftCommands::CursorPosition1 : FftCommands::CursorPosition2, number(position));
}

void WinFFTSetting::onLinkageSwitched(bool checked)
{
    model()->setCursorLinkage(checked);
    send(FftCommands::CursorLinkage, onOff(checked));
}

void WinFFTSetting::onC1PosChanged()
{
    ui->lineEdit_C1PlusPosition->setText(number(model()->getC1Pos()));
}

void WinFFTSetting::onC2PosChanged()
{
    ui->lineEdit_C2MulPosition->setText(number(model()->getC2Pos()));
}

// The same button serves two quantities: in mode 0, or without motor data, it is the speed,
// otherwise the second torque. Only its text changes here, its id stays.
void WinFFTSetting::onMotorModeChanged()
{
    const GcfgDataMotor *motor = GcfgDataMotor::instance();
    const bool twoTorques = motor && motor->getMotorMode() != 0;
    for (QButtonGroup *group : sourceGroups)
        group->button(SecondMotorSource)->setText(twoTorques ? QStringLiteral("Torque2") : QStringLiteral("Speed1"));
}

void WinFFTSetting::onSpeedChanged()
{
    const GcfgDataMotor *motor = GcfgDataMotor::instance();
    // The sensor type is looked up for the quantity the button stands for now: motor 1's speed in
    // mode 0, motor 2's torque in the others.
    const bool oneMotor = !motor || motor->getMotorMode() == 0;
    const QString key = oneMotor ? QString(SettingsKeys::MotorSpeedTypeFormat).arg(1)
                                 : QString(SettingsKeys::MotorTorqueTypeFormat).arg(2);
    disableMotorSource(SecondMotorSource, SettingsAccess::value(key, AnalogSensor).toInt());
}

void WinFFTSetting::onTorqueChanged()
{
    const QString key = QString(SettingsKeys::MotorTorqueTypeFormat).arg(1);
    disableMotorSource(TorqueSource, SettingsAccess::value(key, AnalogSensor).toInt());
}

// Enables a motor source for an analog sensor and disables it for a pulse sensor; a type that is
// neither leaves the buttons as they are.
void WinFFTSetting::disableMotorSource(int id, int sensorType)
{
    if (sensorType != PulseSensor && sensorType != AnalogSensor)
        return;
    for (QButtonGroup *group : sourceGroups) {
        QAbstractButton *button = group->button(id);
        // Disabling does not uncheck a button, so a window that has this source selected still
        // needs the step below.
        button->setEnabled(sensorType == AnalogSensor);
        // A pulse input gives no spectrum: a window on it falls back to U1.
        if (sensorType == PulseSensor && button->isChecked())
            group->button(0)->click();
    }
}
