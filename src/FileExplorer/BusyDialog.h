#pragma once

#include <QDialog>
#include <QPixmap>
#include <QTimer>

class QLabel;
class QPushButton;

// A frameless, modal waiting pop-up: an animated image and one line of text.
// Only hide() ends it; a close request is ignored, so the wait cannot be
// dismissed while its work runs. A cancellable one shows a Cancel button that
// asks its owner to stop the work (cancelRequested); the owner hides it.
class BusyDialog : public QDialog
{
    Q_OBJECT

public:
    explicit BusyDialog(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;
    void setCancellable(bool cancellable);
    bool isCancellable() const;
    // The animation frame shown, 1 to 10.
    int shownFrame() const { return frameIndex + 1; }

    static constexpr int FrameCount = 10;
    static constexpr int FrameIntervalMs = 100;

signals:
    void cancelRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showNextFrame();
    void showFrame();

    QLabel *progressLabel = nullptr;
    QLabel *loadContext = nullptr;
    QPushButton *cancelButton = nullptr;
    int frameIndex = 0;
    QTimer animationTimer{this};
    QPixmap background;
};
