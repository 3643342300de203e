#pragma once

#include "Widget.h"

class PureTitleLabel;
class RadioButton;
class StringLineEdit;

// The Save setting page's form: dump mode, drive, file naming, the custom
// file name and the note. It keeps no values: each change goes out as a
// signal, and the storage module fills the controls by object name.
class SaveSettingWidget : public Widget
{
    Q_OBJECT

public:
    static constexpr int FileNameMaxLength = 20;
    static constexpr int NoteMaxLength = 18;
    // The characters a note may hold, at most 18 of them.
    static const char NotePattern[];

    explicit SaveSettingWidget(QWidget *parent = nullptr);

    void retranslate();

signals:
    void transferModeChanged(int index);
    void storageLoactionChange(int index);
    void namingModeChanged(int index);
    void fileNameChanged(QString text);
    void noteChanged(QString text);

private slots:
    void onFileNameChanged();
    void onNoteChanged();

private:
    static constexpr int ButtonCount = 7;
    static constexpr int CaptionCount = 5;

    RadioButton *m_buttons[ButtonCount] = {};
    PureTitleLabel *m_captions[CaptionCount] = {};
    StringLineEdit *m_fileName = nullptr;
    StringLineEdit *m_notes = nullptr;
};
