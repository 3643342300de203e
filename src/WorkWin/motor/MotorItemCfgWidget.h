#pragma once

#include <QHash>
#include <QWidget>

class ComboBox;
class FirstLabel;
class MotorSpeedWidget;
class MotorTorqueWidget;
class QBoxLayout;
class ScrollArea;

// The Item tab of the motor settings panel: a scroll area whose content holds
// one block per motor input, top to bottom torque 1, torque 2, speed 1,
// speed 2, Pm 1, Pm 2 and the sync and frequency sources. The second motor's
// blocks show only in dual-motor mode; the content's height is fixed from
// outside, by the motor mode and by the speed form's sensor mode.
class MotorItemCfgWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int SingleContentHeight = 600;
    static constexpr int DualContentHeight = 920;

    explicit MotorItemCfgWidget(QWidget *parent = nullptr);

    // Any non-zero mode (dual) shows the second motor's blocks.
    void setMotorMode(int mode);
    // The least height of the scroll content "scrollAreaWidgetContents"; it
    // grows beyond it as far as its blocks need.
    void setContentHeight(int height);
    int contentHeight() const { return m_contentHeight; }
    void retranslateUi();

    QWidget *scrollContent() const { return m_scrollContent; }
    // motor is 1 or 2.
    MotorTorqueWidget *torqueForm(int motor) const { return m_torqueForms[motor == 2]; }
    MotorSpeedWidget *speedForm(int motor) const { return m_speedForms[motor == 2]; }
    // The Pm blocks, whose layouts take the Pm widgets.
    QWidget *pmBlock(int motor) const { return m_pmBlocks[motor == 2]; }
    FirstLabel *syncSourceLabel() const { return m_syncSrcLabel; }
    FirstLabel *freqSourceLabel() const { return m_freqSrcLabel; }
    ComboBox *syncSourceBox() const { return m_syncSrcComb; }
    ComboBox *freqSourceBox() const { return m_freqSrcComb; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitContent();
    void holdLeastHeight(QWidget *block, int height);
    void fitBlock(QWidget *block);
    void setupUi();
    QWidget *addTorqueBlock(int motor, QBoxLayout *blocks);
    QWidget *addFormBlock(const char *objectName, const char *layoutName, int minimumHeight, QBoxLayout *blocks);
    void addSourceBlock(QBoxLayout *blocks);
    void createItemWidgets();
    void retranslatePageTexts();

    ScrollArea *m_scrollArea = nullptr;
    QWidget *m_scrollContent = nullptr;
    int m_contentHeight = SingleContentHeight;
    // The least heights the blocks keep, growing past them with their forms.
    QHash<QWidget *, int> m_leastHeights;
    QWidget *m_torqueBlocks[2] = {};
    QBoxLayout *m_torqueLayouts[2] = {};
    FirstLabel *m_torqueLabels[2] = {};
    QWidget *m_speedBlocks[2] = {};
    QWidget *m_pmBlocks[2] = {};
    FirstLabel *m_syncSrcLabel = nullptr;
    FirstLabel *m_freqSrcLabel = nullptr;
    ComboBox *m_syncSrcComb = nullptr;
    ComboBox *m_freqSrcComb = nullptr;
    MotorTorqueWidget *m_torqueForms[2] = {};
    MotorSpeedWidget *m_speedForms[2] = {};
};
