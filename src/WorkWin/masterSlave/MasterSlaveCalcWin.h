#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class FirstLabel;
class StringLineEdit;

// The strip under the device tabs of the master/slave window: the names and
// values of the eight user results Y1 to Y8, in two rows of four.
class MasterSlaveCalcWin : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ResultCount = 8;

    explicit MasterSlaveCalcWin(QWidget *parent = nullptr);

    // Names "Y1" to "Y8", every value "------".
    void reset();
    // Shows the text in value box `index`; any other index is ignored.
    void setValue(int index, const QString &text);
    QStringList names() const { return m_names; }

    FirstLabel *nameLabel(int index) const { return m_labels.value(index); }
    StringLineEdit *valueBox(int index) const { return m_edits.value(index); }

public slots:
    // A new name from the settings form; a blank one is sent back refused.
    void onNameChange(int index, const QString &name);

signals:
    void sigName(int index, QString name);

private:
    void initForm();
    void initLists();

    QList<FirstLabel *> m_labels;
    QList<StringLineEdit *> m_edits;
    QStringList m_names;
};
