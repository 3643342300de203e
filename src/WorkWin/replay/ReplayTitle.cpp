/*
 * Runs the replay's control bar: it turns clicks and box changes into signals for the playback and
 * keeps the controls enabled or shown as type, mode and run state demand. The run state lives in
 * isRunning and is changed through toggleRun, which start, onStop and onReset reach by raising the
 * run button's clicked signal. The playback reports back through slots such as onFilePath and
 * onBoardNum. The record count is kept in its text field, which shownCount reads, and pauseCount
 * remembers it for stepping.
 */
#include "ReplayTitle.h"

#include "ComboBox.h"
#include "ConfigModelHost.h"
#include "Labels.h"
#include "LineEdits.h"
#include "MessageBoxInfo.h"
#include "ReplayCatalogue.h"

#include <QDebug>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardPaths>

namespace {

constexpr const char *BarStyle = "background-color: rgb(143, 199, 222);";
// The rules select by object name, so a button must have its name before styleButton runs; setupUi
// comes first for that reason.
constexpr const char *ButtonStyle = "QPushButton#%1:enabled{border-image: url(%2);color:white;}\n"
                                    "QPushButton:pressed#%1{border-image: url(%3);}\n"
                                    "QPushButton#%1:disabled{border-image: url(%4);}\n";
constexpr const char *LineEditStyle = "QLineEdit#%1{border-image: url(:/Connect/lineedit.png);color:white;}\n"
                                      "QLineEdit#%1:disabled{border-image: url(:/Connect/lineeditDisable.png);}\n";

// A button's pictures: enabled, pressed, disabled.
struct ButtonPictures
{
    const char *enabled;
    const char *pressed;
    const char *disabled;
};
constexpr ButtonPictures TextButton = {":/Connect/connectButtonNormal.png", ":/Connect/connectButtonSelected.png",
                                       ":/Connect/connectButtonDisable.png"};
constexpr ButtonPictures StepBackButton = {":/Connect/left_1.png", ":/Connect/left.png", ":/Connect/left_0.png"};
constexpr ButtonPictures ForwardButton = {":/Connect/right_1.png", ":/Connect/right.png", ":/Connect/right_0.png"};
// The run button: its first look, then its faces while running and while paused.
constexpr ButtonPictures FirstRunButton = {":/Connect/stop_1.png", ":/Connect/start.png", ":/Connect/start_0.png"};
constexpr ButtonPictures RunningButton = {":/Connect/start_1.png", ":/Connect/start.png", ":/Connect/start_0.png"};
constexpr ButtonPictures PausedButton = {":/Connect/stop_1.png", ":/Connect/stop.png", ":/Connect/stop_0.png"};
constexpr const char *CsvSuffix = ".csv";
// Ten divisions cover a record: a length in ms times this is seconds per division.
constexpr double MsToSecondsPerDivision = 0.0001;
// Below a millisecond a "Numeric + Wave" record keeps the time per division.
constexpr double ShortRecordMs = 1.0;

void styleButton(QPushButton *button, const ButtonPictures &pictures)
{
    button->setStyleSheet(QString::fromLatin1(ButtonStyle)
                              .arg(button->objectName(), QLatin1String(pictures.enabled),
                                   QLatin1String(pictures.pressed), QLatin1String(pictures.disabled)));
}

void styleLineEdit(QWidget *edit)
{
    edit->setStyleSheet(QString::fromLatin1(LineEditStyle).arg(edit->objectName()));
}

void showAll(std::initializer_list<QWidget *> widgets, bool shown)
{
    for (QWidget *widget : widgets)
        widget->setVisible(shown);
}

void enableAll(std::initializer_list<QWidget *> widgets, bool enabled)
{
    for (QWidget *widget : widgets)
        widget->setEnabled(enabled);
}

} // namespace

ReplayTitle::ReplayTitle(QWidget *parent)
    : QFrame(parent)
{
    ui.setupUi(this);
    applyInitialState();
    // Connected after the initial state is set, so that filling the boxes raises no handler.
    connectControls();
    // The form was filled before the handlers were connected: run them once
    // for the first type and mode.
    emit ui.comboBox_type->currentIndexChanged(NumericAndWave);
    emit ui.comboBox_mode->currentIndexChanged(Continuous);
}

