#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;
class QPushButton;

// The form of the acquisition dialog: its prompt and its one button.
struct LvrtResetForm
{
    QLabel *labPrompt = nullptr;
    QPushButton *btnConfirm = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

// The modal box shown over the main window while the instrument captures an
// LVRT event. Its "Stop" is the only way out: Escape is swallowed, so the
// capture cannot be left running behind a dismissed box.
class LvrtResetDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Width = 527;
    static constexpr int Height = 202;

    explicit LvrtResetDialog(QWidget *parent = nullptr);
    ~LvrtResetDialog() override;

    // Applies the dialog's texts in the language in force.
    void retranslate();
    QLabel *prompt() const;
    QPushButton *stopButton() const;

signals:
    void sigLvrtCancel();

public slots:
    // Hides the dialog, then asks for the capture to stop.
    void slotCancel();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    LvrtResetForm *m_form;
    QPixmap m_background;
};
