#pragma once

#include <QButtonGroup>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QRadioButton;

// Common base of the two pages of the cycle configuration panel: the last
// accepted text of each line edit, the integer input check, the alarm shown
// when the measurement is not reset, command sending and the button look-up
// and grouping both pages build on. The cycle module has the pages connected
// once it exists; a page does not connect itself.
class MenuCycleMeasureBase : public QWidget
{
    Q_OBJECT

public:
    // The only alarm: the measurement is not reset, the settings stay.
    static constexpr int NotResetAlarm = 12;

    explicit MenuCycleMeasureBase(QWidget *parent = nullptr);

    // Creates the page's button groups and validators.
    virtual void initUi() = 0;
    // Connects the page to the signals it follows.
    virtual void initConnections() = 0;
    // The CycleConfigure::configType of the record the page edits.
    virtual int menuType() const = 0;

    // An entry of the edit: empty restores the last accepted text, the
    // accepted text again changes nothing, anything else (a text that is no
    // number counts as 0) is clamped to [min, max], shown and remembered.
    // True when a new value was accepted.
    bool checkIntInput(int min, int max, QLineEdit *edit);
    void showAlarm(int code, QString message = QString());
    void sendCommand(const QString &text);

    // Empties the group, then adds the buttons with their positions as ids.
    template <typename Button>
    static void setButtonGroup(QButtonGroup *group, const QVector<Button *> &buttons)
    {
        const QList<QAbstractButton *> held = group->buttons();
        for (QAbstractButton *button : held)
            group->removeButton(button);
        for (int id = 0; id < buttons.size(); ++id)
            group->addButton(buttons.at(id), id);
    }

    // The descendants named prefix + name, in the order of the names, each
    // hidden; names without such a control are skipped.
    void findButtons(QVector<QRadioButton *> &out, const QString &prefix, const QStringList &names) const;
    void findButtons(QVector<QCheckBox *> &out, const QString &prefix, const QStringList &names) const;

    // Line-edit object name -> the text last accepted for it.
    QMap<QString, QString> lastInputTexts;

private:
    template <typename Button>
    void collectButtons(QVector<Button *> &out, const QString &prefix, const QStringList &names) const;
};
