#pragma once

#include "BaseSettingWidget.h"

class QButtonGroup;
class QTextEdit;
class StringLineEdit;

// The print panel's form: the report's title and comment, colour or black
// and white, the output form and the button that starts the report.
class PrintSettingWidget : public BaseSettingWidget
{
    Q_OBJECT

public:
    static constexpr int PanelWidth = 700;
    static constexpr int PanelHeight = 500;
    static constexpr int MaxTitleLength = 40;
    static constexpr int MaxCommentLines = 6;
    static constexpr int MaxCommentLength = 100;

    explicit PrintSettingWidget(QWidget *parent = nullptr);

    QButtonGroup *colorGroup() const { return m_colorGroup; }
    QButtonGroup *formGroup() const { return m_formGroup; }

public slots:
    void onReportTitleChanged();
    void onReportCommentChanged();

signals:
    void sigReportTitleChanged(const QString &title);
    void sigReportCommentChanged(const QString &comment);
    void sigColorChanged(int color);
    void sigFormChanged(int form);
    void sigOutputClicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();

    StringLineEdit *m_title = nullptr;
    QTextEdit *m_comment = nullptr;
    QButtonGroup *m_colorGroup = nullptr;
    QButtonGroup *m_formGroup = nullptr;
};
