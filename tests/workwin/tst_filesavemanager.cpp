// The file-save manager hands a window's measurement runs to the saver kept
// for that window, and owns its savers.
#include "FileSaveManager.h"
#include "IBaseFileSave.h"
#include "MeasureWindow.h"

#include <QPointer>
#include <QtTest>

namespace {

// Logs the flag of each setSaving call in order, so a test can compare the whole sequence; packets
// and configuration are ignored.
class RecordingSaver : public IBaseFileSave
{
public:
    void setSaving(bool measureStopped) override { calls << measureStopped; }
    void storePacket(PACKET_DATA_S *) override {}
    void loadSaveConfig(const QString &) override {}
    QList<bool> calls;
};

} // namespace

class FileSaveManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void runsReachTheSaverOfTheirWindowOnly()
    {
        FileSaveManager *manager = FileSaveManager::instance();
        QCOMPARE(FileSaveManager::instance(), manager);
        // Allocated with new and never deleted here, because registerSaver passes ownership to the
        // manager.
        auto *iec = new RecordingSaver;
        auto *flicker = new RecordingSaver;
        manager->registerSaver(MW_IEC_HARMONIC, iec);
        manager->registerSaver(MW_FLICKER, flicker);

        manager->setSaving(MW_IEC_HARMONIC, false);
        // No saver was registered here for this window, so the call must reach neither recorder; a
        // leak into iec would make its list {false, true, true}.
        manager->setSaving(MW_NUMERIC, true);
        manager->setSaving(MW_IEC_HARMONIC, true);
        QCOMPARE(iec->calls, (QList<bool>{false, true}));
        QCOMPARE(flicker->calls, QList<bool>());

        // A new saver for the window replaces the old one, which goes.
        const QPointer<RecordingSaver> replaced = iec;
        auto *next = new RecordingSaver;
        manager->registerSaver(MW_IEC_HARMONIC, next);
        // QPointer turns null once its object is destroyed, so the old saver must be deleted
        // within registerSaver itself; a deleteLater would still be pending here.
        QVERIFY(replaced.isNull());
        manager->setSaving(MW_IEC_HARMONIC, false);
        QCOMPARE(next->calls, QList<bool>{false});

        const QPointer<RecordingSaver> removed = next;
        manager->registerSaver(MW_IEC_HARMONIC, nullptr);
        QVERIFY(removed.isNull());
        QCOMPARE(manager->saver(MW_IEC_HARMONIC), nullptr);
        // With no saver left, this passes simply by not crashing.
        manager->setSaving(MW_IEC_HARMONIC, true);
        // Unregisters the last recorder, which also deletes it, since the singleton outlives this
        // test.
        manager->registerSaver(MW_FLICKER, nullptr);
    }
};

QTEST_GUILESS_MAIN(FileSaveManagerTest)
#include "tst_filesavemanager.moc"
