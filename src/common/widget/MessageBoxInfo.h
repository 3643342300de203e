#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

// The program's single message dialog. Type 1 informs without waiting, type 2
// asks Ok/Cancel and waits, type 3 waits for Ok; a call that would duplicate
// what is already shown is refused with -1.
class MessageBoxInfo : public QDialog
{
    Q_OBJECT

public:
    enum Type {
        Information = 1,
        Question = 2,
        Acknowledge = 3,
    };
    static constexpr int Refused = -1;

    // The main window: parent of the box and the rectangle it is centred on.
    // Set once at start-up, before the first instance() call.
    static void setHostWindow(QWidget *host);
    static MessageBoxInfo *instance();

    int showMessage(const QString &title, const QString &text, int type, QWidget *parent = nullptr,
                    QString detail = QString());
    int detailWidth() const;
    void updateLanguage();

    ~MessageBoxInfo() override;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit MessageBoxInfo(QWidget *parent);

    QLabel *titleLabel = nullptr;
    QLabel *messageLabel = nullptr;
    QLabel *detailLabel = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
    int type = Information;
};
