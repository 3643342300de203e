/*
 * Lets the user copy one unit's items to other units and checks the column total before any count
 * changes. setItems() splits the units into elements and others and selects the first source; each
 * change of source refills the tick boxes with possible targets. Confirming reads the ticked
 * boxes' texts back as unit names and works out the new counts on a scratch copy, then either
 * shows an error or stores them and emits both signals. The check relies on the counts that
 * setElemColCount() recorded beforehand for the current store position.
 */
#include "StoreCopyItem.h"

#include "ConfigModelHost.h"
#include "GPowerAnalyzer.h"
#include "MessageBoxInfo.h"
#include "NativeWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <iterator>

namespace {

StoreCopyItem *g_current = nullptr;

const char FontFamily[] = "微软雅黑";
const char Background[] = ":/StoreCopyItem/BG.png";
constexpr QSize FormSize(351, 248);
constexpr int ElementCapacity = 8;
// The wiring units follow the eight elements and the motor.
constexpr int FirstWiringUnit = 9;
const char *const WiringUnitNames[] = {"ΣA", "ΣB", "ΣC"};
constexpr int BoxesPerRow = 3;
constexpr QPoint FirstBox(24, 87);
constexpr QSize BoxSize(100, 22);
constexpr QSize BoxStep(106, 30);

const char DialogStyle[] =
    "QDialog{border-image: url(:/StoreCopyItem/BG.png);}"
    "QLabel{color: white; border-image: url(:/StoreCopyItem/labelBG.png);}"
    "QComboBox{color: white; font-family: \"微软雅黑\"; font-size: 13px; padding-left: 6px;"
    " border-image: url(:/StoreCopyItem/combobox_main.png);}"
    "QComboBox::drop-down{width: 20px; border-image: url(:/StoreCopyItem/combobox.png);}"
    "QComboBox QAbstractItemView{color: white; background: #363636; border: 1px solid #158fc0;"
    " selection-background-color: #F38653;}"
    "QPushButton{color: white; border-image: url(:/StoreCopyItem/buttonNormal.png);}"
    "QPushButton:pressed{border-image: url(:/StoreCopyItem/buttonClick.png);}"
    "QCheckBox{color: white;}"
    "QCheckBox::indicator{width: 18px; height: 18px; image: url(:/StoreCopyItem/checkBoxNormal.png);}"
    "QCheckBox::indicator:checked{image: url(:/StoreCopyItem/checkBoxSelected.png);}";

template <class Control>
Control *place(QWidget *dialog, const char *name, const QRect &geometry)
{
    auto *control = new Control(dialog);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

} // namespace

StoreCopyItem::StoreCopyItem(QWidget *parent)
    : QDialog(parent)
{
    buildForm();
    setFixedSize(FormSize);
    setWindowFlags(Qt::Tool | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    connect(m_sourceBox, &QComboBox::currentTextChanged, this, &StoreCopyItem::onCurrentTextChanged);
    g_current = this;
}

StoreCopyItem::~StoreCopyItem()
{
    // A dialog made later takes over g_current, and the end of an older one must not clear it.
    if (g_current == this)
        g_current = nullptr;
}

StoreCopyItem *StoreCopyItem::current()
{
    return g_current;
}

void StoreCopyItem::buildForm()
{
    setObjectName(QStringLiteral("StoreCopyItem"));
    resize(FormSize);
    // The style holds a Chinese font name, so it must be read as UTF-8; Latin-1 would garble it.
    setStyleSheet(QString::fromUtf8(DialogStyle));
    m_sourceLabel = place<QLabel>(this, "label", QRect(24, 24, 120, 25));
    m_sourceBox = place<QComboBox>(this, "comboBox", QRect(156, 24, 170, 25));
    m_sourceBox->setFont(QFont(QString::fromUtf8(FontFamily)));
    m_copyLabel = place<QLabel>(this, "label_2", QRect(24, 58, 120, 25));
    for (int box = 0; box < TargetBoxCount; ++box) {
        // Three boxes to a row: box 4 is column 1 of row 1, at x = 24 + 106 = 130 and y = 87 + 30
        // = 117.
        const QPoint at(FirstBox.x() + (box % BoxesPerRow) * BoxStep.width(),
                        FirstBox.y() + (box / BoxesPerRow) * BoxStep.height());
        const QByteArray name = "element_" + QByteArray::number(box + 1);
        m_targetBoxes << place<QCheckBox>(this, name.constData(), QRect(at, BoxSize));
    }
    m_confirm = place<QPushButton>(this, "Confirm", QRect(61, 186, 94, 30));
    m_cancel = place<QPushButton>(this, "Cancel", QRect(196, 186, 94, 30));
    retranslate();
    QMetaObject::connectSlotsByName(this);
}

void StoreCopyItem::retranslate()
{
    setWindowTitle(tr("StoreCopyItem"));
    m_sourceLabel->setText(tr("Source"));
    m_copyLabel->setText(tr("Copy to"));
    for (int box = 0; box < TargetBoxCount; ++box)
        m_targetBoxes[box]->setText(tr("Element %1").arg(box + 1));
    m_confirm->setText(tr("Confirm"));
    m_cancel->setText(tr("Cancel"));
}

void StoreCopyItem::setItems(const QStringList &units)
{
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    const int present = analyzer ? analyzer->getElementCount() : 0;
    const quint32 mask = analyzer ? analyzer->elementMask() : 0;
    m_units = units;
    m_elementNames.clear();
    m_otherUnits.clear();
    if (present > 1) {
        for (int element = 0; element < ElementCapacity; ++element) {
            // Bit 0 stands for Element 1: a mask of binary 1011 gives Elements 1, 2 and 4.
            if (mask & (1u << element))
                m_elementNames << QStringLiteral("Element %1").arg(element + 1);
        }
    }
    // Everything from index present on counts as another unit, so the list must start with the
    // elements. With 3 elements and 5 units the last two are kept; with 4 units the single
    // remaining one has no partner and is left out.
    if (present < units.size() - 1)
        m_otherUnits = units.mid(present);
    // Clearing selects nothing; an empty list leaves the source empty, so
    // that a confirmation copies nothing.
    m_sourceBox->clear();
    m_source.clear();
    // Adding to an empty box selects the first entry and so runs onCurrentTextChanged(), which is
    // why both name lists are filled before. An empty list triggers no such signal, hence the
    // direct call below.
    m_sourceBox->addItems(units);
    if (units.isEmpty())
        onCurrentTextChanged(QString());
}

void StoreCopyItem::onCurrentTextChanged(QString text)
{
    m_source = text;
    const QStringList &candidates = m_elementNames.contains(text) ? m_elementNames : m_otherUnits;
    int candidate = 0;
    for (int box = 0; box < TargetBoxCount; ++box) {
        // Steps over the source, which is no target of itself. With Elements 1 to 3 and source
        // Element 2, box 0 shows Element 1, box 1 shows Element 3 and box 2 is hidden, as only
        // size - 1 = 2 boxes are used.
        if (candidate < candidates.size() && candidates[candidate] == m_source)
            ++candidate;
        QCheckBox *target = m_targetBoxes[box];
        if (box < candidates.size() - 1 && candidate < candidates.size()) {
            target->setText(candidates[candidate]);
            target->show();
        } else {
            target->hide();
        }
        // Ticks do not carry over to a new source, since the same box may now stand for another
        // unit.
        target->setChecked(false);
        ++candidate;
    }
}

int StoreCopyItem::unitIndexOf(const QString &name)
{
    for (int group = 0; group < int(std::size(WiringUnitNames)); ++group) {
        if (name == QString::fromUtf8(WiringUnitNames[group]))
            return FirstWiringUnit + group;
    }
    // Only the part after the first blank is read: "Element 3" gives 3 and so index 2, while
    // "Element 9" and names without a blank give -1.
    const int blank = name.indexOf(QLatin1Char(' '));
    bool isNumber = false;
    const int element = blank < 0 ? 0 : name.mid(blank + 1).toInt(&isNumber);
    return isNumber && element >= 1 && element <= ElementCapacity ? element - 1 : -1;
}

int StoreCopyItem::currentRow()
{
    const ConfigModelHost *host = ConfigModelHost::current();
    const int position = host ? host->saveFilePosition() : ConfigModelHost::SaveToPc;
    return position == ConfigModelHost::SaveToPc ? 0 : 1;
}

void StoreCopyItem::on_Confirm_clicked()
{
    m_targets.clear();
    for (QCheckBox *box : qAsConst(m_targetBoxes)) {
        // Must be read before hide(), as the boxes of a hidden dialog do not count as visible. The
        // box text is the target's name.
        if (box->isVisible() && box->isChecked())
            m_targets << box->text();
    }
    if (m_source.isEmpty()) {
        hide();
        return;
    }
    const int row = currentRow();
    // A scratch copy, so that a refused copy leaves the stored counts as they were.
    std::array<int, UnitCount> counts = m_colCounts[row];
    const int source = unitIndexOf(m_source);
    const int sourceCount = source < 0 ? 0 : counts[source];
    for (const QString &target : qAsConst(m_targets)) {
        const int unit = unitIndexOf(target);
        // The target's count is replaced, not added to. With 6000 columns in Element 1 and none
        // elsewhere, copying to Element 2 gives 12000 and passes; copying to Elements 2 and 3
        // gives 18000, above 16384, and is refused.
        if (unit >= 0)
            counts[unit] = sourceCount;
    }
    int sum = 0;
    for (int count : counts)
        sum += count;
    if (sum > ColumnLimit) {
        MessageBoxInfo::instance()->showMessage(tr("Error"), tr("The items has reached its upper limit."),
                                                MessageBoxInfo::Information);
        hide();
        return;
    }
    // Stored before the signals go out, so a receiver that asks colCount() sees the new values.
    m_colCounts[row] = counts;
    emit copiedItemFromTo(m_source, m_targets);
    hide();
    // The pointer leads into m_colCounts itself: a receiver that writes through it changes the
    // stored counts.
    emit sigCurColCount(m_colCounts[row].data());
}

void StoreCopyItem::on_Cancel_clicked()
{
    hide();
}

void StoreCopyItem::setElemColCount(int unit, int count)
{
    if (unit < 0 || unit >= UnitCount)
        return;
    const int row = currentRow();
    m_colCounts[row][unit] = count;
    QString line = QStringLiteral("---------curElementCol--");
    for (int value : m_colCounts[row])
        line += QStringLiteral("%1   ").arg(value);
    qDebug().noquote() << line;
}

void StoreCopyItem::showEvent(QShowEvent *event)
{
    // Centred on what the screen shows of the main window, which stays right
    // when the launcher shell has moved the copy.
    const ConfigModelHost *host = ConfigModelHost::current();
    NativeWindow::centreOn(this, host ? host->dialogParent() : nullptr);
    QDialog::showEvent(event);
}

void StoreCopyItem::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), QPixmap(QString::fromLatin1(Background)));
    QDialog::paintEvent(event);
}
