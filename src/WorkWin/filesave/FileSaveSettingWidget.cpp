/*
 * Builds the save settings form with fixed positions and turns its controls' events into signals
 * for the owner. The element choice is handled here instead: every show reloads the boxes from the
 * analyzer's element mask and the stored mask, and each click writes the new mask straight to the
 * configuration. m_presentBoxes links these steps, since both the locking of the last checked box
 * and the stored mask consider only the boxes in it. It is filled by loadElements, which must run
 * before a click is handled.
 */
#include "FileSaveSettingWidget.h"

#include "Buttons.h"
#include "ConfigModelHost.h"
#include "FileNameChecks.h"
#include "FileSaveManager.h"
#include "GPowerAnalyzer.h"
#include "Labels.h"
#include "LineEdits.h"
#include "SettingsKeys.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

const char ContentStyle[] = "background-color: rgb(185, 212, 223);  border-radius: 4px;";
// Up to 30 characters, none that a file name cannot hold.
const char FileNamePattern[] = "[^\\\\/:*?\"<>|]{0,30}";
// Both ends of the range count as hits in holdsCjk.
constexpr ushort CjkFirst = 0x4E00;
constexpr ushort CjkLast = 0x9FA5;
// Bit 0 alone: without a stored mask, only the first element is chosen.
constexpr int DefaultElementMask = 1;

constexpr int LabelX = 40;
constexpr int FieldX = 170;
constexpr int RowHeight = 32;
constexpr int LabelWidth = 120;
constexpr int FieldWidth = 360;
constexpr int ButtonWidth = 100;
constexpr int ElementColumns = 4;
constexpr int ElementWidth = 120;

bool holdsCjk(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() >= CjkFirst && c.unicode() <= CjkLast)
            return true;
    }
    return false;
}

QLabel *label(QWidget *parent, const char *text, const QRect &place)
{
    // The callers mark the text with QT_TR_NOOP and it is translated here, so its context must
    // stay the class name. The parent owns the label.
    auto *result = new QLabel(QCoreApplication::translate("FileSaveSettingWidget", text), parent);
    result->setGeometry(place);
    return result;
}

} // namespace

FileSaveSettingWidget::FileSaveSettingWidget(QWidget *parent)
    : BaseSettingWidget(parent)
{
    buildForm();
}

void FileSaveSettingWidget::buildForm()
{
    setFixedSize(PanelWidth, PanelHeight);
    contentWidget->setStyleSheet(QLatin1String(ContentStyle));

    label(contentWidget, QT_TR_NOOP("Auto Name"), QRect(LabelX, 30, LabelWidth, RowHeight));
    auto *autoName = new CheckBoxOnOff(contentWidget);
    autoName->setObjectName(QStringLiteral("radio_autoName"));
    autoName->setGeometry(FieldX, 30, 80, RowHeight);

    label(contentWidget, QT_TR_NOOP("File Name"), QRect(LabelX, 80, LabelWidth, RowHeight));
    m_fileName = new StringLineEdit(contentWidget);
    m_fileName->setObjectName(QStringLiteral("lineEdit_fileName"));
    m_fileName->setGeometry(FieldX, 80, FieldWidth, RowHeight);
    m_fileName->setMaxLength(FileNameChecks::MaxSaveNameLength);
    m_fileName->setCharLimit(QString::fromLatin1(FileNamePattern));

    label(contentWidget, QT_TR_NOOP("Save Path"), QRect(LabelX, 130, LabelWidth, RowHeight));
    auto *savePath = new QLineEdit(contentWidget);
    savePath->setObjectName(QStringLiteral("lineEdit_savePath"));
    savePath->setGeometry(FieldX, 130, FieldWidth, RowHeight);
    savePath->setReadOnly(true);
    // A folder deep in the tree is wider than the field: its tool tip shows all of it.
    connect(savePath, &QLineEdit::textChanged, savePath, &QLineEdit::setToolTip);
    auto *browse = new PushButton(contentWidget);
    browse->setObjectName(QStringLiteral("button_browse"));
    browse->setText(tr("Browse"));
    browse->setGeometry(FieldX + FieldWidth + 20, 130, ButtonWidth, RowHeight);

    label(contentWidget, QT_TR_NOOP("Element"), QRect(LabelX, 190, LabelWidth, RowHeight));
    for (int e = 0; e < ElementCount; ++e) {
        auto *box = new CheckBoxNormal(contentWidget);
        // Names and captions count from 1, while the mask bits and list positions count from 0.
        box->setObjectName(QStringLiteral("element%1CheckBox").arg(e + 1));
        box->setText(QStringLiteral("Element%1").arg(e + 1));
        // Four boxes to a row: for e = 5 the column is 1 and the row is 1, giving x = 170 + 120 =
        // 290 and y = 190 + 40 = 230.
        box->setGeometry(FieldX + (e % ElementColumns) * ElementWidth, 190 + (e / ElementColumns) * 40, ElementWidth,
                         RowHeight);
        m_elementBoxes << box;
        // clicked comes from the user and not from setChecked, so loading the boxes does not write
        // the configuration.
        connect(box, &QCheckBox::clicked, this, &FileSaveSettingWidget::setCheckBoxStatus);
    }

    auto *save = new PushButton(contentWidget);
    save->setObjectName(QStringLiteral("button_save"));
    save->setText(tr("Save"));
    save->setGeometry((PanelWidth - ButtonWidth) / 2, 330, ButtonWidth, RowHeight);

    // Here too clicked keeps a state set by code from being reported as a user's change.
    connect(autoName, &QCheckBox::clicked, this, &FileSaveSettingWidget::sigAutoNameChanged);
    connect(m_fileName, &BaseLineEdit::editingTextFinished, this, &FileSaveSettingWidget::onFileNameChanged);
    connect(savePath, &QLineEdit::textChanged, this, &FileSaveSettingWidget::sigSavePathChanged);
    connect(browse, &QPushButton::clicked, this, &FileSaveSettingWidget::sigBrowseClicked);
    connect(save, &QPushButton::clicked, this, &FileSaveSettingWidget::sigSaveClicked);
}

