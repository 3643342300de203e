#pragma once

#include <QObject>

// The motor input settings: speed and torque sensor types, PLL and
// synchronisation sources. Values live in the settings store.
class GPowerConfigMotor : public QObject
{
    Q_OBJECT

public:
    static constexpr unsigned MaxPllIndex = 16;
    static constexpr unsigned MaxSyncIndex = 17;

    static GPowerConfigMotor *instance();

    void setSpeedType(int motor, int type);
    void setTorqueType(int motor, int type);
    int setPLLIndex(int element, unsigned index);
    int setSyncIndex(int element, unsigned index);

signals:
    void sigSpeedChanged();
    void sigTorqueChanged();

private:
    GPowerConfigMotor() = default;
    // `source` ("PLL" or "SYNC") names the setting in the refusal's log line.
    int storeSourceIndex(const char *source, int element, unsigned index, unsigned maxIndex, const char *keyFormat);
};
