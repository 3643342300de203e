#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class Ui_Help_corlan;

// The help window: the program version, the language of the user interface
// and the user manual of that language, opened in the desktop's PDF viewer.
class Help : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char *EnglishManual = "Zento Viewer_usermanual.pdf";
    static constexpr const char *ChineseManual = "Zento Viewer_usermanual_CN.pdf";

    explicit Help(QWidget *parent = nullptr);
    ~Help() override;

    Ui_Help_corlan *form() const { return ui; }
    int languageChoice() const;
    // Re-translates the window and selects the language without reporting it again.
    void setLanguage(int index);
    // The folder the manuals are looked up in; the program's folder unless a
    // test sets another.
    static void setManualFolderSource(std::function<QString()> source);
    static QString manualFolder();

public slots:
    void on_seeHelpBtn_clicked();

signals:
    void sigLanguage(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void initLanguageBox();
    void retranslate();

    Ui_Help_corlan *ui;
};
