#include "StoreCopyItem.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
StoreCopyItem *g_current = nullptr;
}

StoreCopyItem::StoreCopyItem(QWidget *parent)
    : QDialog(parent)
    , m_sourceLabel(new QLabel(this))
    , m_source(new QComboBox(this))
    , m_targets(new QListWidget(this))
    , m_ok(new QPushButton(this))
    , m_cancel(new QPushButton(this))
{
    setObjectName(QStringLiteral("StoreCopyItem"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *sourceRow = new QHBoxLayout;
    sourceRow->addWidget(m_sourceLabel);
    sourceRow->addWidget(m_source);
    layout->addLayout(sourceRow);
    layout->addWidget(m_targets);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &StoreCopyItem::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    retranslate();
    g_current = this;
}

StoreCopyItem::~StoreCopyItem()
{
    if (g_current == this)
        g_current = nullptr;
}

StoreCopyItem *StoreCopyItem::current()
{
    return g_current;
}

void StoreCopyItem::setItems(const QStringList &units)
{
    m_units = units;
    m_source->clear();
    m_source->addItems(units);
    m_targets->clear();
    for (const QString &unit : units) {
        auto *item = new QListWidgetItem(unit, m_targets);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void StoreCopyItem::retranslate()
{
    setWindowTitle(tr("StoreCopyItem"));
    m_sourceLabel->setText(tr("Copy from"));
    m_ok->setText(tr("OK"));
    m_cancel->setText(tr("Cancel"));
}

void StoreCopyItem::confirm()
{
    const QString source = m_source->currentText();
    QStringList targets;
    for (int row = 0; row < m_targets->count(); ++row) {
        const QListWidgetItem *item = m_targets->item(row);
        if (item->checkState() == Qt::Checked && item->text() != source)
            targets << item->text();
    }
    if (!targets.isEmpty())
        emit copiedItemFromTo(source, targets);
    accept();
}
