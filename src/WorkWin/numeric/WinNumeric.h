#pragma once

#include <QWidget>

// The numeric measurement window: measured values as tables, one page shown
// at a time by the numeric model's page mode. The session creates it once, at
// the first complete data frame.
class WinNumeric : public QWidget
{
    Q_OBJECT

public:
    explicit WinNumeric(QWidget *parent = nullptr);
    ~WinNumeric() override;

    // The one numeric window, null before the session created it.
    static WinNumeric *current();

    // The data queries the shown page needs, each ending in "\n"; empty for
    // page modes other than 3 to 6.
    QString dataRequestCommand() const;
    // Forgets the first frame and shows the page of the current page mode.
    void resetWindow();
    // Restores the page numbers of every page from their settings.
    void restorePageIndexes();
    void closeSettings();

    bool isFirstDataReceived() const { return firstDataReceived; }

public slots:
    void slotNoteFirstDataRecieved();

private:
    bool firstDataReceived = false;
};

// Reads "GUI/Numeric/PageMode" (values outside 4 to 6 count as 3), applies it
// to the numeric model and returns it.
int restoreNumericPageMode();
