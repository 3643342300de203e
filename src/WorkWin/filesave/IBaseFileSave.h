#pragma once

#include <QObject>

// A saver of one window's results, kept by the file-save manager under the
// window's bit. The manager passes the window's measurement runs on to it.
class IBaseFileSave : public QObject
{
    Q_OBJECT

public:
    explicit IBaseFileSave(QObject *parent = nullptr) : QObject(parent) {}
    ~IBaseFileSave() override = default;

public slots:
    // The measurement of the saver's window started (false) or stopped (true);
    // a saver without a file of its own ignores it.
    virtual void setSaving(bool measureStopped) { Q_UNUSED(measureStopped) }
};
