/*
 * Lays out the settings of both motors as a scrolling column of blocks and keeps each block high
 * enough for its contents. setupUi() makes the blocks, then createItemWidgets() puts the torque
 * and speed forms into them. The motor mode hides or shows the second motor's blocks and sets a
 * least height for the column. Layout requests, caught by the event filter, raise or lower the
 * minimum heights as the forms change.
 */
#include "MotorItemCfgWidget.h"

#include "ComboBox.h"
#include "Labels.h"
#include "MotorSpeedWidget.h"
#include "MotorTorqueWidget.h"
#include "ScrollAreas.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr const char *FormContext = "MotorItemWidget";
const QSize StartSize(752, 398);
constexpr int MinimumPageWidth = 150;
constexpr int PageRightMargin = 15;
constexpr int BlockSpacing = 10;
constexpr int BlockMargin = 15;
constexpr int CaptionRowHeight = 20;
constexpr int TorqueBlockHeight = 190;
constexpr int CaptionMinimumWidth = 150;
// Indexed by motor == 2, so motor 1 takes the first width and motor 2 the second.
const int CaptionSpacerWidths[2] = {676, 670};
constexpr int SpeedBlockHeight = 110;
constexpr int PmBlockHeight = 81;
constexpr int SourceBlockHeight = 80;
// Fixed places inside the source block: the lower row ends at 40 + 19 = 59, within its height of
// 80.
const QRect SyncLabelPlace(0, 5, 123, 19);
const QRect FreqLabelPlace(0, 40, 123, 19);
const QRect SyncBoxPlace(140, 5, 169, 19);
const QRect FreqBoxPlace(140, 40, 169, 19);
const QSize SourceIconSize(20, 20);

QString text(const char *source)
{
    return QCoreApplication::translate(FormContext, source);
}

// With a height of 0 the filler adds nothing to the least height of a layout, yet takes up what is
// left over. The layout it is added to owns it.
QSpacerItem *verticalFiller()
{
    return new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

FirstLabel *sourceLabel(const char *objectName, const QRect &place, QWidget *parent)
{
    auto *label = new FirstLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

ComboBox *sourceBox(const char *objectName, const QRect &place, QWidget *parent)
{
    auto *box = new ComboBox(parent);
    box->setObjectName(QLatin1String(objectName));
    box->setGeometry(place);
    box->setIconSize(SourceIconSize);
    return box;
}

} // namespace

MotorItemCfgWidget::MotorItemCfgWidget(QWidget *parent)
    : QWidget(parent)
{
    // The order matters: the forms go into layouts made by setupUi(), and the texts go to labels
    // made there.
    setupUi();
    createItemWidgets();
    retranslatePageTexts();
}

void MotorItemCfgWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QLatin1String(FormContext));
    resize(StartSize);
    setMinimumWidth(MinimumPageWidth);
    auto *page = new QVBoxLayout(this);
    page->setObjectName(QStringLiteral("verticalLayout"));
    page->setSpacing(0);
    page->setContentsMargins(0, 0, PageRightMargin, 0);

    m_scrollArea = new ScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setLineWidth(0);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The content follows the size of the view but does not shrink below its minimum height. That
    // is why fitContent() controls scrolling through that minimum.
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Created without a parent; setWidget() below hands it to the scroll area, which then owns it.
    m_scrollContent = new QWidget;
    m_scrollContent->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *content = new QVBoxLayout(m_scrollContent);
    content->setObjectName(QStringLiteral("verticalLayout_10"));
    content->setSpacing(0);

    auto *container = new QWidget(m_scrollContent);
    container->setObjectName(QStringLiteral("scrollWidget"));
    auto *blocks = new QVBoxLayout(container);
    blocks->setObjectName(QStringLiteral("verticalLayout_4"));
    blocks->setSpacing(BlockSpacing);
    blocks->setContentsMargins(BlockMargin, BlockMargin, 0, 0);
    // The order of these calls is the order on screen. Slot 0 of each array belongs to motor 1 and
    // slot 1 to motor 2.
    m_torqueBlocks[0] = addTorqueBlock(1, blocks);
    m_torqueBlocks[1] = addTorqueBlock(2, blocks);
    m_speedBlocks[0] = addFormBlock("speed1Widget", "speed1Layout", SpeedBlockHeight, blocks);
    m_speedBlocks[1] = addFormBlock("speed2Widget", "speed2Layout", SpeedBlockHeight, blocks);
    m_pmBlocks[0] = addFormBlock("pm1Widget", "pm1layout", PmBlockHeight, blocks);
    m_pmBlocks[1] = addFormBlock("pm2Widget", "pm2Layout", PmBlockHeight, blocks);
    addSourceBlock(blocks);
    content->addWidget(container);
    content->addItem(verticalFiller());

    m_scrollArea->setWidget(m_scrollContent);
    // Lets fitContent() run whenever the needs of the column change, for instance after a block
    // has grown.
    m_scrollContent->installEventFilter(this);
    page->addWidget(m_scrollArea);
}

