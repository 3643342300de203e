/*
 * Fills an icon list with the five wiring systems and maps each stored wiring code, raised by one,
 * to its list item. The constructor registers the pop-up as the current WiringWayHost, and the
 * destructor withdraws it. Each show reads the stored code of the offered element and marks its
 * item; a click then emits the element number with the picked and the previous name and hides the
 * pop-up. Nothing here writes the pick to the settings.
 */
#include "winWiring_Way.h"

#include "SettingsAccess.h"
#include "SettingsKeys.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace {

constexpr int ElementCount = 8;
constexpr int PopupWidth = 815;
constexpr int PopupHeight = 585;
constexpr int ListWidth = 855;
constexpr int ListHeight = 570;
constexpr int IconWidth = 285;
constexpr int IconHeight = 262;

struct WiringSystem
{
    const char *name;
    const char *picture;
    // Stored under "ELEMENT%1/WiringType": 3V3A is 3 and 3P4W is 4.
    int code;
};

// In list order.
const WiringSystem Systems[winWiring_Way::SystemCount] = {
    {"1P2W", ":/images/1p2w.png", 0},      {"1P3W", ":/images/1p3w.png", 1}, {"3P3W", ":/images/3p3w.png", 2},
    {"3V3A", ":/images/3p3w(3v3a).png", 3}, {"3P4W", ":/images/3p4w.png", 4},
};

} // namespace

winWiring_Way::winWiring_Way(QWidget *parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    m_layout = new QVBoxLayout;
    m_list = new QListWidget;
    m_list->setObjectName(QLatin1String(ListName));
    m_shownType = QLatin1String(Systems[0].name);
    setStyleSheet(QStringLiteral("color:#808080"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    resize(PopupWidth, PopupHeight);

    m_list->resize(ListWidth, ListHeight);
    m_list->setIconSize(QSize(IconWidth, IconHeight));
    for (const WiringSystem &system : Systems) {
        auto *item = new QListWidgetItem(QIcon(QString::fromLatin1(system.picture)), QString::fromLatin1(system.name));
        item->setTextAlignment(Qt::AlignHCenter);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        m_list->addItem(item);
        m_itemByCode.insert(system.code + 1, item);
    }
    m_list->setViewMode(QListView::IconMode);
    // Key 1 is code 0, so 1P2W starts out marked, matching the name put into m_shownType above.
    m_list->setCurrentItem(m_itemByCode.value(1));
    m_list->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_list);
    setLayout(m_layout);

    connect(m_list, SIGNAL(itemClicked(QListWidgetItem *)), this, SLOT(slotItemClick(QListWidgetItem *)));
    connect(m_list, SIGNAL(itemDoubleClicked(QListWidgetItem *)), this, SLOT(slotItemClick(QListWidgetItem *)));
    WiringWayHost::setCurrent(this);
}

winWiring_Way::~winWiring_Way()
{
    // A pop-up registered after this one stays the current host.
    if (WiringWayHost::current() == this)
        WiringWayHost::setCurrent(nullptr);
}

void winWiring_Way::showForElement(int elementIndex)
{
    // The element has to be set first, because showEvent reads the wiring code of m_element.
    setElement(elementIndex);
    show();
}

void winWiring_Way::setElement(int index)
{
    // Index 7 gives element 8; index 8 or -1 gives element 1.
    m_element = index >= 0 && index < ElementCount ? index + 1 : 1;
}

void winWiring_Way::showEvent(QShowEvent *event)
{
    // The key counts elements from 0, so element 3 reads the entry of index 2. A missing entry
    // counts as code 0, 1P2W.
    const int code =
        SettingsAccess::value(QString(SettingsKeys::ElementWiringTypeFormat).arg(m_element - 1), 0).toInt();
    // A code without a system leaves the marked one as it was.
    if (QListWidgetItem *item = m_itemByCode.value(code + 1)) {
        m_shownType = item->text();
        m_list->setCurrentItem(item);
    }
    raise();
    QWidget::showEvent(event);
}

void winWiring_Way::slotItemClick(QListWidgetItem *item)
{
    if (!item)
        return;
    // m_shownType still holds the name found at the last show, which makes it the old type here.
    emit sigGroupChanged(m_element, item->text(), m_shownType);
    hide();
}
