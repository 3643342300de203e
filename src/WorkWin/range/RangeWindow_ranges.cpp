// The range window's voltage, current and external-sensor choices, and the
// ranges a new configuration table reports.
#include "RangeWindow.h"

#include "GPowerAnalyzer.h"
#include "GsysElementNormal.h"
#include "RangeCommands.h"
#include "RangeTableControls.h"
#include "RangeWindowSupport.h"
#include "SettingsKeys.h"

#include <QDebug>

using namespace RangeWindowSupport;

namespace {
QLatin1String autoKeyFormat(bool isVoltage)
{
    return isVoltage ? SettingsKeys::ElementUIsAutoRangeFormat : SettingsKeys::ElementIIsAutoRangeFormat;
}

int autoType(bool isVoltage)
{
    return isVoltage ? RangeWindowData::AutoRangeVoltage : RangeWindowData::AutoRangeCurrent;
}

// The current index is stored under two keys, one for the sensor input and one for the direct
// input, so choosing a range with the sensor on leaves the direct input's stored index alone. For
// voltage the sensor flag is ignored.
QString rangeIndexKey(bool isVoltage, int element, bool sensorOn)
{
    return elementKey(isVoltage  ? SettingsKeys::ElementURangeIndexFormat
                      : sensorOn ? SettingsKeys::ElementIRangeIndexExtFormat
                                 : SettingsKeys::ElementIRangeIndexFormat,
                      element);
}

QLatin1String rangeIndexCommand(bool isVoltage, bool sensorOn)
{
    return isVoltage  ? RangeCommands::VoltageRangeIndex
        : sensorOn    ? RangeCommands::ExtSensorRangeIndex
                      : RangeCommands::CurrentRangeIndex;
}

// Loops over a selection meet a group once per selected member, but a group command addresses the
// whole group by letter. Letting the first listed element send it keeps it to one command. An
// empty list has no lead.
bool isGroupLead(const QList<int> &group, int element)
{
    return !group.isEmpty() && group.first() == element;
}
} // namespace

void RangeWindow::sendText(const QString &command)
{
    m_data->sendCommand(command.toLatin1());
}

// Sends the command, stores the flag and adds the element to the auto set in m_data. The stored
// range index is not touched, so the last fixed choice stays in the settings.
void RangeWindow::chooseAutoRange(int element, bool isVoltage)
{
    const QLatin1String command = isVoltage ? RangeCommands::VoltageAuto : RangeCommands::CurrentAuto;
    // Elements count from 0 in the code and from 1 in commands: element 0 is sent as 1.
    sendText(QString(command).arg(element + 1));
    RangeWindowData::saveSetting(elementKey(autoKeyFormat(isVoltage), element), flag(true));
    m_data->addAutoRange(autoType(isVoltage), element);
}

// Finds the row through sender(), so it has to be called straight from a slot that a range box
// fired. Entry 0 is auto and any other entry a fixed range, and each has its own permission check.
// On false the caller must stop, and *source may not have been set.
bool RangeWindow::takeRangeChoice(int index, int *source)
{
    const auto *box = qobject_cast<RangeComboBox *>(sender());
    if (!box)
        return false;
    *source = box->element();
    if (!(index == 0 ? canSelectAutoRange() : canSelectFixedRange())) {
        // The box already shows the refused entry, so its row is refreshed before the choice is
        // dropped.
        refreshRangeRow(*source);
        return false;
    }
    return true;
}

// The cleared flag is saved just when removeAutoRange reports a removal, which spares a settings
// write otherwise.
void RangeWindow::leaveAutoRange(int element, bool isVoltage)
{
    if (m_data->removeAutoRange(autoType(isVoltage), element))
        RangeWindowData::saveSetting(elementKey(autoKeyFormat(isVoltage), element), flag(false));
}

// A group command carries the range's value, where the single-element command carries its index.
// The value is looked up in the source row, since the index was picked from that row's list.
// sensorOn selects the command but is not part of the lookup.
QString RangeWindow::groupRangeCommand(bool isVoltage, bool sensorOn, int wiringId, int source, int index) const
{
    const QLatin1String command = isVoltage ? RangeCommands::GroupVoltageRange
        : sensorOn                          ? RangeCommands::GroupExtSensorRange
                                            : RangeCommands::GroupCurrentRange;
    const float value = isVoltage ? m_data->voltageValue(source, index) : m_data->currentValue(source, index);
    return QString(command).arg(groupLetter(wiringId), rangeNumber(double(value)));
}

