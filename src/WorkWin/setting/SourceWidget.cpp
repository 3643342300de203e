/*
 * Builds one row per element with a PLL and a sync source box, and turns choices in them into
 * signals that carry the element. Both kinds share one slot each for all their boxes, so the
 * element is read back from the sender's object name. The model's slots count elements from 1,
 * while the outgoing signals and the wiring slot count from 0. A list refill unhooks its box for
 * the duration, whereas a wiring change reports its new sources itself.
 */
#include "SourceWidget.h"

#include "ComboBox.h"
#include "GcfgDataMeasure.h"
#include "Labels.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Must equal the context literal in ElementTexts, or the lookups in retranslate would miss the
// element labels.
constexpr const char *Context = "sourcesWidget";
constexpr QSize FormSize(793, 283);
constexpr int FrameMinimumHeight = 237;
constexpr int TitleHeight = 34;
constexpr int RowHeight = 29;
constexpr QSize SpacerSize(741, 25);
// Where the element number starts in a box's object name.
constexpr int PllNumberAt = 7;
// In "syncUnit3" the number starts at position 8, in "pllUnit3" at position 7. Renaming the boxes
// means adjusting these positions.
constexpr int SyncNumberAt = 8;

constexpr const char *ElementTexts[SourceWidget::ElementCount] = {
    QT_TRANSLATE_NOOP("sourcesWidget", "   Element 1"), QT_TRANSLATE_NOOP("sourcesWidget", "   Element 2"),
    QT_TRANSLATE_NOOP("sourcesWidget", "   Element 3"), QT_TRANSLATE_NOOP("sourcesWidget", "   Element 4"),
    QT_TRANSLATE_NOOP("sourcesWidget", "   Element 5"), QT_TRANSLATE_NOOP("sourcesWidget", "   Element 6"),
    QT_TRANSLATE_NOOP("sourcesWidget", "   Element 7"), QT_TRANSLATE_NOOP("sourcesWidget", "   Element 8"),
};

QFrame *frame(QWidget *parent, const QString &name)
{
    auto *box = new QFrame(parent);
    box->setObjectName(name);
    return box;
}

template <class Label>
Label *centredLabel(QWidget *parent, const QString &name)
{
    auto *label = new Label(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Gives 0 for a null object and for a name without a number at that position. Elements start at 1,
// so the callers' range check drops both cases.
int numberAfter(const QObject *box, int at)
{
    return box ? box->objectName().mid(at).toInt() : 0;
}

} // namespace

SourceWidget::SourceWidget(QWidget *parent)
    : Widget(parent, false)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("sourcesWidget"));
    resize(FormSize);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QFrame *sources = frame(this, QStringLiteral("sourcesFrame"));
    sources->setMinimumHeight(FrameMinimumHeight);
    outer->addWidget(sources);
    auto *layout = new QVBoxLayout(sources);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);

    QFrame *title = frame(sources, QStringLiteral("sourceTitle"));
    title->setFixedHeight(TitleHeight);
    auto *titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    pllTitle = centredLabel<FirstLabel>(title, QStringLiteral("pllSourceLab"));
    syncTitle = centredLabel<FirstLabel>(title, QStringLiteral("syncSourceLab"));
    titleLayout->addWidget(pllTitle);
    titleLayout->addWidget(syncTitle);
    layout->addWidget(title);

    for (int index = 0; index < ElementCount; ++index) {
        // Object names carry the element from 1 while the arrays start at 0: index 0 holds
        // "pllUnit1" and "syncUnit1".
        const int element = index + 1;
        QFrame *row = frame(sources, QStringLiteral("sourceFrame_%1").arg(element));
        row->setFixedHeight(RowHeight);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        pllLabels[index] = centredLabel<SecondLabel>(row, QStringLiteral("pllUnit%1Lab").arg(element));
        pllBoxes[index] = new ComboBox(row);
        pllBoxes[index]->setObjectName(QStringLiteral("pllUnit%1").arg(element));
        syncLabels[index] = centredLabel<SecondLabel>(row, QStringLiteral("syncUnit%1Lab").arg(element));
        syncBoxes[index] = new ComboBox(row);
        syncBoxes[index]->setObjectName(QStringLiteral("syncUnit%1").arg(element));
        rowLayout->addWidget(pllLabels[index]);
        rowLayout->addWidget(pllBoxes[index]);
        rowLayout->addWidget(syncLabels[index]);
        rowLayout->addWidget(syncBoxes[index]);
        layout->addWidget(row);
        connectBox(PllType, pllBoxes[index]);
        connectBox(SyncType, syncBoxes[index]);
    }
    // The rows have fixed heights, so this expanding spacer takes up the spare height below them.
    layout->addItem(new QSpacerItem(SpacerSize.width(), SpacerSize.height(), QSizePolicy::Minimum,
                                    QSizePolicy::Expanding));
    // Runs after the loop because it writes to both titles and all the row labels, which are null
    // until then.
    retranslate();

    // The form listens to the model directly for wiring. If there is no model at this point, the
    // form is still built but wiring changes do not reach it.
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        connect(model, &GcfgDataMeasure::wiringChanged, this, &SourceWidget::onWiringChanged);
}

