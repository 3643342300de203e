#pragma once

#include "IModule.h"

// The cycle-by-cycle measurement: its status is 0 while no cycle measurement runs.
class CycleMeasure : public IModule
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "Cycle Measure Module";
    static constexpr int Idle = 0;

    // The single module, created on first use.
    static CycleMeasure *instance();

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override;

    int status() const { return m_status; }
    void setStatus(int status);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Display text of the current status.
    QString statusText() const;

public slots:
    void retranslate();

signals:
    void CycleMeasureStatusChanged();
    void CycleMeasureEnableStatusChanged();
    void statusTextChanged(const QString &text);

private:
    explicit CycleMeasure(QObject *parent = nullptr);

    int m_status = Idle;
    bool m_enabled = true;
};