// A block with its caption row ("Torque1"/"Torque2") above the place of its
// torque form and a filler below it.
QWidget *MotorItemCfgWidget::addTorqueBlock(int motor, QBoxLayout *blocks)
{
    // The motor number, 1 or 2, goes into the object names, while the arrays are indexed by motor
    // == 2, giving 0 or 1.
    const QString n = QString::number(motor);
    auto *block = new QWidget(blocks->parentWidget());
    block->setObjectName(QStringLiteral("torque%1Widget").arg(n));
    holdLeastHeight(block, TorqueBlockHeight);
    auto *layout = new QVBoxLayout(block);
    layout->setObjectName(QStringLiteral("torque%1Layout").arg(n));
    layout->setSpacing(0);

    auto *captionRow = new QWidget(block);
    captionRow->setObjectName(QStringLiteral("labelWidget%1").arg(n));
    captionRow->setMinimumHeight(CaptionRowHeight);
    auto *row = new QHBoxLayout(captionRow);
    row->setObjectName(motor == 1 ? QStringLiteral("horizontalLayout_2") : QStringLiteral("horizontalLayout_4"));
    // The row is only as high as its caption: a layout's default margins would squash it.
    row->setContentsMargins(0, 0, 0, 0);
    auto *caption = new FirstLabel(captionRow);
    caption->setObjectName(QStringLiteral("torque%1Label").arg(n));
    caption->setMinimumWidth(CaptionMinimumWidth);
    caption->setAlignment(Qt::AlignCenter);
    row->addWidget(caption);
    row->addItem(new QSpacerItem(CaptionSpacerWidths[motor == 2], CaptionRowHeight, QSizePolicy::Expanding,
                                 QSizePolicy::Minimum));
    layout->addWidget(captionRow);
    layout->addItem(verticalFiller());

    // Kept for later: retranslatePageTexts() sets the caption, and createItemWidgets() inserts the
    // form into the layout.
    m_torqueLabels[motor == 2] = caption;
    m_torqueLayouts[motor == 2] = layout;
    blocks->addWidget(block);
    return block;
}

QWidget *MotorItemCfgWidget::addFormBlock(const char *objectName, const char *layoutName, int minimumHeight,
                                          QBoxLayout *blocks)
{
    // The layout's parent widget is the container, so the block is a child of the widget that
    // shows it.
    auto *block = new QWidget(blocks->parentWidget());
    block->setObjectName(QLatin1String(objectName));
    holdLeastHeight(block, minimumHeight);
    auto *layout = new QVBoxLayout(block);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    blocks->addWidget(block);
    return block;
}

void MotorItemCfgWidget::addSourceBlock(QBoxLayout *blocks)
{
    auto *block = new QWidget(blocks->parentWidget());
    block->setObjectName(QStringLiteral("sourceWidget"));
    // This block has no layout, so its height is fixed here and it is not registered with
    // holdLeastHeight(): fitBlock() reads the block's layout and would meet a null pointer.
    block->setFixedHeight(SourceBlockHeight);
    m_syncSrcLabel = sourceLabel("syncSrcLabel", SyncLabelPlace, block);
    m_freqSrcLabel = sourceLabel("freqSrcLabel", FreqLabelPlace, block);
    m_syncSrcComb = sourceBox("syncSrcComb", SyncBoxPlace, block);
    m_freqSrcComb = sourceBox("freqSrcComb", FreqBoxPlace, block);
    blocks->addWidget(block);
}

