/*
 * Checks when a module runs guiInit and what becomes of its pending mark. A subclass counts the
 * guiInit calls; each test drives a new module through initModule, refreshGui or
 * setRefreshPending.
 */
#include "IModule.h"

#include <QtTest>

namespace {

class CountingModule : public IModule
{
public:
    QString moduleName() const override { return QStringLiteral("Bar Module"); }
    void guiInit() override { ++guiInitCalls; }
    int guiInitCalls = 0;
};

} // namespace

class TestIModule : public QObject
{
    Q_OBJECT

private slots:
    void initModuleNamesTheObject()
    {
        CountingModule module;
        module.initModule();
        QCOMPARE(module.objectName(), QString("Bar Module"));
    }

    void refreshesOnceAfterConstructionThenOnlyWhenForced()
    {
        CountingModule module;
        QVERIFY(module.isRefreshPending());
        module.refreshGui(0);
        QCOMPARE(module.guiInitCalls, 1);
        QVERIFY(!module.isRefreshPending());
        module.refreshGui(0);
        QCOMPARE(module.guiInitCalls, 1);
        module.refreshGui(IModule::ForceRefresh);
        module.refreshGui(IModule::ForceRefresh);
        QCOMPARE(module.guiInitCalls, 3);
        QVERIFY(!module.isRefreshPending());
    }

    void forcedRefreshLeavesAPendingMarkInPlace()
    {
        CountingModule module;
        // Forcing runs guiInit without using up the mark a new module starts with, so the plain
        // refresh below runs it a second time.
        module.refreshGui(IModule::ForceRefresh);
        QVERIFY(module.isRefreshPending());
        module.refreshGui(0);
        QCOMPARE(module.guiInitCalls, 2);
    }

    void markingRearmsExactlyOneRefresh()
    {
        CountingModule module;
        module.refreshGui(0);
        // The refresh above cleared the mark. Setting it again allows one of the two refreshes
        // below, so the count ends at 2, not 3.
        module.setRefreshPending(true);
        module.refreshGui(0);
        module.refreshGui(0);
        QCOMPARE(module.guiInitCalls, 2);
    }
};

QTEST_GUILESS_MAIN(TestIModule)
#include "tst_imodule.moc"
