#include "GpckDataBasicItem.h"

#include "Settings.h"

#include <QReadLocker>
#include <QWriteLocker>

namespace {

using Item = GpckDataBasicItem;

const char *const DisplayNames[Item::ItemCount] = {
    "None", "Urms", "Irms", "Umn", "Imn", "Udc", "Idc", "Uac", "Iac", "Urmn", "Irmn",
    "P", "S", "Q", "λ", "φ", "FreqU", "FreqI", "U+peak", "I+peak", "U-peak",
    "I-peak", "P+peak", "P-peak", "CfU", "CfI", "Pc", "Time", "WP", "WP+", "WP-",
    "q", "q+", "q-", "WS", "WQ", "U(*)", "I(*)", "P(*)", "S(*)", "Q(*)",
    "λ(*)", "φ(*)", "φU(*)", "φI(*)", "Z(*)", "Rs(*)", "Xs(*)", "Rp(*)", "Xp(*)", "Uhdf(*)",
    "Ihdf(*)", "Phdf(*)", "Uthd", "Ithd", "Pthd", "K-factor", "Uthf", "Ithf", "Utif", "Itif",
    "hvf", "hcf", "ΔU1", "ΔU2", "ΔU3", "ΔUΣ", "ΔI", "ΔP1", "ΔP2", "ΔP3",
    "ΔPΣ", "φUi_Uj", "φUi_Uk", "φUi_Ii", "φUi_Ij", "φUi_Ik", "PosU", "NegU", "PosI", "NegI",
    "PosP", "Speed1", "Torque1", "Theta1", "SyncSp1", "Slip1", "Pm1", "Speed2", "Torque2", "SyncSp2",
    "Slip2", "Pm2", "η1", "η2", "η3", "η4", "η5", "η6", "Udef1", "Udef2",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
    "F11", "F12", "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20",
};

struct ItemText
{
    int item;
    const char *text;
};

const ItemText ShortNameExceptions[] = {
    {16, "FU"}, {17, "FI"}, {18, "Uppk"}, {19, "Ippk"}, {20, "Umpk"}, {21, "Impk"}, {56, "Kfactor"},
};

const ItemText ExpressionNameExceptions[] = {
    {14, "lambda"}, {15, "phi"}, {16, "FU"}, {17, "FI"}, {18, "Uppk"}, {19, "Ippk"}, {20, "Umpk"},
    {21, "Impk"}, {41, "lambda(*)"}, {42, "phi(*)"}, {43, "phiU(*)"}, {44, "phiI(*)"}, {56, "Kfactor"},
    {72, "phiUi_Uj"}, {73, "phiUi_Uk"}, {74, "phiUi_Ii"}, {75, "phiUi_Ij"}, {76, "phiUi_Ik"},
};

const ItemText CommandNameExceptions[] = {
    {14, "Lambda"}, {18, "UPPEAK"}, {19, "IPPEAK"}, {20, "UNPEAK"}, {21, "INPEAK"}, {22, "PPPEAK"},
    {23, "PNPEAK"}, {29, "WPP"}, {30, "WPN"}, {31, "Ah"}, {32, "Ahp"}, {33, "Ahm"},
    {41, "Lambda(*)"}, {42, "PHI(*)"}, {43, "PHIU(*)"}, {44, "PHII(*)"}, {45, "Z(*)"},
    {72, "PHIUi_Uj"}, {73, "PHIUi_Uk"}, {74, "PHIUi_Ii"}, {75, "PHIUi_Ij"}, {76, "PHIUi_Ik"},
};
// Items up to this number use their plain name in capitals as command name.
constexpr int LastUpperCaseCommandItem = 40;

struct UnitItems
{
    const char *unit;
    std::initializer_list<int> items;
};

const UnitItems BuiltInUnits[] = {
    {"V", {1, 3, 5, 7, 9, 18, 20, 36, 63, 65, 66, 77, 78}},
    {"A", {2, 4, 6, 8, 10, 19, 21, 37, 64, 67, 79, 80}},
    {"W", {11, 22, 23, 26, 38, 68, 69, 70, 71, 81, 87, 92}},
    {"VA", {12, 39}},
    {"var", {13, 40}},
    {"°", {15, 42, 43, 44, 72, 73, 74, 75, 76, 84}},
    {"Hz", {16, 17}},
    {"sec", {27}},
    {"Wh", {28, 29, 30}},
    {"Ah", {31, 32, 33}},
    {"VAh", {34}},
    {"varh", {35}},
    {"Ω", {45, 46, 47, 48, 49}},
    {"%", {50, 51, 52, 53, 54, 55, 57, 58, 61, 62, 86, 91, 93, 94, 95, 96, 97, 98}},
    {"rpm", {82, 85, 88, 90}},
    {"Nm", {83, 89}},
};

struct UnitSetting
{
    int item;
    const char *keyFormat;
    int motor;
};

const UnitSetting UnitSettingKeys[] = {
    {82, "Motor/Speed/Unit%1", 1}, {88, "Motor/Speed/Unit%1", 2},
    {83, "Motor/Torque/Unit%1", 1}, {89, "Motor/Torque/Unit%1", 2},
    {87, "Motor/Pm/Unit%1", 1}, {92, "Motor/Pm/Unit%1", 2},
};

const int AngleItems[] = {15, 42, 43, 44, 72, 73, 74, 75, 76, 84};

bool isKnownItem(int item)
{
    return item >= 0 && item < Item::ItemCount;
}

// Spells out the Greek letters of a display name ("ΔUΣ" -> "DeltaUSigma").
QString plainFromDisplay(const QString &display)
{
    static const struct { QChar letter; const char *spelled; } Greek[] = {
        {QChar(0x03BB), "Lambda"}, {QChar(0x03C6), "Phi"}, {QChar(0x0394), "Delta"},
        {QChar(0x03A3), "Sigma"}, {QChar(0x03B7), "Eta"},
    };
    QString plain = display;
    for (const auto &g : Greek)
        plain.replace(g.letter, QLatin1String(g.spelled));
    return plain;
}

template <std::size_t N>
void applyExceptions(QMap<int, QString> &names, const ItemText (&exceptions)[N])
{
    for (const ItemText &e : exceptions)
        names.insert(e.item, QString::fromUtf8(e.text));
}

} // namespace

