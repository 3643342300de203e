/*
 * Reads the compiled-in style sheet as UTF-8 and installs it on the QApplication, which must
 * already exist.
 */
#include "AppHelper.h"

#include <QDebug>
#include <QApplication>
#include <QFile>

namespace AppHelper {

void loadStyleSheet()
{
    QFile sheet(QStringLiteral(":/Qss/default.qss"));
    QString text;
    if (sheet.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(sheet.readAll());
    else
        qDebug() << "style sheet unreadable:" << sheet.errorString();
    // Also runs after a failed read, where the empty text clears an earlier sheet.
    qApp->setStyleSheet(text);
}

}
