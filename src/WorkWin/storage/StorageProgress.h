#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The program's progress dialog for long jobs (dumps, conversions, exports,
// file saves and loads). Its owner drives it: reset, show, optionally hide the
// button and set the text, then the job's progress. While the job runs the
// button asks the instrument to cancel a conversion; at 100 it closes the
// dialog. Neither Escape nor the window system's close request closes it.
class StorageProgress : public QDialog
{
    Q_OBJECT

public:
    explicit StorageProgress(QWidget *parent = nullptr);
    ~StorageProgress() override;

    static constexpr int Finished = 100;

    void reset();
    void setDumpMode(bool dump);
    void hideButton();
    void setText(const QString &text);
    int progress() const { return m_progress; }

public slots:
    // Negative: reset and hide. 100: the job is done and the button confirms.
    void onProgressChanged(int progress);

signals:
    void sigHide();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_btnConfirm_clicked();

private:
    void buildForm();

    QLabel *m_prompt = nullptr;
    QPushButton *m_button = nullptr;
    QProgressBar *m_bar = nullptr;
    int m_progress = 0;
};
