#pragma once

#include "GpckDataBasicItem.h"

#include <QList>
#include <QMap>
#include <QVariant>
#include <QWidget>

class ComboBox;
class QLabel;
class QPushButton;
class WiringMode;

// The strip of the wiring page: per element slot a button that asks for a
// wiring through the pop-up, the wiring of the group that starts there, its
// delta button and the element's connection compensation. It decides nothing:
// a request goes up, and only the model's positive feedback regroups it.
class WiringCombinationWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ElementCount = 8;
    static constexpr int StripHeight = 125;
    // Modes as the model exchanges them; 5 only comes from a stored group.
    enum Mode { Mode1P2W = 0, Mode1P3W = 1, Mode3P3W = 2, Mode3V3A = 3, Mode3P4W = 4, ModeStored1P2W = 5 };
    // Texts the strip reports for a group's delta calculation.
    static constexpr const char *DeltaDifferenceWord = "Difference";
    static constexpr const char *DeltaTo3V3AWord = "P3W3_V3A3";

    explicit WiringCombinationWidget(QWidget *parent = nullptr);
    ~WiringCombinationWidget() override;

    void retranslate();

    // Dissolves the recorded group that starts at element first (1 to 8):
    // its elements are single again.
    void dissolveGroup(int first);

    // Read by tests and by nothing else: the recorded groups by first element.
    const QMap<int, int> &recordedSizes() const { return groupSizes; }
    const QMap<int, int> &recordedModes() const { return groupModes; }
    WiringMode *popup() const { return wiringModePopup; }

signals:
    void wiringModeChanged(int elementStart, int wiringMode);
    void connectCompensationComboBoxDataChanged(QVariant value, int index);
    void deltaChanged(int elementStart, QString value);

public slots:
    void onWiringModeFeedback(bool result, ZentoDeltaCalculateType deltaType = ZentoDeltaCalculateType(0));
    void onInitWiring(int elementStart, int elementCount, int wiringType, ZentoDeltaCalculateType deltaType);
    void resetWiringMap();
    void onInitWiringState();
    void onCurrentBoardCount(QList<int> boardCount);
    void onUpdateState(bool state);
    void onUpdateCompState(bool state);
    void onUpdateCompIndex(int element, int index);

private slots:
    void onWiringCombinationButtonClicked();
    void onWiringButtonPressed();
    void onConnectCompensationIndex(int index);

private:
    // The element number after the prefix of the sender's object name; 0
    // when the sender has none.
    int senderElement(const char *prefix) const;
    // Element (1 to 8) back to a single column: shown, narrow, "1P2W" and "----".
    void makeSingle(int element);

    QList<QPushButton *> combinationButtons;
    QList<QLabel *> wiringLabels;
    QList<QPushButton *> deltaButtons;
    QList<ComboBox *> compensationBoxes;
    WiringMode *wiringModePopup = nullptr;
    QMap<int, int> groupSizes;
    QMap<int, int> groupModes;
    int pendingStart = 1;
    int pendingCount = 1;
    int pendingMode = Mode1P2W;
    int pendingStartIndex = 0;
    QLabel *titleLabel = nullptr;
    QLabel *compensationTitleLabel = nullptr;
};
