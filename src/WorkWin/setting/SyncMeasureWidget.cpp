/*
 * Lays out the master and slave buttons with their note at fixed positions and reports the id of a
 * clicked button. The page above it does the storing and sending.
 */
#include "SyncMeasureWidget.h"

#include "Buttons.h"
#include "Labels.h"
#include "PageFrame.h"

#include <QCoreApplication>
#include <QLabel>

namespace {
constexpr const char *Context = "syncMeasureWidget";
constexpr QSize FormSize(914, 571);
} // namespace

SyncMeasureWidget::SyncMeasureWidget(QWidget *parent)
    : Widget(parent, false)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("syncMeasureWidget"));
    resize(FormSize);
    Frame *frame = fillWithFrame(this);

    master = new RadioButton(frame);
    master->setObjectName(QStringLiteral("radioBtn_Master"));
    master->setGeometry(15, 15, 90, 24);
    slave = new RadioButton(frame);
    slave->setObjectName(QStringLiteral("radioBtn_Slave"));
    slave->setGeometry(115, 15, 89, 24);
    note = new QLabel(frame);
    note->setObjectName(QStringLiteral("label_text"));
    note->setGeometry(20, 45, 501, 21);
    // The controls are created without texts and get them here, so all three must exist by now.
    retranslate();

    auto *group = new RadioButtonGroup(this);
    group->setObjectName(QStringLiteral("syncMeasure"));
    group->addButton(master, MasterId);
    group->addButton(slave, SlaveId);
    group->setExclusive(true);
    // The group's own index stays unset until the first fill.
    master->setChecked(true);
    // idClicked answers to clicks and not to setChecked, so checking a button from code, as above,
    // is not reported as a choice. The signal carries the ids given to addButton: 0 for master, 1
    // for slave.
    connect(group, &QButtonGroup::idClicked, this, &SyncMeasureWidget::syncMeasureChanged);
}

void SyncMeasureWidget::retranslate()
{
    setWindowTitle(QCoreApplication::translate(Context, "Form"));
    master->setText(QCoreApplication::translate(Context, "Master"));
    slave->setText(QCoreApplication::translate(Context, "Slave"));
    note->setText(QCoreApplication::translate(
        Context, "Please ensure that the update rate is the same before synchronizing measurement."));
}
