/*
 * Declares a pop-up that hands its buttons to its owner instead of acting on clicks itself.
 */
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// Pop-up panel with the seven module buttons that do not fit in the tool bar.
class MoreWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MoreWidget(QWidget *parent = nullptr);

    // The buttons belong to the widget tree and are deleted with it, so callers must not delete
    // them or keep the pointers longer than this object.
    QPushButton *motorButton() const { return m_motorButton; }
    QPushButton *rawDataButton() const { return m_rawDataButton; }
    QPushButton *cycleButton() const { return m_cycleButton; }
    QPushButton *xyButton() const { return m_xyButton; }
    QPushButton *lvrtButton() const { return m_lvrtButton; }
    QPushButton *masterSlaveButton() const { return m_masterSlaveButton; }
    QPushButton *replayButton() const { return m_replayButton; }

    void retranslate();

signals:
    // Only false is ever sent, on a mouse press; showing the panel sends nothing.
    void visibilityChanged(bool visible);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPushButton *addEntry(const QString &buttonName, const QString &labelName);

    // Must be set before the first addEntry() call, which reads the parent panel from it.
    class QVBoxLayout *m_panelLayout;
    QPushButton *m_motorButton;
    QPushButton *m_rawDataButton;
    QPushButton *m_cycleButton;
    QPushButton *m_xyButton;
    QPushButton *m_lvrtButton;
    QPushButton *m_masterSlaveButton;
    QPushButton *m_replayButton;
    QLabel *m_motorLabel;
    QLabel *m_rawDataLabel;
    QLabel *m_cycleLabel;
    QLabel *m_xyLabel;
    QLabel *m_lvrtLabel;
    QLabel *m_masterSlaveLabel;
    QLabel *m_replayLabel;
};
