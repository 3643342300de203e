#pragma once

#include <QMap>
#include <QObject>
#include <QReadWriteLock>
#include <QString>
#include <QVariant>

// The instance's settings store: every key of the per-instance INI file held in
// memory under its lower-cased name, so that look-ups are cheap and blind to the
// case in which callers spell a key. Values set at run time live only in the
// map; the file belongs to the instrument and is replaced, never written back.
// The store job reads settings from a worker thread while the GUI thread writes
// them, so the map is guarded by a read-write lock.
class Settings : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *OrganisationName = "TessivonInfo";
    static constexpr const char *ApplicationNameFormat = "PowerAnalyzer_%1";

    // Program start: names the per-instance settings file and makes INI the
    // default format. Must run before the store is created.
    static void prepareInstance(int instanceNumber);

    // The process-wide store: the one most recently constructed and still alive.
    static Settings *instance();

    explicit Settings(QObject *parent = nullptr);
    ~Settings() override;

    QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const;
    void setValue(const QString &key, const QVariant &value);

    // Replaces the map by the keys of the settings file.
    void load();
    // Removes every key from the settings file and empties the map.
    void clear();
    QString fileName() const;

    // Moves on with every change of the values any store gives: a value set to
    // something new, a load, a clear, a store made or gone. A reader that runs
    // every frame keeps the values it needs with the revision it read them at
    // and looks them up again only once the revision has moved on.
    static quint64 revision();

private:
    static void advanceRevision();

    mutable QReadWriteLock m_lock;
    QMap<QString, QVariant> m_values;
};

// An integer setting read on every frame: looked up in the store again only
// after the settings changed. Code running on more than one thread keeps one
// per thread (thread_local); each call site passes the same key and default.
class FollowedIntSetting
{
public:
    constexpr FollowedIntSetting() = default;

    int value(const QString &key, int defaultValue)
    {
        const quint64 revision = Settings::revision();
        if (revision != m_revision) {
            const Settings *store = Settings::instance();
            m_value = store ? store->value(key, defaultValue).toInt() : defaultValue;
            m_revision = revision;
        }
        return m_value;
    }

private:
    quint64 m_revision = 0;
    int m_value = 0;
};

// Any setting read on every frame, as FollowedIntSetting: its value as the
// store gave it, looked up again only after the settings changed. One per
// thread and key.
class FollowedSetting
{
public:
    const QVariant &value(const QString &key, const QVariant &defaultValue)
    {
        const quint64 revision = Settings::revision();
        if (revision != m_revision) {
            const Settings *store = Settings::instance();
            m_value = store ? store->value(key, defaultValue) : defaultValue;
            m_revision = revision;
        }
        return m_value;
    }

private:
    quint64 m_revision = 0;
    QVariant m_value;
};