// Handles a choice made in a row outside the selection: it reaches the row's wiring group, or the
// row alone when the wiring id is 0. The source's sensor state decides the settings key for all
// members.
void RangeWindow::chooseRangeForGroupOrElement(bool isVoltage, int source, int index)
{
    const bool sensorOn = !isVoltage && RangeWindowData::isExtSensorOn(source);
    const int wiring = RangeWindowData::wiringId(source);
    const QList<int> members = wiring == 0 ? QList<int>{source} : m_data->wiringGroupElements(source);
    for (int m : members) {
        // Auto is sent element by element, even inside a group, so nothing is left to send after
        // the loop for index 0.
        if (index == 0) {
            chooseAutoRange(m, isVoltage);
            continue;
        }
        leaveAutoRange(m, isVoltage);
        RangeWindowData::saveSetting(rangeIndexKey(isVoltage, m, sensorOn), QString::number(index));
    }
    // A fixed range goes out once, after the members' settings are stored. Element 2 in no group
    // with index 3 sends the numbers 3 and 3; a group sends its letter and the range value
    // instead.
    if (index > 0 && wiring == 0)
        sendText(QString(rangeIndexCommand(isVoltage, sensorOn)).arg(source + 1).arg(index));
    else if (index > 0)
        sendText(groupRangeCommand(isVoltage, sensorOn, wiring, source, index));
    if (wiring != 0) {
        for (int m : members)
            rangeBox(m, isVoltage)->setCurrentIndex(index);
    }
}

// With rows 0, 1 and 2 selected and entry 3 picked in row 1, all three leave auto and store index
// 3. Ungrouped ones send their own index command, while a group's lead sends the value looked up
// in row 1.
void RangeWindow::onVoltageRangeCurrentIndexChanged(int index)
{
    int source = 0;
    if (!takeRangeChoice(index, &source))
        return;
    const QList<int> selected = selectedElements();
    // The selection counts just when the changed row belongs to it; otherwise the marked rows stay
    // as they are.
    if (!selected.contains(source)) {
        chooseRangeForGroupOrElement(true, source, index);
    } else {
        for (int e : selected) {
            if (index == 0) {
                chooseAutoRange(e, true);
                continue;
            }
            leaveAutoRange(e, true);
            const int wiring = RangeWindowData::wiringId(e);
            RangeWindowData::saveSetting(rangeIndexKey(true, e, false), QString::number(index));
            if (wiring == 0)
                sendText(QString(RangeCommands::VoltageRangeIndex).arg(e + 1).arg(index));
            else if (isGroupLead(m_data->wiringGroupElements(e), e))
                sendText(groupRangeCommand(true, false, wiring, source, index));
            voltageRangeBox(e)->setCurrentIndex(index);
        }
    }
    // Both notifications wait until the loop is done, so listeners are told once per choice and
    // after the auto set has its final content.
    m_data->emitAutoRangeValues();
    emit rangeChanged(isAnyAutoRange());
}

// Brings one selected element to the source's sensor state and then to its range. The order
// matters: the sensor state decides the index key and the range command, so it is set, and sent,
// before the range.
void RangeWindow::chooseFixedCurrentRangeOnSelection(int element, int source, int index, bool sensorOn)
{
    leaveAutoRange(element, false);
    setExtSensorState(element, sensorOn);
    m_data->updateRangeTexts();
    refreshRangeRow(element);
    const int wiring = RangeWindowData::wiringId(element);
    if (wiring == 0) {
        // Element 2 with the sensor on and index 4 sends the switch command with 3 and 1, then the
        // sensor range command with 3 and 4.
        sendText(QString(RangeCommands::ExtSensorSwitch).arg(element + 1).arg(int(sensorOn)));
        RangeWindowData::saveSetting(rangeIndexKey(false, element, sensorOn), QString::number(index));
        sendText(QString(rangeIndexCommand(false, sensorOn)).arg(element + 1).arg(index));
    } else {
        if (isGroupLead(m_data->wiringGroupElements(element), element)) {
            // The group takes the sensor state as its ungrouped neighbours do,
            // before its range, which depends on it.
            sendText(QString(RangeCommands::GroupExtSensorSwitch).arg(groupLetter(wiring)).arg(int(sensorOn)));
            sendText(groupRangeCommand(false, sensorOn, wiring, source, index));
        }
        // Outside the lead check, so that a member that sends nothing still stores its index.
        RangeWindowData::saveSetting(rangeIndexKey(false, element, sensorOn), QString::number(index));
    }
    RangeWindowData::saveSetting(elementKey(SettingsKeys::ElementIIsExtSensorOnFormat, element), flag(sensorOn));
    // The source's switch is where sensorOn was read, so it already shows the state.
    if (element != source)
        extSwitch(element)->setChecked(sensorOn);
    m_data->updateRangeTexts();
    refreshRangeRow(element);
    // Set after the last refresh, so the box ends on the chosen entry whatever the refresh
    // selected.
    currentRangeBox(element)->setCurrentIndex(index);
}

