// The range window's wiring choices and the Select button's cycle through
// the elements that share a board type.
#include "RangeWindow.h"

#include "GcfgDataMeasure.h"
#include "MessageBoxInfo.h"
#include "RangeCommands.h"
#include "RangeTableControls.h"
#include "RangeWindowSupport.h"
#include "SettingsKeys.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

using namespace RangeWindowSupport;

namespace {
// Elements a wiring takes, by wiring index.
constexpr int WiringElementCounts[] = {1, 2, 2, 3, 3};
constexpr int WiringCount = int(sizeof(WiringElementCounts) / sizeof(WiringElementCounts[0]));
// The box index picks both a name and a count, so the two tables must have the same length.
static_assert(WiringNameCount == WiringCount, "one count per wiring name");
} // namespace

// Checks the request, breaks up the groups in its way, copies the first element's ranges to the
// others, and then sends and applies the wiring. Index 3 chosen in row 2 takes three elements: 2,
// 3 and 4.
void RangeWindow::onWiringCurrentIndexChanged(int index)
{
    auto *box = qobject_cast<RangeComboBox *>(sender());
    if (!box || index < 0 || index >= WiringCount)
        return;
    const int start = box->element();
    const int count = WiringElementCounts[index];
    GcfgDataMeasure *measure = GcfgDataMeasure::instance();
    // A null measure makes allowed false and leads to the early return, so the emit at the end can
    // use the pointer unchecked.
    bool allowed = measure && measure->checkWiringGroupLimit(start, index);
    if (allowed && !m_data->canWireElements(start, count)) {
        MessageBoxInfo::instance()->showMessage(
            tr("Error"), tr("Only the elements of same type can be configured into the same wiring system."),
            MessageBoxInfo::Information, this);
        allowed = false;
    }
    if (!allowed) {
        // The box already shows the refused wiring, so it is put back to the stored one.
        box->setCurrentText(wiringName(RangeWindowData::wiringType(start)));
        return;
    }
    // Keeps the loops below within the existing rows when the count reaches past the last element.
    const int end = std::min(start + count, ElementCount);

    // The groups the new one breaks fall apart into single elements.
    for (int k = start; k < end; ++k) {
        if (RangeWindowData::wiringId(k) == 0)
            continue;
        // A group that overlaps in just one element is broken up whole. If 1, 2 and 3 are wired
        // and the new group takes 3 and 4, the boxes of 1 and 2 go back to entry 0 as well.
        for (int member : m_data->wiringGroupElements(k))
            wiringBox(member)->setCurrentIndex(0);
    }

    // Taken before the loop, because the loop rewrites the rows, the first one included.
    const bool voltageAuto = RangeWindowData::isAutoRange(RangeWindowData::AutoRangeVoltage, start);
    const bool currentAuto = RangeWindowData::isAutoRange(RangeWindowData::AutoRangeCurrent, start);
    const QString voltageText = voltageRangeBox(start)->currentText();
    const QString currentText = currentRangeBox(start)->currentText();
    const bool sensorOn = extSwitch(start)->isChecked();
    for (int k = start; k < end; ++k) {
        wiringBox(k)->setCurrentText(wiringName(unsigned(index)));
        // The sensor state comes first: refreshing the row afterwards could undo the range text
        // set further down. The first element equals itself and is skipped.
        if (extSwitch(k)->isChecked() != sensorOn) {
            extSwitch(k)->setChecked(sensorOn);
            setExtSensorState(k, sensorOn);
            m_data->updateRangeTexts();
            refreshRangeRow(k);
            sendText(QString(RangeCommands::ExtSensorSwitch).arg(k + 1).arg(int(sensorOn)));
        }
        const struct
        {
            RangeWindowData::AutoRangeType type;
            bool on;
            QLatin1String keyFormat;
            RangeComboBox *box;
            const QString &text;
        } ranges[] = {
            {RangeWindowData::AutoRangeVoltage, voltageAuto, SettingsKeys::ElementUIsAutoRangeFormat,
             voltageRangeBox(k), voltageText},
            {RangeWindowData::AutoRangeCurrent, currentAuto, SettingsKeys::ElementIIsAutoRangeFormat,
             currentRangeBox(k), currentText},
        };
        // A flag is saved just when the auto set reports a change, so rows that already agree
        // cause no write.
        for (const auto &range : ranges) {
            if (range.on && m_data->addAutoRange(range.type, k))
                RangeWindowData::saveSetting(elementKey(range.keyFormat, k), flag(true));
            else if (!range.on && m_data->removeAutoRange(range.type, k))
                RangeWindowData::saveSetting(elementKey(range.keyFormat, k), flag(false));
            range.box->setCurrentText(range.text);
        }
    }

    // Sent and applied before the signal, so that listeners of wiringChanged find the new wiring
    // in place.
    m_data->sendWiringCommand(start, index);
    m_data->applyWiring(start, count, index);
    alignGroupSyncSource(start, count);
    emit measure->wiringChanged(start, count, index);
}

void RangeWindow::markElement(int element, const char *mark)
{
    // Labels are looked up by position among the present elements, not by element number. An
    // absent element gives -1, finds no label and is skipped.
    const int position = m_data->presentElements().indexOf(element);
    if (QLabel *label = m_elementLabels.value(position)) {
        label->setProperty(SelectionProperty, QString::fromLatin1(mark));
        // Qt does not restyle a widget when a dynamic property changes, so the style has to be
        // applied again.
        repolish(label);
    }
}

// Step 0 means no marks and step k marks group k - 1, so two groups cycle through 0, 1, 2 and back
// to 0.
void RangeWindow::onSelectionButtonPressed()
{
    const QList<QList<int>> groups = m_boardGroups.values();
    const int n = groups.size();
    if (n == 0) {
        qDebug() << "Board types are different.";
        return;
    }
    // The old marks are cleared while the step still names the old group.
    if (m_selectionStep > 0) {
        for (int e : groups.value(m_selectionStep - 1))
            markElement(e, NormalMark);
    }
    m_selectionStep = m_selectionStep < n ? m_selectionStep + 1 : 0;
    if (m_selectionStep > 0) {
        for (int e : groups.value(m_selectionStep - 1))
            markElement(e, SelectedMark);
    }
    selectionButton()->setProperty(SelectionProperty, m_selectionStep);
    repolish(selectionButton());
}
