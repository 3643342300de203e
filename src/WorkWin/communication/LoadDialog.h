#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;

// The centred panel of the "Connecting" pop-up.
class IconLoadDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int PanelWidth = 390;
    static constexpr int PanelHeight = 188;

    explicit IconLoadDialog(QWidget *parent);

    QLabel *iconLabel = nullptr;
    QLabel *textLabel = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The "Connecting" pop-up: a translucent overlay over the main window with a
// spinner animated every 100 ms.
class LoadDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int FrameIntervalMs = 100;
    static constexpr int FrameCount = 9;

    LoadDialog(int width, int height, QWidget *parent);

    void step();
    void finish();
    int frameIndex() const { return m_frameIndex; }
    IconLoadDialog *iconDialog() const { return m_iconDialog; }

signals:
    void angle(int ang);
    void sigClosed();

public slots:
    void on_angle(int ang);
    void onTimeOut();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QTimer m_timer;
    int m_frameIndex = 0;
    IconLoadDialog *m_iconDialog = nullptr;
};
