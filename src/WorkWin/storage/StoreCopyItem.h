#pragma once

#include <QDialog>
#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// Copies the stored-item selection of one unit (element or wiring unit) to
// others: the user picks the source, ticks the targets and confirms. The
// dialog refuses a copy that would take the columns of the current store
// position beyond the limit; the storage module performs the copy.
class StoreCopyItem : public QDialog
{
    Q_OBJECT

public:
    // Units 0-7 elements, 8 the motor, 9-11 the wiring units, 12 the user functions.
    static constexpr int UnitCount = 13;
    static constexpr int TargetBoxCount = 8;
    // The most columns a store run may hold, over all units.
    static constexpr int ColumnLimit = 16384;
    // Rows of the column counts: storing on the computer, on the instrument.
    static constexpr int StorePositionCount = 2;

    explicit StoreCopyItem(QWidget *parent = nullptr);
    ~StoreCopyItem() override;

    // The one dialog the main window made; null before it exists.
    static StoreCopyItem *current();

    // Offers the units in the source box and selects the first one.
    void setItems(const QStringList &units);
    QStringList items() const { return m_units; }
    // The column count of a unit, in the row of the current store position.
    void setElemColCount(int unit, int count);
    int colCount(int row, int unit) const { return m_colCounts[row][unit]; }
    void retranslate();

    // The unit index of a copy name ("Element 3" is 2, "ΣB" is 10); -1 for
    // any other name.
    static int unitIndexOf(const QString &name);
    // The row of the column counts for the current store position: any
    // position other than the computer's is the instrument's row.
    static int currentRow();

signals:
    void copiedItemFromTo(const QString &from, const QStringList &to);
    // After a confirmed copy: the 13 counts of the current store position.
    void sigCurColCount(int *colCount);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onCurrentTextChanged(QString text);
    void on_Confirm_clicked();
    void on_Cancel_clicked();

private:
    void buildForm();

    QStringList m_units;
    QStringList m_elementNames;
    QStringList m_otherUnits;
    QString m_source;
    QStringList m_targets;
    std::array<std::array<int, UnitCount>, StorePositionCount> m_colCounts{};

    QLabel *m_sourceLabel = nullptr;
    QLabel *m_copyLabel = nullptr;
    QComboBox *m_sourceBox = nullptr;
    QList<QCheckBox *> m_targetBoxes;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_cancel = nullptr;
};