void SourceWidget::retranslate()
{
    setWindowTitle(QCoreApplication::translate(Context, "Form"));
    pllTitle->setText(QCoreApplication::translate(Context, "PLL Source"));
    syncTitle->setText(QCoreApplication::translate(Context, "Sync Source"));
    for (int index = 0; index < ElementCount; ++index) {
        pllLabels[index]->setText(QCoreApplication::translate(Context, ElementTexts[index]));
        syncLabels[index]->setText(QCoreApplication::translate(Context, ElementTexts[index]));
    }
}

void SourceWidget::connectBox(int type, ComboBox *box)
{
    if (type == PllType)
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, &SourceWidget::onPllIndexChanged);
    else
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, &SourceWidget::onSyncIndexChanged);
}

// Has to name the same signal and slots as connectBox. If one connection survived, a refill would
// be reported as a choice, and the connectBox after it would add a second connection that reports
// each later choice twice.
void SourceWidget::disconnectBox(int type, ComboBox *box)
{
    if (type == PllType)
        disconnect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, &SourceWidget::onPllIndexChanged);
    else
        disconnect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, &SourceWidget::onSyncIndexChanged);
}

void SourceWidget::onUpdateSourceComboBoxList(int type, int index, const QStringList &list)
{
    // Checked before the subtraction below: index 0 would address the entry before the array and
    // index 9 the one past its end.
    if (index < 1 || index > ElementCount)
        return;
    ComboBox *box = boxesOf(type)[index - 1];
    // A refill is no choice: the box reports nothing while it changes.
    disconnectBox(type, box);
    // Clearing moves the current index to -1, and filling an empty box can make its first entry
    // current; both would raise currentIndexChanged if the slot were still connected.
    box->clear();
    box->insertItems(0, list);
    connectBox(type, box);
}

void SourceWidget::onUpdateSourceComboBoxText(int type, int index, const QString &text)
{
    if (index < 1 || index > ElementCount)
        return;
    boxesOf(type)[index - 1]->setCurrentText(text);
}

// Gives every element of a wiring group the voltage input of the group's first element, in both
// columns. A start outside the form or a wiring mode of 0 changes nothing, and a count of 0 leaves
// the loop empty.
void SourceWidget::onWiringChanged(int elementStart, int elementCount, int wiringMode)
{
    if (elementStart < 0 || elementStart >= ElementCount || wiringMode == 0)
        return;
    // For elementStart 6 and elementCount 4 the text is "U7" and end is 8 rather than 10, so
    // elements 7 and 8 get "U7".
    const QString text = QStringLiteral("U%1").arg(elementStart + 1);
    // A group that would reach past the last element stops there.
    const int end = qMin(elementStart + elementCount, int(ElementCount));
    for (int element = elementStart; element < end; ++element) {
        pllBoxes[element]->setCurrentText(text);
        syncBoxes[element]->setCurrentText(text);
        // Showing a text reports nothing, so the model hears it from here.
        emit setUnitPllSource(element, text);
        emit setUnitSyncSource(element, text);
    }
}

void SourceWidget::onPllIndexChanged(int index)
{
    // An index of -1 means that the box has no current entry, so there is no text to report.
    if (auto *box = qobject_cast<QComboBox *>(sender()); box && index >= 0)
        onSetUnitPllSource(box->itemText(index));
}

void SourceWidget::onSyncIndexChanged(int index)
{
    if (auto *box = qobject_cast<QComboBox *>(sender()); box && index >= 0)
        onSetUnitSyncSource(box->itemText(index));
}

// Works only when reached from a box's signal: sender() still names the box here because
// onPllIndexChanged calls this directly. From "pllUnit3" it reads 3 and emits 2.
void SourceWidget::onSetUnitPllSource(const QString &text)
{
    const int element = numberAfter(sender(), PllNumberAt);
    if (element >= 1 && element <= ElementCount)
        emit setUnitPllSource(element - 1, text);
}

void SourceWidget::onSetUnitSyncSource(const QString &text)
{
    // The position differs from the PLL one because the prefix is a letter longer; position 7
    // would yield "t3" for "syncUnit3", which converts to 0 and is dropped.
    const int element = numberAfter(sender(), SyncNumberAt);
    if (element >= 1 && element <= ElementCount)
        emit setUnitSyncSource(element - 1, text);
}