void ReplayTitle::applyInitialState()
{
    enableAll({ui.pushButton_start, ui.pushButton_stop, ui.pushButton_stepBack, ui.pushButton_forward,
                ui.pushButton_save},
               false);
    setStyleSheet(QLatin1String(BarStyle));
    for (QPushButton *button : {ui.pushButton_select, ui.pushButton_start, ui.pushButton_reStart, ui.pushButton_save})
        styleButton(button, TextButton);
    styleButton(ui.pushButton_stepBack, StepBackButton);
    styleButton(ui.pushButton_forward, ForwardButton);
    styleButton(ui.pushButton_stop, FirstRunButton);
    styleLineEdit(ui.lineEdit_path);
    styleLineEdit(ui.lineEdit_count);
    // The full range applies until onRawTimeRange narrows the boxes to the length of a file.
    for (QSpinBox *box : {ui.lineEdit_startTime, ui.lineEdit_endTime}) {
        box->setMinimum(0);
        box->setMaximum(Ui::ReplayTitle::TimeBoxMaximum);
    }
    ui.spinBox_harmonicIndex->setFocus();
}

void ReplayTitle::connectControls()
{
    connect(ui.pushButton_select, &QPushButton::clicked, this, &ReplayTitle::sigGetPath);
    connect(ui.pushButton_stop, &QPushButton::clicked, this, &ReplayTitle::toggleRun);
    connect(ui.pushButton_save, &QPushButton::clicked, this, &ReplayTitle::onReSave);
    connect(ui.pushButton_forward, &QPushButton::clicked, this, &ReplayTitle::stepForward);
    connect(ui.pushButton_stepBack, &QPushButton::clicked, this, &ReplayTitle::stepBackward);
    connect(ui.pushButton_start, &QPushButton::clicked, this, &ReplayTitle::start);
    connect(ui.pushButton_reStart, &QPushButton::clicked, this, &ReplayTitle::onReset);
    // The signal is overloaded in Qt 5, for the index and for the text, so the int form has to be
    // picked by name.
    const auto indexChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(ui.comboBox_type, indexChanged, this, &ReplayTitle::onTypeChanged);
    connect(ui.comboBox_mode, indexChanged, this, &ReplayTitle::onModeChanged);
    // Qt calls slots in the order of connection: onModeChanged has set the controls before sigMode
    // passes the new mode on.
    connect(ui.comboBox_mode, indexChanged, this, &ReplayTitle::sigMode);
    connect(ui.comboBox_ratio, indexChanged, this, &ReplayTitle::onRatioChanged);
    connect(ui.comboBox_TimeDiv, indexChanged, this, &ReplayTitle::onTimeDivChanged);
    const auto valueChanged = QOverload<int>::of(&QSpinBox::valueChanged);
    connect(ui.lineEdit_startTime, valueChanged, this, &ReplayTitle::onStartTime);
    connect(ui.lineEdit_endTime, valueChanged, this, &ReplayTitle::onEndTime);
    connect(ui.spinBox_harmonicIndex, valueChanged, this, &ReplayTitle::onHarmonicIndex);
}

// Emits the signal itself instead of calling click(), which does nothing on a disabled button. The
// handler therefore runs even when the button is disabled or hidden.
void ReplayTitle::runHandler(QPushButton *button)
{
    emit button->clicked(false);
}

int ReplayTitle::type() const
{
    return ui.comboBox_type->currentIndex();
}

int ReplayTitle::mode() const
{
    return ui.comboBox_mode->currentIndex();
}

bool ReplayTitle::showsNumeric() const
{
    return type() == NumericAndWave || type() == Numeric;
}

// A text that is not a number, an empty one included, counts as 0.
int ReplayTitle::shownCount() const
{
    return ui.lineEdit_count->text().toInt();
}

qint64 ReplayTitle::startTimeMs() const
{
    // Widened before the multiplication, since an int product would overflow above 2147483
    // seconds.
    return qint64(ui.lineEdit_startTime->value()) * 1000;
}

