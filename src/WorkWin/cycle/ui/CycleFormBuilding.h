#pragma once

#include <QRect>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

// What the forms of the two cycle configuration pages are built from: named
// sections stacked in a layout, titles placed inside them, and the text colour
// of their choices.
namespace CycleFormBuilding {

constexpr int TitleWidth = 123;
constexpr int TitleHeight = 20;
// Added to a radio button's own look, which draws its indicator.
constexpr const char *ChoiceTextStyle = "QRadioButton{color: #233542;}";

inline QWidget *section(const char *name, int minimumHeight, QWidget *parent, QVBoxLayout *layout)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setMinimumHeight(minimumHeight);
    layout->addWidget(widget);
    return widget;
}

template <typename Label>
Label *title(const QString &name, QWidget *parent, QPoint at, int width = TitleWidth)
{
    auto *label = new Label(parent);
    label->setObjectName(name);
    label->setGeometry(QRect(at, QSize(width, TitleHeight)));
    return label;
}

} // namespace CycleFormBuilding
