/*
 * Builds a frameless panel of six text buttons stacked in one column, all in the constructor. A
 * table gives each button its object name and label, and one loop turns the rows into styled
 * buttons from top to bottom. The labels are translated once, at construction.
 */
#include "manager_toolbar.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
const QSize FormSize(131, 156);
const QRect LayoutGeometry(10, 10, 108, 189);
constexpr int ButtonSpacing = 6;
const QSize SpacerSize(106, 13);
const char FormStyle[] = "QWidget#manager_toolbar{background-image:url(:/FileManager/menu_bg.png);"
                         "background-color: transparent;}";
const char ButtonStyle[] = "QPushButton{background-color: transparent;color: white;font: 12px \"\u9ed1\u4f53\";}"
                           "QPushButton:hover{border-image:url(:/FileManager/selected.png);}";
} // namespace

manager_toolbar::manager_toolbar(QWidget *parent)
    : QWidget(parent)
{
    // The #manager_toolbar selector in FormStyle matches this object name, so the two must change
    // together.
    setObjectName(QStringLiteral("manager_toolbar"));
    resize(FormSize);
    setStyleSheet(QString::fromUtf8(FormStyle));
    setWindowTitle(QCoreApplication::translate("manager_toolbar", "manager_toolbar"));
    auto *layoutWidget = new QWidget(this);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(LayoutGeometry);
    auto *verticalLayout = new QVBoxLayout(layoutWidget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(ButtonSpacing);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    // QT_TRANSLATE_NOOP only marks the literals for the translation tools; the loop looks them up
    // at run time under the same context.
    const std::pair<const char *, const char *> buttons[] = {
        {"btn_USB", QT_TRANSLATE_NOOP("manager_toolbar", "USB")},       {"btn_new", QT_TRANSLATE_NOOP("manager_toolbar", "New")},
        {"btn_rename", QT_TRANSLATE_NOOP("manager_toolbar", "Rename")}, {"btn_copy", QT_TRANSLATE_NOOP("manager_toolbar", "Copy")},
        {"btn_cut", QT_TRANSLATE_NOOP("manager_toolbar", "Cut")},       {"btn_delete", QT_TRANSLATE_NOOP("manager_toolbar", "Delete")},
    };
    for (const auto &button : buttons) {
        auto *pushButton = new QPushButton(QCoreApplication::translate("manager_toolbar", button.second), layoutWidget);
        pushButton->setObjectName(QString::fromLatin1(button.first));
        // ButtonStyle names a font in non-ASCII characters, so it is read as UTF-8; Latin-1 would
        // garble the name.
        pushButton->setStyleSheet(QString::fromUtf8(ButtonStyle));
        verticalLayout->addWidget(pushButton);
    }
    // Takes the height left over, so the buttons stay together at the top.
    verticalLayout->addItem(new QSpacerItem(SpacerSize.width(), SpacerSize.height(), QSizePolicy::Minimum,
                                            QSizePolicy::Expanding));
    setWindowFlag(Qt::FramelessWindowHint);
}
