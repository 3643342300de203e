#include "ConfigModelHost.h"

#include "View.h"

#include <QDebug>

namespace {
ConfigModelHost *g_host = nullptr;
}

void ConfigModelHost::setCurrent(ConfigModelHost *host)
{
    g_host = host;
}

ConfigModelHost *ConfigModelHost::current()
{
    return g_host;
}

void ConfigModelHost::updatePage(const QString &viewName, const QString &objectName, const QString &property,
                                 const QVariant &value)
{
    View *root = g_host ? g_host->getSettingView() : nullptr;
    if (!root) {
        qDebug().noquote() << QStringLiteral("No settings container for %1/%2").arg(viewName, objectName);
        return;
    }
    View *page = root->findView(viewName);
    if (!page) {
        qDebug().noquote() << QStringLiteral("No settings page named %1").arg(viewName);
        return;
    }
    page->updateData(objectName, property, value);
}

void ConfigModelHost::showInformation(const QString &title, const QString &text)
{
    if (g_host)
        g_host->showMessage(title, text);
    else
        qWarning().noquote() << title << text;
}

bool ConfigModelHost::messageShown()
{
    return g_host && g_host->isMessageShown();
}

bool ConfigModelHost::iecHarmonicOrFlickerShown()
{
    return g_host && g_host->isIECHarmonicOrFlicker();
}

int ConfigModelHost::currentWindowIndex()
{
    return g_host ? g_host->shownWindowIndex() : 0;
}

QSettings *ConfigModelHost::currentConfiguration()
{
    return g_host ? g_host->configuration() : nullptr;
}

QString ConfigModelHost::chooseFile(const QString &caption, const QString &start, int acceptMode)
{
    return g_host ? g_host->chooseFilePath(caption, start, acceptMode) : QString();
}

QString ConfigModelHost::chooseFolder(const QString &caption, const QString &start)
{
    return g_host ? g_host->chooseDirectory(caption, start) : QString();
}

bool ConfigModelHost::userConfirms(const QString &title, const QString &text)
{
    return g_host && g_host->confirm(title, text);
}
