#pragma once

#include <QComboBox>

class QListWidget;

// A formula item box that reports only the user's own choices (also of the
// item already shown); filling it or setting its index by program says nothing.
class EfficiencyFormulaComboBox : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int VisibleItems = 10;

    explicit EfficiencyFormulaComboBox(QWidget *parent = nullptr);
    ~EfficiencyFormulaComboBox() override;

    // While off, even the user's choices are not reported.
    void setEmitEnabled(bool enabled) { emitEnabled = enabled; }

signals:
    void sigCurrentTextChanged(QString text);

private slots:
    void onActivated(const QString &text);

private:
    QListWidget *listView = nullptr;
    bool emitEnabled = true;
};