qint64 ReplayTitle::endTimeMs() const
{
    return qint64(ui.lineEdit_endTime->value()) * 1000;
}

void ReplayTitle::retranslate()
{
    ui.retranslateUi(this);
}

// Flips the state, so a caller that wants a certain state sets isRunning to the opposite first and
// then raises the click. The flip comes before applyRunState, which reads it.
void ReplayTitle::toggleRun()
{
    isRunning = !isRunning;
    styleButton(ui.pushButton_stop, isRunning ? RunningButton : PausedButton);
    applyRunState();
    if (isRunning && mode() == Continuous)
        ui.pushButton_save->setEnabled(false);
    else if (mode() == Single)
        ui.pushButton_save->setEnabled(true);
}

// Brings signals and controls in line with isRunning. Pausing is signalled in both modes, but
// sigStart goes out in continuous mode only; single mode moves by sigForward instead.
void ReplayTitle::applyRunState()
{
    const bool running = isRunning;
    const bool continuous = mode() == Continuous;
    if (!running)
        emit sigPause();
    else if (continuous)
        emit sigStart();

    if (continuous)
        enableAll({ui.lineEdit_startTime, ui.lineEdit_endTime}, !running);

    // For raw data the type box is left alone here, because onFilePath decides about it. A wave in
    // single mode keeps the type box open even while running.
    if (type() != RawData) {
        if (showsNumeric() && mode() == Single)
            ui.comboBox_mode->setEnabled(!running);
        ui.comboBox_type->setEnabled(type() == Wave && mode() == Single ? true : !running);
    }

    if (continuous) {
        enableAll({ui.comboBox_mode, ui.pushButton_stepBack, ui.spinBox_harmonicIndex}, !running);
        // A numeric playback that has just paused stands at its newest record, so there is nothing
        // to step forward to until stepBackward enables the button again.
        if (showsNumeric())
            ui.pushButton_forward->setEnabled(false);
    } else {
        ui.pushButton_stepBack->setEnabled(running);
        if (showsNumeric())
            ui.pushButton_forward->setEnabled(running);
        else if (type() == RawData)
            ui.pushButton_forward->setEnabled(true);
        ui.spinBox_harmonicIndex->setEnabled(true);
    }

    ui.spinBox_harmonicIndex->setFocus();
    // Stays open in both states, so that the same button can pause and resume.
    ui.pushButton_stop->setEnabled(true);
    // The record at which the playback paused is the limit for stepForward.
    if (type() != RawData)
        pauseCount = shownCount();
}

void ReplayTitle::start()
{
    emit sigClearData();
    // Set to false so that the toggle ends in the running state, whatever it was before.
    isRunning = false;
    runHandler(ui.pushButton_stop);
    // Single mode gets no sigStart, so the first record is fetched by a forward step.
    if (mode() == Single) {
        ui.pushButton_forward->setEnabled(true);
        runHandler(ui.pushButton_forward);
    }
    // For a wave the time per division is locked during playback; setStopState, stepForward or a
    // reset opens it again.
    if (showsNumeric())
        ui.spinBox_harmonicIndex->setFocus();
    else if (type() == Wave)
        ui.comboBox_TimeDiv->setEnabled(false);
}

void ReplayTitle::stepForward()
{
    // The signal goes first, so that a count written through onBoardNum while it is handled is
    // seen by the test below. Paused at 12 and stepped back to 11, one step forward reaches 12 and
    // closes the button.
    emit sigForward();
    // A paused continuous playback steps forward only up to where it was paused.
    if (mode() == Continuous && shownCount() >= pauseCount) {
        ui.pushButton_forward->setEnabled(false);
        if (type() == Wave) {
            ui.comboBox_TimeDiv->setEnabled(true);
            ui.pushButton_stop->setEnabled(false);
        }
    }
}

void ReplayTitle::stepBackward()
{
    // At record 1, or at 0 after a reset, there is no earlier record to go to.
    if (shownCount() <= 1)
        return;
    emit sigBackward();
    if (mode() == Continuous)
        ui.pushButton_forward->setEnabled(true);
}

