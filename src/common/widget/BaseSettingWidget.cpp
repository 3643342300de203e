#include "BaseSettingWidget.h"

#include "BoxStacking.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

BaseSettingWidget::BaseSettingWidget(QWidget *parent)
    : Widget(parent, true)
{
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_TranslucentBackground);

    auto *panelLayout = new QVBoxLayout(this);
    panelLayout->setContentsMargins(12, 8, 12, 12);
    panelLayout->setSpacing(0);

    auto *titleBar = new QWidget(this);
    titleBar->setObjectName(QStringLiteral("titlekWidget"));
    titleBar->setFixedHeight(TitleBarHeight);
    titleBar->setStyleSheet(QStringLiteral("QWidget#titlekWidget{border-image: url(:/iec/BG.png) 5 5 444 5;}"));
    auto *titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(20, 6, 20, 0);

    titleLabel = new QLabel(titleBar);
    titleLabel->setStyleSheet(
        QStringLiteral("QLabel{ color: rgb(255, 255, 255); font-size:12px; font-family: Arial regular;}"));
    closeButton = new QPushButton(titleBar);
    // Without a border and minimum height of its own it would take the
    // program's push-button look (1 px border, 20 px high) and overhang the bar.
    closeButton->setStyleSheet(
        QStringLiteral("border-image: url(:/Connect/close.png); border: none; min-height: 0px;"));
    closeButton->setFixedSize(CloseButtonSize, CloseButtonSize);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    titleLayout->addWidget(titleLabel);
    titleLayout->addStretch(1);
    titleLayout->addWidget(closeButton);

    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("BaseSettingWidget"));
    // The pages lie on pale blue: their option texts, and the labels and
    // fields without a look of their own, are dark there, not the program's
    // white. Labels and fields with their own look keep it.
    body->setStyleSheet(QStringLiteral("QWidget#BaseSettingWidget{ border-image: url(:/iec/BG.png) 38 5 5 5;}"
                                       "QRadioButton, QCheckBox, QLabel, QLineEdit{color: #031f3b;}"
                                       "QRadioButton:disabled, QCheckBox:disabled{color: #5f6b73;}"
                                       "QLabel:disabled, QLineEdit:disabled{color: #4a5a64;}"));
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(17, 9, 17, 15);
    contentWidget = new QWidget(body);
    contentWidget->setFocusPolicy(Qt::StrongFocus);
    bodyLayout->addWidget(contentWidget);

    panelLayout->addWidget(titleBar);
    panelLayout->addWidget(body);
}

BaseSettingWidget::~BaseSettingWidget()
{
    // The widget's own teardown closes the panel, which takes the focus from a
    // field, and a field that loses the focus applies its text: by then the
    // panel's form is gone, so no field may reach the panel any more.
    for (QLineEdit *field : findChildren<QLineEdit *>())
        field->disconnect(this);
}

void BaseSettingWidget::setTitle(const QString &title)
{
    titleLabel->setText(title);
}

QString BaseSettingWidget::title() const
{
    return titleLabel->text();
}

void BaseSettingWidget::setVisible(bool visible)
{
    // Shown again while open (its button pressed once more), the panel
    // comes back over its window instead of staying wherever it was.
    if (visible && isVisible()) {
        BoxStacking::bringBack(this);
        return;
    }
    setupFramelessDialog();
    Widget::setVisible(visible);
}

void BaseSettingWidget::showEvent(QShowEvent *event)
{
    moveToMainWindowArea();
    Widget::showEvent(event);
}
