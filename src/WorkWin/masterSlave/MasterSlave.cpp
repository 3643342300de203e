#include "MasterSlave.h"

#include <QVBoxLayout>

MasterSlave::MasterSlave(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Master/Slave"));
    new QVBoxLayout(this);
}

void MasterSlave::hideSettings()
{
    // No settings form exists yet.
}
