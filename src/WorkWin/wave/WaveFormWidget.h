#pragma once

#include "WaveFormUi.h"
#include "Widget.h"

#include <QList>

class ComboBox;
class RadioButtonGroup;

// The form of the wave form page: turns clicks, picks and finished edits into
// the page's signals. The five choice groups are named children so that the
// wave model can set them; a new index set on a group is reported like a click.
class WaveFormWidget : public Widget
{
    Q_OBJECT

public:
    static constexpr int DefineMapping = 2;

    explicit WaveFormWidget(QWidget *parent = nullptr);

    void retranslate() { m_ui.retranslateUi(this); }

signals:
    void screenSplitChanged(int index);
    void timeDivChanged(const QString &text);
    void triggerModeChanged(int index);
    void triggerSlopeChanged(int index);
    void triggerSourceChanged(const QString &text);
    void triggerLevelChanged(const QString &text);
    void showWaveLabel(bool isVisble);
    void showScaleValue(bool isVisble);
    void showInterpolate(bool isVisble);
    void graticuleChaneged(int index);
    void waveMappingModeCHanged(int index);
    void uWaveMappingChanged(int index, const QString &text);
    void iWaveMappingChanged(int index, const QString &text);

private slots:
    void onTriggerLevelChanged();
    void onWaveMappingModeCHanged(int index);
    void onUWaveMappingChanged(const QString &text);
    void onIWaveMappingChanged(const QString &text);

private:
    template <class Button, std::size_t N>
    RadioButtonGroup *makeGroup(const char *name, const std::array<Button *, N> &buttons);

    Ui::waveForm m_ui;
    QList<ComboBox *> m_uMappingBoxes;
    QList<ComboBox *> m_iMappingBoxes;
};
