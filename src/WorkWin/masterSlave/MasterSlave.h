#pragma once

#include <QPointer>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

// The Master/Slave measurement window. The session creates it once, at the first
// complete data frame, and hands it to the main window. It shows one tab per
// copy of the program that shares its data.
class MasterSlave : public QWidget
{
    Q_OBJECT

public:
    explicit MasterSlave(QWidget *parent = nullptr);
    ~MasterSlave() override;

    void hideSettings();

    // True when the window exists and is visible.
    static bool isShown();
    // Lets go of the other copies' shared data (its own is kept).
    void hiddenWidget();
    void hideView();
    // Lets go of this copy's own shared data.
    void detachOwnSegment();
    // Rebuilds the device tabs.
    void updateTab();
    void retranslate();

    int deviceTabCount() const { return m_tabs->count(); }

signals:
    // The other copies' shared data were let go.
    void otherSegmentsReleased();

private:
    static QPointer<MasterSlave> s_window;
    QTabWidget *m_tabs;
};
