#pragma once

#include "BaseSettingWidget.h"

#include <QList>
#include <QMap>

class QCheckBox;
class QLineEdit;
class QPushButton;
class StringLineEdit;

// The file-save panel's form: automatic or fixed names, the fixed name, the
// folder, the elements of the IEC CSV and the Save button.
class FileSaveSettingWidget : public BaseSettingWidget
{
    Q_OBJECT

public:
    static constexpr int ElementCount = 8;
    // Wide enough that the Browse button and the fourth element column end inside the content.
    static constexpr int PanelWidth = 710;
    static constexpr int PanelHeight = 500;

    explicit FileSaveSettingWidget(QWidget *parent = nullptr);

    int elementMask() const { return m_elementMask; }

public slots:
    void onFileNameChanged();
    void setCheckBoxStatus(bool state);
    void setElementConfig(int index, bool stat);

signals:
    void sigAutoNameChanged(bool isCheck);
    void sigFileNameChanged(const QString &fileName);
    void sigSavePathChanged(const QString &path);
    void sigBrowseClicked();
    void sigSaveClicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    // Shows the boxes of the present elements, checked by the stored mask.
    void loadElements();
    // One checked box cannot be unchecked: it is the last element of the file.
    void updateEnabling();

    StringLineEdit *m_fileName = nullptr;
    QList<QCheckBox *> m_elementBoxes;
    QMap<int, QCheckBox *> m_presentBoxes;
    int m_checkedCount = 0;
    int m_elementMask = 0;
};