GpckDataBasicItem *GpckDataBasicItem::instance()
{
    static GpckDataBasicItem *object = new GpckDataBasicItem;
    return object;
}

GpckDataBasicItem::GpckDataBasicItem()
{
    for (int item = 0; item < ItemCount; ++item) {
        const QString display = QString::fromUtf8(DisplayNames[item]);
        m_displayNames.insert(item, display);
        m_idByDisplayName.insert(display, item);
        m_plainNames.insert(item, plainFromDisplay(display));
    }
    m_shortNames = m_displayNames;
    applyExceptions(m_shortNames, ShortNameExceptions);
    m_expressionNames = m_plainNames;
    applyExceptions(m_expressionNames, ExpressionNameExceptions);
    m_currentNames = m_displayNames;

    for (int item = 0; item < ItemCount; ++item)
        m_units.insert(item, QString());
    for (const UnitItems &u : BuiltInUnits) {
        for (int item : u.items)
            m_units.insert(item, QString::fromUtf8(u.unit));
    }
    for (const UnitSetting &s : UnitSettingKeys)
        m_unitSettingKeys.insert(s.item, QString::fromLatin1(s.keyFormat).arg(s.motor));
    for (int item : AngleItems)
        m_angleItems.append(item);
}

int GpckDataBasicItem::itemIdByName(const QString &displayName) const
{
    return m_idByDisplayName.value(displayName, -1);
}

QString GpckDataBasicItem::itemName(int item) const
{
    return m_displayNames.value(item);
}

QString GpckDataBasicItem::itemDisplayName(int item) const
{
    QReadLocker locker(&m_userLock);
    const QString name = m_currentNames.value(item);
    if (name.isEmpty() && isUserFunctionItem(item))
        return QStringLiteral("F%1").arg(item - ItemF1 + 1);
    return name;
}

QString GpckDataBasicItem::itemPlainName(int item) const
{
    return m_plainNames.value(item);
}

QString GpckDataBasicItem::itemShortName(int item) const
{
    return m_shortNames.value(item);
}

QString GpckDataBasicItem::itemExpressionName(int item) const
{
    return m_expressionNames.value(item);
}

QString GpckDataBasicItem::itemUnit(int item) const
{
    QString unit;
    {
        QReadLocker locker(&m_userLock);
        unit = m_units.value(item);
    }
    const auto key = m_unitSettingKeys.constFind(item);
    if (key != m_unitSettingKeys.constEnd() && Settings::instance())
        return Settings::instance()->value(*key, unit).toString();
    return unit;
}

bool GpckDataBasicItem::isAngleItem(int item) const
{
    return m_angleItems.contains(item);
}

QString GpckDataBasicItem::itemCommandName(int item)
{
    if (!isKnownItem(item))
        return QString();
    for (const ItemText &e : CommandNameExceptions) {
        if (e.item == item)
            return QString::fromLatin1(e.text);
    }
    const QString plain = plainFromDisplay(QString::fromUtf8(DisplayNames[item]));
    return item <= LastUpperCaseCommandItem ? plain.toUpper() : plain;
}

void GpckDataBasicItem::setUserFunctionName(int item, const QString &name)
{
    if (!isUserFunctionItem(item))
        return;
    QWriteLocker locker(&m_userLock);
    m_currentNames.insert(item, name);
}

void GpckDataBasicItem::setUserFunctionUnit(int item, const QString &unit)
{
    if (!isUserFunctionItem(item))
        return;
    QWriteLocker locker(&m_userLock);
    m_units.insert(item, unit);
}
