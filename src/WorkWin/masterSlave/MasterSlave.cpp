#include "MasterSlave.h"

#include <QVBoxLayout>

QPointer<MasterSlave> MasterSlave::s_window;

namespace {
// The copies the launcher runs side by side.
constexpr int DeviceCount = 4;
} // namespace

MasterSlave::MasterSlave(QWidget *parent)
    : QWidget(parent)
    , m_tabs(new QTabWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    s_window = this;
    retranslate();
}

MasterSlave::~MasterSlave()
{
    if (s_window == this)
        s_window = nullptr;
}

void MasterSlave::hideSettings()
{
    // No settings form exists yet.
}

bool MasterSlave::isShown()
{
    return s_window && s_window->isVisible();
}

void MasterSlave::hiddenWidget()
{
    // No other copy's data is shared with this window yet; letting go is still told.
    emit otherSegmentsReleased();
}

void MasterSlave::hideView()
{
    if (isVisible())
        hide();
}

void MasterSlave::detachOwnSegment()
{
    // This copy publishes no shared data yet.
}

void MasterSlave::updateTab()
{
    const int current = m_tabs->currentIndex();
    while (m_tabs->count() > 0) {
        QWidget *page = m_tabs->widget(0);
        m_tabs->removeTab(0);
        delete page;
    }
    for (int device = 1; device <= DeviceCount; ++device)
        m_tabs->addTab(new QWidget, tr("Device%1").arg(device));
    m_tabs->setCurrentIndex(qBound(0, current, m_tabs->count() - 1));
}

void MasterSlave::retranslate()
{
    setWindowTitle(tr("Master/Slave"));
    for (int tab = 0; tab < m_tabs->count(); ++tab)
        m_tabs->setTabText(tab, tr("Device%1").arg(tab + 1));
}
