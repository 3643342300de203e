#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

class QLabel;

// The address edit of the connection dialog: reports focus changes and mouse
// presses before the line edit handles them.
class ConnectLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit ConnectLineEdit(QWidget *parent = nullptr);

signals:
    void focusIn();
    void focusOut();
    void mousePress();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};

// One row of a connection-history list: the address and its delete button,
// which acts when pressed.
class ListWidgetItemWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ListWidgetItemWidget(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;

signals:
    void closeButtonPress();

private:
    QLabel *textLabel = nullptr;
    QPushButton *deleteButton = nullptr;
};

// A device button of the main window that remembers whether its device is
// connected; right presses neither press it nor open a menu.
class ConnectDeviceButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ConnectDeviceButton(QWidget *parent = nullptr);

    bool isConnected() const { return connected; }
    void setConnected(bool value) { connected = value; }
    int deviceNumber() const { return m_deviceNumber; }
    void setDeviceNumber(int number) { m_deviceNumber = number; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool connected = false;
    int m_deviceNumber = 0;
};
