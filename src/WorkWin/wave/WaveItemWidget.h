#pragma once

#include "WaveItemUi.h"
#include "Widget.h"

class RadioButtonGroup;

// The form of the wave item page: display switches, zooms and positions of
// the twenty wave items (index 2(row - 1) for a U line, + 1 for an I line) and
// the waveform operation. The switches report clicks, the edits finished
// edits, AllOnOff clicks only; a new index set on Range_1 or Range_2 is
// reported like a click.
class WaveItemWidget : public Widget
{
    Q_OBJECT

public:
    // The file-name-safe pattern of the math unit and label.
    static constexpr const char *SafeTextPattern = "[^\\\\/:*?\"<>|]{0,8}";

    explicit WaveItemWidget(QWidget *parent = nullptr);

    void retranslate() { m_ui.retranslateUi(this); }

signals:
    void allOnOffChanged(int index);
    void itemCheckStateChanged(int index, bool checked);
    void zoomChanged(int index, const QString &zoom);
    void positionChanged(int index, const QString &position);
    void mathExpressionChanged(int index, const QString &expression);
    void mathRangeChanged(int index, int range);
    void mathRangeDivChanged(int index, const QString &rangeDiv);
    void mathUnitChanged(int index, const QString &unit);
    void mathLabelChanged(int index, const QString &label);
    void constantChanged(int index, const QString &constant);

private slots:
    void onAllOnOffGroupChanged(int index);
    void onItemUCheckStateChanged(bool checked);
    void onItemICheckStateChanged(bool checked);
    void onZoomUChanged();
    void onZoomIChanged();
    void onPositionUChanged();
    void onPositionIChanged();
    void onExpressionChanged();
    void onRangeChanged(int range);
    void onRangeDivChanged();
    void onUnitChanged();
    void onLabelChanged();
    void onConstantChanged();

private:
    // The number after the sender's underscore: its row, formula or constant.
    int senderNumber() const;
    QString senderText() const;

    Ui::waveItem m_ui;
};
