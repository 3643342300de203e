#pragma once

#include <QProgressDialog>

// A progress dialog the user cannot close: close requests are ignored until
// its owner allows them, once the work it stands for has ended.
class ProgressInitDialog : public QProgressDialog
{
    Q_OBJECT

public:
    explicit ProgressInitDialog(const QString &labelText, const QString &cancelButtonText, int minimum, int maximum,
                                QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    void setCloseEnabled(bool enabled) { m_closeEnabled = enabled; }
    bool isCloseEnabled() const { return m_closeEnabled; }

public slots:
    // Escape rejects a dialog: refused like a close request.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_closeEnabled = false;
};