void RangeWindow::onCurrentRangeCurrentIndexChanged(int index)
{
    int source = 0;
    if (!takeRangeChoice(index, &source))
        return;
    const QList<int> selected = selectedElements();
    if (!selected.contains(source)) {
        chooseRangeForGroupOrElement(false, source, index);
    } else {
        // Read once before the loop: the source's switch decides the sensor state for the whole
        // selection, and elements that differed change over with the range. Auto leaves the sensor
        // states alone.
        const bool sensorOn = extSwitch(source)->isChecked();
        for (int e : selected) {
            if (index == 0)
                chooseAutoRange(e, false);
            else
                chooseFixedCurrentRangeOnSelection(e, source, index, sensorOn);
        }
    }
    m_data->emitAutoRangeValues();
    emit rangeChanged(isAnyAutoRange());
}

// Settles which elements follow the switch (the selection, the source's wiring group or the source
// alone), sends the commands, and then updates states and rows for that list in one common loop.
void RangeWindow::onExtChanged(bool state)
{
    const auto *button = qobject_cast<RangeSwitch *>(sender());
    if (!button) {
        qDebug().noquote() << QStringLiteral("Ext sender null, class name is ")
                                  + QString::fromLatin1(sender() ? sender()->metaObject()->className() : "");
        return;
    }
    const int source = button->element();
    const QList<int> selected = selectedElements();
    qDebug() << "Selected elements " << selected;
    const int sourceWiring = RangeWindowData::wiringId(source);
    QList<int> handled;
    if (selected.contains(source)) {
        for (int e : selected) {
            const int wiring = RangeWindowData::wiringId(e);
            const QList<int> group = wiring == 0 ? QList<int>() : m_data->wiringGroupElements(e);
            qDebug() << "Wiring id is " << wiring << ". Wiring list is " << group << ". State is " << state
                     << " Offset is " << source;
            if (wiring == 0)
                sendText(QString(RangeCommands::ExtSensorSwitch).arg(e + 1).arg(int(state)));
            else if (isGroupLead(group, e))
                sendText(QString(RangeCommands::GroupExtSensorSwitch).arg(groupLetter(wiring)).arg(int(state)));
            handled << e;
        }
    } else if (sourceWiring != 0) {
        handled = m_data->wiringGroupElements(source);
        qDebug() << "Wiring id is " << sourceWiring << ". Wiring list is " << handled << ". State is " << state
                 << " Offset is " << source;
        // The letter addresses the whole group, so one command is enough whichever member's switch
        // was used.
        sendText(QString(RangeCommands::GroupExtSensorSwitch).arg(groupLetter(sourceWiring)).arg(int(state)));
    } else {
        handled = {source};
        qDebug() << "Wiring id is " << sourceWiring << ". Wiring list is " << QList<int>() << ". State is " << state
                 << " Offset is " << source;
        sendText(QString(RangeCommands::ExtSensorSwitch).arg(source + 1).arg(int(state)));
    }
    for (int e : handled) {
        setExtSensorState(e, state);
        if (e != source)
            extSwitch(e)->setChecked(state);
        refreshRangeRow(e);
    }
    m_data->emitAutoRangeValues();
    emit rangeChanged(isAnyAutoRange());
}

// Copies the reported ranges, sensor states and auto flags into the settings without sending a
// range command back. Elements outside the mask, or without an object, keep what was stored.
void RangeWindow::onSyncConfigTableData()
{
    const quint32 mask = GPowerAnalyzer::instance()->elementMask();
    for (int e = 0; e < ElementCount; ++e) {
        // Bit e stands for element e: a mask of 5 handles elements 0 and 2.
        if (!(mask & (1u << e)))
            continue;
        const GsysElementNormal *object = GPowerAnalyzer::instance()->elementObject(e);
        if (!object)
            continue;
        const ELEMENT_BOARD_CONFIG_TYPE &board = object->boardConfig;
        // The index is just the part of the code word under RangeWordIndexMask, so the other bits
        // must be cut off before it is stored.
        saveRangeSettings(e, true, false, int(board.voltageRangeCode & RangeWordIndexMask));
        RangeWindowData::saveSetting(elementKey(SettingsKeys::ElementUIsAutoRangeFormat, e),
                                     flag(board.voltageRangeTracked != 0));
        saveRangeSettings(e, false, board.extSensorOn != 0, int(board.currentRangeCode & RangeWordIndexMask));
        RangeWindowData::saveSetting(elementKey(SettingsKeys::ElementIIsAutoRangeFormat, e),
                                     flag(board.currentRangeTracked != 0));
        // Settings are stored even while the window is hidden; just the redrawing depends on
        // visibility.
        if (isVisible())
            refreshRangeRow(e);
    }
}
