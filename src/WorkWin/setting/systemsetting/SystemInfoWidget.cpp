/*
 * Builds a read-only form of stacked rows: name and version on top, a grid of card data in the
 * middle, identities at the bottom. Captions and grid cells are registered in m_texts with their
 * source texts, and retranslate() writes those texts, at the end of the constructor and on later
 * calls. The value fields at top and bottom are not registered, so they keep what was written to
 * them.
 */
#include "SystemInfoWidget.h"

#include "Labels.h"
#include "LineEdits.h"
#include "PlacedControl.h"
#include "WidgetLook.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr const char *Context = "systemInfo";
constexpr QSize FormSize(950, 449);
// Start text of each grid cell; retranslate() also puts it back over values filled in since.
constexpr const char *NoCard = QT_TRANSLATE_NOOP("systemInfo", "None");
constexpr int TitleColumnWidth = 90;
constexpr QSize CellSize(62, 30);

// Controls placed by rectangle give the layout no size to work with, so the caller has to state
// the height of the row.
QWidget *row(QWidget *form, QVBoxLayout *layout, const char *name, int height)
{
    auto *strip = new QWidget(form);
    strip->setObjectName(QLatin1String(name));
    strip->setFixedHeight(height);
    layout->addWidget(strip);
    return strip;
}

void divider(QWidget *strip, const char *name, const QRect &place)
{
    placeControl<DividingLabel>(strip, QLatin1String(name), place);
}

// Read-only bars typing; code can still set the text.
StringLineEdit *field(QWidget *strip, const char *name, const QRect &place)
{
    auto *edit = placeControl<StringLineEdit>(strip, QLatin1String(name), place);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

SystemInfoWidget::SystemInfoWidget(QWidget *parent)
    : Widget(parent, false)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("systemInfo"));
    resize(FormSize);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    // Returns the label so that the caller can place it by geometry or in the grid. The text
    // pointer is stored as it is, so it has to be a literal or outlive the form.
    const auto caption = [this](QWidget *parent, const char *name, const char *text) {
        auto *label = new PureTitleLabel(parent);
        label->setObjectName(QLatin1String(name));
        label->setAlignment(WidgetLook::Centred);
        m_texts << qMakePair(static_cast<QLabel *>(label), text);
        return label;
    };

    QWidget *identity = row(this, layout, "widget_0", 34);
    caption(identity, "deviceTitleLabel", QT_TRANSLATE_NOOP("systemInfo", "Device"))->setGeometry(15, 15, 123, 19);
    field(identity, "deviceName", {148, 15, 126, 19});
    caption(identity, "versiontitleLabel", QT_TRANSLATE_NOOP("systemInfo", "Version"))->setGeometry(357, 15, 123, 19);
    field(identity, "version", {490, 15, 123, 19});

    QWidget *gap = row(this, layout, "widget_2", 10);
    divider(gap, "spliterLabel_1", {15, 8, 707, 2});

    QWidget *cards = row(this, layout, "boardCardWidget", 180);
    cards->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto *grid = new QGridLayout(cards);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(15, 6, 0, 0);
    // Row titles in display order. cellNames has to keep the same order and length, since line
    // indexes both.
    const QList<QPair<const char *, const char *>> rows{
        {"typesTitleLabel", QT_TRANSLATE_NOOP("systemInfo", "Types")},
        {"calibrationDateTitleLabel", QT_TRANSLATE_NOOP("systemInfo", "Calibration Date")},
        {"statusTitleLabel", QT_TRANSLATE_NOOP("systemInfo", "Status")},
        {"rangeTitleLabel", QT_TRANSLATE_NOOP("systemInfo", "Voltage/\nCurrent Range")},
    };
    const char *const cellNames[] = {"typeLabel_%1", "calibrationDateLabel_%1", "statuLabel_%1", "rangeLabel_%1"};
    static const char *const elementTitles[ElementCount] = {
        QT_TRANSLATE_NOOP("systemInfo", "Element1"), QT_TRANSLATE_NOOP("systemInfo", "Element2"),
        QT_TRANSLATE_NOOP("systemInfo", "Element3"), QT_TRANSLATE_NOOP("systemInfo", "Element4"),
        QT_TRANSLATE_NOOP("systemInfo", "Element5"), QT_TRANSLATE_NOOP("systemInfo", "Element6"),
        QT_TRANSLATE_NOOP("systemInfo", "Element7"), QT_TRANSLATE_NOOP("systemInfo", "Element8")};
    for (int element = 1; element <= ElementCount; ++element) {
        // qPrintable's buffer is gone after this statement; that is enough, as caption copies the
        // name into a QString.
        QLabel *title = caption(cards, qPrintable(QStringLiteral("elementTitleLabel_%1").arg(element)),
                                elementTitles[element - 1]);
        title->setFixedSize(CellSize);
        grid->addWidget(title, 0, element);
    }
    for (int line = 0; line < rows.size(); ++line) {
        QLabel *title = caption(cards, rows.at(line).first, rows.at(line).second);
        title->setFixedWidth(TitleColumnWidth);
        grid->addWidget(title, line + 1, 0);
        for (int element = 1; element <= ElementCount; ++element) {
            auto *cell = new GridContextLabel(cards);
            cell->setObjectName(QString::fromLatin1(cellNames[line]).arg(element));
            cell->setAlignment(WidgetLook::Centred);
            cell->setFixedSize(CellSize);
            m_texts << qMakePair(static_cast<QLabel *>(cell), NoCard);
            grid->addWidget(cell, line + 1, element);
        }
    }
    // Row 5 lies below the four data rows and takes the spare height, so those stay together at
    // the top.
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 2);

    divider(row(this, layout, "widget_3", 10), "spliterLabel_2", {15, 8, 707, 2});
    divider(row(this, layout, "widget_6", 10), "spliterLabel_3", {15, 7, 707, 2});

    QWidget *ids = row(this, layout, "widget_5", 80);
    caption(ids, "deviceIDTitleLabel", QT_TRANSLATE_NOOP("systemInfo", "Device ID"))->setGeometry(15, 6, 123, 19);
    field(ids, "deviceID", {148, 6, 123, 19});
    caption(ids, "hddTitleLabel", QT_TRANSLATE_NOOP("systemInfo", "HDD ID"))->setGeometry(15, 31, 123, 19);
    field(ids, "hddID", {148, 31, 123, 19});
    caption(ids, "macAddressTitleLabel", QT_TRANSLATE_NOOP("systemInfo", "Mac Address"))->setGeometry(357, 6, 123, 19);
    field(ids, "macAddress", {490, 6, 123, 19});
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Has to come last, when the captions and cells are all registered; until then they show no
    // text.
    retranslate();
}

void SystemInfoWidget::retranslate()
{
    setWindowTitle(QCoreApplication::translate(Context, "SystemInfo"));
    for (const auto &entry : qAsConst(m_texts))
        entry.first->setText(QCoreApplication::translate(Context, entry.second));
}
