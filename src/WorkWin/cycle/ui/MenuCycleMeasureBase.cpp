/*
 * Implements what both configuration pages share: checking and remembering integer entries,
 * showing alarms, sending commands and finding buttons by object name. The remembered texts are
 * keyed by the edit's object name, so each edit needs a distinct one.
 */
#include "MenuCycleMeasureBase.h"

#include "ConnectManager.h"
#include "widget/MessageBoxInfo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

MenuCycleMeasureBase::MenuCycleMeasureBase(QWidget *parent)
    : QWidget(parent)
{
}

bool MenuCycleMeasureBase::checkIntInput(int min, int max, QLineEdit *edit)
{
    const QString text = edit->text();
    const QString remembered = lastInputTexts.value(edit->objectName());
    if (text.isEmpty()) {
        edit->setText(remembered);
        return false;
    }
    if (text == remembered)
        return false;
    // With a range of 1 to 100, an entry of 250 becomes 100; text that is no number becomes 0 and
    // then 1.
    const int value = qBound(min, text.toInt(nullptr, 10), max);
    const QString accepted = QString::number(value);
    edit->setText(accepted);
    lastInputTexts.insert(edit->objectName(), accepted);
    return true;
}

void MenuCycleMeasureBase::showAlarm(int code, QString message)
{
    // This alarm has a fixed text, which replaces whatever the caller passed.
    if (code == NotResetAlarm)
        message = tr("The parameters configured in cycle analysis cannot be changed!");
    MessageBoxInfo::instance()->showMessage(tr("Alarm"), message, MessageBoxInfo::Information);
}

void MenuCycleMeasureBase::sendCommand(const QString &text)
{
    ConnectManager::instance()->sendCommand(text);
}

template <typename Button>
void MenuCycleMeasureBase::collectButtons(QVector<Button *> &out, const QString &prefix, const QStringList &names) const
{
    out.clear();
    for (const QString &name : names) {
        // The search reaches nested children too. A missing button shifts the later ones forward,
        // so positions in out may differ from those in names.
        if (Button *button = findChild<Button *>(prefix + name)) {
            button->hide();
            out.append(button);
        }
    }
}

void MenuCycleMeasureBase::findButtons(QVector<QRadioButton *> &out, const QString &prefix,
                                       const QStringList &names) const
{
    collectButtons(out, prefix, names);
}

void MenuCycleMeasureBase::findButtons(QVector<QCheckBox *> &out, const QString &prefix, const QStringList &names) const
{
    collectButtons(out, prefix, names);
}