void FileSaveSettingWidget::onFileNameChanged()
{
    const QString text = m_fileName->text();
    // A name with such a character is replaced by the stored one, and no signal goes out, so the
    // configuration keeps its value.
    if (holdsCjk(text)) {
        m_fileName->setText(
            ConfigModelHost::configurationValue(SettingsKeys::FileSaveFileName, QLatin1String(FileSaveManager::DefaultFileName)).toString());
        return;
    }
    emit sigFileNameChanged(text);
}

void FileSaveSettingWidget::showEvent(QShowEvent *event)
{
    // Reloading on every show picks up elements that came or went since the form was last open.
    loadElements();
    BaseSettingWidget::showEvent(event);
}

void FileSaveSettingWidget::loadElements()
{
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    // Without an analyzer no element is present and all boxes are hidden.
    const quint32 present = analyzer ? analyzer->elementMask() : 0;
    m_elementMask = ConfigModelHost::configurationValue(SettingsKeys::IecFileSaveElementMask, DefaultElementMask).toInt();
    m_presentBoxes.clear();
    for (int e = 0; e < ElementCount; ++e) {
        QCheckBox *box = m_elementBoxes.at(e);
        const bool isPresent = present & (1u << e);
        box->setVisible(isPresent);
        // Hidden boxes also take their stored state, but they are left out of m_presentBoxes and
        // so never count as checked. A present mask of 5 shows elements 1 and 3.
        box->setChecked(m_elementMask & (1 << e));
        if (isPresent)
            m_presentBoxes.insert(e, box);
    }
    updateEnabling();
}

void FileSaveSettingWidget::updateEnabling()
{
    m_checkedCount = 0;
    for (QCheckBox *box : qAsConst(m_presentBoxes)) {
        if (box->isChecked())
            ++m_checkedCount;
    }
    // Everything is enabled first to release a box locked earlier, once a second one has been
    // checked. With no box checked, all of them stay enabled so that one can be chosen.
    for (QCheckBox *box : qAsConst(m_elementBoxes))
        box->setEnabled(true);
    if (m_checkedCount != 1)
        return;
    for (QCheckBox *box : qAsConst(m_presentBoxes)) {
        if (box->isChecked())
            box->setEnabled(false);
    }
}

void FileSaveSettingWidget::setCheckBoxStatus(bool state)
{
    updateEnabling();
    // The clicked box is known only through sender(). In a direct call there is none, the search
    // gives -1, and only the enabling is refreshed.
    const int element = m_elementBoxes.indexOf(qobject_cast<QCheckBox *>(sender()));
    if (element >= 0)
        setElementConfig(element, state);
}

void FileSaveSettingWidget::setElementConfig(int index, bool stat)
{
    if (index < 0 || index >= ElementCount)
        return;
    if (stat)
        m_elementMask |= 1 << index;
    else
        m_elementMask &= ~(1 << index);
    // Bits of absent elements are dropped on each change. With elements 1 and 2 present and a mask
    // of 11 (bits 0, 1 and 3), unchecking element 2 gives 9, and 9 & 3 stores 1.
    int presentMask = 0;
    for (int e : m_presentBoxes.keys())
        presentMask |= 1 << e;
    m_elementMask &= presentMask;
    ConfigModelHost::setConfigurationValue(SettingsKeys::IecFileSaveElementMask, m_elementMask);
}
