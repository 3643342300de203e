#pragma once

#include "Widget.h"

class CheckBoxOnOff;
class IntLineEdit;
class PushButton;
class QCheckBox;
class QLabel;
class RadioButton;
class StringLineEdit;

// The "System Config" page's form: the instrument's preferences (language,
// date and time, brightness, resolution, crest factor, data format and two
// storage switches), where data files are saved and how screenshots are
// named. It normalises the date and time entries and turns user actions into
// its signals; the models fill it through the object names.
class SystemConfigWidget : public Widget
{
    Q_OBJECT

public:
    static constexpr int FileNameLength = 30;

    explicit SystemConfigWidget(QWidget *parent = nullptr);

    void retranslate();

signals:
    void setLanguage(int index);
    void setResolution(int index);
    void setCreastfactor(int index);
    void setStoreDataFormat(int index);
    void storePositionChanged(int index);
    void saveFileCustomNameChanged(int state);
    void fileNameChanged(const QString &text);
    void saveFileDirChanged(const QString &text);
    void browseFilePath();
    void screenShotAutoName(int state);
    void screenShotNameChanged(const QString &text);
    void screenShotDirChanged(const QString &text);
    void screenShotBrowerClicked();
    void sigSetBright(const QString &birght);
    void dataTimeChanged(qlonglong dataTime);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onFileNameEditingTextFinished();
    void onImageNameEditingTextFinished();
    void brightEditChanged();
    void onDateChanged();
    void onTimeChanged();
    void onTimeFinished();
    void onCheckStateChanged(int state);
    void onCheckStateChanged2(int state);

private:
    void buildPreferences(QWidget *frame);
    void buildSaveFile(QWidget *frame);
    void buildScreenshot(QWidget *frame);
    void connectControls();
    // Has the translation step set the control's text.
    void translated(QObject *control, const char *text);

    // Texts the translation step sets, by control.
    QList<QPair<QObject *, const char *>> m_texts;
    IntLineEdit *year = nullptr;
    IntLineEdit *month = nullptr;
    IntLineEdit *day = nullptr;
    IntLineEdit *hour = nullptr;
    IntLineEdit *minute = nullptr;
    IntLineEdit *second = nullptr;
    IntLineEdit *bright = nullptr;
    QCheckBox *saveConfig = nullptr;
    QCheckBox *saveConfig2 = nullptr;
    CheckBoxOnOff *fileSwitch = nullptr;
    StringLineEdit *fileName = nullptr;
    StringLineEdit *filePath = nullptr;
    PushButton *fileBrowse = nullptr;
    CheckBoxOnOff *autoNameSwitch = nullptr;
    StringLineEdit *imageName = nullptr;
    StringLineEdit *screenShotEdit = nullptr;
    PushButton *screenShotBrowse = nullptr;
    PushButton *dateTimeButton = nullptr;
};
