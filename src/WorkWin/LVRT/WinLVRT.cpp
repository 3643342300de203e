#include "WinLVRT.h"

#include <QVBoxLayout>

WinLVRT::WinLVRT(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("LVRT"));
    new QVBoxLayout(this);
}

void WinLVRT::closePopups()
{
    // No pop-ups exist yet.
}
