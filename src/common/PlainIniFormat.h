#pragma once

#include <QByteArray>
#include <QSettings>

// The INI files the program reads come from the instrument or sit in the
// user's folders, where anyone can change them. Qt's own INI format turns a
// value such as "@Variant(...)" into a binary-decoded object, so one line can
// allocate without bound or build any type. This format reads the same
// syntax (sections, escaped keys, quoted and escaped values, comma lists) but
// only ever yields text: a string, or a string list for a comma list. A value
// in one of Qt's encoded forms holds no text and the program stores none: it
// is left out (its reader gets the default), with one log line per file.
// Typed values (numbers, switches) are converted by the reader of the key.
namespace PlainIniFormat {

// The format registered with QSettings, files ending in ".ini"; registered on
// the first call. Files stay readable by Qt's INI format and the reverse.
QSettings::Format format();

// The text of an INI file as key → string or string list ("Section/key").
bool read(QIODevice &device, QSettings::SettingsMap &map);
QSettings::SettingsMap parse(const QByteArray &text);

// The map as INI text; every value is written as its text.
bool write(QIODevice &device, const QSettings::SettingsMap &map);

} // namespace PlainIniFormat