void ReplayTitle::onTypeChanged(int newType)
{
    // Raw data cannot be chosen while a file is loaded. The box goes back to lastType with its
    // signals blocked, as the handler would otherwise run again for the restored entry, and
    // neither sigType nor sigClearData is sent.
    if (newType == RawData && !ui.lineEdit_path->text().isEmpty()) {
        {
            const QSignalBlocker blocker(ui.comboBox_type);
            ui.comboBox_type->setCurrentIndex(lastType);
        }
        MessageBoxInfo::instance()->showMessage(tr("Warning"),
                                                tr("The current file type does not match the playback type."),
                                                MessageBoxInfo::Information, nullptr, QString());
        return;
    }

    const bool raw = newType == RawData;
    showAll({ui.pushButton_save, ui.label_ratio, ui.comboBox_ratio}, !raw);
    showAll({ui.label_harmonicIndex, ui.spinBox_harmonicIndex}, !raw && newType != Wave);
    ui.spinBox_harmonicIndex->setFocus();

    // Sets a common starting point, with the count shown and the time and step controls hidden;
    // the branches below then show what the new type needs.
    showAll({ui.label_Count, ui.lineEdit_count}, true);
    showAll({ui.label_currentTime, ui.lineEdit_currentTime, ui.label_startTime, ui.lineEdit_startTime,
              ui.label_endTime, ui.lineEdit_endTime, ui.label_timeDiv, ui.comboBox_TimeDiv, ui.pushButton_stepBack,
              ui.pushButton_forward},
             false);
    enableAll({ui.pushButton_forward, ui.pushButton_stop}, false);
    ui.pushButton_stop->show();

    // Types other than wave have no time box on show, so a fixed value of 1.0 is sent for them.
    // The second argument is true here and false for a value taken from the box.
    if (newType != Wave)
        emit sigTimeDiv(1.0, true);

    const bool single = mode() == Single;
    if (newType == Wave) {
        // A wave or raw file in single mode is moved by the forward button, which takes the place
        // of the run button.
        if (single) {
            ui.pushButton_forward->show();
            ui.pushButton_stop->hide();
        }
        showAll({ui.label_timeDiv, ui.comboBox_TimeDiv}, true);
        ui.comboBox_TimeDiv->setEnabled(true);
        // Sends the shown ratio again, since the choice of type alone raises no signal from the
        // ratio box.
        emitRatio(ui.comboBox_ratio->currentText());
    } else if (raw) {
        if (single) {
            ui.pushButton_forward->show();
            ui.pushButton_forward->setEnabled(true);
            ui.pushButton_stop->hide();
        }
        showAll({ui.label_startTime, ui.lineEdit_startTime, ui.label_endTime, ui.lineEdit_endTime}, true);
        // Raw data is followed by its current time instead of a record count.
        showAll({ui.label_Count, ui.lineEdit_count}, false);
        showAll({ui.label_currentTime, ui.lineEdit_currentTime}, true);
    } else if (newType == NumericAndWave || newType == Numeric) {
        if (!single)
            enableAll({ui.pushButton_forward, ui.pushButton_stepBack}, false);
        showAll({ui.pushButton_forward, ui.pushButton_stepBack}, true);
    }

    // A repeated call for the same type keeps the data. lastType is updated after this comparison,
    // or the change would go unnoticed.
    if (newType != lastType)
        emit sigClearData();
    emit sigType(newType);
    lastType = newType;

    // Without a file the bar returns to its reset state; with one loaded, path and count are kept.
    if (ui.lineEdit_path->text().isEmpty())
        runHandler(ui.pushButton_reStart);
}

