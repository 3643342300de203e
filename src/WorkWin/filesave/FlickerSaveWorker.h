#pragma once

#include "FlickerTexts.h"
#include "SaveBaseWorker.h"

// Writes the flicker CSV from a copy of the flicker results: the header
// block, the total judgement, then per measured element its conditions, its
// judgements and the values of every observation period. Lives on the
// flicker saver's thread.
class FlickerSaveWorker : public SaveBaseWorker
{
    Q_OBJECT

public:
    static constexpr int HeaderProgress = 9;
    static constexpr int FirstElementProgress = 22;
    static constexpr int ElementProgressStep = 13;
    static constexpr int ElementPauseMs = 200;

    FlickerSaveWorker();

    void writeElementInfo(int element);
    void writeJudgement(int element);
    void writeValueTable(int element);
    // Tests and benchmarks shorten the pause between the element slots.
    void setElementPauseMs(int ms) { m_elementPauseMs = ms; }

public slots:
    void onStoreCsvFile(const QString &fileName, const FlickerResults &results);

protected:
    void writeCsv(int elementMask) override;

private:
    // One line of cells joined by ",", ended by "\r\n".
    void writeLine(const QStringList &cells);

    FlickerResults m_results;
    int m_elementPauseMs = ElementPauseMs;
};
