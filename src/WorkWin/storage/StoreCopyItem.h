#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// Copies the stored-item selection of one unit (element or wiring group) to
// others: the user picks the source, ticks the targets and confirms; the
// storage module performs the copy.
class StoreCopyItem : public QDialog
{
    Q_OBJECT

public:
    explicit StoreCopyItem(QWidget *parent = nullptr);
    ~StoreCopyItem() override;

    // The one dialog the main window made; null before it exists.
    static StoreCopyItem *current();

    void setItems(const QStringList &units);
    QStringList items() const { return m_units; }
    void retranslate();

signals:
    void copiedItemFromTo(const QString &source, const QStringList &targets);

private:
    void confirm();

    QStringList m_units;
    QLabel *m_sourceLabel;
    QComboBox *m_source;
    QListWidget *m_targets;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
