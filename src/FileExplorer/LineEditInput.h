#pragma once

#include <QLineEdit>

// The explorer's path field: Return and Enter report editingFinished() of
// the field itself before the line edit handles the key.
class LineEditInput : public QLineEdit
{
    Q_OBJECT

public:
    explicit LineEditInput(QWidget *parent = nullptr);

signals:
    void editingFinished();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