// Changes which buttons are shown and locks them; start unlocks what the new mode needs. The shown
// data is dropped first, as it belongs to the old mode.
void ReplayTitle::onModeChanged(int newMode)
{
    emit sigClearData();
    ui.pushButton_stop->show();
    const bool waveOrRaw = type() == Wave || type() == RawData;
    if (type() == Wave)
        ui.comboBox_TimeDiv->setEnabled(true);

    if (newMode == Continuous) {
        if (waveOrRaw) {
            ui.pushButton_forward->hide();
            ui.pushButton_stop->setEnabled(false);
        } else {
            enableAll({ui.pushButton_stop, ui.pushButton_forward, ui.pushButton_stepBack}, false);
        }
        if (type() != RawData)
            showAll({ui.label_ratio, ui.comboBox_ratio}, true);
    } else if (newMode == Single) {
        if (waveOrRaw) {
            ui.pushButton_forward->show();
            ui.pushButton_forward->setEnabled(false);
            ui.pushButton_stop->hide();
        } else {
            enableAll({ui.pushButton_stop, ui.pushButton_forward, ui.pushButton_stepBack}, false);
        }
        // The ratio applies to continuous playback only.
        if (type() != RawData)
            showAll({ui.label_ratio, ui.comboBox_ratio}, false);
    }
}

void ReplayTitle::emitRatio(const QString &text)
{
    // A text outside the table (no entry selected, say) has no speed: the
    // replay keeps the one it has rather than dividing by zero.
    const double ratio = zoomFactorMap.value(text, 0.0);
    if (ratio > 0.0)
        emit sigRatio(ratio);
}

void ReplayTitle::emitTimeDiv(const QString &text)
{
    // Likewise a time per division of zero would give a plot of no width.
    const double seconds = timeDivMap.value(text, 0.0);
    if (seconds > 0.0)
        emit sigTimeDiv(seconds, false);
}

void ReplayTitle::onRatioChanged(int index)
{
    emitRatio(ui.comboBox_ratio->itemText(index));
}

void ReplayTitle::onTimeDivChanged(int index)
{
    emitTimeDiv(ui.comboBox_TimeDiv->itemText(index));
}

void ReplayTitle::onFilePath(const QString &path)
{
    const bool loaded = !path.isEmpty();
    // Select and start exclude each other: once a file is loaded, another can be picked only after
    // the path is cleared, as onReset does.
    ui.pushButton_select->setEnabled(!loaded);
    ui.pushButton_start->setEnabled(loaded);
    if (!loaded)
        enableAll({ui.pushButton_stop, ui.pushButton_forward, ui.pushButton_stepBack}, false);
    ui.spinBox_harmonicIndex->setFocus();
    ui.lineEdit_path->setText(path);
    // A loaded raw file fixes the type.
    ui.comboBox_type->setEnabled(!(type() == RawData && loaded));
}

void ReplayTitle::onBoardNum(int record)
{
    ui.lineEdit_count->setText(QString::number(record));
}

void ReplayTitle::onBoardTimeNum(const QString &time)
{
    ui.lineEdit_currentTime->setText(time);
}

void ReplayTitle::onStop()
{
    // Set to true so that the toggle ends in the paused state and sends sigPause.
    isRunning = true;
    runHandler(ui.pushButton_stop);
}

// Puts a wave's controls into their stopped state: the time per division can be chosen again and
// the run button is locked. Other types are left as they are.
void ReplayTitle::setStopState()
{
    if (type() != Wave)
        return;
    ui.comboBox_TimeDiv->setEnabled(true);
    ui.pushButton_stop->setEnabled(false);
}

void ReplayTitle::onReset()
{
    emit sigReSet();
    // Cleared before the toggle below, because applyRunState copies the count into pauseCount.
    ui.lineEdit_count->setText(QStringLiteral("0"));
    onRawTimeRange(ResetRawLengthMs);
    isRunning = true;
    runHandler(ui.pushButton_stop);
    // Must follow the toggle: applyRunState enables the run button, and the empty path locks it
    // again along with start and the step buttons.
    onFilePath(QString());
    // The toggle leaves pauseCount untouched for raw data, so it is cleared here for all types.
    pauseCount = 0;
    // Also after the toggle, which enables saving in single mode.
    ui.pushButton_save->setEnabled(false);
    // The boxes are editable: this changes the shown text only, so neither
    // the selected entry nor a lookup signal follows.
    ui.comboBox_ratio->setCurrentText(QLatin1String(ResetRatioText));
    ui.spinBox_harmonicIndex->setValue(0);
    ui.spinBox_harmonicIndex->setFocus();
    ui.comboBox_TimeDiv->setCurrentText(QLatin1String(ResetTimeDivText));
    // The text change above sends nothing, so a wave gets the reset time per division by an
    // explicit signal.
    if (type() == Wave) {
        emit sigTimeDiv(timeDivMap.value(QLatin1String(ResetTimeDivText)), false);
        ui.comboBox_TimeDiv->setEnabled(true);
    }
}