void MotorItemCfgWidget::createItemWidgets()
{
    // The null checks make a repeated call harmless, since a form already made is neither replaced
    // nor inserted again.
    for (int i = 0; i < 2; ++i) {
        if (!m_torqueForms[i]) {
            m_torqueForms[i] = new MotorTorqueWidget(this);
            // Between the caption row and the filler.
            m_torqueLayouts[i]->insertWidget(1, m_torqueForms[i]);
        }
        if (!m_speedForms[i]) {
            m_speedForms[i] = new MotorSpeedWidget(this);
            // The block's layout holds nothing but the form, so its least height is that of the
            // form.
            m_speedBlocks[i]->layout()->addWidget(m_speedForms[i]);
        }
    }
}

void MotorItemCfgWidget::setMotorMode(int mode)
{
    // Every mode other than 0 counts as dual. The blocks are switched before the height is set,
    // because hidden blocks take no room in the layout and the measured need should match what is
    // shown.
    const bool dual = mode != 0;
    m_torqueBlocks[1]->setVisible(dual);
    m_speedBlocks[1]->setVisible(dual);
    m_pmBlocks[1]->setVisible(dual);
    setContentHeight(dual ? DualContentHeight : SingleContentHeight);
}

void MotorItemCfgWidget::setContentHeight(int height)
{
    // Remembered because later layout requests call fitContent() without a height and still need
    // the mode's lower limit.
    m_contentHeight = height;
    fitContent();
}

void MotorItemCfgWidget::fitContent()
{
    // At least the mode's height, and as high as the blocks need, so that none
    // overlaps the next and the lowest scrolls into view.
    const int needed = std::max(m_contentHeight, m_scrollContent->layout()->minimumSize().height());
    // The need is measured on the layout, not on the widget, so the minimum set here does not feed
    // back and can fall again. When nothing has changed, nothing is set.
    if (m_scrollContent->minimumHeight() != needed)
        m_scrollContent->setMinimumHeight(needed);
}

void MotorItemCfgWidget::holdLeastHeight(QWidget *block, int height)
{
    // The map holds the height a block may not go below, and its keys tell eventFilter() which
    // widgets are blocks. The entry is made before the filter is installed, so the block is known
    // when its first event arrives.
    m_leastHeights.insert(block, height);
    block->setMinimumHeight(height);
    block->installEventFilter(this);
}

void MotorItemCfgWidget::fitBlock(QWidget *block)
{
    // A block's own least height, or its form's where that is more: a set
    // minimum would otherwise keep the block smaller than what it holds.
    const int needed = std::max(m_leastHeights.value(block), block->layout()->minimumSize().height());
    // For a torque block with the least height 190, a form layout needing 230 gives 230; if the
    // need falls to 150, the block returns to 190.
    if (block->minimumHeight() != needed)
        block->setMinimumHeight(needed);
}

bool MotorItemCfgWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends this event to a widget when the size needs of something in its layout have changed.
    // Taller contents first raise their block, and the block's new minimum then reaches the column
    // by a request of its own.
    if (event->type() == QEvent::LayoutRequest) {
        if (watched == m_scrollContent)
            fitContent();
        else if (auto *block = qobject_cast<QWidget *>(watched); block && m_leastHeights.contains(block))
            fitBlock(block);
    }
    // The base class does not consume the event, so the watched widget still receives it.
    return QWidget::eventFilter(watched, event);
}

void MotorItemCfgWidget::retranslateUi()
{
    // The constructor calls just this first part; a language change also has to reach the four
    // forms, which translate their own texts.
    retranslatePageTexts();
    for (MotorTorqueWidget *form : m_torqueForms)
        form->retranslate();
    for (MotorSpeedWidget *form : m_speedForms)
        form->retranslate();
}

void MotorItemCfgWidget::retranslatePageTexts()
{
    setWindowTitle(text("MotorItem"));
    m_torqueLabels[0]->setText(text("Torque1"));
    m_torqueLabels[1]->setText(text("Torque2"));
    m_syncSrcLabel->setText(text("Sync Source"));
    m_freqSrcLabel->setText(text("Freq Source"));
}
