/*
 * Adds to stock Qt widgets the signals and mouse behaviour their base classes lack. The line edit
 * emits its own signal first and then passes the event to QLineEdit, so editing works as usual.
 * The row widget turns the press of its inner button into a signal of its own, and the device
 * button keeps right presses away from QPushButton.
 */
#include "ConnectControls.h"

#include <QLabel>
#include <QMouseEvent>

ConnectLineEdit::ConnectLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void ConnectLineEdit::focusInEvent(QFocusEvent *event)
{
    emit focusIn();
    QLineEdit::focusInEvent(event);
}

void ConnectLineEdit::focusOutEvent(QFocusEvent *event)
{
    emit focusOut();
    QLineEdit::focusOutEvent(event);
}

void ConnectLineEdit::mousePressEvent(QMouseEvent *event)
{
    emit mousePress();
    QLineEdit::mousePressEvent(event);
}

ListWidgetItemWidget::ListWidgetItemWidget(QWidget *parent)
    : QWidget(parent)
{
    textLabel = new QLabel(this);
    textLabel->setObjectName(QStringLiteral("textLabel"));
    textLabel->setGeometry(0, 0, 120, 20);
    textLabel->setAlignment(Qt::AlignCenter);
    textLabel->setStyleSheet(QStringLiteral("color: white;"));

    deleteButton = new QPushButton(this);
    deleteButton->setObjectName(QStringLiteral("deleteButton"));
    deleteButton->setGeometry(130, 0, 21, 22);
    deleteButton->setStyleSheet(QStringLiteral("border-image: url(:/Connect/delete.png)"));
    // pressed fires on mouse down, so a listener is told before the button is released.
    connect(deleteButton, &QPushButton::pressed, this, &ListWidgetItemWidget::closeButtonPress);
}

void ListWidgetItemWidget::setText(const QString &text)
{
    textLabel->setText(text);
}

QString ListWidgetItemWidget::text() const
{
    return textLabel->text();
}

ConnectDeviceButton::ConnectDeviceButton(QWidget *parent)
    : QPushButton(parent)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void ConnectDeviceButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // An ignored mouse event travels on to the parent widget.
        event->ignore();
        return;
    }
    QPushButton::mousePressEvent(event);
}
