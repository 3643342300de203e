#include "WinLVRT.h"

#include <QPushButton>
#include <QVBoxLayout>

WinLVRT::WinLVRT(QWidget *parent, MeasureWindowHost *host)
    : QWidget(parent)
    , m_host(host)
    , m_saveButton(new QPushButton(tr("Save"), this))
{
    setWindowTitle(QStringLiteral("LVRT"));
    auto *layout = new QVBoxLayout(this);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    layout->addWidget(m_saveButton);
}

void WinLVRT::closePopups()
{
    // No pop-ups exist yet.
}

void WinLVRT::retranslate()
{
    setWindowTitle(tr("LVRT"));
}
