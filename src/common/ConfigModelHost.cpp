/*
 * Passes static calls from the models on to one registered host object. The host pointer is tested
 * before use, directly or through currentConfiguration, so a call made without a host ends in a
 * default, an empty answer or a log line. Page writes take one more step: they get a root
 * container from the host, find the page by name and hand it the property.
 */
#include "ConfigModelHost.h"

#include "View.h"

#include <QDebug>
#include <QSet>
#include <QSettings>

namespace {
// Not owned: nothing here deletes the host, so whoever registers one must clear or replace it
// before that object is destroyed.
ConfigModelHost *g_host = nullptr;

// A model writes a page control by control: a page that is not there is
// logged at its first write only.
void logMissingOnce(const QString &line)
{
    // Keyed by the whole line and kept until the program ends, so a page that appears and later
    // goes missing again is not logged twice.
    static QSet<QString> logged;
    if (logged.contains(line))
        return;
    logged.insert(line);
    qDebug().noquote() << line;
}
} // namespace

void ConfigModelHost::setCurrent(ConfigModelHost *host)
{
    g_host = host;
}

ConfigModelHost *ConfigModelHost::current()
{
    return g_host;
}

namespace {
// A null root stands both for no host and for a host without that container; either way the write
// is dropped.
void updatePageUnder(View *root, const QString &viewName, const QString &objectName, const QString &property,
                     const QVariant &value)
{
    if (!root) {
        logMissingOnce(QStringLiteral("No settings container for %1").arg(viewName));
        return;
    }
    View *page = root->findView(viewName);
    if (!page) {
        logMissingOnce(QStringLiteral("No settings page named %1").arg(viewName));
        return;
    }
    page->updateData(objectName, property, value);
}
} // namespace

void ConfigModelHost::updatePage(const QString &viewName, const QString &objectName, const QString &property,
                                 const QVariant &value)
{
    updatePageUnder(g_host ? g_host->getSettingView() : nullptr, viewName, objectName, property, value);
}

void ConfigModelHost::updateStoragePage(const QString &viewName, const QString &objectName, const QString &property,
                                        const QVariant &value)
{
    updatePageUnder(g_host ? g_host->getStoreSettingView() : nullptr, viewName, objectName, property, value);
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
    // 0 is also a host's answer for no display, so callers cannot tell the two apart.
    return g_host ? g_host->shownWindowIndex() : 0;
}

QSettings *ConfigModelHost::currentConfiguration()
{
    return g_host ? g_host->configuration() : nullptr;
}

QVariant ConfigModelHost::configurationValue(const QString &key, const QVariant &defaultValue)
{
    // A host may itself have no configuration; that too gives the default.
    const QSettings *configuration = currentConfiguration();
    return configuration ? configuration->value(key, defaultValue) : defaultValue;
}

void ConfigModelHost::setConfigurationValue(const QString &key, const QVariant &value)
{
    // Unlike a missing page, a missing configuration is logged at every call.
    if (QSettings *configuration = currentConfiguration())
        configuration->setValue(key, value);
    else
        qWarning().noquote() << QStringLiteral("No configuration to keep %1").arg(key);
}

QString ConfigModelHost::chooseFile(const QString &caption, const QString &start, int acceptMode,
                                    const QString &filter)
{
    return g_host ? g_host->chooseFilePath(caption, start, acceptMode, filter) : QString();
}

QString ConfigModelHost::chooseFolder(const QString &caption, const QString &start)
{
    return g_host ? g_host->chooseDirectory(caption, start) : QString();
}

bool ConfigModelHost::userConfirms(const QString &title, const QString &text)
{
    return g_host && g_host->confirm(title, text);
}