// Picks the first entry of the box that is at least a tenth of the record's length, which is the
// smallest fitting one as long as the entries ascend. A record of 20000 ms wants 2 s per division.
// When no entry is large enough, the box keeps its choice.
void ReplayTitle::setTimeDefaultValue(double lengthMs)
{
    if (lengthMs < ShortRecordMs && type() == NumericAndWave)
        return;
    const double wanted = lengthMs * MsToSecondsPerDivision;
    for (int index = 0; index < ui.comboBox_TimeDiv->count(); ++index) {
        if (timeDivMap.value(ui.comboBox_TimeDiv->itemText(index), 0.0) >= wanted) {
            ui.comboBox_TimeDiv->setCurrentIndex(index);
            return;
        }
    }
}

void ReplayTitle::onRawTimeRange(double lengthMs)
{
    ui.lineEdit_currentTime->setText(QStringLiteral("0 s"));
    // Rounds to whole seconds: 2600 ms gives 3, while 400 ms gives 0 and leaves both boxes as they
    // were.
    const int seconds = int(lengthMs / 1000 + 0.5);
    if (seconds <= 0)
        return;
    // The start box is set to 0 before the end box is touched, so that onEndTime, which holds the
    // end above the start, cannot push the end past the new range.
    ui.lineEdit_startTime->setMinimum(0);
    ui.lineEdit_startTime->setMaximum(seconds);
    ui.lineEdit_startTime->setValue(0);
    ui.lineEdit_startTime->setFocus();
    ui.lineEdit_endTime->setMinimum(0);
    ui.lineEdit_endTime->setMaximum(seconds);
    ui.lineEdit_endTime->setValue(seconds);
    ui.lineEdit_endTime->setFocus();
}

void ReplayTitle::onStartTime(int seconds)
{
    // The range keeps at least one second: the start stays below the end.
    {
        // With an end of 10, a typed 10 becomes 9. The correction is made with signals blocked, or
        // setValue would call this handler again and updateRawTime would go out twice.
        const QSignalBlocker blocker(ui.lineEdit_startTime);
        ui.lineEdit_startTime->setValue(qMin(seconds, ui.lineEdit_endTime->value() - 1));
    }
    emit updateRawTime();
}

void ReplayTitle::onEndTime(int seconds)
{
    {
        // The mirror of onStartTime: with a start of 4, a typed 3 becomes 5.
        const QSignalBlocker blocker(ui.lineEdit_endTime);
        ui.lineEdit_endTime->setValue(qMax(seconds, ui.lineEdit_startTime->value() + 1));
    }
    emit updateRawTime();
}

// Sends the shown record along with the order, so that the receiver can work on the record now on
// screen.
void ReplayTitle::onHarmonicIndex(int order)
{
    emit sigHarmonicIndex(shownCount(), order);
}

void ReplayTitle::onReSave()
{
    // The export goes where the user keeps documents: the program's own
    // folder is not the user's to write.
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = ConfigModelHost::chooseFile(tr("save path"), start, ConfigModelHost::SaveFile);
    if (path.isEmpty()) {
        qDebug().noquote() << QStringLiteral("用户取消了选择");
        return;
    }
    // A chosen name "out" becomes "out.csv"; a name that already ends in the suffix is kept.
    if (!path.endsWith(QLatin1String(CsvSuffix)))
        path += QLatin1String(CsvSuffix);
    emit sigSavePath(shownCount(), path);
}

// Locks start until onFilePath is called with a path again.
void ReplayTitle::onReadStateNG()
{
    ui.pushButton_start->setEnabled(false);
}
